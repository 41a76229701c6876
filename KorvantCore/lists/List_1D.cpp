/*
 * Keeps the entries of a one-column list in a single typed column, which is either the list's own
 * or borrowed from its origin. Methods that write an entry first replace a borrowed column by a
 * filled copy of their own through makeOwnContents, then change it and report the change through
 * entriesChanged. The ownership flag decides who frees the column; when a living list exchanges
 * its column, it tells the lists sharing it before the old one is deleted, and setShared is where
 * such a list takes the new pointer. Reading fills an empty shell keyword by keyword, and
 * afterLoad supplies a column that the stream did not bring.
 */
#include "KorvantCore/lists/List_1D.h"

#include "KorvantBase/PhysDate.h"
#include "KorvantCore/lists/CellFormat.h"
#include "KorvantCore/lists/ColumnRetyping.h"
#include "KorvantCore/lists/ExtendListVector.h"
#include "KorvantCore/lists/FormatChange.h"
#include "KorvantCore/lists/ListBounds.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/ListFormat.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/tableedit/List1DEditor.h"
#include "KorvantCore/util/Console.h"
#include "KorvantCore/util/NameCompare.h"
#include "KorvantCore/util/PathVar.h"

#include <algorithm>
#include <cstring>

XQHRuntimeClass List_1D::myXQHRuntimeClass = {&List::myXQHRuntimeClass, 0, 0, "List_1D",
                                              sizeof(List_1D)};
std::int32_t List_1D::classNumber = 0;

const ListFactory::Registration List_1D::factory{
    "list_1d", [](NwObj*) -> TolvaneObject* { return List_1D::createEmpty(); }};

namespace {

using Value = TransientObject;

// The column type of a read value when no format gives one.
std::uint8_t readTypeOfValue(const Value& value) {
    // Differs from List::dataTypeOfValue in two cases: a magnitude gets a real column, and a list
    // value a column of tables.
    switch (value.getKind()) {
    case Value::kindMagnitude:
        return ldtReal;
    case Value::kindListVar:
        return ldtTable;
    default:
        return List::dataTypeOfValue(value);
    }
}

// These words go into the stream, and readFrom tells them apart by their first letter alone, so
// the letters must stay distinct.
const char* kindName(std::uint8_t dataType) {
    switch (dataType) {
    case ldtList:
        return "Random";
    case ldtStack:
        return "Stack";
    default:
        return "Queue";
    }
}

// The highest list data-type code.
constexpr int lastDataType = ldtAcceleration;

} // namespace

// Without a prototype the list starts with an empty column of its own, except as a shell. With
// one, copyMode always copies the entries, replica copies them only if the prototype owns its own,
// and any other mode borrows the prototype's column.
List_1D::List_1D(const List_1D* prototype, int creationMode, std::uint8_t dataType)
    : List(prototype, creationMode, dataType) {
    if (!prototype) {
        if (creationMode != shell) {
            column_ = newColumn();
            // Without a format newColumn has no type to go by and answers null; the list then does
            // not count as owning contents.
            setOwnsContents(column_ != nullptr);
        }
        return;
    }
    bool owns = creationMode == copyMode || (creationMode == replica && prototype->ownsContents());
    if (!owns) {
        column_ = prototype->column_;
        return;
    }
    column_ = newColumn();
    setOwnsContents(column_ != nullptr);
    if (column_ && prototype->column_)
        copyColumnValues(*prototype->column_);
}

List_1D::~List_1D() {
    // A borrowed column belongs to the origin and must outlive this list.
    if (ownsContents())
        delete column_;
}

const XQHRuntimeClass* List_1D::getClass() const {
    return &myXQHRuntimeClass;
}

ListEditor* List_1D::createEditor() {
    return new List1DEditor(*this);
}

std::size_t List_1D::memUsage() const {
    std::size_t bytes = List::memUsage();
    // A borrowed column is left out here, so that it is not counted once for each list sharing it.
    if (ownsContents() && column_)
        bytes += column_->memUsage();
    return bytes;
}

