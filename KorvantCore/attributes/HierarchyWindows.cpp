/*
 * Holds one process-wide pointer that install sets and openFor calls through; nothing is owned or
 * deleted here, and a later install replaces the earlier one.
 */
#include "KorvantCore/attributes/HierarchyWindows.h"

namespace {

HierarchyWindows* hierarchyWindows = nullptr;

} // namespace

HierarchyWindows::~HierarchyWindows() = default;

HierarchyWindows* HierarchyWindows::installed() {
    return hierarchyWindows;
}

void HierarchyWindows::install(HierarchyWindows* windows) {
    hierarchyWindows = windows;
}

bool HierarchyWindows::openFor(NwObj& object, int kind) {
    return hierarchyWindows && hierarchyWindows->open(object, kind);
}
