/*
 * Names the assembly station's members and the values of its enumerated settings, in English and
 * German. Each spelling is a row that carries an id from NwAssembler::MemberRow, so the English,
 * German and outdated spellings of a member meet in one id. The rows end with a reference to
 * NwAssembler::members, and that table is in turn built over the rows. The value names stand apart
 * in four constant arrays, handed out as spans, and their order has to match the values the
 * station stores.
 */
#include "KorvantCore/blocks/NwAssemblerMembers.h"

#include "KorvantCore/blocks/NwAssembler.h"
#include "KorvantCore/registry/MemberRows.h"

namespace NwAssemblerMember {
using namespace MemberRows;
using Row = NwAssembler::MemberRow;

// clang-format off
constinit const MemberRow rows[] = {
    member(Row::rowAssemblyMode, "AssemblyMode", english, dtString).writable(),
    member(Row::rowAssemblyMode, "MontageModus", german, dtString).writable(),
    member(Row::rowExitingMU, "ExitingMU", english, dtString).writable(),
    member(Row::rowExitingMU, "VerlassendesBE", german, dtString).writable(),
    member(Row::rowPartListMode, "PartListMode", english, dtString).writable(),
    member(Row::rowPartListMode, "TypMontageListe", german, dtString).writable(),
    member(Row::rowOrderSequence, "OrderSequence", english, dtString).writable(),
    member(Row::rowOrderSequence, "BEDienstReihenfolge", german, dtString).writable(),
    member(Row::rowNewMU, "NewMU", english, dtObject).writable(),
    member(Row::rowNewMU, "BEName", german, dtObject).writable(),
    member(Row::rowAssemblyList, "AssemblyList", english, dtTable).writable(),
    member(Row::rowAssemblyList, "MontageListe", german, dtTable).writable(),
    member(Row::rowMainMU, "MainMU", english, dtInteger).writable(),
    member(Row::rowMainMU, "Hauptteil", german, dtInteger).writable(),
    member(Row::rowMUsToBeDeleted, "MUsToBeDeleted", english, dtAny).method().in(categorySimulation).args({dtTable}, -1).help("[Table:table]"),
    member(Row::rowMUsToBeDeleted, "zuLöschendeBEs", german, dtAny).method().in(categorySimulation).args({dtTable}, -1).help("[Tabelle:table]"),
    member(Row::rowMUsToBeDeleted, "zuLoeschendeBEs", outdated, dtAny).method().in(categorySimulation).args({dtTable}, -1).help("zuLöschendeBEs"),
    member(Row::rowMUtoBeDeleted, "MUtoBeDeleted", english, dtObject).method().in(categorySimulation).args({dtInteger}, 1).help("NumberOfMU:integer"),
    member(Row::rowMUtoBeDeleted, "zuLöschendesBE", german, dtObject).method().in(categorySimulation).args({dtInteger}, 1).help("NummerDesBE:integer"),
    member(Row::rowMUtoBeDeleted, "zuLoeschendesBE", outdated, dtObject).method().in(categorySimulation).args({dtInteger}, 1).help("zuLöschendesBE"),
    member(Row::rowNumMUsToBeDeleted, "NumMUsToBeDeleted", english, dtInteger).in(categorySimulation),
    member(Row::rowNumMUsToBeDeleted, "AnzahlzuLöschendeBEs", german, dtInteger).in(categorySimulation),
    member(Row::rowNumMUsToBeDeleted, "AnzahlzuLoeschendeBEs", outdated, dtInteger).in(categorySimulation).help("AnzahlzuLöschendeBEs"),
    endOfRows(NwAssembler::members),
};
// clang-format on
} // namespace NwAssemblerMember

// The table and its rows refer to each other, the rows through endOfRows. constinit rejects an
// initialisation that would have to run at start-up, so neither depends on which source file is
// initialised first.
constinit MemberTable NwAssembler::members("NwAssembler", NwAssemblerMember::rows);

namespace NwAssemblerMembers {
namespace {

// An entry's place is its value less one: deleteParts is 2 and takes the second entry, "Delete
// MUs". Moving an entry would rename a stored setting without changing it.
constexpr ValueName assemblyModes[] = {{"Attach MUs", "BEs aufladen"},
                                       {"Delete MUs", "BEs löschen"}};
constexpr ValueName exitingUnits[] = {{"Main MU", "Hauptteil"}, {"New MU", "Neues BE"}};
// "None" and "Predecessors" are the names message 9758 gives.
constexpr ValueName partListModes[] = {{"None", "Keine"},
                                       {"Predecessors", "Vorgänger"},
                                       {"MU Names", "BE-Namen"},
                                       {"Main MU and MU Names", "Hauptteil und BE-Namen"}};
// The header has no enumerators for this setting, so the order here alone ties the values 1 to 3
// to their names; a fresh station starts with 1, "Parts".
constexpr ValueName orderSequences[] = {{"Parts", "Teile"},
                                        {"Services before Parts", "Dienste vor Teilen"},
                                        {"Parts before Services", "Teile vor Diensten"}};

} // namespace

// The array has static lifetime, so the span stays valid; the name of value v is at index v - 1.
std::span<const ValueName> assemblyModeNames() {
    return assemblyModes;
}

std::span<const ValueName> exitingUnitNames() {
    return exitingUnits;
}

std::span<const ValueName> partListModeNames() {
    return partListModes;
}

std::span<const ValueName> orderSequenceNames() {
    return orderSequences;
}

} // namespace NwAssemblerMembers
