// A material as creation parameters carry it: four packed colours 0x00BBGGRR (an ambient,
// specular or emissive colour of all ones is not set), transparency 0 to 1, shininess 0 to 1
// (negative: not set) and whether the material's colour wins over the vertex colours.
#pragma once

#include "Korvant3D/Korvant3DExport.h"
#include "platform/jt/JtRefCounted.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class JtMaterial;

struct KORVANT_3D_API MaterialParameters {
    static constexpr std::uint32_t notSet = 0xFFFFFFFF;

    std::uint32_t diffuseColor = 0;
    std::uint32_t ambientColor = notSet;
    std::uint32_t specularColor = notSet;
    std::uint32_t emissiveColor = notSet;
    double transparency = 0;
    double shininess = -1;
    bool overrideVertexColors = false;

    // Appends ";" and the six fields separated by ";": the colours in lower-case hexadecimal,
    // transparency and shininess as "%.15g".
    void writeText(std::u16string& text) const;
    // The six fields, the override flag set. With `rest` the text behind the sixth field's ";"
    // goes there (at most 1023 characters) and at least six fields are needed; without it
    // exactly six. Throws Jt::StdException when fields are missing.
    static MaterialParameters readText(std::u16string_view text, std::u16string* rest);

    // Colours alike and transparency and shininess closer than 1e-6.
    bool isEqual(const MaterialParameters& other) const;
};

// The toolkit material a generated graphic's group wears; null for an absent material.
KORVANT_3D_API JtRef<JtMaterial>
createToolkitMaterial(const std::optional<MaterialParameters>& material);
