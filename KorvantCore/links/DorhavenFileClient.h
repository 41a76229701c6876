// The file-management client of Dorhaven (the DRCS), a program of its own under the folder that
// the environment variable "ZARN_HOME" names: started after each login, waited for before files
// go to or come from the system, stopped with the same command. It runs as a separate process
// that is only polled.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <chrono>
#include <memory>
#include <optional>
#include <string>

class KORVANT_CORE_API DorhavenFileClient {
public:
    static constexpr const char* homeVariable = "ZARN_HOME";
    static constexpr const char* statusTool = "/bin/zarnstat";
    static constexpr std::chrono::seconds restartPause{180};
    static constexpr std::chrono::seconds responseWait{40};
    static constexpr const char* homeMissing =
        "The DRCS cannot be started:\nThe environment variable 'ZARN_HOME' is not defined.";
    static constexpr const char* startFailed = "Starting the DRCS failed.";
    static constexpr const char* notResponding =
        "The DRCS does not respond.\nDo you want to try again?";

    // Starts the client unless the last start lies less than 180 seconds back or its process
    // still runs; none, or the error text.
    static std::optional<std::string> start();
    // While the start process runs, waits 40 seconds at a time and asks after each whether to
    // go on waiting; none, or the error text when the user gives up.
    static std::optional<std::string> waitForStart();
    // Runs the command with "-stop" without waiting and forgets the start.
    static void stop();

private:
    // The status tool's path, built once; none when "ZARN_HOME" is not defined.
    static std::optional<std::string> statusToolPath();
};
