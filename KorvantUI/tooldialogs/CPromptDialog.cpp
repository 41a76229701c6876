#include "KorvantUI/tooldialogs/CPromptDialog.h"

#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/tooldialogs/PromptLayout.h"
#include "platform/ui/QtText.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <array>

namespace {

using Kind = DialogControlKind;
using Prompt = CPromptDialog;

constexpr std::array<DialogControlRow, 3> promptRows = {{
    {Prompt::promptId, Kind::placeholder, 0, 7, 7, 220, 24},
    {Prompt::inputId, Kind::edit, 0, 7, 38, 220, 12},
    {Prompt::okId, Kind::button, 0, 177, 57, 50, 14, u"OK"},
}};
constexpr DialogTemplate promptLayout{Prompt::templateId, 0, 234, 78, promptRows};

} // namespace

CPromptDialog::CPromptDialog(QWidget* parent) : CBaseDialog(parent) {
    setWindowTitle(QStringLiteral("Quandrel Korvant"));
    DialogTemplates::add(promptLayout);
    DialogTemplates::build(promptLayout, *this);
    prompt_ = PromptLayout::makePrompt(*this, promptId);
    auto* ok = static_cast<QPushButton*>(control(okId));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, [this] {
        input = fromQString(inputControl().text());
        accept();
    });
}

QLineEdit& CPromptDialog::inputControl() const {
    return *static_cast<QLineEdit*>(control(inputId));
}

// The caller fills the members after making the dialog: they are shown once it opens.
void CPromptDialog::showEvent(QShowEvent* event) {
    if (!filled_) {
        filled_ = true;
        if (!title.empty())
            setWindowTitle(toQString(title));
        const QString text = toQString(prompt);
        prompt_->setPlainText(text);
        inputControl().setText(toQString(input));
        PromptLayout::fit(*this, *prompt_, text, inputControl(), {control(okId)});
        inputControl().setFocus();
    }
    CBaseDialog::showEvent(event);
}
