/*
 * Writes the body of an attribute block and reads it back keyword by keyword. Writing emits the
 * value only when it is owned and a flag only when it is set. Reading accepts the entries in
 * whatever order they come, turns older observer entries into the connected flag, skips unknown
 * words, and decides about ownedByDefault only once the whole block has been seen.
 */
#include "Korvant3D/model/AttributeBlock.h"

#include "Korvant3D/model/Attribute.h"
#include "Korvant3D/model/AttributeNames.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"

#include <algorithm>
#include <iterator>
#include <string_view>

namespace {

// Stored texts contain these words; with another spelling, read would take the old entries for
// unknown ones and skip them.
constexpr std::string_view nameKeyword = "Name";
constexpr std::string_view valueKeyword = "Value";
constexpr std::string_view keepOwnValueKeyword = "AttrToOwnVal";
constexpr std::string_view connectKeyword = "AttrConnect";
constexpr std::string_view observerKeyword = "Observer";
// Older flags whose integer is read and dropped.
constexpr std::string_view droppedFlagKeywords[] = {"AttrAuxiliary", "AttrWrite", "AttrRead",
                                                    "AttrExport", "AttrAux2"};
// Older observers that passed the position or rotation on to the core: the coupling.
constexpr std::string_view observerActionKeywords[] = {"ActionBefore", "ActionDone"};
constexpr std::string_view couplingActions[] = {"Update2DPos", "Update2DRot"};

template <std::size_t n>
bool isListedKeyword(std::string_view text, const std::string_view (&list)[n]) {
    return std::find(std::begin(list), std::end(list), text) != std::end(list);
}

bool attributeReaderIntact(const ObjFileReader& reader) {
    return reader.formatError() == ObjFileReader::FormatError::none;
}

// The entries of an older observer block up to its "}": true when one coupled the setting.
bool readObserver(ObjFileReader& reader) {
    reader.consumeKeyword();
    bool couples = false;
    while (const char* keyword = reader.nextBlockKeyword()) {
        if (isListedKeyword(keyword, observerActionKeywords)) {
            // Read before the || is evaluated, so the text is consumed even when an earlier entry
            // has already coupled the setting.
            const char* action = reader.readString();
            couples = couples || (action && isListedKeyword(action, couplingActions));
        } else {
            reader.skipValue();
        }
    }
    return couples;
}

} // namespace

void AttributeBlock::write(const Attribute& attribute, ObjFileWriter& writer) {
    writer.writeKeyword(nameKeyword);
    writer.writeString(AttributeNames::nameOf(attribute.key()));
    if (attribute.hasFlag(Attribute::owned)) {
        writer.writeKeyword(valueKeyword);
        attribute.write(writer);
    }
    if (attribute.hasFlag(Attribute::keepOwnValue)) {
        writer.writeKeyword(keepOwnValueKeyword);
        writer.writeSpacedInt(1);
    }
    if (attribute.hasFlag(Attribute::connected)) {
        writer.writeKeyword(connectKeyword);
        writer.writeSpacedInt(1);
    }
}

bool AttributeBlock::read(Attribute& attribute, ObjFileReader& reader, std::string& name) {
    name.clear();
    bool hasValue = false;
    while (const char* pending = reader.nextBlockKeyword()) {
        const std::string_view keyword = pending;
        if (keyword == nameKeyword) {
            const char* text = reader.readString();
            name = text ? text : "";
        } else if (keyword == valueKeyword) {
            hasValue = true;
            // A value that fails without a reader error is turned into one here, so the check
            // after the loop also refuses the block.
            if (!attribute.read(reader) && attributeReaderIntact(reader))
                reader.refuseFormat(ObjFileReader::FormatError::notANumber);
            // A value read without a token leaves its keyword pending.
            if (std::string_view(reader.peekKeyword()) == valueKeyword)
                reader.skipValue();
        } else if (keyword == keepOwnValueKeyword) {
            // Only the lowest bit counts: 1 and 3 set the flag, 0 and 2 clear it.
            attribute.setFlag(Attribute::keepOwnValue, (reader.readInt() & 1) != 0);
        } else if (keyword == connectKeyword) {
            attribute.setFlag(Attribute::connected, (reader.readInt() & 1) != 0);
        } else if (isListedKeyword(keyword, droppedFlagKeywords)) {
            reader.readInt();
        } else if (keyword == observerKeyword) {
            if (readObserver(reader))
                attribute.setFlag(Attribute::connected, true);
        } else {
            reader.skipValue();
        }
    }
    if (reader.textEnded() || !attributeReaderIntact(reader))
        return false;
    // Waits for the end of the block because AttrToOwnVal may stand anywhere in it. A block with
    // only a name turns ownedByDefault on, so the attribute can later follow an origin; with
    // AttrToOwnVal 1 it is off and the default stays as own value.
    if (!hasValue)
        attribute.setFlag(Attribute::ownedByDefault, !attribute.hasFlag(Attribute::keepOwnValue));
    return true;
}
