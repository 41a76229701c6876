/*
 * Keeps the objects waiting for a blocker in a vector whose live part starts at head_, so the
 * first can leave by moving head_ alone. Once 32 entries are listed, a map of counts answers
 * membership; append and remove must keep it in step with the vector, while reordering need not
 * touch it. Reading gathers only object numbers; relinkAfterLoad turns them into pointers, and
 * checkAfterLoad must follow it to make both sides of each wait agree. The writers and the script
 * answers work on the live entries alone.
 */
#include "KorvantCore/blocks/BlockingList.h"

#include "KorvantCore/blocks/BlockedByList.h"
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/elements/ProdElement.h"
#include "KorvantCore/lists/List.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/objects/TolvaneObject.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/util/ReportMissingRelocation.h"

#include <algorithm>
#include <memory_resource>
#include <unordered_map>

namespace {

// The write methods spell their keywords as literals, so a spelling changed here must change there
// too. "blkListExit" and "blkList" are accepted on reading, but the writers here produce only the
// other forms.
constinit const KeywordRow listKeywordRows[] = {
    {BlockingList::blockedByKeyword, "blkListBy"},
    {BlockingList::blockKeyword, "blkListFwd"},
    {BlockingList::exitKeyword, "blkListEx"},
    {BlockingList::secondExitKeyword, "blkListExB"},
    {BlockingList::entryKeyword, "obj"},
    {BlockingList::countedExitKeyword, "blkListExit"},
    {BlockingList::ownerBlockedByKeyword, "blkListByOwner"},
    {BlockingList::olderBlockKeyword, "blkList"},
    {BlockingList::olderBlockedByKeyword, "blkByList"},
    {0, nullptr},
};

// Lists grow by a quarter plus four entries.
template <class T> void growFor(std::vector<T>& items) {
    // Reserving before the push keeps the vector's own growth rule out of play: a capacity of 0
    // becomes 4, then 9, then 15.
    if (items.size() == items.capacity())
        items.reserve(items.capacity() + items.capacity() / 4 + 4);
}

} // namespace

constinit KeywordTable BlockingList::keywords("blockingList", listKeywordRows);

// Each entry's count of occurrences; the nodes come from the list's own pool, so registering and
// leaving take no memory from the heap once the list has been that long.
struct BlockingList::Index {
    // Declared before the map so that it is destroyed after it: the map hands its nodes back to
    // the pool as it goes.
    std::pmr::unsynchronized_pool_resource pool;
    std::pmr::unordered_map<const TolvaneObject*, std::uint32_t> counts{&pool};
};

BlockingList::BlockingList() = default;
// Defined here, where Index is complete, as its unique_ptr needs. It does not withdraw from the
// waiting objects; that takes destroy().
BlockingList::~BlockingList() = default;

// Counts every live entry, duplicates included. An index once built stays when the list shrinks
// below 32 again; it goes only with clear() or the rebuild in checkAfterLoad().
void BlockingList::indexIfLong() {
    if (index_ || count() < indexedFrom)
        return;
    index_ = std::make_unique<Index>();
    for (const TolvaneObject* entry : entries())
        ++index_->counts[entry];
}

bool BlockingList::contains(const TolvaneObject* object) const {
    if (index_)
        return index_->counts.contains(object);
    const auto live = entries();
    return std::find(live.begin(), live.end(), object) != live.end();
}

// The entry is pushed first, so an index built by this call already counts it; only an index that
// existed before needs the increment.
void BlockingList::append(TolvaneObject* object) {
    growFor(entries_);
    entries_.push_back(object);
    if (index_)
        ++index_->counts[object];
    else
        indexIfLong();
}

// Needs an existing index, which appendUnlessListed checks before calling. The one try_emplace
// both searches and records, so a new object costs a single hash lookup.
bool BlockingList::appendUnlessCounted(TolvaneObject* object) {
    // Counted at once when new: the entry goes last.
    if (!index_->counts.try_emplace(object, 1).second)
        return false;
    growFor(entries_);
    entries_.push_back(object);
    return true;
}

