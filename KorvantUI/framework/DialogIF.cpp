#include "KorvantUI/framework/DialogIF.h"

namespace {

VantrixAPI* keptFacade = nullptr;
IFrameWindowViewers* keptServices = nullptr;

} // namespace

void DialogIF::Initialize(VantrixAPI* facade, IFrameWindowViewers* services) {
    keptFacade = facade;
    keptServices = services;
}

VantrixAPI* DialogIF::facade() {
    return keptFacade;
}

IFrameWindowViewers* DialogIF::services() {
    return keptServices;
}
