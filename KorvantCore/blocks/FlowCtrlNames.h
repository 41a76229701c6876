// The names of a flow control's kinds, side by side in the order of the side's list, and of its
// selection properties: the texts its members read and write and its dialog lists.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>
#include <span>

struct FlowCtrlName {
    std::int32_t kind;
    const char* name;
};

class KORVANT_CORE_API FlowCtrlNames {
public:
    static std::span<const FlowCtrlName> kinds(bool entry);
    // Further names a write accepts, in English and German.
    static std::span<const FlowCtrlName> aliases(bool entry);
    // The selection properties of kind 3 and the older forms of kinds 10, 13 and 14.
    static std::span<const FlowCtrlName> properties();
    // The properties that stand for kinds of their own and have no row in a property list.
    static bool standsForKind(std::int32_t property);

    // The entry's name; empty for a number not in the list.
    static const char* nameOf(std::span<const FlowCtrlName> names, std::int32_t kind);
    // The number of that name, compared without regard to case; 0 when none.
    static std::int32_t kindOf(std::span<const FlowCtrlName> names, const char* name);
};
