// The members that the method language reaches on a user-defined dialog: its settings, the
// window, the values of its items and the items made at run time.
#include "KorvantCore/lists/List.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/List_1D.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/registry/DataType.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/MemberRows.h"
#include "KorvantCore/registry/ZYQ_TableStringEntry.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/userdialogs/DialogItemRecord.h"
#include "KorvantCore/userdialogs/DialogItemTypes.h"
#include "KorvantCore/userdialogs/DlgItemEdit.h"
#include "KorvantCore/userdialogs/DlgItemImage.h"
#include "KorvantCore/userdialogs/DlgItemListCtrl.h"
#include "KorvantCore/userdialogs/NwDialog.h"
#include "KorvantCore/userdialogs/UserDialog.h"
#include "KorvantCore/userdialogs/UserDialogView.h"
#include "KorvantCore/util/CommonMessages.h"
#include "KorvantCore/util/Console.h"
#include "KorvantCore/util/MsgArg.h"
#include "KorvantCore/util/NameCompare.h"
#include "KorvantCore/util/ResMessage.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace NwDialogMember {
// The order matters: accessDialogMember sends the ids from setCaption to getTableRow to itemMember
// and those from createStaticTextBox to createMenu to createMember. A new id has to go inside the
// block whose handling it needs, and a new item member must take the item's name as its first
// argument.
enum Id : std::int32_t {
    locked = 1,
    showStandardButtons,
    callbackMethod,
    argumentForOpen,
    argumentForApply,
    argumentForClose,
    dialogX,
    dialogY,
    openModal,
    openDebuggerOnError,
    open,
    close,
    updateUserDialog,
    clearData,
    getUserDialogXYWH,
    getItemsList,
    // The item members: the first argument names the item.
    setCaption,
    getValue,
    setSensitive,
    setCallbackArgument,
    setTab,
    setCheckBox,
    getCheckBox,
    setEditType,
    getEditType,
    getIndex,
    setList,
    setIndex,
    setPasswordMasking,
    getPasswordMasking,
    setGroupID,
    setIcon,
    getIcon,
    setTable,
    getTable,
    setTableRow,
    getTableRow,
    // The creation members.
    createStaticTextBox,
    createEditTextBox,
    createButton,
    createRadioButton,
    createCheckBox,
    createDropDownListBox,
    createListBox,
    createTabControl,
    createTabPage,
    createGroupBox,
    createImage,
    createListView,
    createMenu,
    // Stands behind createMenu, outside both blocks, so the switch in accessDialogMember handles
    // it.
    getData,
};

using namespace MemberRows;

