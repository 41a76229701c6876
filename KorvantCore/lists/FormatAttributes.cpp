/*
 * Holds one entry's display attributes and moves them between three forms: the effective
 * CellFormat, a FormatChange record and the keyword block of an object file. Unset values (-1 for
 * the font, unsetColour for colours, 0 for the two-bit fields) decide throughout what is applied,
 * reported or written. Reading and writing run through fixed outer methods that call virtual
 * hooks, so a subclass can add keywords and attributes without repeating the block handling.
 */
#include "KorvantCore/lists/FormatAttributes.h"

#include "KorvantCore/lists/CellFormat.h"
#include "KorvantCore/lists/ListColours.h"
#include "KorvantCore/registry/KeywordTable.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"

namespace FormatAttributesKeyword {
// 1 to n in row order, which the table checks when the core starts.
enum Id : std::int32_t {
    // Ids start at 1 because readKeyword takes 0 from the lookup to mean an unknown keyword.
    pos = 1,
    font,
    color,
    fontColor,
    colorField,
    colorFont,
    permission,
    justification,
    covered,
};

constinit const KeywordRow rows[] = {
    {pos, "pos"},
    {font, "font"},
    {color, "color"},
    {fontColor, "fontColor"},
    {colorField, "colorField"},
    {colorFont, "colorFont"},
    {permission, "permission"},
    {justification, "justification"},
    {covered, "covered"},
    {0, nullptr},
};
} // namespace FormatAttributesKeyword

XQHRuntimeClass FormatAttributes::myXQHRuntimeClass = {
    &Object::myXQHRuntimeClass, 0, 0, "FormatAttributes", sizeof(FormatAttributes)};
constinit KeywordTable FormatAttributes::keywords("FormatAttributes",
                                                  FormatAttributesKeyword::rows);

const XQHRuntimeClass* FormatAttributes::getClass() const {
    return &myXQHRuntimeClass;
}

// Copies the index along with the attributes. Subclasses override this to return their own type,
// which copy() then delivers too; the caller owns the result.
FormatAttributes* FormatAttributes::clone() const {
    return new FormatAttributes(*this);
}

bool FormatAttributes::isDefault() const {
    // The flags byte covers permission, justification and covered at once. The index is left out,
    // as a position alone does not make an entry worth keeping.
    return flags_ == 0 && font_ == -1 && fontColour_ == unsetColour && fieldColour_ == unsetColour;
}

// Overlays this entry on what the format already holds, so when several entries are applied in
// turn, the last one that sets an attribute wins. Clearing the bit in unsetMask records that the
// attribute now has a value.
void FormatAttributes::applyTo(CellFormat& format) const {
    if (font_ != -1) {
        format.font = font_;
        format.unsetMask &= ~FormatAttribute::font;
    }
    if (fontColour_ != unsetColour) {
        format.fontColour = fontColour_;
        format.unsetMask &= ~FormatAttribute::fontColour;
    }
    if (fieldColour_ != unsetColour) {
        format.fieldColour = fieldColour_;
        format.unsetMask &= ~FormatAttribute::fieldColour;
    }
    if (permission()) {
        format.permission = permission();
        format.unsetMask &= ~FormatAttribute::permission;
    }
    if (justification()) {
        format.justification = justification();
        format.unsetMask &= ~FormatAttribute::justification;
    }
    if (covered()) {
        format.covered = covered();
        format.unsetMask &= ~FormatAttribute::covered;
    }
}

// Copies unset values as well and leaves the change's masks alone, so the caller decides which
// attributes the record addresses.
void FormatAttributes::fillLevels(FormatChange& change, int level) const {
    FormatChange::Attributes& values = change.levels[level];
    values.font = font_;
    values.fontColour = fontColour_;
    values.fieldColour = fieldColour_;
    values.permission = permission();
    values.justification = justification();
    values.covered = covered();
}

