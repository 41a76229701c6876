/*
 * Gathers five running counters into one value and subtracts two such values, which counts the
 * short ways taken between them.
 */
#include "tests/KorvantCore/blocks/ShortWays.h"

#include "KorvantCore/carriers/PlainSingleEntry.h"
#include "KorvantCore/elements/SourceDrainPass.h"
#include "KorvantCore/units/PlainMove.h"

ShortWays ShortWays::taken() {
    // Filled by position, so the order here must be that of the fields.
    return {SourceDrainPass::creations(), PlainSingleEntry::count(), PlainMove::madeMoves(),
            PlainMove::singleMoves(), PlainMove::gridEntries()};
}

// `before` must be the earlier reading, as the unsigned counts wrap below zero.
ShortWays ShortWays::since(const ShortWays& before) const {
    return {madeOnPlace - before.madeOnPlace, singleEntries - before.singleEntries,
            gridMoves - before.gridMoves, fromSingle - before.fromSingle,
            intoGrid - before.intoGrid};
}

std::uint64_t ShortWays::total() const {
    return madeOnPlace + singleEntries + gridMoves + fromSingle + intoGrid;
}
