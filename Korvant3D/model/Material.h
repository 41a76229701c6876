// The appearance of a surface as four colour words 0x00BBGGRR whose top bytes carry more: the
// diffuse colour's the opacity, the ambient colour's whether the object uses the material (0)
// or not, the specular colour's the shininess. All ones means "not set".
#pragma once

#include "Korvant3D/Korvant3DExport.h"

#include <cstdint>

class ObjFileReader;
class ObjFileWriter;

struct KORVANT_3D_API Material {
    static constexpr std::uint32_t notSet = 0xFFFFFFFF;

    std::uint32_t diffuse = 0xFFCCCCCC;
    std::uint32_t ambient = 0x00292929;
    std::uint32_t specular = 0x33000000;
    std::uint32_t emissive = 0;

    // Not in use, as the appearance pages write it.
    static Material withoutMaterial() { return {0xFFCCCCCC, 0xFF292929, 0x33000000, 0}; }

    bool isOwn() const { return ambient < 0x01000000; }
    void setOwn(bool own) { ambient = (ambient & 0x00FFFFFF) | (own ? 0 : 0x01000000); }
    double transparency() const { return (255 - (diffuse >> 24)) / 255.0; }
    double shininess() const { return (specular >> 24) / 255.0; }

    // The four words as unsigned decimals; read back from their low 32 bits.
    void writeTo(ObjFileWriter& writer) const;
    bool readFrom(ObjFileReader& reader);
    // The colours, the opacity, the shininess and whether own; not the rest of the top bytes.
    bool operator==(const Material& other) const;

    // Fractions outside 0 to 1 wrap round in their byte; a value that is no number changes
    // nothing. A colour word takes the low 24 bits of the colour and keeps its top byte.
    void setTransparency(double transparency);
    void setShininess(double shininess);
    static void setColour(std::uint32_t& word, std::uint32_t colour) {
        word = (word & 0xFF000000u) | (colour & 0x00FFFFFFu);
    }
    static std::uint32_t colourOf(std::uint32_t word) { return word & 0x00FFFFFFu; }
    // Opaque in the colour, no other colour and no shine, in use; the emissive top byte stays.
    void activateWithColour(std::uint32_t colour);
};
