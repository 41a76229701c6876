// The solid converter's run: its command line read, each file converted on its road, the
// outcome written to the console and returned as the exit code.
#pragma once

#include "Solvert/ConverterOptions.h"

#include <optional>
#include <string>
#include <vector>

namespace SolvertExit {
constexpr int succeeded = 0;
constexpr int noTemporaryFile = 89;
constexpr int secondInstanceNotStarted = 90;
constexpr int translationFailed = 91;
constexpr int inputNotFound = 97;
constexpr int usage = 98;
} // namespace SolvertExit

// The exit code of the whole run over `arguments` (the program name first); in list mode the
// code of the last entry, a list without files failing with the usage code.
int runSolidConversion(ConverterOptions& options, const std::vector<std::string>& arguments);

// The exit code of converting the options' one input into their output name. Files needing a
// translation go through a temporary XT file that `program` converts in a second process.
int convertOne(const ConverterOptions& options, const std::string& program);

// A new, empty file "QVR_<hex digits>.x_t" in the user's temporary folder; none when it cannot
// be made.
std::optional<std::string> makeTemporaryXtName();
