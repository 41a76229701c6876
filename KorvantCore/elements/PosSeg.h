// The part of a unit that lies on one length-oriented element. A segment is in two lists at
// once: its unit's chain from front to rear, and its element's list from the exit end to the
// entrance end. Each carries committed values (the unit's last committed update) and current
// ones (its last preview); commits write both. Segments come from a shared pool, since every
// move across an element boundary makes and drops them.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstddef>
#include <limits>

class MatCarrier;
class MatToken;
class ObjFileReader;
class ObjFileWriter;
class ProdElement;

class KORVANT_CORE_API PosSeg {
public:
    // Released segments kept for reuse.
    static constexpr std::size_t poolLimit = 10000;

    MatToken* unit;
    // Distances along the unit from its front end to the segment's rear and front ends.
    double rearOffset;
    double frontOffset;
    double curRearOffset;
    double curFrontOffset;
    // Towards the unit's rear; null at its last segment.
    PosSeg* nextOfUnit;
    // Towards the unit's front; the unit's first segment names its last one here.
    PosSeg* prevOfUnit;
    ProdElement* element;
    // The segment's end nearer the element's exit end (its rear end with differentDir).
    double pos;
    double curPos;
    // Towards the element's entrance end; null at its last segment.
    PosSeg* nextInElement;
    // Towards the exit end; the element's first segment names its last one here.
    PosSeg* prevInElement;
    // The element counts against the unit's chain direction here.
    bool differentDir;

    // A segment from the pool, linked behind `inFront` (or as the unit's first) and before
    // `behind` in the unit's chain, and after `previous` (or as the first) and before `next` on
    // the element. Both offsets start at `rearOffset`, or at the front segment's rear offset.
    static PosSeg* init(MatToken& unit, double rearOffset, PosSeg* inFront, PosSeg* behind,
                        ProdElement& element, double position, PosSeg* previous, PosSeg* next);
    // Unlinks the segment and returns it to the pool. Under AddressSanitizer a pooled segment
    // is poisoned whole, and one released twice aborts.
    static void release(PosSeg* segment);
    static std::size_t poolSize();

    // Takes the segment out of its unit's chain and its element's list.
    void unlink();

    // Persistence of an element's list from its first segment: a "PosSeg" block per segment,
    // the unit's own block behind its last segment.
    static bool writeList(ObjFileWriter& writer, const PosSeg* first);
    // The "PosSeg" blocks that follow, in list order, holding the numbers read until
    // relocateList; null when none follows. `failed` tells of a damaged block.
    static PosSeg* readList(ObjFileReader& reader, bool& failed);
    // Resolves the numbers of a list read: a segment whose unit, or whose link in front, cannot
    // be found is dropped with the rest of its chain, a unit left without segments is deleted.
    // Answers the list's new first segment.
    static PosSeg* relocateList(PosSeg* first);
    // After loading: the units of the last segments get the phase; a segment that names another
    // element is set to the list's, with a console note.
    static void checkAfterLoad(PosSeg* first, ProdElement& element, int phase);

    // The unit's last segment, asked of its first.
    PosSeg* lastOfUnit() const { return prevOfUnit; }
    bool isFirstOfUnit() const;
    bool isLastOfUnit() const { return nextOfUnit == nullptr; }
    bool isFirstInElement() const;
    // The neighbour on the element towards its exit end (null at the first segment) or towards
    // its entrance end.
    PosSeg* towardsExit() const { return isFirstInElement() ? nullptr : prevInElement; }
    PosSeg* towardsEntrance() const { return nextInElement; }
    // The segment's stretch on its element: rear offset less front offset.
    double stretch() const { return rearOffset - frontOffset; }
    // The segment's end nearer the entrance, from the committed values.
    double rearCoordinate() const { return pos - rearOffset + frontOffset; }

    // Moves the unit's segments by a distance, committed and current values alike; asked of
    // the unit's first segment. A move of some duration that would run into a unit brought up
    // to the same time closes up to it instead, as far as the gap to the unit behind allows.
    // A move of some duration books the occupation of the elements over it: the stretch each
    // part stands on, and for a unit reaching over an element's end the area its moving ends
    // sweep (at the unit's speed and last acceleration; infinite: evenly over the distance).
    void advance(double distance, double duration = 0,
                 double speed = std::numeric_limits<double>::infinity());
    // Moves the current values from the committed ones by the distance, by the same rule.
    void advanceCurrent(double distance, double duration = 0);
    // The current values become the committed ones.
    void takeCommitted();

    // Occupation of the element over a duration, as a share of its length: the stretch the
    // segment stands on (a corner conveyor counts whole for any unit on it).
    void bookStanding(double duration) const;
    // The occupation a move of the unit gives the elements of the carrier, asked of the
    // unit's first segment: the standing parts, the area the front end sweeps when the unit
    // reaches over an element's end, and the rear part that shrinks as the unit moves on.
    void bookMoving(double speed, double distance, double duration,
                    const MatCarrier& carrier) const;
};
