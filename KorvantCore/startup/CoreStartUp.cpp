/*
 * Brings the core up once per process and carries out what the command line asks for. The entry
 * routine registers the classes, fixes the locale and reads the options before anything depends on
 * them, then posts the remaining work to the hidden window instead of doing it in place. The steps
 * for the start model and the method text take their paths from the shared option values and clear
 * them there, so each request is used once. A failure is shown or written to the console where it
 * happens and handed to the hidden window as an exit code: noted when the program goes on, passed
 * to destroy when it is to end.
 */
#include "KorvantCore/startup/CoreStartUp.h"

#include "KorvantCore/comm/DdeServer.h"
#include "KorvantCore/comm/HttpCommandServer.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/links/ComparisonModel.h"
#include "KorvantCore/methods/Method.h"
#include "KorvantCore/methods/MethodTextFile.h"
#include "KorvantCore/objects/Palete.h"
#include "KorvantCore/script/ErrorCountdown.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/CommandLineOptions.h"
#include "KorvantCore/startup/CoreRegistration.h"
#include "KorvantCore/startup/CrashHandler.h"
#include "KorvantCore/startup/HiddenMessageWindow.h"
#include "KorvantCore/startup/LanguageResources.h"
#include "KorvantCore/startup/LoopDetector.h"
#include "KorvantCore/startup/ModelOpen.h"
#include "KorvantCore/startup/OpenErrorReport.h"
#include "KorvantCore/startup/PredestSettings.h"
#include "KorvantCore/startup/SimulationPump.h"
#include "KorvantCore/util/Console.h"
#include "KorvantCore/util/MessageBox.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantCore/util/ResMessage.h"
#include "platform/environment/Environment.h"
#include "platform/paths/ModuleFiles.h"
#include "platform/paths/UserFolders.h"
#include "platform/ui/UiApplication.h"

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <locale>
#include <optional>
#include <string_view>
#include <system_error>

namespace {

// Set on entry to run and never cleared, so ran() is already true while start-up is under way and
// stays true when the command line ended it early.
bool startUpRan = false;

// An empty path means there is no state folder. Joining the name to an empty folder would give a
// relative path, and the file would then land in whatever folder is current; callers must test for
// empty.
std::filesystem::path inStateFolder(const std::string& name) {
    std::filesystem::path folder = UserFolders::state();
    return folder.empty() ? folder : folder / name;
}

// The method text as an editor saved it: without the UTF-8 mark in front, and with line feeds
// alone where the lines end in carriage return and line feed, which the scanner would take
// for characters of the text.
std::string methodText(std::istream& in) {
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    constexpr std::string_view utf8Mark = "\xEF\xBB\xBF";
    // The mark is three bytes and counts only at the very start; the same bytes further on stay in
    // the text.
    if (text.starts_with(utf8Mark))
        text.erase(0, utf8Mark.size());
    std::string lines;
    lines.reserve(text.size());
    // Drops a carriage return only when a line feed follows: "a\r\nb\rc" becomes "a\nb\rc". The
    // test for the last character comes before the look at the next one, so a carriage return at
    // the end of the text is kept.
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] != '\r' || i + 1 == text.size() || text[i + 1] != '\n')
            lines += text[i];
    return lines;
}

void showError(std::uint32_t message, const char* argument) {
    ResMessage::loadUtf8With1(message, MsgArg::fromString(argument)).showErrorUtf8();
}

// A batch run whose command line was refused starts nothing: its messages and the list of
// options, then the end; so does the question for the list. With message boxes a user sits at
// the main window: the messages show in a box where one reaches a screen, and the program goes
// on with what it could read, ending later with the code that says the command line was
// refused.
bool endedByTheCommandLine(const CommandLineOptions::Values& options) {
    // The result tells run whether to stop. A question for the list with nothing refused ends with
    // code 0; with a refusal as well, the refusal decides, and the list is still printed.
    if (options.refusals.empty() && !options.helpAsked)
        return false;
    std::string told;
    for (const std::string& refusal : options.refusals) {
        consoleWriteLine(refusal.c_str(), consoleMessage);
        // The separator goes in front of each refusal but the first, so two refusals "a" and "b"
        // give "a\nb" for the single box.
        told += (told.empty() ? "" : "\n") + refusal;
    }
    CommandLineOptions::printOptionList();
    if (options.refusals.empty()) {
        HiddenMessageWindow::destroy(0);
        return true;
    }
    if (CommandLineOptions::noMessageBox()) {
        HiddenMessageWindow::destroy(CoreStartUp::commandLineRefusedExit);
        return true;
    }
    if (UiApplication::reachesScreen())
        showMessageUtf8(told.c_str(), buttonsOk, iconError);
    // Noted rather than ended with: run continues after the false returned here.
    HiddenMessageWindow::noteFailure(CoreStartUp::commandLineRefusedExit);
    return false;
}

