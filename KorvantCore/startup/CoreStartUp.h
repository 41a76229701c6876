// The core's start-up, once per process on the user-interface thread, right after the hidden
// message window exists: the banner, the classic "C" locale for numbers, the paths of the debug
// log, the emergency copy and the crash report, the command line, the model palette, the offer
// of an emergency copy left by a crash, and the steps posted to the hidden window that wait for
// the event loop (the start model, the start method text).
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/api/ProductVersion.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

class KORVANT_CORE_API CoreStartUp {
public:
    static constexpr const char16_t* productBanner =
        u"Quandrel Korvant " KORVANT_VERSION_TEXT " (0000000000000000000000000000000000000000)";
    static constexpr std::uint32_t startMethodTextMissingMessage = 8359;
    static constexpr std::uint32_t emergencyCopyFoundMessage = 8827;
    static constexpr std::uint32_t emergencyCopyKeptMessage = 9923;
    static constexpr std::uint32_t startControllerMissingMessage = 8627;
    static constexpr std::uint32_t folderNotModelMessage = 9945;
    static constexpr std::uint32_t modelNotOpenedMessage = 9946;
    static constexpr std::uint32_t controllerWithoutModelMessage = 9947;
    static constexpr std::uint32_t startMethodMissingMessage = 9952;
    static constexpr std::uint32_t startMethodNotAMethodMessage = 9953;
    // Exit codes of the start steps that fail, so that a batch job can tell why it ended. The
    // file codes serve each file of the command line: the model, the file to compare it with,
    // and the log file, which is written and so is never missing but may not open.
    static constexpr int emergencyCopyFailedExit = 2;
    static constexpr int startMethodMissingExit = 5;
    static constexpr int startMethodNotAMethodExit = 6;
    static constexpr int commandLineRefusedExit = 7;
    static constexpr int fileNotFoundExit = 8;
    static constexpr int fileUnreadableExit = 9;
    static constexpr int fileDamagedExit = 10;
    static constexpr int startControllerMissingExit = 11;
    static constexpr int controllerWithoutModelExit = 12;
    static constexpr int startMethodTextUnreadableExit = 13;
    static constexpr int startMethodTextNotCompiledExit = 14;
    static constexpr std::uint32_t oldReleaseMessage = 9459;

    // The steps above; a second call does nothing.
    static void run(int argc, const char* const* argv);
    static bool ran();

    // In the user's own folder for the program's state, which only the user may enter, so that
    // no other user can foresee or replace them; empty when the user has none.
    static std::filesystem::path debugLogFile();
    static std::filesystem::path emergencyCopyFile();
    static std::filesystem::path crashReportFile();
    // The user's logon name (at most 99 characters), none when the environment has none.
    static std::optional<std::string> userName();
    // Numbers in the classic "C" form for the C library and the streams.
    static void useClassicLocale();
    // The question before a model of an earlier release is read or saved over (answerOk or
    // answerCancel; OK with boxes off): the earlier product's name and version, from the file's
    // major and minor version.
    static int warnOldRelease(int fileMajor, int fileMinor, int icon);
    // The folder of the core library's own file.
    static std::filesystem::path coreFolder();
    // The start page of the installed help, "Help/index.html" beside the core; empty when no
    // help is installed.
    static std::filesystem::path helpPage();

    // An emergency copy left by a crash: asked about when boxes are shown (moved to its ".bak"
    // name first), else left where it is and named on the console. A Yes opens it.
    static void offerEmergencyCopy();
    // The posted start steps: the start model, then its controller ("m") and its start method
    // ("E"); the file to compare the model with ("compare"); the start method text ("e"). A
    // step that fails says why and notes its exit code.
    static void openStartModel(const std::string& path);
    static void compareWithStartModel(const std::string& path);
    static void runStartMethodText();
};
