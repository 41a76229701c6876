// How a sensor's editors print its numbers and paths.
#pragma once

#include <string>

class PathVar;

class SensorTexts {
public:
    // Every digit ("%.15g"), so that a value read back is the value shown.
    static std::string number(double value);
    // The path's text; empty for none.
    static std::string path(const PathVar* path);
};
