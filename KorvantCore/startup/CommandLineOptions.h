// The options of the main program's command line that the core reads at start-up, and the
// switch that turns message boxes off (set by the option "NoMessageBox" or by an automation
// client).
//
// An option is an argument that begins with '-' (a '/' begins a path here); the rest is its
// option text. Its first character is compared exactly, the rest as each option says, so
// "-NoMessageBox" and "-NOMESSAGEBOX" work while "-nomessagebox" does not. An option that takes
// a value takes the next argument unless that begins with '-'; a switch leaves it to be read
// on its own. An argument that is no option names the start model when it ends in ".tolv" or
// in '.' and three characters (object and library files). What the options cannot take (an
// unknown option, a value missing, a second model, an argument that names no model file) is
// refused with a message each, so that a batch run never goes on with less than it asked for.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

class KORVANT_CORE_API CommandLineOptions {
public:
    // What the options asked for.
    struct Values {
        std::string startModel;              // "f" or a file argument; at most 259 bytes
        std::int32_t autosaveInterval = 0;   // "a", in milliseconds; 0 off
        std::string startMethodTextFile;     // "e": a method text run at start
        std::string startMethod;             // "E": a method run once the start model is open
        std::string startController;         // "m": a frame whose controller then starts
        std::string comparisonFile;          // "compare"
        bool noBackupFile = false;           // "Nobakfile"
        bool excelAutomation = true;         // cleared by "Nativeexcel"
        bool trustModels = false;            // "TrustModels"
        bool hideToNotificationArea = false; // "hideBBL"
        bool helpAsked = false;              // "h" or "-help": the list of options
        // "WebServer" (0: the first free of the server's ports) or "WebServer:" and a port
        std::optional<std::uint32_t> webServerPort;
        // The messages of the arguments refused, in their order; the run must not start.
        std::vector<std::string> refusals;
        // Where the relative files of the command line lie: the working folder once the
        // options are read, before opening a model makes the model's folder the working one.
        std::filesystem::path startFolder;
    };

    static constexpr std::int32_t defaultAutosaveMinutes = 30;
    static constexpr std::uint32_t invalidCodePageMessage = 8340;
    static constexpr std::uint32_t notAvailableMessage = 9922;
    static constexpr std::uint32_t unknownOptionMessage = 9940;
    static constexpr std::uint32_t notAModelFileMessage = 9941;
    static constexpr std::uint32_t secondModelMessage = 9942;
    static constexpr std::uint32_t valueMissingMessage = 9943;
    static constexpr std::uint32_t usageMessage = 9944;

    // Reads the arguments after the program's name and acts on them:
    //   "NoMessageBox"  message boxes off, wherever it stands, before any other option acts;
    //   "NoWarning"     the console categories info and debug off;
    //   "logfile" [path] the console log, at the path or else at the default path;
    //   "CodePage:n"    the code page of narrow texts (0 the system's);
    //   "cwd" path      the working folder;
    //   "RegisterFileExtension" the desktop's file types for models, at once;
    // and keeps the rest in values(). The services of automation, OPC and DDE are not part of
    // this version: their options say so on the console.
    static void read(int argc, const char* const* argv);
    static Values& values();
    // Whether the arguments turn message boxes off, by the rule read() follows, without acting
    // on any argument: the main program chooses its host by it before the core starts.
    static bool asksNoMessageBox(int argc, const char* const* argv);
    // The options, one a line, to the console.
    static void printOptionList();
    // A file named on the command line: a relative path from the start folder.
    static std::filesystem::path fromStartFolder(const std::string& file);

    static bool noMessageBox();
    static void setNoMessageBox(bool off);

    // "KorvantConsole.log" in the user's own folder for the program's state
    // (UserFolders::state); empty when the user has no such folder.
    static std::u16string defaultConsoleLogPath();

    // Makes a code page the one of narrow texts; 0 is the system's. An unknown one gives the
    // error 8340 and false.
    static bool setCodePage(std::uint32_t codePage);
};
