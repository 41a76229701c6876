// Watches a member of an exporter's owner, "AvailableForMediation" unless told another, and
// deletes its target through the target's method, "deleteObject" unless told another (a unit's
// "delete"), at the first notice for which the condition holds (the first notice without one),
// once, noting when. The target may be the
// watched object itself. It gives up its registration when it goes, unless the watched object
// went first.
#pragma once

#include "KorvantBase/ObjLink.h"
#include "KorvantBase/Object.h"
#include "KorvantCore/attributes/ObserverList.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/registry/ZYQ_TableString.h"
#include "tests/KorvantCore/events/MemberRequest.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

class DeletingObserver : public Object {
public:
    // The fixture's controller, made in its set-up.
    DeletingObserver(EventCtl* const& controller, NwObj& target, std::function<bool()> when = {},
                     const char* method = "deleteObject")
        : controller_(controller), target_(target.getObjLink()), when_(std::move(when)),
          method_(method) {}
    ~DeletingObserver() override {
        if (watched_ && watched_->getOLObject())
            static_cast<NwObj*>(watched_->getOLObject())->removeObserver(this, 0);
        for (ObjLink* link : {watched_, target_})
            if (link)
                link->forgetIt();
    }
    DeletingObserver(const DeletingObserver&) = delete;
    DeletingObserver& operator=(const DeletingObserver&) = delete;

    void NotifyObserver(std::uint64_t, SubjectMessage message, const ZYQ_TableString*) override {
        if (message != ObserverList::valueChanged || !target_ || (when_ && !when_()))
            return;
        ObjLink* link = std::exchange(target_, nullptr);
        auto* target = static_cast<NwObj*>(link->getOLObject());
        link->forgetIt();
        if (!target)
            return;
        deletedAt = controller_->absoluteTime();
        EXPECT_EQ(Request(method_).call(*target).getErrorNumber(), 0u);
    }
    // False when the object took no registration.
    bool watch(NwObj& watched, const char* member = "AvailableForMediation") {
        ZYQ_TableString name(member);
        std::uint64_t entry = 0;
        watched_ = watched.getObjLink();
        return watched.addObserver(entry, this, name.getEntry()) == &watched;
    }
    std::optional<double> deletedAt;

private:
    EventCtl* const& controller_;
    ObjLink* target_;
    ObjLink* watched_ = nullptr;
    std::function<bool()> when_;
    const char* method_;
};
