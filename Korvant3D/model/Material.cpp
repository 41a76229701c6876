/*
 * Stores, compares and changes a surface's four packed colour words. Reading and writing go
 * through the words in the same fixed order, and the setters replace a top byte or the colour bits
 * without disturbing the rest of the word.
 */
#include "Korvant3D/model/Material.h"

#include "Korvant3D/model/ValueText.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"

#include <cmath>
#include <cstdint>
#include <optional>

void Material::writeTo(ObjFileWriter& writer) const {
    for (std::uint32_t word : {diffuse, ambient, specular, emissive})
        writer.writeSpacedInt64(word);
}

bool Material::readFrom(ObjFileReader& reader) {
    for (std::uint32_t* word : {&diffuse, &ambient, &specular, &emissive}) {
        std::int64_t number = 0;
        // A failure part of the way through leaves the words read before it already replaced.
        if (!readValueInt64(reader, number))
            return false;
        *word = static_cast<std::uint32_t>(static_cast<std::uint64_t>(number));
    }
    return true;
}

bool Material::operator==(const Material& other) const {
    constexpr std::uint32_t colour = 0x00FFFFFF;
    // Top bytes count just where they carry meaning: ambient words with 0x01 and 0xFF on top are
    // both "not own" and compare equal if their colours match.
    return isOwn() == other.isOwn() && (diffuse & colour) == (other.diffuse & colour) &&
           (ambient & colour) == (other.ambient & colour) &&
           (specular & colour) == (other.specular & colour) &&
           (emissive & colour) == (other.emissive & colour) &&
           (diffuse >> 24) == (other.diffuse >> 24) && (specular >> 24) == (other.specular >> 24);
}

namespace {

// trunc(fraction × 255) mod 256; none for a value that is no finite number.
std::optional<std::uint32_t> fractionByte(double fraction) {
    const double scaled = std::trunc(fraction * 255);
    // The limit keeps the cast to a 64-bit integer defined. For example, 0.5 gives 127, and -0.1
    // gives -25, which wraps to 231.
    if (!std::isfinite(scaled) || std::abs(scaled) > 1e15)
        return std::nullopt;
    return static_cast<std::uint32_t>(static_cast<std::int64_t>(scaled)) & 0xFFu;
}

std::uint32_t withTopByte(std::uint32_t word, std::uint32_t byte) {
    return (word & 0x00FFFFFFu) | (byte << 24);
}

} // namespace

void Material::setTransparency(double transparency) {
    // The byte holds opacity, hence the reversal: a transparency of 0.5 stores 255 - 127 = 128.
    if (const auto byte = fractionByte(transparency))
        diffuse = withTopByte(diffuse, (255 - *byte) & 0xFFu);
}

void Material::setShininess(double shininess) {
    if (const auto byte = fractionByte(shininess))
        specular = withTopByte(specular, *byte);
}

void Material::activateWithColour(std::uint32_t colour) {
    diffuse = withTopByte(colour, 0xFF);
    // Clearing the whole word also clears its top byte, and that is what makes isOwn true.
    ambient = 0;
    specular = 0;
    emissive &= 0xFF000000u;
}