ExtendListVector* List_1D::newColumn(int dataType) const {
    if (dataType == formatType) {
        if (!format())
            return nullptr;
        dataType = format()->getColumnDataType(1);
    }
    ExtendListVector* column =
        ExtendListVector::createForType(static_cast<std::uint8_t>(dataType), 1, false);
    // The member function is meant here, since the parameter of the same name hides it. Stacks and
    // random-access lists grow at the front, queues at the end.
    if (this->dataType() != ldtQueue)
        column->setFrontInsertion(true);
    // The column needs a changeable back pointer to its list, although making a column changes
    // nothing in the list itself.
    column->setOwner(const_cast<List_1D*>(this));
    return column;
}

// Needs column_ to be set. Void cells are skipped, but the others keep their row numbers, so gaps
// in the source stay gaps.
void List_1D::copyColumnValues(const ExtendListVector& source) {
    column_->clearAll();
    Value cell;
    for (std::int32_t row = 1; row <= source.getUsedCount(); ++row) {
        source.getCell(row, cell);
        if (cell.getKind() != Value::kindVoid)
            column_->setCell(row, cell);
    }
}

// Cells

std::int32_t List_1D::usedRows() const {
    return column_ ? column_->getUsedCount() : 0;
}

std::int32_t List_1D::rowLimit() const {
    return format() ? format()->maxRow() : -1;
}

bool List_1D::isFullAt(std::int32_t used) const {
    // A limit of 0 or -1 means none. With a limit of 5, four used rows leave room for one more and
    // five do not; the general bound is asked about the next row, used + 1.
    std::int32_t limit = rowLimit();
    return (limit > 0 && used >= limit) || !ListBounds::admitsRow(used + 1);
}

bool List_1D::admitsRow(std::int32_t row) const {
    return row >= 1 && (rowLimit() <= 0 || row <= rowLimit()) && ListBounds::admitsRow(row);
}

void List_1D::getCell(std::int32_t, std::int32_t row, TransientObject& out) const {
    if (column_ && row >= 1)
        column_->getCell(row, out);
    else
        out.setVoid();
}

bool List_1D::setCell(std::int32_t, std::int32_t row, const TransientObject& value, bool) {
    return storeEntry(row, value, false);
}

bool List_1D::storeEntry(std::int32_t row, const TransientObject& value, bool asMethodWrites) {
    // Tested before makeOwnContents, so that a refused row does not cut the list off from its
    // origin.
    if (!admitsRow(row))
        return false;
    makeOwnContents();
    if (!column_)
        return false;
    // toColumnEntry may turn the value into a path, so it works on a copy and the caller's value
    // stays as it was.
    Value copy;
    copy.assign(value);
    toColumnEntry(copy);
    if (!(asMethodWrites ? column_->assignCell(row, copy) : column_->setCell(row, copy)))
        return false;
    entriesChanged();
    return true;
}

void List_1D::clearCell(std::int32_t, std::int32_t row, bool) {
    deleteRow(row);
}

void List_1D::storeReadCell(std::int32_t, std::int32_t row, TransientObject& value) {
    // Only the general bound counts while reading; the list's own row limit is not applied here,
    // and no change is reported.
    if (row < 1 || !ListBounds::admitsRow(row))
        return;
    if (!column_) {
        // Without a format the first value read decides the type of the whole column.
        column_ = newColumn(format() ? formatType : readTypeOfValue(value));
        if (!column_)
            return;
        setOwnsContents(true);
    }
    column_->setCell(row, value);
}

// Common end of the entry changes: adds the notice about being full to those that notifyChanged
// sends.
void List_1D::entriesChanged() {
    notifyListMember(fullBit);
    notifyChanged(1, 1, cellWriteKinds);
}

void List_1D::notifyChanged(std::int32_t, std::int32_t, int) {
    setChangeMarks(31);
    if (stateFlags() & gridDialogFlag)
        ListEditor::postRefresh(*this);
    notifyListMember(dimBit);
    notifyListMember(changedBit);
}

// Entries