// clang-format off
constinit const MemberRow rows[] = {
    member(locked, "Locked", english, dtBoolean).writable(),
    member(locked, "Verriegelt", german, dtBoolean).writable(),
    member(showStandardButtons, "ShowStandardButtons", english, dtBoolean).writable(),
    member(showStandardButtons, "ZeigeStandardKnöpfe", german, dtBoolean).writable(),
    member(callbackMethod, "CallbackMethod", english, dtMethod).writable(),
    member(callbackMethod, "CallbackMethode", german, dtMethod).writable(),
    member(argumentForOpen, "ArgumentForOpen", english, dtString).writable(),
    member(argumentForOpen, "ArgumentFürÖffnen", german, dtString).writable(),
    member(argumentForApply, "ArgumentForApply", english, dtString).writable(),
    member(argumentForApply, "ArgumentFürÜbernehmen", german, dtString).writable(),
    member(argumentForClose, "ArgumentForClose", english, dtString).writable(),
    member(argumentForClose, "ArgumentFürSchließen", german, dtString).writable(),
    member(argumentForClose, "ArgumentFuerSchliessen", outdated, dtString).writable().help("ArgumentFürSchließen"),
    member(dialogX, "DialogX", both, dtInteger).writable(),
    member(dialogY, "DialogY", both, dtInteger).writable(),
    member(openModal, "OpenModal", english, dtBoolean).writable(),
    member(openModal, "ModalÖffnen", german, dtBoolean).writable(),
    member(openDebuggerOnError, "OpenDebuggerOnError", both, dtBoolean).writable(),
    member(open, "open", english, dtBoolean).method().args({dtInteger, dtInteger}, -2).help("[X:integer, Y:integer]"),
    member(open, "öffnen", german, dtBoolean).method().args({dtInteger, dtInteger}, -2).help("[X:integer, Y:integer]"),
    member(open, "oeffnen", outdated, dtBoolean).method().args({dtInteger, dtInteger}, -2).help("öffnen"),
    member(close, "close", english, dtVoid).method().args({dtBoolean}, 1).help("OK:boolean"),
    member(close, "schließen", german, dtVoid).method().args({dtBoolean}, 1).help("OK:boolean"),
    member(close, "schliessen", outdated, dtVoid).method().args({dtBoolean}, 1).help("schließen"),
    member(updateUserDialog, "updateUserDialog", english, dtVoid).method(),
    member(updateUserDialog, "aktualisiereBenutzerDialog", german, dtVoid).method(),
    member(clearData, "clearData", english, dtVoid).method(),
    member(clearData, "löscheDaten", german, dtVoid).method(),
    member(clearData, "loescheDaten", outdated, dtVoid).method().help("löscheDaten"),
    member(getUserDialogXYWH, "getUserDialogXYWH", english, dtVoid).method().args({dtInteger, dtInteger, dtInteger, dtInteger}, 4).help("byref X:integer, byref Y:integer, byref Width:integer, byref Height:integer"),
    member(getUserDialogXYWH, "holeBenutzerDialogXYWH", german, dtVoid).method().args({dtInteger, dtInteger, dtInteger, dtInteger}, 4).help("byref X:integer, byref Y:integer, byref Width:integer, byref Height:integer"),
    member(getItemsList, "getItemsList", english, dtVoid).method().args({dtTable}, 1).help("Table:table"),
    member(getItemsList, "holeElementeListe", german, dtVoid).method().args({dtTable}, 1).help("Table:table"),
    member(setCaption, "setCaption", english, dtBoolean).method().args({dtString, dtString}, 2).help("DialogItem:string, Caption:string"),
    member(setCaption, "setzeTitel", german, dtBoolean).method().args({dtString, dtString}, 2).help("DialogItem:string, Caption:string"),
    member(setCaption, "setText", outdated, dtBoolean).method().args({dtString, dtString}, 2).help("setCaption"),
    member(setCaption, "setzeText", outdated, dtBoolean).method().args({dtString, dtString}, 2).help("setzeTitel"),
    member(setCaption, "setValue", outdated, dtBoolean).method().args({dtString, dtString}, 2).help("setCaption"),
    member(setCaption, "setzeWert", outdated, dtBoolean).method().args({dtString, dtString}, 2).help("setzeTitel"),
    member(getValue, "getValue", english, dtString).method().args({dtString}, 1).help("DialogItem:string"),
    member(getValue, "holeWert", german, dtString).method().args({dtString}, 1).help("DialogItem:string"),
    member(setSensitive, "setSensitive", english, dtBoolean).method().args({dtString, dtBoolean}, 2).help("DialogItem:string, ActivateItem:boolean"),
    member(setSensitive, "freiGeschaltet", german, dtBoolean).method().args({dtString, dtBoolean}, 2).help("DialogItem:string, ActivateItem:boolean"),
    member(setCallbackArgument, "setCallbackArgument", english, dtVoid).method().args({dtString, dtString}, 2).help("DialogItem:string, Argument:string"),
    member(setCallbackArgument, "setzeCallbackArgument", german, dtVoid).method().args({dtString, dtString}, 2).help("DialogItem:string, Argument:string"),
    member(setTab, "setTab", english, dtVoid).method().args({dtString, dtString}, 2).help("DialogItem:string, NewTabPage:string"),
    member(setTab, "setzeRegisterkarte", german, dtVoid).method().args({dtString, dtString}, 2).help("DialogItem:string, NewTabPage:string"),
    member(setCheckBox, "setCheckBox", english, dtBoolean).method().args({dtString, dtBoolean}, 2).help("DialogItem:string, Aktive:boolean"),
    member(setCheckBox, "setzeCheckBox", german, dtBoolean).method().args({dtString, dtBoolean}, 2).help("DialogItem:string, Aktive:boolean"),
    member(getCheckBox, "getCheckBox", english, dtBoolean).method().args({dtString}, 1).help("DialogItem:string"),
    member(getCheckBox, "holeCheckBox", german, dtBoolean).method().args({dtString}, 1).help("DialogItem:string"),
    member(setEditType, "setEditType", english, dtBoolean).method().args({dtString, dtAny}, 2).help("DialogItem:string, Type:string/integer"),
    member(setEditType, "setzeWerteTyp", german, dtBoolean).method().args({dtString, dtAny}, 2).help("DialogItem:string, Type:string/integer"),
    member(getEditType, "getEditType", english, dtInteger).method().args({dtString}, 1).help("DialogItem:string"),
    member(getEditType, "holeWerteTyp", german, dtInteger).method().args({dtString}, 1).help("DialogItem:string"),
    member(getIndex, "getIndex", english, dtInteger).method().args({dtString}, 1).help("DialogItem:string"),
    member(getIndex, "holeIndex", german, dtInteger).method().args({dtString}, 1).help("DialogItem:string"),
    member(getIndex, "getPopIndex", outdated, dtInteger).method().args({dtString}, 1).help("getIndex"),
    member(getIndex, "holePopIndex", outdated, dtInteger).method().args({dtString}, 1).help("holeIndex"),
    member(getIndex, "getListIndex", outdated, dtInteger).method().args({dtString}, 1).help("getIndex"),
    member(getIndex, "holeListIndex", outdated, dtInteger).method().args({dtString}, 1).help("holeIndex"),
    member(getIndex, "getTabIndex", outdated, dtInteger).method().args({dtString}, 1).help("getIndex"),
    member(getIndex, "holeRegisterkartenIndex", outdated, dtInteger).method().args({dtString}, 1).help("holeIndex"),
    member(setList, "setList", english, dtBoolean).method().args({dtString, dtAny}, 2).help("DialogItem:string, List:any"),
    member(setList, "setzeListe", german, dtBoolean).method().args({dtString, dtAny}, 2).help("DialogItem:string, List:any"),
    member(setList, "setPopText", outdated, dtBoolean).method().args({dtString, dtAny}, 2).help("setList"),
    member(setList, "setzePopText", outdated, dtBoolean).method().args({dtString, dtAny}, 2).help("setzeListe"),
    member(setList, "setListText", outdated, dtBoolean).method().args({dtString, dtAny}, 2).help("setList"),
    member(setList, "setzeListText", outdated, dtBoolean).method().args({dtString, dtAny}, 2).help("setzeListe"),
    member(setList, "setTabText", outdated, dtBoolean).method().args({dtString, dtAny}, 2).help("setList"),
    member(setList, "setzeRegisterkartenText", outdated, dtBoolean).method().args({dtString, dtAny}, 2).help("setzeListe"),
    member(setIndex, "setIndex", english, dtBoolean).method().args({dtString, dtInteger}, 2).help("DialogItem:string, ItemNumber:integer"),
    member(setIndex, "setzeIndex", german, dtBoolean).method().args({dtString, dtInteger}, 2).help("DialogItem:string, ItemNumber:integer"),
    member(setIndex, "setPopIndex", outdated, dtBoolean).method().args({dtString, dtInteger}, 2).help("setIndex"),
    member(setIndex, "setzePopIndex", outdated, dtBoolean).method().args({dtString, dtInteger}, 2).help("setzeIndex"),
    member(setIndex, "setListIndex", outdated, dtBoolean).method().args({dtString, dtInteger}, 2).help("setIndex"),
    member(setIndex, "setzeListIndex", outdated, dtBoolean).method().args({dtString, dtInteger}, 2).help("setzeIndex"),
    member(setIndex, "setTabIndex", outdated, dtBoolean).method().args({dtString, dtInteger}, 2).help("setIndex"),
    member(setIndex, "setzeRegisterkartenIndex", outdated, dtBoolean).method().args({dtString, dtInteger}, 2).help("setzeIndex"),
    member(setPasswordMasking, "setPasswordMasking", english, dtBoolean).method().args({dtString, dtBoolean}, 2).help("DialogItem:string, Masking:boolean"),
    member(setPasswordMasking, "setzePasswortMaskierung", german, dtBoolean).method().args({dtString, dtBoolean}, 2).help("DialogItem:string, Masking:boolean"),
    member(getPasswordMasking, "getPasswordMasking", english, dtBoolean).method().args({dtString}, 1).help("DialogItem:string"),
    member(getPasswordMasking, "holePasswortMaskierung", german, dtBoolean).method().args({dtString}, 1).help("DialogItem:string"),
    member(setGroupID, "setGroupID", english, dtVoid).method().args({dtString, dtInteger}, 2).help("DialogItem:string, GroupID:integer"),
    member(setGroupID, "setzeGruppenID", german, dtVoid).method().args({dtString, dtInteger}, 2).help("DialogItem:string, GroupID:integer"),
    member(setIcon, "setIcon", english, dtVoid).method().args({dtString, dtString}, 2).help("DialogItem:string, ImageID:string"),
    member(setIcon, "setzeSymbol", german, dtVoid).method().args({dtString, dtString}, 2).help("DialogItem:string, ImageID:string"),
    member(getIcon, "getIcon", english, dtString).method().args({dtString}, 1).help("DialogItem:string"),
    member(getIcon, "holeSymbol", german, dtString).method().args({dtString}, 1).help("DialogItem:string"),
    member(createImage, "createImage", english, dtBoolean).method().args({dtString, dtInteger, dtInteger, dtString}, -4, 3).help("Name:string, X:integer, Y:integer[, Parent:string]"),
    member(createImage, "erzeugeBild", german, dtBoolean).method().args({dtString, dtInteger, dtInteger, dtString}, -4, 3).help("Name:string, X:integer, Y:integer[, Parent:string]"),
    member(setTable, "setTable", english, dtBoolean).method().args({dtString, dtAny}, 2).help("DialogItem:string, AttributeTable:path"),
    member(setTable, "setzeTabelle", german, dtBoolean).method().args({dtString, dtAny}, 2).help("DialogItem:string, AttributeTable:path"),
    member(getTable, "getTable", english, dtString).method().args({dtString}, 1).help("ListView:string"),
    member(getTable, "holeTabelle", german, dtString).method().args({dtString}, 1).help("ListView:string"),
    member(setTableRow, "setTableRow", english, dtBoolean).method().args({dtString, dtInteger}, 2).help("Table:string, Row:integer"),
    member(setTableRow, "setzeTabellenZeile", german, dtBoolean).method().args({dtString, dtInteger}, 2).help("Table:string, Row:integer"),
    member(getTableRow, "getTableRow", english, dtInteger).method().args({dtString}, 1).help("Table:string"),
    member(getTableRow, "holeTabellenZeile", german, dtInteger).method().args({dtString}, 1).help("Table:string"),
    member(createListView, "createListView", english, dtBoolean).method().args({dtString, dtInteger, dtInteger, dtInteger, dtInteger, dtString}, -6, 5).help("Name:string, X:integer, Y:integer, Width:integer, Height:integer[, Parent:string]"),
    member(createListView, "erzeugeListenansicht", german, dtBoolean).method().args({dtString, dtInteger, dtInteger, dtInteger, dtInteger, dtString}, -6, 5).help("Name:string, X:integer, Y:integer, Width:integer, Height:integer[, Parent:string]"),
    member(createMenu, "createMenu", english, dtBoolean).method().args({dtString, dtString}, -2, 1).help("Name:string[, Parent:string]"),
    member(createMenu, "erzeugeMenü", german, dtBoolean).method().args({dtString, dtString}, -2, 1).help("Name:string[, Parent:string]"),
    member(createStaticTextBox, "createStaticTextBox", english, dtBoolean).method().args({dtString, dtInteger, dtInteger, dtString}, -4, 3).help("Name:string, X:integer, Y:integer[, Parent:string]"),
    member(createStaticTextBox, "erzeugeStatischesTextfeld", german, dtBoolean).method().args({dtString, dtInteger, dtInteger, dtString}, -4, 3).help("Name:string, X:integer, Y:integer[, Parent:string]"),
    member(createEditTextBox, "createEditTextBox", english, dtBoolean).method().args({dtString, dtInteger, dtInteger, dtInteger, dtString}, -5, 4).help("Name:string, X:integer, Y:integer, Width:integer[, Parent:string]"),
    member(createEditTextBox, "erzeugeEingabeTextfeld", german, dtBoolean).method().args({dtString, dtInteger, dtInteger, dtInteger, dtString}, -5, 4).help("Name:string, X:integer, Y:integer, Width:integer[, Parent:string]"),
    member(createButton, "createButton", english, dtBoolean).method().args({dtString, dtInteger, dtInteger, dtInteger, dtString}, -5, 4).help("Name:string, X:integer, Y:integer, Width:integer[, Parent:string]"),
    member(createButton, "erzeugeSchaltfläche", german, dtBoolean).method().args({dtString, dtInteger, dtInteger, dtInteger, dtString}, -5, 4).help("Name:string, X:integer, Y:integer, Width:integer[, Parent:string]"),
    member(createRadioButton, "createRadioButton", english, dtBoolean).method().args({dtString, dtInteger, dtInteger, dtString}, -4, 3).help("Name:string, X:integer, Y:integer[, Parent:string]"),
    member(createRadioButton, "erzeugeOptionsfeld", german, dtBoolean).method().args({dtString, dtInteger, dtInteger, dtString}, -4, 3).help("Name:string, X:integer, Y:integer[, Parent:string]"),
    member(createCheckBox, "createCheckBox", english, dtBoolean).method().args({dtString, dtInteger, dtInteger, dtString}, -4, 3).help("Name:string, X:integer, Y:integer[, Parent:string]"),
    member(createCheckBox, "erzeugeKontrollkästchen", german, dtBoolean).method().args({dtString, dtInteger, dtInteger, dtString}, -4, 3).help("Name:string, X:integer, Y:integer[, Parent:string]"),
    member(createDropDownListBox, "createDropDownListBox", english, dtBoolean).method().args({dtString, dtInteger, dtInteger, dtInteger, dtString}, -5, 4).help("Name:string, X:integer, Y:integer, Width:integer[, Parent:string]"),
    member(createDropDownListBox, "erzeugeDropdownListenfeld", german, dtBoolean).method().args({dtString, dtInteger, dtInteger, dtInteger, dtString}, -5, 4).help("Name:string, X:integer, Y:integer, Width:integer[, Parent:string]"),
    member(createListBox, "createListBox", english, dtBoolean).method().args({dtString, dtInteger, dtInteger, dtInteger, dtInteger, dtString}, -6, 5).help("Name:string, X:integer, Y:integer, Width:integer, Height:integer[, Parent:string]"),
    member(createListBox, "erzeugeListenfeld", german, dtBoolean).method().args({dtString, dtInteger, dtInteger, dtInteger, dtInteger, dtString}, -6, 5).help("Name:string, X:integer, Y:integer, Width:integer, Height:integer[, Parent:string]"),
    member(createTabControl, "createTabControl", english, dtBoolean).method().args({dtString, dtInteger, dtInteger, dtInteger, dtInteger}, 5).help("Name:string, X:integer, Y:integer, Width:integer, Height:integer"),
    member(createTabControl, "erzeugeRegistersteuerelement", german, dtBoolean).method().args({dtString, dtInteger, dtInteger, dtInteger, dtInteger}, 5).help("Name:string, X:integer, Y:integer, Width:integer, Height:integer"),
    member(createTabPage, "createTabPage", english, dtBoolean).method().args({dtString, dtString}, -2, 1).help("Name:string[, Parent:string]"),
    member(createTabPage, "erzeugeRegisterKarte", german, dtBoolean).method().args({dtString, dtString}, -2, 1).help("Name:string[, Parent:string]"),
    member(createGroupBox, "createGroupBox", english, dtBoolean).method().args({dtString, dtInteger, dtInteger, dtInteger, dtInteger, dtString}, -6, 5).help("Name:string, X:integer, Y:integer, Width:integer, Height:integer[, Parent:string]"),
    member(createGroupBox, "erzeugeGruppe", german, dtBoolean).method().args({dtString, dtInteger, dtInteger, dtInteger, dtInteger, dtString}, -6, 5).help("Name:string, X:integer, Y:integer, Width:integer, Height:integer[, Parent:string]"),
    member(getData, "getData", outdated, dtVoid).method().args({dtObject}, 1).help("UserDialog:object"),
    member(getData, "holeDaten", outdated, dtVoid).method().args({dtObject}, 1).help("UserDialog:object"),
    endOfRows(NwDialog::members),
};
// clang-format on

