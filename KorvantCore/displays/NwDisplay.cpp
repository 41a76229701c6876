/*
 * Lets scripts ask a display to show its value again after a delay. A call of update, or of its
 * German name zeichnen, arrives in accessMember, which takes the delay and the calling object from
 * the request and hands them to scheduleRefresh, and that puts an event for the display into the
 * event controller. The other member queries ask this class's table first and fall back to NwIcon.
 */
#include "KorvantCore/displays/NwDisplay.h"

#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/events/EventRecord.h"
#include "KorvantCore/objects/NonStationMembers.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/MemberRows.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"

#include <algorithm>

namespace NwDisplayMember {
// Both language rows carry this one id, so accessMember handles the two names in a single branch.
enum Id : std::int32_t { update = 1 };
using namespace MemberRows;

// clang-format off
constinit const MemberRow rows[] = {
    member(update, "update", english, dtBoolean).method().args({dtTime}, 1).help("Time:time"),
    member(update, "zeichnen", german, dtBoolean).method().args({dtTime}, 1).help("Zeitspanne:time"),
    endOfRows(NwDisplay::members),
};
// clang-format on
} // namespace NwDisplayMember

constinit MemberTable NwDisplay::members("NwDisplay", NwDisplayMember::rows, nonStationHiddenNames);
std::int32_t NwDisplay::classNumber = 0;

XQHRuntimeClass NwDisplay::myXQHRuntimeClass = {&NwIcon::myXQHRuntimeClass, 0, 0, "NwDisplay",
                                                sizeof(NwDisplay)};

const XQHRuntimeClass* NwDisplay::getClass() const {
    return &myXQHRuntimeClass;
}

std::unique_ptr<MemberList> NwDisplay::memberTable() {
    return members.collectVisibleMembers(NwIcon::memberTable());
}

int NwDisplay::memberKind(const ZYQ_TableStringEntry* name) {
    return members.memberKindOr(name, [&] { return NwIcon::memberKind(name); });
}

std::int32_t NwDisplay::memberId(const ZYQ_TableStringEntry* name) {
    return members.memberIdOr(name, classNumber, [&] { return NwIcon::memberId(name); });
}

bool NwDisplay::canAddUserAttribute(const ZYQ_TableStringEntry* name) {
    return members.allowsUserAttribute(name, [&] { return NwIcon::canAddUserAttribute(name); });
}

bool NwDisplay::accessMember(MemberAccess& request) {
    return members.accessMember(
        request,
        [&](std::int32_t id) {
            if (id != NwDisplayMember::update)
                return false;
            const double delay = request.arguments[0]->numericValue();
            // The cast yields null when the caller is not an OLObject; scheduleRefresh then names
            // the display itself as sender.
            auto* sender = dynamic_cast<OLObject*>(request.callSelf);
            request.result->setBoolean(scheduleRefresh(delay, sender));
            return true;
        },
        [&] { return NwIcon::accessMember(request); });
}

bool NwDisplay::scheduleRefresh(double delay, OLObject* sender) {
    EventCtl* controller = getEventCtl();
    if (!controller || !controller->isInitialized())
        return false;
    // A delay of -2.5 is raised to 0.0, while 4.0 stays as it is. The new record is handed to the
    // controller and not kept here.
    controller->insertEvent(
        (new EventRecord)
            ->init(std::max(delay, 0.0), refreshEventType, *this, sender ? sender : this));
    return true;
}
