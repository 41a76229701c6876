// The last resort when the process fails: a fatal fault or an allocation that cannot be served.
// The user (or, with boxes off, the console) is told what happened, a crash report is written,
// the model is saved as the emergency copy that the next start offers, and the process ends.
// The same emergency copy is written when the user ends a hanging program.
//
// A fault may strike inside the allocator or while a lock is held, so its handler writes only a
// short report (the fault and its address, to the standard error stream and the report file);
// the whole report and the emergency copy are made by a copy of the process, which the failing
// one waits for at most a time limit. No box is shown for a fault: its windows belong to the
// thread that failed.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>
#include <string>
#include <string_view>

class KORVANT_CORE_API CrashHandler {
public:
    static constexpr int outOfMemoryExit = 99;
    static constexpr std::uint32_t formulaPlaceMessage = 8494;
    static constexpr std::size_t reportLimit = 3800;
    static constexpr std::uint32_t defaultChildTimeLimit = 60000;

    // Installs both handlers; once per process, by the start-up, which has chosen the state
    // folder of the crash report.
    static void install();
    // How long the copy of a failed process may take for the report and the emergency copy.
    static void setChildTimeLimit(std::uint32_t milliseconds);

    // The English name of an exception code; "Unknown Exception" for one not in the table.
    static const char* exceptionName(std::uint32_t code);

    // What a report is made of; the texts are already formatted.
    struct Facts {
        const char* exceptionName;
        std::string simulationTime; // "-" without an active controller
        std::string methodLine;     // empty outside methods
        std::string address;
        std::string stack;
        std::string copyLine; // where the emergency copy goes; empty when none is written
    };
    // The report, in German when the model language is, at most reportLimit characters.
    static std::string composeReport(const Facts& facts, bool german);
    // The line recorded in the model's exceptions text: name, the address up to its symbol's
    // '[', the version and the date (MM/DD/YY).
    static std::string crashLine(const char* exceptionName, std::string_view address,
                                 std::string_view date);
    // The running method and its line, or "" outside methods.
    static std::string methodLine(bool german);

    // No emergency copy is written while one of these lives (a save runs, the crash came from
    // another thread, boxes are off).
    class CopyBlock {
    public:
        CopyBlock();
        ~CopyBlock();
        CopyBlock(const CopyBlock&) = delete;
        CopyBlock& operator=(const CopyBlock&) = delete;
    };
    static bool copyBlocked();
    // Saves the model as the emergency copy unless blocked; true when written.
    static bool writeEmergencyCopy();
    static bool emergencyCopyWritten();
    // Sets whether this run counts as having written an emergency copy (tests put it back).
    static void setEmergencyCopyWritten(bool written);
    static const std::string& lastCrashLine();

    // The allocation failure of the user-interface thread: told, emergency copy, exit code 99.
    // On another thread the allocation fails (std::bad_alloc).
    static void onOutOfMemory();
};
