/*
 * Ties an object-path field to its browse button: a click runs browse, which builds a menu from
 * the field's current state and carries out the choice. When the menu would offer nothing but
 * selecting a path, browse skips it and opens the modal selection directly. One CObjectEdit serves
 * both the TextChCtrl base and field_, so the filters, edit type and context set here are those
 * the menu and the selection read later.
 */
#include "KorvantUI/framework/EditPushChCtrl.h"

#include "KorvantUI/framework/DialogIF.h"
#include "KorvantUI/tooldialogs/CObjAttrSelection.h"

#include <QAction>
#include <QCursor>
#include <QMenu>

namespace {

constexpr std::uint32_t selectObjectMenuText = 3447;
constexpr std::uint32_t openObjectMenuText = 3446;
constexpr std::uint32_t createControlMenuText = 3473;
constexpr const char* methodFilter = "Method";
constexpr int editTypeObjectsAndAttributes = CObjectEdit::objectPaths | CObjectEdit::attributePaths;

// The choice travels as the item's data, so browse tells the items apart without their texts; a
// text that cannot be loaded leaves an empty caption on an item that still works.
QAction* addBrowseChoice(QMenu& menu, std::uint32_t textId, int choice) {
    const std::u16string* text = DialogIF::LoadString(textId);
    QAction* item = menu.addAction(text ? QString::fromStdU16String(*text) : QString());
    item->setData(choice);
    return item;
}

} // namespace

EditPushChCtrl::EditPushChCtrl(QWidget* parent) : EditPushChCtrl(parent, *new CObjectEdit) {}

// The base and field_ must get the same object, which is why the public constructor makes the
// field first and delegates here.
EditPushChCtrl::EditPushChCtrl(QWidget* parent, CObjectEdit& field)
    : TextChCtrl(parent, field), field_(field) {
    field_.setBrowseAction([this] { browse(); });
}

bool EditPushChCtrl::createControl(QWidget& dialog, int id, int helpId) {
    if (!TextChCtrl::createControl(dialog, id, helpId))
        return false;
    SetEnablePushButtonWindow(true);
    return true;
}

// The filter is set before the control is made, so the field already has its filters and edit type
// when the base creates it.
bool EditPushChCtrl::createControlWithMType(QWidget& dialog, CObjectEdit::MethodType type, int id,
                                            int helpId) {
    setMethodAttributeFilter(type);
    return createControl(dialog, id, helpId);
}

void EditPushChCtrl::setMethodAttributeFilter(CObjectEdit::MethodType type) {
    field_.setObjFilter(methodFilter);
    field_.setAttributeFilter(methodFilter, false, true);
    field_.setEditType(editTypeObjectsAndAttributes);
    // Type 0 leaves the method type the field already has.
    if (type != 0)
        field_.setMethodType(type);
}

void EditPushChCtrl::SetEnablePushButtonWindow(int enable) {
    browseShown_ = enable != 0;
    field_.EnableBrowseButton(browseShown_);
}

std::unique_ptr<QMenu> EditPushChCtrl::createBrowseMenu() {
    const bool valid = field_.isValidPath();
    const bool creatable = field_.isCreateControlEnabled();
    if (!valid && !creatable)
        return nullptr;
    // The unique_ptr deletes the menu although the control is its parent: a QObject deleted first
    // leaves its parent's child list.
    auto menu = std::make_unique<QMenu>(this);
    addBrowseChoice(*menu, selectObjectMenuText, selectObjectChoice);
    if (valid)
        addBrowseChoice(*menu, openObjectMenuText, openObjectChoice);
    if (creatable)
        addBrowseChoice(*menu, createControlMenuText, createControlChoice);
    return menu;
}

void EditPushChCtrl::browse() {
    std::unique_ptr<QMenu> menu = createBrowseMenu();
    if (!menu) {
        selectPath();
        return;
    }
    QAction* chosen = menu->exec(QCursor::pos());
    // A menu closed without a choice gives 0, which matches no BrowseChoice as these start at 1,
    // so nothing happens.
    const int choice = chosen ? chosen->data().toInt() : 0;
    if (choice == selectObjectChoice)
        selectPath();
    else if (choice == openObjectChoice)
        field_.objOpen();
    else if (choice == createControlChoice)
        field_.createControl();
}

void EditPushChCtrl::selectPath() {
    ObjLink* context = field_.getObjLink();
    std::unique_ptr<CObjectSelection> selection;
    // Only an edit type of exactly objectPaths gets the plain object selection. After
    // setMethodAttributeFilter both bits are set, so the comparison fails and the selection with
    // attributes opens.
    if (field_.getEditType() == CObjectEdit::objectPaths)
        selection =
            std::make_unique<CObjectSelection>(this, this, field_.getObjFilter(), context, true);
    else
        selection = std::make_unique<CObjAttrSelection>(this, this, context, field_);
    selection->DoModal();
}
