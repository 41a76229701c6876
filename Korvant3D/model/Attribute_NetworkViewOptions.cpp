/*
 * Stores only the low byte of the options word and merges it back on reading, so that the upper
 * bits are neither written nor lost.
 */
#include "Korvant3D/model/Attribute_NetworkViewOptions.h"

#include "Korvant3D/model/ValueText.h"
#include "KorvantBase/MetaClassInitializer.h"
#include "KorvantCore/startup/ObjFileWriter.h"

XQHRuntimeClass Attribute_NetworkViewOptions::myClass{&Attribute::myClass, 0, 0,
                                                      "Attribute_NetworkViewOptions",
                                                      sizeof(Attribute_NetworkViewOptions)};

namespace {

const MetaClassInitializer
    attributeNetworkViewOptionsRecord(&Attribute_NetworkViewOptions::myClass);

} // namespace

void Attribute_NetworkViewOptions::writeValue(ObjFileWriter& writer,
                                              const NetworkViewOptions& value) {
    // A word of 0x140 is written as 64, since bit 8 lies outside the mask.
    writer.writeSpacedInt(static_cast<int>(value.word & NetworkViewOptions::significantBits));
}

bool Attribute_NetworkViewOptions::readValue(ObjFileReader& reader, NetworkViewOptions& value) {
    enterRecordText(reader);
    int number = 0;
    if (!readValueInt(reader, number))
        return false;
    // Reading 5 into a word of 0x140 gives 0x105: the upper bit stays and the low byte is
    // replaced. A failed read returned earlier, with the word unchanged.
    value.word = (value.word & ~NetworkViewOptions::significantBits) |
                 (static_cast<std::uint32_t>(number) & NetworkViewOptions::significantBits);
    return true;
}
