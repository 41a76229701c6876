#include "KorvantCore/elements/SensorEditorWindows.h"

namespace {

SensorEditorWindows* editorWindows = nullptr;

} // namespace

SensorEditorWindows::~SensorEditorWindows() = default;

SensorEditorWindows* SensorEditorWindows::installed() {
    return editorWindows;
}

void SensorEditorWindows::install(SensorEditorWindows* windows) {
    editorWindows = windows;
}
