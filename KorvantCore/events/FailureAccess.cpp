/*
 * Lets method-language code read and assign the settings of one failure profile by name, in
 * English or German. accessMember finds the name in a static row table and passes its id to
 * readMember or writeMember; the four time values go on to accessTime, which hands the request to
 * the profile's holder. The settings stay in the Failure, and this object keeps a pointer to it
 * until profileGone clears it. accessMember and getPath test that pointer, and the private methods
 * rely on the test. Errors found here are set in the request's result.
 */
#include "KorvantCore/events/FailureAccess.h"

#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/events/Failure.h"
#include "KorvantCore/events/FailureManager.h"
#include "KorvantCore/events/IFailureManager.h"
#include "KorvantCore/events/TimeGenerator.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/MemberRow.h"
#include "KorvantCore/registry/MemberRows.h"
#include "KorvantCore/registry/ZYQ_TableString.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/util/CommonMessages.h"

#include <memory>

XQHRuntimeClass FailureAccess::myXQHRuntimeClass = {&TolvaneObject::myXQHRuntimeClass, 0, 0,
                                                    "FailureAccess", sizeof(FailureAccess)};

namespace FailureAccessMember {
// Both language names of a member share one id, so "Dauer" and "Duration" reach the same case in
// readMember and writeMember.
enum Id : std::int32_t {
    name = 1,
    active = 2,
    failed = 3,
    start = 4,
    stop = 5,
    interval = 6,
    duration = 7,
    mode = 8,
    availability = 9,
    mttr = 10,
    availabilityOn = 11,
};
using namespace MemberRows;

// clang-format off
constinit const MemberRow rows[] = {
    member(name, "Name", both, dtString).writable().expert().in(categorySimulation),
    member(active, "Active", english, dtBoolean).writable().in(categorySimulation),
    member(active, "Aktiv", german, dtBoolean).writable().in(categorySimulation),
    member(failed, "Failed", english, dtBoolean).writable().in(categorySimulation),
    member(failed, "Gestört", german, dtBoolean).writable().in(categorySimulation),
    member(mode, "Mode", english, dtString).writable().expert().in(categorySimulation),
    member(mode, "Bezug", german, dtString).writable().expert().in(categorySimulation),
    member(start, "Start", both, dtTime).writable().expert().in(categorySimulation),
    member(stop, "Stop", both, dtTime).writable().expert().in(categorySimulation),
    member(interval, "Interval", english, dtTime).writable().expert().in(categorySimulation),
    member(interval, "Abstand", german, dtTime).writable().expert().in(categorySimulation),
    member(duration, "Duration", english, dtTime).writable().expert().in(categorySimulation),
    member(duration, "Dauer", german, dtTime).writable().expert().in(categorySimulation),
    member(availability, "Availability", english, dtReal).writable().in(categorySimulation),
    member(availability, "Verfügbarkeit", german, dtReal).writable().in(categorySimulation),
    member(mttr, "MTTR", both, dtTime).writable().in(categorySimulation),
    member(availabilityOn, "AvailabilityOn", english, dtBoolean).expert().in(categorySimulation),
    member(availabilityOn, "VerfügbarkeitAn", german, dtBoolean).expert().in(categorySimulation),
    endOfRows(FailureAccess::members),
};
// clang-format on
} // namespace FailureAccessMember

// constinit has the table ready before any dynamic initialisation, so static objects elsewhere can
// use it whatever their order.
constinit MemberTable FailureAccess::members("FailureAccess", FailureAccessMember::rows);

FailureAccess::FailureAccess(Failure& profile)
    : TolvaneObjectAccess(&profile.owner().owner().getObject()), profile_(&profile) {
    addReference();
}

const XQHRuntimeClass* FailureAccess::getClass() const {
    return &myXQHRuntimeClass;
}

void FailureAccess::profileGone() {
    // Cleared before the reference goes: remaining holders then meet null, and if this was the
    // last reference the object may no longer be touched.
    profile_ = nullptr;
    dropReference();
}

int FailureAccess::memberKind(const ZYQ_TableStringEntry* name) {
    return TolvaneObject::memberKind(name);
}

std::unique_ptr<MemberList> FailureAccess::memberTable() {
    return TolvaneObject::memberTable();
}

