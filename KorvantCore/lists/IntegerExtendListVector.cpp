/*
 * Keeps a column of integer cells in one number array, and the objects of formula and error cells
 * in a side vector that is made on first use. A mark on a position decides whether its integer is
 * a value or a slot number in the side vector, so attaching and detaching must change both stores
 * together. Storing and searching share one conversion from script values to 32-bit integers.
 */
#include "KorvantCore/lists/IntegerExtendListVector.h"

#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/ObjectVector.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"

#include <cmath>

XQHRuntimeClass IntegerExtendListVector::myXQHRuntimeClass = {&ExtendListVector::myXQHRuntimeClass,
                                                              0, 0, "IntegerExtendListVector",
                                                              sizeof(IntegerExtendListVector)};

namespace {

// An integer, or a number whose truncation fits 32 bits.
bool integerOf(const TransientObject& value, std::int32_t& result) {
    std::uint8_t kind = value.getKind();
    if (kind == TransientObject::kindInteger) {
        result = value.getInteger();
        return true;
    }
    if ((kind < TransientObject::kindReal || kind > TransientObject::kindMagnitude) &&
        kind != TransientObject::kindIndex)
        return false;
    // Truncation goes towards zero, so 2.9 gives 2 and -2.9 gives -2.
    double truncated = std::trunc(value.getNumber());
    // The negated test also turns away NaN, for which both comparisons are false. The cast below
    // is defined only for values that pass.
    if (!(truncated >= -2147483648.0 && truncated <= 2147483647.0))
        return false;
    result = static_cast<std::int32_t>(truncated);
    return true;
}

} // namespace

const XQHRuntimeClass* IntegerExtendListVector::getClass() const {
    return &myXQHRuntimeClass;
}

IntegerExtendListVector::IntegerExtendListVector(std::uint8_t firstRow, bool indexed)
    : Base(firstRow, ldtInteger, indexed) {}

// The copied integers include slot numbers, so the side vector has to be copied along with them.
// With a shared one, detaching a cell in one column would affect the other.
IntegerExtendListVector::IntegerExtendListVector(const IntegerExtendListVector& other)
    : Base(other), cellObjects_(other.cellObjects_ ? other.cellObjects_->copy() : nullptr) {}

IntegerExtendListVector::~IntegerExtendListVector() {
    deleteCellObjects();
}

IntegerExtendListVector* IntegerExtendListVector::copy() const {
    return new IntegerExtendListVector(*this);
}

std::size_t IntegerExtendListVector::memUsage() const {
    return ExtendListVector::memUsage() + values_.memUsage() + used_.memUsage() +
           (cellObjects_ ? cellObjects_->memUsage() : 0);
}

Object* IntegerExtendListVector::cellObjectAt(std::int32_t position) const {
    // A mark implies that the side vector exists, which is why it is used here without a null
    // test.
    return isMarked(position) ? cellObjects_->get(values_.get(position)) : nullptr;
}

void IntegerExtendListVector::attachCellObject(std::int32_t position, Object* object) {
    if (!cellObjects_)
        cellObjects_ = new ObjectVector(1);
    // The slot number overwrites the cell's former integer.
    values_.setAt(position, cellObjects_->putInFirstFree(object));
}

void IntegerExtendListVector::detachCellObject(std::int32_t position) {
    // The slot number has to be read before clearAt resets it to 0.
    cellObjects_->detachAt(values_.get(position));
    values_.clearAt(position);
}

void IntegerExtendListVector::cellObjectsRemoved() {
    if (!cellObjects_)
        return;
    if (!objectMarks_) {
        delete cellObjects_;
        cellObjects_ = nullptr;
    } else {
        // Free slots between occupied ones must stay, because the integers of marked positions
        // refer to slots by number.
        cellObjects_->trimTrailingNulls();
    }
}

void IntegerExtendListVector::loadValue(std::int32_t position, TransientObject& value, bool) const {
    value.setInteger(values_.get(position));
}

bool IntegerExtendListVector::storeFrom(std::int32_t position, TransientObject& value) {
    std::int32_t number = 0;
    // Index values are refused here although integerOf accepts them, so they can be searched for
    // but not stored.
    if (value.getKind() == TransientObject::kindIndex || !integerOf(value, number))
        return false;
    storeValue(position, number);
    return true;
}

std::int32_t IntegerExtendListVector::find(const TransientObject& value, NwObj*) const {
    std::int32_t wanted = 0;
    // A search for 7.8 looks for 7. A value without a 32-bit form ends with -1 and no lookup.
    return integerOf(value, wanted) ? findKey(wanted) : -1;
}

// The stream form: " " and the value.

const char* IntegerExtendListVector::typeText(char (&buffer)[3]) const {
    buffer[0] = 'i';
    return buffer;
}

void IntegerExtendListVector::writeValue(ObjFileWriter& writer, std::int32_t value) const {
    writer.writeSpacedInt(value);
}

bool IntegerExtendListVector::readValue(ObjFileReader& reader, std::int32_t position) {
    storeValue(position, reader.readInt());
    return true;
}