// Per creation member: the type, and whether width and height follow X and Y.
struct Creation {
    // The key by which createMember finds the entry.
    Id id;
    std::uint8_t type;
    // Read only for a placed item. The flags have to agree with the arguments declared in rows,
    // since createMember takes the arguments by position.
    bool width;
    bool height;
    // False for tab pages and menus, which take a name and an optional parent but no position.
    bool placed;
};
// One entry for each id from createStaticTextBox to createMenu. createMember relies on finding its
// id here, so a new creation member needs an entry as well as its rows.
constexpr std::array<Creation, 13> creations = {{
    {createStaticTextBox, DialogItem::typeStatic, false, false, true},
    {createEditTextBox, DialogItem::typeEdit, true, false, true},
    {createButton, DialogItem::typeButton, true, false, true},
    {createRadioButton, DialogItem::typeRadio, false, false, true},
    {createCheckBox, DialogItem::typeCheck, false, false, true},
    {createDropDownListBox, DialogItem::typeComboBox, true, false, true},
    {createListBox, DialogItem::typeListBox, true, true, true},
    {createTabControl, DialogItem::typeTab, true, true, true},
    {createTabPage, DialogItem::typeTabPage, false, false, false},
    {createGroupBox, DialogItem::typeGroup, true, true, true},
    {createImage, DialogItem::typeImage, false, false, true},
    {createListView, DialogItem::typeListCtrl, true, true, true},
    {createMenu, DialogItem::typeMenu, false, false, false},
}};
} // namespace NwDialogMember

