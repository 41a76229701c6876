#include "KorvantCore/blocks/BlockedByList.h"

#include "KorvantCore/blocks/BlockingList.h"
#include "KorvantCore/blocks/Interface.h"
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/carriers/TwinCarrier.h"
#include "KorvantCore/elements/ProdElement.h"
#include "KorvantCore/objects/Node.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/units/MatToken.h"
#include "KorvantCore/util/BlockPool.h"
#include "KorvantCore/util/Console.h"
#include "KorvantCore/util/ReportMissingRelocation.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// More blockers at a time: the first few entries live in the record itself.
struct BlockedByList::Entries {
    static_assert(alignof(TolvaneObject) > singleMark);
    static constexpr std::uint32_t ownPlaces = 4;

    Entries() = default;
    Entries(const Entries&) = delete;
    Entries& operator=(const Entries&) = delete;
    ~Entries() {
        if (places != inlinePlaces)
            delete[] places;
    }
    static void* operator new(std::size_t) { return pool().allocate(); }
    static void operator delete(void* record) { pool().release(record); }
    static BlockPool& pool() {
        static BlockPool* const records = new BlockPool(sizeof(Entries), BlockPool::Blocks::fixed);
        return *records;
    }

    TolvaneObject* inlinePlaces[ownPlaces] = {};
    TolvaneObject** places = inlinePlaces;
    std::uint32_t size = 0;
    std::uint32_t capacity = ownPlaces;
    // Only while the list is read.
    std::unique_ptr<std::vector<std::uint64_t>> numbers;
};

void BlockedByList::dropEntries() {
    delete recordOf(entries_);
}

BlockedByList::Entries& BlockedByList::entries() {
    if (!recordOf(entries_)) {
        auto* record = new Entries;
        if (entries_)
            record->places[record->size++] = singleOf(entries_);
        entries_ = record;
    }
    return *entries_;
}

std::uint32_t BlockedByList::count() const {
    if (!entries_)
        return 0;
    return holdsSingle(entries_) ? 1 : entries_->size;
}

TolvaneObject* BlockedByList::at(std::uint32_t index) const {
    return holdsSingle(entries_) ? singleOf(entries_) : entries_->places[index];
}

// Of a record only.
TolvaneObject** BlockedByList::begin() const {
    return entries_ ? entries_->places : nullptr;
}

TolvaneObject** BlockedByList::end() const {
    return entries_ ? entries_->places + entries_->size : nullptr;
}

std::size_t BlockedByList::memUsage() const {
    if (!recordOf(entries_))
        return 0;
    const bool grown = entries_->places != entries_->inlinePlaces;
    return sizeof(Entries) + (grown ? entries_->capacity * sizeof(TolvaneObject*) : 0);
}

bool BlockedByList::contains(const TolvaneObject* blocker) const {
    if (holdsSingle(entries_))
        return singleOf(entries_) == blocker;
    return std::find(begin(), end(), blocker) != end();
}

void BlockedByList::appendToRecord(TolvaneObject* blocker) {
    Entries& list = entries();
    if (list.size == list.capacity) {
        const std::uint32_t capacity = list.capacity + list.capacity / 4 + 4;
        auto* grown = new TolvaneObject*[capacity];
        std::copy(begin(), end(), grown);
        if (list.places != list.inlinePlaces)
            delete[] list.places;
        list.places = grown;
        list.capacity = capacity;
    }
    list.places[list.size++] = blocker;
}

void BlockedByList::removeAt(std::uint32_t index) {
    if (holdsSingle(entries_)) {
        entries_ = nullptr;
        return;
    }
    entries_->places[index] = entries_->places[--entries_->size];
}

void BlockedByList::replaceAt(std::uint32_t index, TolvaneObject* blocker) {
    if (holdsSingle(entries_))
        entries_ = markedSingle(blocker);
    else
        entries_->places[index] = blocker;
}

void BlockedByList::eraseAt(std::uint32_t index) {
    if (holdsSingle(entries_)) {
        entries_ = nullptr;
        return;
    }
    std::copy(begin() + index + 1, end(), begin() + index);
    --entries_->size;
}

