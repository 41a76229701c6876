#include "Korvant3D/model/Material.h"

#include "Korvant3D/model/ValueText.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"

void Material::writeTo(ObjFileWriter& writer) const {
    for (std::uint32_t word : {diffuse, ambient, specular, emissive})
        writer.writeSpacedInt64(word);
}

bool Material::readFrom(ObjFileReader& reader) {
    for (std::uint32_t* word : {&diffuse, &ambient, &specular, &emissive}) {
        std::int64_t number = 0;
        if (!readValueInt64(reader, number))
            return false;
        *word = static_cast<std::uint32_t>(static_cast<std::uint64_t>(number));
    }
    return true;
}

bool Material::operator==(const Material& other) const {
    constexpr std::uint32_t colour = 0x00FFFFFF;
    return isOwn() == other.isOwn() && (diffuse & colour) == (other.diffuse & colour) &&
           (ambient & colour) == (other.ambient & colour) &&
           (specular & colour) == (other.specular & colour) &&
           (emissive & colour) == (other.emissive & colour) &&
           (diffuse >> 24) == (other.diffuse >> 24) && (specular >> 24) == (other.specular >> 24);
}
