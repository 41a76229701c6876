/*
 * Holds one list column whose cells own list variables or triggers, with formulas and error cells
 * kept in the same slot array. Three things must agree for a position: the slot in values_, the
 * mark that tells a cell object from an element, and the optional text index. The setters
 * therefore secure the new content first, empty the slot through release, then store it and mark
 * or index it. Rows become zero-based positions through positionOf on entry. Elements also carry a
 * pointer to their column and list, which has to be refreshed by setContainer whenever either
 * changes.
 */
#include "KorvantCore/lists/ObjectExtendListVector.h"

#include "KorvantCore/lists/BitVector.h"
#include "KorvantCore/lists/ColumnValueIndex.h"
#include "KorvantCore/lists/List.h"
#include "KorvantCore/lists/ListCellElement.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/ListFormat.h"
#include "KorvantCore/lists/ListVar.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/util/NameCompare.h"

// The parent named here is ExtendListVector, so the template VectorColumn that lies between the
// two does not appear in this link of the class chain.
XQHRuntimeClass ObjectExtendListVector::myXQHRuntimeClass = {&ExtendListVector::myXQHRuntimeClass,
                                                             0, 0, "ObjectExtendListVector",
                                                             sizeof(ObjectExtendListVector)};

namespace {

// An element without text still yields a usable string, so filing, removing and comparing work
// with the same key and need no null test.
const char* textOf(const ListCellElement* element) {
    const char* text = element->elementText();
    return text ? text : "";
}

bool isListVariable(const TransientObject& value) {
    return value.getKind() == TransientObject::kindListVar ||
           value.getKind() == TransientObject::kindDetachedListVar;
}

} // namespace

const XQHRuntimeClass* ObjectExtendListVector::getClass() const {
    return &myXQHRuntimeClass;
}

ObjectExtendListVector::ObjectExtendListVector(std::uint8_t firstRow, bool indexed,
                                               std::uint8_t dataType)
    : VectorColumn(firstRow, dataType, 1) {
    if (indexed && dataType != ldtNone)
        index_ = new ColumnValueIndex(ColumnValueIndex::keyText, true);
}

// The base copy duplicates the slots, but a copied element must point at this column and not at
// the one it was copied from. Cell objects carry no such link here and are passed over, as
// elementAt gives null for them.
ObjectExtendListVector::ObjectExtendListVector(const ObjectExtendListVector& other)
    : VectorColumn(other) {
    for (std::int32_t p = 0; p < values_.count(); ++p)
        if (ListCellElement* element = elementAt(p))
            element->setContainer(this, owner_);
}

// The cells are released here, before values_ is destroyed: its own destructor would delete the
// objects without taking them out of the index or calling leaveColumn on list variables.
ObjectExtendListVector::~ObjectExtendListVector() {
    releaseAll();
}

ObjectExtendListVector* ObjectExtendListVector::copy() const {
    return new ObjectExtendListVector(*this);
}

std::size_t ObjectExtendListVector::memUsage() const {
    return ExtendListVector::memUsage() + values_.memUsage();
}

// A marked slot is seen only by this method and an unmarked one only by elementAt, so callers can
// test one after the other. A void slot gives null in both.
Object* ObjectExtendListVector::cellObjectAt(std::int32_t position) const {
    return isMarked(position) ? values_.get(position) : nullptr;
}

ListCellElement* ObjectExtendListVector::elementAt(std::int32_t position) const {
    // The cast holds because an unmarked slot is filled only with list cell elements; storing a
    // formula or error cell without marking it would break this.
    return isMarked(position) ? nullptr : static_cast<ListCellElement*>(values_.get(position));
}

void ObjectExtendListVector::unindex(std::int32_t position, const ListCellElement* element) {
    // The entry stays under the text the element had when it was filed.
    if (index_ && !index_->remove(textOf(element), position))
        index_->removePosition(position);
}

// Leaves the slot null, unmarked and out of the index, but does not shorten the array, so callers
// may loop up to count() while releasing. The slot is emptied before an element is deleted, so the
// column no longer holds a pointer to it during its deletion.
void ObjectExtendListVector::release(std::int32_t position, Deletion deletion) {
    if (cellObjectAt(position)) {
        delete values_.detachAt(position);
        unmark(position);
        return;
    }
    ListCellElement* element = elementAt(position);
    if (!element)
        return;
    unindex(position, element);
    values_.detachAt(position);
    if (element->cellKind() != TransientObject::kindListVar) {
        delete element;
        return;
    }
    // The position is handed over because the slot is already empty and a search for the element
    // would no longer find it.
    element->leaveColumn(position);
    if (deletion == Deletion::twoStep)
        element->deleteNow();
    else
        delete element;
}

