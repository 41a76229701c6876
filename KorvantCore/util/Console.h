// The core's console: everything the core prints passes through these functions, which filter
// by category, copy the text into the console log file when one is open, and hand it to the
// main program's output window while that window is visible. While a load is under way, the
// texts of the print category go into its protocol too (LoadProtocol). User-interface thread
// only.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>

enum ConsoleCategory : std::uint32_t {
    consolePrint = 0x10,
    consoleInfo = 0x20,
    consoleMessage = 0x40,
    consoleDebug = 0x80,
};

// A text is written when its category bits meet the filter. Null texts write nothing.
KORVANT_CORE_API void consoleWriteLine(const char* text, std::uint32_t categories);
KORVANT_CORE_API void consoleWrite(const char* text, std::uint32_t categories);
KORVANT_CORE_API void consoleWriteLineW(const char16_t* text, std::uint32_t categories);
KORVANT_CORE_API void consoleWriteW(const char16_t* text, std::uint32_t categories);

// Print, info and message at first (0x70).
KORVANT_CORE_API std::uint32_t getConsoleFilter();
KORVANT_CORE_API void setConsoleFilter(std::uint32_t categories);
// Whether the main program shows its output window; off at first.
KORVANT_CORE_API void setConsoleVisible(bool visible);
KORVANT_CORE_API bool isConsoleVisible();

// Starts the console log file afresh at the path (UTF-8 with byte-order mark, a start line
// first), replacing an open one. A file that cannot be opened gives an error box and no log:
// false. A write that fails later is reported once on the console, and the log is tried again
// with the next line.
KORVANT_CORE_API bool openConsoleLog(const char16_t* path);
// Ends the console log; the path stays.
KORVANT_CORE_API void closeConsoleLog();
// The path last given to openConsoleLog; "" before.
KORVANT_CORE_API const char16_t* getConsoleLogPath();
KORVANT_CORE_API bool isConsoleLogOpen();
// False when no log is open or flushing fails.
KORVANT_CORE_API bool flushConsoleLog();
