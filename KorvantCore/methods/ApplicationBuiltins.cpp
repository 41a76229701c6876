#include "KorvantCore/methods/ApplicationBuiltins.h"

#include "KorvantBase/TextConversion.h"
#include "KorvantCore/api/IFrameWindowViewers.h"
#include "KorvantCore/api/Vantrix3dAPI.h"
#include "KorvantCore/api/View3DCloser.h"
#include "KorvantCore/comm/HttpCommandServer.h"
#include "KorvantCore/comm/KorscriptMessageEvent.h"
#include "KorvantCore/frames/FrameClipboard.h"
#include "KorvantCore/methods/BuiltinArgument.h"
#include "KorvantCore/objects/Palete.h"
#include "KorvantCore/script/CallFrame.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/startup/AES_Password.h"
#include "KorvantCore/startup/CoreStartUp.h"
#include "KorvantCore/startup/ModelClose.h"
#include "KorvantCore/startup/ModelOpen.h"
#include "KorvantCore/startup/ModelSave.h"
#include "KorvantCore/startup/ModelState.h"
#include "KorvantCore/startup/PredestSettings.h"
#include "KorvantCore/startup/Preferences.h"
#include "KorvantCore/util/CommonMessages.h"
#include "KorvantCore/util/Console.h"
#include "KorvantCore/util/StringTable.h"
#include "platform/ui/UiApplication.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <strings.h>

