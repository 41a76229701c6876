#include "KorvantCore/registry/MemberList.h"

#include "KorvantCore/registry/MemberRow.h"
#include "KorvantCore/registry/MemberTable.h"
#include "KorvantCore/util/NameCompare.h"

#include <algorithm>

std::int32_t memberListLanguage = memberEnglish;
std::int32_t memberListWritableOnly = 0;

namespace {

// The next character's code, one to three bytes, folded below U+0800.
std::uint16_t nextFoldedCode(const unsigned char*& at) {
    unsigned lead = *at;
    if (lead == 0)
        return 0;
    ++at;
    if (lead < 0x80)
        return foldNameCode(static_cast<std::uint16_t>(lead));
    unsigned next = *at ? *at++ : 0;
    auto code = static_cast<std::uint16_t>((lead & 31) << 6 | (next & 63));
    if (lead < 0xE0)
        return foldNameCode(code);
    unsigned third = *at ? *at++ : 0;
    return static_cast<std::uint16_t>((lead & 15) << 12 | (next & 63) << 6 | (third & 63));
}

std::uint16_t baseLetter(std::uint16_t code) {
    switch (code) {
    case 0xE4:
        return 'a';
    case 0xF6:
        return 'o';
    case 0xFC:
        return 'u';
    case 0xDF:
        return 's';
    default:
        return code;
    }
}

} // namespace

void MemberList::mergeUnique(const MemberList& other) {
    for (auto row = other.rows_.rbegin(); row != other.rows_.rend(); ++row)
        if (!holdsName((*row)->name) && !hides((*row)->name))
            rows_.push_back(*row);
}

void MemberList::mergeAndFree(std::unique_ptr<MemberList>& other) {
    mergeUnique(*other);
    other.reset();
}

void MemberList::mergeSorted(std::unique_ptr<MemberList>& other) {
    std::sort(rows_.begin(), rows_.end(), compareRowsNoCase);
    std::sort(other->rows_.begin(), other->rows_.end(), compareRowsNoCase);
    std::size_t ownCount = rows_.size();
    std::size_t own = 0;
    for (const MemberRow* row : other->rows_) {
        while (own < ownCount && compareNamesNoCase(rows_[own]->name, row->name) < 0)
            ++own;
        if (own == ownCount || compareNamesNoCase(rows_[own]->name, row->name) != 0)
            rows_.push_back(row);
    }
    other.reset();
}

void MemberList::removeById(const MemberTable& table, std::int32_t id) {
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        if (rows_[i]->id == id && table.holds(rows_[i])) {
            rows_[i] = rows_.back();
            rows_.pop_back();
            return;
        }
    }
}

void MemberList::keepCommon(const MemberList& other) {
    for (std::size_t i = rows_.size(); i-- > 0;) {
        const MemberRow* row = rows_[i];
        bool common =
            std::any_of(other.rows_.begin(), other.rows_.end(), [row](const MemberRow* o) {
                return o->resultType == row->resultType &&
                       compareNamesNoCase(o->name, row->name) == 0;
            });
        if (!common)
            rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

std::unique_ptr<MemberList> MemberList::copyReversed() const {
    auto copy = std::make_unique<MemberList>(hiddenNames_);
    copy->rows_.assign(rows_.rbegin(), rows_.rend());
    return copy;
}

const MemberRow* MemberList::findByName(const char* name) const {
    for (auto row = rows_.rbegin(); row != rows_.rend(); ++row)
        if (compareNamesNoCase((*row)->name, name) == 0)
            return *row;
    return nullptr;
}

bool MemberList::holdsName(const char* name) const {
    return std::any_of(rows_.begin(), rows_.end(), [name](const MemberRow* row) {
        return compareNamesNoCase(row->name, name) == 0;
    });
}

bool MemberList::hides(const char* name) const {
    if (!hiddenNames_)
        return false;
    for (const char* const* hidden = hiddenNames_; *hidden; ++hidden)
        if (compareNamesNoCase(*hidden, name) == 0)
            return true;
    return false;
}

std::int32_t compareNamesForDisplay(const char* first, const char* second) {
    const auto* a = reinterpret_cast<const unsigned char*>(first);
    const auto* b = reinterpret_cast<const unsigned char*>(second);
    for (;;) {
        std::uint16_t ca = nextFoldedCode(a);
        std::uint16_t cb = nextFoldedCode(b);
        if (ca != cb) {
            std::uint16_t baseA = baseLetter(ca);
            std::uint16_t baseB = baseLetter(cb);
            if (baseA != baseB)
                return baseA < baseB ? -1 : 1;
            return ca == baseA ? -1 : 1;
        }
        if (ca == 0)
            return 0;
    }
}

bool compareRowsForDisplay(const MemberRow* first, const MemberRow* second) {
    return compareNamesForDisplay(first->name, second->name) < 0;
}

bool compareRowsNoCase(const MemberRow* first, const MemberRow* second) {
    return compareNamesNoCase(first->name, second->name) < 0;
}
