/*
 * Draws a value as a filled strip and carries the bar's own settings to and from the file and the
 * panel's element table. Drawing turns the value into a filled length, then places that strip by
 * the direction. Length, width, direction and maximum live in the layout record that clones may
 * share, so a change reaches every element sharing it. The file holds the direction as a number,
 * the table as a name.
 */
#include "KorvantCore/displays/DashboardBar.h"

#include "KorvantCore/displays/DashboardElementRows.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"

#include <algorithm>

namespace {

using T = TransientObject;

// Integers have their own accessor and are asked for first. Kinds ordered after kindDateTime count
// as 0.0, which draws an empty bar.
double barValue(const T& value) {
    if (value.getKind() == T::kindInteger)
        return value.getInteger();
    return value.getKind() <= T::kindDateTime ? value.getNumber() : 0.0;
}

} // namespace

// Starts with a fresh layout record and an empty text, shared with no other element.
DashboardBar::DashboardBar()
    : DashboardValue(std::make_shared<DashboardElementData>(),
                     std::make_shared<const std::string>()) {}

void DashboardBar::draw(DeviceContext& dc, DeviceContext::Point origin) const {
    const DashboardElementData& d = *data_;
    const double v = barValue(value());
    // Testing against the maximum first also guards the division: it is reached only for 0 < v <
    // maxValue, so maxValue is positive there. With length 20 and maximum 1.0, a value of 0.33
    // gives 6.6 + 0.5, cut to 7 pixels. Zero and negative values below the maximum fill nothing.
    std::int32_t filled = 0;
    if (v >= d.maxValue)
        filled = d.length;
    else if (v > 0)
        filled = static_cast<std::int32_t>(v / d.maxValue * d.length + 0.5);
    // Length runs along the direction of growth, so it is the horizontal extent for a bar going
    // right or left and the vertical one otherwise.
    const bool across =
        d.direction == DashboardElementData::toRight || d.direction == DashboardElementData::toLeft;
    const std::int32_t left = origin.x + d.x;
    const std::int32_t top = origin.y + d.y;
    const std::int32_t right = left + (across ? d.length : d.width);
    const std::int32_t bottom = top + (across ? d.width : d.length);
    if (!d.transparent)
        dc.fillRect(left, top, right, bottom, 0xFFFFFF);
    if (filled == 0)
        return;
    // The strip stays attached to the edge it grows from: toLeft and upwards count back from the
    // right and bottom edges. The default case draws downwards, and takes any other number as
    // well.
    switch (d.direction) {
    case DashboardElementData::toRight:
        dc.fillRect(left, top, left + filled, bottom, d.color);
        break;
    case DashboardElementData::toLeft:
        dc.fillRect(right - filled, top, right, bottom, d.color);
        break;
    case DashboardElementData::upwards:
        dc.fillRect(left, bottom - filled, right, bottom, d.color);
        break;
    default:
        dc.fillRect(left, top, right, top + filled, d.color);
        break;
    }
}

// The keyword is consumed only once it is recognised; an unknown one stays unread and false is
// returned, so the block reader can skip it. "Vertical" holds the whole direction number, not a
// yes or no.
bool DashboardBar::readKindKey(std::string_view key, ObjFileReader& reader) {
    std::uint8_t* field = key == "Length"     ? &data_->length
                          : key == "Width"    ? &data_->width
                          : key == "Vertical" ? &data_->direction
                                              : nullptr;
    if (field) {
        reader.consumeKeyword();
        *field = static_cast<std::uint8_t>(reader.readInt());
        return true;
    }
    if (key == "MaxVal") {
        reader.consumeKeyword();
        data_->maxValue = reader.readDouble();
        return true;
    }
    return false;
}

void DashboardBar::writeKindKeys(ObjFileWriter& writer) const {
    writer.writeKeyword("Length");
    writer.writeSpacedInt(data_->length);
    writer.writeKeyword("Width");
    writer.writeSpacedInt(data_->width);
    writer.writeKeyword("Vertical");
    writer.writeSpacedInt(data_->direction);
    writer.writeKeyedDouble("MaxVal", data_->maxValue);
}

void DashboardBar::writeKindCells(List& table, std::int32_t row) const {
    using namespace DashboardElementRows;
    setInteger(table, lengthColumn, row, data_->length);
    setInteger(table, widthColumn, row, data_->width);
    // A direction number without a name is written as an empty string.
    const char* direction = nameOf(directionNames, data_->direction);
    setString(table, directionColumn, row, direction ? direction : "");
    setReal(table, maxValueColumn, row, data_->maxValue);
}

// Width and length below 1, such as 0 or -5, become 1 without a fault. An unknown direction name
// or a maximum not above zero leaves the old value and reports its column, unless an earlier fault
// was passed in, since the first one is kept. Reading goes on after a fault.
int DashboardBar::readKindCells(const List& table, std::int32_t row, int fault) {
    using namespace DashboardElementRows;
    // Sizes keep their low byte.
    if (auto width = integerCell(table, widthColumn, row))
        data_->width = static_cast<std::uint8_t>(std::max(*width, 1));
    if (auto length = integerCell(table, lengthColumn, row))
        data_->length = static_cast<std::uint8_t>(std::max(*length, 1));
    if (auto name = stringCell(table, directionColumn, row)) {
        if (const int direction = valueOf(directionNames, *name); direction >= 0)
            data_->direction = static_cast<std::uint8_t>(direction);
        else if (fault == 0)
            fault = directionColumn;
    }
    if (auto maximum = numberCell(table, maxValueColumn, row)) {
        if (*maximum > 0)
            data_->maxValue = *maximum;
        else if (fault == 0)
            fault = maxValueColumn;
    }
    return fault;
}
