#include "KorvantCore/methods/PathExtensionFilter.h"

#include <array>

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

} // namespace

bool PathExtensionFilter::admits(const PathExtension& entry, int line) const {
    std::uint8_t categoryBit = entry.memberCategory < categoryBits.size()
                                   ? categoryBits[entry.memberCategory]
                                   : otherCategoryBit;
    std::uint8_t sourceBit = entry.secondFilterFlag ? 0x02 : 0x01;
    if ((categories & categoryBit) == 0 || (sources & sourceBit) == 0)
        return false;
    bool knownKind = entry.kind >= 0 && entry.kind < static_cast<int>(kindBits.size());
    std::uint8_t kindBit = knownKind ? kindBits[static_cast<std::size_t>(entry.kind)] : 0x01;
    return (kinds & kindBit) != 0 && entry.shownAtLine(line);
}
