#include "KorvantCore/tableedit/ListEditorWindows.h"

namespace {

ListEditorWindows* editorWindows = nullptr;

} // namespace

ListEditorWindows::~ListEditorWindows() = default;

ListEditorWindows* ListEditorWindows::installed() {
    return editorWindows;
}

void ListEditorWindows::install(ListEditorWindows* windows) {
    editorWindows = windows;
}
