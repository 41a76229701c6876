/*
 * Lists the script-visible members of the dismantling station as a constant row table and supplies
 * the two-language value names for its mode and sequence settings. Rows with the same row id are
 * one member under several names: English, German and, for two members, an outdated one whose help
 * text gives the current German name. The closing row refers to the member table, which is in turn
 * built from the rows.
 */
#include "KorvantCore/blocks/NwDismantleMembers.h"

#include "KorvantCore/blocks/NwDismantle.h"
#include "KorvantCore/registry/MemberRows.h"

namespace NwDismantleMember {
using namespace MemberRows;
using Row = NwDismantle::MemberRow;

// clang-format off
constinit const MemberRow rows[] = {
    member(Row::rowDismantleMode, "DismantleMode", english, dtString).writable(),
    member(Row::rowDismantleMode, "DemontageModus", german, dtString).writable(),
    member(Row::rowExitingMUMode, "ExitingMUMode", english, dtString).writable(),
    member(Row::rowExitingMUMode, "VerlassendesBEModus", german, dtString).writable(),
    member(Row::rowExitingMUMode, "VerlassendesBEMode", outdated, dtString).writable().help("VerlassendesBEModus"),
    member(Row::rowNewMU, "NewMU", english, dtObject).writable(),
    member(Row::rowNewMU, "NeuesBE", german, dtObject).writable(),
    member(Row::rowNewMU, "BEName", outdated, dtObject).writable().help("NeuesBE"),
    member(Row::rowDismantleList, "DismantleList", english, dtTable).writable(),
    member(Row::rowDismantleList, "DemontageListe", german, dtTable).writable(),
    member(Row::rowMainMU, "MainMU", english, dtInteger).writable(),
    member(Row::rowMainMU, "Hauptteil", german, dtInteger).writable(),
    member(Row::rowSequence, "Sequence", english, dtString).writable(),
    member(Row::rowSequence, "Ablauf", german, dtString).writable(),
    endOfRows(NwDismantle::members),
};
// clang-format on
} // namespace NwDismantleMember

// constinit makes the compiler reject any initialiser that would have to run at startup, so other
// static objects can use the table whatever the initialisation order.
constinit MemberTable NwDismantle::members("NwDismantle", NwDismantleMember::rows);

namespace NwAssemblerMembers {
namespace {

constexpr ValueName dismantleModes[] = {{"Unload MUs", "BEs abladen"},
                                        {"Create MUs", "BEs erzeugen"}};
constexpr ValueName sequences[] = {
    {"In Turn", "Reihum"}, {"By Table", "Nach Tabelle"}, {"Main MU Last", "Hauptteil zuletzt"}};

} // namespace

// The span views an array of static lifetime, so callers may keep it; its length follows the array
// when an entry is added.
std::span<const ValueName> dismantleModeNames() {
    return dismantleModes;
}

std::span<const ValueName> sequenceNames() {
    return sequences;
}

} // namespace NwAssemblerMembers
