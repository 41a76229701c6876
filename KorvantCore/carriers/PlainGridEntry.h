// The short way of a plain move by the entrance into a machine's grid of stacks from another
// station: the grid's own admission of the first free place (ArrayCarrier::entryPlaceFor) and
// the place's entry, without the node's and the grid's layers that only pass the unit on; a
// place that nothing but the statistics follows takes the unit in one pass that the grid books
// (MatCarrier::bookPlainEntry). Every booking is the general way's, in the same order. Only a
// move that PlainMove makes takes it; any other goes the general way, from the same point.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/carriers/ArrayCarrier.h"
#include "KorvantCore/elements/PE_Stack.h"
#include "KorvantCore/units/LineMotion.h"
#include "KorvantCore/units/MatToken.h"
#include "KorvantCore/util/PathVar.h"

class Node;
class ProdElement;

class KORVANT_CORE_API PlainGridEntry {
public:
    // The destination's grid when the unit's move by the entrance into it may take the short
    // way; null for the general way. Nothing is booked either way.
    static ArrayCarrier* gridFor(const MatToken& unit, const Node& destination,
                                 const ProdElement* place);
    // The unit leaves its element of another station and enters the grid's first free place,
    // which the grid admitted it to; false when the grid had none left.
    static bool takeIn(MatToken& unit, ArrayCarrier& grid);
    // Whether the free place takes the unit in with nothing but the statistics following: no
    // method can run during the entry, and the station takes the unit into work at once.
    static bool entersPlainly(const MatToken& unit, const PE_Stack& entry,
                              const ArrayCarrier& grid) {
        const PathVar* control = grid.control(MatCarrier::Control::entry);
        const LineMotion& motion = unit.motion();
        return
            // No entrance control runs, and nobody is told of the entry: an observer's method
            // runs at once.
            (!control || control->isVoid()) && !unit.observers() && !grid.observers() &&
            !grid.node().observers() && !entry.observers() &&
            // The station takes the unit into work at once: it is active, no set-up runs or
            // can become due, and no processing importer asks for resources first.
            grid.active() && !grid.isSettingUp() && grid.hasZeroSetUpTime() &&
            !grid.activeProcessingImporter() &&
            // At rest already, it comes to rest without a change.
            motion.currentSpeed == 0 && motion.lastA == 0;
    }
};
