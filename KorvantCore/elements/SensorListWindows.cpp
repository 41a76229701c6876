#include "KorvantCore/elements/SensorListWindows.h"

namespace {

SensorListWindows* listWindows = nullptr;

} // namespace

SensorListWindows::~SensorListWindows() = default;

SensorListWindows* SensorListWindows::installed() {
    return listWindows;
}

void SensorListWindows::install(SensorListWindows* windows) {
    listWindows = windows;
}
