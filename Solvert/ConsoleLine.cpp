/*
 * Puts the severity's prefix in front of a text and prints both to standard output.
 */
#include "Solvert/ConsoleLine.h"

#include <array>
#include <iostream>

namespace {

// Indexed by the numeric value of Severity, so the order must follow that enum.
constexpr std::array<const char*, 4> prefixes{"Fatal: ", "Error: ", "Warning: ", "Info: "};

} // namespace

void writeConsoleLine(Severity severity, const std::string& text) {
    std::cout << prefixes[static_cast<int>(severity)] << text << std::endl;
}
