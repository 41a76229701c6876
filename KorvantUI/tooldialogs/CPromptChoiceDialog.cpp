#include "KorvantUI/tooldialogs/CPromptChoiceDialog.h"

#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/tooldialogs/PromptLayout.h"
#include "platform/ui/QtText.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>

#include <array>

namespace {

using Kind = DialogControlKind;
using Choice = CPromptChoiceDialog;

constexpr std::array<DialogControlRow, 4> choiceRows = {{
    {Choice::promptId, Kind::placeholder, 0, 7, 7, 200, 24},
    {Choice::choiceId, Kind::comboBox, 0, 7, 38, 200, 12},
    {Choice::okId, Kind::button, 0, 103, 57, 50, 14, u"OK"},
    {Choice::cancelId, Kind::button, 0, 157, 57, 50, 14, u"Cancel"},
}};
constexpr DialogTemplate choiceLayout{Choice::templateId, 0, 214, 78, choiceRows};

} // namespace

CPromptChoiceDialog::CPromptChoiceDialog(QWidget* parent, const char16_t* const* texts)
    : CBaseDialog(parent), texts_(texts) {
    setWindowTitle(QStringLiteral("Dialog"));
    DialogTemplates::add(choiceLayout);
    DialogTemplates::build(choiceLayout, *this);
    prompt_ = PromptLayout::makePrompt(*this, promptId);
    auto* ok = static_cast<QPushButton*>(control(okId));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, [this] {
        selected = choiceControl().currentIndex();
        accept();
    });
    connect(static_cast<QPushButton*>(control(cancelId)), &QPushButton::clicked, this,
            [this] { reject(); });
}

QComboBox& CPromptChoiceDialog::choiceControl() const {
    return *static_cast<QComboBox*>(control(choiceId));
}

// The caller fills the prompt after making the dialog: it is shown once it opens.
void CPromptChoiceDialog::showEvent(QShowEvent* event) {
    if (!filled_) {
        filled_ = true;
        const QString text = toQString(prompt);
        prompt_->setPlainText(text);
        QComboBox& choice = choiceControl();
        choice.clear();
        for (const char16_t* const* entry = texts_; entry && *entry; ++entry)
            choice.addItem(toQString(*entry));
        choice.setCurrentIndex(choice.count() > 0 ? 0 : -1);
        PromptLayout::fit(*this, *prompt_, text, choice, {control(okId), control(cancelId)});
    }
    CBaseDialog::showEvent(event);
}
