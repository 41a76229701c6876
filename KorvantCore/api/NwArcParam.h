// What the 3D engine is told of a connector, and what it hands back when it asks the core for
// one: the nodes whose icons the line joins, the interfaces it runs through where they differ
// from them, and how it meets each end.
#pragma once

class NwObj;

struct NwArcParam {
    NwObj* predecessor = nullptr;
    NwObj* successor = nullptr;
    // Null where the connector ends at the drawn node itself.
    NwObj* predecessorInterface = nullptr;
    NwObj* successorInterface = nullptr;
    bool predecessorFlipped = false;
    bool successorFlipped = false;
    bool predecessorVertical = false;
    bool successorVertical = false;
    // The end sits where the line approaches the node, not at a fixed side.
    bool predecessorAngleDependent = false;
    bool successorAngleDependent = false;
};
