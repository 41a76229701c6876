#include "KorvantCore/tableedit/ListEditorDialogs.h"

namespace {

ListEditorDialogs* editorDialogs = nullptr;

} // namespace

ListGoToView::~ListGoToView() = default;

ListEditorDialogs::~ListEditorDialogs() = default;

ListEditorDialogs* ListEditorDialogs::installed() {
    return editorDialogs;
}

void ListEditorDialogs::install(ListEditorDialogs* dialogs) {
    editorDialogs = dialogs;
}
