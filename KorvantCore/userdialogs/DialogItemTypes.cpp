#include "KorvantCore/userdialogs/DialogItemTypes.h"

#include <array>

namespace {

constexpr std::uint16_t bit(int type) {
    return static_cast<std::uint16_t>(1u << type);
}
constexpr std::uint16_t groupTakes =
    bit(1) | bit(2) | bit(3) | bit(4) | bit(6) | bit(7) | bit(8) | bit(10) | bit(11);

// clang-format off
constexpr std::array<DialogItemTypes::Row, 13> rows = {{
    {"Static Text",    false, false, true,  0},
    {"Edit Box",       true,  false, true,  0},
    {"Button",         true,  false, true,  0},
    {"Drop-Down List", true,  false, true,  0},
    {"Group Box",      true,  true,  true,  groupTakes},
    {"Check Box",      false, false, true,  0},
    {"List Box",       true,  true,  true,  0},
    {"List View",      true,  true,  true,  0},
    {"Tab Control",    true,  true,  false, bit(12)},
    {"Radio Button",   false, false, true,  0},
    {"Image",          true,  true,  false, 0},
    {"Tab Page",       false, false, false, groupTakes | bit(5)},
    {"Menu",           false, false, true,  bit(13)},
}};
// clang-format on

} // namespace

const DialogItemTypes::Row* DialogItemTypes::of(std::uint8_t type) {
    return type >= 1 && type <= rows.size() ? &rows[type - 1] : nullptr;
}
