// A display panel's elements exchanged with a table of one row per element.
#include "KorvantCore/displays/DashboardElement.h"
#include "KorvantCore/displays/DashboardElementRows.h"
#include "KorvantCore/displays/DisplayPanel.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/lists/TableColumnSpec.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/util/MsgArg.h"
#include "KorvantCore/util/ResMessage.h"

#include <algorithm>

namespace {

// clang-format off
constexpr TableColumnSpec::Row elementColumns[] = {
    {1, ldtString, 15, "Wert", "Value"},
    {2, ldtInteger, 5, "X", "X"},
    {3, ldtInteger, 5, "Y", "Y"},
    {4, ldtString, 11, "Typ", "Type"},
    {5, ldtString, 9, "Ausrichtung", "Alignment"},
    {6, ldtInteger, 7, "Farbe", "Color"},
    {7, ldtBoolean, 9, "Transparent", "Transparent"},
    {8, ldtInteger, 6, "Länge", "Length"},
    {9, ldtInteger, 5, "Breite", "Width"},
    {10, ldtString, 7, "Richtung", "Direction"},
    {11, ldtReal, 9, "Maximalwert", "Max. Value"},
    {12, ldtBoolean, 8, "Prozent", "Percentage"},
    {13, ldtInteger, 12, "Nachkommastellen", "Decimal Places"},
};
// clang-format on

} // namespace

// A real table is emptied and given the element columns first; another kind of list keeps its
// layout, and the rows are just written into it.
std::int32_t DisplayPanel::getElements(List& table) const {
    if (table.isKindOf(Table::Class())) {
        table.deleteContents();
        TableColumnSpec(&table, elementColumns).applyIfNeeded(0);
    }
    for (std::size_t i = 0; i < elements_.size(); ++i)
        elements_[i]->writeRow(table, static_cast<std::int32_t>(i) + 1);
    return static_cast<std::int32_t>(elements_.size());
}

bool DisplayPanel::setElements(List* table, TransientObject& result, NwIcon& icon) {
    return readElements(table, &result, icon);
}

// The null result selects the dialog's manner: faults are shown as messages, and a bad cell does
// not stop the reading.
bool DisplayPanel::setElementsFromDialog(List& table, NwIcon& icon) {
    return readElements(&table, nullptr, icon);
}

// Builds the new elements in a separate vector and exchanges it for the old one only after the
// last row, so every early return leaves the panel unchanged. With a result the first faulty row
// ends the reading; without one each faulty row is reported and the reading goes on.
bool DisplayPanel::readElements(List* table, TransientObject* result, NwIcon& icon) {
    using namespace DashboardElementRows;
    TransientObject shown;
    TransientObject& error = result ? *result : shown;
    if (!table || !table->isKindOf(Table::Class())) {
        error.setErrorId(notTableMessage);
        if (!result)
            ResMessage::loadUtf8(notTableMessage).showErrorUtf8();
        return false;
    }
    if (TableColumnSpec(table, elementColumns).reportTypeMismatch(error)) {
        if (!result && error.getString())
            ResMessage::loadUtf8With1(dialogTableMessage, MsgArg::fromString(error.getString()))
                .showErrorUtf8();
        return false;
    }
    std::vector<std::unique_ptr<DashboardElement>> read;
    // Rows past maxElements are left out without a message.
    const std::int32_t rows =
        std::min<std::int32_t>(table->lastUsedRow(), static_cast<std::int32_t>(maxElements));
    for (std::int32_t row = 1; row <= rows; ++row) {
        // A row without a type is skipped and later ones move up: with types in rows 1 and 3 only,
        // the panel gets two elements, the second from row 3.
        const std::string type = stringCell(*table, typeColumn, row).value_or("");
        if (type.empty())
            continue;
        auto element = DashboardElement::create(DashboardElement::typeOfName(type));
        // The fault is a column number, 0 when the row was read whole; a type name that matches no
        // kind counts as a fault in the type column.
        const int fault = element ? element->readRow(*table, row) : typeColumn;
        if (fault != 0 && result) {
            // The panel stays as it was.
            result->setErrorIdArgs2(invalidCellMessage, MsgArg::fromInt(fault),
                                    MsgArg::fromInt(row));
            return false;
        }
        if (fault != 0) {
            // From the dialog the row keeps what it could read; one of no known kind goes.
            const std::string cell =
                ResMessage::loadUtf8With2(invalidCellMessage, MsgArg::fromInt(fault),
                                          MsgArg::fromInt(row))
                    .formatUtf8();
            ResMessage::loadUtf8With1(dialogTableMessage, MsgArg::fromString(cell.c_str()))
                .showErrorUtf8();
        }
        if (element)
            read.push_back(std::move(element));
    }
    // Done while the old elements still exist, since the assignment below destroys them.
    disconnectElements();
    elements_ = std::move(read);
    flags_ |= elementsLocal;
    // Each element gets its icon before it is connected; in an inactive panel the elements stay
    // unconnected.
    for (const auto& element : elements_) {
        element->setIcon(&icon);
        if (isActive())
            element->connect();
    }
    return true;
}

void DisplayPanel::clearElements() {
    disconnectElements();
    elements_.clear();
    // With the mark gone the elements no longer count as the panel's own, and setValueMember would
    // call makeElementsLocal before changing one.
    flags_ &= ~elementsLocal;
}
