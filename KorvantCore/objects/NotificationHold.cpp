#include "KorvantCore/objects/NotificationHold.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantCore/objects/TolvaneObject.h"

#include <cstddef>
#include <vector>

namespace {
struct Held {
    // Reads empty once the subject is gone: an observer told earlier may have deleted it.
    ObjLink* subject;
    std::int32_t memberId;
};

std::int32_t holds = 0;
bool releasing = false;
// Kept between holds, so that holding does not allocate once it has grown.
std::vector<Held> held;
} // namespace

NotificationHold::NotificationHold() {
    ++holds;
}

NotificationHold::~NotificationHold() noexcept(false) {
    if (--holds == 0 && !releasing && !held.empty())
        release();
}

bool NotificationHold::keeps(TolvaneObject& subject, std::int32_t memberId) {
    if (holds == 0)
        return false;
    held.push_back({subject.getObjLink(), memberId});
    return true;
}

void NotificationHold::release() {
    releasing = true;
    std::size_t told = 0;
    // A notification that throws ends this release: what it had still to tell is dropped, and
    // later holds release again.
    struct Reset {
        std::size_t& told;
        ~Reset() {
            for (std::size_t i = told; i < held.size(); ++i)
                held[i].subject->forgetIt();
            held.clear();
            releasing = false;
        }
    } reset{told};
    // An observer told may start a change that holds and keeps more: it goes out after these.
    for (; told < held.size(); ++told) {
        const Held next = held[told];
        if (auto* subject = static_cast<TolvaneObject*>(next.subject->getOLObject()))
            subject->notifyObservers(next.memberId);
        next.subject->forgetIt();
    }
}
