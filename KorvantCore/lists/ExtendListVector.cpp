#include "KorvantCore/lists/ExtendListVector.h"

#include "KorvantCore/lists/BitVector.h"
#include "KorvantCore/lists/BooleanExtendListVector.h"
#include "KorvantCore/lists/ColumnValueIndex.h"
#include "KorvantCore/lists/ErrorString.h"
#include "KorvantCore/lists/IntegerExtendListVector.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/ObjectExtendListVector.h"
#include "KorvantCore/lists/PathvarExtendListVector.h"
#include "KorvantCore/lists/RealExtendListVector.h"
#include "KorvantCore/lists/StringExtendListVector.h"
#include "KorvantCore/methods/ListFormula.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/util/Console.h"

#include <cmath>
#include <cstring>

XQHRuntimeClass ExtendListVector::myXQHRuntimeClass = {
    &Object::myXQHRuntimeClass, 0, 0, "ExtendListVector", sizeof(ExtendListVector)};

const XQHRuntimeClass* ExtendListVector::getClass() const {
    return &myXQHRuntimeClass;
}

ExtendListVector::ExtendListVector(std::uint8_t firstRow, std::uint8_t dataType)
    : firstRow_(firstRow), dataType_(dataType), trackedRow_(firstRow) {}

ExtendListVector::ExtendListVector(const ExtendListVector& other)
    : Object(other), firstRow_(other.firstRow_), dataType_(other.dataType_),
      columnNumber_(other.columnNumber_), trackedRow_(other.trackedRow_), owner_(other.owner_),
      objectMarks_(other.objectMarks_ ? other.objectMarks_->copy() : nullptr) {}

ExtendListVector::~ExtendListVector() {
    delete index_;
    delete objectMarks_;
}

std::size_t ExtendListVector::memUsage() const {
    std::size_t bytes = Object::memUsage();
    if (index_)
        bytes += index_->memUsage();
    if (objectMarks_)
        bytes += objectMarks_->memUsage();
    return bytes;
}

ExtendListVector* ExtendListVector::createForType(std::uint8_t dataType, std::uint8_t firstRow,
                                                  bool indexed) {
    switch (dataType) {
    case ldtBoolean:
        return new BooleanExtendListVector(firstRow);
    case ldtInteger:
        return new IntegerExtendListVector(firstRow, indexed);
    case ldtString:
        return new StringExtendListVector(firstRow, indexed);
    case ldtObject:
        return new PathvarExtendListVector(firstRow);
    case ldtNone:
    case ldtTable:
    case ldtList:
    case ldtStack:
    case ldtQueue:
    case ldtSequence:
    case ldtTrigger:
        return new ObjectExtendListVector(firstRow, indexed, dataType);
    default:
        return new RealExtendListVector(firstRow, indexed, dataType);
    }
}

void ExtendListVector::setColumnNumber(std::int32_t number) {
    columnNumber_ = number;
    renumberFormulas(0);
}

void ExtendListVector::insertRow(std::int32_t row) {
    if (trackedRow_ >= row)
        ++trackedRow_;
}

void ExtendListVector::removeRow(std::int32_t row) {
    if (trackedRow_ >= row && trackedRow_ > firstRow_)
        --trackedRow_;
}

bool ExtendListVector::isErrorCell(const Object* cellObject) {
    return cellObject && cellObject->getClass() == &ErrorString::myXQHRuntimeClass;
}

void ExtendListVector::placeFormula(Object* cellObject, std::int32_t position) const {
    if (!cellObject || isErrorCell(cellObject))
        return;
    auto* formula = static_cast<ListFormula*>(cellObject);
    if (columnNumber_ == -1)
        formula->setPosition(position, 0);
    else
        formula->setPosition(columnNumber_, position);
}

Object* ExtendListVector::takeCellObject(TransientObject& value, std::int32_t position) const {
    Object* object = takeObject(value);
    if (object && !isErrorCell(object)) {
        placeFormula(object, position);
        static_cast<ListFormula*>(object)->setResultDataType(dataType_);
    }
    return object;
}

void ExtendListVector::loadCellObject(TransientObject& value, Object* cellObject, bool owned) {
    value.setOwnedObject(isErrorCell(cellObject) ? TransientObject::kindErrorCell
                                                 : TransientObject::kindFormula,
                         cellObject, owned);
}

// Cell-object marks.

Object* ExtendListVector::cellObjectAt(std::int32_t) const {
    return nullptr;
}

bool ExtendListVector::isMarked(std::int32_t position) const {
    return objectMarks_ && objectMarks_->get(position);
}

void ExtendListVector::mark(std::int32_t position) {
    if (!objectMarks_)
        objectMarks_ = new BitVector();
    objectMarks_->setAt(position, true);
}

void ExtendListVector::unmark(std::int32_t position) {
    if (!isMarked(position))
        return;
    objectMarks_->clearAt(position);
    trimMarks();
}

void ExtendListVector::trimMarks() {
    if (!objectMarks_)
        return;
    objectMarks_->trim();
    if (objectMarks_->isEmpty()) {
        delete objectMarks_;
        objectMarks_ = nullptr;
    }
}

void ExtendListVector::renumberFormulas(std::int32_t position) {
    if (!objectMarks_)
        return;
    for (std::int32_t p = position < 0 ? 0 : position; p < objectMarks_->count(); ++p)
        if (objectMarks_->get(p))
            placeFormula(cellObjectAt(p), p);
}

// Values.

Object* ExtendListVector::takeObject(TransientObject& value) {
    auto* object = static_cast<Object*>(value.getPointer());
    if (!object)
        return nullptr;
    if (value.ownsValue() && value.storage() == TransientObject::storageTemporary) {
        value.disown();
        return object;
    }
    return object->copy();
}

