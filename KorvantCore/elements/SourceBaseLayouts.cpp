// The layouts of the table a source reads its units from, one per creation mode and unit
// selection, and their application to the table its path names.
#include "KorvantCore/elements/SourceBase.h"
#include "KorvantCore/elements/SourceParam.h"
#include "KorvantCore/lists/List.h"
#include "KorvantCore/lists/ListDataType.h"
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
// clang-format on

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
        return;
    TableColumnSpec(table, layout, true).applyIfNeeded(0);
}