// Built at compile time through constinit, so the table does not depend on the order in which
// static objects of different files are set up.
constinit MemberTable NwDialog::members("NwDialog", NwDialogMember::rows);

namespace {

// Takes two texts, the address the caller gave and the path of the dialog. It goes out through
// reportItemFailure, so openDebuggerOnError decides between an error and a console line.
constexpr std::uint32_t unknownItemMessage = 9177;
constexpr std::uint32_t notForTypeMessage = 8474;
constexpr std::uint32_t inheritedItemMessage = 8192;
// createMember always turns this one into an error, whereas moveToTab lets openDebuggerOnError
// decide.
constexpr std::uint32_t takenNameMessage = 8322;
constexpr std::uint32_t memberOfGroupMessage = 8617;
constexpr std::uint32_t unknownTabMessage = 9183;
// This id and the ones after it report wrong arguments. They go straight into the result as
// errors, whatever openDebuggerOnError says.
constexpr std::uint32_t argumentRangeMessage = 8635;
constexpr std::uint32_t wrongTypeMessage = 8044;
constexpr std::uint32_t eitherTypeMessage = 8174;
constexpr std::uint32_t outOfRangeMessage = 8634;
constexpr std::uint32_t expectingVariableMessage = 8189;
// The edit types the member takes; the edit box knows one more.
constexpr std::int32_t lastMemberEditType = 13;

// The name as the method wrote it, for use in messages; a request without a name gives an empty
// text.
const char* memberName(const MemberAccess& request) {
    return request.name ? request.name->getText() : "";
}

bool sameName(const std::string& a, const std::string& b) {
    return compareNamesNoCase(a.c_str(), b.c_str()) == 0;
}

// Turns a value that has no text into an empty string, so the callers can build a std::string from
// it without a null check.
std::string textOf(const TransientObject& value) {
    const char* text = value.getString();
    return text ? text : "";
}

// A failing item member: an error of the result, or a console line and a void result.
void reportItemFailure(MemberAccess& request, std::uint32_t number, MsgArg first,
                       std::optional<MsgArg> second = std::nullopt) {
    // The flag belongs to the class and not to one dialog, so the free functions here can read it
    // and a change through one dialog affects the others.
    if (NwDialog::openDebuggerOnError) {
        // The number of texts has to match the message, so the one-text and two-text forms are
        // kept apart.
        if (second)
            request.result->setErrorIdArgs2(number, first, *second);
        else
            request.result->setErrorIdArg(number, first);
        return;
    }
    (second ? ResMessage::loadUtf8With2(number, first, *second)
            : ResMessage::loadUtf8With1(number, first))
        .print(consoleMessage);
    // The method goes on running with a void result; the console line is the only trace of the
    // failure.
    request.result->setVoid();
}

// For an item whose type does not support the member. The message names the member as it was
// called and the type of the item.
void refuseForType(MemberAccess& request, const DialogItem& item) {
    reportItemFailure(request, notForTypeMessage, MsgArg::fromString(memberName(request)),
                      MsgArg::fromString(DialogItemTypes::of(item.type())->name));
}

// For changes that are allowed only where the item was defined. The message names the item alone,
// without the member.
void refuseInherited(MemberAccess& request, const DialogItem& item) {
    reportItemFailure(request, inheritedItemMessage, MsgArg::fromString(item.name().c_str()));
}

// Gives back the address as the caller wrote it. The dialog's path is held in a local string
// because the message argument is made from a pointer into it.
void refuseUnknownItem(MemberAccess& request, const std::string& address, const NwDialog& dialog) {
    const std::string path = dialog.getPath().value_or("");
    reportItemFailure(request, unknownItemMessage, MsgArg::fromString(address.c_str()),
                      MsgArg::fromString(path.c_str()));
}

// Turns the optional result of an item function into the result of the member. An empty optional
// means the type does not support the member and becomes a refusal, while a contained false is an
// ordinary answer. The return value tells that the request was handled, not that it succeeded, so
// it is true in both cases.
template <class T>
bool answer(MemberAccess& request, const DialogItem& item, std::optional<T> result) {
    if (!result) {
        refuseForType(request, item);
        return true;
    }
    if constexpr (std::is_same_v<T, bool>)
        request.result->setBoolean(*result);
    else if constexpr (std::is_same_v<T, std::string>)
        request.result->setString(result->c_str());
    else
        request.result->setInteger(*result);
    return true;
}

} // namespace

