/*
 * Turns looks, colours, fonts, number formats and strings into the numbers that cell records refer
 * to them by. A position in a table is the reference, so the find-or-add methods search from the
 * front, return the first match and append when there is none; a full palette instead has a slot
 * replaced. FindOrAddXF and FindOrAddFont both go through AddPaletteColour, so either can change
 * the palette. A number is classified in the other direction, from XF to format index to kind.
 */
#include "KorvantCore/dataio/ExcelRecord.h"

#include <algorithm>
#include <array>
#include <bit>
#include <string_view>

namespace {

// The indexes have gaps: 5 to 8 and 41 to 44, for example, have no row, so NumberKindOfXF looks
// for them in the workbook's own formats. Either spelling leads to the same index: "M/D/YY" and
// "DD.MM.YY" both give 14.
struct BuiltinFormat {
    std::uint16_t index;
    std::uint8_t kind;
    std::string_view text;
    std::string_view localText; // the same format as German settings spell it
};

// The kind in row 0 plays no part in NumberKindOfXF, which answers general for format 0 before it
// looks here.
constexpr BuiltinFormat builtinFormats[] = {
    {0, 3, "", ""},
    {1, 2, "0", "0"},
    {2, 3, "0.00", "0.00"},
    {3, 3, "#,##0", "#,##0"},
    {4, 3, "#,##0.00", "#,##0.00"},
    {9, 3, "0%", "0%"},
    {10, 3, "0.00%", "0.00%"},
    {11, 3, "0.00E+00", "0.00E+00"},
    {12, 3, "#?/?", "#?/?"},
    {13, 3, "#?\?/??", "#?\?/??"},
    {14, 5, "M/D/YY", "DD.MM.YY"},
    {15, 5, "D-MMM-YY", "DD.MMM.YY"},
    {16, 5, "D-MMM", "DD.MMM"},
    {17, 5, "MMM-YY", "MMM.YY"},
    {18, 4, "h:mmAM/PM", "h:mmAM/PM"},
    {19, 4, "h:mm:ssAM/PM", "h:mm:ssAM/PM"},
    {20, 4, "h:mm", "hh:mm"},
    {21, 4, "h:mm:ss", "hh:mm:ss"},
    {22, 6, "M/D/YY h:mm", "DD.MM.YYYY hh:mm"},
    {37, 3, "_(#,##0_);(#,##0)", "#,##0 _$;-#,##0 _$"},
    {38, 3, "_(#,##0_);[Red](#,##0)", "#,##0 _$;[Red]-#,##0 _$"},
    {39, 3, "_(#,##0.00_);(#,##0.00)", "#,##0.00 _$;-#,##0.00 _$"},
    {40, 3, "_(#,##0.00_);[Red](#,##0.00)", "#,##0.00 _$;[Red]-#,##0.00 _$"},
    {45, 4, "mm:ss", "mm:ss"},
    {46, 4, "[h]:mm:ss", "[h]:mm:ss"},
    {47, 4, "mm:ss.0", "mm:ss,0"},
    {48, 3, "##0.0E+0", "##0.0E+0"},
    {49, 1, "@", "@"},
};

// The whole text must match, backslashes included. A format that differs by one space or by the
// case of a letter isn't recognised and counts as general.
struct KindedText {
    std::uint8_t kind;
    std::string_view text;
};

// Custom formats read from a workbook that are known to hold times and dates.
constexpr KindedText dateFormatTexts[] = {
    {4, "h:mm"},
    {4, "h:mm:ss"},
    {4, "dd:hh:mm:ss.000"},
    {5, R"(yyyy\-mm\-dd)"},
    {5, "d/m"},
    {5, "d/m/yy"},
    {5, "dd/mm/yyyy"},
    {5, "dd/mm/yy"},
    {5, R"(d/\ mmm\ yy)"},
    {5, R"(d/\ mmm)"},
    {6, R"(d/m/yy\ h:mm\ AM/PM)"},
    {6, R"(d/m/yy\ h:mm)"},
    {6, R"(d/m/yy\ h:mm:ss\ AM/PM)"},
    {6, R"(d/m/yy\ h:mm:ss)"},
    {6, R"(dd/mm/yyyy\ hh:mm:ss\ AM/PM)"},
    {6, R"(dd/mm/yyyy\ hh:mm:ss)"},
    {6, R"(dd/mm/yyyy\ hh:mm\ AM/PM)"},
    {6, R"(dd/mm/yyyy\ hh:mm)"},
    {6, R"(dd/mm/yyyy\ hh:mm:ss.000)"},
};

// These indexes have no row in builtinFormats, so their kind comes from the numberFormats entries
// made of them.
struct IndexedText {
    std::uint16_t index;
    std::string_view text;
};

// The currency formats a new workbook carries.
constexpr IndexedText newWorkbookFormats[] = {
    {5, R"(#,##0\ "DM";\-#,##0\ "DM")"},
    {6, R"(#,##0\ "DM";[Red]\-#,##0\ "DM")"},
    {7, R"(#,##0.00\ "DM";\-#,##0.00\ "DM")"},
    {8, R"(#,##0.00\ "DM";[Red]\-#,##0.00\ "DM")"},
    {42, R"(_-* #,##0\ "DM"_-;\-* #,##0\ "DM"_-;_-* "-"\ "DM"_-;_-@_-)"},
    {41, R"(_-* #,##0\ _D_M_-;\-* #,##0\ _D_M_-;_-* "-"\ _D_M_-;_-@_-)"},
    {44, R"(_-* #,##0.00\ "DM"_-;\-* #,##0.00\ "DM"_-;_-* "-"??\ "DM"_-;_-@_-)"},
    {43, R"(_-* #,##0.00\ _D_M_-;\-* #,##0.00\ _D_M_-;_-* "-"??\ _D_M_-;_-@_-)"},
};

// The style and cell XFs of a new workbook: font, format, bytes 4-5 and byte 9 of the record.
struct DefaultXF {
    // 0xFFF5 splits into locked 1, hidden 0, style 1 and parent 0xFFF; 0x0001 is a locked cell XF
    // with parent 0.
    std::uint16_t font, format, protection;
    std::uint8_t usedBits;
};

// The order fixes the XF indexes. Of the 21 entries the one cell XF stands at 15, and the first XF
// added later gets 21. The last five refer to formats 43, 41, 9, 44 and 42, which apart from 9 are
// defined in newWorkbookFormats.
constexpr DefaultXF newWorkbookXFs[] = {
    {0, 0, 0xFFF5, 0x00},    {1, 0, 0xFFF5, 0xF4},    {1, 0, 0xFFF5, 0xF4},
    {2, 0, 0xFFF5, 0xF4},    {2, 0, 0xFFF5, 0xF4},    {0, 0, 0xFFF5, 0xF4},
    {0, 0, 0xFFF5, 0xF4},    {0, 0, 0xFFF5, 0xF4},    {0, 0, 0xFFF5, 0xF4},
    {0, 0, 0xFFF5, 0xF4},    {0, 0, 0xFFF5, 0xF4},    {0, 0, 0xFFF5, 0xF4},
    {0, 0, 0xFFF5, 0xF4},    {0, 0, 0xFFF5, 0xF4},    {0, 0, 0xFFF5, 0xF4},
    {0, 0, 0x0001, 0x00},    {1, 0x2B, 0xFFF5, 0xF8}, {1, 0x29, 0xFFF5, 0xF8},
    {1, 0x09, 0xFFF5, 0xF8}, {1, 0x2C, 0xFFF5, 0xF8}, {1, 0x2A, 0xFFF5, 0xF8},
};

// The default palette as red-green-blue, colour indexes 8 to 63.
constexpr std::array<std::uint32_t, 56> defaultPaletteRgb = {
    0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xFF00FF, 0x00FFFF,
    0x800000, 0x008000, 0x000080, 0x808000, 0x800080, 0x008080, 0xC0C0C0, 0x808080,
    0x9999FF, 0x993366, 0xFFFFCC, 0xCCFFFF, 0x660066, 0xFF8080, 0x0066CC, 0xCCCCFF,
    0x000080, 0xFF00FF, 0xFFFF00, 0x00FFFF, 0x800080, 0x800000, 0x008080, 0x0000FF,
    0x00CCFF, 0xCCFFFF, 0xCCFFCC, 0xFFFF99, 0x99CCFF, 0xFF99CC, 0xCC99FF, 0xFFCC99,
    0x3366FF, 0x33CCCC, 0x99CC00, 0xFFCC00, 0xFF9900, 0xFF6600, 0x666699, 0x969696,
    0x003366, 0x339966, 0x003300, 0x333300, 0x993300, 0x993366, 0x333399, 0x333333,
};

// The colours that are never given away once replaced: black, red, green, blue and their
// mixtures (0x00BBGGRR).
constexpr std::uint32_t basicColours[] = {0x000000, 0x0000FF, 0x00FF00, 0xFF0000,
                                          0x00FFFF, 0xFF00FF, 0xFFFF00};

// The table above is written red first, the palette holds blue first: 0xFF6600 becomes 0x0066FF.
constexpr std::uint32_t bgrOf(std::uint32_t rgb) {
    return ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
}

const BuiltinFormat* builtinOf(std::uint16_t index) {
    for (const BuiltinFormat& format : builtinFormats)
        if (format.index == index)
            return &format;
    return nullptr;
}

// Whether two entries look the same; the used flags for borders and protection are never set
// by the export and must be clear.
bool sameLook(const ExcelXF& a, const ExcelXF& b) {
    // The first argument is the entry FindOrAddXF has just built, whose parent is 0. Asking for
    // parent 0 in the other one too keeps a cell from being given one of the style XFs, whose
    // parent is 0xFFF.
    return a.font == b.font && a.format == b.format && a.topBorder == b.topBorder &&
           a.leftBorder == b.leftBorder && a.bottomBorder == b.bottomBorder &&
           a.rightBorder == b.rightBorder && a.diagonalLine == b.diagonalLine &&
           a.topColour == b.topColour && a.leftColour == b.leftColour &&
           a.bottomColour == b.bottomColour && a.rightColour == b.rightColour &&
           a.diagonalColour == b.diagonalColour && a.diagonalDown == b.diagonalDown &&
           a.diagonalUp == b.diagonalUp && a.fillPattern == b.fillPattern &&
           a.patternColour == b.patternColour && a.patternBackground == b.patternBackground &&
           a.horizontal == b.horizontal && a.vertical == b.vertical && a.rotation == b.rotation &&
           a.indent == b.indent && a.shrinkToFit == b.shrinkToFit && a.merged == b.merged &&
           a.wrap == b.wrap && a.locked == b.locked && a.hidden == b.hidden && a.style == b.style &&
           b.parent == 0 && a.formatUsed == b.formatUsed && a.alignmentUsed == b.alignmentUsed &&
           a.patternUsed == b.patternUsed && !b.borderUsed && !b.protectionUsed;
}

} // namespace

