/*
 * Keeps one stored copy of each distinct text and hands out its address as the atom, so comparing
 * atoms is comparing pointers. Nothing here erases from the table, which keeps those addresses
 * valid.
 */
#include "Meshvert/parsers/vrml1/QvAtom.h"

#include "Meshvert/AsciiChars.h"

#include <algorithm>
#include <string>
#include <unordered_set>

namespace meshvert {

namespace {

// Being transparent, it lets find take a string_view without building a std::string first.
struct AtomHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return QvAtom::hashOf(text); }
};

// Node-based, so the stored texts keep their addresses as the table grows.
std::unordered_set<std::string, AtomHash, std::equal_to<>>& atomTable() {
    static std::unordered_set<std::string, AtomHash, std::equal_to<>> table(1999);
    return table;
}

} // namespace

QvAtom::QvAtom() : QvAtom(intern("")) {}

std::uint32_t QvAtom::hashOf(std::string_view text) {
    std::uint32_t hash = 0;
    int shift = 0;
    for (char c : text) {
        const auto widened =
            static_cast<std::uint32_t>(static_cast<std::int32_t>(static_cast<signed char>(c)));
        // "ab" gives 97 ^ (98 << 5) = 3105. The sixth character's shift of 25 wraps to 1.
        hash ^= widened << shift;
        shift += 5;
        if (shift > 24)
            shift -= 24;
    }
    return hash;
}

QvAtom QvAtom::intern(std::string_view text) {
    auto& table = atomTable();
    auto found = table.find(text);
    if (found == table.end())
        found = table.emplace(text).first;
    return QvAtom(found->c_str());
}

QvAtom QvAtom::internTrimmed(std::string_view text) {
    const auto first = std::find_if_not(text.begin(), text.end(), isAsciiSpace);
    const auto last = std::find_if_not(text.rbegin(), text.rend(), isAsciiSpace).base();
    // Empty or all-blank text makes the two ends meet or cross, and yields the empty name.
    if (first >= last)
        return QvAtom();
    return intern(std::string_view(first, last));
}

} // namespace meshvert
