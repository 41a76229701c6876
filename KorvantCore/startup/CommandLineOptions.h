// The options of the main program's command line that the core reads at start-up, and the
// switch that turns message boxes off (set by the option "NoMessageBox" or by an automation
// client).
//
// An option is an argument that begins with '-'; the rest is its option text. Its first
// character is compared exactly, the rest without regard to case, so "-NoMessageBox" and
// "-NOMESSAGEBOX" work while "-nomessagebox" is ignored. An option without ':' takes the next
// argument as its value unless that begins with '-'. Unknown options are ignored.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <string>

class KORVANT_CORE_API CommandLineOptions {
public:
    // Reads the arguments after the program's name and acts on them:
    //   "NoMessageBox"  message boxes off;
    //   "NoWarning"     the console categories info and debug off;
    //   "logfile" [path] the console log, at the path or else at the default path.
    static void read(int argc, const char* const* argv);

    static bool noMessageBox();
    static void setNoMessageBox(bool off);

    // "KorvantConsole.log" in the user's own folder for the program's state
    // (UserFolders::state); empty when the user has no such folder.
    static std::u16string defaultConsoleLogPath();
};
