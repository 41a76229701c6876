/*
 * Packs the colour and its mask into one 64-bit number and splits it again, so both functions must
 * agree on the halves.
 */
#include "Korvant3D/model/BackgroundColor.h"

#include "Korvant3D/model/ValueText.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"

void BackgroundColor::writeTo(ObjFileWriter& writer) const {
    // Mask 1 with colour 0x20 gives 0x100000020.
    const auto halves =
        static_cast<std::uint64_t>(static_cast<std::uint32_t>(brightnessMask)) << 32 | color;
    writer.writeSpacedInt64(static_cast<std::int64_t>(halves));
}

bool BackgroundColor::readFrom(ObjFileReader& reader) {
    std::int64_t number = 0;
    // A failed read leaves both fields untouched.
    if (!readValueInt64(reader, number))
        return false;
    const auto halves = static_cast<std::uint64_t>(number);
    color = static_cast<std::uint32_t>(halves);
    brightnessMask = static_cast<std::int32_t>(static_cast<std::uint32_t>(halves >> 32));
    return true;
}