void List_1D::toColumnEntry(TransientObject& value) const {
    // A column of objects stores paths only; a method hands it objects and paths' texts as well.
    std::uint8_t kind = value.getKind();
    // Needs column_ to be set, so callers run makeOwnContents and test the column first. Values of
    // other kinds, and columns of other types, pass through unchanged.
    if (column_->dataType() != ldtObject ||
        (kind != Value::kindObject && kind != Value::kindString))
        return;
    PathVar* path = PathVar::create();
    if (kind == Value::kindObject)
        path->assignObject(value.getObjectIfObject());
    else
        path->assignText(value.getString());
    value.setPathVar(path, true);
}

// May change the value it is given. A void value counts as success without adding a row, so true
// does not prove that the list grew.
bool List_1D::pushEntry(TransientObject& value) {
    if (value.getKind() == Value::kindVoid)
        return true;
    if (isFull())
        return false;
    makeOwnContents();
    if (!column_)
        return false;
    toColumnEntry(value);
    // With three entries a queue writes row 4, while the other kinds open a new row 1 and move the
    // old entries down.
    bool stored = dataType() == ldtQueue ? column_->assignCell(usedRows() + 1, value)
                                         : insertIntoColumn(1, value);
    if (!stored)
        return false;
    entriesChanged();
    return true;
}

bool List_1D::insertAt(std::int32_t row, TransientObject& value, bool copy) {
    if (value.getKind() == Value::kindVoid)
        return true;
    if (isFull())
        return false;
    if (!copy)
        return insertEntry(row, value);
    // With `copy` set the conversion and the storing work on this second value, so the caller's
    // one is not altered.
    Value borrowed;
    borrowed.assign(value);
    return insertEntry(row, borrowed);
}

bool List_1D::insertEntry(std::int32_t row, TransientObject& value) {
    makeOwnContents();
    if (!column_)
        return false;
    // Rows outside the entries move to the nearest place: in a list of three, row 9 becomes 4 and
    // row 0 becomes 1.
    row = std::clamp(row, 1, column_->getUsedCount() + 1);
    toColumnEntry(value);
    if (!insertIntoColumn(row, value))
        return false;
    entriesChanged();
    // With the cursor on row 4, an insertion at row 2 moves it to 5, where its entry now is; an
    // insertion at row 4 itself leaves the number alone.
    if (row < cursorRow())
        setCursor(1, cursorRow() + 1);
    return true;
}

bool List_1D::insertIntoColumn(std::int32_t row, TransientObject& value) {
    // The row is opened first because assignCell writes to an existing place and would otherwise
    // overwrite the entry there.
    column_->insertRow(row);
    if (column_->assignCell(row, value))
        return true;
    // The column refused the value: the row opened for it goes again.
    column_->removeRow(row);
    return false;
}

void List_1D::popFront(TransientObject& out) {
    out.setVoid();
    if (usedRows() == 0)
        return;
    // Taking a cell moves its value out of the column, so a borrowed column must be replaced first
    // or the origin would lose its entry.
    makeOwnContents();
    column_->takeCell(1, out);
    column_->removeRow(1);
    entriesChanged();
}

void List_1D::cursorFollowsRemovalOf(std::int32_t row) {
    // With the cursor on row 3, removing row 2 or 3 puts it on 2, and removing row 4 leaves it.
    if (row <= cursorRow())
        setCursor(1, cursorRow() - 1);
}

bool List_1D::takeRow(std::int32_t row, TransientObject& out) {
    out.setVoid();
    // The range is checked while the column may still be borrowed, so a miss leaves the sharing as
    // it is.
    if (row < 1 || row > usedRows())
        return false;
    makeOwnContents();
    column_->takeCell(row, out);
    column_->removeRow(row);
    if (out.getKind() == Value::kindErrorCell)
        out.setVoid();
    entriesChanged();
    cursorFollowsRemovalOf(row);
    return true;
}

// Adds to removeRow the check against the used rows and the move of the cursor.
bool List_1D::deleteRow(std::int32_t row) {
    if (row < 1 || row > usedRows())
        return false;
    removeRow(row);
    cursorFollowsRemovalOf(row);
    return true;
}

