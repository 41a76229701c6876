/*
 * Turns the stored value into text by its kind and draws it. Numbers pass through numberText and
 * times through timeText, both steered by the decimal places; dates and the remaining kinds print
 * themselves. The places and the percent flag are kept in the element data and travel through
 * object files and the element table.
 */
#include "KorvantCore/displays/DashboardText.h"

#include "KorvantBase/PhysDate.h"
#include "KorvantBase/PhysTime.h"
#include "KorvantBase/TextConversion.h"
#include "KorvantCore/displays/DashboardElementRows.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

using T = TransientObject;

// Longest text of a value in its own form.
constexpr std::size_t ownFormLength = 120;

// Scales before it rounds, so the places count for the percentage: 0.1234 with one place becomes
// 12.34 and then "12.3%".
std::string numberText(double value, const DashboardElementData& data) {
    if (data.percent)
        value *= 100;
    char text[64];
    // From placesAsNeeded upwards the number gets up to 15 significant digits without trailing
    // zeros, so 2.5 stays "2.5"; with two fixed places it is "2.50".
    if (data.places >= DashboardElementData::placesAsNeeded)
        std::snprintf(text, sizeof text, "%.15g", value);
    else
        std::snprintf(text, sizeof text, "%.*f", int{data.places}, value);
    std::string shown = text;
    if (data.percent)
        shown += '%';
    return shown;
}

std::u16string timeText(double seconds, std::uint8_t places) {
    // Four places ask for the time as the time format shows it.
    if (places == 4) {
        char text[48];
        PhysTime(seconds).printTime(text, sizeof text);
        return BaseDLL::toUnicodeString(text);
    }
    if (places < DashboardElementData::placesAsNeeded) {
        const double scale = std::pow(10.0, places);
        // Rounds to the chosen places with halves going up: at one place 2.75 becomes 27.5, then
        // 28, then 2.8, while -2.75 becomes -2.7.
        seconds = std::floor(seconds * scale + 0.5) / scale;
    }
    return PhysTime(seconds).printExactTimeW();
}

} // namespace

DashboardText::DashboardText()
    : DashboardValue(std::make_shared<DashboardElementData>(),
                     std::make_shared<const std::string>()) {}

std::u16string DashboardText::shownText() const {
    const T& shown = value();
    const std::uint8_t kind = shown.getKind();
    switch (kind) {
    case T::kindInteger:
        return BaseDLL::toUnicodeString(std::to_string(shown.getInteger()).c_str());
    case T::kindReal:
    case T::kindLength:
    case T::kindWeight:
    case T::kindSpeed:
    case T::kindAcceleration:
    case T::kindMagnitude: {
        double number = shown.getNumber();
        // Physical kinds are divided by their unit factor to reach the unit shown; a plain real
        // has no unit and is left alone.
        if (kind != T::kindReal)
            number /= T::displayUnitFactor(kind);
        return BaseDLL::toUnicodeString(numberText(number, *data_).c_str());
    }
    case T::kindTime:
        return timeText(shown.getNumber(), data_->places);
    case T::kindDate: {
        char text[48];
        PhysDate(shown.getNumber()).printOnAbs(text, false, sizeof text);
        return BaseDLL::toUnicodeString(text);
    }
    default: {
        char text[ownFormLength + 1];
        shown.printOn(text, sizeof text);
        return BaseDLL::toUnicodeString(text);
    }
    }
}

void DashboardText::draw(DeviceContext& dc, DeviceContext::Point origin) const {
    drawText(dc, origin, shownText());
}

// Consumes the keyword only after recognising it, so on false the reader still stands at the key
// for the caller.
bool DashboardText::readKindKey(std::string_view key, ObjFileReader& reader) {
    if (key == "Places") {
        reader.consumeKeyword();
        data_->places = static_cast<std::uint8_t>(reader.readInt());
        return true;
    }
    if (key == "Percent") {
        reader.consumeKeyword();
        data_->percent = reader.readBool();
        return true;
    }
    return false;
}

void DashboardText::writeKindKeys(ObjFileWriter& writer) const {
    writer.writeKeyword("Places");
    writer.writeSpacedInt(data_->places);
    writer.writeKeyword("Percent");
    writer.writeBool(data_->percent);
}

void DashboardText::writeKindCells(List& table, std::int32_t row) const {
    using namespace DashboardElementRows;
    // The table holds -1 for "as needed"; readKindCells turns that back into 255.
    setInteger(table, placesColumn, row,
               data_->places < DashboardElementData::placesAsNeeded ? data_->places : -1);
    setBoolean(table, percentColumn, row, data_->percent);
}

int DashboardText::readKindCells(const List& table, std::int32_t row, int fault) {
    using namespace DashboardElementRows;
    // A count outside 0 to 9 asks for as many places as needed.
    if (auto places = integerCell(table, placesColumn, row))
        data_->places = *places >= 0 && *places <= 9 ? static_cast<std::uint8_t>(*places) : 255;
    if (auto percent = booleanCell(table, percentColumn, row))
        data_->percent = *percent;
    // Nothing in these cells is refused, so the caller's fault goes back unchanged.
    return fault;
}
