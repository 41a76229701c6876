#include "KorvantCore/attributes/FreeAttrList.h"

#include "KorvantCore/objects/ChildIndexStamp.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"

#include <string_view>
#include <utility>

void FreeAttrList::insert(std::unique_ptr<FreeAttr> record, std::int32_t index) {
    if (index < 0 || index > count())
        index = count();
    records_.insert(records_.begin() + index, std::move(record));
}

std::unique_ptr<FreeAttr> FreeAttrList::remove(std::int32_t index) {
    std::unique_ptr<FreeAttr> record = std::move(records_[static_cast<std::size_t>(index)]);
    records_.erase(records_.begin() + index);
    ChildIndexStamp::noteNameRelease();
    // Half the capacity at least the count: the list shrinks to fit.
    if (records_.capacity() / 2 >= records_.size())
        records_.shrink_to_fit();
    return record;
}

std::int32_t FreeAttrList::indexOf(const FreeAttr* record) const {
    for (std::int32_t i = 0; i < count(); ++i)
        if (records_[static_cast<std::size_t>(i)].get() == record)
            return i;
    return -1;
}

std::int32_t FreeAttrList::lastIndexOf(const ZYQ_TableStringEntry* name) const {
    for (std::int32_t i = count() - 1; i >= 0; --i)
        if (at(i).name().getEntry() == name)
            return i;
    return -1;
}

std::size_t FreeAttrList::memUsage() const {
    std::size_t bytes = records_.capacity() * sizeof(void*);
    for (const auto& record : records_)
        bytes += record->memUsage();
    return bytes;
}

void FreeAttrList::writeTo(ObjFileWriter& writer) const {
    if (records_.empty())
        return;
    writer.beginBlock("freeAttr");
    for (const auto& record : records_) {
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
        records_.push_back(std::move(record));
    }
    return true;
}
