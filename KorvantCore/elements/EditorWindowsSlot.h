// The one slot of the installed windows of an editor kind, included only by the source file that
// instantiates the kind's windows.
#pragma once

#include "KorvantCore/elements/EditorWindows.h"

namespace editor_windows_slot {
template <class Editor> EditorWindows<Editor>*& slot() {
    static EditorWindows<Editor>* windows = nullptr;
    return windows;
}
} // namespace editor_windows_slot

template <class Editor> EditorWindows<Editor>* EditorWindows<Editor>::installed() {
    return editor_windows_slot::slot<Editor>();
}

template <class Editor> void EditorWindows<Editor>::install(EditorWindows* windows) {
    editor_windows_slot::slot<Editor>() = windows;
}
