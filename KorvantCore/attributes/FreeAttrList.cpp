/*
 * Keeps an object's records behind a single pointer that is null while there are none, so the
 * counting, searching, size and writing methods treat null as an empty list. Inserting and reading
 * create the vector through records(), and remove drops it with the last record. Records enter and
 * leave as unique_ptr, so the list owns them just while they stand in it.
 */
#include "KorvantCore/attributes/FreeAttrList.h"

#include "KorvantCore/objects/ChildIndexStamp.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"

#include <string_view>
#include <utility>

void FreeAttrList::RecordsDeleter::operator()(Records* records) const {
    delete records;
}

FreeAttrList::Records& FreeAttrList::records() {
    if (!records_)
        records_.reset(new Records());
    return *records_;
}

void FreeAttrList::insert(std::unique_ptr<FreeAttr> record, std::int32_t index) {
    // With three records, 3 appends, and -1 or 7 is turned into 3.
    if (index < 0 || index > count())
        index = count();
    Records& list = records();
    list.insert(list.begin() + index, std::move(record));
}

// The index must be that of a present record; neither it nor the pointer is checked here.
std::unique_ptr<FreeAttr> FreeAttrList::remove(std::int32_t index) {
    Records& list = *records_;
    std::unique_ptr<FreeAttr> record = std::move(list[static_cast<std::size_t>(index)]);
    list.erase(list.begin() + index);
    ChildIndexStamp::noteNameRelease();
    // With capacity 8, 4 records left shrink the list and 5 leave it as it is.
    if (list.empty())
        records_.reset();
    // Half the capacity at least the count: the list shrinks to fit.
    else if (list.capacity() / 2 >= list.size())
        list.shrink_to_fit();
    return record;
}

std::int32_t FreeAttrList::indexOf(const FreeAttr* record) const {
    for (std::int32_t i = 0; i < count(); ++i)
        if (&at(i) == record)
            return i;
    return -1;
}

// Table entries are compared by address, not by text. The search runs from the end, so an object's
// own addition is found before an inherited record of the same name.
std::int32_t FreeAttrList::lastIndexOf(const ZYQ_TableStringEntry* name) const {
    for (std::int32_t i = count() - 1; i >= 0; --i)
        if (at(i).name().getEntry() == name)
            return i;
    return -1;
}

std::size_t FreeAttrList::memUsage() const {
    if (!records_)
        return 0;
    std::size_t bytes = records_->capacity() * sizeof(void*);
    for (const auto& record : *records_)
        bytes += record->memUsage();
    return bytes;
}

void FreeAttrList::writeTo(ObjFileWriter& writer) const {
    if (!records_)
        return;
    writer.beginBlock("freeAttr");
    for (const auto& record : *records_) {
        writer.writeKeyword("-");
        record->writeTo(writer);
    }
    writer.endBlock();
}

bool FreeAttrList::readFrom(ObjFileReader& reader, NwObj* owner) {
    if (std::string_view(reader.peekKeyword()) != "freeAttr")
        return false;
    reader.consumeKeyword();
    while (reader.nextBlockKeyword()) {
        // Every other word opens the next record.
        reader.consumeKeyword();
        auto record = std::make_unique<FreeAttr>();
        record->readFrom(reader, owner);
        // Called once per record, so a block without records leaves the pointer null.
        records().push_back(std::move(record));
    }
    return true;
}
