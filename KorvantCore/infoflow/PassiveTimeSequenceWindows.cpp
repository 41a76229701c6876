#include "KorvantCore/infoflow/PassiveTimeSequenceWindows.h"

namespace {

PassiveTimeSequenceWindows* installedWindows = nullptr;

} // namespace

PassiveTimeSequenceWindows::~PassiveTimeSequenceWindows() = default;

PassiveTimeSequenceWindows* PassiveTimeSequenceWindows::installed() {
    return installedWindows;
}

void PassiveTimeSequenceWindows::install(PassiveTimeSequenceWindows* windows) {
    installedWindows = windows;
}
