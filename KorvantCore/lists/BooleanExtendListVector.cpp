#include "KorvantCore/lists/BooleanExtendListVector.h"

#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/ObjectVector.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"

XQHRuntimeClass BooleanExtendListVector::myXQHRuntimeClass = {&ExtendListVector::myXQHRuntimeClass,
                                                              0, 0, "BooleanExtendListVector",
                                                              sizeof(BooleanExtendListVector)};

const XQHRuntimeClass* BooleanExtendListVector::getClass() const {
    return &myXQHRuntimeClass;
}

BooleanExtendListVector::BooleanExtendListVector(std::uint8_t firstRow)
    : ExtendListVector(firstRow, ldtBoolean) {}

BooleanExtendListVector::BooleanExtendListVector(const BooleanExtendListVector& other)
    : ExtendListVector(other), values_(other.values_), used_(other.used_),
      cellObjects_(other.cellObjects_ ? other.cellObjects_->copy() : nullptr) {}

BooleanExtendListVector::~BooleanExtendListVector() {
    delete cellObjects_;
}

BooleanExtendListVector* BooleanExtendListVector::copy() const {
    return new BooleanExtendListVector(*this);
}

std::size_t BooleanExtendListVector::memUsage() const {
    return ExtendListVector::memUsage() + values_.memUsage() + used_.memUsage() +
           (cellObjects_ ? cellObjects_->memUsage() : 0);
}

Object* BooleanExtendListVector::cellObject(std::int32_t position) const {
    return cellObjects_ ? cellObjects_->get(position) : nullptr;
}

void BooleanExtendListVector::putCellObject(std::int32_t position, Object* object) {
    if (!cellObjects_)
        cellObjects_ = new ObjectVector(1);
    cellObjects_->clearAt(position);
    cellObjects_->setAt(position, object);
}

void BooleanExtendListVector::trimAll() {
    used_.trim();
    values_.truncate(used_.count());
    if (!cellObjects_)
        return;
    cellObjects_->trimTrailingNulls();
    if (cellObjects_->isEmpty()) {
        delete cellObjects_;
        cellObjects_ = nullptr;
    }
}

void BooleanExtendListVector::getCell(std::int32_t row, TransientObject& value) const {
    std::int32_t p = positionOf(row);
    if (!used_.get(p)) {
        value.setVoid();
    } else if (Object* object = cellObject(p)) {
        loadCellObject(value, object, false);
    } else {
        value.setBoolean(values_.get(p));
    }
}

bool BooleanExtendListVector::setCell(std::int32_t row, TransientObject& value) {
    std::int32_t p = positionOf(row);
    if (p < 0)
        return false;
    switch (value.getKind()) {
    case TransientObject::kindVoid:
        clearCell(row);
        return true;
    case TransientObject::kindBoolean:
        if (cellObjects_) {
            cellObjects_->clearAt(p);
            trimAll();
        }
        used_.setAt(p, true);
        values_.setAt(p, value.getBoolean());
        return true;
    case TransientObject::kindErrorCell:
    case TransientObject::kindFormula: {
        Object* object = takeCellObject(value, p);
        if (!object)
            return false;
        putCellObject(p, object);
        used_.setAt(p, true);
        values_.setAt(p, false);
        return true;
    }
    default:
        return false;
    }
}

void BooleanExtendListVector::clearCell(std::int32_t row) {
    clearCells(row, 1);
}

void BooleanExtendListVector::clearCells(std::int32_t row, std::int32_t n) {
    std::int32_t p = positionOf(row);
    if (p < 0 || n <= 0 || p >= used_.count())
        return;
    if (cellObjects_)
        cellObjects_->clearRange(p, n);
    used_.clearRange(p, n);
    values_.clearRange(p, n);
    trimAll();
}

void BooleanExtendListVector::takeCell(std::int32_t row, TransientObject& value) {
    std::int32_t p = positionOf(row);
    if (!used_.get(p)) {
        value.setVoid();
        return;
    }
    if (Object* object = cellObjects_ ? cellObjects_->detachAt(p) : nullptr)
        loadCellObject(value, object, true);
    else
        value.setBoolean(values_.get(p));
    used_.clearAt(p);
    values_.clearAt(p);
    trimAll();
}

