#include "Korvant3D/scene/MaterialParameters.h"

#include "Korvant3D/scene/CreationTextScanner.h"
#include "Korvant3D/scene/CreationTextWriter.h"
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
        .hexadecimal(diffuse)
        .separator()
        .hexadecimal(ambient)
        .separator()
        .hexadecimal(specular)
        .separator()
        .hexadecimal(emissive)
        .separator()
        .real(transparency)
        .separator()
        .real(shininess);
}

MaterialParameters MaterialParameters::readText(std::u16string_view text, std::u16string* rest) {
    MaterialParameters material;
    if (rest) {
        rest->clear();
        const int numReadValues = CreationTextScanner::scan(
            text, "%x;%x;%x;%x;%lf;%lf;%1023s",
            {&material.diffuse, &material.ambient, &material.specular, &material.emissive,
             &material.transparency, &material.shininess, rest});
        if (numReadValues < 6)
            throw Jt::StdException(materialReaderName, "numReadValues >= 6", materialReadErrorCode);
        return material;
    }
    if (CreationTextScanner::scan(text, "%x;%x;%x;%x;%lf;%lf",
                                  {&material.diffuse, &material.ambient, &material.specular,
                                   &material.emissive, &material.transparency,
                                   &material.shininess}) != 6)
        throw Jt::StdException(materialReaderName,
                               "swscanf(string, L\"%x;%x;%x;%x;%lf;%lf\", &diffuseColor, "
                               "&ambientColor, &specularColor, &emissiveColor, &transparency, "
                               "&shininess) == 6",
                               materialReadErrorCode);
    return material;
}

bool MaterialParameters::isEqual(const MaterialParameters& other) const {
    constexpr double tolerance = 1e-6;
    return diffuse == other.diffuse && ambient == other.ambient && specular == other.specular &&
           emissive == other.emissive && std::fabs(transparency - other.transparency) < tolerance &&
           std::fabs(shininess - other.shininess) < tolerance;
}

JtRef<JtMaterial> createToolkitMaterial(const std::optional<MaterialParameters>& material) {
    if (!material)
        return nullptr;
    return createJtMaterial(*material);
}