void BlockedByList::addSavedNumber(std::uint64_t number) {
    std::unique_ptr<std::vector<std::uint64_t>>& read = entries().numbers;
    if (!read)
        read = std::make_unique<std::vector<std::uint64_t>>();
    std::vector<std::uint64_t>& numbers = *read;
    if (numbers.size() == numbers.capacity())
        numbers.reserve(numbers.capacity() + numbers.capacity() / 4 + 4);
    numbers.push_back(number);
}

bool BlockedByList::readFrom(ObjFileReader& reader) {
    const std::int32_t id = BlockingList::keywords.find(reader.peekKeyword());
    if (id != BlockingList::blockedByKeyword && id != BlockingList::olderBlockedByKeyword &&
        id != BlockingList::ownerBlockedByKeyword)
        return false;
    reader.consumeKeyword();
    // The older forms carry a value that no longer matters before the count.
    if (id == BlockingList::olderBlockedByKeyword)
        reader.readDouble();
    else if (id == BlockingList::ownerBlockedByKeyword)
        reader.readHex64();
    const int count = reader.readInt();
    if (Entries* record = recordOf(entries_); record && record->numbers)
        record->numbers->clear();
    for (int i = 0; i < count && !reader.atLineEnd(); ++i) {
        addSavedNumber(reader.readHex64());
        if (id == BlockingList::ownerBlockedByKeyword)
            reader.readDouble();
    }
    // A first entry of 0 stands for the last one.
    if (recordOf(entries_) && entries_->numbers && entries_->numbers->size() > 1 &&
        entries_->numbers->front() == 0) {
        std::vector<std::uint64_t>& numbers = *entries_->numbers;
        numbers.front() = numbers.back();
        numbers.pop_back();
    }
    return true;
}

void BlockedByList::writeTo(ObjFileWriter& writer) const {
    if (empty())
        return;
    writer.writeKeyword("blkListBy");
    writer.writeSpacedInt(static_cast<int>(count()));
    for (std::uint32_t i = 0; i < count(); ++i)
        writer.writeObjectRef(at(i));
}

namespace {

// Whether the object is a unit, the carrier of one or an element of such a carrier.
bool belongsToUnit(TolvaneObject& object) {
    const Node* node = dynamic_cast<Node*>(&object);
    if (auto* carrier = dynamic_cast<MatCarrier*>(&object))
        node = &carrier->node();
    else if (auto* element = dynamic_cast<ProdElement*>(&object))
        node = element->stationNode();
    return node && node->isKindOf(MatToken::Class());
}

// An older file names the station where the owner waits with one of its places, a lane of a
// two-lane track: the place the owner waits with now; the blocker itself for any other.
TolvaneObject* placeWaitedFor(TolvaneObject& owner, TolvaneObject& blocker) {
    auto* station = dynamic_cast<MatCarrier*>(&blocker);
    return station ? TwinCarrier::waitingPlaceOf(owner, *station) : &blocker;
}

} // namespace

void BlockedByList::relinkAfterLoad() {
    if (!recordOf(entries_) || !entries_->numbers || entries_->numbers->empty())
        return;
    entries_->size = 0;
    const std::unique_ptr<std::vector<std::uint64_t>> read = std::move(entries_->numbers);
    std::vector<std::uint64_t>& numbers = *read;
    // From the last to the first; one not found gives its place to the last.
    for (std::size_t i = numbers.size(); i-- > 0;) {
        const std::uint64_t number = numbers[i];
        Object* found = number <= static_cast<std::uint64_t>(ObjFileReader::maxObjectNumber)
                            ? ObjFileReader::lookupSavedObject(static_cast<int>(number), true)
                            : nullptr;
        auto* object = dynamic_cast<TolvaneObject*>(found);
        // Nothing of a unit blocks, neither the unit nor its carrier or the carrier's elements:
        // a damaged file may name any of them here, and reading may delete the unit with all
        // of them before the list is checked.
        if (object && belongsToUnit(*object))
            object = nullptr;
        // Older files name the station node where its carrier blocks.
        if (auto* node = dynamic_cast<Node*>(object); node && node->getCarrier())
            object = node->getCarrier();
        if (!object) {
            if (number != 0)
                reportMissingRelocation(number);
            numbers[i] = numbers.back();
            numbers.pop_back();
            continue;
        }
        numbers[i] = 0;
        append(object);
    }
    std::reverse(begin(), end());
}

