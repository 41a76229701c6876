/*
 * Keeps the counters in one array, first in the object's own room and then on the heap. An open
 * counter carries TypeSpec::debuggerSlot in its payload; closeLoop replaces it with the end line,
 * which hides the counter from find. finish hands the records over or destroys them and leaves the
 * table ready for the next compile.
 */
#include "KorvantCore/script/HeadCounters.h"

#include "KorvantBase/FastHeap.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/script/TypeSpecTable.h"
#include "KorvantCore/util/NameCompare.h"

#include <algorithm>
#include <cstring>

TypeSpec* HeadCounters::declare(const char* name, std::int32_t line) {
    if (count_ >= inlineCapacity) {
        // At six records this allocates seven and copies the six as bytes. Pointers that declare
        // answered earlier no longer point into the table afterwards.
        auto* block = static_cast<TypeSpec*>(BaseDLL::FastMalloc((count_ + 1) * sizeof(TypeSpec)));
        std::memcpy(static_cast<void*>(block), records_, count_ * sizeof(TypeSpec));
        if (onHeap())
            BaseDLL::FastFree(records_);
        records_ = block;
    }
    TypeSpec& record = records_[count_++];
    record = {};
    record.kind = TransientObject::kindInteger;
    // Gives -1, -2, -3 and so on; removeLast does not turn declared_ back, so a slot is not used
    // twice in a compile.
    record.slot = ~declared_++;
    record.line = line;
    record.payload.integer = TypeSpec::debuggerSlot;
    record.name = BaseDLL::FastStrDup1(name ? name : "");
    return &record;
}

void HeadCounters::removeLast() {
    if (count_ > 0)
        records_[--count_].destroy();
}

void HeadCounters::closeLoop(std::uint32_t index, std::int32_t endLine) {
    if (index < count_)
        records_[index].payload.integer = endLine;
}

TypeSpec* HeadCounters::find(const char* name) const {
    for (std::uint32_t i = count_; i-- > 0;)
        if (records_[i].payload.integer == TypeSpec::debuggerSlot &&
            compareNamesNoCase(records_[i].name, name) == 0)
            return &records_[i];
    return nullptr;
}

namespace {

// A collected local with a negative line is a counter of an earlier loop.
void collect(TypeSpecTable& table, TypeSpec& counter) {
    std::int32_t endLine = counter.payload.integer;
    TypeSpec* known = table.find(counter.name);
    if (!known) {
        TypeSpec* kept = table.append(1);
        *kept = counter;
        kept->payload.integer = 0;
        kept->slot = endLine;
        kept->line = -counter.line;
        return;
    }
    if (known->line < 0)
        known->slot = std::max(known->slot, endLine);
    else
        known->line = std::min(known->line, counter.line);
    counter.destroy();
}

} // namespace

void HeadCounters::finish(TypeSpecTable* collectedLocals) {
    for (std::uint32_t i = 0; i < count_; ++i) {
        if (collectedLocals)
            collect(*collectedLocals, records_[i]);
        else
            records_[i].destroy();
    }
    if (onHeap())
        BaseDLL::FastFree(records_);
    records_ = room_;
    count_ = 0;
    declared_ = 0;
}
