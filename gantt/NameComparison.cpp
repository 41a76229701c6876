#include "gantt/NameComparison.h"

#include <QChar>

#include <array>
#include <cstdint>

namespace gantt {

namespace {

// The one-to-one lower-case mapping of Unicode 6 for U+0000 to U+07FF; characters that later
// versions added map to themselves, as they had no mapping then.
class FoldTable {
public:
    FoldTable() {
        for (char32_t code = 0; code < table_.size(); ++code) {
            const bool known = QChar::unicodeVersion(code) != QChar::Unicode_Unassigned &&
                               QChar::unicodeVersion(code) <= QChar::Unicode_6_0;
            const char32_t lower = known ? QChar::toLower(code) : code;
            const bool mappedInRange =
                lower < table_.size() && QChar::unicodeVersion(lower) <= QChar::Unicode_6_0;
            table_[code] = static_cast<std::uint16_t>(mappedInRange ? lower : code);
        }
        // Qt keeps U+0130 for its full mapping to two characters; the simple one gives 'i'.
        table_[0x130] = 'i';
    }
    std::uint16_t fold(std::uint16_t code) const {
        return code < table_.size() ? table_[code] : code;
    }

private:
    std::array<std::uint16_t, 2048> table_{};
};

const FoldTable& foldTable() {
    static const FoldTable table;
    return table;
}

// The next character of the name, folded; 0 at its end or where a sequence is cut short.
std::uint16_t nextFolded(std::string_view name, std::size_t& at) {
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(name[i]); };
    if (at >= name.size())
        return 0;
    const unsigned char first = byte(at);
    if (first < 0x80) {
        ++at;
        return foldTable().fold(first);
    }
    if (first <= 0xDF) {
        if (at + 1 >= name.size()) {
            at = name.size();
            return 0;
        }
        const auto code = static_cast<std::uint16_t>((first & 0x1F) << 6 | (byte(at + 1) & 0x3F));
        at += 2;
        return foldTable().fold(code);
    }
    if (at + 2 >= name.size()) {
        at = name.size();
        return 0;
    }
    const auto code = static_cast<std::uint16_t>((first & 0x0F) << 12 | (byte(at + 1) & 0x3F) << 6 |
                                                 (byte(at + 2) & 0x3F));
    at += 3;
    // The C locale lower-cases A to Z alone, which no three-byte code is.
    return code;
}

} // namespace

int compareNames(std::string_view a, std::string_view b) {
    std::size_t atA = 0, atB = 0;
    for (;;) {
        const std::uint16_t x = nextFolded(a, atA);
        const std::uint16_t y = nextFolded(b, atB);
        if (x != y)
            return static_cast<int>(x) - static_cast<int>(y);
        if (x == 0)
            return 0;
    }
}

} // namespace gantt
