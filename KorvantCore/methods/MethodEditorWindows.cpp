#include "KorvantCore/methods/MethodEditorWindows.h"

#include "KorvantCore/methods/MethodEditWindow.h"

namespace {

MethodEditorWindows* installedWindows = nullptr;

} // namespace

MethodEditWindow::~MethodEditWindow() = default;

MethodEditorWindows::~MethodEditorWindows() = default;

MethodEditorWindows* MethodEditorWindows::installed() {
    return installedWindows;
}

void MethodEditorWindows::install(MethodEditorWindows* windows) {
    installedWindows = windows;
}
