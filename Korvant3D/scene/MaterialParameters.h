// The material part of a parametric graphic's creation text: four colours in hexadecimal, then
// transparency and shininess, each behind a ";", and optionally a texture's name.
#pragma once

#include "Korvant3D/Korvant3DExport.h"
#include "Korvant3D/scene/NodeMaterials.h"

#include <string>
#include <string_view>

class KORVANT_3D_API MaterialParameters {
public:
    explicit MaterialParameters(const NodeMaterialRecord& record) : record_(record) {}
    // Reads "diffuse;ambient;specular;emissive;transparency;shininess" (the text behind the
    // separator the writer puts first); with `textureName` a ";name" may follow and is stored
    // there (empty when missing). Too few numbers raise the toolkit's error. The record read
    // overrides vertex colours.
    MaterialParameters(std::u16string_view text, std::u16string* textureName);

    const NodeMaterialRecord& record() const { return record_; }
    // Appends each value behind a ";": colours as lower-case hexadecimal, the two reals with
    // 15 significant digits.
    void appendTo(std::u16string& text) const;

private:
    NodeMaterialRecord record_;
};
