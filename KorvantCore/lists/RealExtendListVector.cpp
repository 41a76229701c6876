#include "KorvantCore/lists/RealExtendListVector.h"

#include "KorvantBase/DateTime.h"
#include "KorvantBase/PhysDate.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"

#include <cmath>
#include <cstring>

XQHRuntimeClass RealExtendListVector::myXQHRuntimeClass = {&ExtendListVector::myXQHRuntimeClass, 0,
                                                           0, "RealExtendListVector",
                                                           sizeof(RealExtendListVector)};

const XQHRuntimeClass* RealExtendListVector::getClass() const {
    return &myXQHRuntimeClass;
}

std::uint8_t RealExtendListVector::valueKindOf(std::uint8_t dataType) {
    switch (dataType) {
    case ldtReal:
    case ldtMoney:
    // Attributes and paths have a real column: the numbers it stores read back as reals.
    case ldtAttribute:
    case ldtPath:
        return TransientObject::kindReal;
    case ldtTime:
        return TransientObject::kindTime;
    case ldtDate:
        return TransientObject::kindDate;
    case ldtLength:
        return TransientObject::kindLength;
    case ldtWeight:
        return TransientObject::kindWeight;
    case ldtDateTime:
        return TransientObject::kindDateTime;
    case ldtSpeed:
        return TransientObject::kindSpeed;
    case ldtAcceleration:
        return TransientObject::kindAcceleration;
    default:
        return TransientObject::kindVoid;
    }
}

RealExtendListVector::RealExtendListVector(std::uint8_t firstRow, bool indexed,
                                           std::uint8_t dataType)
    : Base(firstRow, dataType, indexed), valueKind_(valueKindOf(dataType)) {}

RealExtendListVector::RealExtendListVector(const RealExtendListVector& other)
    : Base(other), valueKind_(other.valueKind_) {
    for (std::int32_t p = 0; objectMarks_ && p < objectMarks_->count(); ++p)
        if (objectMarks_->get(p))
            attachCellObject(p, other.cellObjectAt(p)->copy());
}

RealExtendListVector::~RealExtendListVector() {
    deleteCellObjects();
}

RealExtendListVector* RealExtendListVector::copy() const {
    return new RealExtendListVector(*this);
}

std::size_t RealExtendListVector::memUsage() const {
    std::size_t bytes = ExtendListVector::memUsage() + values_.memUsage() + used_.memUsage();
    for (std::int32_t p = 0; objectMarks_ && p < objectMarks_->count(); ++p)
        if (objectMarks_->get(p))
            bytes += cellObjectAt(p)->memUsage();
    return bytes;
}

Object* RealExtendListVector::cellObjectAt(std::int32_t position) const {
    if (!isMarked(position))
        return nullptr;
    Object* object = nullptr;
    std::memcpy(&object, values_.slotAt(position), sizeof object);
    return object;
}

void RealExtendListVector::attachCellObject(std::int32_t position, Object* object) {
    values_.setAt(position, 0.0);
    std::memcpy(values_.slotAt(position), &object, sizeof object);
}

void RealExtendListVector::detachCellObject(std::int32_t position) {
    *values_.slotAt(position) = 0.0;
}

void RealExtendListVector::loadValue(std::int32_t position, TransientObject& value, bool) const {
    value.setNumber(static_cast<TransientObject::Kind>(valueKind_), values_.get(position));
}

bool RealExtendListVector::storeFrom(std::int32_t position, TransientObject& value) {
    std::uint8_t kind = value.getKind();
    double number = 0.0;
    if (kind == TransientObject::kindInteger)
        number = value.getInteger();
    else if (kind >= TransientObject::kindReal && kind <= TransientObject::kindDateTime)
        number = value.getNumber();
    if (dataType_ == ldtDate && kind != TransientObject::kindDate)
        number = DateTime(number).inqDate();
    storeValue(position, number);
    return true;
}

std::int32_t RealExtendListVector::find(const TransientObject& value, NwObj*) const {
    std::uint8_t kind = value.getKind();
    if ((kind < TransientObject::kindReal || kind > TransientObject::kindDateTime) &&
        kind != TransientObject::kindIndex)
        return -1;
    double wanted = value.getNumber();
    return std::isnan(wanted) ? -1 : findKey(wanted);
}

// The stream form: " " and the value ("i", "-i", "NaN", "-NaN" for the special values).

const char* RealExtendListVector::typeText(char (&buffer)[3]) const {
    buffer[0] = 'r';
    buffer[1] = static_cast<char>('0' + dataType_);
    return buffer;
}

void RealExtendListVector::writeValue(ObjFileWriter& writer, double value) const {
    writer.writeSpacedDouble(value);
}

bool RealExtendListVector::readValue(ObjFileReader& reader, std::int32_t position) {
    double number = reader.readDouble();
    bool dates = dataType_ == ldtDate || dataType_ == ldtDateTime;
    storeValue(position, dates ? PhysDate::readFromDisk(number) : number);
    return true;
}
