// The numbers and texts of dialog fields as the chart holds them.
#pragma once

#include <QString>

#include <optional>
#include <string>

namespace gantt {

// The whole number the text starts with (after blanks), clamped to low .. high, so that a
// negative number gives low when low is 0; the fallback when no number starts the text.
int clampedNumber(const QString& text, int low, int high, int fallback);
// The UTF-8 text cut to at most the bytes at a character boundary.
std::string cutUtf8(std::string text, std::size_t bytes);
// The number as "%f" writes it and as "%lf" reads it (the number the text starts with, none
// when it starts with none), both with a full stop whatever numeric locale is in force.
std::string fixedDecimals(double value);
std::optional<double> leadingNumber(const std::string& text);

} // namespace gantt
