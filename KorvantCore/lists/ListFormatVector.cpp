/*
 * Keeps format entries in ascending order of index, one entry to an index, and reads and writes
 * them as text blocks. Nearly all operations start with the binary search lowerBound, which gives
 * either the place of an entry or the place where a new one belongs. Merging a change or removing
 * attributes drops an entry that is left at its defaults, so the table stays sparse. The cursor is
 * a starting hint for lookups: search checks it against the entries before using it, so a stale
 * value costs time but does not change the result.
 */
#include "KorvantCore/lists/ListFormatVector.h"

#include "KorvantCore/lists/ColumnAttributes.h"
#include "KorvantCore/lists/FieldAttributes.h"
#include "KorvantCore/lists/Row0Attributes.h"
#include "KorvantCore/lists/RowAttributes.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

XQHRuntimeClass ListFormatVector::myXQHRuntimeClass = {
    &ObjectVector::myXQHRuntimeClass, 0, 0, "ListFormatVector", sizeof(ListFormatVector)};

// The cursor is not copied: the clone starts its lookups at position 0.
ListFormatVector::ListFormatVector(const ListFormatVector& other)
    : ObjectVector(other), column_(other.column_) {}

ListFormatVector::~ListFormatVector() = default;

const XQHRuntimeClass* ListFormatVector::getClass() const {
    return &myXQHRuntimeClass;
}

std::size_t ListFormatVector::memUsage() const {
    // Counts the slots by capacity, so reserved but unused ones are included; the entries then add
    // their own sizes.
    std::size_t bytes = sizeof(*this) + static_cast<std::size_t>(capacity()) * sizeof(void*);
    for (std::int32_t i = 0; i < count(); ++i)
        bytes += at(i)->memUsage();
    return bytes;
}

