// A dialog window that a user defines in a frame: items laid out in character columns and rows,
// the standard buttons, and one callback method that the dialog calls with a text whenever it
// opens, applies, closes or one of its controls is used. Methods open and close it, read and
// set its items' values and make items at run time. Its settings are own or its origin's; its
// items pass from a class dialog to the dialogs derived from it.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/objects/NwIcon.h"
#include "KorvantCore/registry/ClassFactory.h"
#include "KorvantCore/registry/KeywordTable.h"
#include "KorvantCore/registry/MemberTable.h"
#include "KorvantCore/userdialogs/DialogItem.h"
#include "KorvantCore/util/PathVar.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class Table;
class UserDialog;
class UserDialogView;
struct DialogItemRecord;
struct UserDialogLayout;
struct MemberAccess;

class KORVANT_CORE_API NwDialog : public NwIcon {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }
    static MemberTable members;
    static KeywordTable keywords;
    static std::int32_t classNumber;
    // The writer's keyword; the reader also knows the class name.
    static const ClassFactory::Registration factory;
    static const ClassFactory::Registration plainFactory;

    enum Flag : std::uint32_t {
        ownX = 0x1,
        ownY = 0x2,
        ownOpenArgument = 0x4,
        ownApplyArgument = 0x8,
        ownCloseArgument = 0x10,
        ownShowStandardButtons = 0x20,
        ownLocked = 0x40,
        ownCallbackMethod = 0x80,
        ownOpenModal = 0x100,
        ownAll = 0x1FF,
        showStandardButtonsFlag = 0x200,
        openModalFlag = 0x400,
        editModeFlag = 0x800,
        lockedFlag = 0x1000,
    };
    static constexpr std::int32_t iconNameId = 449;
    static constexpr std::uint32_t callbackMethodText = 8124;
    static constexpr std::int32_t menuOpen = 34386;
    // Ids 1 to 10 belong to the standard buttons.
    static constexpr std::uint16_t firstControlId = 11;
    static constexpr std::uint64_t callbackControlInUse = 0x1000;

    NwDialog(NwDialog* templateObject, int mode);
    ~NwDialog() override;

    const XQHRuntimeClass* getClass() const override;
    NwObj* cloneObject(int mode) override;
    std::size_t memUsage() const override;

    std::uint32_t flags() const { return flags_; }
    bool has(Flag flag) const { return (flags_ & flag) != 0; }
    std::int16_t dialogX() const { return dialogX_; }
    std::int16_t dialogY() const { return dialogY_; }
    const std::string& openArgument() const { return openArgument_; }
    const std::string& applyArgument() const { return applyArgument_; }
    const std::string& closeArgument() const { return closeArgument_; }
    const PathVar& callbackPath() const { return callback_; }
    // Each setter makes the setting own and passes it on to the derived dialogs.
    void setFlag(Flag value, bool on);
    void setDialogX(std::int64_t x);
    void setDialogY(std::int64_t y);
    void setArgument(Flag own, std::string text);
    void setCallback(const TransientObject& value);

    // The top-level items in display order.
    DialogItem::Children& items() { return items_; }
    const DialogItem::Children& items() const { return items_; }
    // The item a member call addresses (a name, a dotted path, or a container and a name), or
    // null.
    DialogItem* findByAddress(std::string_view address);
    // The item of the dotted path from the top level, or null.
    DialogItem* findByPath(std::string_view fullPath);
    DialogItem* findByControlId(std::uint16_t id);
    // The container named by the item's path, or null at the top level.
    DialogItem* parentOf(const DialogItem& item);
    DialogItem* topLevelItem(std::string_view name);
    // Whether no item of this dialog and its derived dialogs has the name under the path.
    bool isNameFree(std::string_view name, std::string_view path);
    // Puts the item where its path names, sorted; false, the item left to the caller, when it
    // fits nowhere.
    bool placeItem(std::unique_ptr<DialogItem>& item);
    // Moves the item, with its children, into the container of the path (empty: the top
    // level), here and in the derived dialogs; an item that fits there nowhere goes. The
    // caller checks the name in the new place first.
    void moveItem(DialogItem& item, const std::string& newPath);
    // A new own item of the record's type, placed and passed on to the derived dialogs; an
    // open window is rebuilt. Null when it cannot be placed.
    DialogItem* createItem(const DialogItemRecord& record);
    // Whether the item lies in this dialog's item tree.
    bool holdsItem(const DialogItem& item) const;

    // The definition dialog's settings, each with its own mark (the bits of Flag).
    struct DefinitionSettings {
        std::uint32_t own = 0;
        bool showStandardButtons = true;
        bool openModal = false;
        std::int32_t x = -1;
        std::int32_t y = -1;
        std::string callback;
        std::string openArgument;
        std::string applyArgument;
        std::string closeArgument;
    };
    DefinitionSettings definitionSettings() const;
    // The own settings are taken (a position below -1 as -1, the window moved at once), the
    // others follow the origin again; then the derived dialogs follow.
    void applyDefinitionSettings(const DefinitionSettings& settings);

    // The editor's actions on the items (NwDialogEditing.cpp). Each needs the installed
    // editor windows for the item's dialog and the item tree.
    // A new own item of the type in the container that `selected` is or lies in (where it
    // takes the type), shown in its dialog first; null when that is cancelled or leaves the
    // name empty.
    DialogItem* insertNewItem(std::uint8_t type, DialogItem* selected);
    // The item's dialog; after OK the change passes on and the window is rebuilt. Only one
    // item dialog runs: a second request brings it forward with a beep.
    bool changeItem(DialogItem& item);
    // Deletes the item; a container with children asks whether they go with it or move to the
    // top level. An inherited item is refused with a message.
    void eraseItem(DialogItem& item);
    // A tab page or menu changes places with its neighbour of the same type.
    void moveInTree(DialogItem& item, bool up);
    // The item moves into the container that the target is or lies in, or to the top level.
    void dropOnTree(DialogItem& item, DialogItem* target);
    // The name the item's dialog gives: refused with a message when it changed and is empty,
    // holds a period or is taken under the item's path.
    bool takeItemName(DialogItem& item, const std::string& name);

    // The window.
    UserDialogView* view() const { return window_.get(); }
    // Opens the window for use at the position (negative: the dialog's) and calls back with
    // the open argument; false when no window can open.
    bool openForUse(std::int32_t x = -1, std::int32_t y = -1);
    void closeWindow();
    // Every item takes its control's state, then the dialog calls back with the apply argument.
    void apply();
    // Closes the window; with `ok` the values are applied first. Calls back with the close
    // argument either way.
    void close(bool ok);
    // Every item shows its value in its control again.
    void refreshValues();
    // An action of the window: "usr_ok", "usr_apply", "usr_cancel", "usr_action", "usr_input",
    // "usr_poptext", "usr_notify_click", "usr_notify_double_click", "usr_new_tab_page" and
    // "get_dialog_window", the control's id where the action names one.
    void action(std::string_view name, std::uint16_t controlId = 0);
    // Queues a call of the callback method with the text; nothing without a callback path.
    void callBack(const std::string& argument);
    // Shows the tab control's current page and hides the others' items.
    void showCurrentPage(DialogItem& tab);
    // Makes the item's controls anew in an open window.
    void rebuildControl(DialogItem& item);
    // Closes an open window and opens it again for use.
    void rebuildWindow();
    // Deletes every item, with the items derived from them, and passes that on.
    void clearItems();
    // Takes over the settings of the dialog with elements and its apply callback, and makes an
    // item for each element whose name no top-level item has (an input also gets its label).
    void importFrom(UserDialog& source);

    bool open() override;
    bool handleMenuCommand(std::int32_t command) override;
    void getControlsState(std::uint64_t (&state)[2]) override;

    std::unique_ptr<MemberList> memberTable() override;
    bool accessMember(MemberAccess& request) override;
    int memberKind(const ZYQ_TableStringEntry* name) override;
    std::int32_t memberId(const ZYQ_TableStringEntry* name) override;
    bool canAddUserAttribute(const ZYQ_TableStringEntry* name) override;

    bool writeTo(ObjFileWriter& writer) override;
    int readFrom(ObjFileReader& reader) override;
    void relocate() override;
    void afterLoad(int phase) override;
    void propagateToDerivatives() override;
    // The inherited items follow the new origin's items of the same type, name and path; the
    // others become own.
    void inheritFrom(NwObj* newOrigin, bool takeValues) override;

    // Whether a failing item member gives a run-time error (else a console line); one setting
    // for every dialog.
    static inline bool openDebuggerOnError = true;

