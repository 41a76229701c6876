// The numbers and texts of dialog fields as the chart holds them.
#pragma once

#include <QString>

#include <string>

namespace gantt {

// The whole number the text starts with (after blanks), clamped to low .. high, so that a
// negative number gives low when low is 0; the fallback when no number starts the text.
int clampedNumber(const QString& text, int low, int high, int fallback);
// The text as UTF-8, cut to at most the bytes at a character boundary.
std::string cutUtf8(const QString& text, std::size_t bytes);

} // namespace gantt
