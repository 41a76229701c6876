// A material as creation parameters carry it, with its text form.
#pragma once

#include "Korvant3D/Korvant3DExport.h"
#include "Korvant3D/scene/NodeMaterials.h"
#include "platform/jt/JtRefCounted.h"

#include <optional>
#include <string>
#include <string_view>

struct KORVANT_3D_API MaterialParameters : NodeMaterialRecord {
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
