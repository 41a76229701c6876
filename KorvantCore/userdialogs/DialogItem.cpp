#include "KorvantCore/userdialogs/DialogItem.h"

#include "KorvantBase/TextConversion.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/userdialogs/DialogItemRecord.h"
#include "KorvantCore/userdialogs/DialogItemTypes.h"
#include "KorvantCore/userdialogs/DlgItemCheck.h"
#include "KorvantCore/userdialogs/DlgItemEdit.h"
#include "KorvantCore/userdialogs/DlgItemEntryList.h"
#include "KorvantCore/userdialogs/DlgItemGroup.h"
#include "KorvantCore/userdialogs/DlgItemImage.h"
#include "KorvantCore/userdialogs/DlgItemListCtrl.h"
#include "KorvantCore/userdialogs/DlgItemMenu.h"
#include "KorvantCore/userdialogs/DlgItemRadio.h"
#include "KorvantCore/userdialogs/DlgItemStatic.h"
#include "KorvantCore/userdialogs/DlgItemTab.h"
#include "KorvantCore/userdialogs/NwDialog.h"
#include "KorvantCore/userdialogs/UserDialogLayout.h"
#include "KorvantCore/userdialogs/UserDialogView.h"

std::unique_ptr<DialogItem> DialogItem::make(NwDialog& dialog, const DialogItemRecord& record) {
    switch (record.type) {
    case typeStatic:
    case typeButton:
        return std::unique_ptr<DialogItem>(new DlgItemStatic(dialog, record));
    case typeEdit:
        return std::unique_ptr<DialogItem>(new DlgItemEdit(dialog, record));
    case typeComboBox:
    case typeListBox:
        return std::unique_ptr<DialogItem>(new DlgItemEntryList(dialog, record));
    case typeGroup:
    case typeTabPage:
        return std::unique_ptr<DialogItem>(new DlgItemGroup(dialog, record));
    case typeCheck:
        return std::unique_ptr<DialogItem>(new DlgItemCheck(dialog, record));
    case typeTab:
        return std::unique_ptr<DialogItem>(new DlgItemTab(dialog, record));
    case typeRadio:
        return std::unique_ptr<DialogItem>(new DlgItemRadio(dialog, record));
    case typeListCtrl:
        return std::unique_ptr<DialogItem>(new DlgItemListCtrl(dialog, record));
    case typeMenu:
        return std::unique_ptr<DialogItem>(new DlgItemMenu(dialog, record));
    case typeImage:
        return std::unique_ptr<DialogItem>(new DlgItemImage(dialog, record));
    default:
        return nullptr;
    }
}

DialogItem::DialogItem(NwDialog& dialog, const DialogItemRecord& record, bool container)
    : dialog_(&dialog), name_(record.name), path_(record.path), argument_(record.argument),
      caption_(record.caption), x_(record.x), y_(record.y), width_(record.width),
      height_(record.height), type_(record.type), sensitive_(record.sensitive) {
    if (container)
        children_ = std::make_unique<Children>();
}

DialogItem::DialogItem(NwDialog& dialog, const DialogItem& from, int mode)
    : dialog_(&dialog), name_(from.name_), path_(from.path_), argument_(from.argument_),
      caption_(from.caption_), x_(from.x_), y_(from.y_), width_(from.width_), height_(from.height_),
      type_(from.type_), sensitive_(from.sensitive_) {
    if (mode == NwObj::modeDerive || mode == NwObj::modeDeriveClass)
        origin_ = const_cast<DialogItem*>(&from);
    else if (mode == NwObj::modeDuplicate)
        origin_ = from.origin_;
    if (!from.children_)
        return;
    children_ = std::make_unique<Children>();
    for (const auto& child : *from.children_)
        children_->push_back(child->copyInto(dialog, mode));
}

DialogItem::~DialogItem() = default;

std::unique_ptr<DialogItem> DialogItem::copyInto(NwDialog& dialog, int mode) const {
    return makeCopy(dialog, mode);
}

std::string DialogItem::fullPath() const {
    return path_.empty() ? name_ : path_ + "." + name_;
}

void DialogItem::setPosition(std::int16_t x, std::int16_t y) {
    x_ = x;
    y_ = y;
}

void DialogItem::setSize(std::int16_t width, std::int16_t height) {
    width_ = width;
    height_ = height;
}

void DialogItem::passPathToChildren() {
    if (!children_)
        return;
    for (const auto& child : *children_) {
        child->setPath(fullPath());
        child->passPathToChildren();
    }
}

bool DialogItem::setSensitive(bool sensitive) {
    if (sensitive == sensitive_)
        return false;
    sensitive_ = sensitive;
    if (UserDialogView* view = openView())
        view->setEnabled(controlId_, sensitive);
    return true;
}