void BlockingList::growEntries() {
    growFor(entries_);
}

// The slot left behind keeps its old pointer until the trim, so code must go through entries() or
// at(), not entries_ directly. With 100 slots the trim comes when head_ reaches 50; with 40 slots
// it waits for 32 and then moves 8 entries.
void BlockingList::dropFirst() {
    ++head_;
    // The entries that left are given back once they are as many as those that stay.
    if (head_ >= indexedFrom && head_ * 2 >= entries_.size()) {
        entries_.erase(entries_.begin(), entries_.begin() + head_);
        head_ = 0;
    }
}

bool BlockingList::remove(const TolvaneObject* object) {
    // The index spares the walk for an object that is not listed.
    if (index_) {
        const auto counted = index_->counts.find(object);
        if (counted == index_->counts.end())
            return false;
        // A count of 0 must not stay in the map, because contains() and appendUnlessCounted() take
        // the mere presence of a key as listed.
        if (--counted->second == 0)
            index_->counts.erase(counted);
    }
    // Mostly the first entry leaves, woken first: a plain walk finds it without the set-up of
    // an unrolled search.
    const auto live = entries();
    std::size_t at = 0;
    while (at < live.size() && live[at] != object)
        ++at;
    if (at == live.size())
        return false;
    // The position counts from the first live entry, so the slot is head_ + at: with head_ 5, the
    // live entry 2 stands in slot 7.
    if (at == 0)
        dropFirst();
    else
        entries_.erase(entries_.begin() + head_ + at);
    return true;
}

void BlockingList::moveToEnd(const TolvaneObject* object) {
    const auto live = entries();
    auto found = std::find(live.rbegin(), live.rend(), object);
    if (found == live.rend())
        return;
    // The base of a reverse iterator points one past its entry, hence the step back. Moving B in A
    // B C gives A C B.
    auto position = std::prev(found.base());
    // Only the order changes, so the counts in the index stay right.
    std::rotate(position, position + 1, live.end());
}

void BlockingList::moveToFront(const TolvaneObject* object) {
    const auto live = entries();
    auto found = std::find(live.begin(), live.end(), object);
    if (found != live.end())
        std::rotate(live.begin(), found, found + 1);
}

void BlockingList::destroy() {
    const auto live = entries();
    for (auto entry = live.rbegin(); entry != live.rend(); ++entry) {
        // Reset for each entry, so a start time found for one object cannot be written through for
        // the next.
        double* blockBegin = nullptr;
        BlockedByList* blockers = (*entry)->blockedByList(blockBegin);
        if (!blockers)
            continue;
        blockers->removeEntryOf(this);
        // An object that still waits for another blocker keeps the time at which its wait began.
        if (blockers->empty() && blockBegin)
            *blockBegin = -1;
    }
    clear();
    entries_.shrink_to_fit();
}

// Leaves numbers_ alone: relinkAfterLoad() calls this before it walks the numbers read.
void BlockingList::clear() {
    entries_.clear();
    head_ = 0;
    index_.reset();
}

// Reading

void BlockingList::appendNumber(std::uint64_t number) {
    growFor(numbers_);
    numbers_.push_back(number);
}

// Keeps the first appearance, so 1F 2C 1F is held as 1F 2C. readCounted() bypasses this check and
// keeps repeated numbers.
void BlockingList::appendNewNumber(std::uint64_t number) {
    if (std::find(numbers_.begin(), numbers_.end(), number) == numbers_.end())
        appendNumber(number);
}

// The new list belongs to the caller and holds only numbers until it is relinked, so count() is
// still 0.
BlockingList* BlockingList::readBlock(ObjFileReader& reader) {
    const std::int32_t id = keywords.find(reader.peekKeyword());
    if (id != blockKeyword && id != olderBlockKeyword)
        return nullptr;
    reader.consumeKeyword();
    auto* list = new BlockingList;
    list->readBlockEntries(reader);
    return list;
}

