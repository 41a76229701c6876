/*
 * Looks up a time by name in a table, taking the name from the unit or, for a set-up, from the
 * type set up for. draw first has the table found and checked, then searches column 1 from the top
 * and reads the time beside the first match. Nothing is drawn from the random stream, and a failed
 * lookup gives 0.
 */
#include "KorvantCore/events/TypeDepGenerator.h"

#include "KorvantCore/events/DistributionMessages.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/ListFormat.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/lists/TableColumnSpec.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/util/MsgArg.h"
#include "KorvantCore/util/ResMessage.h"

#include <cstring>

namespace {

constexpr TableColumnSpec::Row typeTimeLayout[] = {
    {1, ldtString, -1, "BE-Typ", "MU type", {}},
    {2, ldtTime, -1, "Zeit", "Time", {ldtReal, ldtInteger}},
};

} // namespace

void TypeDepGenerator::formatTable(OLObject* context) {
    if (Table* table = resolveTable(tablePath(), context))
        TableColumnSpec(table, typeTimeLayout, true).applyIfNeeded(0);
}

int TypeDepGenerator::checkTable(Table& table) const {
    // The width is tested first, so the two column tests below can count on columns 1 and 2.
    if (table.columnCount() < 2)
        return DistributionMessages::typeTableTooNarrow;
    if (table.format()->getColumnDataType(1) != ldtString)
        return DistributionMessages::typeColumnNotString;
    if (!holdsTimes(table, 2))
        return DistributionMessages::typeTimeColumnNotTime;
    return DistributionMessages::none;
}

double TypeDepGenerator::draw(RandomStream&, DrawContext& context, OLObject* unit) {
    const char* name = context.setUpTo;
    if (!context.isSetUp()) {
        const auto* named = dynamic_cast<const NwObj*>(unit);
        // A missing unit, or one that is no NwObj, gives 0 without raising a message.
        if (!named)
            return 0;
        name = named->getName();
    }
    // strcmp below must not be given a null pointer.
    if (!name)
        name = "";
    Table* table = nullptr;
    if (const int message = checkedTable(context.object, table)) {
        context.raise(message, {});
        return 0;
    }
    const std::int32_t rows = table->lastUsedRow();
    TransientObject cell;
    for (std::int32_t row = 1; row <= rows; ++row) {
        table->getEvaluatedCell(1, row, cell);
        const char* text =
            cell.getKind() == TransientObject::kindString ? cell.getString() : nullptr;
        // Cells that hold no string are passed over, and the comparison is exact, including upper
        // and lower case.
        if (!text || std::strcmp(text, name) != 0)
            continue;
        table->getCell(2, row, cell);
        table->resolveCellValue(cell);
        double time = 0;
        // The search ends at the first match even if its time cell holds no number; that gives 0,
        // and later rows of the same name are not tried.
        return numberOf(cell, time) ? time : 0;
    }
    context.raise(
        DistributionMessages::typeUndefined,
        ResMessage::loadUtf8With1(DistributionMessages::typeUndefined, MsgArg::fromString(name))
            .formatUtf8());
    return 0;
}