void List_1D::insertRow(std::int32_t row) {
    makeOwnContents();
    if (!column_ || row < 1)
        return;
    // The looks of rows move with their entries in an own format; a format shared with the
    // origin keeps them where the origin's entries are.
    ListFormat* looks = ownsFormat() ? format() : nullptr;
    if (looks)
        looks->insertRow(row);
    column_->insertRow(row);
    // A full list keeps its row limit: the entry pushed beyond it goes, and its looks with it.
    if (rowLimit() > 0 && usedRows() > rowLimit()) {
        // Called here for its trimming: with a limit of 5 and five entries, the insertion makes
        // six, and row 6 is removed again.
        onFormatReplaced();
        if (looks)
            looks->truncateRows(rowLimit() + 1);
    }
    entriesChanged();
}

void List_1D::removeRow(std::int32_t row) {
    makeOwnContents();
    if (!column_ || row < 1)
        return;
    column_->removeRow(row);
    // As in insertRow, only an own format's looks follow the entries.
    if (format() && ownsFormat())
        format()->removeRow(row);
    entriesChanged();
}

void List_1D::setDimensions(std::int32_t, std::int32_t rows) {
    if (!ownsContents() || !format())
        return;
    // The new limit has to be in the format before the derived lists are visited, because
    // onFormatReplaced reads it from there. The column argument is ignored.
    format()->setMaxRow(rows);
    visitDerivedLists([](List& list, void*) { list.onFormatReplaced(); }, nullptr);
    entriesChanged();
}

void List_1D::reorderRows(const std::int32_t* order, std::int32_t n) {
    if (ownsContents() && column_)
        column_->reorderRows(order, n);
    entriesChanged();
}

void List_1D::deleteAll() {
    // Clearing a borrowed column would empty the origin as well, so a sharing list leaves the
    // entries alone.
    if (ownsContents() && column_)
        column_->clearAll();
    entriesChanged();
}

int List_1D::differsFrom(const List& other) const {
    // The class comparison also guards the cast below, so it has to come first.
    if (other.getClass() != getClass() || !ListFormat::equals(format(), other.format()))
        return 1;
    const auto& list = static_cast<const List_1D&>(other);
    return ExtendListVector::sameContents(column_, list.column_) ? 0 : 2;
}

void List_1D::onFormatReplaced() {
    if (!ownsContents())
        return;
    // A list created without a format had no type for its column; now that a format may be there,
    // the column can be made.
    if (!column_)
        column_ = newColumn();
    std::int32_t limit = rowLimit();
    if (!column_ || limit == -1)
        return;
    // Going backwards from the last row, no removal shifts a row still to be removed: seven
    // entries with a limit of 5 lose row 7, then row 6.
    for (std::int32_t row = usedRows(); row > limit; --row)
        column_->removeRow(row);
}

bool List_1D::applyFormatChange(const FormatChange& change) {
    // The conversion has to run first, since it reads the old format of the cells; if it fails,
    // the base's step does not run.
    return convertCellsFor(change) && List::applyFormatChange(change);
}

bool List_1D::convertCellsFor(const FormatChange& change) {
    // True here means that there is nothing to convert: the change leaves the data type alone,
    // concerns another column, or the entries are borrowed or missing.
    if (!(change.mask & FormatChange::dataType) || !ownsContents() || !column_ ||
        !(change.wholeList || change.columnNumber == 1))
        return true;
    CellFormat from;
    getFormat(from, 1, 1);
    CellFormat to = from;
    to.dataType = change.dataTypeCode;
    if (change.mask & FormatChange::formatString)
        to.formatString = change.formatText;
    // The change decides about the index only if its mask says so; otherwise the present setting
    // carries over.
    bool indexed = (change.mask & FormatChange::withTree) ? change.withTreeFlag : from.withTree;
    if (to.dataType == column_->dataType() && indexed == (column_->index() != nullptr))
        return true;
    ExtendListVector* typed = newColumn(to.dataType);
    typed->buildIndex(indexed);
    bool unique = (change.mask & FormatChange::singleKey) && change.singleKeyFlag;
    ColumnRetyping retyping(*this, from, to, unique, true);
    // column_ keeps pointing to the old column until the conversion has succeeded, so on failure
    // only the new one has to be freed.
    if (!retyping.convertColumn(column_, *typed, 1, usedRows() + 1)) {
        delete typed;
        return false;
    }
    // Lists sharing the old column recognise it by its address, so they are told before it is
    // deleted.
    if (NwObj* holder = owner())
        holder->propagateShared(this, column_, typed, contentsStoreReplaced);
    delete column_;
    column_ = typed;
    return true;
}

