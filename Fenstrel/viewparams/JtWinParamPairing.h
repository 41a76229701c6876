// Merging and synchronising two lists of children of a view parameter tree: the children are
// paired by their user-defined identifiers, and a child without one is refused.
#pragma once

#include "Fenstrel/viewparams/JtWinParamList.h"
#include "Fenstrel/viewparams/JtWinParamReport.h"

#include <concepts>
#include <cstdint>

// What a level names in its reports about pairing its children; `childFailed` is null for the
// channels, whose merge and synchronisation cannot fail.
struct JtWinPairingTexts {
    const char* function;
    const char* noIdentifier;
    const char* childFailed;
};

namespace JtWinParamPairing {

template <class Child> bool identified(const Child* child, const JtWinPairingTexts& texts) {
    if (child && child->hasUserDefinedId())
        return true;
    JtWinParamReport::report(texts.function, texts.noIdentifier, JtWinParamReport::failedCheck);
    return false;
}

// The first of the target's first `scanned` children with the identifier of `other`; null
// when none has it, and false (reported) when one scanned before it has no identifier.
template <class Child>
bool findPartner(const JtWinParamList<Child>& target, std::uint32_t scanned, const Child& other,
                 const JtWinPairingTexts& texts, Child*& partner) {
    partner = nullptr;
    for (std::uint32_t k = 0; k < scanned; ++k) {
        Child* candidate = target.at(k);
        if (!identified(candidate, texts))
            return false;
        if (candidate->userDefinedId() == other.userDefinedId()) {
            partner = candidate;
            return true;
        }
    }
    return true;
}

// A child's failure, reported once more by its parent.
inline bool passOn(bool childSucceeded, const JtWinPairingTexts& texts) {
    if (!childSucceeded)
        JtWinParamReport::report(texts.function, texts.childFailed, JtWinParamReport::failedCheck);
    return childSucceeded;
}

// Adds deep copies of the other's children whose identifiers the target lacks and merges the
// others into their partners. Only the children present before the merge are scanned, so two
// new children with one identifier are both added.
template <class Child>
bool merge(JtWinParamList<Child>& target, const JtWinParamList<Child>& other,
           const JtWinPairingTexts& texts) {
    const std::uint32_t present = target.count();
    const std::uint32_t offered = other.count();
    for (std::uint32_t i = 0; i < offered; ++i) {
        const Child* child = other.at(i);
        Child* partner = nullptr;
        if (!identified(child, texts) || !findPartner(target, present, *child, texts, partner))
            return false;
        if (!partner)
            target.appendCopyOf(child);
        else if constexpr (requires { partner->merge(*child); })
            if (!passOn(partner->merge(*child), texts))
                return false;
    }
    return true;
}

// Synchronises every child of the target that has a partner among the other's children; adds
// nothing.
template <class Child>
bool sync(JtWinParamList<Child>& target, const JtWinParamList<Child>& other,
          const JtWinPairingTexts& texts) {
    const std::uint32_t offered = other.count();
    for (std::uint32_t i = 0; i < offered; ++i) {
        const Child* child = other.at(i);
        Child* partner = nullptr;
        if (!identified(child, texts) ||
            !findPartner(target, target.count(), *child, texts, partner))
            return false;
        if (!partner)
            continue;
        if constexpr (requires {
                          { partner->sync(*child) } -> std::same_as<bool>;
                      }) {
            if (!passOn(partner->sync(*child), texts))
                return false;
        } else {
            partner->sync(*child);
        }
    }
    return true;
}

} // namespace JtWinParamPairing
