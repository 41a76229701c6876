/*
 * Stores the implementation of the plot windows in one unowned pointer, which install overwrites
 * and installed hands out.
 */
#include "KorvantCore/displays/IPlotWindows.h"

namespace {

IPlotWindows* installedPlotWindows = nullptr;

} // namespace

IPlotWindows::~IPlotWindows() = default;

IPlotWindows* IPlotWindows::installed() {
    return installedPlotWindows;
}

void IPlotWindows::install(IPlotWindows* windows) {
    installedPlotWindows = windows;
}
