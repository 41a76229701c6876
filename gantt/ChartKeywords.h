// The keywords of the chart file's lines and of the core's option lines, by the id the line
// interpreter switches on; the first word of a line, which decides whether it is a statement.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace gantt {

enum ChartKeyword : std::int32_t {
    noKeyword = 0,
    commentKeyword = 1,
    layerKeyword = 2,
    startDateKeyword = 3,
    endDateKeyword = 4,
    noSaveKeyword = 5,
    noPartNumberKeyword = 6,
    noStandaloneKeyword = 7,
    noChangeViewKeyword = 8,
    noModifyKeyword = 9,
    nonWorkIntervalKeyword = 10,
    autoGroupKeyword = 11,
    plausibilityByResourceKeyword = 12,
    plausibilityByOrderKeyword = 13,
    plausibilityAutomaticKeyword = 14,
    projectCommentKeyword = 15,
    numberWidthKeyword = 16,
    nameWidthKeyword = 17,
    tableFontSizeKeyword = 18,
    barFontSizeKeyword = 19,
    gridKeyword = 20,
    alignmentKeyword = 21,
    timeMarkKeyword = 22,
    fitTextKeyword = 23,
    zoomKeyword = 24,
    scrollPositionKeyword = 25,
    plausibilityMethodKeyword = 26,
    firstTitleKeyword = 27,
    secondTitleKeyword = 28,
    colourKeyword = 29,
    linkKeyword = 30,
    resourceKeyword = 31,
    orderKeyword = 32,
    daylightSavingStartKeyword = 33,
    daylightSavingEndKeyword = 34,
};

struct ChartKeywordRow {
    std::int32_t id;
    char name[64];
};

// In their fixed order, ended by a row with id 0 and an empty name.
extern const ChartKeywordRow chartKeywords[];

// The text before the first tab; without a tab before the first blank; without either before
// the line feed; else the whole line.
std::string_view firstWord(std::string_view line);
// The line with the separator behind the first word made a tab.
std::string withTabbedFirstWord(std::string_view line);
// The id of the line's first word, compared exactly; 0 when it is no keyword.
int lookupKeyword(std::string_view line);
// The keyword of an id, empty for none.
std::string_view keywordName(int id);

} // namespace gantt
