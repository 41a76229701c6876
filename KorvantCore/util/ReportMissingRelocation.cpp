/*
 * Puts the unresolved number in decimal into a fixed sentence and writes it to the console.
 */
#include "KorvantCore/util/ReportMissingRelocation.h"

#include "KorvantCore/util/Console.h"

#include <string>

void reportMissingRelocation(std::uint64_t number) {
    const std::string line =
        "Internal error: Could not find new pointer for " + std::to_string(number);
    consoleWriteLine(line.c_str(), consolePrint);
}