std::optional<std::string> FailureAccess::getPath() const {
    if (!profile_)
        return std::string("<DELETED>");
    // An object without a path gives an empty text here, so the result then starts with the point
    // before "failures".
    std::string path = profile_->owner().owner().getObject().getPath().value_or("");
    path += modelLanguage == memberGerman ? ".Störungen." : ".failures.";
    path += profile_->name();
    return path;
}

bool FailureAccess::accessMember(MemberAccess& request) {
    using namespace FailureAccessMember;
    // What follows a time holder's name is the holder's member and is checked there.
    if (const MemberRow* row = members.find(request.name);
        row && request.rest &&
        (row->id == start || row->id == stop || row->id == interval || row->id == duration)) {
        // Tested here because accessTime uses profile_ unchecked, and this branch does not pass
        // through the test in the handler below.
        if (profile_)
            accessTime(row->id, request);
        else
            request.result->setErrorId(FailureManager::alreadyDeletedMessage);
        return true;
    }
    // The table is probed only for access; the class answers no member kinds of its own.
    return members.accessMember(
        request,
        [&](std::int32_t id) {
            if (!profile_) {
                request.result->setErrorId(FailureManager::alreadyDeletedMessage);
                return true;
            }
            // Anything but an assignment is treated as a read.
            if (request.mode == MemberAccess::assignment)
                writeMember(id, request);
            else
                readMember(id, request);
            return true;
        },
        [&] { return TolvaneObject::accessMember(request); });
}

void FailureAccess::readMember(std::int32_t id, MemberAccess& request) {
    using namespace FailureAccessMember;
    Failure& profile = *profile_;
    TransientObject& result = *request.result;
    switch (id) {
    case name:
        result.setString(profile.name());
        // Ownership 1 says that the value is set in this object, 0 that it comes from the origin.
        // For the name it tells whether the profile was defined here.
        request.ownership = profile.isDefinedHere() ? 1 : 0;
        return;
    case active:
        result.setBoolean(profile.isActive());
        request.ownership = (profile.ownFlags() & Failure::ownActive) ? 1 : 0;
        return;
    case failed:
        result.setBoolean(profile.inFailure());
        return;
    case mode:
        result.setString(Failure::modeName(profile.mode()));
        request.ownership = (profile.ownFlags() & Failure::ownMode) ? 1 : 0;
        return;
    case availability:
    case mttr:
        // Tested before the figures are read: for distributions without the shape availability()
        // answers 100, which would pass for a real value.
        if (!profile.availabilityParamsActive()) {
            result.setErrorId(FailureManager::availabilityFormOffMessage);
            return;
        }
        if (id == availability)
            result.setNumber(TransientObject::kindReal, profile.availability());
        else
            result.setNumber(TransientObject::kindTime, profile.meanTimeToRepair());
        // The interval stands for both distributions, since the availability form owns Duration
        // and Interval together.
        request.ownership = profile.interval().ownsGenerator() ? 1 : 0;
        return;
    case availabilityOn:
        result.setBoolean(profile.availabilityParamsActive());
        return;
    default:
        accessTime(id, request);
        return;
    }
}