// Sharing

ExtendListVector* List_1D::detachContents() {
    // Origin and ownership are read before anything changes, because both decide further down whom
    // to tell and what to free.
    List* origin = getOrigin(contentsPart);
    bool owned = ownsContents();
    ExtendListVector* old = column_;
    // Without a format the old column is the only source of a data type. If that is missing too,
    // the new column is null, which is why callers test column_ afterwards.
    column_ = newColumn(old && !format() ? old->dataType() : formatType);
    dropRelays();
    if (NwObj* holder = owner()) {
        // An owned column is announced as replaced by address. A list that was borrowing instead
        // announces itself as the new source of the contents in place of its origin.
        if (!origin || owned)
            holder->propagateShared(this, old, column_, contentsStoreReplaced);
        else
            holder->propagateShared(this, origin, this, contentsPart);
    }
    setOwnsContents(true);
    if (owned) {
        delete old;
        return nullptr;
    }
    return old;
}

// Does nothing for a list that already owns its entries, so a method can call it before each
// write. The borrowed column is only read and stays with the origin.
void List_1D::makeOwnContents() {
    if (ownsContents())
        return;
    ExtendListVector* shared = detachContents();
    if (shared && column_)
        copyColumnValues(*shared);
}

void List_1D::revertContentsToOrigin(List*) {
    if (!ownsContents())
        return;
    auto* origin = dynamic_cast<List_1D*>(getOrigin(contentsPart));
    if (!origin)
        return;
    setOwnsContents(false);
    reRelayObservers();
    // Derived lists must move to the origin's column before this one is deleted, or they would
    // keep a pointer to freed memory.
    if (NwObj* holder = owner())
        holder->propagateShared(this, this, origin, contentsPart);
    delete column_;
    column_ = origin->column_;
    entriesChanged();
}

bool List_1D::setShared(const void* oldPointer, void* newPointer, int part) {
    switch (part) {
    case contentsPart: {
        auto* origin = dynamic_cast<List_1D*>(static_cast<List*>(newPointer));
        // A list with entries of its own is not affected by a new origin, and an origin of another
        // class has no column to lend.
        if (ownsContents() || !origin)
            return false;
        column_ = origin->column_;
        reRelayObservers();
        return true;
    }
    case contentsStoreReplaced:
        // Matching by address makes sure that only lists really using the replaced column take the
        // new one.
        if (ownsContents() || oldPointer != column_)
            return false;
        column_ = static_cast<ExtendListVector*>(newPointer);
        return true;
    default:
        return List::setShared(oldPointer, newPointer, part);
    }
}

void List_1D::copySharedFrom(const List& other) {
    if (auto* list = dynamic_cast<const List_1D*>(&other)) {
        auto& source = const_cast<List_1D&>(*list);
        // Made before the pointer is taken, so that the sharing list does not receive null from an
        // owner whose column was not there yet.
        if (source.ownsContents() && !source.column_)
            source.column_ = source.newColumn();
        if (!ownsContents())
            column_ = source.column_;
    }
    List::copySharedFrom(other);
}