// The marks are deleted only after the loop, since release needs them to tell cell objects from
// elements.
void ObjectExtendListVector::releaseAll() {
    for (std::int32_t p = 0; p < values_.count(); ++p)
        release(p, Deletion::direct);
    delete objectMarks_;
    objectMarks_ = nullptr;
    values_.clear();
}

void ObjectExtendListVector::getCell(std::int32_t row, TransientObject& value) const {
    std::int32_t p = positionOf(row);
    // The value only borrows what it is given (the false argument); the column stays the owner,
    // and takeCell is the way to get the object itself.
    if (Object* object = cellObjectAt(p))
        loadCellObject(value, object, false);
    else if (ListCellElement* element = elementAt(p))
        value.setOwnedObject(static_cast<TransientObject::Kind>(element->cellKind()), element,
                             false);
    else
        value.setVoid();
}

// Except for void, which clears the cell, the new object is obtained before the old one is
// released, so a value that cannot be taken leaves the cell as it was.
bool ObjectExtendListVector::setCell(std::int32_t row, TransientObject& value) {
    std::int32_t p = positionOf(row);
    if (p < 0)
        return false;
    switch (value.getKind()) {
    case TransientObject::kindVoid:
        clearCell(row);
        return true;
    case TransientObject::kindListVar:
    case TransientObject::kindTrigger: {
        auto* element = static_cast<ListCellElement*>(takeObject(value));
        if (!element)
            return false;
        element->setContainer(this, owner_);
        release(p, Deletion::twoStep);
        values_.setAt(p, element);
        // Indexing comes after release, which would otherwise meet two entries for this position,
        // the old and the new.
        if (index_)
            index_->insert(textOf(element), p);
        return true;
    }
    case TransientObject::kindErrorCell:
    case TransientObject::kindFormula: {
        Object* object = takeCellObject(value, p);
        if (!object)
            return false;
        release(p, Deletion::twoStep);
        values_.setAt(p, object);
        // The mark is set after release, because release clears the mark of an old cell object.
        mark(p);
        return true;
    }
    default:
        return false;
    }
}

// Falls back to setCell when no list variable can be made: for a row before the column, a column
// that is not list-typed, or a value without a list.
bool ObjectExtendListVector::assignCell(std::int32_t row, TransientObject& value) {
    std::int32_t p = positionOf(row);
    ListVar* variable = p < 0 ? nullptr : listVariableFor(value);
    if (!variable)
        return setCell(row, value);
    // The owner is set before the list is linked. Only a list with no owner yet is linked, so one
    // list assigned to two cells is not taken away from its first holder.
    variable->setOwner(owner_ ? owner_->owner() : nullptr);
    // A list another object already holds keeps its owner.
    if (variable->list() && !variable->list()->owner())
        variable->linkList();
    variable->setContainer(this, owner_);
    // The old content goes only now, after the variable was built from the value, which may itself
    // refer to what this cell holds.
    release(p, Deletion::twoStep);
    values_.setAt(p, variable);
    if (index_)
        index_->insert(textOf(variable), p);
    return true;
}

// The value is only read and keeps its own object; the result is a new variable that the caller
// must store or delete.
ListVar* ObjectExtendListVector::listVariableFor(const TransientObject& value) const {
    if (!isListTyped(dataType_))
        return nullptr;
    List* list = value.getList();
    if (!list)
        return nullptr;
    if (const List* formatList = columnFormatList();
        formatList && (formatList->ownershipFlags() & List::jointFormatFlag)) {
        // The cell's list takes the column's joint format and only the value's cells.
        List* copy = formatList->clone(List::copyMode);
        list->copyCellsInto(*copy);
        // The clone was made from a format list and would still be flagged as one; as cell content
        // it has to be an ordinary list.
        copy->setOwnershipFlag(List::formatListFlag, false);
        ListVar* variable = ListVar::constructForList(copy, true);
        // The fresh variable has no name of its own from the value, so the name is carried over
        // when the value was a variable.
        if (isListVariable(value))
            variable->setText(static_cast<const ListVar*>(value.getPointer())->name(), 0);
        return variable;
    }
    if (isListVariable(value))
        return static_cast<const ListVar*>(value.getPointer())->clone();
    return ListVar::constructForList(list, false);
}

const List* ObjectExtendListVector::columnFormatList() const {
    ListFormat* format = owner_ ? owner_->format() : nullptr;
    if (!format)
        return nullptr;
    // The header store stands for the index column's entry.
    return dynamic_cast<const List*>(
        format->getColumnPrototype(columnNumber_ == -1 ? 0 : columnNumber_));
}

void ObjectExtendListVector::clearCell(std::int32_t row) {
    clearCells(row, 1);
}

