/*
 * Draws a filled circle while the element's stored value counts as true, and nothing otherwise.
 * The value is the one the base class last read, so drawing evaluates no formula. The circle's
 * diameter travels as "Width" in object files and in the width column of the element table.
 */
#include "KorvantCore/displays/DashboardLED.h"

#include "KorvantCore/displays/DashboardElementRows.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

using T = TransientObject;

bool lit(const T& value) {
    switch (value.getKind()) {
    case T::kindBoolean:
        return value.getBoolean();
    case T::kindInteger:
        return value.getInteger() != 0;
    default:
        // Depends on the order of the kind constants: the kinds after kindDateTime are never lit.
        if (value.getKind() > T::kindDateTime)
            return false;
        // Beyond the 32-bit range a number counts as 0.
        const double number = value.getNumber();
        // The range is tested before the cast, since converting a double that does not fit is
        // undefined. The cast drops the fraction, so 0.5 stays dark while 1.5 and -1 light up.
        return number >= std::numeric_limits<std::int32_t>::min() &&
               number < double(std::numeric_limits<std::int32_t>::max()) + 1.0 &&
               static_cast<std::int32_t>(number) != 0;
    }
}

} // namespace

DashboardLED::DashboardLED()
    : DashboardValue(std::make_shared<DashboardElementData>(),
                     std::make_shared<const std::string>()) {}

void DashboardLED::draw(DeviceContext& dc, DeviceContext::Point origin) const {
    if (!lit(value()))
        return;
    const DashboardElementData& d = *data_;
    const std::int32_t left = origin.x + d.x;
    const std::int32_t top = origin.y + d.y;
    dc.setPen(DeviceContext::solid, 1, 0x000000);
    dc.setBrush(d.color);
    dc.ellipse(left, top, left + d.diameter, top + d.diameter);
}

bool DashboardLED::readKindKey(std::string_view key, ObjFileReader& reader) {
    if (key != "Width")
        return false;
    reader.consumeKeyword();
    data_->diameter = static_cast<std::uint8_t>(reader.readInt());
    return true;
}

void DashboardLED::writeKindKeys(ObjFileWriter& writer) const {
    writer.writeKeyword("Width");
    writer.writeSpacedInt(data_->diameter);
}

void DashboardLED::writeKindCells(List& table, std::int32_t row) const {
    DashboardElementRows::setInteger(table, DashboardElementRows::widthColumn, row,
                                     data_->diameter);
}

int DashboardLED::readKindCells(const List& table, std::int32_t row, int fault) {
    using namespace DashboardElementRows;
    // A cell without an integer leaves the diameter as it is; 0 or a negative one gives 6.
    if (auto diameter = integerCell(table, widthColumn, row))
        data_->diameter = *diameter > 0 ? static_cast<std::uint8_t>(*diameter) : 6;
    return fault;
}