void BooleanExtendListVector::clearAll() {
    delete cellObjects_;
    cellObjects_ = nullptr;
    values_.clear();
    used_.clear();
}

void BooleanExtendListVector::setFrontInsertion(bool on) {
    values_.setFrontInsertion(on);
    used_.setFrontInsertion(on);
}

void BooleanExtendListVector::renumberFormulas(std::int32_t position) {
    if (!cellObjects_)
        return;
    for (std::int32_t p = position < 0 ? 0 : position; p < cellObjects_->count(); ++p)
        placeFormula(cellObjects_->get(p), p);
}

std::int32_t BooleanExtendListVector::find(const TransientObject& value, NwObj*) const {
    if (value.getKind() != TransientObject::kindBoolean)
        return -1;
    bool wanted = value.getBoolean();
    for (std::int32_t p = 0; p < used_.count(); ++p)
        if (used_.get(p) && values_.get(p) == wanted && !cellObject(p))
            return p;
    return -1;
}

void BooleanExtendListVector::insertRow(std::int32_t row) {
    ExtendListVector::insertRow(row);
    std::int32_t p = positionOf(row);
    if (p < 0 || !used_.insertAt(p))
        return;
    values_.insertAt(p);
    if (cellObjects_ && cellObjects_->insertAt(p))
        renumberFormulas(p + 1);
}

void BooleanExtendListVector::removeRow(std::int32_t row) {
    ExtendListVector::removeRow(row);
    std::int32_t p = positionOf(row);
    if (p < 0 || !used_.removeAt(p))
        return;
    values_.removeAt(p);
    if (cellObjects_)
        cellObjects_->removeAt(p);
    trimAll();
    renumberFormulas(p);
}

void BooleanExtendListVector::reserveRows(std::int32_t n) {
    values_.reserve(n);
    used_.reserve(n);
}

// The stream form: one character a cell, "v" for up to three void cells, else "V", n, blank.

const char* BooleanExtendListVector::typeText(char (&buffer)[3]) const {
    buffer[0] = 'b';
    buffer[1] = ' ';
    return buffer;
}

bool BooleanExtendListVector::isWritten(std::int32_t position) const {
    return used_.get(position) && !isErrorCell(cellObject(position));
}

void BooleanExtendListVector::writeElement(ObjFileWriter& writer, std::int32_t position) const {
    if (Object* formula = cellObject(position))
        writeFormulaCell(writer, formula, true);
    else
        writer.writeRaw(values_.get(position) ? "1" : "0", 1);
}

void BooleanExtendListVector::writeGap(ObjFileWriter& writer, std::int32_t n) const {
    if (n <= 3) {
        writer.writeRaw("vvv", std::size_t(n));
        return;
    }
    writer.writeRaw("V", 1);
    writer.writeInt(n);
    writer.writeRaw(" ", 1);
}

bool BooleanExtendListVector::readFrom(ObjFileReader& reader, std::int32_t) {
    std::int32_t p = 0;
    for (auto c = static_cast<unsigned char>(reader.peekByte()); c >= 14;
         c = static_cast<unsigned char>(reader.peekByte())) {
        if (p >= maxStreamPosition) {
            skipInvalidContent(reader);
            break;
        }
        reader.readChar();
        if (c == 'v') {
            ++p;
        } else if (c == 'V') {
            std::int32_t n = readGap(reader, p);
            if (n < 0) {
                skipInvalidContent(reader);
                break;
            }
            p += n;
            reader.readChar(); // the blank behind the count
        } else if (c == 'f') {
            putCellObject(p, readFormulaCell(reader, p));
            used_.setAt(p++, true);
        } else if (c <= '1') {
            used_.setAt(p, true);
            values_.setAt(p++, c == '1');
        } else {
            skipInvalidContent(reader);
            break;
        }
    }
    return true;
}
