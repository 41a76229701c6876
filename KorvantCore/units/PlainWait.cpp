#include "KorvantCore/units/PlainWait.h"

#include "KorvantCore/carriers/SingleCarrier.h"
#include "KorvantCore/elements/PE_Buffer.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/events/EventRecord.h"
#include "KorvantCore/units/MatToken.h"

#include <cassert>

bool PlainWait::tryWait(MatToken& unit, SingleCarrier& refusing, Node& destination,
                        MatCarrier& left, EventCtl& controller) {
    // Other elements hold their units at the exit by rules of their own.
    ProdElement* element = unit.prod_;
    if (!element || element->getClass() != PE_Buffer::Class())
        return false;
    auto& buffer = static_cast<PE_Buffer&>(*element);
    const double now = controller.now();
    if (unit.finishedTime_ == -1)
        unit.setFinishedTime(now);
    // The general way marks the containers the part waits in and for: a plain exit leaves a
    // place, a buffer or a source and a plain entry takes a place, a buffer or a drain, blocks
    // that are no units, so there is none to mark.
    assert(!left.node().isKindOf(MatToken::Class()) && !destination.isKindOf(MatToken::Class()));
    // A buffer never holds a unit it refuses: it closes up behind it.
    buffer.holdPlainly(unit, &destination);
    buffer.ProdElement::removeFromExitBlockList(unit);
    // The station's node keeps its units at the station.
    if (TolvaneObject* recorded = refusing.SingleCarrier::addBlocked(&unit))
        unit.blockedBy_.append(recorded);
    unit.blockBegin_ = now;
    unit.setWaiting(true);
    // Off the lines the unit stands in no segment's list of blocked units; a part is in no
    // train.
    unit.MatToken::halt(controller, true);
    unit.flags_ &= ~MatToken::bmpd;
    // Blocked at an exit nobody holds: the unit may settle its way through an interface.
    if (left.mayPreselectInterfaceExit() && !left.exitHolder())
        left.preselectInterfaceExit(unit);
    left.updateIcon();
    if (unit.nextEv_ && unit.nextEv_->type != MatToken::workerEventType)
        unit.cancelPendingEvent(controller);
    count_.add();
    return true;
}
