/*
 * Keeps the bound engine and a closed flag apart, because a null engine alone cannot tell a closed
 * side from one never started.
 */
#include "KorvantCore/api/View3DBinding.h"

namespace {

Vantrix3dAPI* boundEngine = nullptr;
bool closedSide = false;

} // namespace

Vantrix3dAPI* View3DBinding::bound() {
    return boundEngine;
}

void View3DBinding::bind(Vantrix3dAPI* engine) {
    boundEngine = engine;
    closedSide = false;
}

void View3DBinding::unbind() {
    boundEngine = nullptr;
    closedSide = true;
}

bool View3DBinding::closed() {
    return closedSide;
}
