/*
 * Edits a list of texts in an editable combo box, whose current index and edit text together form
 * the state that the buttons work on. Typing drops the selection but keeps its row in
 * renameTarget_, so the same text can either be inserted as new or replace that entry. The core is
 * asked for the entries on the first show and called again on OK, before the dialog closes.
 */
#include "KorvantUI/tooldialogs/CNwDialogPopListDialog.h"

#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantUI/framework/DialogIF.h"
#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/tooldialogs/CNwDialogItemDialog.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

namespace {

using PopList = CNwDialogPopListDialog;

constexpr int popListFill = -3;
constexpr int popListOk = -2;

} // namespace

CNwDialogPopListDialog::CNwDialogPopListDialog(CNwDialogItemDialog& parent)
    : CBaseDialog(&parent), parent_(parent),
      list_(DialogTemplates::withControlId(new QComboBox(this), listId)) {
    setWindowTitle(QStringLiteral("Items"));
    list_->setEditable(true);
    // Otherwise the combo box would add the text itself on Enter, besides OnInsert.
    list_->setInsertPolicy(QComboBox::NoInsert);
    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Enter the items:"), this), 0, 0);
    layout->addWidget(list_, 1, 0, 4, 1);
    const struct {
        int id;
        const char* text;
        void (PopList::*handler)();
    } buttons[] = {{insertId, "&Insert", &PopList::OnInsert},
                   {deleteId, "&Delete", &PopList::OnDelete},
                   {moveUpId, "Move &Up", &PopList::OnMoveUp},
                   {renameId, "&Rename", &PopList::OnRename}};
    // The buttons take rows 1 to 4 beside the list, which leaves row 5 for the OK and Cancel box.
    int row = 1;
    for (const auto& entry : buttons) {
        auto* button = DialogTemplates::withControlId(
            new QPushButton(QString::fromUtf8(entry.text), this), entry.id);
        // An auto-default button takes over Enter when it gets the focus; this keeps Insert the
        // default.
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, entry.handler);
        layout->addWidget(button, row++, 1);
    }
    if (auto* insert = qobject_cast<QPushButton*>(control(insertId)))
        insert->setDefault(true);
    auto* box = new QDialogButtonBox(this);
    QPushButton* ok = box->addButton(QDialogButtonBox::Ok);
    QPushButton* cancel = box->addButton(QDialogButtonBox::Cancel);
    ok->setAutoDefault(false);
    DialogTemplates::setControlId(*ok, okId);
    DialogTemplates::setControlId(*cancel, cancelId);
    connect(ok, &QPushButton::clicked, this, &PopList::OnOK);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    layout->addWidget(box, row, 0, 1, 2);
    // textEdited comes only from the user's typing, so the setEditText calls in this class do not
    // run the handler again.
    connect(list_->lineEdit(), &QLineEdit::textEdited, this, [this] { onTextEdited(); });
    // Enter in the edit field inserts, as the default button does.
    connect(list_->lineEdit(), &QLineEdit::returnPressed, this, &PopList::OnInsert);
}

void CNwDialogPopListDialog::showEvent(QShowEvent* event) {
    // A dialog can be shown more than once; a second fill would disturb the entries edited so far.
    if (!filled_) {
        filled_ = true;
        if (VantrixAPI* facade = DialogIF::facade())
            facade->PopTextFunction(parent_.inqElement(), popListFill);
        // A combo box selects the first entry added to it while empty, so the selection is cleared
        // after the fill.
        clearEdit();
    }
    CBaseDialog::showEvent(event);
}

// Also rejects a remembered row that has gone stale: row 2 fails once only two entries are left.
bool CNwDialogPopListDialog::validSelection(int selection) const {
    return selection != -1 && list_->count() > 0 && selection < list_->count();
}

void CNwDialogPopListDialog::clearEdit() {
    list_->setCurrentIndex(-1);
    list_->setEditText(QString());
}

// With B selected in A, B, C, the first keystroke sets renameTarget_ to 1 and drops the selection.
// Later keystrokes find no selection and leave the 1 in place.
void CNwDialogPopListDialog::onTextEdited() {
    const int selection = list_->currentIndex();
    if (validSelection(selection))
        renameTarget_ = selection;
    if (selection != -1) {
        // Dropping the selection empties the edit field, so the typed text is saved first and put
        // back.
        const QString text = list_->currentText();
        list_->setCurrentIndex(-1);
        list_->setEditText(text);
    }
}

void CNwDialogPopListDialog::OnInsert() {
    const QString text = list_->currentText();
    if (text.isEmpty()) {
        QApplication::beep();
    } else {
        // A text that is already in the list is added a second time.
        list_->addItem(text);
        clearEdit();
    }
    list_->setFocus();
}

void CNwDialogPopListDialog::OnDelete() {
    const int selection = list_->currentIndex();
    if (!validSelection(selection))
        return;
    list_->removeItem(selection);
    // The entry before the deleted one is selected: deleting row 2 selects row 1. Deleting row 0
    // selects the new row 0, and an emptied list has no selection.
    list_->setCurrentIndex(list_->count() ? std::max(selection - 1, 0) : -1);
}

void CNwDialogPopListDialog::OnMoveUp() {
    const int selection = list_->currentIndex();
    const QString text = list_->currentText();
    if (!validSelection(selection) || text.isEmpty())
        return;
    // The count below is taken after this removal. In A, B, C, moving A leaves two entries and
    // inserts it at 2, giving B, C, A; moving C inserts it at 1, giving A, C, B.
    list_->removeItem(selection);
    // The first entry moves to the end.
    const int at = selection == 0 ? list_->count() : selection - 1;
    list_->insertItem(at, text);
    // Keeps the moved entry selected, so that repeated clicks carry it further.
    list_->setCurrentIndex(at);
}

void CNwDialogPopListDialog::OnRename() {
    const int selection = list_->currentIndex();
    // A selected entry goes before the one remembered from typing.
    const int target = selection != -1 ? selection : renameTarget_;
    const QString text = list_->currentText();
    if (!validSelection(target) || text.isEmpty())
        return;
    list_->setItemText(target, text);
    clearEdit();
    // The target is used up, so a second Rename cannot overwrite the same entry with the next
    // text.
    renameTarget_ = -1;
}

void CNwDialogPopListDialog::OnOK() {
    if (VantrixAPI* facade = DialogIF::facade())
        facade->PopTextFunction(parent_.inqElement(), popListOk);
    accept();
}
