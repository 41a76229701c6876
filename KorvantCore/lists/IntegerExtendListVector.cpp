#include "KorvantCore/lists/IntegerExtendListVector.h"

#include "KorvantCore/lists/ColumnValueIndex.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/ObjectVector.h"
#include "KorvantCore/methods/ListFormula.h"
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
    double truncated = std::trunc(value.getNumber());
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
    : ExtendListVector(firstRow, ldtInteger) {
    if (indexed)
        index_ = new ColumnValueIndex(ColumnValueIndex::keyInteger);
}

IntegerExtendListVector::IntegerExtendListVector(const IntegerExtendListVector& other)
    : ExtendListVector(other), values_(other.values_), used_(other.used_),
      cellObjects_(other.cellObjects_ ? other.cellObjects_->copy() : nullptr) {}

IntegerExtendListVector::~IntegerExtendListVector() {
    delete cellObjects_;
}

IntegerExtendListVector* IntegerExtendListVector::copy() const {
    return new IntegerExtendListVector(*this);
}

std::size_t IntegerExtendListVector::memUsage() const {
    return ExtendListVector::memUsage() + values_.memUsage() + used_.memUsage() +
           (cellObjects_ ? cellObjects_->memUsage() : 0);
}

std::int32_t IntegerExtendListVector::getUsedCount() const {
    std::int32_t marked = objectMarks_ ? objectMarks_->count() : 0;
    return used_.count() > marked ? used_.count() : marked;
}

Object* IntegerExtendListVector::cellObjectAt(std::int32_t position) const {
    return isMarked(position) ? cellObjects_->get(values_.get(position)) : nullptr;
}

void IntegerExtendListVector::releaseCellObjectsIfEmpty() {
    if (!cellObjects_)
        return;
    if (!objectMarks_) {
        delete cellObjects_;
        cellObjects_ = nullptr;
    } else {
        cellObjects_->trimTrailingNulls();
    }
}

void IntegerExtendListVector::dropValue(std::int32_t position) {
    if (!used_.get(position))
        return;
    if (index_)
        index_->remove(values_.get(position), position);
    used_.clearAt(position);
}

void IntegerExtendListVector::dropCellObject(std::int32_t position) {
    if (!isMarked(position))
        return;
    cellObjects_->clearAt(values_.get(position));
    values_.clearAt(position);
    unmark(position);
    releaseCellObjectsIfEmpty();
}

void IntegerExtendListVector::storeValue(std::int32_t position, std::int32_t value) {
    dropCellObject(position);
    dropValue(position);
    values_.setAt(position, value);
    used_.setAt(position, true);
    if (index_)
        index_->insert(value, position);
}

void IntegerExtendListVector::putCellObject(std::int32_t position, Object* object) {
    if (isMarked(position)) {
        std::int32_t slot = values_.get(position);
        cellObjects_->clearAt(slot);
        cellObjects_->setAt(slot, object);
        return;
    }
    dropValue(position);
    if (!cellObjects_)
        cellObjects_ = new ObjectVector(1);
    values_.setAt(position, cellObjects_->putInFirstFree(object));
    mark(position);
}

void IntegerExtendListVector::getCell(std::int32_t row, TransientObject& value) const {
    std::int32_t p = positionOf(row);
    if (used_.get(p))
        value.setInteger(values_.get(p));
    else if (Object* object = cellObjectAt(p))
        value.setOwnedObject(isErrorCell(object) ? TransientObject::kindErrorCell
                                                 : TransientObject::kindFormula,
                             object, false);
    else
        value.setVoid();
}

void IntegerExtendListVector::setCell(std::int32_t row, TransientObject& value) {
    std::int32_t p = positionOf(row);
    if (p < 0)
        return;
    std::int32_t number = 0;
    switch (value.getKind()) {
    case TransientObject::kindVoid:
        clearCell(row);
        return;
    case TransientObject::kindErrorCell:
    case TransientObject::kindFormula: {
        Object* object = takeObject(value);
        if (!object)
            return;
        if (!isErrorCell(object)) {
            placeFormula(object, p);
            static_cast<ListFormula*>(object)->setResultKind(TransientObject::kindInteger);
        }
        putCellObject(p, object);
        used_.trim();
        return;
    }
    case TransientObject::kindIndex:
        return;
    default:
        if (integerOf(value, number))
            storeValue(p, number);
        return;
    }
}

