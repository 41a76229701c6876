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
    // Collecting symbols, a counter stays after its loop: the line where the loop ended is kept
    // with it (in its payload, which a counter does not use otherwise).
    void closeLoop(std::uint32_t index, std::int32_t endLine);
    // The last counter of that name whose loop is open, ignoring case; the later loop's counter
    // is found first.
    TypeSpec* find(const char* name) const;
    // At the end of a compile: for the method editor the counters go to the collected locals,
    // otherwise they are destroyed. The table is empty then. A collected counter's slot is the
    // line where its loop ended (TypeSpec::debuggerSlot when it was not
    // closed), its line the declaring line
    // negated. A name already collected (letter case aside) is merged: another counter keeps
    // the later end line, a declared local the earlier declaration line.
    void finish(TypeSpecTable* collectedLocals);

    std::uint32_t count() const { return count_; }
    bool onHeap() const { return records_ != room_; }

private:
    TypeSpec room_[inlineCapacity] = {};
    TypeSpec* records_ = room_;
    std::uint32_t count_ = 0;
    std::int32_t declared_ = 0;
};
