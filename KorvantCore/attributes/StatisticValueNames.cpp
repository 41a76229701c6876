/*
 * Looks up statistic values by their English member names, through a map built on first use, to
 * translate them and to choose their cell format.
 */
#include "KorvantCore/attributes/StatisticValueNames.h"

#include "KorvantCore/registry/MemberRow.h"

#include <string>
#include <unordered_map>

namespace {

// Keys and pointers refer into the rows of all(), so those must outlive the map. Of two rows with
// the same name the first is kept.
const std::unordered_map<std::string_view, const StatisticValueName*>& byEnglishName() {
    static const auto map = [] {
        std::unordered_map<std::string_view, const StatisticValueName*> made;
        for (const StatisticValueName& row : StatisticValueNames::all())
            made.emplace(row.english, &row);
        return made;
    }();
    return map;
}

} // namespace

const StatisticValueName* StatisticValueNames::find(std::string_view english) {
    auto found = byEnglishName().find(english);
    return found == byEnglishName().end() ? nullptr : found->second;
}

const char* StatisticValueNames::inModelLanguage(const char* english) {
    const StatisticValueName* row = find(english);
    if (row && row->german && modelLanguage == memberGerman)
        return row->german;
    return english;
}

// "Portion" counts anywhere in the name, in this letter case, and is tested before the exact
// names.
StatisticValueNames::Formatter StatisticValueNames::formatterOf(std::string_view english) {
    if (english.find("Portion") != std::string_view::npos || english == "StatRelativeOccupation" ||
        english == "StatRelativeOccupationIR")
        return Formatter::percent;
    if (english == "StatTraveledDistance")
        return Formatter::length;
    return Formatter::value;
}
