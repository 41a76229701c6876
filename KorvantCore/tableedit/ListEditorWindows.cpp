#include "KorvantCore/tableedit/ListEditorWindows.h"

namespace {

ListEditorWindows* current = nullptr;

} // namespace

ListEditorWindows::~ListEditorWindows() = default;

ListEditorWindows* ListEditorWindows::installed() {
    return current;
}

void ListEditorWindows::install(ListEditorWindows* windows) {
    current = windows;
}
