#include "Korvant3D/scene/MaterialParameters.h"

#include "Korvant3D/scene/CreationTextScanner.h"
#include "Korvant3D/scene/CreationTextWriter.h"
#include "Korvant3D/scene/NodeMaterials.h"
#include "platform/jt/JtStdException.h"

#include <cmath>

namespace {

constexpr std::int32_t materialReadErrorCode = 5;
constexpr const char* materialReaderName =
    "__cdecl NodeInterface::MaterialParameters::MaterialParameters("
    "const unsigned short *,unsigned short *)";

} // namespace

void MaterialParameters::writeText(std::u16string& text) const {
    CreationTextWriter(text)
        .separator()
        .hexadecimal(diffuseColor)
        .separator()
        .hexadecimal(ambientColor)
        .separator()
        .hexadecimal(specularColor)
        .separator()
        .hexadecimal(emissiveColor)
        .separator()
        .real(transparency)
        .separator()
        .real(shininess);
}

MaterialParameters MaterialParameters::readText(std::u16string_view text, std::u16string* rest) {
    MaterialParameters material;
    material.overrideVertexColors = true;
    if (rest) {
        rest->clear();
        const int numReadValues = CreationTextScanner::scan(
            text, "%x;%x;%x;%x;%lf;%lf;%1023s",
            {&material.diffuseColor, &material.ambientColor, &material.specularColor,
             &material.emissiveColor, &material.transparency, &material.shininess, rest});
        if (numReadValues < 6)
            throw Jt::StdException(materialReaderName, "numReadValues >= 6", materialReadErrorCode);
        return material;
    }
    if (CreationTextScanner::scan(text, "%x;%x;%x;%x;%lf;%lf",
                                  {&material.diffuseColor, &material.ambientColor,
                                   &material.specularColor, &material.emissiveColor,
                                   &material.transparency, &material.shininess}) != 6)
        throw Jt::StdException(materialReaderName,
                               "swscanf(string, L\"%x;%x;%x;%x;%lf;%lf\", &diffuseColor, "
                               "&ambientColor, &specularColor, &emissiveColor, &transparency, "
                               "&shininess) == 6",
                               materialReadErrorCode);
    return material;
}

bool MaterialParameters::isEqual(const MaterialParameters& other) const {
    constexpr double tolerance = 1e-6;
    return diffuseColor == other.diffuseColor && ambientColor == other.ambientColor &&
           specularColor == other.specularColor && emissiveColor == other.emissiveColor &&
           std::fabs(transparency - other.transparency) < tolerance &&
           std::fabs(shininess - other.shininess) < tolerance;
}

JtRef<JtMaterial> createToolkitMaterial(const std::optional<MaterialParameters>& material) {
    if (!material)
        return nullptr;
    return createJtMaterial({material->diffuseColor, material->ambientColor,
                             material->specularColor, material->emissiveColor,
                             material->transparency, material->shininess,
                             material->overrideVertexColors});
}