// The dialog's own members are joined with the list that the base class builds, so members of
// NwIcon stay visible on a dialog.
std::unique_ptr<MemberList> NwDialog::memberTable() {
    return members.collectVisibleMembers(NwIcon::memberTable());
}

// This lookup and the next two hand the table a call to the base class as the fallback for names
// that rows does not contain.
int NwDialog::memberKind(const ZYQ_TableStringEntry* name) {
    return members.memberKindOr(name, [&] { return NwIcon::memberKind(name); });
}

// The class number goes along with the name here, unlike in the lookup of the kind.
std::int32_t NwDialog::memberId(const ZYQ_TableStringEntry* name) {
    return members.memberIdOr(name, classNumber, [&] { return NwIcon::memberId(name); });
}

bool NwDialog::canAddUserAttribute(const ZYQ_TableStringEntry* name) {
    return members.allowsUserAttribute(name, [&] { return NwIcon::canAddUserAttribute(name); });
}

// The table gets two ways on: accessDialogMember for an id from rows, and the base class for the
// rest. Both work on the same request and leave their answer in its result.
bool NwDialog::accessMember(MemberAccess& request) {
    return members.accessMember(
        request, [&](std::int32_t id) { return accessDialogMember(id, request); },
        [&] { return NwIcon::accessMember(request); });
}

// Serves reading, assignment and calls alike. True means the request is dealt with, even if the
// result is an error; false is left for an id that no branch knows.
bool NwDialog::accessDialogMember(std::int32_t id, MemberAccess& request) {
    namespace M = NwDialogMember;
    TransientObject& result = *request.result;
    const bool assign = request.mode == MemberAccess::assignment;
    // Has a meaning only in an assignment, so the code below uses it only after testing assign.
    const TransientObject* value = request.assigned;
    // Tells the reader of a setting whether the value is the dialog's own (1) or not (0), judged
    // by the own bit that belongs to the setting.
    auto mark = [&](std::uint32_t bit) { request.ownership = (flags_ & bit) ? 1 : 0; };
    // Needs two bits per setting: one holds the value, the other tells whose value it is. Reading
    // Locked, for instance, returns lockedFlag and reports ownLocked.
    auto flagMember = [&](Flag bit, Flag own) {
        if (assign) {
            setFlag(bit, value->getBoolean());
        } else {
            result.setBoolean(has(bit));
            mark(own);
        }
        return true;
    };
    // The own bit also tells setArgument which of the three texts is meant; the text parameter is
    // used for reading only.
    auto textMember = [&](Flag own, const std::string& text) {
        if (assign) {
            setArgument(own, textOf(*value));
        } else {
            result.setString(text.c_str());
            mark(own);
        }
        return true;
    };
    // The item is looked up once for the whole block, so itemMember can count on an existing item.
    // The rows of these ids all declare the item's name as their first argument.
    if (id >= M::setCaption && id <= M::getTableRow) {
        const std::string address = textOf(*request.arguments[0]);
        DialogItem* item = findByAddress(address);
        if (!item) {
            refuseUnknownItem(request, address, *this);
            // Handled, though failed: returning false would say that the member itself is unknown.
            return true;
        }
        return itemMember(id, request, *item);
    }
    if (id >= M::createStaticTextBox && id <= M::createMenu)
        return createMember(id, request);
    switch (id) {
    case M::locked:
        return flagMember(lockedFlag, ownLocked);
    case M::showStandardButtons:
        return flagMember(showStandardButtonsFlag, ownShowStandardButtons);
    case M::openModal:
        return flagMember(openModalFlag, ownOpenModal);
    case M::argumentForOpen:
        return textMember(ownOpenArgument, openArgument_);
    case M::argumentForApply:
        return textMember(ownApplyArgument, applyArgument_);
    case M::argumentForClose:
        return textMember(ownCloseArgument, closeArgument_);
    case M::dialogX:
    case M::dialogY:
        if (assign) {
            // Limits the position to the largest signed 16-bit number, so 40000 becomes 32767.
            // Negative numbers reach the setter unchanged.
            const std::int64_t given = std::min<std::int64_t>(value->getInteger(), 32767);
            id == M::dialogX ? setDialogX(given) : setDialogY(given);
        } else {
            result.setInteger(id == M::dialogX ? dialogX_ : dialogY_);
            mark(id == M::dialogX ? ownX : ownY);
        }
        return true;
    case M::callbackMethod:
        if (assign) {
            setCallback(*value);
        } else {
            // The callback is kept as a reference and resolved at each reading, starting from the
            // frame or folder of the dialog. If nothing is found there, the result is void and not
            // an error.
            if (NwObj* reached = callback_.resolveObject(getFrameOrFolder()))
                result.setObject(reached);
            else
                result.setVoid();
            mark(ownCallbackMethod);
        }
        return true;
    case M::openDebuggerOnError:
        // This is the switch that reportItemFailure reads. It has no own bit, so reading it leaves
        // the ownership of the request alone.
        if (assign)
            openDebuggerOnError = value->getBoolean();
        else
            result.setBoolean(openDebuggerOnError);
        return true;
    case M::open:
        // The position counts only as a pair. With fewer than two arguments the dialog opens as if
        // none had been given.
        if (request.argumentCount >= 2)
            result.setBoolean(
                openForUse(request.arguments[0]->getInteger(), request.arguments[1]->getInteger()));
        else
            result.setBoolean(openForUse());
        return true;
    case M::close:
        this->close(request.arguments[0]->getBoolean());
        result.setVoid();
        return true;
    case M::getData:
        // The class test has to come before the cast. An argument that is no object, or an object
        // of another kind, is ignored and the result is void all the same.
        if (NwObj* source = request.arguments[0]->getObjectIfObject();
            source && source->isKindOf(UserDialog::Class()))
            importFrom(static_cast<UserDialog&>(*source));
        result.setVoid();
        return true;
    case M::updateUserDialog:
        refreshValues();
        result.setVoid();
        return true;
    case M::clearData:
        clearItems();
        result.setVoid();
        return true;
    case M::getItemsList:
        // The list goes into the caller's table; without a table to write to, nothing is listed
        // and the result is still void.
        if (Table* table = request.arguments[0]->getTableForAccess(request, 0))
            listItems(*table);
        result.setVoid();
        return true;
    case M::getUserDialogXYWH: {
        // The four numbers are returned through the arguments, so each must be a variable. They
        // are tested before the first is written, so an error leaves all four untouched.
        for (std::int32_t i = 0; i < 4; ++i)
            if (!request.arguments[i]->isVariable()) {
                result.setErrorId(expectingVariableMessage);
                return true;
            }
        // Preset so that the differences below also come to -1 without a window: -2 minus -1 is -1
        // for both width and height.
        UserDialogView::Rect frame{-1, -1, -2, -2};
        if (view())
            frame = view()->frame();
        // Width and height come from the edges: a frame from left 100 to right 420 is 320 wide.
        const std::int32_t values[] = {frame.left, frame.top, frame.right - frame.left,
                                       frame.bottom - frame.top};
        // Without a window the caller gets -1 four times, which tells a closed dialog from one
        // that stands at 0, 0.
        for (std::int32_t i = 0; i < 4; ++i)
            request.arguments[i]->writeRealResult(view() ? values[i] : -1);
        result.setVoid();
        return true;
    }
    default:
        return false;
    }
}

