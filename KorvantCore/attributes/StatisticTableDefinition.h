// The layout of a statistic table type: whether objects of the type gather into one table, the
// header of the row index column, the group headers (one header row above the leaves) and the
// leaves.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/attributes/TableAccessColumnHeader.h"
#include "KorvantCore/attributes/TableColumnHeader.h"

#include <cstdint>
#include <span>

struct KORVANT_CORE_API StatisticTableDefinition {
    static constexpr int typeCount = 39;

    // Clear for the two drain detail types, which write one table per drain.
    bool collect;
    // The text number of the row index column's header; 0 leaves the corner empty.
    std::uint32_t rowIndexCaption;
    std::uint8_t rowIndexRows;
    std::span<const TableColumnHeader> groups;
    std::span<const TableAccessColumnHeader> leaves;

    // The definition of type 1 to 39.
    static const StatisticTableDefinition& of(int type);
};
