#include "KorvantCore/blocks/BlockedByList.h"

#include "KorvantCore/blocks/BlockingList.h"
#include "KorvantCore/objects/Node.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/util/Console.h"
#include "KorvantCore/util/ReportMissingRelocation.h"

#include <algorithm>
#include <string>

bool BlockedByList::contains(const TolvaneObject* blocker) const {
    return std::find(entries_.begin(), entries_.end(), blocker) != entries_.end();
}

void BlockedByList::append(TolvaneObject* blocker) {
    if (entries_.size() == entries_.capacity())
        entries_.reserve(entries_.capacity() + entries_.capacity() / 4 + 4);
    entries_.push_back(blocker);
}

void BlockedByList::removeAt(std::uint32_t index) {
    entries_[index] = entries_.back();
    entries_.pop_back();
}

void BlockedByList::addSavedNumber(std::uint64_t number) {
    if (numbers_.size() == numbers_.capacity())
        numbers_.reserve(numbers_.capacity() + numbers_.capacity() / 4 + 4);
    numbers_.push_back(number);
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
    numbers_.clear();
    for (int i = 0; i < count && !reader.atLineEnd(); ++i) {
        addSavedNumber(reader.readHex64());
        if (id == BlockingList::ownerBlockedByKeyword)
            reader.readDouble();
    }
    // A first entry of 0 stands for the last one.
    if (numbers_.size() > 1 && numbers_.front() == 0) {
        numbers_.front() = numbers_.back();
        numbers_.pop_back();
    }
    return true;
}

void BlockedByList::writeTo(ObjFileWriter& writer) const {
    if (entries_.empty())
        return;
    writer.writeKeyword("blkListBy");
    writer.writeSpacedInt(static_cast<int>(entries_.size()));
    for (const TolvaneObject* entry : entries_)
        writer.writeObjectRef(entry);
}

void BlockedByList::relinkAfterLoad() {
    if (numbers_.empty())
        return;
    entries_.clear();
    std::vector<std::uint64_t> numbers;
    numbers.swap(numbers_);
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
        entries_.push_back(object);
    }
    std::reverse(entries_.begin(), entries_.end());
}

void BlockedByList::checkAfterLoad(int phase, std::int64_t fileFormat) {
    if (phase == 0) {
        for (std::size_t i = entries_.size(); i-- > 1;)
            for (std::size_t j = i; j-- > 0;)
                if (entries_[j] == entries_[i]) {
                    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(j));
                    --i;
                }
        return;
    }
    for (std::size_t i = entries_.size(); i-- > 0;) {
        TolvaneObject* blocker = entries_[i];
        const BlockingList* forward = blocker->blockingList();
        const BlockingList* backward = blocker->backwardBlockingList();
        const bool listed =
            (forward && forward->contains(owner_)) || (backward && backward->contains(owner_));
        if (listed)
            continue;
        if (fileFormat > checkedFormat) {
            entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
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
    for (std::size_t i = 0; i < entries_.size(); ++i)
        entries_[i]->releaseBlocked(owner_);
    entries_.clear();
}

void BlockedByList::removeEntryOf(const BlockingList* list) {
    for (std::uint32_t i = count(); i-- > 0;) {
        TolvaneObject* blocker = entries_[i];
        if (blocker->blockingList() == list || blocker->backwardBlockingList() == list) {
            removeAt(i);
            return;
        }
    }
}