// The item has been found already; what remains is whether its type and origin allow the member.
// Most reading members answer and return, while the changing ones usually also pass the change on
// to the dialogs derived from this one.
bool NwDialog::itemMember(std::int32_t id, MemberAccess& request, DialogItem& item) {
    namespace M = NwDialogMember;
    TransientObject& result = *request.result;
    // Null for members with one argument. The changing members may use it untested because their
    // rows require two arguments.
    const TransientObject* second = request.argumentCount > 1 ? request.arguments[1] : nullptr;
    // Has to run after the item has changed, since the derivatives take over the state as it is
    // then.
    auto changed = [&] { passOnToDerivatives(); };
    switch (id) {
    case M::setCaption:
        // One text serves as caption or value, depending on the type; the six outdated names such
        // as setText and setValue end here or in their German twins.
        answer(request, item, item.setCaption(DialogItemTypes::wide(textOf(*second))));
        changed();
        return true;
    case M::getValue:
        return answer(request, item, item.value());
    // setSensitive of the item returns a plain bool and cannot say that the type is unsuitable, so
    // the types are tested here beforehand.
    case M::setSensitive: {
        // One bit per type number: 0x7FE sets bits 1 to 10, then the tab control is taken out and
        // the menu added. The type numbers must stay below 16 to fit the mask.
        constexpr std::uint16_t sensitiveTypes =
            (0x7FE & ~(1u << DialogItem::typeTab)) | (1u << DialogItem::typeMenu);
        // Moves the bit of the type down to the lowest place: for a type number of 3 it is bit 3
        // that decides.
        if (!((sensitiveTypes >> item.type()) & 1)) {
            refuseForType(request, item);
            return true;
        }
        result.setBoolean(item.setSensitive(second->getBoolean()));
        changed();
        return true;
    }
    case M::setCallbackArgument: {
        // The item types whose callback argument can be set. A type that gains a callback has to
        // be added here, or the member refuses it.
        constexpr std::uint16_t argumentTypes =
            (1u << DialogItem::typeEdit) | (1u << DialogItem::typeButton) |
            (1u << DialogItem::typeComboBox) | (1u << DialogItem::typeCheck) |
            (1u << DialogItem::typeListBox) | (1u << DialogItem::typeListCtrl) |
            (1u << DialogItem::typeTab) | (1u << DialogItem::typeRadio) |
            (1u << DialogItem::typeMenu);
        // The type is tested before the origin, so an unsuitable item is reported as such even if
        // it is inherited as well.
        if (!((argumentTypes >> item.type()) & 1)) {
            refuseForType(request, item);
        } else if (item.inherited()) {
            refuseInherited(request, item);
        } else {
            item.setArgument(textOf(*second));
            result.setVoid();
            changed();
        }
        return true;
    }
    // moveToTab sets the result itself in each of its outcomes, so there is nothing to answer
    // here.
    case M::setTab:
        moveToTab(request, item, textOf(*second));
        return true;
    case M::setCheckBox:
        answer(request, item, item.setCheck(second->getBoolean()));
        changed();
        return true;
    case M::getCheckBox:
        return answer(request, item, item.check());
    case M::setEditType: {
        // The type may be given as a number or by name; a name is translated first, so both go
        // through the same range test. Another kind of value is an error that mentions both
        // accepted kinds.
        std::int32_t type = 0;
        if (second->getKind() == TransientObject::kindInteger) {
            type = second->getInteger();
        } else if (second->getKind() == TransientObject::kindString) {
            type = DlgItemEdit::editTypeByName(textOf(*second).c_str());
        } else {
            result.setErrorIdArgs4(eitherTypeMessage, MsgArg::fromString(memberName(request)),
                                   MsgArg::fromInt(2), MsgArg::fromString("string"),
                                   MsgArg::fromString("integer"));
            return true;
        }
        // The limits are included: 1 and 13 pass, 0 and 14 are refused. This error does not depend
        // on openDebuggerOnError.
        if (type < 1 || type > lastMemberEditType) {
            result.setErrorId(outOfRangeMessage);
            return true;
        }
        if (item.type() == DialogItem::typeEdit && item.inherited()) {
            refuseInherited(request, item);
            result.setBoolean(false);
            return true;
        }
        answer(request, item, item.setEditType(type));
        // A control already on the screen was made for the earlier edit type and is built anew.
        // Without a window, or for an item without a control, the stored type is enough.
        if (item.controlId() && view())
            rebuildControl(item);
        changed();
        return true;
    }
    case M::getEditType:
        return answer(request, item, item.editType());
    case M::getIndex:
        return answer(request, item, item.index());
    case M::setList: {
        // The types that hold several entries. The list view is missing because it gets its
        // content through setTable.
        const std::uint16_t listTypes = (1u << DialogItem::typeComboBox) |
                                        (1u << DialogItem::typeListBox) |
                                        (1u << DialogItem::typeTab);
        if (!((listTypes >> item.type()) & 1)) {
            refuseForType(request, item);
            return true;
        }
        const List* list = second->getList();
        // Compares the class itself, so a two-dimensional table or a class derived from List_1D is
        // refused too. The null test comes first because the class is asked of the list.
        if (!list || list->getClass() != List_1D::Class()) {
            result.setErrorIdArgs3(wrongTypeMessage, MsgArg::fromString(memberName(request)),
                                   MsgArg::fromInt(2), MsgArg::fromString("STACK/QUEUE/LIST"));
            return true;
        }
        std::vector<std::string> rows;
        TransientObject cell;
        // Rows count from 1 and the last used one is included. A list without used rows gives an
        // empty vector, which is still handed to the item.
        for (std::int32_t row = 1; row <= list->lastUsedRow(); ++row) {
            list->getCell(1, row, cell);
            // A new string in each round, as the previous one was moved into rows. Cells are
            // printed and not read as strings, so numbers can be entries as well.
            std::string text;
            cell.printOn(text);
            rows.push_back(std::move(text));
        }
        answer(request, item, item.setEntries(rows));
        changed();
        return true;
    }
    // The same member selects in the different kinds of items: the outdated names for pop-up
    // lists, list boxes and tabs all lead here.
    case M::setIndex:
        answer(request, item, item.setIndex(second->getInteger()));
        changed();
        return true;
    case M::setPasswordMasking:
        // Only an inherited edit box is stopped here. For other types the optional result of
        // setMasking decides whether the member fits.
        if (item.type() == DialogItem::typeEdit && item.inherited()) {
            refuseInherited(request, item);
            return true;
        }
        answer(request, item, item.setMasking(second->getBoolean()));
        changed();
        return true;
    case M::getPasswordMasking:
        return answer(request, item, item.masking());
    case M::setIcon:
    case M::getIcon:
        // The test protects both casts below, for the reading and the changing member.
        if (item.type() != DialogItem::typeImage) {
            refuseForType(request, item);
        } else if (id == M::setIcon) {
            // The name is stored as given; an image that does not exist is not reported here.
            static_cast<DlgItemImage&>(item).setImageName(textOf(*second));
            result.setVoid();
            changed();
        } else {
            result.setString(static_cast<DlgItemImage&>(item).imageName().c_str());
        }
        return true;
    case M::setTable:
    case M::getTable:
        // As with the icons, the type must be known before the item may be treated as a list view.
        if (item.type() != DialogItem::typeListCtrl) {
            refuseForType(request, item);
        } else if (id == M::setTable) {
            auto& list = static_cast<DlgItemListCtrl&>(item);
            // A copy of the path from before the change, as setTable replaces what tablePath
            // returns.
            const std::optional<std::string> before = list.tablePath().getPath();
            list.setTable(*second);
            // True tells that the table was handed over, even if it is the one that was set
            // before.
            result.setBoolean(true);
            // Setting the same table again leaves the derivatives alone. Two missing paths also
            // count as equal.
            if (list.tablePath().getPath() != before)
                changed();
        } else {
            const std::optional<std::string> path =
                static_cast<DlgItemListCtrl&>(item).tablePath().getPath();
            // A list view without a table answers with an empty string and not with an error.
            result.setString(path.value_or("").c_str());
        }
        return true;
    // The row is the index of the list view, read and set through the same functions as getIndex
    // and setIndex. Unlike setIndex, setTableRow does not pass the change on to the derivatives.
    case M::setTableRow:
    case M::getTableRow:
        // The row members of the list view alone.
        if (item.type() != DialogItem::typeListCtrl)
            refuseForType(request, item);
        else if (id == M::setTableRow)
            answer(request, item, item.setIndex(second->getInteger()));
        else
            answer(request, item, item.index());
        return true;
    case M::setGroupID:
        // The item answers only whether it accepts a group number; false becomes the refusal for
        // its type.
        if (item.setGroupId(second->getInteger()))
            result.setVoid();
        else
            refuseForType(request, item);
        changed();
        return true;
    default:
        // Reached only if an id lies inside the item block without having a case here.
        return false;
    }
}