// The palette is usable from the start; a PALETTE record read later replaces it.
ExcelRecord::ExcelRecord() {
    InitPalette();
}

ExcelRecord::~ExcelRecord() = default;

// Appends without clearing, so the palette must be empty: a second call would make it 112 colours
// long, past the 56 that AddPaletteColour counts with.
void ExcelRecord::InitPalette() {
    for (std::uint32_t rgb : defaultPaletteRgb)
        palette.push_back(bgrOf(rgb));
}

// Appends to fonts, numberFormats and xfs, which must be empty: the default XFs name fonts 0 to 2
// and one another's order by position, and these would shift behind entries already there.
void ExcelRecord::SetNewWorkbookDefaults() {
    ExcelFont font;
    font.colour = 0x7FFF;
    font.weight = 400;
    fonts.insert(fonts.end(), 4, font);
    for (const IndexedText& format : newWorkbookFormats)
        numberFormats.push_back({format.index, 1, excelReal, std::string(format.text)});
    for (const DefaultXF& entry : newWorkbookXFs) {
        ExcelXF xf;
        xf.font = entry.font;
        xf.format = entry.format;
        xf.locked = entry.protection & 0x01;
        xf.hidden = (entry.protection >> 1) & 0x01;
        xf.style = (entry.protection >> 2) & 0x01;
        xf.parent = static_cast<std::uint16_t>(entry.protection >> 4);
        xf.horizontal = 0;
        xf.vertical = 2; // bottom
        // 64 and 65 lie past 63, the last palette index, so paletteColour finds no colour for
        // them.
        xf.patternColour = 64;
        xf.patternBackground = 65;
        // A style XF keeps the used flags inverted in the file.
        std::uint8_t used = xf.style ? static_cast<std::uint8_t>(~entry.usedBits) : entry.usedBits;
        // In a style XF 0xF4 inverts to 0x0B, which sets fontUsed alone, and 0xF8 inverts to 0x07,
        // which sets formatUsed alone. 0x00 sets all six flags in a style XF and none in a cell
        // XF.
        xf.formatUsed = used & 0x04;
        xf.fontUsed = used & 0x08;
        xf.alignmentUsed = used & 0x10;
        xf.borderUsed = used & 0x20;
        xf.patternUsed = used & 0x40;
        xf.protectionUsed = used & 0x80;
        xfs.push_back(xf);
    }
}