// A range reaching past the end is cut: with 5 slots, p = 3 and n = 10, the positions 3 and 4 are
// released. A row before the column clears nothing.
void ObjectExtendListVector::clearCells(std::int32_t row, std::int32_t n) {
    std::int32_t p = positionOf(row);
    if (p < 0 || n <= 0)
        return;
    std::int32_t end = values_.count() < p + n ? values_.count() : p + n;
    for (std::int32_t q = p; q < end; ++q)
        release(q, Deletion::twoStep);
    // The slots are already null here, so nothing is deleted twice. Clearing the range without the
    // loop above would leave stale marks and index entries.
    values_.clearRange(p, n);
    values_.trimTrailingNulls();
}

// Moves the content out instead of lending it: the slot, mark and index entry go first, then the
// value becomes the owner (the true argument). No deletion takes place.
void ObjectExtendListVector::takeCell(std::int32_t row, TransientObject& value) {
    std::int32_t p = positionOf(row);
    if (Object* object = cellObjectAt(p)) {
        values_.detachAt(p);
        unmark(p);
        loadCellObject(value, object, true);
    } else if (ListCellElement* element = elementAt(p)) {
        unindex(p, element);
        values_.detachAt(p);
        if (element->cellKind() == TransientObject::kindListVar)
            element->leaveColumn(p);
        // Taken out, it sits in no cell: the column and its list may go before it does.
        element->setContainer(nullptr, nullptr);
        value.setOwnedObject(static_cast<TransientObject::Kind>(element->cellKind()), element,
                             true);
    } else {
        value.setVoid();
    }
    values_.trimTrailingNulls();
}

void ObjectExtendListVector::clearAll() {
    releaseAll();
    // The index is replaced by an empty one and not dropped, so an indexed column stays indexed
    // for the cells set next.
    if (index_) {
        delete index_;
        index_ = new ColumnValueIndex(ColumnValueIndex::keyText, true);
    }
}

// Returns a zero-based position, not a row, or -1. A trigger column accepts only triggers, other
// columns only the two list variable kinds; a value of another kind is not compared at all.
std::int32_t ObjectExtendListVector::find(const TransientObject& value, NwObj*) const {
    std::uint8_t kind = value.getKind();
    bool accepted = dataType_ == ldtTrigger ? kind == TransientObject::kindTrigger
                                            : kind == TransientObject::kindListVar ||
                                                  kind == TransientObject::kindDetachedListVar;
    auto* wanted = static_cast<const ListCellElement*>(value.getPointer());
    if (!accepted || !wanted)
        return -1;
    const char* key = textOf(wanted);
    if (index_)
        return index_->find(key);
    // Without an index the scan takes the first match in position order; void cells, formulas and
    // error cells are skipped.
    for (std::int32_t p = 0; p < values_.count(); ++p)
        if (const ListCellElement* element = elementAt(p);
            element && compareNamesNoCase(textOf(element), key) == 0)
            return p;
    return -1;
}

void ObjectExtendListVector::insertRow(std::int32_t row) {
    ExtendListVector::insertRow(row);
    std::int32_t p = positionOf(row);
    // When the array opens no slot, nothing has moved, so index and marks must stay as they are.
    if (p < 0 || !values_.insertAt(p))
        return;
    if (index_)
        index_->shiftRowsUp(p, p);
    // Formulas follow their position: with a row inserted at 2, a formula at 2 now sits at 3, so
    // renumbering starts at p + 1, behind the new empty slot.
    if (objectMarks_ && objectMarks_->insertAt(p))
        renumberFormulas(p + 1);
}

void ObjectExtendListVector::removeRow(std::int32_t row) {
    ExtendListVector::removeRow(row);
    std::int32_t p = positionOf(row);
    if (p < 0 || p >= values_.count())
        return;
    // Must precede removeAt, which would delete the object but know nothing of the index, the
    // marks or a list variable's link to the column.
    release(p, Deletion::twoStep);
    values_.removeAt(p);
    if (index_)
        index_->shiftRowsDown(p, p);
    values_.trimTrailingNulls();
    if (objectMarks_) {
        objectMarks_->removeAt(p);
        trimMarks();
        // Here renumbering starts at p itself: after removing position 2, the formula formerly at
        // 3 sits at 2.
        renumberFormulas(p);
    }
}

// Only builds: a call with false, or on a column that has an index already, changes nothing.
void ObjectExtendListVector::buildIndex(bool on) {
    if (!on || index_ || dataType_ == ldtNone)
        return;
    index_ = new ColumnValueIndex(ColumnValueIndex::keyText, true);
    for (std::int32_t p = 0; p < values_.count(); ++p)
        if (const ListCellElement* element = elementAt(p))
            index_->insert(textOf(element), p);
}