// Splits the addressed attributes into those to remove and those to set. At cell level, mask
// 0x5000 addresses font and font colour (0x5); reset mask 0x6000 names both colours (0x6). The
// overlap 0x4 removes the font colour, and the remaining 0x1 sets the font.
void FormatAttributes::takeFrom(const FormatChange& change, int level) {
    std::uint32_t addressed = FormatAttribute::ofMask(change.mask, level);
    // Reset bits count only for attributes that the mask addresses too; in the example the field
    // colour stays untouched.
    std::uint32_t removed = FormatAttribute::ofMask(change.resetMask, level) & addressed;
    // Goes through the virtual method, so a subclass can drop its own attributes here as well.
    removeAttributes(removed);
    std::uint32_t set = addressed & ~removed;
    const FormatChange::Attributes& values = change.levels[level];
    if (set & FormatAttribute::font)
        font_ = values.font;
    if (set & FormatAttribute::fontColour)
        fontColour_ = values.fontColour;
    if (set & FormatAttribute::fieldColour)
        fieldColour_ = values.fieldColour;
    if (set & FormatAttribute::permission)
        setPermission(values.permission);
    if (set & FormatAttribute::justification)
        setJustification(values.justification);
    if (set & FormatAttribute::covered)
        setCovered(values.covered);
    // Receives only the attributes to set, since the removals are already done.
    takeExtraAttributes(change, set, level);
}

void FormatAttributes::removeAttributes(std::uint32_t attributes) {
    if (attributes & FormatAttribute::font)
        font_ = -1;
    if (attributes & FormatAttribute::fontColour)
        fontColour_ = unsetColour;
    if (attributes & FormatAttribute::fieldColour)
        fieldColour_ = unsetColour;
    if (attributes & FormatAttribute::permission)
        setPermission(0);
    if (attributes & FormatAttribute::justification)
        setJustification(0);
    if (attributes & FormatAttribute::covered)
        setCovered(0);
}

// Reports display attributes only; width and the data-type part have no bit here even when a
// subclass holds them.
std::uint32_t FormatAttributes::setAttributes() const {
    std::uint32_t attributes = 0;
    if (font_ != -1)
        attributes |= FormatAttribute::font;
    if (fontColour_ != unsetColour)
        attributes |= FormatAttribute::fontColour;
    if (fieldColour_ != unsetColour)
        attributes |= FormatAttribute::fieldColour;
    if (permission())
        attributes |= FormatAttribute::permission;
    if (justification())
        attributes |= FormatAttribute::justification;
    if (covered())
        attributes |= FormatAttribute::covered;
    return attributes;
}

bool FormatAttributes::sameAs(const FormatAttributes& other) const {
    // Entries of different runtime classes are unequal even if their values match, and so are
    // entries at different positions.
    return getClass() == other.getClass() && index_ == other.index_ &&
           permission() == other.permission() && justification() == other.justification() &&
           font_ == other.font_ && fontColour_ == other.fontColour_ &&
           fieldColour_ == other.fieldColour_;
}

// Expects exactly one cell-level bit; column or row bits and combinations of bits fall through to
// -1. The 64-bit result keeps every 32-bit colour apart from -1: 0xFFFFFFFF comes back as
// 4294967295.
std::int64_t FormatAttributes::attributeValue(std::uint32_t cellBit) const {
    switch (cellBit) {
    case FormatChange::cellFont:
        return font_ == -1 ? -1 : font_;
    case FormatChange::cellFieldColour:
        return fieldColour_ == unsetColour ? -1 : std::int64_t{fieldColour_};
    case FormatChange::cellFontColour:
        return fontColour_ == unsetColour ? -1 : std::int64_t{fontColour_};
    case FormatChange::cellPermission:
        return permission() ? permission() : -1;
    case FormatChange::cellJustification:
        return justification() ? justification() : -1;
    default:
        return -1;
    }
}

const char* FormatAttributes::blockKeyword() const {
    return "FormatAttr";
}

