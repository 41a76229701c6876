#include "KorvantCore/carriers/PlainSingleEntry.h"

#include "KorvantCore/carriers/SingleCarrier.h"
#include "KorvantCore/elements/EntryWatch.h"
#include "KorvantCore/elements/PE_Buffer.h"
#include "KorvantCore/elements/PE_Drain.h"
#include "KorvantCore/elements/PE_Point.h"
#include "KorvantCore/elements/PE_Source.h"
#include "KorvantCore/objects/Node.h"
#include "KorvantCore/transport/Vehicle.h"
#include "KorvantCore/units/LineMotion.h"
#include "KorvantCore/units/MatToken.h"
#include "KorvantCore/units/Piece.h"
#include "KorvantCore/util/PathVar.h"

#include <cassert>

namespace {

// The unit leaves the element it lies on. A place, a buffer or a source at its own station
// books that without the virtual walk; any other element lets the unit go its own way. Inline in
// takeIn, which every plain entry into a station of one element makes.
[[gnu::always_inline]] inline void leave(ProdElement& former, MatToken& unit) {
    using Kind = SingleCarrier::ElementKind;
    const MatCarrier* station = former.carrier();
    const auto* single =
        station && station->isSingle() ? static_cast<const SingleCarrier*>(station) : nullptr;
    const Kind kind = single && single->nodeLeavesExits() && single->getElement() == &former
                          ? single->elementKind()
                          : Kind::other;
    if (kind == Kind::point)
        static_cast<PE_Point&>(former).releasePlainly(unit);
    else if (kind == Kind::buffer)
        static_cast<PE_Buffer&>(former).releasePlainly(unit);
    else if (kind == Kind::source)
        static_cast<PE_Source&>(former).releasePlainly(unit);
    else
        former.release(unit);
}

} // namespace

void PlainSingleEntry::leaveElement(ProdElement& former, MatToken& unit) {
    leave(former, unit);
}

// Inline in its one caller, which every plain entry makes.
[[gnu::always_inline]] inline bool
PlainSingleEntry::entersPlainly(MatToken& unit, MatCarrier& station, bool mayBeVehicle) {
    const LineMotion& motion = unit.motion();
    // The place cancels an event still pending first.
    return !unit.pendingEvent() &&
           // At an inactive station the unit waits.
           station.active() &&
           // A set-up that runs or is due makes it wait; an active processing importer asks
           // for the resources first.
           !station.isSettingUp() && !station.needsSetUp(&unit, 0) &&
           !station.activeProcessingImporter() &&
           // A unit that moves or was stopped comes to rest; a vehicle tells whoever follows
           // its motion.
           !unit.hasFlag(MatToken::userStopped) && motion.currentSpeed == 0 && motion.lastA == 0 &&
           !(mayBeVehicle && unit.isKindOf(Vehicle::Class()));
}

// Inline in both entries, one of which every plain entry makes.
[[gnu::always_inline]] inline bool PlainSingleEntry::take(MatToken& unit, SingleCarrier& station,
                                                          ProdElement* place, bool mayBeVehicle) {
    using Kind = SingleCarrier::ElementKind;
    ProdElement* element = place ? place : station.getElement();
    if (!element)
        return false;
    // Only the station's own element is entered this way (stationFor).
    assert(element == station.getElement());
    const Kind kind = station.elementKind();
    count_.add();
    // A buffer keeps its units in a row: one going back in leaves its place in the row first.
    if (ProdElement* former = unit.element();
        former && (former != element || kind == Kind::buffer)) {
        EntryWatch watch(*element);
        leave(*former, unit);
        if (!watch.stillThere(unit))
            return false;
    }
    // A place, a buffer or a drain with no entrance control has nothing to run before it
    // takes the unit, and a place nothing to do once the unit has reached its end (a buffer
    // nothing while it is entering, a drain only the deletion); other elements enter units
    // their own way.
    const PathVar* control = station.control(MatCarrier::Control::entry);
    if ((kind != Kind::point && kind != Kind::buffer && kind != Kind::drain) ||
        (control && !control->isVoid()))
        return element->enter(unit);
    EventCtl* controller = element->eventController();
    const bool plain = controller && entersPlainly(unit, station, mayBeVehicle);
    if (plain)
        plainEntries_.add();
    if (kind == Kind::buffer) {
        auto& buffer = static_cast<PE_Buffer&>(*element);
        if (!plain)
            return buffer.PE_Buffer::enter(unit);
        buffer.enterPlainly(unit, *controller);
        return true;
    }
    if (kind == Kind::drain) {
        if (!plain)
            return element->enter(unit);
        static_cast<PE_Drain&>(*element).enterPlainly(unit, *controller);
        return true;
    }
    auto& point = static_cast<PE_Point&>(*element);
    point.setWaitingToken(nullptr);
    if (plain)
        point.takePlainUnit(unit, *controller);
    else
        point.PE_Point::takeUnit(unit, controller, false);
    return true;
}

bool PlainSingleEntry::takeIn(MatToken& unit, SingleCarrier& station, ProdElement* place) {
    return take(unit, station, place, true);
}

bool PlainSingleEntry::takeInPart(MatToken& part, SingleCarrier& station, ProdElement* place) {
    assert(part.getClass() == Piece::Class());
    return take(part, station, place, false);
}
