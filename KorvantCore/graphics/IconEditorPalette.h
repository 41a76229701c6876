// The icon editor's 20 colours in two columns of ten, saved with the model in the block
// "colorpalette". A new model starts with the built-in colours again; files too old to carry a
// palette get them too.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <array>
#include <cstdint>

class ObjFileReader;
class ObjFileWriter;

class KORVANT_CORE_API IconEditorPalette {
public:
    static constexpr int size = 20;
    // Colour values (red lowest), left column 0 to 9, right column 10 to 19.
    static const std::array<std::uint32_t, size>& builtInColors();

    // The one palette of the process.
    static IconEditorPalette& global();

    std::uint32_t color(int entry) const { return colors_[entry]; }
    void setColor(int entry, std::uint32_t color) { colors_[entry] = color; }
    void reset() { colors_ = builtInColors(); }

    void writeTo(ObjFileWriter& writer) const;
    // The block when it comes next; nothing read otherwise.
    void readFrom(ObjFileReader& reader);

private:
    std::array<std::uint32_t, size> colors_ = builtInColors();
};
