/*
 * Turns the labels of a switch into one jump table, in two steps that must run in this order.
 * checkLabels settles a single class for the whole switch, starting from its first label, and
 * stores it in the list, or reports the first offending branch. build reads that class, picks the
 * table type and enters each label with its branch's start. It then empties the list, so the
 * labels are gone afterwards.
 */
#include "KorvantCore/script/CaseTable.h"

#include "KorvantBase/FastHeap.h"
#include "KorvantCore/script/IntegerHashJumpTable.h"
#include "KorvantCore/script/IntegerVectorJumpTable.h"
#include "KorvantCore/script/RealJumpTable.h"
#include "KorvantCore/script/StringJumpTable.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/util/MsgArg.h"
#include "KorvantCore/util/ResMessage.h"

#include <algorithm>
#include <set>
#include <string>
#include <utility>

namespace {

constexpr std::uint32_t definedTwiceMessage = 8168;
constexpr std::uint32_t constantExpectedMessage = 8169;
// Integer labels spread wider than their count plus this go into a hashed table.
constexpr std::int64_t vectorSlack = 80;

using T = TransientObject;

// Holds references to the caller's message and line, so the check functions can take it by value
// and still report through it.
struct Failure {
    std::string& message;
    std::int32_t& line;

    std::int32_t wrongKind(const CaseBranch& branch, const char* expected) {
        message = ResMessage::loadUtf8With1(constantExpectedMessage, MsgArg::fromString(expected))
                      .formatUtf8();
        line = branch.line;
        return CaseTable::classError;
    }
    std::int32_t twice(const CaseBranch& branch, MsgArg value) {
        message = ResMessage::loadUtf8With1(definedTwiceMessage, value).formatUtf8();
        line = branch.line;
        return CaseTable::classError;
    }
};

std::int32_t checkStrings(const CaseBranchList& list, Failure failure) {
    std::set<std::string> seen;
    for (const CaseBranch& branch : list.branches)
        for (const T* label : branch.labels) {
            if (label->getKind() != T::kindString)
                return failure.wrongKind(branch, "string");
            if (!seen.insert(label->getString()).second)
                return failure.twice(branch, MsgArg::fromString(label->getString()));
        }
    return CaseTable::classString;
}

std::int32_t checkReals(const CaseBranchList& list, Failure failure) {
    // Labels are compared by numeric value, so 1 and 1.0 in one switch count as the same label.
    std::set<double> seen;
    for (const CaseBranch& branch : list.branches)
        for (const T* label : branch.labels) {
            // Every kind up to kindMagnitude passes as a number, which relies on the order of the
            // kind constants.
            if (label->getKind() > T::kindMagnitude)
                return failure.wrongKind(branch, "real");
            if (!seen.insert(label->numericValue()).second)
                return failure.twice(branch, MsgArg::fromDouble(label->numericValue()));
        }
    return CaseTable::classReal;
}

// The integer class, or none when a label of another kind turns the switch into a real one.
std::int32_t checkIntegers(const CaseBranchList& list, Failure failure, bool& otherKind) {
    std::set<std::int32_t> seen;
    for (const CaseBranch& branch : list.branches)
        for (const T* label : branch.labels) {
            if (label->getKind() != T::kindInteger) {
                // Nothing needs undoing: checkLabels runs checkReals over the whole list again, so
                // labels 1, 2 and 2.5 are all treated as reals.
                otherKind = true;
                return CaseTable::classReal;
            }
            if (!seen.insert(label->getInteger()).second)
                return failure.twice(branch, MsgArg::fromInt(label->getInteger()));
        }
    return CaseTable::classInteger;
}

JumpTable* buildIntegers(const CaseBranchList& list) {
    std::vector<std::pair<std::int32_t, std::int32_t>> pairs;
    for (const CaseBranch& branch : list.branches)
        for (const T* label : branch.labels)
            pairs.emplace_back(label->getInteger(), branch.start);
    std::sort(pairs.begin(), pairs.end());
    // Without labels there is no front or back to read, and the table knows only the default.
    if (pairs.empty())
        return new IntegerVectorJumpTable(0, 0, list.defaultTarget);
    // Computed in 64 bits, since labels such as -2000000000 and 2000000000 lie further apart than
    // 32 bits can hold.
    std::int64_t spread = static_cast<std::int64_t>(pairs.back().first) - pairs.front().first;
    // With three labels the limit is 83: labels 1, 2, 84 spread by 83 and get a vector table of 84
    // targets, while 1, 2, 85 spread by 84 and are hashed. The limit also keeps the narrowing cast
    // of the spread below in range.
    if (spread > static_cast<std::int64_t>(pairs.size()) + vectorSlack) {
        auto* table = new IntegerHashJumpTable(list.defaultTarget);
        for (const auto& [key, target] : pairs)
            table->add(key, target);
        return table;
    }
    auto* table = new IntegerVectorJumpTable(
        pairs.front().first, static_cast<std::int32_t>(spread + 1), list.defaultTarget);
    for (const auto& [key, target] : pairs)
        table->setTarget(key, target);
    return table;
}

} // namespace

void CaseBranchList::clear() {
    for (CaseBranch& branch : branches)
        for (TransientObject* label : branch.labels)
            TransientObject::recycle(label);
    branches.clear();
}

std::int32_t CaseTable::checkLabels(CaseBranchList& list, std::string& message,
                                    std::int32_t& line) {
    const T* first = nullptr;
    for (const CaseBranch& branch : list.branches)
        if (!first && !branch.labels.empty())
            first = branch.labels.front();
    Failure failure{message, line};
    std::int32_t result = classInteger;
    if (first && first->getKind() == T::kindString) {
        result = checkStrings(list, failure);
    } else {
        bool otherKind = false;
        if (first && first->getKind() == T::kindInteger)
            result = checkIntegers(list, failure, otherKind);
        // A duplicate found among the integers before any other kind leaves otherKind false, so
        // its classError stands and the real check is not run.
        if (!first || first->getKind() != T::kindInteger || otherKind)
            result = first ? checkReals(list, failure) : classInteger;
    }
    list.labelClass = result;
    return result;
}

// The last branch takes every class but integer and real, so the list must have passed checkLabels
// first.
JumpTable* CaseTable::build(CaseBranchList& list) {
    JumpTable* table = nullptr;
    if (list.labelClass == classInteger) {
        table = buildIntegers(list);
    } else if (list.labelClass == classReal) {
        auto* reals = new RealJumpTable(list.defaultTarget);
        for (const CaseBranch& branch : list.branches)
            for (const T* label : branch.labels)
                reals->add(label->numericValue(), branch.start);
        table = reals;
    } else {
        auto* strings = new StringJumpTable(list.defaultTarget);
        for (const CaseBranch& branch : list.branches)
            for (T* label : branch.labels) {
                // The table takes over an owned text.
                char* text = label->ownsValue() ? label->takeText()
                                                : BaseDLL::FastStrDup1(label->getString());
                strings->add(text, branch.start);
            }
        table = strings;
    }
    // Must come last, since the loops above still read the labels; a string label that gave up its
    // text is recycled here as well.
    list.clear();
    return table;
}