// Returns the first position whose index is not below the given one, or count() when there is
// none. With indices 2, 5 and 7, index 5 gives 1, index 6 gives 2 and index 8 gives 3. A caller
// must therefore test both the position and the index found there before it treats the result as a
// match.
std::int32_t ListFormatVector::lowerBound(std::int32_t index) const {
    std::int32_t low = 0;
    std::int32_t high = count();
    while (low < high) {
        std::int32_t middle = low + (high - low) / 2;
        if (at(middle)->index() < index)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

// The position must come from lowerBound with no change to the table in between, otherwise the
// ascending order breaks. The vector owns the entry from here on. In the middle a slot is opened
// first so that setAt does not land on an existing entry; at the end setAt alone appends.
void ListFormatVector::insertSorted(FormatAttributes* entry, std::int32_t position) {
    if (position < count())
        insertAt(position);
    setAt(position, entry);
}

FormatAttributes* ListFormatVector::search(std::int32_t index) {
    // A cursor left beyond the end by an earlier miss or a removal falls back to 0.
    std::int32_t position = cursor_ < count() ? cursor_ : 0;
    // The walk below goes forward only, so an entry already past the wanted index needs the binary
    // search instead.
    if (position < count() && at(position)->index() > index)
        position = lowerBound(index);
    while (position < count() && at(position)->index() < index)
        ++position;
    // A miss also moves the cursor, to the next higher entry, so an ascending walk over indices
    // without entries stays cheap.
    cursor_ = position;
    return position < count() && at(position)->index() == index ? at(position) : nullptr;
}

void ListFormatVector::eraseIfDefault(std::int32_t position) {
    if (at(position)->isDefault())
        removeAt(position);
}

void ListFormatVector::eraseDefaults() {
    // Runs from the back, as a removal moves the later entries down and a forward loop would step
    // over one of them.
    for (std::int32_t i = count(); i-- > 0;)
        eraseIfDefault(i);
    cursor_ = 0;
}

void ListFormatVector::merge(const FormatChange& change, int level, std::int32_t index) {
    std::int32_t position = lowerBound(index);
    if (position < count() && at(position)->index() == index) {
        // The existing entry keeps its class and index; the level decides the class only for a new
        // entry.
        at(position)->takeFrom(change, level);
        eraseIfDefault(position);
        return;
    }
    std::unique_ptr<FormatAttributes> made;
    if (level == FormatChange::column)
        made = std::make_unique<ColumnAttributes>();
    else if (level == FormatChange::row && index == 0)
        made = std::make_unique<Row0Attributes>();
    else if (level == FormatChange::row)
        made = std::make_unique<RowAttributes>();
    else
        made = std::make_unique<FieldAttributes>();
    made->takeFrom(change, level);
    made->setIndex(index);
    // A change that sets nothing leaves the new entry at its defaults; it is then freed here and
    // never enters the table. The position found above is still valid because nothing was inserted
    // or removed since.
    if (!made->isDefault())
        insertSorted(made.release(), position);
}

void ListFormatVector::removeAttributesAt(std::int32_t index, std::uint32_t attributes) {
    std::int32_t position = lowerBound(index);
    if (position < count() && at(position)->index() == index) {
        at(position)->removeAttributes(attributes);
        eraseIfDefault(position);
    }
}

void ListFormatVector::removeAttributesExceptIndex0(std::uint32_t attributes) {
    // Defaults are erased in a second pass, so that this loop runs over unchanged positions.
    for (std::int32_t i = 0; i < count(); ++i)
        if (at(i)->index() != 0)
            at(i)->removeAttributes(attributes);
    eraseDefaults();
}

void ListFormatVector::removeIndex(std::int32_t index) {
    // Taken before the removal, this is afterwards the first entry behind the index, whether or
    // not the index had an entry. From 2, 5, 7, removing index 5 leaves 2, 6; removing index 4
    // leaves 2, 4, 6.
    std::int32_t position = lowerBound(index);
    removeEntry(index);
    for (std::int32_t i = position; i < count(); ++i)
        at(i)->setIndex(at(i)->index() - 1);
    cursor_ = 0;
}

void ListFormatVector::removeEntry(std::int32_t index) {
    std::int32_t position = lowerBound(index);
    if (position < count() && at(position)->index() == index)
        removeAt(position);
    cursor_ = 0;
}

void ListFormatVector::truncateFrom(std::int32_t bound) {
    std::int32_t position = lowerBound(bound);
    if (position < count())
        clearRange(position, count() - position);
    cursor_ = 0;
}

void ListFormatVector::shiftFrom(std::int32_t position) {
    // All entries from the bound on rise by the same amount, so the order holds without a sort.
    // Shifting from 5 turns 2, 5, 7 into 2, 6, 8.
    for (std::int32_t i = lowerBound(position); i < count(); ++i)
        at(i)->setIndex(at(i)->index() + 1);
}

void ListFormatVector::reorder(const std::int32_t* order, std::int32_t count) {
    // The new index of each old index that the order moves.
    std::vector<std::int32_t> newIndex;
    // Inverts the order: for {3, 1, 2} the old indices 3, 1 and 2 get the new indices 1, 2 and 3.
    // Negative items are passed over, and the gaps hold -1 for "not moved".
    for (std::int32_t i = 1; i <= count; ++i) {
        std::int32_t old = order[i - 1];
        if (old < 0)
            continue;
        if (static_cast<std::size_t>(old) >= newIndex.size())
            newIndex.resize(static_cast<std::size_t>(old) + 1, -1);
        newIndex[static_cast<std::size_t>(old)] = i;
    }
    std::vector<FormatAttributes*> entries;
    for (std::int32_t i = 0; i < this->count(); ++i) {
        // Detaching takes the entries out without deleting them, so that setAt can put the same
        // objects back in their new order.
        FormatAttributes* entry = static_cast<FormatAttributes*>(detachAt(i));
        auto old = static_cast<std::size_t>(entry->index());
        // An index the order does not name, such as a header's 0, keeps its value. The sign is
        // tested first because a negative index would become a huge unsigned one.
        if (entry->index() >= 0 && old < newIndex.size() && newIndex[old] >= 0)
            entry->setIndex(newIndex[old]);
        entries.push_back(entry);
    }
    std::stable_sort(entries.begin(), entries.end(),
                     [](const FormatAttributes* a, const FormatAttributes* b) {
                         return a->index() < b->index();
                     });
    for (std::size_t i = 0; i < entries.size(); ++i)
        setAt(static_cast<std::int32_t>(i), entries[i]);
    cursor_ = 0;
}

bool ListFormatVector::equals(const ListFormatVector* a, const ListFormatVector* b) {
    if (a == b)
        return true;
    // A null table counts as empty, so null equals a table without entries. Only the entries are
    // compared, not column_ or the cursor.
    std::int32_t countA = a ? a->count() : 0;
    std::int32_t countB = b ? b->count() : 0;
    if (countA != countB)
        return false;
    for (std::int32_t i = 0; i < countA; ++i)
        if (!a->at(i)->sameAs(*b->at(i)))
            return false;
    return true;
}

void ListFormatVector::readFrom(ObjFileReader& reader) {
    while (const char* keyword = reader.nextBlockKeyword()) {
        if (std::strcmp(keyword, "column") == 0) {
            reader.consumeKeyword();
            column_ = reader.readInt();
            continue;
        }
        std::unique_ptr<FormatAttributes> entry;
        if (std::strcmp(keyword, "ColumnAttr") == 0)
            entry = std::make_unique<ColumnAttributes>();
        else if (std::strcmp(keyword, "RowAttr") == 0)
            entry = std::make_unique<RowAttributes>();
        else if (std::strcmp(keyword, "Row0Attr") == 0)
            entry = std::make_unique<Row0Attributes>();
        else if (std::strcmp(keyword, "FieldAttr") == 0)
            entry = std::make_unique<FieldAttributes>();
        // An unknown keyword is skipped and reading goes on with the next one.
        if (!entry) {
            reader.skipKeyword();
            continue;
        }
        reader.consumeKeyword();
        entry->readFrom(reader);
        // A damaged file may repeat an index or leave the order: the last entry of an index
        // stands, in its sorted place.
        std::int32_t position = lowerBound(entry->index());
        if (position < count() && at(position)->index() == entry->index())
            removeAt(position);
        insertSorted(entry.release(), position);
    }
    if (!reader.textEnded())
        cursor_ = 0;
}

void ListFormatVector::writeTo(ObjFileWriter& writer, const char* keyword) const {
    writer.beginBlock(keyword);
    // Column 0 is left out, as it is the value a new table starts with.
    if (column_ != 0) {
        writer.writeKeyword("column");
        writer.writeSpacedInt(column_);
    }
    for (std::int32_t i = 0; i < count(); ++i)
        at(i)->writeTo(writer);
    writer.endBlock();
}