// Rows moved and compared.

void ExtendListVector::reorderRows(const std::int32_t* order, std::int32_t n) {
    ExtendListVector* source = copy();
    TransientObject cell;
    for (std::int32_t j = 1; j <= n; ++j) {
        source->takeCell(order[j - 1], cell);
        setCell(j, cell);
        cell.setVoid();
    }
    delete source;
}

namespace {

// Cells of the same kind: cell objects by their texts, NaN equal to NaN, the rest by value.
bool sameCell(const TransientObject& left, const TransientObject& right) {
    switch (left.getKind()) {
    case TransientObject::kindErrorCell:
        return std::strcmp(static_cast<const ErrorString*>(left.getPointer())->text(),
                           static_cast<const ErrorString*>(right.getPointer())->text()) == 0;
    case TransientObject::kindFormula:
        return std::strcmp(static_cast<const ListFormula*>(left.getPointer())->text(),
                           static_cast<const ListFormula*>(right.getPointer())->text()) == 0;
    default:
        if (left.getKind() >= TransientObject::kindReal &&
            left.getKind() <= TransientObject::kindDateTime && std::isnan(left.getNumber()))
            return std::isnan(right.getNumber());
        return TransientObject::isEqual(left, right);
    }
}

} // namespace

bool ExtendListVector::sameContents(const ExtendListVector* a, const ExtendListVector* b) {
    std::int32_t count = a ? a->getUsedCount() : 0;
    if (count != (b ? b->getUsedCount() : 0))
        return false;
    TransientObject left;
    TransientObject right;
    for (std::int32_t p = count - 1; p >= 0; --p) {
        a->getCell(p + a->firstRow_, left);
        b->getCell(p + b->firstRow_, right);
        if (left.getKind() != right.getKind() || !sameCell(left, right))
            return false;
    }
    return true;
}

// The stream form.

void ExtendListVector::writeColumnHead(ObjFileWriter& writer, std::int32_t headState,
                                       std::int32_t count, const char* typeText) {
    if (headState == -2) {
        writer.writeKeyword("-");
    } else {
        writer.writeKeyword("col");
        writer.writeSpacedInt(headState);
    }
    writer.writeSpacedInt(count);
    writer.writeRaw(" ", 1);
    writer.writeRaw(typeText, std::strlen(typeText));
}

ExtendListVector* ExtendListVector::readColumn(ObjFileReader& reader, List* owner,
                                               std::int32_t columnNumber, std::uint8_t firstRow,
                                               bool frontInsertion) {
    std::int32_t count = reader.readInt();
    const char* word = reader.peekKeyword();
    char kind = word[0];
    auto dataType = static_cast<std::uint8_t>(kind ? word[1] - '0' : 0);
    reader.consumeKeyword();
    ExtendListVector* column = nullptr;
    switch (kind) {
    case 'b':
        column = new BooleanExtendListVector(firstRow);
        break;
    case 'i':
        column = new IntegerExtendListVector(firstRow, false);
        break;
    case 'r':
        column = new RealExtendListVector(firstRow, false, dataType);
        break;
    case 's':
        column = new StringExtendListVector(firstRow, false);
        break;
    case 'p':
        column = new PathvarExtendListVector(firstRow);
        break;
    case 'o':
        if (dataType == ldtObject)
            column = new PathvarExtendListVector(firstRow);
        else
            column = new ObjectExtendListVector(firstRow, false, dataType);
        break;
    default:
        consoleWriteLine("Unknown list column data type.", consoleDebug);
        return nullptr;
    }
    column->columnNumber_ = columnNumber;
    column->owner_ = owner;
    if (frontInsertion)
        column->setFrontInsertion(true);
    // A damaged count must not reserve much; a longer column grows as it is read.
    constexpr std::int32_t largestReservation = 1 << 16;
    if (count > 0)
        column->reserveRows(count < largestReservation ? count : largestReservation);
    column->readFrom(reader, count);
    return column;
}

Object* ExtendListVector::readFormulaCell(ObjFileReader& reader, std::int32_t position) const {
    auto* formula = new ListFormula(reader.readString(), dataType_);
    placeFormula(formula, position);
    return formula;
}

void ExtendListVector::writeFormulaCell(ObjFileWriter& writer, const Object* formula, bool bare) {
    writer.writeRaw(bare ? "f" : " f", bare ? 1 : 2);
    writer.writeString(static_cast<const ListFormula*>(formula)->text());
}

void ExtendListVector::noteInvalidContent() {
    consoleWriteLine("Invalid table content skipped.", consolePrint);
}

void ExtendListVector::skipInvalidContent(ObjFileReader& reader) {
    noteInvalidContent();
    reader.skipToNextLine();
}

std::int32_t ExtendListVector::readGap(ObjFileReader& reader, std::int32_t position) {
    std::int32_t n = reader.readInt();
    return n >= 0 && n <= maxStreamPosition - position ? n : -1;
}

bool ExtendListVector::writeTo(ObjFileWriter& writer, std::int32_t headState) const {
    std::int32_t count = getUsedCount();
    while (count > 0 && !isWritten(count - 1))
        --count;
    if (count == 0)
        return false;
    char type[3] = {};
    writeColumnHead(writer, headState, count, typeText(type));
    std::int32_t last = -1;
    for (std::int32_t p = 0; p < count; ++p) {
        if (!isWritten(p))
            continue;
        if (p - last > 1)
            writeGap(writer, p - last - 1);
        writeElement(writer, p);
        last = p;
    }
    return true;
}

void ExtendListVector::writeGap(ObjFileWriter& writer, std::int32_t n) const {
    writer.writeRaw(" V", 2);
    writer.writeInt(n);
    writer.check();
}
