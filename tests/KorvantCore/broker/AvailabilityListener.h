// Notes the time of each notice of a member that an exporter's owner, a worker or an exporter
// node, keeps the observers of: the exporter's "AvailableForMediation" unless told another.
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
    bool watch(TolvaneObject& owner, const char* member = "AvailableForMediation") {
        ZYQ_TableString name(member);
        std::uint64_t entry = 0;
        return owner.addObserver(entry, this, name.getEntry()) == &owner;
    }
    std::vector<double> told;

private:
    EventCtl* const& controller_;
};
