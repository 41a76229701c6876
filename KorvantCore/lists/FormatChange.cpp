/*
 * Translates between the level-specific bits of a change mask and the level-free attribute bits of
 * a format entry. Both directions walk the same table, so a new attribute needs one row there to
 * work in ofMask and toMask alike.
 */
#include "KorvantCore/lists/FormatChange.h"

namespace {

struct LevelBits {
    std::uint32_t attribute;
    // Indexed by FormatChange::Level; 0 means the attribute has no bit at that level and so never
    // matches.
    std::uint32_t bits[3]; // column, row, cell
};

constexpr LevelBits levelBits[] = {
    {FormatAttribute::font,
     {FormatChange::columnFont, FormatChange::rowFont, FormatChange::cellFont}},
    {FormatAttribute::fieldColour,
     {FormatChange::columnFieldColour, FormatChange::rowFieldColour,
      FormatChange::cellFieldColour}},
    {FormatAttribute::fontColour,
     {FormatChange::columnFontColour, FormatChange::rowFontColour, FormatChange::cellFontColour}},
    {FormatAttribute::permission,
     {FormatChange::columnPermission, FormatChange::rowPermission, FormatChange::cellPermission}},
    {FormatAttribute::justification,
     {FormatChange::columnJustification, FormatChange::rowJustification,
      FormatChange::cellJustification}},
    {FormatAttribute::covered, {FormatChange::columnCovered, FormatChange::rowCovered, 0}},
    {FormatAttribute::width, {FormatChange::columnWidth, 0, 0}},
    {FormatAttribute::dataType, {FormatChange::dataType, FormatChange::dataType, 0}},
    {FormatAttribute::withTree, {FormatChange::withTree, FormatChange::withTree, 0}},
    {FormatAttribute::singleKey, {FormatChange::singleKey, FormatChange::singleKey, 0}},
    {FormatAttribute::formatString, {FormatChange::formatString, FormatChange::formatString, 0}},
    {FormatAttribute::prototype, {FormatChange::prototype, FormatChange::prototype, 0}},
    {FormatAttribute::xmlAttribute, {FormatChange::xmlAttribute, FormatChange::xmlAttribute, 0}},
};

} // namespace

// Bits of other levels are ignored: mask 0x1080 holds rowFont and cellFont, and level 1 matches
// only 0x80, giving font. The level must be 0 to 2, as it indexes the row unchecked.
std::uint32_t FormatAttribute::ofMask(std::uint32_t mask, int level) {
    std::uint32_t attributes = 0;
    for (const LevelBits& row : levelBits)
        if (row.bits[level] & mask)
            attributes |= row.attribute;
    return attributes;
}

// Attributes without a bit at the level drop out: font and covered (0x21) at cell level give just
// cellFont, 0x1000.
std::uint32_t FormatAttribute::toMask(std::uint32_t attributes, int level) {
    std::uint32_t mask = 0;
    for (const LevelBits& row : levelBits)
        if (row.attribute & attributes)
            mask |= row.bits[level];
    return mask;
}
