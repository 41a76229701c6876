/*
 * Finds a set-up time by the names of two unit types in a table. formatTable gives a table the two
 * index lines and the text format for names that the lookup relies on, checkTable judges whether a
 * table has the needed shape, and draw reads one cell for the pair given in the draw context.
 */
#include "KorvantCore/events/MatrixGenerator.h"

#include "KorvantCore/events/DistributionMessages.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/ListFormat.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/util/MsgArg.h"
#include "KorvantCore/util/ResMessage.h"

int MatrixGenerator::checkTable(Table& table) const {
    const ListFormat& format = *table.format();
    if (!format.hasRowIndex() || !format.hasColumnIndex())
        return DistributionMessages::matrixNeedsIndexes;
    return holdsTimes(table, 1) ? DistributionMessages::none
                                : DistributionMessages::tableNotOfTimes;
}

void MatrixGenerator::formatTable(OLObject* context) {
    Table* table = tableOfTimes(context);
    if (!table)
        return;
    table->setIndexLine(false, true);
    table->setIndexLine(true, true);
    // Column 0 holds the row names; -1 stands for the column names.
    table->formatColumn(0, ldtString, false, false);
    table->formatColumn(-1, ldtString, false, false);
}

double MatrixGenerator::draw(RandomStream&, DrawContext& context, OLObject*) {
    if (!context.isSetUp())
        return 0;
    // The table is looked up at each draw, seen from the drawing object.
    Table* table = resolveTable(tablePath(), context.object);
    if (!table) {
        context.raise(DistributionMessages::noTable, {});
        return 0;
    }
    const char* from = context.setUpFrom ? context.setUpFrom : "-";
    TransientObject column;
    column.setString(context.setUpTo);
    TransientObject row;
    row.setString(from);
    TransientObject cell;
    double time = 0;
    // Changing over from "A" to "B" reads column "B", row "A"; swapping the two would give the
    // time of the opposite change.
    const bool found = table->getCellForLanguage(cell, column, row, false);
    if (found && numberOf(cell, time))
        return time;
    // A cell that was found but holds no number gets the fixed text; a failed lookup passes on its
    // own error, with a null text made empty first because std::string cannot be built from null.
    const std::string reason =
        found ? ResMessage::loadUtf8(DistributionMessages::tableNotOfTimes).formatUtf8()
              : std::string(cell.getErrorText() ? cell.getErrorText() : "");
    context.raise(DistributionMessages::setUpTimeUndefined,
                  ResMessage::loadUtf8With3(
                      DistributionMessages::setUpTimeUndefined, MsgArg::fromString(from),
                      MsgArg::fromString(context.setUpTo), MsgArg::fromString(reason.c_str()))
                      .formatUtf8());
    return 0;
}
