#include "KorvantUI/framework/EditPushChCtrl.h"

#include "KorvantUI/framework/DialogIF.h"

#include <QAction>
#include <QCursor>
#include <QMenu>

namespace {

constexpr std::uint32_t openObjectMenuText = 3446;
constexpr std::uint32_t createControlMenuText = 3473;
constexpr const char* methodFilter = "Method";
constexpr int editTypeObjectsAndAttributes = CObjectEdit::objectPaths | CObjectEdit::attributePaths;

QAction* addBrowseChoice(QMenu& menu, std::uint32_t textId, int choice) {
    const std::u16string* text = DialogIF::LoadString(textId);
    QAction* item = menu.addAction(text ? QString::fromStdU16String(*text) : QString());
    item->setData(choice);
    return item;
}

} // namespace

EditPushChCtrl::EditPushChCtrl(QWidget* parent) : EditPushChCtrl(parent, *new CObjectEdit) {}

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

bool EditPushChCtrl::createControlWithMType(QWidget& dialog, CObjectEdit::MethodType type, int id,
                                            int helpId) {
    setMethodAttributeFilter(type);
    return createControl(dialog, id, helpId);
}

void EditPushChCtrl::setMethodAttributeFilter(CObjectEdit::MethodType type) {
    field_.setObjFilter(methodFilter);
    field_.setAttributeFilter(methodFilter, false, true);
    field_.setEditType(editTypeObjectsAndAttributes);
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
    auto menu = std::make_unique<QMenu>(this);
    if (valid)
        addBrowseChoice(*menu, openObjectMenuText, openObjectChoice);
    if (creatable)
        addBrowseChoice(*menu, createControlMenuText, createControlChoice);
    return menu;
}

void EditPushChCtrl::browse() {
    std::unique_ptr<QMenu> menu = createBrowseMenu();
    QAction* chosen = menu ? menu->exec(QCursor::pos()) : nullptr;
    if (!chosen)
        return;
    if (chosen->data().toInt() == openObjectChoice)
        field_.objOpen();
    else
        field_.createControl();
}
