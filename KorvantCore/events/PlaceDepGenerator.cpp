/*
 * Looks up a time by the place where a unit stands, so no random number is used. Drawing goes from
 * the unit to its station's carrier, which gives column and row, and from there to the table cell.
 * formatTable gives the table the same grid shape, so that each place has its cell.
 */
#include "KorvantCore/events/PlaceDepGenerator.h"

#include "KorvantCore/carriers/ArrayCarrier.h"
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/elements/ProdElement.h"
#include "KorvantCore/events/DistributionMessages.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/ListFormat.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/objects/Node.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/units/MatToken.h"
#include "KorvantCore/util/MsgArg.h"
#include "KorvantCore/util/ResMessage.h"

namespace {

// The unit's column and row in the grid of the station that holds it; false when it is on no
// station's place.
bool placeOfUnit(const MatToken& unit, std::int32_t& x, std::int32_t& y) {
    // Each link may be missing: without an element there is no carrier to ask, and without a
    // carrier the result is false.
    const ProdElement* element = unit.elementUnderBookingPoint();
    const MatCarrier* carrier = element ? element->carrier() : nullptr;
    return carrier && carrier->placeOf(*element, x, y);
}

} // namespace

// Does nothing unless the context is a station whose carrier is a grid and a table of times is
// found. A grid of 4 by 3 places gives 4 columns and 3 rows, and only columns of another type are
// set to times.
void PlaceDepGenerator::formatTable(OLObject* context) {
    Table* table = tableOfTimes(context);
    auto* station = dynamic_cast<Node*>(context);
    auto* grid = station ? dynamic_cast<ArrayCarrier*>(station->getCarrier()) : nullptr;
    if (!table || !grid)
        return;
    const auto columns = static_cast<std::int32_t>(grid->xDim());
    table->setDimensions(columns, static_cast<std::int32_t>(grid->yDim()));
    for (std::int32_t column = columns; column >= 1; --column)
        if (table->format()->getColumnDataType(column) != ldtTime)
            table->setColumnDataType(column, ldtTime);
}

int PlaceDepGenerator::checkTable(Table& table) const {
    return holdsTimes(table, 1) ? DistributionMessages::none
                                : DistributionMessages::tableNotOfTimes;
}

double PlaceDepGenerator::draw(RandomStream&, DrawContext& context, OLObject* unit) {
    const auto* moving = dynamic_cast<const MatToken*>(unit);
    if (!moving)
        return 0;
    Table* table = resolveTable(tablePath(), context.object);
    if (!table) {
        context.raise(DistributionMessages::noTable, {});
        return 0;
    }
    std::int32_t x = 0;
    std::int32_t y = 0;
    double time = 0;
    // A unit on no place and a cell without a number both end in the message below. If no carrier
    // was found, x and y are still 0 there, so the message names place 0, 0.
    if (placeOfUnit(*moving, x, y)) {
        TransientObject cell;
        table->getCell(x, y, cell);
        table->resolveCellValue(cell);
        if (numberOf(cell, time))
            return time;
    }
    context.raise(DistributionMessages::placeTimeInvalid,
                  ResMessage::loadUtf8With2(DistributionMessages::placeTimeInvalid,
                                            MsgArg::fromInt(x), MsgArg::fromInt(y))
                      .formatUtf8());
    return 0;
}
