/*
 * Holds one process-wide pointer to the installed loading-bay windows without owning them; a later
 * install replaces it.
 */
#include "KorvantCore/transport/LoadBayWindows.h"

namespace {

LoadBayWindows* loadBayWindows = nullptr;

} // namespace

LoadBayWindows::~LoadBayWindows() = default;

LoadBayWindows* LoadBayWindows::installed() {
    return loadBayWindows;
}

void LoadBayWindows::install(LoadBayWindows* windows) {
    loadBayWindows = windows;
}
