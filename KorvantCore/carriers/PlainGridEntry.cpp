#include "KorvantCore/carriers/PlainGridEntry.h"

#include "KorvantCore/blocks/Machine.h"
#include "KorvantCore/carriers/PlainSingleEntry.h"
#include "KorvantCore/elements/EntryWatch.h"
#include "KorvantCore/objects/Node.h"

#include <cassert>

ArrayCarrier* PlainGridEntry::gridFor(const MatToken& unit, const Node& destination,
                                      const ProdElement* place) {
    // A named place is checked by the general way; a worker's points, and the grids of nodes
    // other than a machine (a store), take their units by rules of their own.
    if (place || destination.carrierKind() != Node::CarrierKind::plainGrid ||
        destination.getClass() != Machine::Class())
        return nullptr;
    auto* grid = static_cast<ArrayCarrier*>(destination.getCarrier());
    // The grid's admission is entryPlaceFor's alone: its entrance check only answers, and an
    // empty grid starts no set-up.
    const bool admitsPlainly = grid->placesAreStacks() && grid->entranceCheckOnlyAnswers() &&
                               !grid->hasFlag(MatCarrier::emptySetUp);
    return admitsPlainly &&
                   // A unit on the lines keeps its place on the line it leaves while it crosses
                   // over; whoever observes the unit hears of its last steps before the entry.
                   !unit.firstSegment() && !unit.observers()
               ? grid
               : nullptr;
}

bool PlainGridEntry::takeIn(MatToken& unit, ArrayCarrier& grid) {
    // As the grid's own entry: the first free place as it stands now.
    PE_Stack* entry = grid.firstFreePlace();
    if (!entry)
        return false;
    // From another station: the unit is on none of the grid's places.
    assert(!unit.element() || unit.element()->carrier() != &grid);
    if (ProdElement* former = unit.element()) {
        EntryWatch watch(*entry);
        PlainSingleEntry::leaveElement(*former, unit);
        if (!watch.stillThere(unit))
            return false;
    }
    EventCtl* controller = entry->eventController();
    if (!controller || !entersPlainly(unit, *entry, grid))
        return entry->PE_Spot::enter(unit);
    // The entry without its layers: there is no entrance control to run, the station takes the
    // unit into work at once, and a stack has nothing to do once the unit has reached its end.
    entry->setWaitingToken(nullptr);
    entry->takePlainUnit(unit, *controller);
    return true;
}
