// After a model is read, before anything walks the units' segments: each segment of the lists
// read must lie in its unit's chain, which starts at the unit's first segment and whose front
// and rear links agree. A chain is cut at its first segment that does not fit (naming another
// unit, seen twice, not read with the lists, or disagreeing with the link in front), segments
// outside every chain are dropped from their elements. A unit that would lie inside itself, on
// an element of its own carrier or of a unit lying in it, is taken off its element, as is one
// that names an element of a unit reading deletes. A unit the lists placed that keeps no segment
// is deleted. The check runs once, on the first after-load call that needs it, before any unit
// moves into the station of its element.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

class MatToken;
class PosSeg;
class ProdElement;

class KORVANT_CORE_API SegmentChainCheck {
public:
    // A list relocated on the element; its units' chains are checked later.
    static void noteList(ProdElement& element);
    // A unit read behind the last segment of a list and relocated with it.
    static void notePlacedUnit(MatToken& unit);
    // A unit relocated with links to segments or to an element: its chain and its place are
    // checked even when no segment of the lists names it, since a damaged file may link it to
    // segments that are dropped, or to an element inside itself.
    static void noteLinkedUnit(MatToken& unit);
    // A unit destroyed before the check is not checked.
    static void forgetUnit(const MatToken& unit);
    // A unit that relocation left without its segments loses its place now and is deleted
    // when the check runs, since segments of other lists may still name it until then.
    static void noteUnitToDelete(MatToken& unit);
    // A segment relocation took out of its list: back to the pool when the check runs, since
    // links of other lists may still name it until then.
    static void releaseLater(PosSeg& segment);
    // An element destroyed before the check: neither it nor the units it held are checked.
    static void forgetElement(const ProdElement& element);
    // An element destroyed while units read are still tracked, as one of a unit that reading
    // deletes: the units it held went with it, those that only name it are taken off it.
    static void elementGone(const ProdElement& element);
    // The unit's segments leave the elements that list them, and the unit its element.
    static void takeOffElement(MatToken& unit);
    // Runs the check when lists are waiting for it.
    static void runPending();
};
