#include "KorvantCore/blocks/BlockedByList.h"

#include "KorvantCore/blocks/BlockingList.h"
#include "KorvantCore/blocks/Interface.h"
#include "KorvantCore/objects/Node.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/util/Console.h"
#include "KorvantCore/util/ReportMissingRelocation.h"

#include <algorithm>
#include <string>

BlockedByList::~BlockedByList() {
    if (entries_ != ownEntries_)
        delete[] entries_;
}

std::size_t BlockedByList::memUsage() const {
    return entries_ != ownEntries_ ? capacity_ * sizeof(TolvaneObject*) : 0;
}

bool BlockedByList::contains(const TolvaneObject* blocker) const {
    return std::find(begin(), end(), blocker) != end();
}

void BlockedByList::append(TolvaneObject* blocker) {
    if (size_ == capacity_) {
        const std::uint32_t capacity = capacity_ + capacity_ / 4 + 4;
        auto* grown = new TolvaneObject*[capacity];
        std::copy(begin(), end(), grown);
        if (entries_ != ownEntries_)
            delete[] entries_;
        entries_ = grown;
        capacity_ = capacity;
    }
    entries_[size_++] = blocker;
}

void BlockedByList::removeAt(std::uint32_t index) {
    entries_[index] = entries_[--size_];
}

void BlockedByList::eraseAt(std::uint32_t index) {
    std::copy(begin() + index + 1, end(), begin() + index);
    --size_;
}

void BlockedByList::addSavedNumber(std::uint64_t number) {
    if (!numbers_)
        numbers_ = std::make_unique<std::vector<std::uint64_t>>();
    std::vector<std::uint64_t>& numbers = *numbers_;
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
    if (numbers_)
        numbers_->clear();
    for (int i = 0; i < count && !reader.atLineEnd(); ++i) {
        addSavedNumber(reader.readHex64());
        if (id == BlockingList::ownerBlockedByKeyword)
            reader.readDouble();
    }
    // A first entry of 0 stands for the last one.
    if (numbers_ && numbers_->size() > 1 && numbers_->front() == 0) {
        numbers_->front() = numbers_->back();
        numbers_->pop_back();
    }
    return true;
}

void BlockedByList::writeTo(ObjFileWriter& writer) const {
    if (empty())
        return;
    writer.writeKeyword("blkListBy");
    writer.writeSpacedInt(static_cast<int>(size_));
    for (const TolvaneObject* entry : *this)
        writer.writeObjectRef(entry);
}

void BlockedByList::relinkAfterLoad() {
    if (!numbers_ || numbers_->empty())
        return;
    size_ = 0;
    const std::unique_ptr<std::vector<std::uint64_t>> read = std::move(numbers_);
    std::vector<std::uint64_t>& numbers = *read;
    // From the last to the first; one not found gives its place to the last.
    for (std::size_t i = numbers.size(); i-- > 0;) {
        const std::uint64_t number = numbers[i];
        Object* found = number <= static_cast<std::uint64_t>(ObjFileReader::maxObjectNumber)
                            ? ObjFileReader::lookupSavedObject(static_cast<int>(number), true)
                            : nullptr;
        auto* object = dynamic_cast<TolvaneObject*>(found);
        if (!object) {
            if (number != 0)
                reportMissingRelocation(number);
            numbers[i] = numbers.back();
            numbers.pop_back();
            continue;
        }
        // Older files name the station node where its carrier blocks.
        if (auto* node = dynamic_cast<Node*>(object); node && node->getCarrier())
            object = node->getCarrier();
        numbers[i] = 0;
        append(object);
    }
    std::reverse(begin(), end());
}

void BlockedByList::checkAfterLoad(int phase, std::int64_t fileFormat) {
    if (phase == 0) {
        for (std::uint32_t i = size_; i-- > 1;)
            for (std::uint32_t j = i; j-- > 0;)
                if (entries_[j] == entries_[i]) {
                    eraseAt(j);
                    --i;
                }
        return;
    }
    for (std::uint32_t i = size_; i-- > 0;) {
        TolvaneObject* blocker = entries_[i];
        const BlockingList* forward = blocker->blockingList();
        const BlockingList* backward = blocker->backwardBlockingList();
        const bool listed =
            (forward && forward->contains(owner_)) || (backward && backward->contains(owner_));
        if (listed)
            continue;
        if (fileFormat > checkedFormat) {
            eraseAt(i);
            const std::string line = "Invalid entry in the BlockedByList of " +
                                     owner_->getPath().value_or("") + " was deleted.";
            consoleWriteLine(line.c_str(), consolePrint);
        } else {
            blocker->addBlocked(owner_);
        }
    }
}

void BlockedByList::notifyAndClear() {
    // The blockers drop the owner from their own lists; this one is emptied afterwards.
    for (std::uint32_t i = 0; i < size_; ++i)
        entries_[i]->releaseBlocked(owner_);
    size_ = 0;
}

std::int64_t BlockedByList::indexOfEntryOf(const BlockingList* list) const {
    for (std::uint32_t i = count(); i-- > 0;) {
        TolvaneObject* blocker = entries_[i];
        if (blocker->blockingList() == list || blocker->backwardBlockingList() == list)
            return i;
    }
    return -1;
}

void BlockedByList::removeEntryOf(const BlockingList* list) {
    if (const std::int64_t index = indexOfEntryOf(list); index >= 0)
        removeAt(static_cast<std::uint32_t>(index));
}

void BlockedByList::dropInterfaceEntries() {
    for (std::uint32_t i = count(); i-- > 0;) {
        TolvaneObject* blocker = entries_[i];
        if (blocker->getClass() != Interface::Class() ||
            static_cast<Interface*>(blocker)->blockedNode() != owner_)
            continue;
        blocker->releaseBlocked(owner_);
        removeAt(i);
    }
}
