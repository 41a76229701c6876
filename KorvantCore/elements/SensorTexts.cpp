#include "KorvantCore/elements/SensorTexts.h"

#include "KorvantCore/util/PathVar.h"

#include <cstdio>

std::string SensorTexts::number(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.15g", value);
    return text;
}

std::string SensorTexts::path(const PathVar* path) {
    return path ? path->getPath().value_or(std::string()) : std::string();
}