void FailureAccess::writeMember(std::int32_t id, MemberAccess& request) {
    using namespace FailureAccessMember;
    Failure& profile = *profile_;
    FailureManager& manager = profile.owner();
    const TransientObject& value = *request.assigned;
    TransientObject& result = *request.result;
    EventCtl* controller = manager.owner().eventController();
    switch (id) {
    case name: {
        if (!profile.isDefinedHere()) {
            result.setErrorId(FailureManager::inheritedRenameMessage);
            return;
        }
        const char* text = value.getString();
        ZYQ_TableString wanted(text ? text : "");
        // Compared before newNameMessage, so that assigning the present name is no rename and is
        // not checked as a new name.
        if (wanted == profile.internedName())
            return;
        if (const std::uint32_t message = manager.newNameMessage(text)) {
            result.setErrorIdString(message, text);
            return;
        }
        // Renamed through the manager and by index; setName would change the text in this one
        // profile and nothing else.
        manager.renameFailure(profile.index(), text);
        return;
    }
    case active:
        profile.changeActive(value.getInteger() != 0);
        return;
    case failed: {
        const bool failedNow = value.getInteger() != 0;
        // Assigning the present state does nothing, so a failure that is already running is not
        // begun a second time.
        if (failedNow == profile.inFailure())
            return;
        if (failedNow)
            profile.begin(nullptr, controller);
        else
            profile.end(nullptr, controller);
        return;
    }
    case mode: {
        if (request.rest) {
            result.setNotAssignableError();
            return;
        }
        const std::int32_t mode = Failure::modeByName(value.getString());
        // Both refusals come before changeMode, so the mode and its own flag stay as they were.
        if (mode == 0 || (mode == Failure::modeOperatingTime && manager.modesRestricted())) {
            result.setErrorId(CommonMessages::outOfRange);
            return;
        }
        profile.changeMode(mode);
        return;
    }
    case availability:
    case mttr: {
        if (id == mttr && request.rest) {
            result.setNotAssignableError();
            return;
        }
        // Kinds are compared by their order: those after kindMagnitude are refused, so
        // numericValue is asked of none of them.
        if (!(value.getKind() <= TransientObject::kindMagnitude)) {
            result.setAssignmentTypeError(id == mttr ? "MTTR" : "Availability",
                                          id == mttr ? "time" : "real");
            return;
        }
        const double number = value.numericValue();
        // Both setters derive Duration and Interval anew and run the reactions to the change
        // themselves, so only the message is left to pass on.
        const int message = id == availability ? profile.setAvailability(number)
                                               : profile.setMeanTimeToRepair(number);
        if (message)
            result.setErrorId(static_cast<std::uint32_t>(message));
        return;
    }
    // The row is not writable, and an assignment that arrives here changes nothing. The form goes
    // on when Availability or MTTR is set and off when Interval or Duration is changed directly.
    case availabilityOn:
        return;
    default:
        accessTime(id, request);
        return;
    }
}

// Serves reads, calls and assignments of the four holders. It compares the distribution before and
// after the access and calls the profile's reaction only when the parameters differ, because a
// call on a distribution's member can change it as well as an assignment.
void FailureAccess::accessTime(std::int32_t id, MemberAccess& request) {
    using namespace FailureAccessMember;
    Failure& profile = *profile_;
    DistributedTime* holder = id == start      ? &profile.start()
                              : id == stop     ? &profile.stop()
                              : id == interval ? &profile.interval()
                                               : &profile.duration();
    NwObj& object = profile.owner().owner().getObject();
    // The holder's own value, or its member or its distribution's named after the point.
    MemberAccess own = request;
    // A null name asks for the holder's own value; a name is filled in only when the path goes on.
    own.name = nullptr;
    // Declared outside the block so that the name it holds lasts until the holder has used
    // own.name.
    ZYQ_TableString member;
    if (request.rest) {
        auto [first, rest] = FailureManager::splitPath(request.rest);
        own.name = member.assign(first.c_str());
        own.rest = rest;
    }
    const bool write = request.mode == MemberAccess::assignment;
    // Only a write or a call can change the distribution: plain reads copy nothing.
    if (!write && !request.rest) {
        holder->getFromLanguage(own, &object, &profile.stream());
        return;
    }
    // Taken before the access, since onStartChanged needs the old value to work out how far the
    // start moved.
    const double previous = holder->getValue();
    // A clone is needed because the access may change the holder's generator in place, leaving
    // nothing to compare with.
    const std::unique_ptr<TimeGenerator> before(holder->getGenerator()->clone());
    if (write) {
        holder->setFromLanguage(own, &object);
    } else if (!holder->getFromLanguage(own, &object, &profile.stream())) {
        request.result->setErrorIdName(FailureManager::unknownIdentifierMessage, own.name);
        return;
    }
    // Assigning an equal distribution ends here, so it neither reschedules anything nor switches
    // the availability form off.
    if (before->sameParameters(*holder->getGenerator()))
        return;
    switch (id) {
    case start:
        profile.onStartChanged(previous);
        return;
    case stop:
        profile.onStopChanged();
        return;
    case interval:
        // A directly given distribution no longer follows from availability and MTTR. After a
        // profile at 95 percent gets another Interval, reading Availability answers with the
        // message that the form is off.
        profile.changeAvailabilityParamsActive(false);
        profile.onIntervalChanged(false);
        return;
    default:
        profile.changeAvailabilityParamsActive(false);
        profile.onDurationChanged(false);
        return;
    }
}
