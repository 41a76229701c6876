#include "KorvantCore/links/CompTreeWindows.h"

namespace {

CompTreeWindows* current = nullptr;

} // namespace

CompTreeWindows::~CompTreeWindows() = default;

CompTreeWindows* CompTreeWindows::installed() {
    return current;
}

void CompTreeWindows::install(CompTreeWindows* windows) {
    current = windows;
}