// Compares addresses, not texts, so equal names do not confuse it. The element must not be null,
// as a void slot would compare equal to it.
std::int32_t ObjectExtendListVector::positionOfElement(const ListCellElement* element) const {
    for (std::int32_t p = 0; p < values_.count(); ++p)
        if (values_.get(p) == element && !isMarked(p))
            return p;
    return -1;
}

std::pair<std::int32_t, std::int32_t>
ObjectExtendListVector::cellOf(const ListCellElement* element) const {
    std::int32_t p = positionOfElement(element);
    return p < 0 ? std::pair{-1, -1} : cellAt(p);
}

std::pair<std::int32_t, std::int32_t> ObjectExtendListVector::cellAt(std::int32_t position) const {
    // With firstRow_ 1, position 2 is row 3: column 4 gives (4, 3), the column numbered -1 gives
    // (3, 0).
    std::int32_t row = position + firstRow_;
    return columnNumber_ == -1 ? std::pair{row, 0} : std::pair{columnNumber_, row};
}

void ObjectExtendListVector::setOwner(List* owner) {
    ExtendListVector::setOwner(owner);
    for (std::int32_t p = 0; p < values_.count(); ++p)
        if (ListCellElement* element = elementAt(p))
            element->setContainer(this, owner);
}

// To be called after the text has changed. The old text is gone by then, so the entry is removed
// by position and filed again.
void ObjectExtendListVector::rekey(const ListCellElement* element) {
    std::int32_t p = positionOfElement(element);
    if (!index_ || p < 0)
        return;
    index_->removePosition(p);
    index_->insert(textOf(element), p);
}

void ObjectExtendListVector::relocate() {
    for (std::int32_t p = 0; p < values_.count(); ++p)
        if (ListCellElement* element = elementAt(p))
            element->relocate();
}

void ObjectExtendListVector::afterLoad() {
    for (std::int32_t p = 0; p < values_.count(); ++p)
        if (ListCellElement* element = elementAt(p))
            element->afterLoad();
}

// The stream form: words. " l" (" t" for triggers) and the element's block, " V" n for a gap,
// " f" and the text for a formula.

const char* ObjectExtendListVector::typeText(char (&buffer)[3]) const {
    buffer[0] = 'o';
    // Gives one digit, so the data type has to be below 10: type 4 reads "o4".
    buffer[1] = static_cast<char>('0' + dataType_);
    return buffer;
}

// An error cell counts as not written, just like a void one; a formula or an element counts as
// written.
bool ObjectExtendListVector::isWritten(std::int32_t position) const {
    return values_.get(position) && !isErrorCell(cellObjectAt(position));
}

// Call it only for positions isWritten accepts, since a void slot has no element to write.
void ObjectExtendListVector::writeElement(ObjFileWriter& writer, std::int32_t position) const {
    if (Object* formula = cellObjectAt(position)) {
        writeFormulaCell(writer, formula);
        return;
    }
    writer.writeRaw(dataType_ == ldtTrigger ? " t" : " l", 2);
    elementAt(position)->writeTo(writer);
}

// Expects an empty column, because setAt does not release what a slot held. Reading ends after
// count positions or when no word is left, and an early end still returns true.
bool ObjectExtendListVector::readFrom(ObjFileReader& reader, std::int32_t count) {
    const char elementLetter = dataType_ == ldtTrigger ? 't' : 'l';
    if (count > maxStreamPosition)
        count = maxStreamPosition;
    for (std::int32_t p = 0; p < count;) {
        const char* word = reader.peekKeyword();
        if (!*word)
            break;
        if (word[0] == 'V') {
            std::int32_t n = 0;
            // Digits are taken only while n is below count, which keeps the number from
            // overflowing: with count 20, "V250" stops at 25, and p then passes the end of the
            // loop.
            for (const char* digit = word + 1; *digit >= '0' && *digit <= '9' && n < count; ++digit)
                n = n * 10 + (*digit - '0');
            reader.consumeKeyword();
            p += n;
        } else if (word[0] == 'f' && !word[1]) {
            reader.consumeKeyword();
            values_.setAt(p, readFormulaCell(reader, p));
            mark(p++);
        } else if (ListCellElement* element = word[0] == elementLetter && !word[1]
                                                  ? ListCellElement::make(elementLetter)
                                                  : nullptr) {
            reader.consumeKeyword();
            // The element is read before it is indexed, because its text, the index key, comes
            // from the stream.
            element->readFrom(reader);
            element->setContainer(this, owner_);
            values_.setAt(p, element);
            if (index_)
                index_->insert(textOf(element), p);
            ++p;
        } else {
            // An unknown word is dropped without using up a position, so the cells after it keep
            // their places.
            reader.skipKeyword();
        }
    }
    return true;
}
