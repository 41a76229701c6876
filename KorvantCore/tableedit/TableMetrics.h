// The pixel sizes of the table editors' grids, shared by every editor of the process: laid out
// for 96 dots an inch and multiplied by the screen's scale. The scale is measured once; the
// header band and the least row-number width take it when the first editor is made, and keep
// it for the life of the process.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>
#include <string_view>

class DeviceContext;

class KORVANT_CORE_API TableMetrics {
public:
    using DpiSource = int (*)();

    static constexpr int fontCount = 5;

    // Where the scale is measured from (null: the screen). The scale and what took it are
    // forgotten, so that the next editor made measures again.
    static void install(DpiSource source);
    // At each editor's construction; only the first in the process scales the band and the width.
    static void scaleOnce();

    static double scale();
    // Height of the column-number band; y at which the rows start.
    static int headerHeight();
    // Least width of the row-number column.
    static int defaultRowHeaderWidth();
    // Pixels of a column `units` wide, and of a row, in a font kind (the largest font index of
    // the column's or row's formats).
    static int columnPixels(int fontKind, int units);
    static int rowPixels(int fontKind);
    // Pixels of one width unit, whole.
    static int unitPixels(int fontKind);
    // The character height of a table font and its size in points.
    static int fontPixels(int fontIndex);
    static int fontPoints(int fontIndex);
    static constexpr const char* fontFamily = "Tahoma";
    static void selectFont(DeviceContext& context, int fontIndex);
    // Pixels of the text in a table font on the screen.
    static int textWidth(int fontIndex, std::u16string_view text);
};