// An XF index past the table gives general, so a cell with a bad reference is still delivered.
// Callers take general as "the format doesn't say" and may then decide by the value itself.
std::uint8_t ExcelRecord::NumberKindOfXF(std::uint32_t index) const {
    if (index >= xfs.size() || xfs[index].format == 0)
        return excelGeneral;
    std::uint16_t format = xfs[index].format;
    // The built-in table goes first: index 14 is a date even if the workbook has a FORMAT record
    // of its own for 14.
    if (const BuiltinFormat* builtin = builtinOf(format))
        return builtin->kind;
    for (const ExcelNumberFormat& entry : numberFormats)
        if (entry.index == format)
            return entry.kind;
    return excelGeneral;
}

std::uint8_t ExcelRecord::NumberKindOfFormatText(const std::string& text) {
    for (const KindedText& entry : dateFormatTexts)
        if (entry.text == text)
            return entry.kind;
    return excelGeneral;
}

// 0 stands for no match, which lets FindOrAddNumberFormat use the result as a condition.
std::uint16_t ExcelRecord::FindBuiltinNumberFormat(const std::string& text) {
    for (const BuiltinFormat& format : builtinFormats)
        if (format.text == text || format.localText == text)
            return format.index;
    return 0;
}

std::uint16_t ExcelRecord::FindOrAddNumberFormat(const std::string& text) {
    if (std::uint16_t builtin = FindBuiltinNumberFormat(text))
        return builtin;
    for (const ExcelNumberFormat& entry : numberFormats)
        if (entry.text == text)
            return entry.index;
    // Numbering starts at 164 and is moved past the highest custom index when FORMAT records are
    // read, so a new index doesn't collide with one already in the workbook.
    std::uint16_t index = nextCustomFormat++;
    numberFormats.push_back({index, 23, excelGeneral, text});
    return index;
}

