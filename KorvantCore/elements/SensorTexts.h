// How a sensor's editors print and read its numbers and print its paths.
#pragma once

#include <optional>
#include <string>

class PathVar;

class SensorTexts {
public:
    // Every digit ("%.15g"), so that a value read back is the value shown.
    static std::string number(double value);
    // The decimal number the whole text is (blanks around it allowed); none for another text.
    static std::optional<double> readNumber(const std::string& text);
    // The path's text; empty for none.
    static std::string path(const PathVar* path);
};
