// The path fields check paths through the core's facade: handed over as at the core's start
// unless it is already, and taken back after.
#pragma once

#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantUI/framework/DialogIF.h"

struct FacadeHandedOver {
    FacadeHandedOver() : handed(!DialogIF::facade()) {
        if (handed)
            DialogIF::Initialize(VantrixAPI::Vantrix());
    }
    ~FacadeHandedOver() {
        if (handed)
            DialogIF::Reset();
    }
    FacadeHandedOver(const FacadeHandedOver&) = delete;
    FacadeHandedOver& operator=(const FacadeHandedOver&) = delete;
    bool handed;
};
