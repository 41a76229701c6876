/*
 * Keeps the installed implementation in one file-local pointer, null until install sets it and
 * replaced without deleting the earlier one.
 */
#include "KorvantCore/attributes/IFAStatisticsWindows.h"

namespace {

IFAStatisticsWindows* installedWindows = nullptr;

} // namespace

IFAStatisticsWindows::~IFAStatisticsWindows() = default;

IFAStatisticsWindows* IFAStatisticsWindows::installed() {
    return installedWindows;
}

void IFAStatisticsWindows::install(IFAStatisticsWindows* windows) {
    installedWindows = windows;
}
