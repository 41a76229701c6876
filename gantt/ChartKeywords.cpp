/*
 * Recognises a statement by comparing the first word of a line with a fixed table, and finds the
 * name for an id in the same table. Both searches go row by row and take the first match.
 */
#include "gantt/ChartKeywords.h"

namespace gantt {

// The searches stop at the row with noKeyword, not at the array's size, so that row must stay
// last. The rows are not sorted by id (33 and 34 follow 4), so an id cannot serve as an index.
const ChartKeywordRow chartKeywords[] = {
    {commentKeyword, "//"},
    {layerKeyword, "$LAYER"},
    {startDateKeyword, "$STARTDATE"},
    {endDateKeyword, "$ENDDATE"},
    {daylightSavingStartKeyword, "$DST_STARTDATE"},
    {daylightSavingEndKeyword, "$DST_ENDDATE"},
    {noSaveKeyword, "$NOSAVE"},
    {noPartNumberKeyword, "$NOPARTNO"},
    {noStandaloneKeyword, "$NOSTANDALONE"},
    {noChangeViewKeyword, "$NOCHANGEVIEW"},
    {noModifyKeyword, "$NOMODIFY"},
    {nonWorkIntervalKeyword, "$NONWORKINTERVAL"},
    {autoGroupKeyword, "$AUTOGROUP"},
    {plausibilityByResourceKeyword, "$PLAUSIBILITY_RES"},
    {plausibilityByOrderKeyword, "$PLAUSIBILITY_ORD"},
    {plausibilityAutomaticKeyword, "$PLAUSIBILITY_AUTO"},
    {projectCommentKeyword, "$PROJECT_COMMENT"},
    {numberWidthKeyword, "$TABLE_NUM_WIDTH"},
    {nameWidthKeyword, "$TABLE_NAME_WIDTH"},
    {tableFontSizeKeyword, "$FONT_SIZE_TABLE"},
    {barFontSizeKeyword, "$FONT_SIZE_BAR"},
    {gridKeyword, "$GRID"},
    {alignmentKeyword, "$ALIGNMENT"},
    {timeMarkKeyword, "$TIME_MARK"},
    {fitTextKeyword, "$FIT_TEXT_INTO_BAR"},
    {zoomKeyword, "$ZOOM"},
    {scrollPositionKeyword, "$SCROLLPOS"},
    {plausibilityMethodKeyword, "$PLAUSIBILITY_METHOD"},
    {firstTitleKeyword, "$TABLE_TITLE1"},
    {secondTitleKeyword, "$TABLE_TITLE2"},
    {colourKeyword, "$COLOR"},
    {linkKeyword, "$LINK"},
    {resourceKeyword, "$RESOURCE"},
    {orderKeyword, "$ORDER"},
    {noKeyword, ""},
};

namespace {

std::size_t separatorOf(std::string_view line) {
    // The kind of separator counts before its position: a tab anywhere wins over an earlier blank.
    // An item line whose resource is "Press 1" thus has that whole name as its first word, not
    // "Press".
    for (const char separator : {'\t', ' ', '\n'})
        if (const std::size_t at = line.find(separator); at != std::string_view::npos)
            return at;
    return std::string_view::npos;
}

} // namespace

std::string_view firstWord(std::string_view line) {
    return line.substr(0, separatorOf(line));
}

std::string withTabbedFirstWord(std::string_view line) {
    std::string tabbed(line);
    // The interpreter looks for a statement's text behind the first tab, so "$PROJECT_COMMENT new
    // hall" needs its first blank turned into one; the later blanks stay part of the text.
    if (const std::size_t at = separatorOf(line); at != std::string_view::npos)
        tabbed[at] = '\t';
    return tabbed;
}

int lookupKeyword(std::string_view line) {
    const std::string_view word = firstWord(line);
    for (const ChartKeywordRow* row = chartKeywords; row->id != noKeyword; ++row)
        if (word == row->name)
            return row->id;
    return noKeyword;
}

std::string_view keywordName(int id) {
    for (const ChartKeywordRow* row = chartKeywords; row->id != noKeyword; ++row)
        if (row->id == id)
            return row->name;
    return {};
}

} // namespace gantt
