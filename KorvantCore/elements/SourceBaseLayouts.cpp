// The layouts of the table a source reads its units from, one per creation mode and unit
// selection, and their application to the table its path names.
#include "KorvantCore/elements/SourceBase.h"
#include "KorvantCore/elements/SourceParam.h"
#include "KorvantCore/lists/List.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/ListFormat.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/lists/TableColumnSpec.h"
#include "KorvantCore/util/ResMessage.h"

#include <span>

namespace {

using Row = TableColumnSpec::Row;

// "Object is not a table."
constexpr std::uint32_t notATableMessage = 8754;

// clang-format off
constexpr Row deliveryLayout[] = {
    {1, ldtTime, -1, "Lieferzeit", "Delivery Time", {ldtReal, ldtDate, ldtDateTime}},
    {2, ldtObject, -1, "BE", "MU"},
    {3, ldtInteger, -1, "Anzahl", "Number", {ldtReal}},
    {4, ldtString, -1, "Name", "Name"},
    {5, ldtTable, -1, "Attribute", "Attributes"},
};
constexpr Row sequenceLayout[] = {
    {1, ldtObject, -1, "BE", "MU"},
    {2, ldtInteger, -1, "Anzahl", "Number", {ldtReal}},
    {3, ldtString, -1, "Name", "Name"},
    {4, ldtTable, -1, "Attribute", "Attributes"},
};
constexpr Row shortRandomLayout[] = {
    {1, ldtObject, -1, "BE", "MU"},
    {2, ldtReal, 9, "Häufigkeiten", "Frequencies"},
    {3, ldtString, -1, "Name", "Name"},
    {4, ldtTable, 8, "Attribute", "Attributes"},
};
constexpr Row randomLayout[] = {
    {1, ldtObject, -1, "BE", "MU"},
    {2, ldtReal, 9, "Häufigkeit", "Frequency"},
    {3, ldtInteger, -1, "Anzahl", "Number"},
    {4, ldtString, -1, "Name", "Name"},
    {5, ldtTable, 8, "Attribute", "Attributes"},
};
constexpr Row percentLayout[] = {
    {1, ldtObject, -1, "BE", "MU"},
    {2, ldtReal, 9, "Anteil", "Portion"},
    {3, ldtInteger, -1, "Anzahl", "Number"},
    {4, ldtString, -1, "Name", "Name"},
    {5, ldtTable, 8, "Attribute", "Attributes"},
};
// The tables of the "Attributes" column: the attribute's name, then a column for each type of
// value, of which a row fills one.
constexpr Row attributeLayout[] = {
    {1, ldtString, 12, "Attributname", "Name of Attribute"},
    {2, ldtInteger, -1, "integer", "integer"},
    {3, ldtBoolean, -1, "boolean", "boolean"},
    {4, ldtString, -1, "string", "string"},
    {5, ldtReal, -1, "real", "real"},
    {6, ldtTime, -1, "time", "time"},
    {7, ldtDate, -1, "date", "date"},
    {8, ldtDateTime, -1, "datetime", "datetime"},
    {9, ldtObject, -1, "object", "object"},
    {10, ldtLength, -1, "length", "length"},
    {11, ldtWeight, -1, "weight", "weight"},
    {12, ldtSpeed, -1, "speed", "speed"},
    {13, ldtAcceleration, -1, "acceleration", "acceleration"},
    {14, ldtMoney, -1, "money", "money"},
    {15, ldtTable, -1, "table", "table"},
    {16, ldtList, -1, "list", "list"},
    {17, ldtStack, -1, "stack", "stack"},
    {18, ldtQueue, -1, "queue", "queue"},
};
// clang-format on

// The lists of the table's "Attributes" column take the attribute layout, unless its format
// list has it already.
void formatAttributeTables(List& table, std::int32_t column) {
    ListFormat* format = table.format();
    auto* formatList =
        format ? dynamic_cast<const List*>(format->getColumnPrototype(column)) : nullptr;
    if (!formatList ||
        !TableColumnSpec(const_cast<List*>(formatList), attributeLayout).hasTypeMismatch())
        return;
    Table layout(nullptr, List::copyMode);
    TableColumnSpec(&layout, attributeLayout).apply();
    // The column names pass on with the format only where they are shown.
    layout.storeIndexShown(true, true);
    table.setColumnFormatList(column, layout);
}

} // namespace

void SourceBase::formatSourceTable() {
    std::span<const Row> layout;
    if (timeOfGeneration_ == timingDeliveryTable)
        layout = deliveryLayout;
    else if (muSelection_ == 2 || muSelection_ == 3)
        layout = sequenceLayout;
    else if (muSelection_ == SourceParam::selectionRandom)
        layout = randomLayout;
    else if (muSelection_ == SourceParam::selectionPercent)
        layout = percentLayout;
    else
        return;
    List* table = SourceParam::tableOf(path_.resolveObject(location()));
    if (!table) {
        ResMessage::load(notATableMessage).reportError();
        return;
    }
    // A random table without a number column keeps its short form.
    if (layout.data() == randomLayout &&
        !TableColumnSpec(table, shortRandomLayout).hasTypeMismatch())
        layout = shortRandomLayout;
    else
        TableColumnSpec(table, layout, true).applyIfNeeded(0);
    formatAttributeTables(*table, layout.back().column);
}
