// One workbook as the native workbook reader and writer see it: the record just read with its
// fields, and the workbook-global tables that cell records refer to (sheets, shared strings,
// extended formats, fonts, palette, number formats). Also how numbers are classified by their
// format and how formats, fonts, colours and strings are found or added.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// What a delivered cell value is, by its record and number format.
enum ExcelCellKind : std::uint8_t {
    excelGeneral = 0,
    excelText = 1,
    excelInteger = 2,
    excelReal = 3,
    excelTime = 4,
    excelDate = 5,
    excelDateTime = 6,
    excelBoolean = 7,
    excelError = 8,
};

// Record ids the reader hands to its callers, and its end-of-stream id.
namespace ExcelId {
inline constexpr std::uint16_t bof = 0x0809, eof = 0x000A, continued = 0x003C, sst = 0x00FC,
                               xf = 0x00E0, font = 0x0031, palette = 0x0092, format = 0x041E,
                               boundSheet = 0x0085, supBook = 0x01AE, window1 = 0x003D,
                               mulRk = 0x00BD, colInfo = 0x007D, row = 0x0208, formula = 0x0006,
                               string = 0x0207, blank = 0x0201, mulBlank = 0x00BE, label = 0x0204,
                               labelSst = 0x00FD, dimensions = 0x0200, number = 0x0203,
                               boolErr = 0x0205, rk = 0x027E, defColWidth = 0x0055,
                               endOfStream = 0x0FFF;
inline constexpr std::uint16_t bofGlobals = 0x0005, bofWorksheet = 0x0010;
} // namespace ExcelId

struct ExcelXF {
    std::uint16_t font = 0, format = 0;
    std::uint8_t topBorder = 0, leftBorder = 0, bottomBorder = 0, rightBorder = 0, diagonalLine = 0;
    std::uint16_t topColour = 0, leftColour = 0, bottomColour = 0, rightColour = 0,
                  diagonalColour = 0;
    bool diagonalDown = false, diagonalUp = false;
    std::uint8_t fillPattern = 0;
    std::uint16_t patternColour = 0, patternBackground = 0;
    std::uint8_t horizontal = 0, vertical = 0, rotation = 0, indent = 0, shrinkToFit = 0,
                 merged = 0, wrap = 0, locked = 0, hidden = 0;
    std::uint8_t style = 0;
    std::uint16_t parent = 0;
    // Which attributes this XF sets, as the file's bits 2-7 of byte 9 say for a cell XF.
    bool formatUsed = false, fontUsed = false, alignmentUsed = false, borderUsed = false,
         patternUsed = false, protectionUsed = false;
};

struct ExcelFont {
    std::uint16_t height = 200, options = 0, colour = 0, weight = 200, escapement = 0;
    std::uint8_t underline = 0, family = 0, charset = 0, reserved = 0;
    std::string name = "Arial";

    bool operator==(const ExcelFont&) const = default;
};

// A font an export asks for: a font entry with an RGB colour when one is given.
struct ExcelFontDescription {
    ExcelFont font;
    bool colourGiven = false;
    std::uint32_t colour = 0; // 0x00BBGGRR
};

// The appearance an export asks for a cell.
struct ExcelCellFormat {
    enum ColourGiven : std::uint8_t {
        fill = 0x01,
        fillBackground = 0x02,
        top = 0x04,
        bottom = 0x08,
        left = 0x10,
        right = 0x20,
        diagonal = 0x40,
    };
    std::uint8_t topBorder = 0, leftBorder = 0, bottomBorder = 0, rightBorder = 0, diagonalLine = 0;
    std::uint16_t topColour = 0, leftColour = 0, bottomColour = 0, rightColour = 0,
                  diagonalColour = 0;
    bool diagonalDown = false, diagonalUp = false;
    std::uint8_t fillPattern = 1;
    std::uint16_t patternColour = 0, patternBackground = 0;
    std::uint8_t horizontal = 0, vertical = 1, rotation = 0, indent = 0, shrinkToFit = 0,
                 merged = 0, wrap = 0, locked = 0, hidden = 0;
    std::uint8_t coloursGiven = 0;
    // By the flags above, bit n for flag 1 << n.
    std::uint32_t colours[7] = {};
};

struct ExcelNumberFormat {
    std::uint16_t index = 0;
    std::uint8_t tag = 23; // 1 for the defaults of a new workbook
    std::uint8_t kind = 0;
    std::string text;
};

