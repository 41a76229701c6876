/*
 * Prints numbers and paths as editor text and parses numbers back, accepting a text only as a
 * whole.
 */
#include "KorvantCore/elements/SensorTexts.h"

#include "KorvantCore/util/PathVar.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

std::string SensorTexts::number(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.15g", value);
    return text;
}

std::string SensorTexts::path(const PathVar* path) {
    return path ? path->getPath().value_or(std::string()) : std::string();
}

std::optional<double> SensorTexts::readNumber(const std::string& text) {
    const char* start = text.c_str();
    char* end = nullptr;
    const double value = std::strtod(start, &end);
    // strtod skips leading blanks itself; after the number only spaces and tabs may follow, so
    // "2.5 mm" gives none.
    const bool blanksOnly = std::all_of(static_cast<const char*>(end), start + text.size(),
                                        [](char c) { return c == ' ' || c == '\t'; });
    // Without this check an empty text would read as 0.
    if (end == start || !blanksOnly)
        return std::nullopt;
    return value;
}
