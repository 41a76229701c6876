// The one worksheet an export writes, collected before the workbook is written: its cells by
// kind, its column entries, and through ExcelRecord the shared strings, fonts and formats they
// use.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/dataio/ExcelRecord.h"

#include <optional>

class KORVANT_CORE_API ExcelWriteBuffer : public ExcelRecord {
public:
    struct Column {
        std::uint16_t firstColumn = 0, lastColumn = 0, width = 0, xf = 0, options = 0, reserved = 0;
    };
    struct StringCell {
        std::uint16_t row, column, xf;
        std::uint32_t sharedString;
    };
    struct NumberCell {
        std::uint16_t row, column, xf;
        double value;
    };
    // An integer an RK record holds: 30 bits, from rkMin to rkMax.
    struct IntegerCell {
        static constexpr std::int32_t rkMin = -(1 << 29);
        static constexpr std::int32_t rkMax = (1 << 29) - 1;
        std::uint16_t row, column, xf;
        std::int32_t value;
    };
    struct BooleanCell {
        std::uint16_t row, column, xf;
        std::uint8_t value;
    };
    struct EmptyCell {
        std::uint16_t row, column, xf;
    };

    void AddStringCell(const std::string& text, std::uint16_t row, std::uint16_t column,
                       const ExcelCellFormat* format, const ExcelFontDescription* font);
    void AddNumberCell(double value, std::uint16_t row, std::uint16_t column,
                       const ExcelCellFormat* format, const ExcelFontDescription* font,
                       const char* formatText);

    std::vector<Column> columns;
    std::vector<StringCell> stringCells;
    std::vector<NumberCell> numberCells;
    std::vector<IntegerCell> integerCells;
    std::vector<BooleanCell> booleanCells;
    std::vector<EmptyCell> emptyCells;
    std::uint32_t stringCellCount = 0;
};
