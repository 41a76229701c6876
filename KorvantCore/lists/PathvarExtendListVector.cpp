/*
 * Stores a column of object paths, in which a slot typed as PathVar may really hold a formula or
 * error cell. Only the mark of a position tells the two apart, so code here looks at cellObjectAt
 * or isMarked before it uses a slot as a path. New content goes in through storePath, or through
 * release, setAt and mark for cell objects. Anything that lets values_ free its slots must first
 * remove the marked objects, because values_ would treat them as paths.
 */
#include "KorvantCore/lists/PathvarExtendListVector.h"

#include "KorvantCore/lists/BitVector.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/util/PathVar.h"

XQHRuntimeClass PathvarExtendListVector::myXQHRuntimeClass = {&ExtendListVector::myXQHRuntimeClass,
                                                              0, 0, "PathvarExtendListVector",
                                                              sizeof(PathvarExtendListVector)};

const XQHRuntimeClass* PathvarExtendListVector::getClass() const {
    return &myXQHRuntimeClass;
}

PathvarExtendListVector::PathvarExtendListVector(std::uint8_t firstRow)
    : VectorColumn(firstRow, ldtObject) {
    values_.reserve(1);
}

// The marks go along to the base copy, as a slot alone does not show whether it holds a path or a
// cell object.
PathvarExtendListVector::PathvarExtendListVector(const PathvarExtendListVector& other)
    : VectorColumn(other, other.objectMarks_) {}

// The marked objects go first; what is left for the destructor of values_ are paths only.
PathvarExtendListVector::~PathvarExtendListVector() {
    deleteCellObjects();
}

PathvarExtendListVector* PathvarExtendListVector::copy() const {
    return new PathvarExtendListVector(*this);
}

std::size_t PathvarExtendListVector::memUsage() const {
    std::size_t bytes = ExtendListVector::memUsage() + Object::memUsage() +
                        std::size_t(values_.capacity()) * sizeof(PathVar*);
    for (std::int32_t p = 0; p < values_.count(); ++p)
        if (Object* object = cellObjectAt(p))
            bytes += object->memUsage();
        else if (const PathVar* path = values_.get(p))
            bytes += path->contentSize();
    return bytes;
}

void PathvarExtendListVector::deleteCellObjects() {
    // The loop runs over the marks and not the slots, so paths are left untouched. Without marks
    // there are no cell objects and it ends at once.
    for (std::int32_t p = 0; objectMarks_ && p < objectMarks_->count(); ++p)
        if (objectMarks_->get(p)) {
            delete cellObjectAt(p);
            // Empties the slot so that values_ does not release the deleted object a second time,
            // as a path.
            values_.detachAt(p);
        }
    delete objectMarks_;
    objectMarks_ = nullptr;
}

Object* PathvarExtendListVector::cellObjectAt(std::int32_t position) const {
    // The cast undoes the one made when the object was stored; it is valid only for a marked
    // position.
    return isMarked(position) ? reinterpret_cast<Object*>(values_.get(position)) : nullptr;
}

// An object is deleted as what it is and then detached, while a path is left to values_, which
// frees it in its own way.
void PathvarExtendListVector::release(std::int32_t position) {
    if (Object* object = cellObjectAt(position)) {
        delete object;
        values_.detachAt(position);
        unmark(position);
    } else {
        values_.clearAt(position);
    }
}

// Takes over the path. It must not be the one already in this slot, since that one is released
// first.
void PathvarExtendListVector::storePath(std::int32_t position, PathVar* path) {
    release(position);
    values_.setAt(position, path);
}

void PathvarExtendListVector::getCell(std::int32_t row, TransientObject& value) const {
    std::int32_t p = positionOf(row);
    if (Object* object = cellObjectAt(p))
        loadCellObject(value, object, false);
    else if (PathVar* path = values_.get(p))
        value.setPathVar(path, false);
    else
        value.setVoid();
}

bool PathvarExtendListVector::setCell(std::int32_t row, TransientObject& value) {
    std::int32_t p = positionOf(row);
    if (p < 0)
        return false;
    switch (value.getKind()) {
    case TransientObject::kindVoid:
        clearCell(row);
        return true;
    case TransientObject::kindPathVar: {
        auto* path = const_cast<PathVar*>(value.getPathVar());
        // A path the value owns as a temporary is adopted, and disown keeps the value from freeing
        // it too. In other cases a copy is made before storePath releases the old path, which
        // matters when the value was lent by getCell from this very cell.
        if (value.ownsValue() && value.storage() == TransientObject::storageTemporary)
            value.disown();
        else
            path = PathVar::createCopy(*path);
        storePath(p, path);
        return true;
    }
    case TransientObject::kindErrorCell:
    case TransientObject::kindFormula: {
        Object* object = takeCellObject(value, p);
        if (!object)
            return false;
        release(p);
        values_.setAt(p, reinterpret_cast<PathVar*>(object));
        mark(p);
        return true;
    }
    default:
        return false;
    }
}

// Unlike setCell, this converts: a string or an object becomes a path. A value of a kind without a
// case below still replaces the cell, with a path as create made it.
bool PathvarExtendListVector::assignCell(std::int32_t row, TransientObject& value) {
    std::int32_t p = positionOf(row);
    if (p < 0)
        return false;
    if (value.getKind() == TransientObject::kindVoid) {
        clearCell(row);
        return true;
    }
    PathVar* path = PathVar::create();
    switch (value.getKind()) {
    case TransientObject::kindString:
        path->assignText(value.getString());
        break;
    case TransientObject::kindObject:
        path->assignObject(value.getObjectIfObject());
        break;
    case TransientObject::kindPathVar:
        path->copyFrom(value.getPathVar());
        break;
    default:
        break;
    }
    // Stored only once it is filled, because the value may refer to the path this cell still
    // holds.
    storePath(p, path);
    return true;
}