std::vector<std::u16string> DialogItem::entries() const {
    std::vector<std::u16string> found;
    std::size_t start = 0;
    while (start < caption_.size()) {
        std::size_t end = caption_.find(entrySeparator, start);
        if (end == std::u16string::npos)
            end = caption_.size();
        if (end > start)
            found.push_back(caption_.substr(start, end - start));
        start = end + 1;
    }
    return found;
}

bool DialogItem::accepts(std::uint8_t) const {
    return false;
}

std::optional<std::string> DialogItem::value() const {
    return std::nullopt;
}

std::optional<bool> DialogItem::setCaption(const std::u16string& caption) {
    caption_ = caption;
    if (UserDialogView* view = openView())
        view->setText(controlId_, caption_);
    return true;
}

std::optional<bool> DialogItem::setCheck(bool) {
    return std::nullopt;
}

std::optional<bool> DialogItem::check() const {
    return std::nullopt;
}

std::optional<bool> DialogItem::setEntries(const std::vector<std::string>&) {
    return std::nullopt;
}

std::optional<bool> DialogItem::setIndex(std::int32_t) {
    return std::nullopt;
}

std::optional<std::int32_t> DialogItem::index() const {
    return std::nullopt;
}

std::optional<bool> DialogItem::setEditType(std::int32_t) {
    return std::nullopt;
}

std::optional<std::int32_t> DialogItem::editType() const {
    return std::nullopt;
}

std::optional<bool> DialogItem::setMasking(bool) {
    return std::nullopt;
}

std::optional<bool> DialogItem::masking() const {
    return std::nullopt;
}

std::optional<bool> DialogItem::setGroupId(std::int32_t) {
    return std::nullopt;
}

void DialogItem::showValue(UserDialogView&) {}

void DialogItem::storeControlValue(const UserDialogView&) {}

bool DialogItem::actionChangesValue(UserDialogView&) {
    return true;
}

std::int32_t DialogItem::defaultWidth(const UserDialogLayout& layout, std::int32_t) const {
    return layout.defaultWidth;
}

std::int32_t DialogItem::defaultHeight(const UserDialogLayout& layout) const {
    return layout.defaultHeight;
}

UserDialogView* DialogItem::openView() const {
    return controlId_ ? dialog_->view() : nullptr;
}

void DialogItem::writeTypeData(ObjFileWriter&) const {}

void DialogItem::writeTo(ObjFileWriter& writer) const {
    writer.beginBlock("DE");
    writer.writeKeyword("ptr");
    // Only the address counts: the writer numbers records by address.
    writer.writeSpacedHex(
        static_cast<std::uint32_t>(writer.objectNumber(reinterpret_cast<const Object*>(this))));
    if (!origin_) {
        writer.writeKeyword("ident");
        writer.writeString(name_.c_str());
    }
    writer.writeKeyword("type");
    writer.writeSpacedInt(type_);
    if (origin_) {
        writer.writeKeyword("org");
        writer.writeSpacedHex(static_cast<std::uint32_t>(
            writer.objectNumber(reinterpret_cast<const Object*>(origin_))));
    } else {
        const std::pair<const char*, int> sizes[] = {
            {"x", x_}, {"y", y_}, {"width", width_}, {"height", height_}};
        for (auto [key, value] : sizes) {
            writer.writeKeyword(key);
            writer.writeSpacedInt(value);
        }
        if (!argument_.empty()) {
            writer.writeKeyword("itemEntry");
            writer.writeString(argument_.c_str());
        }
        if (!path_.empty()) {
            writer.writeKeyword("tabName");
            writer.writeString(path_.c_str());
        }
    }
    if ((!origin_ && type_ != typeTab) || type_ == typeEdit) {
        writer.writeKeyword("text");
        writer.writeWideString(caption_.c_str());
    }
    if (!sensitive_) {
        writer.writeKeyword("sensitive");
        writer.writeBool(false);
    }
    writeTypeData(writer);
    if (children_ && !children_->empty()) {
        writer.beginNumberedBlock("DE_array", static_cast<int>(children_->size()));
        for (const auto& child : *children_)
            child->writeTo(writer);
        writer.endBlock();
    }
    writer.endBlock();
}

bool DialogItem::updateFromOrigin() {
    if (!origin_ || origin_->name_.empty())
        return false;
    const bool changed = name_ != origin_->name_ || x_ != origin_->x_ || y_ != origin_->y_;
    x_ = origin_->x_;
    y_ = origin_->y_;
    width_ = origin_->width_;
    height_ = origin_->height_;
    argument_ = origin_->argument_;
    path_ = origin_->path_;
    name_ = origin_->name_;
    if (type_ != typeEdit)
        caption_ = origin_->caption_;
    return changed;
}

std::string DialogItemTypes::utf8(const std::u16string& text) {
    return BaseDLL::toUtf8String(text);
}

std::u16string DialogItemTypes::wide(const std::string& text) {
    return BaseDLL::toUnicodeString(text.c_str());
}