// Returns a colour index, which is the position plus 8, or 0 when the colour can't be placed. 0 is
// below the palette's range and so can't be mistaken for a colour.
std::uint16_t ExcelRecord::AddPaletteColour(std::uint32_t colour) {
    auto found = std::find(palette.begin(), palette.end(), colour);
    if (found != palette.end())
        return static_cast<std::uint16_t>(found - palette.begin() + 8);
    // A palette read from a workbook may be shorter than 56, and its free places are used up
    // before a colour is replaced.
    if (palette.size() < 56) {
        palette.push_back(colour);
        return static_cast<std::uint16_t>(palette.size() - 1 + 8);
    }
    // Replacement starts at position 1 and moves forward once through the palette. With the
    // default palette the first new colour takes index 9, the next 10, and after position 55 the
    // answer is 0. A basic colour missing from a full palette also gets 0 and leaves the cursor
    // where it is.
    std::uint32_t candidate = paletteCursor + 1;
    if (candidate >= 56 || std::ranges::find(basicColours, colour) != std::end(basicColours))
        return 0;
    paletteCursor = candidate;
    palette[candidate] = colour;
    return static_cast<std::uint16_t>(candidate + 8);
}

// With the 56 default colours, indexes 8 to 63 succeed and 64 fails. On failure the target keeps
// its value.
bool ExcelRecord::paletteColour(std::uint32_t index, std::uint32_t& colour) const {
    if (index < 8 || index - 8 >= palette.size())
        return false;
    colour = palette[index - 8];
    return true;
}

// Equal texts share one entry, so the result can be lower than the last position. The search is
// linear and takes longer as the table grows.
std::uint32_t ExcelRecord::AddSharedString(const std::string& text) {
    auto found = std::find(sharedStrings.begin(), sharedStrings.end(), text);
    if (found != sharedStrings.end())
        return static_cast<std::uint32_t>(found - sharedStrings.begin());
    sharedStrings.push_back(text);
    return static_cast<std::uint32_t>(sharedStrings.size() - 1);
}

std::uint16_t ExcelRecord::FindOrAddFont(const ExcelFontDescription& description) {
    ExcelFont font = description.font;
    // The colour must be settled before the search, since fonts are compared with their colour
    // index. The colour field of the description's font is not used: without an RGB colour the
    // index is 0.
    font.colour = description.colourGiven ? AddPaletteColour(description.colour) : 0;
    auto found = std::find(fonts.begin(), fonts.end(), font);
    std::size_t position = static_cast<std::size_t>(found - fonts.begin());
    if (found == fonts.end())
        fonts.push_back(font);
    // BIFF font numbering leaves out 4, so position 4, the first after a new workbook's four
    // default fonts, is index 5.
    return static_cast<std::uint16_t>(position + 1);
}