struct ExcelSheet {
    std::uint32_t offsetField = 0; // where the writer put this sheet's BOF position
    std::uint32_t bofPosition = 0; // in the workbook read; 0: written anew
    std::uint16_t visibility = 0;  // low byte visibility, high byte sheet type
    std::string name;
};

struct ExcelRkValue {
    bool isInteger = false;
    std::int32_t integer = 0;
    double real = 0;
};

struct ExcelMulRkItem {
    std::uint16_t xf = 0;
    ExcelRkValue value;
    std::uint8_t kind = 0;
};

class KORVANT_CORE_API ExcelRecord {
public:
    ExcelRecord();
    virtual ~ExcelRecord();

    // The 56 colours of the default palette, colour indexes 8 to 63.
    void InitPalette();
    void SetNewWorkbookDefaults();

    std::uint8_t NumberKindOfXF(std::uint32_t xf) const;
    static std::uint8_t NumberKindOfFormatText(const std::string& text);
    static std::uint16_t FindBuiltinNumberFormat(const std::string& text);
    std::uint16_t FindOrAddNumberFormat(const std::string& text);
    std::uint16_t AddPaletteColour(std::uint32_t colour);
    std::uint32_t AddSharedString(const std::string& text);
    std::uint16_t FindOrAddFont(const ExcelFontDescription& description);
    std::uint16_t FindOrAddXF(const ExcelCellFormat* description, std::uint16_t font,
                              std::uint16_t format, std::uint8_t style);
    ExcelFontDescription DefaultFontDescription() const;
    void AddSheetName(const std::string& name);
    // Names of sheets and streams as the workbook compares them: ASCII letters without regard to
    // case, every other character exactly.
    static bool sameNameNoAsciiCase(std::string_view a, std::string_view b);
    // The RGB colour of a palette colour index (8-63), or none.
    bool paletteColour(std::uint32_t index, std::uint32_t& colour) const;

    // The record last delivered.
    std::uint16_t recordId = 0;
    bool continued = false;
    struct Bof {
        std::uint16_t version = 0, type = 0, build = 0, year = 0;
        std::uint32_t history = 0, lowestVersion = 0;
    } bof;
    std::uint16_t row = 0, column = 0, xf = 0;
    std::uint8_t kind = 0;
    std::uint8_t boolValue = 0, errorFlag = 0; // BOOLERR
    double number = 0;                         // NUMBER, FORMULA
    std::uint16_t formulaValue = 0;            // boolean or error code of a FORMULA result
    std::uint32_t sharedString = 0;            // LABELSST
    ExcelRkValue rk;
    std::uint8_t rkKind = 0;
    std::uint16_t formulaOptions = 0;
    std::uint16_t firstColumn = 0, lastColumn = 0; // MULRK, MULBLANK
    struct Row {
        std::uint16_t row = 0, firstColumn = 0, endColumn = 0, height = 0, reserved1 = 0,
                      reserved2 = 0, options = 0, xf = 0;
    } rowRecord;
    struct ColInfo {
        std::uint16_t firstColumn = 0, lastColumn = 0, width = 0, xf = 0, options = 0, reserved = 0;
    } colInfo;
    struct Dimensions {
        std::uint32_t firstRow = 0, endRow = 0;
        std::uint16_t firstColumn = 0, endColumn = 0;
    } dimensions;
    std::string text;
    // The text of a LABEL or STRING goes on in a CONTINUE record; the text field holds it once
    // complete.
    bool textPending = false;

    // Workbook globals.
    std::vector<ExcelSheet> sheets;
    std::vector<std::string> externalSheets;
    std::string externalWorkbook;
    std::vector<std::string> sharedStrings;
    std::vector<ExcelXF> xfs;
    std::vector<std::uint16_t> mulBlankXfs;
    std::vector<ExcelFont> fonts;
    std::vector<std::uint32_t> palette; // 0x00BBGGRR; position p is colour index p + 8
    std::vector<ExcelNumberFormat> numberFormats;
    std::uint16_t nextCustomFormat = 164;
    std::vector<ExcelMulRkItem> mulRkItems;
    std::uint16_t defaultColumnWidth = 10;
    ExcelFont defaultFont;
    ExcelCellFormat defaultCellFormat;
    static constexpr std::uint32_t white = 0xFFFFFF;
    std::uint32_t paletteCursor = 0;
};
