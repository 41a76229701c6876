/*
 * Holds the one program-wide pointer to the dialog maker, which is borrowed, never deleted here,
 * and null until install.
 */
#include "KorvantCore/tableedit/ListEditorDialogs.h"

namespace {

ListEditorDialogs* editorDialogs = nullptr;

} // namespace

ListDialogView::~ListDialogView() = default;

ListEditorDialogs::~ListEditorDialogs() = default;

ListEditorDialogs* ListEditorDialogs::installed() {
    return editorDialogs;
}

void ListEditorDialogs::install(ListEditorDialogs* dialogs) {
    editorDialogs = dialogs;
}