namespace {
namespace application {

using T = TransientObject;
constexpr std::uint32_t closeModelFirstMessage = 8331;
// The longest path a method's save takes, in bytes; the rest is cut.
constexpr std::size_t longestSavedPath = 259;
constexpr double shortestRefreshInterval = 10; // ms
// The model settings' visualization of a model shown in 3D only.
constexpr std::uint8_t shownIn3DOnly = 3;
// The most of the console's text a method reads, in UTF-16 units.
constexpr std::size_t longestConsoleText = 59999;

constexpr const char* modelStateNames[] = {"empty", "loaded", "loading", "unloading"};

struct CategoryName {
    std::string_view word;
    std::uint32_t category;
};

constexpr CategoryName categoryNames[] = {
    {"info", consoleInfo},
    {"print", consolePrint},
    {"debug", consoleDebug},
    {"message", consoleMessage},
};

bool sameWord(std::string_view text, std::string_view word) {
    if (text.size() != word.size())
        return false;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != word[i])
            return false;
    return true;
}

// The categories of words separated by '|'; false for a word that names none.
bool categoriesOf(std::string_view text, std::uint32_t& categories) {
    categories = 0;
    while (true) {
        std::size_t bar = text.find('|');
        std::string_view word = text.substr(0, bar);
        bool known = false;
        for (const CategoryName& name : categoryNames)
            if (sameWord(word, name.word)) {
                categories |= name.category;
                known = true;
            }
        if (!known)
            return false;
        if (bar == std::string_view::npos)
            return true;
        text.remove_prefix(bar + 1);
    }
}

void callVersion(T& result, BuiltinArguments) {
    result.setInteger(static_cast<std::int32_t>(ModelState::currentFileVersion));
}

void callApplicationVersion(T& result, BuiltinArguments) {
    result.setInteger(ApplicationBuiltins::applicationVersion);
}

void callIs64Bit(T& result, BuiltinArguments) {
    result.setBoolean(sizeof(void*) == 8);
}

void callModelFile(T& result, BuiltinArguments) {
    result.setString(ModelState::hasPath() ? ModelState::path().c_str() : "");
}

void callModelState(T& result, BuiltinArguments) {
    int state = Palete::modelState();
    result.setString(state >= 0 && state < static_cast<int>(std::size(modelStateNames))
                         ? modelStateNames[state]
                         : "error");
}

// Whether any of the categories was on before.
void callSetConsoleFilter(T& result, BuiltinArguments a) {
    std::uint32_t categories = 0;
    if (!categoriesOf(a[0].getString(), categories)) {
        result.setInvalidArgValueError(Interpreter::currentFunctionName(), 1);
        return;
    }
    std::uint32_t filter = getConsoleFilter();
    result.setBoolean((filter & categories) != 0);
    setConsoleFilter(a[1].getBoolean() ? filter | categories : filter & ~categories);
}

// To the automation client, or to the console when none is connected.
void callFireKorscriptMessage(T& result, BuiltinArguments a) {
    fireKorscriptMessageAndWrite(BaseDLL::toUnicodeString(a[0].getString()).c_str(), 0);
    result.setVoid();
}

// While the model is written, the calling method stands behind its call of saveModel with the
// answer true on its stack: a model opened from the file goes on from there, the call having
// saved it. A file that could not be written is deleted, so none keeps the call unanswered.
// The answer takes the place of the first argument, which must be read before.
class AnsweredInTheFile {
public:
    explicit AnsweredInTheFile(T& result) : frame_(Interpreter::currentFrame()) {
        result.setBoolean(true);
        if (frame_)
            frame_->values().push(&result);
    }
    ~AnsweredInTheFile() {
        if (frame_)
            frame_->values().pop();
    }
    AnsweredInTheFile(const AnsweredInTheFile&) = delete;
    AnsweredInTheFile& operator=(const AnsweredInTheFile&) = delete;

private:
    CallFrame* const frame_;
};

bool saveModelAnswered(T& result, const std::string& path, bool asHalted) {
    const AnsweredInTheFile answered(result);
    return Interpreter::saveModelSafely(path.c_str(), asHalted);
}

// With argument 2 the running methods are saved as halted in the debugger. With argument 3 the
// model adopts the new file.
void callSaveModel(T& result, BuiltinArguments a) {
    if (Interpreter::refuseComputerAccessForBuiltin(result))
        return;
    if (!BuiltinArgument::given(result, a, 0, T::kindString, "string") ||
        !BuiltinArgument::given(result, a, 1, T::kindBoolean, "boolean") ||
        !BuiltinArgument::given(result, a, 2, T::kindBoolean, "boolean"))
        return;
    const bool asHalted = a.count > 1 && a[1].getBoolean();
    const bool adopt = a.count < 3 || a[2].getBoolean();
    std::string text(a[0].getString());
    text.resize(std::min(text.size(), longestSavedPath));
    std::error_code error;
    std::filesystem::path path = std::filesystem::absolute(text, error);
    const std::string& full = path.native();
    std::size_t start = !full.empty() && full[0] == '"' ? 1 : 0;
    if (error || full.find(':', start + 2) != std::string::npos ||
        !saveModelAnswered(result, full, asHalted)) {
        result.setBoolean(false);
        return;
    }
    if (adopt)
        ModelState::setPath(path, true);
    if (adopt ||
        (ModelState::hasPath() && strcasecmp(ModelState::path().c_str(), full.c_str()) == 0))
        ModelState::setLoadVersion(ModelState::currentFileVersion);
    result.setBoolean(true);
}

// A native caller waiting for the method would find its objects gone on return: the model stays
// open then. Otherwise the user decides, as when closing the model from the menu.
bool closeConfirmed() {
    return (Interpreter::runningDetachableForModelClose() ||
            !Interpreter::inProtectedExecution()) &&
           ModelClose::confirmClose();
}

// The calling method runs on to its end without the model, unless it cannot be detached; the
// model closes once the close is confirmed, unless it is closing already. The method leaves its
// model only then: a close the user cancels keeps it in the model it runs in.
void callCloseModel(T& result, BuiltinArguments) {
    const bool closing = ModelClose::closePending();
    if (!closing && !closeConfirmed()) {
        result.setBoolean(false);
        return;
    }
    result.setBoolean(Interpreter::detachRunningForModelClose());
    if (!closing)
        ModelClose::closeModel();
}

// Another model opens only once none is open, or while a model closes from the method that
// closed it. The
// loader's message becomes the error; a password given here goes again when the load fails.
void callLoadModel(T& result, BuiltinArguments a) {
    if (Interpreter::refuseComputerAccessForBuiltin(result))
        return;
    if (!BuiltinArgument::given(result, a, 0, T::kindString, "string") ||
        !BuiltinArgument::given(result, a, 1, T::kindString, "string"))
        return;
    if (const int state = Palete::modelState(); state != Palete::modelEmpty) {
        if (state != Palete::modelUnloading || !Interpreter::isDetachedChainRunning()) {
            result.setErrorId(closeModelFirstMessage);
            return;
        }
        Interpreter::clearExecutionPending();
    }
    const AES_Password former = ModelState::password();
    if (a.count > 1) {
        std::optional<AES_Password> key = deriveModelKey(a[1].getString());
        if (key)
            ModelState::password() = *key;
    }
    std::string message;
    const bool loaded = ModelOpen::loadModel(a[0].getString(), &message);
    if (!loaded)
        ModelState::password() = former;
    if (!message.empty())
        result.setError(message.c_str());
    else
        result.setBoolean(loaded);
}

// Answers the rate before, in refreshes per second to one decimal. A rate that is not above 0
// names no interval and is refused.
void callSetAnimationRefreshRate(T& result, BuiltinArguments a) {
    double rate = a[0].numericValue();
    if (!(rate > 0)) {
        result.setErrorId(CommonMessages::outOfRange);
        return;
    }
    std::int32_t interval = PredestSettings::inEffect().animationInterval;
    result.setNumber(T::kindReal, static_cast<std::int32_t>(10000.0 / interval + 0.5) * 0.1);
    double next = std::clamp(std::trunc(1000.0 / rate + 0.5), shortestRefreshInterval,
                             static_cast<double>(std::numeric_limits<std::int32_t>::max()));
    PredestSettings::setAnimationInterval(static_cast<std::int32_t>(next));
}

// The numbers methods know the languages by, from the core's language codes; any other
// language counts as English.
struct LanguageNumber {
    int code;
    std::int32_t number;
};
constexpr LanguageNumber languageNumbers[] = {{10, 0}, {16, 2}, {3, 3}, {24, 4}, {13, 8}};
constexpr std::int32_t englishNumber = 1;

std::int32_t languageNumber(int code) {
    for (const LanguageNumber& language : languageNumbers)
        if (language.code == code)
            return language.number;
    return englishNumber;
}

void callLanguage(T& result, BuiltinArguments) {
    result.setInteger(languageNumber(StringTable::getLanguage()));
}

void callUserInterfaceLanguage(T& result, BuiltinArguments) {
    result.setInteger(languageNumber(Preferences::GetUILanguage()));
}

// A number of no language changes nothing.
void callSetUserInterfaceLanguage(T& result, BuiltinArguments a) {
    const std::int32_t number = BuiltinArgument::integer(a[0]);
    if (number == englishNumber)
        StringTable::setLanguage(StringTable::english);
    for (const LanguageNumber& language : languageNumbers)
        if (language.number == number)
            StringTable::setLanguage(language.code);
    result.setVoid();
}

// The installation's folder with a separator at its end, as methods join names to it.
std::string applicationHome() {
    return (CoreStartUp::coreFolder() / "").string();
}

void callApplicationHome(T& result, BuiltinArguments) {
    result.setString(applicationHome().c_str());
}

void callApplicationToolsDir(T& result, BuiltinArguments) {
    result.setString((applicationHome() + "Libraries/Tools").c_str());
}

// Answers whether either animation was on; sets both.
void callAnimation(T& result, BuiltinArguments a) {
    result.setBoolean(Palete::anyAnimation());
    Palete::setAnimationSwitches(a[0].getBoolean(), a[0].getBoolean());
}

void callAnimMU(T& result, BuiltinArguments a) {
    if (!BuiltinArgument::given(result, a, 0, T::kindBoolean, "boolean"))
        return;
    const bool before = Palete::unitAnimation();
    if (a.count > 0)
        Palete::setAnimationSwitches(a[0].getBoolean(), Palete::iconAnimation());
    result.setBoolean(before);
}

void callAnimIcon(T& result, BuiltinArguments a) {
    if (!BuiltinArgument::given(result, a, 0, T::kindBoolean, "boolean"))
        return;
    const bool before = Palete::iconAnimation();
    if (a.count > 0)
        Palete::setAnimationSwitches(Palete::unitAnimation(), a[0].getBoolean());
    result.setBoolean(before);
}

// The output window belongs to the main program; without one nothing changes.
void showConsole(T& result, bool show) {
    IFrameWindowViewers* shell = IFrameWindowViewers::installed();
    const bool changes = shell && isConsoleVisible() != show;
    if (changes)
        shell->ShowOutputWindow(show);
    result.setBoolean(changes);
}

void callOpenConsole(T& result, BuiltinArguments) {
    showConsole(result, true);
}

void callCloseConsole(T& result, BuiltinArguments) {
    showConsole(result, false);
}

void callClearConsole(T& result, BuiltinArguments) {
    if (IFrameWindowViewers* shell = IFrameWindowViewers::installed())
        shell->ClearOutputWindow();
    result.setVoid();
}

// Without a main program's window the result stays void.
void callGetConsoleText(T& result, BuiltinArguments) {
    IFrameWindowViewers* shell = IFrameWindowViewers::installed();
    std::optional<std::u16string> text = shell ? shell->GetOutputText() : std::nullopt;
    if (!text) {
        result.setVoid();
        return;
    }
    text->resize(std::min(text->size(), longestConsoleText));
    result.setString(BaseDLL::toUtf8String(*text).c_str());
}

void callGetLogFile(T& result, BuiltinArguments) {
    result.setString(CoreStartUp::debugLogFile().string().c_str());
}

void callPortNumber(T& result, BuiltinArguments) {
    result.setInteger(HttpCommandServer::port());
}

// Without a 3D engine there is only the core's clipboard of model objects.
void callResetClipboard(T& result, BuiltinArguments) {
    FrameClipboard::clear();
    result.setVoid();
}

void callBeep(T& result, BuiltinArguments) {
    UiApplication::beep();
    result.setVoid();
}

void callIs3DOpen(T& result, BuiltinArguments) {
    result.setBoolean(Vantrix3dAPI::installed() != nullptr);
}

// Without a loaded engine there is no view to close, and a model shown in 3D only keeps its
// one view. Without an argument the user is asked first; saving first is the core's plain save,
// which asks for a file only for a model that has none, and answers the save's success. A model
// being read or closed is not whole, and is never saved.
void callClose3D(T& result, BuiltinArguments a) {
    if (!Vantrix3dAPI::installed() || PredestSettings::inEffect().visualization == shownIn3DOnly) {
        result.setBoolean(false);
        return;
    }
    if (!BuiltinArgument::given(result, a, 0, T::kindBoolean, "boolean"))
        return;
    const bool saveFirst = a.count > 0 && a[0].getBoolean();
    const bool saved = !saveFirst || (Palete::modelState() == Palete::modelLoaded &&
                                      ModelSave::saveModelAs(ModelSave::Target::plain));
    const bool closed = View3DCloser::close(a.count == 0);
    result.setBoolean(saved && closed);
}

using namespace BuiltinRows;

// clang-format off
constinit const BuiltinRow<0> noArgumentRows[] = {
    builtin(callLanguage, "language", both, kInteger, foldReadsState).describe("The number of the core's language: 0 German, 1 English."),
    builtin(callUserInterfaceLanguage, "UserInterfaceLanguage", both, kInteger, foldReadsState).describe("The number of the user interface's language: 0 German, 1 English, 2 Japanese, 3 Chinese, 4 Russian, 8 Hungarian."),
    builtin(callVersion, "version", outdated, kInteger, foldReadsState).describe("The number of the model-file format this version writes."),
    builtin(callApplicationVersion, "ApplicationVersion", both, kInteger, foldConstant).describe("The application's version, major × 1000000 + minor × 1000 + update."),
    builtin(callIs64Bit, "is64BitApplication", outdated, kBoolean, foldReadsState).describe("Whether the application is a 64-bit program."),
    builtin(callModelFile, "modelFile", both, kString, foldReadsState).describe("The path of the model's file; empty without one."),
    builtin(callModelState, "modelState", both, kString, foldReadsState).describe("\"empty\", \"loaded\", \"loading\" or \"unloading\"."),
    builtin(callApplicationHome, "ApplicationHome", both, kString, foldConstant).describe("The installation's folder, ending in a separator."),
    builtin(callApplicationHome, "tolvaneHome", outdated, kString, foldReadsState),
    builtin(callApplicationToolsDir, "ApplicationToolsDir", both, kString, foldConstant).describe("The installation's folder of tool libraries."),
    builtin(callOpenConsole, "openConsole", english, kBoolean).describe("Shows the console; whether it was hidden."),
    builtin(callOpenConsole, "öffneConsole", german, kBoolean),
    builtin(callOpenConsole, "oeffneConsole", outdated, kBoolean),
    builtin(callClearConsole, "clearConsole", english, kVoid).describe("Empties the console."),
    builtin(callClearConsole, "löscheConsole", german, kVoid),
    builtin(callGetConsoleText, "__GetConsoleText", unlisted, kString).describe("The console's text, at most its first 59999 characters."),
    builtin(callGetLogFile, "getLogFile", both, kString, foldReadsState).describe("The path of the application's log file."),
    builtin(callPortNumber, "portNumber", english, kInteger, foldReadsState).describe("The port of the HTTP command server; 0 while it does not run."),
    builtin(callPortNumber, "portNummer", german, kInteger, foldReadsState),
    builtin(callResetClipboard, "resetClipboard", outdated, kVoid).describe("Empties the clipboard of model objects."),
    builtin(callResetClipboard, "zwischenablageRücksetzen", outdated, kVoid),
    builtin(callResetClipboard, "zwischenablageRuecksetzen", outdated, kVoid),
    builtin(callBeep, "beep", both, kVoid).describe("The system's default sound."),
    builtin(callIs3DOpen, "is3DOpen", english, kBoolean, foldReadsState).describe("Whether the 3D view's engine is loaded."),
    builtin(callIs3DOpen, "ist3DGestartet", german, kBoolean, foldReadsState),
    builtin(callCloseModel, "closeModel", english, kBoolean).describe("Closes the model; the calling method runs on to its end without it when it can be detached, which it answers."),
    builtin(callCloseModel, "schliesseModell", german, kBoolean),
};
constinit const BuiltinRow<1> oneArgumentRows[] = {
    builtin(callFireKorscriptMessage, "fireKorscriptMessage", both, kVoid, {kString}).describe("Passes a text to the automation client, or to the console without one."),
    builtin(callSetAnimationRefreshRate, "setAnimationRefreshRate", both, kReal, {kReal}).describe("Sets the animation's refreshes per second; answers the rate before."),
    builtin(callAnimation, "animation", both, kBoolean, {kBoolean}).describe("Switches the animation of units and icons; whether either was on."),
    builtin(callIs3DOpen, "connect3DViewer", outdated, kBoolean, {kAny}),
    builtin(callIs3DOpen, "verbinde3DViewer", outdated, kBoolean, {kAny}),
    builtin(callSetUserInterfaceLanguage, "setUserInterfaceLanguage", unlisted, kVoid, {kInteger}).describe("Sets the language of the application's texts by its number."),
};
constinit const BuiltinRow<2> twoArgumentRows[] = {
    builtin(callSetConsoleFilter, "setConsoleFilter", both, kBoolean, {kString, kBoolean}).describe("Turns console categories \"info|print|debug|message\" on or off; whether any was on."),
};
constexpr std::uint8_t saveModelKinds[] = {kString, kBoolean, kBoolean, endOfKinds};
constexpr std::uint8_t loadModelKinds[] = {kString, kString, endOfKinds};
constexpr std::uint8_t switchKinds[] = {kBoolean, endOfKinds};
constexpr std::uint8_t ignoredKinds[] = {kAny, endOfKinds};
constinit const BuiltinVarRow varArgumentRows[] = {
    builtinVar(callAnimMU, "animMU", english, kBoolean, 0, 1, switchKinds).describe("Whether units are animated; switches it with an argument."),
    builtinVar(callAnimMU, "animBE", german, kBoolean, 0, 1, switchKinds),
    builtinVar(callAnimIcon, "animIcon", both, kBoolean, 0, 1, switchKinds).describe("Whether icons are animated; switches it with an argument."),
    builtinVar(callCloseConsole, "closeConsole", english, kBoolean, 0, 1, ignoredKinds).describe("Hides the console; whether it was shown."),
    builtinVar(callCloseConsole, "schliesseConsole", german, kBoolean, 0, 1, ignoredKinds),
    builtinVar(callClose3D, "close3D", english, kBoolean, 0, 1, switchKinds).describe("Closes the 3D view, saving the model first when asked; false without a view."),
    builtinVar(callClose3D, "beende3D", german, kBoolean, 0, 1, switchKinds),
    builtinVar(callSaveModel, "saveModel", english, kBoolean, 1, 3, saveModelKinds).describe("Saves the model into a file, adopting it as the model's file unless argument 3 is false; whether it was saved."),
    builtinVar(callSaveModel, "sichereModell", german, kBoolean, 1, 3, saveModelKinds),
    builtinVar(callLoadModel, "loadModel", english, kBoolean, 1, 2, loadModelKinds).describe("Opens a model file, with the password of an encrypted one; whether it opened."),
    builtinVar(callLoadModel, "ladeModell", german, kBoolean, 1, 2, loadModelKinds),
};
// clang-format on

} // namespace application
} // namespace

constinit const std::span<const BuiltinRow<0>> ApplicationBuiltins::rows0{
    application::noArgumentRows};
constinit const std::span<const BuiltinRow<1>> ApplicationBuiltins::rows1{
    application::oneArgumentRows};
constinit const std::span<const BuiltinRow<2>> ApplicationBuiltins::rows2{
    application::twoArgumentRows};
constinit const std::span<const BuiltinVarRow> ApplicationBuiltins::rowsVar{
    application::varArgumentRows};