// Walks the item tree from the top and writes one row per item, with the children directly below
// their parent. A tab control is thus followed by its first page, the items on that page, and then
// the next page.
void NwDialog::listItems(Table& table) {
    for (std::int32_t column = 1; column <= 3; ++column)
        table.setColumnDataType(column, ldtString);
    // Shared by all levels of the recursion, so the numbering runs on through the children and
    // back out again.
    std::int32_t row = 0;
    // A std::function because the lambda has to call itself by name. It refers to local variables
    // and must not outlive this call.
    std::function<void(const DialogItem::Children&)> list = [&](const DialogItem::Children& items) {
        for (const auto& item : items) {
            // Counted up before the first cell is written, since table rows begin at 1.
            ++row;
            std::u16string caption = item->caption();
            // Entries inside a caption are divided by an internal separator, which becomes a
            // semicolon in the list: the entries Red and Blue read as Red;Blue. The item keeps its
            // own caption, as only the copy is changed.
            std::replace(caption.begin(), caption.end(), DialogItem::entrySeparator, u';');
            // The order here is the order of the columns: path, name, type, caption, argument.
            const std::string cells[] = {item->fullPath(), item->name(),
                                         DialogItemTypes::of(item->type())->name,
                                         DialogItemTypes::utf8(caption), item->argument()};
            TransientObject value;
            for (std::int32_t column = 1; column <= 5; ++column) {
                // Columns count from 1 and the array from 0.
                value.setString(cells[column - 1].c_str());
                table.setCell(column, row, value, true);
            }
            // Null for an item that cannot hold others, which ends the descent.
            if (item->children())
                list(*item->children());
        }
    };
    list(items_);
}

