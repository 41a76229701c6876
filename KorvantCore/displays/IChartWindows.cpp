/*
 * Holds the single registration of the chart windows as a bare pointer, null until install sets it
 * and never deleted here.
 */
#include "KorvantCore/displays/IChartWindows.h"

namespace {

IChartWindows* installedChartWindows = nullptr;

} // namespace

IChartWindows::~IChartWindows() = default;

IChartWindows* IChartWindows::installed() {
    return installedChartWindows;
}

void IChartWindows::install(IChartWindows* windows) {
    installedChartWindows = windows;
}
