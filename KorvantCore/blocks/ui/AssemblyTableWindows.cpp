/*
 * Opens three kinds of table for an assembly station, each in a list editor. The parts and
 * waiting-time tables are built anew on each call, filled by the station's assembly element and
 * shown read-only. The edit copy lives longer: one map, keyed by the station's address, owns it
 * from the first showEditCopy until dropEditCopy. followOwnership and setUpForMode look it up
 * there and do nothing without one.
 */
#include "KorvantCore/blocks/ui/AssemblyTableWindows.h"

#include "KorvantCore/blocks/NwAssembler.h"
#include "KorvantCore/elements/PE_Assembly.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/tableedit/ListEditor.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace {

// The rows of the first column emptied when its first cell no longer fits the column.
constexpr std::int32_t clearedRows = 99;
constexpr std::uint8_t readOnly = 0;
constexpr std::uint8_t editable = 2;

std::map<const NwAssembler*, std::unique_ptr<Table>>& editCopies() {
    static std::map<const NwAssembler*, std::unique_ptr<Table>> copies;
    return copies;
}

bool german() {
    return memberListLanguage == memberGerman;
}

std::string stationPath(const NwAssembler& station) {
    return station.getPath().value_or(std::string());
}

// The callers make the table with new and it is not deleted here; it belongs to its window from
// openAlone on.
void showAlone(Table* table) {
    table->setEditMode(readOnly);
    ListEditor::openAlone(*table);
}

} // namespace

void AssemblyTableWindows::showPartsToBeDeleted(NwAssembler& station) {
    auto* table = new Table(nullptr, List::copyMode);
    table->setName(
        NwAssembler::members.qualifiedMemberName("", NwAssembler::rowMUsToBeDeleted).c_str());
    if (PE_Assembly* element = station.assemblyElement())
        element->writePartsToTable(*table);
    showAlone(table);
}

void AssemblyTableWindows::showWaitingTimes(NwAssembler& station) {
    auto* table = new Table(nullptr, List::copyMode);
    table->setName(german() ? "Wartezeiten" : "waiting times");
    if (PE_Assembly* element = station.assemblyElement())
        element->writeWaitingTimesToTable(*table);
    showAlone(table);
}

void AssemblyTableWindows::showEditCopy(NwAssembler& station, std::int32_t mode, bool own) {
    // Indexing inserts an empty entry for a new station, so the exit without an assembly table
    // erases it again; the reference dangles after that, hence the immediate return.
    std::unique_ptr<Table>& copy = editCopies()[&station];
    if (!copy) {
        Table* table = station.assemblyTable();
        if (!table) {
            editCopies().erase(&station);
            return;
        }
        copy.reset(static_cast<Table*>(table->clone(List::copyMode)));
        // The mode shapes the columns only when the copy is made; a copy already there gets a
        // later mode through setUpForMode.
        station.setUpTableColumns(*copy, mode);
        copy->setName(
            (stationPath(station) + (german() ? ".MontageListe" : ".AssemblyTable")).c_str());
    }
    copy->setEditMode(own ? editable : readOnly);
    ListEditor::open(*copy);
}

void AssemblyTableWindows::followOwnership(const NwAssembler& station, bool own) {
    if (Table* copy = editCopyOf(station))
        copy->setEditMode(own ? editable : readOnly);
}

void AssemblyTableWindows::setUpForMode(const NwAssembler& station, std::int32_t mode) {
    Table* copy = editCopyOf(station);
    if (!copy)
        return;
    station.setUpTableColumns(*copy, mode);
    TransientObject first;
    copy->getCell(1, 1, first);
    // The first cell stands for the whole column: if it reads as an error, rows 99 down to 1 are
    // emptied, and rows from 100 on are not touched.
    if (first.getKind() == TransientObject::kindErrorCell)
        for (std::int32_t row = clearedRows; row >= 1; --row)
            copy->clearCell(1, row, false);
    ListEditor::refreshEditorsOf(*copy);
}

Table* AssemblyTableWindows::editCopyOf(const NwAssembler& station) {
    // A find rather than indexing, so that asking leaves no empty entry behind.
    const auto found = editCopies().find(&station);
    return found == editCopies().end() ? nullptr : found->second.get();
}

void AssemblyTableWindows::dropEditCopy(const NwAssembler& station) {
    editCopies().erase(&station);
}
