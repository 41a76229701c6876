#include "KorvantCore/lists/ValueExtendListVector.h"

#include "KorvantCore/lists/IntegerExtendListVector.h"
#include "KorvantCore/lists/RealExtendListVector.h"
#include "KorvantCore/lists/StringExtendListVector.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/ObjFileReader.h"

#include <cmath>
#include <type_traits>

template <class Column, class Values>
ValueExtendListVector<Column, Values>::ValueExtendListVector(std::uint8_t firstRow,
                                                             std::uint8_t dataType, bool indexed)
    : ExtendListVector(firstRow, dataType) {
    values_.reserve(1);
    if (indexed)
        index_ = new ColumnValueIndex(Column::keyKind);
}

template <class Column, class Values>
void ValueExtendListVector<Column, Values>::dropValue(std::int32_t position) {
    if (!used_.get(position))
        return;
    if (index_)
        index_->remove(values_.get(position), position);
    values_.clearAt(position);
    used_.clearAt(position);
}

template <class Column, class Values>
void ValueExtendListVector<Column, Values>::dropCellObject(std::int32_t position) {
    if (!objectMarks_ || !isMarked(position))
        return;
    Object* object = cellObjectAt(position);
    self().detachCellObject(position);
    unmark(position);
    self().cellObjectsRemoved();
    delete object;
}

template <class Column, class Values>
void ValueExtendListVector<Column, Values>::deleteCellObjects() {
    for (std::int32_t p = 0; objectMarks_ && p < objectMarks_->count(); ++p)
        if (objectMarks_->get(p)) {
            delete cellObjectAt(p);
            self().detachCellObject(p);
        }
    delete objectMarks_;
    objectMarks_ = nullptr;
    self().cellObjectsRemoved();
}

template <class Column, class Values>
void ValueExtendListVector<Column, Values>::storeAmongCellObjectsAndIndex(std::int32_t position,
                                                                          Slot value) {
    dropCellObject(position);
    dropValue(position);
    values_.setAt(position, value);
    used_.setAt(position, true);
    if constexpr (std::is_floating_point_v<Slot>) {
        if (std::isnan(value))
            return;
    }
    if (index_)
        index_->insert(value, position);
}

template <class Column, class Values>
void ValueExtendListVector<Column, Values>::putCellObject(std::int32_t position, Object* object) {
    dropCellObject(position);
    dropValue(position);
    self().attachCellObject(position, object);
    mark(position);
}

template <class Column, class Values>
void ValueExtendListVector<Column, Values>::getCell(std::int32_t row,
                                                    TransientObject& value) const {
    std::int32_t p = positionOf(row);
    if (used_.get(p))
        self().loadValue(p, value, true);
    else if (Object* object = cellObjectAt(p))
        loadCellObject(value, object, false);
    else
        value.setVoid();
}

template <class Column, class Values>
bool ValueExtendListVector<Column, Values>::setCell(std::int32_t row, TransientObject& value) {
    std::int32_t p = positionOf(row);
    if (p < 0)
        return false;
    switch (value.getKind()) {
    case TransientObject::kindVoid:
        clearCell(row);
        return true;
    case TransientObject::kindErrorCell:
    case TransientObject::kindFormula: {
        Object* object = takeCellObject(value, p);
        if (!object)
            return false;
        putCellObject(p, object);
        used_.trim();
        return true;
    }
    default:
        return self().storeFrom(p, value);
    }
}

template <class Column, class Values>
void ValueExtendListVector<Column, Values>::clearCells(std::int32_t row, std::int32_t n) {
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

template <class Column, class Values>
void ValueExtendListVector<Column, Values>::takeCell(std::int32_t row, TransientObject& value) {
    std::int32_t p = positionOf(row);
    if (used_.get(p)) {
        self().loadValue(p, value, false);
        dropValue(p);
        used_.trim();
    } else if (Object* object = cellObjectAt(p)) {
        self().detachCellObject(p);
        unmark(p);
        self().cellObjectsRemoved();
        loadCellObject(value, object, true);
    } else {
        value.setVoid();
    }
}

template <class Column, class Values> void ValueExtendListVector<Column, Values>::clearAll() {
    deleteCellObjects();
    values_.clear();
    used_.clear();
    if (index_) {
        delete index_;
        index_ = new ColumnValueIndex(Column::keyKind);
    }
}

template <class Column, class Values>
void ValueExtendListVector<Column, Values>::setFrontInsertion(bool on) {
    values_.setFrontInsertion(on);
    used_.setFrontInsertion(on);
}

template <class Column, class Values>
void ValueExtendListVector<Column, Values>::insertRow(std::int32_t row) {
    ExtendListVector::insertRow(row);
    std::int32_t p = positionOf(row);
    // Behind the last used row there is nothing to move.
    if (p < 0 || p >= getUsedCount())
        return;
    if (used_.insertAt(p) && index_)
        index_->shiftRowsUp(p, p);
    values_.insertAt(p);
    if (objectMarks_ && objectMarks_->insertAt(p))
        renumberFormulas(p + 1);
}

template <class Column, class Values>
void ValueExtendListVector<Column, Values>::removeRow(std::int32_t row) {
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
        self().cellObjectsRemoved();
        renumberFormulas(p);
    }
}

template <class Column, class Values>
void ValueExtendListVector<Column, Values>::reserveRows(std::int32_t n) {
    values_.reserve(n);
    used_.reserve(n);
}

template <class Column, class Values>
void ValueExtendListVector<Column, Values>::buildIndex(bool on) {
    if (!on || index_)
        return;
    index_ = new ColumnValueIndex(Column::keyKind);
    for (std::int32_t p = 0; p < used_.count(); ++p) {
        if (!used_.get(p))
            continue;
        if constexpr (std::is_floating_point_v<Slot>) {
            if (std::isnan(values_.get(p)))
                continue;
        }
        index_->insert(values_.get(p), p);
    }
}

// The stream form: the value, " V" n for a gap, " f" and the text for a formula.

template <class Column, class Values>
bool ValueExtendListVector<Column, Values>::isWritten(std::int32_t position) const {
    return used_.get(position) || (isMarked(position) && !isErrorCell(cellObjectAt(position)));
}

template <class Column, class Values>
void ValueExtendListVector<Column, Values>::writeElement(ObjFileWriter& writer,
                                                         std::int32_t position) const {
    if (used_.get(position))
        self().writeValue(writer, values_.get(position));
    else
        writeFormulaCell(writer, cellObjectAt(position));
}

template <class Column, class Values>
bool ValueExtendListVector<Column, Values>::readFrom(ObjFileReader& reader, std::int32_t) {
    std::int32_t p = 0;
    for (auto c = static_cast<unsigned char>(reader.peekByte()); c >= 14;
         c = static_cast<unsigned char>(reader.peekByte())) {
        if (c == ' ') {
            reader.readChar();
            continue;
        }
        if (p >= maxStreamPosition || (c != 'V' && c != 'f' && !Column::startsValue(c))) {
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
        } else if (!self().readValue(reader, p++)) {
            skipInvalidContent(reader);
            break;
        }
    }
    return true;
}

template class ValueExtendListVector<IntegerExtendListVector, IntegerVector>;
template class ValueExtendListVector<RealExtendListVector, DoubleVector>;
template class ValueExtendListVector<StringExtendListVector, StringVector>;
