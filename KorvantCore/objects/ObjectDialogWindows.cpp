/*
 * Keeps a single pointer to the installed dialog windows, null until install sets it; the object
 * is not owned here.
 */
#include "KorvantCore/objects/ObjectDialogWindows.h"

namespace {

ObjectDialogWindows* dialogWindows = nullptr;

} // namespace

ObjectDialogWindows::~ObjectDialogWindows() = default;

ObjectDialogWindows* ObjectDialogWindows::installed() {
    return dialogWindows;
}

void ObjectDialogWindows::install(ObjectDialogWindows* windows) {
    dialogWindows = windows;
}