// Builds the complete entry first, palette indexes included, and then looks for an equal one, so
// cells that look alike share an XF.
std::uint16_t ExcelRecord::FindOrAddXF(const ExcelCellFormat* description, std::uint16_t font,
                                       std::uint16_t format, std::uint8_t style) {
    // 255 stands for "not given" in the font, the format and the result alike.
    if (!description && font == 255 && format == 255)
        return 255;
    ExcelXF xf;
    xf.font = font;
    xf.format = format;
    xf.formatUsed = format != 255;
    xf.fontUsed = font != 255;
    xf.style = style;
    const ExcelCellFormat& look = description ? *description : defaultCellFormat;
    // Alignment counts as set just for a description with a horizontal value; the default look
    // never sets the flag.
    xf.alignmentUsed = description && description->horizontal != 0;
    xf.topBorder = look.topBorder;
    xf.leftBorder = look.leftBorder;
    xf.bottomBorder = look.bottomBorder;
    xf.rightBorder = look.rightBorder;
    xf.diagonalLine = look.diagonalLine;
    xf.topColour = look.topColour;
    xf.leftColour = look.leftColour;
    xf.bottomColour = look.bottomColour;
    xf.rightColour = look.rightColour;
    xf.diagonalColour = look.diagonalColour;
    xf.diagonalDown = look.diagonalDown;
    xf.diagonalUp = look.diagonalUp;
    xf.fillPattern = look.fillPattern;
    xf.patternColour = look.patternColour;
    xf.patternBackground = look.patternBackground;
    xf.horizontal = look.horizontal;
    xf.vertical = look.vertical;
    xf.rotation = look.rotation;
    xf.indent = look.indent;
    xf.shrinkToFit = look.shrinkToFit;
    xf.merged = look.merged;
    xf.wrap = look.wrap;
    xf.locked = look.locked;
    xf.hidden = look.hidden;
    if (description) {
        // The place of the flag's bit picks the colour: diagonal is 0x40, bit 6, so colours[6]. A
        // given colour overrides the index copied above.
        auto given = [&](std::uint8_t flag, std::uint16_t& target) {
            if (description->coloursGiven & flag)
                target = AddPaletteColour(description->colours[std::countr_zero(flag)]);
        };
        given(ExcelCellFormat::fillBackground, xf.patternBackground);
        given(ExcelCellFormat::top, xf.topColour);
        given(ExcelCellFormat::bottom, xf.bottomColour);
        given(ExcelCellFormat::left, xf.leftColour);
        given(ExcelCellFormat::right, xf.rightColour);
        given(ExcelCellFormat::diagonal, xf.diagonalColour);
        if (description->coloursGiven & ExcelCellFormat::fill) {
            std::uint16_t index = AddPaletteColour(description->colours[0]);
            std::uint32_t colour = 0;
            // A white fill, or one that found no palette slot, leaves patternUsed clear, and
            // EncodeXF then writes pattern 0 whatever fillPattern says.
            if (index != 0 && paletteColour(index, colour) && colour != white) {
                xf.patternColour = index;
                xf.patternUsed = true;
            }
        }
    }
    for (std::size_t i = 0; i < xfs.size(); ++i)
        if (sameLook(xf, xfs[i]))
            return static_cast<std::uint16_t>(i);
    xfs.push_back(xf);
    return static_cast<std::uint16_t>(xfs.size() - 1);
}

// No colour is given, so FindOrAddFont will use colour index 0 for it.
ExcelFontDescription ExcelRecord::DefaultFontDescription() const {
    return ExcelFontDescription{defaultFont, false, 0};
}

void ExcelRecord::AddSheetName(const std::string& name) {
    for (ExcelSheet& sheet : sheets)
        if (sameNameNoAsciiCase(sheet.name, name)) {
            // A sheet that exists keeps its place, its visibility and the spelling of its name;
            // position 0 marks it to be written anew.
            sheet.bofPosition = 0;
            return;
        }
    sheets.push_back({0, 0, 0, name});
}

bool ExcelRecord::sameNameNoAsciiCase(std::string_view a, std::string_view b) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    // The sizes are compared first because std::equal reads as many characters from b as a has.
    // Bytes outside A to Z stay as they are, so in UTF-8 an accented capital and its small letter
    // differ.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [&](char x, char y) { return lower(x) == lower(y); });
}
