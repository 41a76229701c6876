#include "KorvantCore/script/HeadCounters.h"

#include "KorvantBase/FastHeap.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/script/TypeSpecTable.h"
#include "KorvantCore/util/NameCompare.h"

#include <cstring>

TypeSpec* HeadCounters::declare(const char* name, std::int32_t line) {
    if (count_ >= inlineCapacity) {
        auto* block = static_cast<TypeSpec*>(BaseDLL::FastMalloc((count_ + 1) * sizeof(TypeSpec)));
        std::memcpy(static_cast<void*>(block), records_, count_ * sizeof(TypeSpec));
        if (onHeap())
            BaseDLL::FastFree(records_);
        records_ = block;
    }
    TypeSpec& record = records_[count_++];
    record = {};
    record.kind = TransientObject::kindInteger;
    record.slot = ~declared_++;
    record.line = line;
    record.name = BaseDLL::FastStrDup1(name ? name : "");
    return &record;
}

void HeadCounters::removeLast() {
    if (count_ > 0)
        records_[--count_].destroy();
}

TypeSpec* HeadCounters::find(const char* name) const {
    for (std::uint32_t i = count_; i-- > 0;)
        if (compareNamesNoCase(records_[i].name, name) == 0)
            return &records_[i];
    return nullptr;
}

void HeadCounters::finish(TypeSpecTable* debuggerLocals) {
    for (std::uint32_t i = 0; i < count_; ++i) {
        if (debuggerLocals) {
            TypeSpec* kept = debuggerLocals->append(1);
            *kept = records_[i];
            kept->slot = TypeSpec::debuggerSlot;
            kept->line = -records_[i].line;
        } else {
            records_[i].destroy();
        }
    }
    if (onHeap())
        BaseDLL::FastFree(records_);
    records_ = room_;
    count_ = 0;
    declared_ = 0;
}