void IntegerExtendListVector::clearCell(std::int32_t row) {
    clearCells(row, 1);
}

void IntegerExtendListVector::clearCells(std::int32_t row, std::int32_t n) {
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

void IntegerExtendListVector::takeCell(std::int32_t row, TransientObject& value) {
    std::int32_t p = positionOf(row);
    if (used_.get(p)) {
        value.setInteger(values_.get(p));
        dropValue(p);
        values_.clearAt(p);
        used_.trim();
    } else if (Object* object = cellObjectAt(p)) {
        cellObjects_->detachAt(values_.get(p));
        values_.clearAt(p);
        unmark(p);
        releaseCellObjectsIfEmpty();
        value.setOwnedObject(isErrorCell(object) ? TransientObject::kindErrorCell
                                                 : TransientObject::kindFormula,
                             object, true);
    } else {
        value.setVoid();
    }
}

void IntegerExtendListVector::clearAll() {
    delete cellObjects_;
    cellObjects_ = nullptr;
    delete objectMarks_;
    objectMarks_ = nullptr;
    values_.clear();
    used_.clear();
    if (index_) {
        delete index_;
        index_ = new ColumnValueIndex(ColumnValueIndex::keyInteger);
    }
}

void IntegerExtendListVector::setFrontInsertion(bool on) {
    values_.setFrontInsertion(on);
    used_.setFrontInsertion(on);
}

std::int32_t IntegerExtendListVector::find(const TransientObject& value, NwObj*) const {
    std::int32_t wanted = 0;
    if (!integerOf(value, wanted))
        return -1;
    if (index_)
        return index_->find(wanted);
    for (std::int32_t p = 0; p < used_.count(); ++p)
        if (used_.get(p) && values_.get(p) == wanted)
            return p;
    return -1;
}

void IntegerExtendListVector::insertRow(std::int32_t row) {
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

void IntegerExtendListVector::removeRow(std::int32_t row) {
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
        releaseCellObjectsIfEmpty();
        renumberFormulas(p);
    }
}

void IntegerExtendListVector::reserveRows(std::int32_t n) {
    values_.reserve(n);
    used_.reserve(n);
}

void IntegerExtendListVector::buildIndex(bool on) {
    if (!on || index_)
        return;
    index_ = new ColumnValueIndex(ColumnValueIndex::keyInteger);
    for (std::int32_t p = 0; p < used_.count(); ++p)
        if (used_.get(p))
            index_->insert(values_.get(p), p);
}

// The stream form: " " and the value, " V" n for a gap, " f" and the text for a formula.

const char* IntegerExtendListVector::typeText(char (&buffer)[3]) const {
    buffer[0] = 'i';
    return buffer;
}

bool IntegerExtendListVector::isWritten(std::int32_t position) const {
    return used_.get(position) || (isMarked(position) && !isErrorCell(cellObjectAt(position)));
}

void IntegerExtendListVector::writeElement(ObjFileWriter& writer, std::int32_t position) const {
    if (used_.get(position))
        writer.writeSpacedInt(values_.get(position));
    else
        writeFormulaCell(writer, cellObjectAt(position));
}

bool IntegerExtendListVector::readFrom(ObjFileReader& reader, std::int32_t) {
    std::int32_t p = 0;
    for (auto c = static_cast<unsigned char>(reader.peekByte()); c >= 14;
         c = static_cast<unsigned char>(reader.peekByte())) {
        if (c == ' ') {
            reader.readChar();
            continue;
        }
        if (p >= maxStreamPosition || (c != 'V' && c != 'f' && c != '-' && (c < '0' || c > '9'))) {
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
            storeValue(p++, reader.readInt());
        }
    }
    return true;
}