// Why a file of the command line did not open, as the exit code of the run.
void noteOpenFailure(OpenErrorReport::Failure failure) {
    using Failure = OpenErrorReport::Failure;
    // Three kinds of failure each have their own exit code, so a calling script can tell them
    // apart. With none, no code is noted and one noted earlier is left alone.
    switch (failure) {
    case Failure::notFound:
        HiddenMessageWindow::noteFailure(CoreStartUp::fileNotFoundExit);
        break;
    case Failure::unreadable:
        HiddenMessageWindow::noteFailure(CoreStartUp::fileUnreadableExit);
        break;
    case Failure::damaged:
        HiddenMessageWindow::noteFailure(CoreStartUp::fileDamagedExit);
        break;
    case Failure::none: // the user declined
        break;
    }
}

// The start model; when it does not open, the messages name the file and the run notes the
// exit code that says why.
bool openNamedModel(const std::filesystem::path& path) {
    using Failure = OpenErrorReport::Failure;
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) {
        // Opening a folder would ask for a file in it.
        showError(CoreStartUp::folderNotModelMessage, path.c_str());
        HiddenMessageWindow::noteFailure(CoreStartUp::fileUnreadableExit);
        return false;
    }
    // Starts as none, so a load that fails without giving a reason notes no exit code.
    Failure failure = Failure::none;
    if (ModelOpen::loadModel(path, nullptr, nullptr, false, &failure))
        return true;
    // Not every reason of a damaged file names it.
    if (failure == Failure::damaged)
        showError(CoreStartUp::modelNotOpenedMessage, path.c_str());
    noteOpenFailure(failure);
    return false;
}

} // namespace

// The order matters: classes are registered before any core object is made, and the locale is set
// before the options are read. A second call returns at once.
void CoreStartUp::run(int argc, const char* const* argv) {
    if (startUpRan)
        return;
    startUpRan = true;
    // A test program may have started the registration itself with its own classes; starting it
    // again would stop the process.
    if (!CoreRegistration::started())
        CoreRegistration::start();
    consoleWriteLineW(productBanner, consoleDebug);
    useClassicLocale();
    LanguageResources::setCommandLine(argc, argv);
    CommandLineOptions::read(argc, argv);
    CrashHandler::install();
    // A negative stored interval is raised to 0 before the cast; -1 would otherwise become
    // 4294967295.
    LoopDetector::setStoredTimeout(static_cast<std::uint32_t>(
        std::max(PredestSettings::inEffect().loopInterval, std::int32_t{0})));
    if (!Palete::modelPalette())
        Palete::createModelPalette();
    const CommandLineOptions::Values& options = CommandLineOptions::values();
    if (endedByTheCommandLine(options))
        return;
    // Asks whether a port was given, not whether it is nonzero.
    if (options.webServerPort)
        HttpCommandServer::startWebServer(*options.webServerPort);
    DdeServer::startDdeServer();
    // A controller is looked up inside the opened model, so without a model it cannot be started.
    // The failure is noted and start-up goes on.
    if (options.startModel.empty() && !options.startController.empty()) {
        showError(controllerWithoutModelMessage, options.startController.c_str());
        HiddenMessageWindow::noteFailure(controllerWithoutModelExit);
    }
    if (options.startModel.empty())
        offerEmergencyCopy();
    // A named model takes the place of both the start page and the method text file. The
    // controller and start method stay in the options until openStartModel picks them up.
    if (!options.startModel.empty()) {
        HiddenMessageWindow::post(HiddenMessageWindow::openStartModel, options.startModel);
        return;
    }
    // Posted ahead of the method text, so the start page is queued first.
    HiddenMessageWindow::post(HiddenMessageWindow::openStartPage);
    if (!options.startMethodTextFile.empty())
        HiddenMessageWindow::post(HiddenMessageWindow::runStartMethodText);
}

