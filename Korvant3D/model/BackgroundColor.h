// The background of a network's 3D view: a colour word and its brightness mask.
#pragma once

#include "Korvant3D/Korvant3DExport.h"

#include <cstdint>

class ObjFileReader;
class ObjFileWriter;

struct KORVANT_3D_API BackgroundColor {
    std::uint32_t color = 0;
    std::int32_t brightnessMask = 0;

    // One 64-bit number: the mask in the high half, the colour in the low half.
    void writeTo(ObjFileWriter& writer) const;
    bool readFrom(ObjFileReader& reader);
    bool operator==(const BackgroundColor&) const = default;
};
