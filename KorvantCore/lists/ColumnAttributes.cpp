/*
 * Adds a column width to the typed format attributes: each override hands the shared attributes to
 * DataTypeAttributes and then treats the width itself. A width of 0 stands for unset throughout,
 * so it is neither laid over a format nor written to a stream.
 */
#include "KorvantCore/lists/ColumnAttributes.h"

#include "KorvantCore/lists/CellFormat.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"

#include <cstring>

XQHRuntimeClass ColumnAttributes::myXQHRuntimeClass = {
    &DataTypeAttributes::myXQHRuntimeClass, 0, 0, "ColumnAttributes", sizeof(ColumnAttributes)};

const XQHRuntimeClass* ColumnAttributes::getClass() const {
    return &myXQHRuntimeClass;
}

FormatAttributes* ColumnAttributes::clone() const {
    return new ColumnAttributes(*this);
}

bool ColumnAttributes::isDefault() const {
    return DataTypeAttributes::isDefault() && width_ == 0;
}

void ColumnAttributes::applyTo(CellFormat& format) const {
    DataTypeAttributes::applyTo(format);
    // An unset width leaves both the width of an earlier level and its unsetMask bit alone; a set
    // one replaces the width and clears the bit.
    if (width_ != 0) {
        format.width = width_;
        format.unsetMask &= ~FormatAttribute::width;
    }
}

void ColumnAttributes::fillLevels(FormatChange& change, int level) const {
    DataTypeAttributes::fillLevels(change, level);
    change.levels[level].width = width_;
}

void ColumnAttributes::takeExtraAttributes(const FormatChange& change, std::uint32_t set,
                                           std::uint32_t level) {
    DataTypeAttributes::takeExtraAttributes(change, set, level);
    // The mask decides, not the value: a width of 0 whose bit is in `set` unsets the column's
    // width.
    if (set & FormatAttribute::width)
        width_ = change.levels[level].width;
}

void ColumnAttributes::removeAttributes(std::uint32_t attributes) {
    DataTypeAttributes::removeAttributes(attributes);
    if (attributes & FormatAttribute::width)
        width_ = 0;
}

bool ColumnAttributes::sameAs(const FormatAttributes& other) const {
    // The cast is unchecked, so `other` must be a ColumnAttributes whenever the base comparison
    // succeeds.
    return DataTypeAttributes::sameAs(other) &&
           width_ == static_cast<const ColumnAttributes&>(other).width_;
}

const char* ColumnAttributes::blockKeyword() const {
    return "ColumnAttr";
}

bool ColumnAttributes::readKeyword(ObjFileReader& reader, const char* keyword) {
    if (std::strcmp(keyword, "colWidth") != 0)
        return DataTypeAttributes::readKeyword(reader, keyword);
    // The keyword has to be consumed before its number can be read.
    reader.consumeKeyword();
    width_ = static_cast<std::int16_t>(reader.readInt());
    return true;
}

void ColumnAttributes::writeAttributes(ObjFileWriter& writer) const {
    DataTypeAttributes::writeAttributes(writer);
    if (width_ != 0) {
        writer.writeKeyword("colWidth");
        writer.writeSpacedInt(width_);
    }
}
