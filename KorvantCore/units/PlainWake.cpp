#include "KorvantCore/units/PlainWake.h"

#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/elements/PE_Buffer.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/events/EventRecord.h"
#include "KorvantCore/objects/Palete.h"
#include "KorvantCore/units/MatToken.h"
#include "KorvantCore/units/Piece.h"

bool PlainWake::tryStart(TolvaneObject& waiting, ProdElement& releaser, EventCtl& controller) {
    // Vehicles, workers and goods start by rules of their own.
    if (waiting.getClass() != Piece::Class())
        return false;
    auto& unit = static_cast<MatToken&>(waiting);
    // Off the lines the unit leads on its own element, and it stands in no segment's list of
    // blocked units.
    ProdElement* element = unit.prod_;
    if (unit.content_ || !element || element->getClass() != PE_Buffer::Class())
        return false;
    auto& buffer = static_cast<PE_Buffer&>(*element);
    unit.updatePosition(MatToken::Clock{controller.now(), controller.timeBase()}, false);
    // A buffer never holds a unit it lets go: it books the wait and lets the units behind
    // move on.
    buffer.letGoPlainly(unit, &releaser);
    buffer.ProdElement::removeFromExitBlockList(unit);
    unit.clearBlockingEntries();
    unit.flags_ &= ~MatToken::outHandled;
    count_.add();
    // The buffer's release may have planned the unit's move already.
    if (unit.nextEv_ &&
        unit.keepsPendingEvent(controller, 0, MatToken::moveStepEventType, &releaser))
        return true;
    auto* record = (new EventRecord)->init(0, MatToken::moveStepEventType, unit, &releaser);
    const MatCarrier* station = buffer.carrier();
    // Powering up or down does not hold a start.
    unit.installEvent(controller, record, station && station->isInterrupted(), true);
    // Most parts show no state: showStateIcon changes nothing for one whose icons have no
    // state picture while icons are not animated.
    if (unit.vectorGraphics_ || (unit.showsStatusWithIcons() &&
                                 (unit.icons().stateIconMask() != 0 || Palete::iconAnimation())))
        unit.showStateIcon(MatCarrier::operationalIcon);
    return true;
}