bool CoreStartUp::ran() {
    return startUpRan;
}

std::filesystem::path CoreStartUp::debugLogFile() {
    return inStateFolder("QuandrelKorvant.log");
}

// The user name is part of the file name, which keeps the copies of users sharing a folder apart;
// without a name it ends in "user".
std::filesystem::path CoreStartUp::emergencyCopyFile() {
    return inStateFolder("Quandrel Korvant 14." + userName().value_or("user"));
}

std::filesystem::path CoreStartUp::crashReportFile() {
    return inStateFolder("KorvantCrash.txt");
}

// The first variable that has a value wins. The name is cut to 99 bytes, since it goes into a file
// name.
std::optional<std::string> CoreStartUp::userName() {
    for (const char* variable : {"USER", "LOGNAME"})
        if (std::optional<std::string> name = Environment::value(variable))
            return name->substr(0, 99);
    return std::nullopt;
}

// Sets both the C library, which number functions such as strtod follow, and the C++ global
// locale, which streams take when they are constructed; streams that already exist keep theirs.
void CoreStartUp::useClassicLocale() {
    // Numbers are written and read the same wherever the user lives.
    std::setlocale(LC_ALL, "C");
    std::locale::global(std::locale::classic());
}

// Translates the version number in a file into the name and number its release was sold under, and
// returns the answer to the box. Up to 7 the number is used as it stands; above that, 4 is taken
// off.
int CoreStartUp::warnOldRelease(int fileMajor, int fileMinor, int icon) {
    const char* product = "Tolvane";
    int major = fileMajor;
    if (fileMajor > 7) {
        major = fileMajor - 4;
        // Major and minor are packed into one number to compare them together, with 7.5 as the
        // border (7 * 256 + 5 = 1797). File version 11.5 becomes 7.5 and gets the second name;
        // 11.6 becomes 7.6, or 1798, and gets the first.
        product = major * 256 + fileMinor > 7 * 256 + 5 ? "Quandrel Korvant" : "Vantrix";
    }
    return ResMessage::loadUtf8With3(oldReleaseMessage, MsgArg::fromString(product),
                                     MsgArg::fromInt(major), MsgArg::fromInt(fileMinor))
        .showBoxUtf8(buttonsOkCancel | answerOkWithoutBoxes, icon);
}

// Looks up the module that contains this very function, which need not be the program file when
// the core is a library. The result is worked out on the first call and kept.
std::filesystem::path CoreStartUp::coreFolder() {
    static const std::filesystem::path folder =
        ModuleFiles::containing(reinterpret_cast<const void*>(&CoreStartUp::coreFolder))
            .parent_path();
    return folder;
}

// Returns an empty path when the page is not installed. The error code form makes an unreadable
// folder count as missing instead of throwing.
std::filesystem::path CoreStartUp::helpPage() {
    std::filesystem::path page = coreFolder() / "Help" / "index.html";
    std::error_code error;
    return std::filesystem::is_regular_file(page, error) ? page : std::filesystem::path();
}

void CoreStartUp::offerEmergencyCopy() {
    std::filesystem::path copy = emergencyCopyFile();
    std::error_code error;
    if (copy.empty() || !std::filesystem::is_regular_file(copy, error))
        return;
    if (CommandLineOptions::noMessageBox()) {
        // Nobody can be asked: the copy stays under its name for a later start to offer.
        ResMessage::loadUtf8(emergencyCopyKeptMessage)
            .addString(copy.string().c_str())
            .printUtf8(consoleMessage);
        return;
    }
    // The copy is renamed before the question, so it is not offered again at the next start,
    // whether the user declines or loading it brings the program down. An older backup of that
    // name is replaced.
    std::filesystem::path backup = copy;
    backup += ".bak";
    std::filesystem::rename(copy, backup, error);
    // When the rename fails the copy is still under its first name, so it is loaded from there.
    if (error)
        backup = copy;
    if (ResMessage::loadUtf8(emergencyCopyFoundMessage).showBoxUtf8(buttonsYesNo, iconQuestion) ==
        answerYes)
        if (!ModelOpen::loadModel(backup))
            HiddenMessageWindow::destroy(emergencyCopyFailedExit);
}

