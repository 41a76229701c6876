#include "KorvantUI/framework/DialogIF.h"

namespace {

VantrixAPI* keptFacade = nullptr;

} // namespace

void DialogIF::Initialize(VantrixAPI* facade) {
    keptFacade = facade;
}

VantrixAPI* DialogIF::facade() {
    return keptFacade;
}
