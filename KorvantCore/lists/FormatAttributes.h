// A sparse override of list formats: the attributes that one column, row or cell sets. Every
// attribute has an unset value that leaves it to the level below; an entry whose attributes are
// all unset is deleted at once by whoever holds it.
#pragma once

#include "KorvantBase/Object.h"
#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/lists/FormatChange.h"

#include <cstdint>

struct CellFormat;
class KeywordTable;
class ObjFileReader;
class ObjFileWriter;

class KORVANT_CORE_API FormatAttributes : public Object {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }
    static KeywordTable keywords;

    static constexpr std::uint32_t unsetColour = 0x1FFFFFF;

    FormatAttributes() = default;
    FormatAttributes(const FormatAttributes&) = default;
    FormatAttributes& operator=(const FormatAttributes&) = delete;

    const XQHRuntimeClass* getClass() const override;
    Object* copy() const override { return clone(); }

    virtual FormatAttributes* clone() const;
    virtual bool isDefault() const;
    // Reads the entry's keywords up to and with its closing brace.
    void readFrom(ObjFileReader& reader);
    // The entry's block: its keyword, the attributes and the closing brace.
    void writeTo(ObjFileWriter& writer) const;
    virtual std::int16_t columnWidth() const { return 0; }
    virtual std::uint8_t dataType() const { return 0; }
    virtual const char* formatString() const { return nullptr; }
    virtual const Object* prototype() const { return nullptr; }
    // Sets what the entry sets into the effective format.
    virtual void applyTo(CellFormat& format) const;
    // The entry's values into one level of a change record (and its data-type part).
    virtual void fillLevels(FormatChange& change, int level) const;
    // Sets (or, where the reset mask says so, removes) the attributes that the change addresses
    // at the level.
    void takeFrom(const FormatChange& change, int level);
    // Removes the attributes (FormatAttribute bits).
    virtual void removeAttributes(std::uint32_t attributes);
    virtual bool xmlAttribute() const { return false; }
    virtual void setXmlAttribute(bool) {}
    // The FormatAttribute bits of the display attributes that the entry sets (font, colours,
    // permission, justification, covered).
    std::uint32_t setAttributes() const;
    // Whether the two entries are the same for ListFormat::equals.
    virtual bool sameAs(const FormatAttributes& other) const;

    std::int32_t index() const { return index_; }
    void setIndex(std::int32_t index) { index_ = index; }
    std::int8_t font() const { return font_; }
    std::uint32_t fontColour() const { return fontColour_; }
    std::uint32_t fieldColour() const { return fieldColour_; }
    std::uint8_t covered() const { return flags_ & 3; }
    std::uint8_t permission() const { return (flags_ >> 2) & 3; }
    std::uint8_t justification() const { return (flags_ >> 4) & 3; }
    void setFont(std::int8_t font) { font_ = font; }
    void setFontColour(std::uint32_t colour) { fontColour_ = colour; }
    void setFieldColour(std::uint32_t colour) { fieldColour_ = colour; }
    void setCovered(std::uint8_t value) { setBits(0, value); }
    void setPermission(std::uint8_t value) { setBits(2, value); }
    void setJustification(std::uint8_t value) { setBits(4, value); }
    // The value of one cell-level attribute bit (FormatChange::cellFont ... cellJustification),
    // or -1 when unset.
    std::int64_t attributeValue(std::uint32_t cellBit) const;

protected:
    // The keyword of the entry's block.
    virtual const char* blockKeyword() const;
    // Reads the pending keyword when it is one of the class's; false leaves it pending.
    virtual bool readKeyword(ObjFileReader& reader, const char* keyword);
    virtual void writeAttributes(ObjFileWriter& writer) const;
    // The subclasses take their own attributes (data-type part, width).
    virtual void takeExtraAttributes(const FormatChange&, std::uint32_t, std::uint32_t) {}

private:
    void setBits(int shift, std::uint8_t value) {
        flags_ = static_cast<std::uint8_t>((flags_ & ~(3 << shift)) | ((value & 3) << shift));
    }

    std::uint8_t flags_ = 0; // bits 0-1 covered, 2-3 permission, 4-5 justification
    std::int8_t font_ = -1;
    std::uint32_t fontColour_ = unsetColour;
    std::uint32_t fieldColour_ = unsetColour;
    std::int32_t index_ = 0;
};
