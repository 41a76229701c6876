#include "KorvantCore/displays/IChartWindows.h"

namespace {

IChartWindows* installedWindows = nullptr;

} // namespace

IChartWindows::~IChartWindows() = default;

IChartWindows* IChartWindows::installed() {
    return installedWindows;
}

void IChartWindows::install(IChartWindows* windows) {
    installedWindows = windows;
}
