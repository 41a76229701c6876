/*
 * Collects cells for the sheet as rows of indices: text, font and number format are first entered
 * in shared tables, and the cell keeps what those calls return. An argument left null goes on as
 * 255 instead of an index.
 */
#include "KorvantCore/dataio/ExcelWriteBuffer.h"

void ExcelWriteBuffer::AddStringCell(const std::string& text, std::uint16_t row,
                                     std::uint16_t column, const ExcelCellFormat* format,
                                     const ExcelFontDescription* font) {
    std::uint32_t index = AddSharedString(text);
    std::uint16_t fontIndex = font ? FindOrAddFont(*font) : 255;
    // Comes last of the lookups because it takes the font index found above.
    std::uint16_t xf = FindOrAddXF(format, fontIndex, 255, 0);
    ++stringCellCount;
    stringCells.push_back({row, column, xf, index});
}

void ExcelWriteBuffer::AddNumberCell(double value, std::uint16_t row, std::uint16_t column,
                                     const ExcelCellFormat* format,
                                     const ExcelFontDescription* font, const char* formatText) {
    std::uint16_t fontIndex = font ? FindOrAddFont(*font) : 255;
    std::uint16_t formatIndex = formatText ? FindOrAddNumberFormat(formatText) : 255;
    std::uint16_t xf = FindOrAddXF(format, fontIndex, formatIndex, 0);
    numberCells.push_back({row, column, xf, value});
}
