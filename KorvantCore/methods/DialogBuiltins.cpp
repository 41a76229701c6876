#include "KorvantCore/methods/DialogBuiltins.h"

#include "KorvantBase/TextConversion.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/List_1D.h"
#include "KorvantCore/methods/AddressAdmission.h"
#include "KorvantCore/methods/BuiltinArgument.h"
#include "KorvantCore/methods/MethodPrompts.h"
#include "KorvantCore/methods/ObjectSelectBox.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/reports/StatisticsReport.h"
#include "KorvantCore/script/CallFrame.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/script/ModelFolderAccess.h"
#include "KorvantCore/startup/CommandLineOptions.h"
#include "KorvantCore/startup/CoreStartUp.h"
#include "KorvantCore/util/MessageBox.h"
#include "KorvantCore/util/ModalWait.h"
#include "KorvantCore/util/MsgArg.h"
#include "KorvantCore/util/NameCompare.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantCore/util/TextFileWriter.h"
#include "platform/ui/ColorDialogWindow.h"
#include "platform/ui/DesktopBrowser.h"
#include "platform/ui/InfoBoxWindow.h"
#include "platform/ui/TopLevelWindows.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {
namespace dialog {

using T = TransientObject;

constexpr int knownButtonSets[] = {
    buttonsOk,    buttonsOkCancel,    buttonsRetryCancel,     buttonsCancelTryContinue,
    buttonsYesNo, buttonsYesNoCancel, buttonsAbortRetryIgnore};
// The method's icon codes 1 to 4, as the message box numbers them.
constexpr int iconOfCode[] = {0, iconError, iconQuestion, iconWarning, iconInformation};
constexpr int iconCodes = 10;
constexpr std::int32_t mostMessageTexts = 75;
constexpr std::int32_t mostPromptTexts = 100;
// "Cannot start online Help."
constexpr std::uint32_t noHelpMessage = 8423;
// "Error in %: %"
constexpr std::uint32_t functionErrorMessage = 8450;
constexpr int utf8CodePage = 65001;
// The help files a method of another platform names; their pages are the installed help.
constexpr const char* classicHelpFiles[] = {"VantrixENU.chm", "VantrixDEU.chm"};

// The texts from argument `first` (from 0) on joined by the separator; none, with 8044 in the
// result, when one is no text.
std::optional<std::string> joinedTexts(T& result, BuiltinArguments a, const char* separator,
                                       std::int32_t first = 0) {
    std::string joined;
    for (std::int32_t i = first; i < a.count; ++i) {
        if (a[i].getKind() != T::kindString) {
            result.setArgTypeError(Interpreter::currentFunctionName(), i + 1, "string");
            return std::nullopt;
        }
        if (i > first)
            joined += separator;
        joined += a[i].getString();
    }
    return joined;
}

// A set the box does not know shows OK alone, and so answers OK.
int buttonSet(std::int32_t buttons) {
    bool known = std::find(std::begin(knownButtonSets), std::end(knownButtonSets), buttons) !=
                 std::end(knownButtonSets);
    return known ? buttons : buttonsOk;
}

int iconOf(std::int32_t code) {
    int reduced = code % iconCodes;
    return reduced > 0 && reduced < static_cast<int>(std::size(iconOfCode)) ? iconOfCode[reduced]
                                                                            : 0;
}

void callMessageBox(T& result, BuiltinArguments a) {
    if (!BuiltinArgument::given(result, a, 0, T::kindString, "string"))
        return;
    for (std::int32_t i = 1; i < a.count; ++i) {
        if (!BuiltinArgument::isNumber(a[i])) {
            result.setArgTypeError(Interpreter::currentFunctionName(), i + 1, "integer");
            return;
        }
    }
    int buttons = a.count > 1 ? buttonSet(BuiltinArgument::integer(a[1])) : buttonsOk;
    int icon = a.count > 2 ? iconOf(BuiltinArgument::integer(a[2])) : 0;
    result.setInteger(showMessageUtf8(a[0].getString(), buttons, icon));
}

void callPromptMessage(T& result, BuiltinArguments a) {
    std::optional<std::string> text = joinedTexts(result, a, "\n");
    if (!text)
        return;
    showMessageUtf8(text->c_str(), buttonsOk, iconInformation);
    result.setVoid();
}

// The prompts when they can be shown: installed, and boxes on.
MethodPrompts* shownPrompts() {
    MethodPrompts* prompts = MethodPrompts::installed();
    if (!prompts || CommandLineOptions::noMessageBox())
        return nullptr;
    ModalWait::prepare();
    return prompts;
}

// Without boxes, and when cancelled, the entered text is empty.
void callPrompt(T& result, BuiltinArguments a) {
    std::optional<std::string> text = joinedTexts(result, a, "\r\n");
    if (!text)
        return;
    std::optional<std::string> entered;
    if (MethodPrompts* prompts = shownPrompts())
        entered = prompts->askText(*text);
    result.setString(entered.value_or("").c_str());
}

// The list in argument 1 and the texts that follow as the prompt; none, with 8044 in the
// result, for a first argument that is no list or a text that is no string.
std::optional<std::pair<List*, std::string>> listPrompt(T& result, BuiltinArguments a) {
    List* list = a[0].getList();
    if (!list) {
        result.setArgTypeError(Interpreter::currentFunctionName(), 1, "list");
        return std::nullopt;
    }
    std::optional<std::string> prompt = joinedTexts(result, a, "\r\n", 1);
    if (!prompt)
        return std::nullopt;
    return std::pair{list, std::move(*prompt)};
}

// Without boxes, and when cancelled, nothing is chosen.
void callPromptList1(T& result, BuiltinArguments a) {
    std::optional<std::pair<List*, std::string>> asked = listPrompt(result, a);
    if (!asked)
        return;
    MethodPrompts* prompts = shownPrompts();
    result.setInteger(prompts ? prompts->chooseRow(asked->second, *asked->first) : 0);
}

void callPromptListN(T& result, BuiltinArguments a) {
    std::optional<std::pair<List*, std::string>> asked = listPrompt(result, a);
    if (!asked)
        return;
    auto* chosen = new List_1D(nullptr, List::copyMode, ldtList);
    chosen->setDataType(ldtInteger);
    if (MethodPrompts* prompts = shownPrompts())
        prompts->chooseRows(asked->second, *asked->first, *chosen);
    result.setOwnedObject(T::kindList, chosen, true);
}

// Cancelled, and without boxes, the colour stays the one started from.
void callOpenColorSelectBox(T& result, BuiltinArguments a) {
    const auto start = static_cast<std::uint32_t>(BuiltinArgument::integer(a[0]));
    std::optional<std::uint32_t> chosen;
    if (!CommandLineOptions::noMessageBox())
        chosen = ColorDialogWindow::choose(start);
    result.setInteger(static_cast<std::int32_t>(chosen.value_or(start)));
}

// The path of the object chosen; empty when cancelled, without boxes or without a model.
void callOpenObjectSelectBox(T& result, BuiltinArguments a) {
    NwObj* start = a[1].getKind() == T::kindString ? PathVar::findObjectByPath(a[1].getString())
                                                   : a[1].getObjectIfObject();
    ObjectSelectBox* box = ObjectSelectBox::installed();
    std::optional<std::string> chosen;
    if (box && NwObjFolder::rootFolder() && !CommandLineOptions::noMessageBox())
        chosen = box->choose(a[0].getString(), start);
    result.setString(chosen.value_or("").c_str());
}

void callKeepWindowsAlwaysOnTop(T& result, BuiltinArguments a) {
    TopLevelWindows::keepOnTop(a[0].getBoolean());
    result.setVoid();
}

// The page a help call names: the installed help for the classic help files of the
// installation or for a topic of the current help ("::topic"), else the file given, without
// its topic.
std::filesystem::path helpPageOf(std::string text) {
    for (const char* classicFile : classicHelpFiles) {
        const std::string prefix = (CoreStartUp::coreFolder() / "Help" / classicFile).string();
        if (compareNamePrefixNoCase(text.c_str(), prefix.c_str()) == 0) {
            text.erase(0, prefix.size());
            break;
        }
    }
    if (!text.empty() && !text.starts_with("::"))
        return std::filesystem::path(text.substr(0, text.find("::")));
    const std::filesystem::path page = CoreStartUp::helpPage();
    const std::size_t topicStart = text.find_first_not_of(":/");
    if (page.empty() || topicStart == std::string::npos)
        return page;
    return page.parent_path() / text.substr(topicStart);
}

// The help opens through the desktop, so a page is admitted as a browser's address is. A
// keyword finds no index here: the page itself opens.
void callHTMLHelp(T& result, BuiltinArguments a) {
    if (!BuiltinArgument::given(result, a, 0, T::kindString, "string"))
        return;
    const std::filesystem::path page = helpPageOf(a[0].getString());
    if (page.empty()) {
        result.setErrorId(noHelpMessage);
        return;
    }
    const std::string address = page.string();
    if (!AddressAdmission::admit(address, result))
        return;
    if (!DesktopBrowser::open(address)) {
        result.setErrorId(noHelpMessage);
        return;
    }
    result.setVoid();
}

// With message boxes off no box is shown, as no other box is.
void callInfobox(T& result, BuiltinArguments a) {
    const char* text = a[0].getString();
    if (!*text)
        InfoBoxWindow::hide();
    else if (!CommandLineOptions::noMessageBox())
        InfoBoxWindow::show(text, a[1].getBoolean());
    result.setVoid();
}

// The objects of the list's first column: objects as they stand, paths resolved where the
// running method resolves its names; other cells and paths to nothing are left out.
std::vector<NwObj*> reportedObjects(const List& list) {
    CallFrame* frame = Interpreter::currentFrame();
    NwObj* location = frame && frame->location() ? frame->location() : NwObjFolder::rootFolder();
    std::vector<NwObj*> objects;
    T cell;
    for (std::int32_t row = 1; row <= list.lastUsedRow(); ++row) {
        list.getCell(1, row, cell);
        NwObj* object = nullptr;
        if (cell.getKind() == T::kindPathVar && cell.getPathVar())
            object = cell.getPathVar()->resolveObject(location);
        else if (cell.getKind() == T::kindObject)
            object = cell.getObjectIfObject();
        if (object)
            objects.push_back(object);
    }
    return objects;
}

// The statistics report over the objects of the list's first column, shown in a window of its
// own or written to the file named. A file is written only with access to the computer.
void callShowStatisticsReport(T& result, BuiltinArguments a) {
    const List* list = a[0].getList();
    if (!list) {
        result.setArgTypeError(Interpreter::currentFunctionName(), 1, "list");
        return;
    }
    if (a.count > 1 && a[1].getKind() != T::kindString) {
        result.setArgTypeError(Interpreter::currentFunctionName(), 2, "string");
        return;
    }
    const char* file = a.count > 1 ? a[1].getString() : "";
    if (*file && ModelFolderAccess::refuseForBuiltin(result, file))
        return;
    result.setVoid();
    const std::vector<NwObj*> objects = reportedObjects(*list);
    if (objects.empty())
        return;
    auto report = std::make_unique<StatisticsReport>();
    report->addObjects(objects);
    if (!*file) {
        report.release()->openWindow();
        return;
    }
    const std::string page = report->generate() + "\n";
    const std::u16string path = BaseDLL::ConvertToUnicode(file);
    TextFileWriter writer(path.c_str(), u"w", utf8CodePage);
    const bool written = writer.open() && writer.writeUtf8(page.c_str()) && writer.close();
    if (!written)
        result.setErrorIdArgs2(functionErrorMessage,
                               MsgArg::fromString(Interpreter::currentFunctionName()),
                               MsgArg::fromString(std::strerror(writer.getLastError())));
}

using namespace BuiltinRows;

constexpr std::uint8_t messageBoxKinds[] = {kString, kReal, kReal, endOfKinds};
constexpr std::uint8_t textKinds[] = {kAny, endOfKinds};
constexpr std::uint8_t helpKinds[] = {kString, kAny, endOfKinds};
constexpr std::uint8_t reportKinds[] = {kAny, kAny, endOfKinds};

// clang-format off
constinit const BuiltinVarRow varArgumentRows[] = {
    builtinVar(callMessageBox, "messageBox", both, kInteger, 1, 3, messageBoxKinds).describe("Shows a text with a set of buttons and an icon; answers the button pressed."),
    builtinVar(callPromptMessage, "promptMessage", both, kVoid, 0, mostMessageTexts, textKinds).describe("Shows the texts, one a line, with OK."),
    builtinVar(callPrompt, "prompt", both, kString, 0, mostPromptTexts, textKinds).describe("Asks the user for a text under the texts; empty when cancelled."),
    builtinVar(callPromptList1, "promptList1", both, kInteger, 1, mostPromptTexts, textKinds).describe("Asks the user to choose a row of a list under the texts; its number, 0 when cancelled."),
    builtinVar(callPromptListN, "promptListN", both, kList, 1, mostPromptTexts, textKinds).describe("Asks the user to choose rows of a list under the texts; a list of their numbers."),
    builtinVar(callShowStatisticsReport, "showStatisticsReport", both, kVoid, 1, 2, reportKinds).describe("Shows the statistics report of the objects in a list's first column, or writes it to a file."),
    builtinVar(callHTMLHelp, "HTMLHelp", both, kVoid, 1, 2, helpKinds).describe("Opens a page of the help, or of another help file."),
};
constinit const BuiltinRow<1> oneArgumentRows[] = {
    builtin(callOpenColorSelectBox, "openColorSelectBox", english, kInteger, {kReal}).describe("Asks the user for a colour, starting at a colour; the start colour when cancelled."),
    builtin(callOpenColorSelectBox, "öffneFarbauswahlDialog", german, kInteger, {kReal}),
    builtin(callKeepWindowsAlwaysOnTop, "keepWindowsAlwaysOnTop", both, kVoid, {kBoolean}).describe("Keeps the application's windows above those of other programs, or lets them go behind."),
};
constinit const BuiltinRow<2> twoArgumentRows[] = {
    builtin(callOpenObjectSelectBox, "openObjectSelectBox", english, kString, {kString, kAny}).describe("Asks the user to choose an object, starting at an object; its path, empty when cancelled."),
    builtin(callOpenObjectSelectBox, "öffneObjektauswahlDialog", german, kString, {kString, kAny}),
    builtin(callInfobox, "infobox", both, kVoid, {kString, kBoolean}).describe("Shows a text in a floating box, keeping the user out of other windows when asked; the empty text removes it."),
};
// clang-format on

} // namespace dialog
} // namespace

constinit const std::span<const BuiltinVarRow> DialogBuiltins::rowsVar{dialog::varArgumentRows};
constinit const std::span<const BuiltinRow<1>> DialogBuiltins::rows1{dialog::oneArgumentRows};
constinit const std::span<const BuiltinRow<2>> DialogBuiltins::rows2{dialog::twoArgumentRows};
