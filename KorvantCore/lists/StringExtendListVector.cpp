#include "KorvantCore/lists/StringExtendListVector.h"

#include "KorvantBase/FastHeap.h"
#include "KorvantCore/lists/ColumnValueIndex.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/methods/ListFormula.h"
#include "KorvantCore/script/TransientObject.h"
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
    : ExtendListVector(firstRow, ldtString) {
    values_.reserve(1);
    if (indexed)
        index_ = new ColumnValueIndex(ColumnValueIndex::keyText);
}

StringExtendListVector::StringExtendListVector(const StringExtendListVector& other)
    : ExtendListVector(other), values_(other.values_, other.objectMarks_), used_(other.used_) {}

StringExtendListVector::~StringExtendListVector() {
    deleteCellObjects();
}

StringExtendListVector* StringExtendListVector::copy() const {
    return new StringExtendListVector(*this);
}

std::size_t StringExtendListVector::memUsage() const {
    return ExtendListVector::memUsage() + used_.memUsage() + values_.memUsage(objectMarks_);
}

void StringExtendListVector::deleteCellObjects() {
    for (std::int32_t p = 0; objectMarks_ && p < objectMarks_->count(); ++p)
        if (objectMarks_->get(p)) {
            delete cellObjectAt(p);
            values_.detachAt(p);
        }
    delete objectMarks_;
    objectMarks_ = nullptr;
}

std::int32_t StringExtendListVector::getUsedCount() const {
    std::int32_t marked = objectMarks_ ? objectMarks_->count() : 0;
    return used_.count() > marked ? used_.count() : marked;
}

Object* StringExtendListVector::cellObjectAt(std::int32_t position) const {
    return isMarked(position) ? reinterpret_cast<Object*>(values_.get(position)) : nullptr;
}

void StringExtendListVector::dropValue(std::int32_t position) {
    if (!used_.get(position))
        return;
    if (index_)
        index_->remove(values_.get(position), position);
    values_.clearAt(position);
    used_.clearAt(position);
}

void StringExtendListVector::dropCellObject(std::int32_t position) {
    if (!isMarked(position))
        return;
    delete cellObjectAt(position);
    values_.detachAt(position);
    unmark(position);
}

void StringExtendListVector::storeValue(std::int32_t position, char* text) {
    dropCellObject(position);
    dropValue(position);
    values_.setAt(position, text);
    used_.setAt(position, true);
    if (index_)
        index_->insert(text, position);
}

void StringExtendListVector::putCellObject(std::int32_t position, Object* object) {
    dropCellObject(position);
    dropValue(position);
    values_.setAt(position, reinterpret_cast<char*>(object));
    mark(position);
}

void StringExtendListVector::getCell(std::int32_t row, TransientObject& value) const {
    std::int32_t p = positionOf(row);
    if (used_.get(p))
        value.setStringShared(values_.get(p));
    else if (Object* object = cellObjectAt(p))
        value.setOwnedObject(isErrorCell(object) ? TransientObject::kindErrorCell
                                                 : TransientObject::kindFormula,
                             object, false);
    else
        value.setVoid();
}

void StringExtendListVector::setCell(std::int32_t row, TransientObject& value) {
    std::int32_t p = positionOf(row);
    if (p < 0)
        return;
    switch (value.getKind()) {
    case TransientObject::kindVoid:
        clearCell(row);
        return;
    case TransientObject::kindString:
        if (value.ownsValue() && value.storage() == TransientObject::storageTemporary)
            storeValue(p, value.takeText());
        else
            storeValue(p, BaseDLL::FastStrDup1(value.getString()));
        return;
    case TransientObject::kindErrorCell:
    case TransientObject::kindFormula: {
        Object* object = takeObject(value);
        if (!object)
            return;
        if (!isErrorCell(object)) {
            placeFormula(object, p);
            static_cast<ListFormula*>(object)->setResultKind(TransientObject::kindString);
        }
        putCellObject(p, object);
        used_.trim();
        return;
    }
    default:
        return;
    }
}