void PathvarExtendListVector::clearCell(std::int32_t row) {
    clearCells(row, 1);
}

// Positions past the end are ignored, and a row before the column or a count of zero or less does
// nothing.
void PathvarExtendListVector::clearCells(std::int32_t row, std::int32_t n) {
    std::int32_t p = positionOf(row);
    if (p < 0 || n <= 0)
        return;
    std::int32_t end = values_.count() < p + n ? values_.count() : p + n;
    for (std::int32_t q = p; q < end; ++q)
        release(q);
    // The loop has emptied these slots already; left to this call alone, formulas would be freed
    // as paths and keep their marks.
    values_.clearRange(p, n);
    values_.trimTrailingNulls();
}

// Hands the path or cell object over to the value, which owns it afterwards; the slot is only
// detached, not released.
void PathvarExtendListVector::takeCell(std::int32_t row, TransientObject& value) {
    std::int32_t p = positionOf(row);
    if (Object* object = cellObjectAt(p)) {
        values_.detachAt(p);
        unmark(p);
        loadCellObject(value, object, true);
    } else if (PathVar* path = values_.get(p)) {
        values_.detachAt(p);
        value.setPathVar(path, true);
    } else {
        value.setVoid();
    }
    values_.trimTrailingNulls();
}

void PathvarExtendListVector::clearAll() {
    deleteCellObjects();
    values_.clear();
}

// Compares the objects the paths lead to, not the paths, so two different paths to one object
// match. A void value searches for null and thus finds the first path that resolves to no object;
// empty slots do not match. The result is a position, or -1.
std::int32_t PathvarExtendListVector::find(const TransientObject& value, NwObj* context) const {
    NwObj* wanted = nullptr;
    switch (value.getKind()) {
    case TransientObject::kindObject:
    case TransientObject::kindPathVar:
        wanted = value.getObjectIfObject();
        break;
    case TransientObject::kindVoid:
        break;
    default:
        return -1;
    }
    for (std::int32_t p = 0; p < values_.count(); ++p) {
        const PathVar* path = values_.get(p);
        if (path && !isMarked(p) && path->resolveObject(context) == wanted)
            return p;
    }
    return -1;
}

void PathvarExtendListVector::insertRow(std::int32_t row) {
    ExtendListVector::insertRow(row);
    std::int32_t p = positionOf(row);
    if (p < 0 || !values_.insertAt(p))
        return;
    // The new slot at p is empty, so only formulas from p + 1 on have moved and need their new
    // position.
    if (objectMarks_ && objectMarks_->insertAt(p))
        renumberFormulas(p + 1);
}

void PathvarExtendListVector::removeRow(std::int32_t row) {
    ExtendListVector::removeRow(row);
    std::int32_t p = positionOf(row);
    if (p < 0 || p >= values_.count())
        return;
    // Comes before removeAt, which would free a formula as if it were a path. The marks are then
    // shifted in the same way as the slots.
    release(p);
    values_.removeAt(p);
    values_.trimTrailingNulls();
    if (objectMarks_) {
        objectMarks_->removeAt(p);
        trimMarks();
        renumberFormulas(p);
    }
}

void PathvarExtendListVector::retargetCopiedLinks() {
    // Marked slots must be skipped, since what they hold is not a PathVar.
    for (std::int32_t p = 0; p < values_.count(); ++p)
        if (PathVar* path = values_.get(p); path && !isMarked(p))
            path->relocate();
}

// The stream form: words. " o" and the path value, " V" n for a gap, " f" and the text for a
// formula.

const char* PathvarExtendListVector::typeText(char (&buffer)[3]) const {
    buffer[0] = 'p';
    return buffer;
}

// Error cells count as unwritten, like empty slots, so only paths and formulas reach writeElement.
bool PathvarExtendListVector::isWritten(std::int32_t position) const {
    return values_.get(position) && !isErrorCell(cellObjectAt(position));
}

void PathvarExtendListVector::writeElement(ObjFileWriter& writer, std::int32_t position) const {
    if (Object* formula = cellObjectAt(position)) {
        writeFormulaCell(writer, formula);
        return;
    }
    writer.writeRaw(" o", 2);
    PathVar::writeTo(values_.get(position), writer);
}

// Reads up to count positions, or fewer when the words run out; both cases return true.
bool PathvarExtendListVector::readFrom(ObjFileReader& reader, std::int32_t count) {
    if (count > maxStreamPosition)
        count = maxStreamPosition;
    for (std::int32_t p = 0; p < count;) {
        const char* word = reader.peekKeyword();
        if (!*word)
            break;
        if (word[0] == 'V') {
            std::int32_t n = 0;
            // A gap only moves p on: at p = 5, "V3" leaves 5 to 7 empty and goes on at 8. Stopping
            // once n reaches count keeps a long number from overflowing.
            for (const char* digit = word + 1; *digit >= '0' && *digit <= '9' && n < count; ++digit)
                n = n * 10 + (*digit - '0');
            reader.consumeKeyword();
            p += n > 0 ? n : 0;
        } else if (word[0] == 'f' && !word[1]) {
            reader.consumeKeyword();
            // The formula is read for position p, and p moves on only after the slot is marked.
            Object* formula = readFormulaCell(reader, p);
            values_.setAt(p, reinterpret_cast<PathVar*>(formula));
            mark(p++);
        } else if (word[0] == 'o' && !word[1]) {
            reader.consumeKeyword();
            values_.setAt(p++, PathVar::readNew(reader));
        } else {
            // Skipping an unknown word leaves p alone, so the next cell still lands in its own
            // position.
            reader.skipKeyword();
        }
    }
    return true;
}
