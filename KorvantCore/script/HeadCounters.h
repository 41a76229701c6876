// The counters that `for` loops declare in their heads during one compile. Room for six records
// comes with the table; the seventh moves them to the heap, which grows by one record each.
#pragma once

#include "KorvantCore/script/TypeSpec.h"

class TypeSpecTable;

class KORVANT_CORE_API HeadCounters {
public:
    static constexpr std::uint32_t inlineCapacity = 6;

    HeadCounters() = default;
    HeadCounters(const HeadCounters&) = delete;
    HeadCounters& operator=(const HeadCounters&) = delete;
    ~HeadCounters() { finish(nullptr); }

    // An integer counter with a distinct negative slot (the complement of a running number).
    TypeSpec* declare(const char* name, std::int32_t line);
    // Destroys the counter declared last: its loop ended.
    void removeLast();
    // The last counter of that name, ignoring case; the later loop's counter is found first.
    TypeSpec* find(const char* name) const;
    // At the end of a compile: for the debugger the counters go to its extra locals (slot
    // 2147483647, the line negated), otherwise they are destroyed. The table is empty then.
    void finish(TypeSpecTable* debuggerLocals);

    std::uint32_t count() const { return count_; }
    bool onHeap() const { return records_ != room_; }

private:
    TypeSpec room_[inlineCapacity] = {};
    TypeSpec* records_ = room_;
    std::uint32_t count_ = 0;
    std::int32_t declared_ = 0;
};