// Consumes the keyword only once it is known, so that on false the caller can still try it
// elsewhere or skip it. True means the keyword was handled, even if its value was rejected.
bool FormatAttributes::readKeyword(ObjFileReader& reader, const char* keyword) {
    std::int32_t id = keywords.find(keyword);
    if (id == 0)
        return false;
    reader.consumeKeyword();
    switch (id) {
    case FormatAttributesKeyword::pos:
        index_ = reader.readInt();
        break;
    case FormatAttributesKeyword::font: {
        // The number is read before the range check, so a font outside 0 to 3 is used up and the
        // previous font stays.
        int value = reader.readInt();
        if (value >= 0 && value <= 3)
            font_ = static_cast<std::int8_t>(value);
        break;
    }
    case FormatAttributesKeyword::color:
    case FormatAttributesKeyword::fontColor: {
        int value = reader.readInt();
        // Guards the palette lookup: these two keywords carry an index from 0 to legacyCount - 1,
        // whereas colorField and colorFont carry the colour value itself.
        if (value < 0 || value >= ListColours::legacyCount)
            break;
        (id == FormatAttributesKeyword::color ? fieldColour_ : fontColour_) =
            ListColours::legacy(value);
        break;
    }
    case FormatAttributesKeyword::colorField:
        fieldColour_ = static_cast<std::uint32_t>(reader.readInt());
        break;
    case FormatAttributesKeyword::colorFont:
        fontColour_ = static_cast<std::uint32_t>(reader.readInt());
        break;
    case FormatAttributesKeyword::permission:
        // The setter keeps the low two bits, here and for the next two keywords: a 6 in the file
        // is stored as 2.
        setPermission(static_cast<std::uint8_t>(reader.readInt()));
        break;
    case FormatAttributesKeyword::justification:
        setJustification(static_cast<std::uint8_t>(reader.readInt()));
        break;
    case FormatAttributesKeyword::covered:
        setCovered(static_cast<std::uint8_t>(reader.readInt()));
        break;
    }
    return true;
}

void FormatAttributes::readFrom(ObjFileReader& reader) {
    while (const char* keyword = reader.nextBlockKeyword()) {
        // An unknown keyword has to be skipped explicitly, because readKeyword left it pending and
        // the loop would meet it again.
        if (!readKeyword(reader, keyword))
            reader.skipKeyword();
    }
}

void FormatAttributes::writeTo(ObjFileWriter& writer) const {
    writer.beginBlock(blockKeyword());
    writeAttributes(writer);
    writer.endBlock();
}

// Writes only what differs from a fresh entry, so a missing keyword reads back as the default.
// Colours go out under colorFont and colorField; the palette keywords color and fontColor are
// accepted on reading but not written.
void FormatAttributes::writeAttributes(ObjFileWriter& writer) const {
    if (index_ != 0) {
        writer.writeKeyword("pos");
        writer.writeSpacedInt(index_);
    }
    if (font_ != -1) {
        writer.writeKeyword("font");
        writer.writeSpacedInt(font_);
    }
    if (fontColour_ != unsetColour) {
        writer.writeKeyword("colorFont");
        // The cast may turn a large colour negative; the cast back in readKeyword restores the
        // same 32 bits.
        writer.writeSpacedInt(static_cast<int>(fontColour_));
    }
    if (fieldColour_ != unsetColour) {
        writer.writeKeyword("colorField");
        writer.writeSpacedInt(static_cast<int>(fieldColour_));
    }
    // These names must match the keyword rows above, or readKeyword would not recognise them.
    const std::pair<const char*, std::uint8_t> small[] = {
        {"permission", permission()}, {"justification", justification()}, {"covered", covered()}};
    for (const auto& [keyword, value] : small) {
        if (value == 0)
            continue;
        writer.writeKeyword(keyword);
        writer.writeSpacedInt(value);
    }
}