void StringExtendListVector::clearCell(std::int32_t row) {
    clearCells(row, 1);
}

void StringExtendListVector::clearCells(std::int32_t row, std::int32_t n) {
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

void StringExtendListVector::takeCell(std::int32_t row, TransientObject& value) {
    std::int32_t p = positionOf(row);
    if (used_.get(p)) {
        char* text = values_.get(p);
        if (index_)
            index_->remove(text, p);
        values_.detachAt(p);
        used_.clearAt(p);
        used_.trim();
        value.setString(text);
        BaseDLL::FastFree(text);
    } else if (Object* object = cellObjectAt(p)) {
        values_.detachAt(p);
        unmark(p);
        value.setOwnedObject(isErrorCell(object) ? TransientObject::kindErrorCell
                                                 : TransientObject::kindFormula,
                             object, true);
    } else {
        value.setVoid();
    }
}

void StringExtendListVector::clearAll() {
    deleteCellObjects();
    values_.clear();
    used_.clear();
    if (index_) {
        delete index_;
        index_ = new ColumnValueIndex(ColumnValueIndex::keyText);
    }
}

void StringExtendListVector::setFrontInsertion(bool on) {
    values_.setFrontInsertion(on);
    used_.setFrontInsertion(on);
}

std::int32_t StringExtendListVector::find(const TransientObject& value, NwObj*) const {
    if (value.getKind() != TransientObject::kindString)
        return -1;
    const char* wanted = value.getString();
    if (index_)
        return index_->find(wanted);
    for (std::int32_t p = 0; p < used_.count(); ++p)
        if (used_.get(p) && compareNamesNoCase(values_.get(p), wanted) == 0)
            return p;
    return -1;
}

void StringExtendListVector::insertRow(std::int32_t row) {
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

void StringExtendListVector::removeRow(std::int32_t row) {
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

void StringExtendListVector::reserveRows(std::int32_t n) {
    values_.reserve(n);
    used_.reserve(n);
}

void StringExtendListVector::buildIndex(bool on) {
    if (!on || index_)
        return;
    index_ = new ColumnValueIndex(ColumnValueIndex::keyText);
    for (std::int32_t p = 0; p < used_.count(); ++p)
        if (used_.get(p))
            index_->insert(values_.get(p), p);
}

// The stream form: a blank and the quoted text, " V" n for a gap, " f" and the text for a
// formula.

const char* StringExtendListVector::typeText(char (&buffer)[3]) const {
    buffer[0] = 's';
    return buffer;
}

bool StringExtendListVector::isWritten(std::int32_t position) const {
    return used_.get(position) || (isMarked(position) && !isErrorCell(cellObjectAt(position)));
}

void StringExtendListVector::writeElement(ObjFileWriter& writer, std::int32_t position) const {
    if (used_.get(position))
        writer.writeString(values_.get(position));
    else
        writeFormulaCell(writer, cellObjectAt(position));
}

bool StringExtendListVector::readFrom(ObjFileReader& reader, std::int32_t) {
    std::int32_t p = 0;
    for (auto c = static_cast<unsigned char>(reader.peekByte()); c >= 14;
         c = static_cast<unsigned char>(reader.peekByte())) {
        if (c == ' ') {
            reader.readChar();
            continue;
        }
        if (p >= maxStreamPosition || (c != '"' && c != 'V' && c != 'f')) {
            skipInvalidContent(reader);
            break;
        }
        if (c == '"') {
            const char* text = reader.readString();
            if (!text) {
                skipInvalidContent(reader);
                break;
            }
            storeValue(p++, BaseDLL::FastStrDup1(text));
        } else if (c == 'V') {
            reader.readChar();
            std::int32_t n = readGap(reader, p);
            if (n < 0) {
                skipInvalidContent(reader);
                break;
            }
            p += n;
        } else {
            reader.readChar();
            putCellObject(p, readFormulaCell(reader, p));
            ++p;
        }
    }
    return true;
}
