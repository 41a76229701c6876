/*
 * Serves a carrier's unit lists to script and to the list editor, with the member id choosing
 * between contents, the units behind waiting_, and exitBlocked_. fillUnitTable writes the chosen
 * list into a table, and newUnitTable and accessUnitList both go through it. Without a table
 * argument, accessUnitList answers with a value instead. Tables are emptied and headed first, then
 * filled from row 1 down.
 */
#include "KorvantCore/blocks/BlockingList.h"
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/carriers/MatCarrierMembers.h"
#include "KorvantCore/elements/PE_Sorter.h"
#include "KorvantCore/elements/ProdElement.h"
#include "KorvantCore/lists/List2D.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/objects/Node.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/tableedit/ListEditor.h"
#include "KorvantCore/units/MatToken.h"
#include "KorvantCore/util/PathVar.h"

namespace {

constexpr std::uint32_t typeMismatchMessage = 9169;

// An array of objects, one element per unit, in order.
void setObjectArray(TransientObject& result, const std::vector<MatToken*>& units) {
    result.setArray(TransientObject::kindPathVar, static_cast<std::int32_t>(units.size()), 0,
                    false);
    // The element block is fetched only after setArray has sized it; with no units the loop does
    // not run.
    auto* elements = static_cast<PathVar*>(result.elementBlock());
    for (std::size_t i = 0; i < units.size(); ++i)
        elements[i].assignObject(units[i]);
}

} // namespace

void MatCarrier::clearUnitTable(List& table) {
    if (table.isKindOf(List2D::Class())) {
        static_cast<List2D&>(table).deleteContents();
        return;
    }
    // Counting down keeps the walk complete even if clearing cells shrinks the used range; the row
    // bound is read anew for each column.
    for (std::int32_t column = table.lastUsedColumn(); column >= 1; --column)
        for (std::int32_t row = table.lastUsedRow(); row >= 1; --row)
            table.clearCell(column, row, false);
}

void MatCarrier::prepareUnitTable(List& table) {
    clearUnitTable(table);
    table.headColumn(1, ldtObject, objectHeading);
}

// Does not clear: rows already in the table stay and the units go below them, so callers run
// prepareUnitTable first.
void MatCarrier::fillUnitTimeTable(List& table, const std::vector<MatToken*>& units) {
    table.headColumn(1, ldtObject, objectHeading);
    table.headColumn(2, ldtTime, timeHeading);
    appendUnitTimes(table, units);
}

void MatCarrier::appendUnitTimes(List& table, const std::vector<MatToken*>& units) {
    // Rows count from 1: an emptied table with last used row 0 gets its first unit in row 1, one
    // with 3 used rows in row 4.
    std::int32_t row = table.lastUsedRow();
    // One value object serves both columns, so each writeCell must come before the next set call.
    TransientObject cell;
    for (MatToken* unit : units) {
        ++row;
        cell.setObject(unit);
        ProdElement::writeCell(table, 1, row, cell);
        cell.setTime(unit->blockBegin());
        ProdElement::writeCell(table, 2, row, cell);
    }
}

void MatCarrier::fillContentsTable(List& table) {
    prepareUnitTable(table);
}

void MatCarrier::contentsAsValue(TransientObject&) {}

void MatCarrier::fillForwardBlockTable(List& table) {
    prepareUnitTable(table);
    std::vector<MatToken*> units;
    collectBlockedUnits(units);
    fillUnitTimeTable(table, units);
}

// Null means that the waiting object stands for no unit: a node without a carrier or element, an
// element other than a sorter, or any other kind of object.
MatToken* MatCarrier::unitWaitingAs(TolvaneObject& waiting) {
    if (waiting.isKindOf(MatToken::Class()))
        return static_cast<MatToken*>(&waiting);
    // A sorter waits in the stead of its first unit.
    const MatCarrier* station =
        waiting.isKindOf(Node::Class()) ? carrierOf(static_cast<Node*>(&waiting)) : nullptr;
    ProdElement* element = station ? station->getElement() : nullptr;
    return element && element->isKindOf(PE_Sorter::Class())
               ? static_cast<PE_Sorter*>(element)->firstUnit()
               : nullptr;
}

// Appends in waiting order and skips entries that stand for no unit, so the result can be shorter
// than waiting_.
void MatCarrier::collectBlockedUnits(std::vector<MatToken*>& units) const {
    for (std::uint32_t i = 0; i < waiting_.count(); ++i)
        if (MatToken* unit = unitWaitingAs(*waiting_.at(i)))
            units.push_back(unit);
}

void MatCarrier::fillUnitTable(std::int32_t id, List& table) {
    if (id == MatCarrierMember::contentsList) {
        fillContentsTable(table);
    } else if (id == MatCarrierMember::fwBlockList) {
        fillForwardBlockTable(table);
    } else {
        // Any id other than the two above lands here and gets exitBlocked_.
        prepareUnitTable(table);
        fillUnitTimeTable(table, exitBlocked_);
    }
}

// The caller receives a raw pointer to a newly allocated table; a node without a path gets an
// empty path in the name.
List* MatCarrier::newUnitTable(std::int32_t id) {
    auto* table = new Table(nullptr, List::copyMode);
    const std::optional<std::string> path = node_->getPath();
    table->setName(members.qualifiedMemberName(path ? path->c_str() : "", id).c_str());
    table->setEditMode(0); // read-only
    fillUnitTable(id, *table);
    return table;
}

bool MatCarrier::showUnitTable(std::int32_t memberId) {
    return ListEditor::openAlone(*newUnitTable(memberId)) != nullptr;
}

void MatCarrier::accessUnitList(std::int32_t id, MemberAccess& request) {
    TransientObject& result = *request.result;
    // With an argument the list goes into the caller's table and the result is void; an argument
    // that is no list sets an error and changes no table.
    if (request.argumentCount > 0) {
        List* table = request.arguments[0]->getList();
        if (!table) {
            result.setErrorId(typeMismatchMessage);
            return;
        }
        fillUnitTable(id, *table);
        result.setVoid();
        return;
    }
    if (id == MatCarrierMember::contentsList) {
        contentsAsValue(result);
        return;
    }
    std::vector<MatToken*> units;
    if (id == MatCarrierMember::fwBlockList)
        collectBlockedUnits(units);
    else
        units = exitBlocked_;
    // The array carries the units alone; the block times appear only in the table form.
    setObjectArray(result, units);
}
