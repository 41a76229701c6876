// An icon's text form in model and icon files: the count of animation events, the picture with
// its name and reference point, and the animation structures, of which the first numInherited
// follow the origin's icon.
#include "KorvantCore/graphics/TolvaneImage.h"
#include "KorvantCore/startup/IconBitmap.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"

#include <algorithm>
#include <limits>
#include <string_view>

// Keys are written only for what is there: a count of events that was set, a bitmap, a list that
// is not empty. The picture's size is not written here, since readFrom() takes it from the bitmap.
void TolvaneImage::writeTo(ObjFileWriter& writer) const {
    writer.beginBlock("TolvaneImage");
    if (numEventsSet) {
        writer.writeKeyword("nr_evs");
        writer.writeSpacedInt(numEvents);
    }
    writer.beginBlock("image");
    writer.writeKeyword("ident");
    writer.writeString(name.getText());
    writer.writeKeyword("ref_point");
    writer.writeIntPair(refX, refY);
    if (bitmap) {
        writer.writeKeyword("pixels");
        bitmap->writeTo(writer);
    }
    writer.endBlock();
    if (!structures.empty()) {
        writer.beginNumberedBlock("AniObjects", static_cast<int>(structures.size()));
        for (const AniObject& structure : structures)
            structure.writeTo(writer);
        writer.endBlock();
        // Has to follow the AniObjects block: readStructures() sets numInherited to the number it
        // read, and this later key corrects it. With 3 structures of which 1 is inherited, a 1 is
        // written; with 3 of 3 the key is left out and the reader arrives at 3 by itself.
        if (numInherited != structures.size()) {
            writer.writeKeyword("numInherited");
            writer.writeSpacedInt(numInherited);
        }
    }
    writer.endBlock();
}

// A member whose key does not turn up keeps the value it had. The result is true when a structure
// that was read still awaits its link.
bool TolvaneImage::readFrom(ObjFileReader& reader) {
    // Older files keep the count of events in the image block.
    auto readEvents = [&] {
        reader.consumeKeyword();
        const int events = reader.readInt();
        // Checked before the narrowing cast; a refused count leaves numEvents and numEventsSet as
        // they were.
        if (events < 0 || events > mostEvents)
            return reader.refuseFormat(ObjFileReader::FormatError::numberOutOfRange);
        numEvents = std::uint8_t(events);
        numEventsSet = true;
    };
    bool awaitsLinks = false;
    reader.readBlockKeywords([&](std::string_view keyword) {
        if (keyword == "nr_evs") {
            readEvents();
            return true;
        }
        if (keyword == "AniObjects") {
            // The call stands to the left of the || so that a further block is still read when an
            // earlier one already awaits links.
            awaitsLinks = readStructures(reader) || awaitsLinks;
            return true;
        }
        if (keyword == "numInherited") {
            reader.consumeKeyword();
            // Clamped before the cast, which would otherwise wrap: 65537 would become 1. The end
            // of readFrom() then cuts the number down to the structures present.
            numInherited = static_cast<std::uint16_t>(std::clamp(reader.readInt(), 0, 0xFFFF));
            return true;
        }
        if (keyword != "image")
            return false;
        reader.consumeKeyword();
        reader.readBlockKeywords([&](std::string_view field) {
            if (field == "nr_evs") {
                readEvents();
                return true;
            }
            if (field == "ident") {
                reader.consumeKeyword();
                const char* read = reader.readString();
                name.assign(read ? read : "");
                return true;
            }
            if (field == "ref_point") {
                reader.consumeKeyword();
                reader.readIntPair(refX, refY);
                return true;
            }
            if (field == "pixels") {
                reader.consumeKeyword();
                // Size and transparency change only together with the bitmap they belong to; when
                // none is read, the former picture stays whole.
                if (std::shared_ptr<const IconBitmap> read = readIconBitmap(reader)) {
                    width = read->width();
                    height = read->height();
                    transparent = read->transparent();
                    bitmap = std::move(read);
                }
                return true;
            }
            return false;
        });
        return true;
    });
    // The inherited structures are among those read.
    numInherited =
        static_cast<std::uint16_t>(std::min<std::size_t>(numInherited, structures.size()));
    return awaitsLinks;
}

bool TolvaneImage::readStructures(ObjFileReader& reader) {
    const int expected = reader.readIntOpenBlock();
    structures.clear();
    // The count in the file only sizes the reservation, up to 4096, so that a huge number does not
    // claim memory for structures that never come. How many there are is decided by the entries
    // read.
    structures.reserve(static_cast<std::size_t>(std::clamp(expected, 0, 4096)));
    // The count of inherited structures must hold them all.
    constexpr std::size_t most = std::numeric_limits<decltype(numInherited)>::max();
    bool awaitsLinks = false;
    reader.readBlockKeywords([&](std::string_view keyword) {
        if (keyword != "aniObject")
            return false;
        reader.consumeKeyword();
        if (structures.size() == most) {
            structures.clear();
            reader.refuseFormat(ObjFileReader::FormatError::countOutOfRange);
            return true;
        }
        AniObject structure;
        // An entry that cannot be read is left out and so does not count as inherited either.
        if (structure.readFrom(reader)) {
            awaitsLinks = awaitsLinks || structure.awaitsLink();
            structures.push_back(std::move(structure));
        }
        return true;
    });
    // Without a "numInherited" after the block every structure is the origin's.
    numInherited = static_cast<std::uint16_t>(structures.size());
    return awaitsLinks;
}
