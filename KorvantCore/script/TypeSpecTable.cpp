/*
 * Keeps declaration records in one heap block that grows at its end, and releases what the records
 * own along with it. New records come back zeroed for the caller to fill in, while a copy is built
 * afresh after the old block is freed. Appending, freeing and copying each advance the fit stamp
 * of CallShape. The implicit local waitExpired uses the table's extra value to be declared only
 * once.
 */
#include "KorvantCore/script/TypeSpecTable.h"

#include "KorvantBase/FastHeap.h"
#include "KorvantCore/script/CallShape.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/util/NameCompare.h"

#include <cstring>

// The block may move as it grows, so record pointers taken before the call must not be used after
// it.
TypeSpec* TypeSpecTable::append(std::uint32_t n) {
    std::size_t records = static_cast<std::size_t>(count_) + n;
    records_ = static_cast<TypeSpec*>(
        BaseDLL::FastRealloc(records_, records * sizeof(TypeSpec) + sizeof(endMark)));
    std::uint16_t mark = endMark;
    // Only two bytes are allocated behind the last record, so the mark is copied as bytes and not
    // written through a record.
    std::memcpy(records_ + records, &mark, sizeof mark);
    endMarked_ = true;
    TypeSpec* first = records_ + count_;
    std::memset(static_cast<void*>(first), 0, n * sizeof(TypeSpec));
    count_ = static_cast<std::uint32_t>(records);
    CallShape::advanceFitStamp();
    return first;
}

std::uint32_t TypeSpecTable::requiredCount() const {
    std::uint32_t required = 0;
    // Default marks 0, 0, 1, 0 give 2: the count stops at the first default, whatever follows it.
    while (required < count_ && records_[required].defaultMark == 0)
        ++required;
    return required;
}

bool TypeSpecTable::hasEndMark() const {
    if (!records_ || !endMarked_)
        return false;
    std::uint16_t mark;
    std::memcpy(&mark, records_ + count_, sizeof mark);
    return mark == endMark;
}

void TypeSpecTable::free() {
    for (std::uint32_t i = count_; i-- > 0;)
        records_[i].destroy();
    BaseDLL::FastFree(records_);
    records_ = nullptr;
    count_ = 0;
    endMarked_ = false;
    CallShape::advanceFitStamp();
}

void TypeSpecTable::clear() {
    if (count_ == 0)
        return;
    free();
    extra_ = 0;
}

void TypeSpecTable::copyRecords(const TypeSpec* const* records, const TypeSpec* block,
                                std::uint32_t n) {
    // The old records go before the source is read, so the source records must not lie in this
    // table.
    free();
    if (n == 0)
        return;
    // There is no room for an end mark here; free has reset endMarked_, which keeps hasEndMark
    // from reading past the block.
    records_ = static_cast<TypeSpec*>(BaseDLL::FastMalloc(n * sizeof(TypeSpec)));
    count_ = n;
    CallShape::advanceFitStamp();
    for (std::uint32_t i = n; i-- > 0;)
        records_[i].copyFrom(records ? *records[i] : block[i]);
}

void TypeSpecTable::copyFrom(const TypeSpecTable& source) {
    if (&source != this)
        copyRecords(nullptr, source.records_, source.count_);
}

void TypeSpecTable::copyFromPointers(const TypeSpec* const* records, std::uint32_t n) {
    copyRecords(records, nullptr, n);
}

TypeSpec* TypeSpecTable::find(const char* name) const {
    for (std::uint32_t i = 0; i < count_; ++i)
        if (records_[i].name && compareNamesNoCase(records_[i].name, name) == 0)
            return &records_[i];
    return nullptr;
}

std::size_t TypeSpecTable::memUsage() const {
    if (count_ == 0)
        return 16;
    std::size_t usage = 16 + 2;
    for (std::uint32_t i = 0; i < count_; ++i)
        usage += records_[i].memUsage();
    return usage;
}

std::int32_t declareWaitExpired(const TypeSpecTable& parameters, TypeSpecTable& locals,
                                std::int32_t line) {
    // 0 can stand for "not declared" because a slot is at least 1 after appending: 3 parameters
    // and 2 earlier locals give 3 + 3 = 6.
    if (locals.extra() != 0)
        return static_cast<std::int32_t>(locals.extra());
    TypeSpec* record = locals.append(1);
    record->kind = TransientObject::kindBoolean;
    record->slot = static_cast<std::int32_t>(parameters.count() + locals.count());
    record->line = line;
    record->name = BaseDLL::FastStrDup1("waitExpired");
    locals.setExtra(static_cast<std::uint32_t>(record->slot));
    return record->slot;
}
