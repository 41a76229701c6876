// Which node classes connectors may join: each class that takes part in a rule joins the groups
// it belongs to when the core starts, so that the rules name no class of their own. The groups
// are of exact classes unless a class joins for its derived classes too.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>

class NwObj;
struct XQHRuntimeClass;

class KORVANT_CORE_API ConnectionRules {
public:
    enum Group : std::uint32_t {
        neverSource = 0x001,
        neverTarget = 0x002,
        workerPath = 0x004,
        broker = 0x008,
        fluidSource = 0x010,
        pipe = 0x020,
        pipeTarget = 0x040,
        // Material flow may not end at the class.
        noMaterialTarget = 0x080,
        // Connectors may run either way along the class (flipped ends).
        twoWay = 0x100,
        verticalEntry = 0x200,
        verticalExit = 0x400,
        // A track of two lanes, one each way: units and vehicles register on a lane of it.
        twoLaneTrack = 0x800,
        // Connectors may enter, resp. leave, the class only vertically.
        noHorizontalEntry = 0x1000,
        noHorizontalExit = 0x2000,
        // The groups hold for every class derived from the joining one too.
        forDerived = 0x8000'0000,
    };

    // Adds groups to those of the class.
    static void join(const XQHRuntimeClass* record, std::uint32_t groups);
    // Drops every group of the class.
    static void leave(const XQHRuntimeClass* record);
    // The groups of the exact class, and of the classes above it that joined for derived ones.
    static std::uint32_t groupsOf(const XQHRuntimeClass* record);
    static bool isIn(const XQHRuntimeClass* record, Group group) {
        return (groupsOf(record) & group) != 0;
    }

    // Whether a connector may enter or leave the object horizontally (every object but those
    // that refuse it) or vertically, and whether its ends may be flipped; only the horizontal
    // sides for no object.
    static bool isHorizontalEntryAllowed(const NwObj* object);
    static bool isHorizontalExitAllowed(const NwObj* object);
    static bool isVerticalEntryAllowed(const NwObj* object);
    static bool isVerticalExitAllowed(const NwObj* object);
    static bool isFlippedAllowed(const NwObj* object);

    // Whether a connector may join objects of the source class to objects of the target class:
    // worker paths, brokers, fluids and material flow each stay among themselves.
    static bool areClassesCompatible(const XQHRuntimeClass* source, const XQHRuntimeClass* target);
};
