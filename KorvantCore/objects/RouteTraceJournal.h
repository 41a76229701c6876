// The passages of moving units between nodes while route tracing is on: a node a unit leaves
// notes it here, and the node the unit enters next takes the note out for the trace methods.
// One journal for the program run; its storage is kept, so a passage allocates nothing once
// the journal has grown to the units under way.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class MatToken;
class Node;
class NwObj;
class ObjLink;

class KORVANT_CORE_API RouteTraceJournal {
public:
    // What the node the unit entered passes on: the node it left (null for none or one that
    // is gone), its position value there and the count, 1 and one more on a second lane.
    struct Passage {
        NwObj* previous = nullptr;
        double value = 0;
        std::int32_t count = 1;
    };

    // The unit left the node at the position value, from the second lane when `flag` is set.
    static void record(MatToken& unit, Node& node, double value, bool flag);
    // The unit's first note, taken out; a unit without one passes none. Notes of units that are
    // gone, met before it, are dropped.
    static Passage takeOut(const MatToken& unit);
    // Releases every note.
    static void clear();
    static std::size_t size() { return entries().size(); }

private:
    struct Entry {
        ObjLink* unit;
        ObjLink* node;
        double value;
        bool flag;
    };
    static std::vector<Entry>& entries();
    static void release(const Entry& entry);
};