void BlockingList::readBlockEntries(ObjFileReader& reader) {
    while (const char* keyword = reader.nextBlockKeyword()) {
        // Other keywords inside the block are skipped rather than ending it, so the entries after
        // them are still read.
        if (keywords.find(keyword) != entryKeyword) {
            reader.skipKeyword();
            continue;
        }
        reader.consumeKeyword();
        appendNewNumber(reader.readHex64());
    }
}

void BlockingList::readExitLine(ObjFileReader& reader) {
    while (!reader.atLineEnd())
        appendNewNumber(reader.readHex64());
}

// The older "blkList" keyword is accepted here as well as by readBlock(), so the caller's context
// decides which form is meant. What follows the keyword then selects among a plain line, a block
// and counted pairs.
BlockingList* BlockingList::readExitList(ObjFileReader& reader, bool second) {
    const std::int32_t id = keywords.find(reader.peekKeyword());
    const bool accepted =
        second ? id == secondExitKeyword
               : id == exitKeyword || id == countedExitKeyword || id == olderBlockKeyword;
    if (!accepted)
        return nullptr;
    auto* list = new BlockingList;
    if (id == exitKeyword || id == secondExitKeyword) {
        reader.consumeKeyword();
        list->readExitLine(reader);
        return list;
    }
    // A counted form: pairs of a number and a real, or a block of "obj" lines after a count
    // below 1 (the block's brace).
    reader.consumeKeyword();
    reader.skipBlanks();
    if (reader.peekByte() == '{') {
        reader.readChar();
        list->readBlockEntries(reader);
        return list;
    }
    // No count at all, as where the block's lines follow at once, reads as none.
    const char next = reader.peekByte();
    // The next byte is checked first so that readInt() is not called on the letters of an "obj"
    // line. A minus sign is let through; a negative count then takes the block branch like 0.
    const int count = next == '-' || (next >= '0' && next <= '9') ? reader.readInt() : 0;
    if (count < 1) {
        list->readBlockEntries(reader);
        return list;
    }
    for (int i = 0; i < count && !reader.atLineEnd(); ++i) {
        list->appendNewNumber(reader.readHex64());
        // The real is read only to reach the next number; its value is not kept.
        reader.readDouble();
    }
    return list;
}

// The owner has consumed its keyword already. A count of 5 followed by three numbers gives a list
// of three.
BlockingList* BlockingList::readCounted(ObjFileReader& reader) {
    auto* list = new BlockingList;
    const int count = reader.readInt();
    // The count is trusted only as far as numbers follow on the line.
    for (int i = 0; i < count && !reader.atLineEnd(); ++i)
        list->appendNumber(reader.readHex64());
    return list;
}

// Writing

void BlockingList::writeNumbers(ObjFileWriter& writer) const {
    for (const TolvaneObject* entry : entries())
        writer.writeObjectRef(entry);
}

void BlockingList::writeBlock(ObjFileWriter& writer) const {
    if (empty())
        return;
    writer.beginBlock("blkListFwd");
    for (const TolvaneObject* entry : entries()) {
        writer.writeKeyword("obj");
        writer.writeObjectRef(entry);
    }
    writer.endBlock();
}

void BlockingList::writeExitList(ObjFileWriter& writer, bool second) const {
    if (empty())
        return;
    writer.writeKeyword(second ? "blkListExB" : "blkListEx");
    writeNumbers(writer);
}

// Unlike the other writers it writes for an empty list too, a count of 0, since readCounted()
// expects a count.
void BlockingList::writeCounted(ObjFileWriter& writer) const {
    writer.writeSpacedInt(static_cast<int>(count()));
    writeNumbers(writer);
}