void List_1D::assignFrom(const List& other, bool keepComment) {
    List::assignFrom(other, keepComment);
    // The other list may be a table; its index lines and further columns have no counterpart here,
    // so the format is cut down before a column is made from it.
    format()->setFlags(static_cast<std::uint8_t>(
        format()->flags() & ~(ListFormat::columnIndexFlag | ListFormat::rowIndexFlag)));
    format()->setMaxColumn(1);
    // Leaves an empty column of the type the assigned format gives; the old entries are not
    // wanted, so the returned column is ignored.
    detachContents();
    if (!column_)
        return;
    Value cell;
    std::int32_t rows = other.rowExtent();
    for (std::int32_t row = 1; row <= rows; ++row) {
        other.getCell(1, row, cell);
        // Only column 1 of the other list is taken. Void cells and rows beyond the row limit are
        // left out, while the rest keep their row numbers.
        if (cell.getKind() != Value::kindVoid && (rowLimit() <= 0 || row <= rowLimit()))
            column_->setCell(row, cell);
    }
    entriesChanged();
}

// Stream form

namespace {

enum class OneColumnKeyword { none, type, array, baseYear, contents };

OneColumnKeyword oneColumnKeywordOf(const char* text) {
    static const std::pair<const char*, OneColumnKeyword> table[] = {
        {"type", OneColumnKeyword::type},
        {"array", OneColumnKeyword::array},
        {"baseYear", OneColumnKeyword::baseYear},
        {"contents", OneColumnKeyword::contents},
    };
    for (const auto& [name, keyword] : table)
        if (compareNamesNoCase(text, name) == 0)
            return keyword;
    // readFrom passes a keyword without a match on to the base class.
    return OneColumnKeyword::none;
}

} // namespace

bool List_1D::writeTo(ObjFileWriter& writer) {
    writer.beginBlock("list_1d");
    bool written = writeBody(writer);
    // The block is closed even when the body failed, so the blocks around it stay balanced.
    writer.endBlock();
    return written;
}

bool List_1D::writeBody(ObjFileWriter& writer) {
    if (!List::writeTo(writer))
        return false;
    writer.writeKeyword("type");
    writer.writeString(kindName(dataType()));
    // Borrowed entries are left to the origin's own output, unless this list is written alone and
    // would otherwise lose them.
    if (ownsContents() || writingAlone()) {
        writer.beginBlock("array");
        if (column_ && !column_->writeTo(writer, -2)) {
            // An empty column keeps its type: "!" and '0' plus the type.
            const char empty[] = {'!', static_cast<char>('0' + column_->dataType()), 0};
            writer.writeKeyword(empty);
        }
        writer.endBlock();
    }
    return true;
}

bool List_1D::readArray(ObjFileReader& reader) {
    // An array block in the stream means that the list had entries of its own, even if the column
    // turns out empty.
    setOwnsContents(true);
    const char* word = reader.peekKeyword();
    if (word[0] == '-') {
        reader.consumeKeyword();
        if (ExtendListVector* read =
                ExtendListVector::readColumn(reader, this, 1, 1, dataType() != ldtQueue)) {
            // The present column goes only once its replacement has been read.
            delete column_;
            column_ = read;
        }
    } else if (word[0] == '!') {
        int type = word[1] - '0';
        reader.consumeKeyword();
        // A code outside the known types is passed over, and the list keeps the column it has.
        if (type >= 0 && type <= lastDataType && word[1]) {
            delete column_;
            column_ = newColumn(type);
        }
    }
    if (std::strcmp(reader.peekKeyword(), "}") != 0)
        consoleWriteLine("Unexpected content in 1-dimensional list.", consolePrint);
    // Whatever is left in the block is reported but skipped, so reading goes on behind it and the
    // list is still accepted.
    reader.skipBlockKeywords();
    return true;
}

