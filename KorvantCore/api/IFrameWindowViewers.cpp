#include "KorvantCore/api/IFrameWindowViewers.h"

namespace {

IFrameWindowViewers* current = nullptr;

} // namespace

IFrameWindowViewers::~IFrameWindowViewers() = default;

IFrameWindowViewers* IFrameWindowViewers::installed() {
    return current;
}

void IFrameWindowViewers::install(IFrameWindowViewers* services) {
    current = services;
}

void IFrameWindowViewers::SetStatusTimeText(const char*) {}

void IFrameWindowViewers::SetSimulationProgress(int) {}

void IFrameWindowViewers::ShowProgress(int) {}

void IFrameWindowViewers::RequestClose() {}

QWidget* IFrameWindowViewers::mainWindow() {
    return nullptr;
}