void BlockingList::relinkAfterLoad() {
    // Without numbers read, entries already in the list stay as they are.
    if (numbers_.empty())
        return;
    clear();
    entries_.reserve(numbers_.size());
    for (std::uint64_t number : numbers_) {
        // The range is checked before the cast to int, so a larger number is not cut down to some
        // other object's number; it is reported as missing instead. A 0 is dropped without a
        // report.
        Object* found = number <= static_cast<std::uint64_t>(ObjFileReader::maxObjectNumber)
                            ? ObjFileReader::lookupSavedObject(static_cast<int>(number), true)
                            : nullptr;
        if (auto* object = dynamic_cast<TolvaneObject*>(found))
            entries_.push_back(object);
        else if (number != 0)
            reportMissingRelocation(number);
    }
    numbers_.clear();
    numbers_.shrink_to_fit();
    // The entries were pushed without counting, so the index is built once here from the finished
    // list.
    indexIfLong();
}

void BlockingList::checkAfterLoad(TolvaneObject& owner) {
    // Walks from the last entry to the first, so erasing one does not shift those still to be
    // visited.
    for (std::uint32_t i = count(); i-- > 0;) {
        TolvaneObject* waiting = at(i);
        // A unit that reading deleted after the list was relinked is gone: the list took it
        // before it could record its wait here.
        if (waiting && ObjFileReader::forgotSavedObject(waiting))
            waiting = nullptr;
        double* blockBegin = nullptr;
        BlockedByList* blockers = waiting ? waiting->blockedByList(blockBegin) : nullptr;
        if (!blockers)
            entries_.erase(entries_.begin() + head_ + i);
        else if (!blockers->waitsIn(this))
            blockers->append(&owner);
    }
    // The erasures above bypass the counts, so the index is built anew from what remains.
    index_.reset();
    indexIfLong();
}

void BlockingList::answerMember(MemberAccess& request, const char* ownerName) const {
    TransientObject& result = *request.result;
    if (request.argumentCount >= 1) {
        List* table = request.arguments[0]->getList();
        if (!table) {
            result.setErrorIdString(noTableMessage, ownerName);
            return;
        }
        table->makeOwn(List::formatPart);
        table->makeOwn(List::contentsPart);
        // Runs after the table has been given its own format and contents, which the emptying and
        // filling then change.
        MatCarrier::clearUnitTable(*table);
        fillTable(*table);
        result.setVoid();
        return;
    }
    std::vector<NwObj*> waiting;
    waiting.reserve(count());
    // Entries that are no NwObj are left out, so the array can be shorter than count(); the table
    // keeps a row for them with a void object cell.
    for (TolvaneObject* entry : entries())
        if (entry && entry->isKindOf(NwObj::Class()))
            waiting.push_back(static_cast<NwObj*>(entry));
    result.setObjectArray(waiting.data(), static_cast<std::int32_t>(waiting.size()));
}

void BlockingList::fillTable(List& table) const {
    table.headColumn(1, ldtObject, MatCarrier::objectHeading);
    table.headColumn(2, ldtTime, MatCarrier::timeHeading);
    TransientObject* cell = TransientObject::allocate();
    for (std::uint32_t i = 0; i < count(); ++i) {
        TolvaneObject* waiting = at(i);
        double* begin = nullptr;
        // Called for the start time it hands back through begin; the list it returns is not
        // needed.
        if (waiting)
            waiting->blockedByList(begin);
        // Table rows count from 1: entry 0 goes to row 1.
        const auto row = static_cast<std::int32_t>(i) + 1;
        if (waiting && waiting->isKindOf(NwObj::Class()))
            cell->setObject(static_cast<NwObj*>(waiting));
        else
            cell->setVoid();
        // Converted: an object column keeps the object as a path.
        ProdElement::writeCell(table, 1, row, *cell);
        // An object that offers no start time shows -1, the value destroy() also leaves for one
        // that no longer waits.
        cell->setTime(begin ? *begin : -1);
        ProdElement::writeCell(table, 2, row, *cell);
    }
    TransientObject::recycle(cell);
}
