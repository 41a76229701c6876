// The ordered children of one node of a view parameter tree, each held by a counted reference,
// and the ways the keys grow, shrink and copy them.
#pragma once

#include "Fenstrel/viewparams/JtWinParamReport.h"
#include "platform/jt/JtBase.h"
#include "platform/jt/JtVecBase.h"

#include <cstdint>
#include <exception>

// What a level names in its reports about its children.
struct JtWinParamTexts {
    const char* function;
    const char* allocationFailed;
};

template <class Child> class JtWinParamList {
public:
    using Slots = JtVecBase<JtRef<Child>>;

    std::uint32_t count() const { return static_cast<std::uint32_t>(slots_.size()); }
    // Null beyond the list or for an empty slot. The index is taken unsigned, so one that a
    // signed reading would make negative lies beyond the list too instead of before it.
    Child* at(std::uint32_t index) const {
        return index < slots_.size() ? slots_[index].get() : nullptr;
    }
    bool holds(std::uint32_t index) const { return index < slots_.size(); }
    const Slots& slots() const { return slots_; }

    // Appends `added` children with their defaults, one by one; when one cannot be made the
    // failure is reported and the children made before it stay.
    bool append(std::uint32_t added, const JtWinParamTexts& texts) {
        try {
            for (std::uint32_t i = 0; i < added; ++i) {
                JtRef<Child> child(new Child);
                slots_.push_back(std::move(child));
            }
        } catch (const std::exception&) {
            JtWinParamReport::report(texts.function, texts.allocationFailed,
                                     JtWinParamReport::allocationRefused);
            return false;
        }
        return true;
    }

    // Grows with default children or drops the last ones. Counts stay below 2^31: a larger one
    // would read as negative and is refused.
    bool setCount(std::uint32_t wanted, const JtWinParamTexts& texts) {
        if (static_cast<std::int32_t>(wanted) < 0) {
            JtWinParamReport::report(texts.function, "value >= 0", JtWinParamReport::failedCheck);
            return false;
        }
        if (wanted > count())
            return append(wanted - count(), texts);
        if (wanted < count()) {
            slots_.erase(slots_.begin() + wanted, slots_.end());
            slots_.shrink_to_fit();
        }
        return true;
    }

    // The index must be held.
    void removeAt(std::uint32_t index) {
        slots_.erase(slots_.begin() + index);
        slots_.shrink_to_fit();
    }

    // A deep copy of the child; an empty slot stays empty.
    void appendCopyOf(const Child* child) {
        slots_.push_back(child ? jtClone(*child) : JtRef<Child>());
    }
    void appendCopiesOf(const JtWinParamList& other) {
        slots_.reserve(other.slots_.size());
        for (const JtRef<Child>& child : other.slots_)
            appendCopyOf(child.get());
    }
    // The very children of the other list: both lists then hold the same nodes.
    void share(const JtWinParamList& other) { slots_ = other.slots_; }

    // The sum of `part` over the children present.
    template <class Part> std::uint32_t sum(Part part) const {
        std::uint32_t total = 0;
        for (const JtRef<Child>& child : slots_)
            if (child)
                total += part(*child);
        return total;
    }

private:
    Slots slots_;
};
