#include "KorvantCore/lists/StringExtendListVector.h"

#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/script/ValueTexts.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/util/NameCompare.h"

XQHRuntimeClass StringExtendListVector::myXQHRuntimeClass = {&ExtendListVector::myXQHRuntimeClass,
                                                             0, 0, "StringExtendListVector",
                                                             sizeof(StringExtendListVector)};

const XQHRuntimeClass* StringExtendListVector::getClass() const {
    return &myXQHRuntimeClass;
}

StringExtendListVector::StringExtendListVector(std::uint8_t firstRow, bool indexed)
    : Base(firstRow, ldtString, indexed) {}

StringExtendListVector::StringExtendListVector(const StringExtendListVector& other)
    : Base(other, other.objectMarks_) {}

StringExtendListVector::~StringExtendListVector() {
    deleteCellObjects();
}

StringExtendListVector* StringExtendListVector::copy() const {
    return new StringExtendListVector(*this);
}

std::size_t StringExtendListVector::memUsage() const {
    return ExtendListVector::memUsage() + used_.memUsage() + values_.memUsage(objectMarks_);
}

Object* StringExtendListVector::cellObjectAt(std::int32_t position) const {
    return isMarked(position) ? reinterpret_cast<Object*>(values_.get(position)) : nullptr;
}

void StringExtendListVector::attachCellObject(std::int32_t position, Object* object) {
    values_.setAt(position, reinterpret_cast<char*>(object));
}

void StringExtendListVector::detachCellObject(std::int32_t position) {
    values_.detachAt(position);
}

void StringExtendListVector::loadValue(std::int32_t position, TransientObject& value,
                                       bool shared) const {
    if (shared)
        value.setStringShared(values_.get(position));
    else
        value.setString(values_.get(position));
}

bool StringExtendListVector::storeFrom(std::int32_t position, TransientObject& value) {
    if (value.getKind() != TransientObject::kindString)
        return false;
    if (value.ownsValue() && value.storage() == TransientObject::storageTemporary)
        storeValue(position, value.takeText());
    else
        storeValue(position, ValueTexts::copy(value.getString()));
    return true;
}

bool StringExtendListVector::sameKey(const char* stored, const char* wanted) {
    return compareNamesNoCase(stored, wanted) == 0;
}

std::int32_t StringExtendListVector::find(const TransientObject& value, NwObj*) const {
    if (value.getKind() != TransientObject::kindString)
        return -1;
    return findKey(value.getString());
}

// The stream form: a blank and the quoted text.

const char* StringExtendListVector::typeText(char (&buffer)[3]) const {
    buffer[0] = 's';
    return buffer;
}

void StringExtendListVector::writeValue(ObjFileWriter& writer, const char* value) const {
    writer.writeString(value);
}

bool StringExtendListVector::readValue(ObjFileReader& reader, std::int32_t position) {
    const char* text = reader.readString();
    if (!text)
        return false;
    storeValue(position, ValueTexts::copy(text));
    return true;
}
