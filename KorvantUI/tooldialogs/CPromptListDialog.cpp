#include "KorvantUI/tooldialogs/CPromptListDialog.h"

#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantUI/framework/DialogIF.h"
#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/tooldialogs/PromptLayout.h"
#include "platform/ui/QtText.h"

#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

#include <array>

namespace {

using Kind = DialogControlKind;
using PromptList = CPromptListDialog;

constexpr std::array<DialogControlRow, 4> promptListRows = {{
    {PromptList::promptId, Kind::placeholder, 0, 7, 7, 200, 24},
    {PromptList::listId, Kind::list, 0, 7, 38, 200, 100},
    {PromptList::okId, Kind::button, 0, 103, 145, 50, 14, u"OK"},
    {PromptList::cancelId, Kind::button, 0, 157, 145, 50, 14, u"Cancel"},
}};
constexpr DialogTemplate singleLayout{PromptList::singleTemplateId, 0, 214, 166, promptListRows};
constexpr DialogTemplate severalLayout{PromptList::severalTemplateId, 0, 214, 166, promptListRows};

} // namespace

CPromptListDialog::CPromptListDialog(QWidget* parent, ObjLink* list, ObjLink* chosenList)
    : CBaseDialog(parent), list_(list), chosenList_(chosenList) {
    const DialogTemplate& layout = chosenList ? severalLayout : singleLayout;
    DialogTemplates::add(layout);
    DialogTemplates::build(layout, *this);
    prompt_ = PromptLayout::makePrompt(*this, promptId);
    listControl().setSelectionMode(chosenList ? QAbstractItemView::ExtendedSelection
                                              : QAbstractItemView::SingleSelection);
    auto* ok = static_cast<QPushButton*>(control(okId));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(static_cast<QPushButton*>(control(cancelId)), &QPushButton::clicked, this,
            [this] { reject(); });
}

QListWidget& CPromptListDialog::listControl() const {
    return *static_cast<QListWidget*>(control(listId));
}

// The caller fills the members after making the dialog: they are shown once it opens.
void CPromptListDialog::showEvent(QShowEvent* event) {
    if (!filled_) {
        filled_ = true;
        if (VantrixAPI* facade = DialogIF::facade())
            facade->displayList(list_, &listControl());
        const QString text = toQString(prompt);
        prompt_->setPlainText(text);
        PromptLayout::fit(*this, *prompt_, text, listControl(), {control(okId), control(cancelId)});
        control(okId)->setEnabled(!disableOk);
        listControl().setFocus();
    }
    CBaseDialog::showEvent(event);
}

void CPromptListDialog::OnOK() {
    if (chosenList_) {
        if (VantrixAPI* facade = DialogIF::facade())
            facade->getSelectedList(chosenList_, &listControl());
    } else {
        const QList<QListWidgetItem*> chosen = listControl().selectedItems();
        selection = chosen.isEmpty() ? 0 : listControl().row(chosen.front()) + 1;
    }
    accept();
}
