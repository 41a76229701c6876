#include "KorvantCore/methods/PathExtensionList.h"

#include "KorvantCore/registry/DataType.h"
#include "KorvantCore/registry/KeywordHash.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/MemberRow.h"
#include "KorvantCore/util/NameCompare.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// The bit of the filter's category byte for each member category; the last bit stands for
// every category not named.
constexpr std::array<std::uint8_t, 8> categoryBits = {0x01, 0x02, 0x02, 0x04,
                                                      0x08, 0x40, 0x10, 0x20};
constexpr std::uint8_t otherCategoryBit = 0x40;

// The bits of the filter's kind byte, either of which admits an entry of that kind.
constexpr std::array<std::uint8_t, 13> kindBits = {
    0x01,        // none
    0x08,        // built-in function
    0x08,        // built-in symbol
    0x01,        // writable attribute
    0x02,        // read-only attribute
    0x04,        // method
    0x01,        // user-defined attribute
    0x04,        // user-defined method attribute
    0x04 | 0x10, // method object
    0x01 | 0x10, // variable object
    0x10,        // other object
    0x20,        // keyword
    0x01,        // parameter or local variable
};

// Whether the list box shows the entry on the given line: its category bit and its kind bit are
// both set.
bool admits(const PathExtensionFilter& filter, const PathExtension& entry, int line) {
    std::uint8_t categoryBit = entry.memberCategory < categoryBits.size()
                                   ? categoryBits[entry.memberCategory]
                                   : otherCategoryBit;
    std::uint8_t sourceBit = entry.secondFilterFlag ? 0x02 : 0x01;
    if ((filter.categories & categoryBit) == 0 || (filter.sources & sourceBit) == 0)
        return false;
    bool knownKind = entry.kind >= 0 && entry.kind < static_cast<int>(kindBits.size());
    std::uint8_t kindBit = knownKind ? kindBits[static_cast<std::size_t>(entry.kind)] : 0x01;
    return (filter.kinds & kindBit) != 0 && entry.shownAtLine(line);
}

} // namespace

namespace {

constexpr std::size_t initialCapacity = 16;

// The implicit local of a waituntil with a time limit: declared by the compiler, never typed.
constexpr const char* compilerDeclaredKeyword = "waitExpired";

PathExtension::Kind kindOfMember(const MemberRow& row) {
    if (row.writable)
        return PathExtension::writableAttribute;
    if (row.argumentCount != 0 || row.resultType == dtVoid || row.kind == memberMethod)
        return PathExtension::method;
    return PathExtension::readOnlyAttribute;
}

// The byte at which the character of the given number starts, or the name's end.
const char* characterAt(const char* name, std::size_t position) {
    const char* at = name;
    for (std::size_t index = 0; *at && index < position; ++index) {
        ++at;
        while ((static_cast<unsigned char>(*at) & 0xC0) == 0x80)
            ++at;
    }
    return at;
}

} // namespace

PathExtensionList::PathExtensionList() {
    entries_.reserve(initialCapacity);
}

PathExtensionList& PathExtensionList::shared() {
    static PathExtensionList list;
    return list;
}

void PathExtensionList::start(std::string_view prefix) {
    entries_.clear();
    prefix_.assign(prefix);
}

bool PathExtensionList::fits(std::string_view name) const {
    return compareNamePrefixNoCase(std::string(name).c_str(), prefix_.c_str()) == 0;
}

void PathExtensionList::add(PathExtension entry) {
    if (fits(entry.name))
        entries_.push_back(std::move(entry));
}

void PathExtensionList::addMembers(const MemberList& members, bool shownIn3DOnly) {
    for (const MemberRow* row : members.rows()) {
        if (shownIn3DOnly && row->category == categoryAnimation)
            continue;
        PathExtension entry;
        entry.kind = kindOfMember(*row);
        entry.name = row->name;
        entry.displayText = row->formatSignature();
        entry.visible = true;
        entry.secondFilterFlag = row->level == memberExpert;
        entry.memberCategory = row->category;
        entry.extra = row->writable ? -1 : std::abs(row->argumentCount);
        add(std::move(entry));
    }
}

void PathExtensionList::addKeywords() {
    KeywordHash::newSyntax().forEachRow([this](const KeywordHash::Row& row) {
        if (std::strcmp(row.text, compilerDeclaredKeyword) == 0)
            return;
        PathExtension entry;
        entry.kind = PathExtension::keyword;
        entry.name = row.text;
        entry.displayText = row.text;
        add(std::move(entry));
    });
}

void PathExtensionList::addLocal(std::string_view name, std::string_view typeText,
                                 int declarationLine, int endLine) {
    PathExtension entry;
    entry.kind = PathExtension::localVariable;
    entry.name.assign(name);
    entry.displayText.assign(typeText);
    entry.firstLine = std::abs(declarationLine);
    entry.lastLine = declarationLine < 0 ? endLine : PathExtension::openLastLine;
    add(std::move(entry));
}

void PathExtensionList::finish() {
    std::stable_sort(entries_.begin(), entries_.end(),
                     [](const PathExtension& first, const PathExtension& second) {
                         return compareNamesNoCase(first.name.c_str(), second.name.c_str()) < 0;
                     });
    // Only a repeated name is dropped: locals and user-defined attributes show their type,
    // which many share.
    auto repeated = std::unique(
        entries_.begin(), entries_.end(), [](const PathExtension& kept, const PathExtension& next) {
            return kept.displayText == next.displayText &&
                   compareNamesNoCase(kept.name.c_str(), next.name.c_str()) == 0;
        });
    entries_.erase(repeated, entries_.end());
}

std::size_t PathExtensionList::countAtLine(int line) const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(),
                      [line](const PathExtension& entry) { return entry.countsAtLine(line); }));
}

std::size_t PathExtensionList::applyFilter(const PathExtensionFilter& filter, int line,
                                           bool shownIn3DOnly) {
    std::size_t shown = 0;
    for (PathExtension& entry : entries_) {
        entry.visible = !(shownIn3DOnly && entry.memberCategory == categoryAnimation) &&
                        admits(filter, entry, line);
        shown += entry.visible ? 1 : 0;
    }
    return shown;
}

void PathExtensionList::narrow(std::size_t position, char32_t typed) {
    // No name holds a character beyond U+FFFF.
    if (typed > 0xFFFF) {
        entries_.clear();
        return;
    }
    char typedText[8] = {};
    char* end = typedText;
    if (typed < 0x80)
        *end++ = static_cast<char>(typed);
    else
        appendUtf8(static_cast<std::uint16_t>(typed), end);
    const std::uint32_t wanted = foldedCodePointAt(typedText);
    for (std::size_t index = 0; index < entries_.size();) {
        if (foldedCodePointAt(characterAt(entries_[index].name.c_str(), position)) == wanted) {
            ++index;
            continue;
        }
        entries_[index] = std::move(entries_.back());
        entries_.pop_back();
    }
}
