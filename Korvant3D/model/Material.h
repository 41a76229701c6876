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

    bool isOwn() const { return ambient < 0x01000000; }
    void setOwn(bool own) { ambient = (ambient & 0x00FFFFFF) | (own ? 0 : 0x01000000); }
    double transparency() const { return (255 - (diffuse >> 24)) / 255.0; }
    double shininess() const { return (specular >> 24) / 255.0; }

    // The four words as unsigned decimals; read back from their low 32 bits.
    void writeTo(ObjFileWriter& writer) const;
    bool readFrom(ObjFileReader& reader);
    // The colours, the opacity, the shininess and whether own; not the rest of the top bytes.
    bool operator==(const Material& other) const;
};
