#include "KorvantCore/events/FailureWindows.h"

namespace {

FailureWindows* failureWindows = nullptr;

} // namespace

FailureWindows::~FailureWindows() = default;

FailureWindows* FailureWindows::installed() {
    return failureWindows;
}

void FailureWindows::install(FailureWindows* windows) {
    failureWindows = windows;
}
