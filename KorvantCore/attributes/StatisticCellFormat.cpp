/*
 * Turns script values into cell texts, either with fixed printf formats or as the value's own
 * text. Both ways write into a buffer of valueTextLimit characters and a closing zero.
 */
#include "KorvantCore/attributes/StatisticCellFormat.h"

#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/PredestSettings.h"

#include <cstdio>

namespace {

constexpr std::size_t valueTextLimit = 80;

// A format without %s leaves the unit unused; snprintf ignores surplus arguments and cuts a longer
// text.
std::string printed(const char* format, double number, const char* unit = "") {
    char text[valueTextLimit + 1];
    std::snprintf(text, sizeof text, format, number, unit);
    return text;
}

} // namespace

// 0.256 gives "25.60%"; a kind outside both branches keeps 0 and gives "0.00%".
std::string StatisticCellFormat::formatPercent(const TransientObject& value) {
    double number = 0;
    if (value.getKind() == TransientObject::kindInteger)
        number = value.getInteger();
    else if (value.getKind() >= TransientObject::kindReal &&
             value.getKind() <= TransientObject::kindDateTime)
        number = value.getNumber();
    return printed("%.2f%%", number * 100);
}

std::string StatisticCellFormat::formatStatisticValue(const TransientObject& value) {
    switch (value.getKind()) {
    case TransientObject::kindReal:
        // 1234567.891 becomes "1234567.9".
        return printed("%.8g", value.getNumber());
    case TransientObject::kindVoid:
        return "&nbsp;";
    case TransientObject::kindError:
        return "-&nbsp;";
    default:
        return cutText(value);
    }
}

std::string StatisticCellFormat::cutText(const TransientObject& value) {
    char text[valueTextLimit + 1];
    value.printOn(text, sizeof text);
    return text;
}

std::string StatisticCellFormat::formatLength(const TransientObject& value) {
    double metres = TransientObject::isNumberKind(value.getKind()) ? value.getNumber() : 0;
    // An integer is read here, whatever the line above yielded.
    if (value.getKind() == TransientObject::kindInteger)
        metres = value.getInteger();
    PredestSettings::Unit unit = PredestSettings::lengthUnitInEffect();
    // With a factor of 0.001 and the name "mm", 2.5 metres print as "2500.00mm"; a factor of 0 or
    // less skips the division.
    return printed("%.2f%s", unit.factor > 0 ? metres / unit.factor : metres, unit.name);
}
