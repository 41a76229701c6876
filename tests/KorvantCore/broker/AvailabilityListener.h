// Notes the time of each notice of an exporter's "AvailableForMediation", which its owner, a
// worker or an exporter node, keeps the observers of.
#pragma once

#include "KorvantBase/Object.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/objects/TolvaneObject.h"
#include "KorvantCore/registry/ZYQ_TableString.h"

#include <cstdint>
#include <vector>

class AvailabilityListener : public Object {
public:
    // The fixture's controller, made in its set-up.
    explicit AvailabilityListener(EventCtl* const& controller) : controller_(controller) {}
    void NotifyObserver(std::uint64_t, SubjectMessage, const ZYQ_TableString*) override {
        told.push_back(controller_->absoluteTime());
    }
    // False when the owner took no registration.
    bool watch(TolvaneObject& owner) {
        ZYQ_TableString name("AvailableForMediation");
        std::uint64_t entry = 0;
        return owner.addObserver(entry, this, name.getEntry()) == &owner;
    }
    std::vector<double> told;

private:
    EventCtl* const& controller_;
};
