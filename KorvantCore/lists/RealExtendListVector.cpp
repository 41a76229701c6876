#include "KorvantCore/lists/RealExtendListVector.h"

#include "KorvantBase/DateTime.h"
#include "KorvantBase/PhysDate.h"
#include "KorvantCore/lists/ColumnValueIndex.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/methods/ListFormula.h"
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
    : ExtendListVector(firstRow, dataType), valueKind_(valueKindOf(dataType)) {
    values_.reserve(1);
    if (indexed)
        index_ = new ColumnValueIndex(ColumnValueIndex::keyDouble);
}

RealExtendListVector::RealExtendListVector(const RealExtendListVector& other)
    : ExtendListVector(other), values_(other.values_), used_(other.used_),
      valueKind_(other.valueKind_) {
    for (std::int32_t p = 0; objectMarks_ && p < objectMarks_->count(); ++p)
        if (objectMarks_->get(p)) {
            Object* copy = other.cellObjectAt(p)->copy();
            std::memcpy(values_.slotAt(p), &copy, sizeof copy);
        }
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

void RealExtendListVector::deleteCellObjects() {
    for (std::int32_t p = 0; objectMarks_ && p < objectMarks_->count(); ++p)
        if (objectMarks_->get(p))
            delete cellObjectAt(p);
    delete objectMarks_;
    objectMarks_ = nullptr;
}

std::int32_t RealExtendListVector::getUsedCount() const {
    std::int32_t marked = objectMarks_ ? objectMarks_->count() : 0;
    return used_.count() > marked ? used_.count() : marked;
}

Object* RealExtendListVector::cellObjectAt(std::int32_t position) const {
    if (!isMarked(position))
        return nullptr;
    Object* object = nullptr;
    std::memcpy(&object, values_.slotAt(position), sizeof object);
    return object;
}

void RealExtendListVector::dropValue(std::int32_t position) {
    if (!used_.get(position))
        return;
    if (index_)
        index_->remove(values_.get(position), position);
    used_.clearAt(position);
}

void RealExtendListVector::dropCellObject(std::int32_t position) {
    if (!isMarked(position))
        return;
    delete cellObjectAt(position);
    *values_.slotAt(position) = 0.0;
    unmark(position);
}

void RealExtendListVector::storeValue(std::int32_t position, double value) {
    dropCellObject(position);
    dropValue(position);
    values_.setAt(position, value);
    used_.setAt(position, true);
    // A NaN key could never be found, nor removed by its value.
    if (index_ && !std::isnan(value))
        index_->insert(value, position);
}

void RealExtendListVector::putCellObject(std::int32_t position, Object* object) {
    dropCellObject(position);
    dropValue(position);
    values_.setAt(position, 0.0);
    std::memcpy(values_.slotAt(position), &object, sizeof object);
    mark(position);
}

void RealExtendListVector::getCell(std::int32_t row, TransientObject& value) const {
    std::int32_t p = positionOf(row);
    if (used_.get(p))
        value.setNumber(static_cast<TransientObject::Kind>(valueKind_), values_.get(p));
    else if (Object* object = cellObjectAt(p))
        value.setOwnedObject(isErrorCell(object) ? TransientObject::kindErrorCell
                                                 : TransientObject::kindFormula,
                             object, false);
    else
        value.setVoid();
}

void RealExtendListVector::setCell(std::int32_t row, TransientObject& value) {
    std::int32_t p = positionOf(row);
    if (p < 0)
        return;
    std::uint8_t kind = value.getKind();
    if (kind == TransientObject::kindVoid) {
        clearCell(row);
        return;
    }
    if (kind == TransientObject::kindErrorCell || kind == TransientObject::kindFormula) {
        Object* object = takeObject(value);
        if (!object)
            return;
        if (!isErrorCell(object)) {
            placeFormula(object, p);
            static_cast<ListFormula*>(object)->setResultDataType(dataType_);
        }
        putCellObject(p, object);
        used_.trim();
        return;
    }
    double number = 0.0;
    if (kind == TransientObject::kindInteger)
        number = value.getInteger();
    else if (kind >= TransientObject::kindReal && kind <= TransientObject::kindDateTime)
        number = value.getNumber();
    if (dataType_ == ldtDate && kind != TransientObject::kindDate)
        number = DateTime(number).inqDate();
    storeValue(p, number);
}

void RealExtendListVector::clearCell(std::int32_t row) {
    clearCells(row, 1);
}

void RealExtendListVector::clearCells(std::int32_t row, std::int32_t n) {
    std::int32_t p = positionOf(row);
    if (p < 0 || n <= 0)
        return;
    std::int32_t end = getUsedCount() < p + n ? getUsedCount() : p + n;
    for (std::int32_t q = p; q < end; ++q) {
        dropValue(q);
        dropCellObject(q);
    }
    values_.clearRange(p, n);
    used_.trim();
}

void RealExtendListVector::takeCell(std::int32_t row, TransientObject& value) {
    std::int32_t p = positionOf(row);
    if (used_.get(p)) {
        value.setNumber(static_cast<TransientObject::Kind>(valueKind_), values_.get(p));
        dropValue(p);
        *values_.slotAt(p) = 0.0;
        used_.trim();
    } else if (Object* object = cellObjectAt(p)) {
        *values_.slotAt(p) = 0.0;
        unmark(p);
        value.setOwnedObject(isErrorCell(object) ? TransientObject::kindErrorCell
                                                 : TransientObject::kindFormula,
                             object, true);
    } else {
        value.setVoid();
    }
}

void RealExtendListVector::clearAll() {
    deleteCellObjects();
    values_.clear();
    used_.clear();
    if (index_) {
        delete index_;
        index_ = new ColumnValueIndex(ColumnValueIndex::keyDouble);
    }
}

void RealExtendListVector::setFrontInsertion(bool on) {
    values_.setFrontInsertion(on);
    used_.setFrontInsertion(on);
}

std::int32_t RealExtendListVector::find(const TransientObject& value, NwObj*) const {
    std::uint8_t kind = value.getKind();
    if ((kind < TransientObject::kindReal || kind > TransientObject::kindDateTime) &&
        kind != TransientObject::kindIndex)
        return -1;
    double wanted = value.getNumber();
    if (std::isnan(wanted))
        return -1;
    if (index_)
        return index_->find(wanted);
    for (std::int32_t p = 0; p < used_.count(); ++p)
        if (used_.get(p) && values_.get(p) == wanted)
            return p;
    return -1;
}

void RealExtendListVector::insertRow(std::int32_t row) {
    ExtendListVector::insertRow(row);
    std::int32_t p = positionOf(row);
    if (p < 0)
        return;
    if (used_.insertAt(p) && index_)
        index_->shiftRowsUp(p, p);
    values_.insertAt(p);
    if (objectMarks_ && objectMarks_->insertAt(p))
        renumberFormulas(p + 1);
}

void RealExtendListVector::removeRow(std::int32_t row) {
    ExtendListVector::removeRow(row);
    std::int32_t p = positionOf(row);
    if (p < 0)
        return;
    dropValue(p);
    dropCellObject(p);
    used_.removeAt(p);
    values_.removeAt(p);
    if (index_)
        index_->shiftRowsDown(p, p);
    used_.trim();
    if (objectMarks_) {
        objectMarks_->removeAt(p);
        trimMarks();
        renumberFormulas(p);
    }
}

void RealExtendListVector::reserveRows(std::int32_t n) {
    values_.reserve(n);
    used_.reserve(n);
}

void RealExtendListVector::buildIndex(bool on) {
    if (!on || index_)
        return;
    index_ = new ColumnValueIndex(ColumnValueIndex::keyDouble);
    for (std::int32_t p = 0; p < used_.count(); ++p)
        if (used_.get(p) && !std::isnan(values_.get(p)))
            index_->insert(values_.get(p), p);
}

// The stream form: " " and the value ("i", "-i", "NaN" for the special values), " V" n for a
// gap, " f" and the text for a formula.

const char* RealExtendListVector::typeText(char (&buffer)[3]) const {
    buffer[0] = 'r';
    buffer[1] = static_cast<char>('0' + dataType_);
    return buffer;
}

bool RealExtendListVector::isWritten(std::int32_t position) const {
    return used_.get(position) || (isMarked(position) && !isErrorCell(cellObjectAt(position)));
}

void RealExtendListVector::writeElement(ObjFileWriter& writer, std::int32_t position) const {
    if (used_.get(position))
        writer.writeSpacedDouble(values_.get(position));
    else
        writeFormulaCell(writer, cellObjectAt(position));
}

bool RealExtendListVector::readFrom(ObjFileReader& reader, std::int32_t) {
    bool dates = dataType_ == ldtDate || dataType_ == ldtDateTime;
    std::int32_t p = 0;
    for (auto c = static_cast<unsigned char>(reader.peekByte()); c >= 14;
         c = static_cast<unsigned char>(reader.peekByte())) {
        if (c == ' ') {
            reader.readChar();
            continue;
        }
        if (p >= maxStreamPosition || c <= ')') {
            skipInvalidContent(reader);
            break;
        }
        if (c == 'V') {
            reader.readChar();
            std::int32_t n = readGap(reader, p);
            if (n < 0) {
                skipInvalidContent(reader);
                break;
            }
            p += n;
        } else if (c == 'f') {
            reader.readChar();
            putCellObject(p, readFormulaCell(reader, p));
            ++p;
        } else {
            double number = reader.readDouble();
            storeValue(p++, dates ? PhysDate::readFromDisk(number) : number);
        }
    }
    return true;
}
