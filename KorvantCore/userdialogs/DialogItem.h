// One control of a user-defined dialog: its type, name, place in the item tree (the dotted path
// of the containers around it), position and size in character columns and rows, caption and
// callback argument, and the item of the class dialog it is inherited from. Containers hold
// their children. The item's value lives here and survives the window; while the dialog's
// window is open the item has a control there, reached through the window's view by the id.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class NwDialog;
class ObjFileWriter;
class UserDialogView;
struct DialogItemRecord;
struct UserDialogLayout;

class KORVANT_CORE_API DialogItem {
public:
    enum Type : std::uint8_t {
        typeStatic = 1,
        typeEdit = 2,
        typeButton = 3,
        typeComboBox = 4,
        typeGroup = 5,
        typeCheck = 6,
        typeListBox = 7,
        typeListCtrl = 8,
        typeTab = 9,
        typeRadio = 10,
        typeImage = 11,
        typeTabPage = 12,
        typeMenu = 13,
    };
    // Ends each entry of a list's caption and each page name of a tab control's.
    static constexpr char16_t entrySeparator = 11;
    using Children = std::vector<std::unique_ptr<DialogItem>>;

    // An item of the record's type in the dialog, with the record's values; null for a type
    // this system does not make.
    static std::unique_ptr<DialogItem> make(NwDialog& dialog, const DialogItemRecord& record);
    virtual ~DialogItem();
    DialogItem(const DialogItem&) = delete;
    DialogItem& operator=(const DialogItem&) = delete;

    // A copy in the dialog: `mode` as the dialog's construction modes; a derived copy has this
    // item as its origin, a duplicate keeps this one's origin, an independent copy has none.
    // Containers copy their children alike.
    std::unique_ptr<DialogItem> copyInto(NwDialog& dialog, int mode) const;

    NwDialog& dialog() const { return *dialog_; }
    std::uint8_t type() const { return type_; }
    const std::string& name() const { return name_; }
    const std::string& path() const { return path_; }
    // The path, a period and the name; the name alone at the top level.
    std::string fullPath() const;
    const std::u16string& caption() const { return caption_; }
    const std::string& argument() const { return argument_; }
    std::int16_t x() const { return x_; }
    std::int16_t y() const { return y_; }
    std::int16_t width() const { return width_; }
    std::int16_t height() const { return height_; }
    bool sensitive() const { return sensitive_; }
    DialogItem* origin() const { return origin_; }
    bool inherited() const { return origin_ != nullptr; }
    std::uint16_t controlId() const { return controlId_; }

    void setName(std::string name) { name_ = std::move(name); }
    void setPath(std::string path) { path_ = std::move(path); }
    void setArgument(std::string argument) { argument_ = std::move(argument); }
    void setOrigin(DialogItem* origin) { origin_ = origin; }
    void setPosition(std::int16_t x, std::int16_t y);
    void setSize(std::int16_t width, std::int16_t height);
    // The caption alone, whatever the type does with a caption given by a member.
    void setCaptionOnly(std::u16string caption) { caption_ = std::move(caption); }
    void setControlId(std::uint16_t id) { controlId_ = id; }
    // Stores the state; an open window enables or disables the control. True when it changed.
    bool setSensitive(bool sensitive);

    // The entries of the caption (each ended by the separator; a last one without counts).
    std::vector<std::u16string> entries() const;

    // Containers.
    bool isContainer() const { return children_ != nullptr; }
    // Whether the container takes an item of the type.
    virtual bool accepts(std::uint8_t type) const;
    Children* children() { return children_.get(); }
    const Children* children() const { return children_.get(); }
    // The descendants' paths follow this item's full path.
    void passPathToChildren();

    // The member operations; an empty answer means the type does not offer it.
    virtual std::optional<std::string> value() const;
    // Stores the caption and shows it in an open control.
    virtual std::optional<bool> setCaption(const std::u16string& caption);
    virtual std::optional<bool> setCheck(bool checked);
    virtual std::optional<bool> check() const;
    virtual std::optional<bool> setEntries(const std::vector<std::string>& rows);
    virtual std::optional<bool> setIndex(std::int32_t index);
    virtual std::optional<std::int32_t> index() const;
    virtual std::optional<bool> setEditType(std::int32_t editType);
    virtual std::optional<std::int32_t> editType() const;
    virtual std::optional<bool> setMasking(bool masking);
    virtual std::optional<bool> masking() const;
    virtual std::optional<bool> setGroupId(std::int32_t groupId);

    // The window. The view shows the control by its id.
    // Fills the new control from the value.
    virtual void showValue(UserDialogView& view);
    // Copies the control's state into the value before the dialog applies.
    virtual void storeControlValue(const UserDialogView& view);
    // Whether a control action of the kind is passed on to the callback; the types that
    // remember what they showed send only a change.
    virtual bool actionChangesValue(UserDialogView& view);
    // The size in pixels when width or height is not set.
    virtual std::int32_t defaultWidth(const UserDialogLayout& layout,
                                      std::int32_t captionWidth) const;
    virtual std::int32_t defaultHeight(const UserDialogLayout& layout) const;

    // The "DE" block, with the children as a nested list.
    void writeTo(ObjFileWriter& writer) const;
    // Takes position, size, argument, path, name and caption from the origin; true when name
    // or position changed.
    virtual bool updateFromOrigin();

protected:
    DialogItem(NwDialog& dialog, const DialogItemRecord& record, bool container);
    DialogItem(NwDialog& dialog, const DialogItem& from, int mode);
    virtual std::unique_ptr<DialogItem> makeCopy(NwDialog& dialog, int mode) const = 0;
    // The type's keywords, behind "sensitive".
    virtual void writeTypeData(ObjFileWriter& writer) const;
    // The open view of the dialog, when this item has a control in it.
    UserDialogView* openView() const;

private:
    NwDialog* dialog_;
    DialogItem* origin_ = nullptr;
    std::unique_ptr<Children> children_;
    std::string name_;
    std::string path_;
    std::string argument_;
    std::u16string caption_;
    std::int16_t x_ = 0;
    std::int16_t y_ = 0;
    std::int16_t width_ = 0;
    std::int16_t height_ = 0;
    std::uint16_t controlId_ = 0;
    std::uint8_t type_;
    bool sensitive_ = true;
};
