/*
 * Converts an importer's alternatives into table rows and rows back into alternatives, and keeps
 * one process-wide map from each importer to the table made for it. Opening finds or makes the
 * table, enters it in the map and removes it again if no editor comes up. Refilling, dropping and
 * the switch between editable and read-only look the importer up in that map and do nothing
 * without an entry. Writing and reading share the column numbers and the rule that only the first
 * row of an alternative carries its name, so a change to the layout has to be made in both.
 */
#include "KorvantCore/broker/ServicesEditTable.h"

#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/registry/MemberRow.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/tableedit/ListEditor.h"
#include "KorvantCore/util/NameCompare.h"

#include <map>
#include <string>

namespace {

constexpr std::uint8_t readOnlyMode = 0;
constexpr std::uint8_t editableMode = 2;
constexpr std::int32_t serviceColumn = 1;
constexpr std::int32_t amountColumn = 2;
constexpr std::int32_t alternativeColumn = 3;

// Never destroyed: importers of a model freed at exit still look here.
std::map<const ResImporter*, List*>& editedTables() {
    static auto* tables = new std::map<const ResImporter*, List*>;
    return *tables;
}

bool isTransport(const ResImporter& importer) {
    return importer.kind() == ResImporter::transportKind;
}

} // namespace

std::int32_t ServicesEditTable::amountIn(const TransientObject& cell) {
    const std::uint8_t kind = cell.getKind();
    if (kind == TransientObject::kindInteger)
        return cell.getInteger() < 0 ? 0 : cell.getInteger();
    if (TransientObject::isNumberKind(kind)) {
        const double value = cell.getNumber();
        // The range test comes before the cast because converting a double that does not fit the
        // integer type is undefined in C++. 2.9 gives 2, -0.5 gives 0.
        return value < 0 || !TransientObject::fitsInteger(value) ? 0
                                                                 : static_cast<std::int32_t>(value);
    }
    return 1;
}

namespace {

// A cell of another kind and a null text both give the empty string, so callers need only test for
// empty.
std::string stringAt(const List& table, std::int32_t column, std::int32_t row) {
    TransientObject cell;
    table.getCell(column, row, cell);
    const char* text = cell.getKind() == TransientObject::kindString ? cell.getString() : nullptr;
    return text ? text : "";
}

} // namespace

void ServicesEditTable::write(const ResImporter& importer, List& table) {
    table.headColumn(serviceColumn, ldtString, serviceHeading);
    if (!isTransport(importer)) {
        table.headColumn(amountColumn, ldtInteger, amountHeading);
        table.headColumn(alternativeColumn, ldtString, alternativeHeading);
    }
    TransientObject cell;
    std::int32_t row = 0;
    // The row number runs on across the sets with no gap between them. Sets A with x and y and B
    // with z give the rows x/A, y/blank, z/B.
    for (const ServiceAlternative& set : importer.alternatives()) {
        bool first = true;
        for (const ImporterService& service : set.services()) {
            ++row;
            cell.setString(service.text());
            table.setCell(serviceColumn, row, cell, false);
            if (isTransport(importer))
                continue;
            cell.setInteger(service.amount);
            table.setCell(amountColumn, row, cell, false);
            if (first) {
                cell.setString(set.name().value_or("").c_str());
                table.setCell(alternativeColumn, row, cell, false);
            }
            first = false;
        }
    }
}

ResImporter::Alternatives ServicesEditTable::read(const ResImporter& importer, const List& table) {
    ResImporter::Alternatives sets;
    // Index of the set that rows without a name add to; it is first used after a set exists.
    std::size_t current = 0;
    for (std::int32_t row = 1; row <= table.lastUsedRow(); ++row) {
        const std::string service = stringAt(table, serviceColumn, row);
        if (service.empty())
            continue;
        if (isTransport(importer)) {
            // The row number as name keeps two rows with the same service apart as two sets. The
            // amount is fixed at 1 because these tables have no amount column.
            sets.emplace_back(std::to_string(row)).addService(service, 1);
            continue;
        }
        const std::string name = stringAt(table, alternativeColumn, row);
        if (!name.empty() || sets.empty()) {
            current = sets.size();
            // Searches from the last set backwards, ignoring case, so the names A, B, a put the
            // third row into A. Without a match the last decrement wraps the unsigned index to its
            // largest value, which the size test below takes as not found.
            while (current-- > 0)
                if (compareNamesNoCase(sets[current].name().value_or("").c_str(), name.c_str()) ==
                    0)
                    break;
            if (current >= sets.size()) {
                current = sets.size();
                sets.emplace_back(name.empty() ? std::nullopt : std::optional<std::string>(name));
            }
        }
        TransientObject amount;
        table.getCell(amountColumn, row, amount);
        sets[current].addService(service, amountIn(amount));
    }
    return sets;
}

List* ServicesEditTable::find(const ResImporter& importer) {
    const auto found = editedTables().find(&importer);
    return found == editedTables().end() ? nullptr : found->second;
}

void ServicesEditTable::drop(const ResImporter& importer) {
    const auto found = editedTables().find(&importer);
    if (found == editedTables().end())
        return;
    List* table = found->second;
    // The entry goes before the table is released, so nothing that runs during the release can
    // still find it through the map.
    editedTables().erase(found);
    table->releaseFrom(nullptr);
}

void ServicesEditTable::refill(const ResImporter& importer) {
    if (List* table = find(importer)) {
        // Emptied first, since writing fewer rows than before would leave the old ones standing
        // below.
        table->deleteContents();
        write(importer, *table);
    }
}

void ServicesEditTable::setInherited(const ResImporter& importer, bool inherited) {
    if (List* table = find(importer))
        table->setEditMode(inherited ? readOnlyMode : editableMode);
}

void ServicesEditTable::open(ResImporter& importer, bool inherited) {
    List* table = find(importer);
    if (!table) {
        auto* made = new Table(nullptr, List::copyMode);
        write(importer, *made);
        made->setName(
            (importer.importerPath() + (modelLanguage == memberGerman ? ".Dienste" : ".services"))
                .c_str());
        // Entered before the editor is opened, because drop finds the table through the map when
        // opening fails.
        editedTables()[&importer] = made;
        table = made;
    } else if (ListEditor::findForList(table)) {
        ListEditor::open(*table);
        return;
    }
    // Reached by a new table and by one that is in the map without an editor; the latter keeps its
    // contents and only has its mode set anew.
    table->setEditMode(inherited ? readOnlyMode : editableMode);
    if (!ListEditor::open(*table))
        drop(importer);
}