void BlockedByList::checkAfterLoad(TolvaneObject& owner, int phase, std::int64_t fileFormat) {
    if (phase == 0) {
        for (std::uint32_t i = count(); i-- > 1;)
            for (std::uint32_t j = i; j-- > 0;)
                if (at(j) == at(i)) {
                    eraseAt(j);
                    --i;
                }
        return;
    }
    for (std::uint32_t i = count(); i-- > 0;) {
        TolvaneObject* blocker = at(i);
        // One that reading deleted after the list was relinked, as a connector without its
        // ends, is gone.
        const bool gone = ObjFileReader::forgotSavedObject(blocker);
        if (!gone && fileFormat <= checkedFormat) {
            if (TolvaneObject* place = placeWaitedFor(owner, *blocker); place != blocker) {
                // The station gives the owner up for its place.
                blocker->releaseBlocked(&owner);
                if (contains(place)) {
                    eraseAt(i);
                    continue;
                }
                replaceAt(i, place);
                blocker = place;
            }
        }
        const BlockingList* forward = gone ? nullptr : blocker->blockingList();
        const BlockingList* backward = gone ? nullptr : blocker->backwardBlockingList();
        const bool listed =
            (forward && forward->contains(&owner)) || (backward && backward->contains(&owner));
        if (listed)
            continue;
        // An older file's blocker is told of the owner instead; one that blocks nothing keeps
        // no list that would tell the owner when it goes.
        if (gone || fileFormat > checkedFormat || !blocker->addBlocked(&owner)) {
            eraseAt(i);
            const std::string line = "Invalid entry in the BlockedByList of " +
                                     owner.getPath().value_or("") + " was deleted.";
            consoleWriteLine(line.c_str(), consolePrint);
        }
    }
}

void BlockedByList::notifyAndClearEntries(TolvaneObject& owner) {
    // The blockers drop the owner from their own lists; this one is emptied afterwards. A
    // blocker may empty it meanwhile, so the record is read anew for each entry.
    std::uint32_t i = 0;
    // Mostly the owner waits for one blocker, which is told straight; the list is read anew
    // only when that blocker changed it.
    if (Entries* single = entries_; holdsSingle(single)) {
        singleOf(single)->releaseBlocked(&owner);
        if (entries_ == single) {
            entries_ = nullptr;
            return;
        }
        i = 1;
    }
    for (; entries_ && i < count(); ++i)
        at(i)->releaseBlocked(&owner);
    if (holdsSingle(entries_)) {
        entries_ = nullptr;
        return;
    }
    if (!entries_)
        return;
    if (entries_->numbers) {
        entries_->size = 0;
        return;
    }
    delete entries_;
    entries_ = nullptr;
}

std::int64_t BlockedByList::indexOfEntryOf(const BlockingList* list) const {
    for (std::uint32_t i = count(); i-- > 0;) {
        TolvaneObject* blocker = at(i);
        if (blocker->blockingList() == list || blocker->backwardBlockingList() == list)
            return i;
    }
    return -1;
}

void BlockedByList::removeEntryOf(const BlockingList* list) {
    if (const std::int64_t index = indexOfEntryOf(list); index >= 0)
        removeAt(static_cast<std::uint32_t>(index));
}

void BlockedByList::dropInterfaceEntries(TolvaneObject& owner) {
    for (std::uint32_t i = count(); i-- > 0;) {
        TolvaneObject* blocker = at(i);
        if (blocker->getClass() != Interface::Class() ||
            static_cast<Interface*>(blocker)->blockedNode() != &owner)
            continue;
        blocker->releaseBlocked(&owner);
        removeAt(i);
    }
}
