/*
 * Turns clicks on the page into named actions for the core and leaves the list's contents
 * untouched. OnInitDialog() ties each button to an action name, a double click takes the same
 * route as Edit, and send() adds the line number and the owner's object. Separately, editElement()
 * opens the dialog of one element over the page and makes it reachable through inqElemDlg() while
 * it is open.
 */
#include "KorvantUI/tooldialogs/CUserDialogElements.h"

#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantUI/framework/DialogIF.h"
#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/tooldialogs/CDialogElementDialog.h"

#include <QListWidget>
#include <QPushButton>

#include <array>

namespace {

using Kind = DialogControlKind;
using UserElementsPage = CUserDialogElements;

constexpr std::array<DialogControlRow, 6> userElementsRows = {{
    {0, Kind::staticText, 0, 7, 7, 120, 8, u"Dialog elements:"},
    {UserElementsPage::listId, Kind::list, 0, 7, 18, 190, 72},
    {UserElementsPage::insertId, Kind::button, 0, 204, 18, 56, 14, u"&Insert"},
    {UserElementsPage::editId, Kind::button, 0, 204, 36, 56, 14, u"&Edit"},
    {UserElementsPage::deleteId, Kind::button, 0, 204, 54, 56, 14, u"&Delete"},
    {UserElementsPage::showDefaultButtonsId, Kind::placeholder, 0, 7, 95, 120, 12,
     u"Show default buttons"},
}};
constexpr DialogTemplate userElementsLayout{UserElementsPage::templateId, 0, 268, 115,
                                            userElementsRows};

} // namespace

CUserDialogElements::CUserDialogElements() : CBasePropertyPage(templateId) {
    DialogTemplates::add(userElementsLayout);
    setWindowTitle(QStringLiteral("Elements"));
}

bool CUserDialogElements::OnInitDialog() {
    if (!showDefaultButtons.createControl(*this, showDefaultButtonsId, 0))
        return false;
    const struct {
        int id;
        const char* action;
        bool withSelection;
    } buttons[] = {
        {insertId, "INSERT", false}, {editId, "CHANGE", true}, {deleteId, "ERASE", true}};
    // The entry is captured by value, since the array is gone when a click arrives; the action
    // pointers stay valid because they are string literals.
    for (const auto& entry : buttons)
        if (auto* button = qobject_cast<QPushButton*>(control(entry.id)))
            QObject::connect(button, &QPushButton::clicked, this,
                             [this, entry] { send(entry.action, entry.withSelection); });
    if (QListWidget* list = elementList())
        QObject::connect(list, &QListWidget::itemDoubleClicked, this,
                         [this] { send("CHANGE", true); });
    return true;
}

QListWidget* CUserDialogElements::elementList() const {
    return qobject_cast<QListWidget*>(control(listId));
}

void CUserDialogElements::send(const char* action, bool withSelection) {
    if (parentCreationFailed(this))
        return;
    QListWidget* list = elementList();
    // A list can have a current row that is not selected, so both are checked. With the third row
    // selected, Edit sends 3 and Insert still sends 0.
    const int line = list && list->currentItem() && list->currentItem()->isSelected()
                         ? list->currentRow() + 1
                         : 0;
    if (VantrixAPI* facade = DialogIF::facade())
        facade->UserDialogFunction(getOwnerNwObj(this), action, withSelection ? line : 0, false);
}

void CUserDialogElements::editElement(DialogElement* element) {
    CDialogElementDialog dialog(element, this);
    // The dialog lives on the stack: the pointer is valid only until this method returns, and
    // resetting it keeps inqElemDlg() from returning a destroyed dialog.
    elementDialog_ = &dialog;
    dialog.DoModal();
    elementDialog_ = nullptr;
}