// The target is written as tab.page, and an empty target means the top level of the dialog. The
// tests run from the item to the target, and the item is moved only after the last of them, so a
// refusal leaves the dialog as it was. The result is void on success.
void NwDialog::moveToTab(MemberAccess& request, DialogItem& item, const std::string& target) {
    // 0xFFE sets bits 1 to 11; tab controls and tab pages are then taken out, so a tab cannot end
    // up on a page of another tab.
    constexpr std::uint16_t movableTypes =
        0xFFE & ~((1u << DialogItem::typeTab) | (1u << DialogItem::typeTabPage));
    if (!((movableTypes >> item.type()) & 1)) {
        refuseForType(request, item);
        return;
    }
    if (item.inherited()) {
        refuseInherited(request, item);
        return;
    }
    // A member of a group box stays with its box and cannot be moved alone. An item without a
    // parent passes this test.
    if (const DialogItem* parent = parentOf(item);
        parent && parent->type() == DialogItem::typeGroup) {
        // This message takes no text, so it cannot go through reportItemFailure, but it follows
        // the same choice between error and console.
        if (openDebuggerOnError) {
            request.result->setErrorId(memberOfGroupMessage);
        } else {
            ResMessage::loadUtf8(memberOfGroupMessage).print(consoleMessage);
            request.result->setVoid();
        }
        return;
    }
    // Set in advance for the two successful ends, the move and the item that is already there. The
    // failures further down replace it.
    request.result->setVoid();
    // Nothing is to be done if the item is already in that place. The tab does not turn to the
    // page in this case.
    if (sameName(target, item.path()))
        return;
    // Tab and page stay null and 0 for an empty target, which the code below takes as the top
    // level.
    DialogItem* tab = nullptr;
    std::int32_t page = 0;
    if (!target.empty()) {
        const std::size_t dot = target.find('.');
        // For Tabs.General this gives the tab Tabs and the page General. Without a dot the whole
        // text is the tab and the page name is empty; a second dot would stay part of the page
        // name.
        const std::string tabName = target.substr(0, dot);
        const std::string pageName = dot == std::string::npos ? "" : target.substr(dot + 1);
        // Looks only at the top level, where tab controls live, and skips items of another type
        // that bear the name.
        for (const auto& candidate : items_)
            if (candidate->type() == DialogItem::typeTab && sameName(candidate->name(), tabName))
                tab = candidate.get();
        const DialogItem::Children* pages = tab ? tab->children() : nullptr;
        // Without a tab there are no pages to search; the empty iterator then only fills the
        // expression and is not compared, because the next test asks for pages first.
        const auto found = pages ? std::find_if(pages->begin(), pages->end(),
                                                [&](const auto& candidate) {
                                                    return sameName(candidate->name(), pageName);
                                                })
                                 : DialogItem::Children::const_iterator();
        // A missing tab and a missing page give the same message, with the target as the caller
        // wrote it.
        if (!pages || found == pages->end()) {
            const std::string path = getPath().value_or("");
            reportItemFailure(request, unknownTabMessage, MsgArg::fromString(target.c_str()),
                              MsgArg::fromString(path.c_str()));
            return;
        }
        // Pages count from 1 for setIndex, so the first page found, at distance 0, becomes 1.
        page = static_cast<std::int32_t>(found - pages->begin()) + 1;
    }
    // Put together from the stored names, so a target written as tabs.general still leads to the
    // path Tabs.General.
    const std::string newPath =
        tab ? tab->name() + "." + (*tab->children())[page - 1]->name() : std::string();
    // Names must be unique within one place, so an item that is fine where it is can still collide
    // on the new page.
    if (!isNameFree(item.name(), newPath)) {
        if (openDebuggerOnError) {
            request.result->setErrorId(takenNameMessage);
        } else {
            ResMessage::loadUtf8(takenNameMessage).print(consoleMessage);
            request.result->setVoid();
        }
        return;
    }
    // The page is brought to the front only after the item is on it. The pointer to the tab stays
    // valid, since a tab control itself is never moved here.
    moveItem(item, newPath);
    if (tab)
        tab->setIndex(page);
}

// Reads the arguments into a record in the order that the creation entry lays down and lets
// createItem build the item. The result is true or false for the creation, or an error for a bad
// name; the return value only says that the request was handled.
bool NwDialog::createMember(std::int32_t id, MemberAccess& request) {
    namespace M = NwDialogMember;
    TransientObject& result = *request.result;
    // Used without a test, as each id that accessDialogMember sends here has its entry in
    // creations.
    const M::Creation& creation = *std::find_if(M::creations.begin(), M::creations.end(),
                                                [&](const M::Creation& c) { return c.id == id; });
    // The next argument to read; 0 is the name. For createEditTextBox it passes 1 for X, 2 for Y
    // and 3 for the width and ends at 4, the place of the parent. For createMenu it stays at 1.
    std::int32_t next = 1;
    DialogItemRecord record;
    record.type = creation.type;
    record.name = textOf(*request.arguments[0]);
    // Each call moves on by one argument, so the calls below must keep the order X, Y, width,
    // height.
    auto integer = [&] {
        const std::int32_t given = request.arguments[next++]->getInteger();
        // Limits the number before it is narrowed to 16 bits: -5 becomes 0 and 70000 becomes 32767
        // instead of wrapping round.
        return static_cast<std::int16_t>(std::clamp(given, 0, 32767));
    };
    if (creation.placed) {
        record.x = integer();
        record.y = integer();
        if (creation.width)
            record.width = integer();
        if (creation.height)
            record.height = integer();
    }
    // The parent is optional and comes last. A createButton with five arguments has one at place
    // 4; with four arguments the test fails and the path stays empty.
    if (request.argumentCount > next) {
        const std::string parentAddress = textOf(*request.arguments[next]);
        // An empty parent means the same as none: the item goes to the top level.
        if (!parentAddress.empty()) {
            DialogItem* parent = findByAddress(parentAddress);
            if (!parent) {
                refuseUnknownItem(request, parentAddress, *this);
                // With the debugger on, the error stands and no item is made. Otherwise the
                // failure is only printed, the path stays empty and the item is made at the top
                // level, with a boolean in place of the void result.
                if (openDebuggerOnError)
                    return true;
            } else {
                // The full path of the item that was found, not the address as written, so the
                // later steps work with the stored names.
                record.path = parent->fullPath();
            }
        }
    }
    // The dot divides the parts of a path, so a name that contains one could not be addressed. The
    // error points to argument 1, the name.
    if (record.name.empty() || record.name.find('.') != std::string::npos) {
        result.setErrorIdArg(argumentRangeMessage, MsgArg::fromInt(1));
        return true;
    }
    // Tested in the place where the item will go, so the same name may be used on two different
    // pages. Testing before createItem gives the caller a precise error instead of a plain false.
    if (!isNameFree(record.name, record.path)) {
        result.setErrorId(takenNameMessage);
        return true;
    }
    // A new item shows its own name until setCaption gives it another text.
    record.caption = DialogItemTypes::wide(record.name);
    result.setBoolean(createItem(record) != nullptr);
    return true;
}
