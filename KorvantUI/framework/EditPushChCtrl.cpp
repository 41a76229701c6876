#include "KorvantUI/framework/EditPushChCtrl.h"

#include "KorvantBase/TextConversion.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantUI/framework/DialogIF.h"
#include "KorvantUI/framework/DialogTemplate.h"

#include <QAction>
#include <QCursor>
#include <QFocusEvent>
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

EditPushChCtrl::EditPushChCtrl(QWidget* parent)
    : ChangeCtrl(parent), field_(this), typing_(*this, *this, field_) {
    field_.setBrowseAction([this] { browse(); });
}

EditPushChCtrl::~EditPushChCtrl() {
    if (VantrixAPI* facade = DialogIF::facade())
        facade->ForgetObjLink(link_);
}

bool EditPushChCtrl::createControl(QWidget& dialog, int id, int helpId) {
    if (!ChangeCtrl::createControl(dialog, id, helpId))
        return false;
    DialogTemplates::setControlId(field_, id);
    field_.setGeometry(0, 0, width() - buttonRoom(), height());
    field_.setProperty("helpId", helpId);
    field_.setFont(dialog.font());
    field_.show();
    SetEnablePushButtonWindow(true);
    return checkCreated(1);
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

void EditPushChCtrl::setObjLink(ObjLink* link) {
    if (VantrixAPI* facade = DialogIF::facade())
        facade->SubstituteObjLink(link_, link);
    field_.setObjLink(link);
}

std::u16string EditPushChCtrl::GetEditField() {
    return field_.text().toStdU16String();
}

void EditPushChCtrl::SetEditField(const char16_t* text) {
    typing_.setText(text);
}

void EditPushChCtrl::SelectEditField() {
    field_.selectAll();
}

std::string EditPushChCtrl::GetEditFieldUtf8() {
    std::u16string text = GetEditField();
    BaseDLL::LimitToBasicMultilingualPlane(text.data());
    return BaseDLL::toUtf8String(text);
}

void EditPushChCtrl::SetEnablePushButtonWindow(int enable) {
    browseShown_ = enable != 0;
    field_.EnableBrowseButton(browseShown_);
}

void EditPushChCtrl::EnableWindow(int enable) {
    field_.setEnabled(enable);
    inheritButton().setEnabled(enable);
}

void EditPushChCtrl::focusInEvent(QFocusEvent* event) {
    ChangeCtrl::focusInEvent(event);
    field_.setFocus(event->reason());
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
