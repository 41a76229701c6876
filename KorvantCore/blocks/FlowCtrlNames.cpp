/*
 * Fixed tables pair numbers with texts, and two linear searches translate between them, one in
 * each direction. The caller picks a table as a span, by side for kinds and aliases, and passes it
 * to the search, which itself knows nothing of sides. The tables are constants with static
 * storage, so the spans and texts stay valid while the program runs and nobody frees them.
 */
#include "KorvantCore/blocks/FlowCtrlNames.h"

#include "KorvantCore/blocks/FlowStrategy.h"
#include "KorvantCore/util/NameCompare.h"

#include <array>

namespace {

// The row count is part of the type: one row too many does not compile, but one too few leaves a
// last entry with number 0 and a null name, which kindOf would pass to the comparison.
constexpr std::array<FlowCtrlName, 10> entryKinds = {{
    {FlowStrategy::inWaitingOrder, "InWaitingOrder"},
    {FlowStrategy::cyclic, "Cyclic"},
    {FlowStrategy::firstFree, "FirstFree"},
    {FlowStrategy::byDistribution, "ByDistribution"},
    {FlowStrategy::percentage, "Percentage"},
    {FlowStrategy::sequence, "Sequence"},
    {FlowStrategy::leastRecentlyUsed, "LeastRecentlyUsed"},
    {FlowStrategy::mostRecentlyUsed, "MostRecentlyUsed"},
    {FlowStrategy::byMethod, "ByMethod"},
    {FlowStrategy::byProperty, "ByProperty"},
}};
constexpr std::array<FlowCtrlName, 13> exitKinds = {{
    {FlowStrategy::cyclic, "Cyclic"},
    {FlowStrategy::firstFree, "FirstFree"},
    {FlowStrategy::byDistribution, "ByDistribution"},
    {FlowStrategy::percentage, "Percentage"},
    {FlowStrategy::sequence, "Sequence"},
    {FlowStrategy::leastRecentlyUsed, "LeastRecentlyUsed"},
    {FlowStrategy::mostRecentlyUsed, "MostRecentlyUsed"},
    {FlowStrategy::byMethod, "ByMethod"},
    {FlowStrategy::byProperty, "ByProperty"},
    {FlowStrategy::byUnitName, "ByUnitName"},
    {FlowStrategy::byAttributeValue, "ByAttributeValue"},
    {FlowStrategy::allSuccessors, "AllSuccessors"},
    {FlowStrategy::methodThenFirst, "MethodThenFirst"},
}};
constexpr std::array<FlowCtrlName, 4> entryAliases = {{
    {FlowStrategy::firstFree, "or"},
    {FlowStrategy::firstFree, "oder"},
    {FlowStrategy::sequence, "sequence"},
    {FlowStrategy::sequence, "reihenfolge"},
}};
// The last four rows exist on this side only: "und" gives allSuccessors here and 0 in the entry
// table.
constexpr std::array<FlowCtrlName, 8> exitAliases = {{
    {FlowStrategy::firstFree, "or"},
    {FlowStrategy::firstFree, "oder"},
    {FlowStrategy::sequence, "sequence"},
    {FlowStrategy::sequence, "reihenfolge"},
    {FlowStrategy::allSuccessors, "and"},
    {FlowStrategy::allSuccessors, "und"},
    {FlowStrategy::byAttributeValue, "attribute"},
    {FlowStrategy::byAttributeValue, "attribut"},
}};
// A row's position is not its number: row 0 holds 3, row 1 holds 2.
constexpr std::array<FlowCtrlName, 13> selectionProperties = {{
    {3, "MinContents"},
    {2, "MaxContents"},
    {7, "MinProcessingTime"},
    {6, "MaxProcessingTime"},
    {9, "MinSetupTime"},
    {8, "MaxSetupTime"},
    {11, "MinExits"},
    {10, "MaxExits"},
    {5, "MinOccupation"},
    {4, "MaxOccupation"},
    {1, "ByMethod"},
    {12, "LeastRecentlyUsed"},
    {13, "MostRecentlyUsed"},
}};

} // namespace

std::span<const FlowCtrlName> FlowCtrlNames::kinds(bool entry) {
    if (entry)
        return entryKinds;
    return exitKinds;
}

std::span<const FlowCtrlName> FlowCtrlNames::aliases(bool entry) {
    if (entry)
        return entryAliases;
    return exitAliases;
}

std::span<const FlowCtrlName> FlowCtrlNames::properties() {
    return selectionProperties;
}

// The numbers repeat those of ByMethod, LeastRecentlyUsed and MostRecentlyUsed in
// selectionProperties, so both places must change together.
bool FlowCtrlNames::standsForKind(std::int32_t property) {
    return property == 1 || property == 12 || property == 13;
}

// The first match wins: in an alias table firstFree gives "or", never "oder".
const char* FlowCtrlNames::nameOf(std::span<const FlowCtrlName> names, std::int32_t kind) {
    for (const FlowCtrlName& entry : names)
        if (entry.kind == kind)
            return entry.name;
    return "";
}

// With the property table, "mincontents" gives 3.
std::int32_t FlowCtrlNames::kindOf(std::span<const FlowCtrlName> names, const char* name) {
    for (const FlowCtrlName& entry : names)
        if (compareNamesNoCase(entry.name, name) == 0)
            return entry.kind;
    return 0;
}