protected:
    // Every setting and item becomes own.
    void becomeIndependent() override;

private:
    NwDialog* originDialog() const;
    // The list that holds the item: its container's children or the top level.
    DialogItem::Children& listOf(const DialogItem& item);
    // The item leaves its list, with the items derived from it; the open window is closed.
    void deleteItem(DialogItem& item);
    // The items that the editor changed pass on; the trees and the window follow.
    void editorChanged(bool rebuild);
    // An open definition dialog shows the items as they are now.
    void refreshEditorTree();
    void takeSettingsFrom(const NwDialog& from, std::uint32_t marks);
    void passOnToDerivatives();
    // Brings the items into line with the origin's: inherited items follow theirs, new ones
    // are copied in, those whose origin went are removed.
    void followOriginItems(const DialogItem::Children& from, DialogItem::Children& into);
    // The derived dialogs' items inherited from the item go, recursively.
    void removeItemsDerivedFrom(const DialogItem& gone);
    // The item and its children go while derived dialogs stay: their items become own.
    void detachDerivedItems(const DialogItem& gone);
    // The item and its children are about to go: so go the items derived from them.
    void forgetItem(DialogItem& item);
    bool createControls(DialogItem& item);
    void destroyControls(DialogItem& item, UserDialogView* view);
    // Sizes the window to its controls and places it; a negative coordinate centres it.
    void placeWindow(std::int32_t x, std::int32_t y);
    std::u16string title() const;
    // The control action of a control id.
    void controlAction(std::string_view name, std::uint16_t id);
    void storeWindowPosition();

    bool accessDialogMember(std::int32_t id, MemberAccess& request);
    bool itemMember(std::int32_t id, MemberAccess& request, DialogItem& item);
    bool createMember(std::int32_t id, MemberAccess& request);
    // The member getItemsList: one row per item, depth first: full path, name, type name,
    // caption with the entries separated by ";", argument.
    void listItems(Table& table);
    // The member setTab: the item onto the page that "tab control.page" names, or to the top.
    void moveToTab(MemberAccess& request, DialogItem& item, const std::string& target);
    bool readOwnKeyword(ObjFileReader& reader, const char* keyword);
    // A "DE_array" block after its keyword: its count, then its "DE" blocks.
    void readItemList(ObjFileReader& reader, DialogItem::Children& into);
    void readItemBlocks(ObjFileReader& reader, DialogItem::Children& into);
    // One "DE" block after its keyword; null for a type this system does not make.
    std::unique_ptr<DialogItem> readItem(ObjFileReader& reader);
    // The own top-level items from `first` on, placed by their paths from the last to the
    // first, as the older forms need.
    void placeByPaths(std::size_t first);
    // An item of the older flat form, placed by its path.
    void placeReadItem(std::unique_ptr<DialogItem> item);
    // An item read and dropped again is no longer found under its number.
    void dropReadItem(DialogItem& item);
    // Inherited items take their origins' settings; nameless ones go; names with periods
    // are mended.
    void checkReadItems(DialogItem::Children& list);

    DialogItem::Children items_;
    std::unique_ptr<UserDialogView> window_;
    std::unique_ptr<UserDialogLayout> layout_;
    // Items read with the number of their origin, until the numbers are relocated.
    std::vector<std::pair<DialogItem*, std::uint32_t>> pendingOrigins_;
    PathVar callback_;
    std::string openArgument_;
    std::string applyArgument_;
    std::string closeArgument_;
    std::uint32_t flags_ = 0;
    std::int16_t dialogX_ = -1;
    std::int16_t dialogY_ = -1;
    std::uint16_t nextControlId_ = 0;
};