// Opens the model, then starts the controller, then queues the method, since both paths are looked
// up among the objects the model brings. The controller needs an opened model; the start method is
// looked for even when opening failed, so that a batch job still gets an answer.
void CoreStartUp::openStartModel(const std::string& path) {
    CommandLineOptions::Values& options = CommandLineOptions::values();
    bool opened = openNamedModel(CommandLineOptions::fromStartFolder(path));
    // A moved-from string has no defined content, so the clear is what makes the option empty and
    // keeps a later model from starting the same controller again.
    std::string controllerPath = std::move(options.startController);
    options.startController.clear();
    if (opened && !controllerPath.empty()) {
        NwObj* frame = PathVar::findObjectByPath(controllerPath.c_str());
        // Only a network can supply a controller. A path that finds nothing, finds another kind of
        // object, or finds a network without a controller ends in the same message.
        EventCtl* controller =
            frame && frame->isKindOf(Network::Class()) ? frame->getEventCtl() : nullptr;
        if (controller) {
            controller->requestStart(false);
        } else {
            showError(startControllerMissingMessage, controllerPath.c_str());
            HiddenMessageWindow::noteFailure(startControllerMissingExit);
        }
    }
    std::string methodPath = std::move(options.startMethod);
    options.startMethod.clear();
    if (methodPath.empty())
        return;
    // A batch job that names a start method it cannot run ends with a code that says why.
    NwObj* found = PathVar::findObjectByPath(methodPath.c_str());
    if (!found) {
        showError(startMethodMissingMessage, methodPath.c_str());
        HiddenMessageWindow::destroy(startMethodMissingExit);
        return;
    }
    // This test is what makes the static_cast to Method below valid.
    if (!found->isKindOf(Method::Class())) {
        showError(startMethodNotAMethodMessage, methodPath.c_str());
        HiddenMessageWindow::destroy(startMethodNotAMethodExit);
        return;
    }
    // The method is queued, not run here, so this function returns before the method's first
    // statement.
    Interpreter::queueCall(static_cast<Method*>(found)->core(), found);
}

void CoreStartUp::compareWithStartModel(const std::string& path) {
    OpenErrorReport::Failure failure = OpenErrorReport::Failure::none;
    if (!ComparisonModel::openModelToCompare(path, nullptr, &failure))
        noteOpenFailure(failure);
}

// Reads the file, refuses text with a null character, then compiles and runs it. Every failure is
// noted as an exit code and leaves the program running.
void CoreStartUp::runStartMethodText() {
    std::string file = std::move(CommandLineOptions::values().startMethodTextFile);
    CommandLineOptions::values().startMethodTextFile.clear();
    std::filesystem::path path = CommandLineOptions::fromStartFolder(file);
    std::ifstream in(path, std::ios::binary);
    std::error_code error;
    // On POSIX systems a folder can be opened for reading and fails only at the first read, so the
    // stream alone does not reveal it.
    bool isFolder = std::filesystem::is_directory(path, error);
    if (!in || isFolder) {
        int reason = isFolder ? EISDIR : errno;
        ResMessage::loadUtf8(startMethodTextMissingMessage).addString(file.c_str()).showErrorUtf8();
        std::string detail = ResMessage::loadUtf8(startMethodTextMissingMessage)
                                 .addString(file.c_str())
                                 .formatUtf8();
        detail += ":\n\t\"";
        detail += std::strerror(reason);
        detail += "\"";
        consoleWriteLine(detail.c_str(), consoleDebug);
        HiddenMessageWindow::noteFailure(startMethodTextUnreadableExit);
        return;
    }
    const std::string text = methodText(in);
    // The text is passed on as a C string, which ends at the first null character; the rest would
    // be dropped unnoticed.
    if (std::optional<std::int32_t> line = MethodTextFile::nullCharacterLine(text)) {
        MethodTextFile::refusal(file.c_str(), *line).showErrorUtf8();
        HiddenMessageWindow::noteFailure(startMethodTextNotCompiledExit);
        return;
    }
    Interpreter::TextRun run = Interpreter::runText(text.c_str(), file.c_str());
    // Nobody uses the result of the text, so it is given back before the outcome is judged,
    // whether the run succeeded or not.
    TransientObject::recycle(run.result);
    if (!run.compiled)
        HiddenMessageWindow::noteFailure(startMethodTextNotCompiledExit);
    else if (run.failed)
        HiddenMessageWindow::noteFailure(ErrorCountdown::exitCode);
}