int List_1D::readFrom(ObjFileReader& reader) {
    // A base year the list brings counts for its own dates only.
    PhysDate::DiskCorrectionScope ownBaseYear;
    while (const char* text = reader.nextBlockKeyword()) {
        OneColumnKeyword keyword = oneColumnKeywordOf(text);
        if (keyword == OneColumnKeyword::none) {
            // The keyword has not been consumed yet, so the base class finds it still pending.
            List::readFrom(reader);
            continue;
        }
        reader.consumeKeyword();
        switch (keyword) {
        case OneColumnKeyword::type: {
            const char* kind = reader.readString();
            std::uint8_t code = !kind            ? 0
                                : kind[0] == 'R' ? ldtList
                                : kind[0] == 'S' ? ldtStack
                                : kind[0] == 'Q' ? ldtQueue
                                                 : 0;
            if (!code) {
                // The rest stays this list's, not the enclosing block's.
                reader.skipRestOfBlock();
                return 0;
            }
            setListKind(code);
            // The column may have been read before the kind was known, so its insertion side is
            // set again to fit.
            if (column_ && ownsContents())
                column_->setFrontInsertion(code != ldtQueue);
            break;
        }
        case OneColumnKeyword::array:
            readArray(reader);
            break;
        case OneColumnKeyword::baseYear:
            PhysDate::setObjFileBaseYear(reader.readInt(), nullptr);
            break;
        case OneColumnKeyword::contents:
            setOwnsContents(true);
            readCellEntries(reader);
            break;
        default:
            break;
        }
    }
    // Text that ends inside the block counts as a failed read, whatever has been stored by then.
    if (reader.textEnded())
        return 0;
    takeColumnTypeAsListWide();
    return 1;
}

void List_1D::relocate() {
    List::relocate();
    // A borrowed column is left to the list that owns it.
    if (ownsContents() && column_)
        column_->relocate();
}

void List_1D::takeColumnTypeAsListWide() {
    ListFormat* listFormat = format();
    // A borrowed format belongs to the origin, whose list-wide type must not change from here.
    if (!listFormat || !ownsFormat())
        return;
    CellFormat column;
    listFormat->getColumnFormat(column, 1, false);
    // There is nothing to carry over when column 1 sets no type, sets none, or already agrees with
    // the list-wide type.
    if ((column.unsetMask & FormatAttribute::dataType) || column.dataType == ldtNone ||
        column.dataType == listFormat->defaultType())
        return;
    std::unique_ptr<List> prototype = newNestedList(column.dataType);
    listFormat->setListWideType(column.dataType, column.formatString, std::move(prototype));
}

ListFormat* List_1D::formatAlongOrigins() const {
    if (format())
        return format();
    // Reached only without a format of its own, and then the list must have an owner.
    for (NwObj* object = owner()->origin(); object; object = object->origin())
        if (List* carrier = correspondingListOf(*object); carrier && carrier->format())
            return carrier->format();
    return nullptr;
}

void List_1D::afterLoad(int phase) {
    List::afterLoad(phase);
    if (!ownsContents())
        return;
    // Phase 0 only settles the type of a missing column from the origins; any other phase goes on
    // to make a column still missing and to finish the loaded entries.
    if (phase == 0) {
        // A carrier read without its column takes the type its origins' formats give.
        if (!column_ && isOwnersCarrier())
            if (ListFormat* found = formatAlongOrigins())
                column_ = newColumn(found->getColumnDataType(1));
        return;
    }
    if (!column_) {
        column_ = newColumn();
        // Lists that share these contents still hold null, so null is the old pointer by which
        // setShared recognises them.
        if (column_ && owner())
            owner()->propagateShared(this, nullptr, column_, contentsStoreReplaced);
    }
    if (column_)
        column_->afterLoad();
    // Older files kept the cell attributes of the entries on the index column.
    if (format() && format()->columnTable())
        format()->moveColumnDisplayAttributes(0, 1);
}

List_1D* List_1D::createEmpty() {
    return new List_1D(nullptr, shell, ldtList);
}

List_1D* List_1D::createFromStream(ObjFileReader& reader) {
    if (std::strcmp(reader.peekKeyword(), "list_1d") != 0)
        return nullptr;
    reader.consumeKeyword();
    // The stack kind is provisional; the "type" keyword in the block replaces it.
    auto* list = new List_1D(nullptr, shell, ldtStack);
    // Any answer but 1 means an unknown kind or a text that ended early, and the half-filled list
    // is thrown away.
    if (list->readFrom(reader) == 1)
        return list;
    delete list;
    return nullptr;
}
