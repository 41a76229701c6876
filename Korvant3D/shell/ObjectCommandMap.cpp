/*
 * Joins the number pairs into one table at compile time, each pair in both directions, and answers
 * a lookup by searching it from the front.
 */
#include "Korvant3D/shell/ObjectCommandMap.h"

#include <array>
#include <cstdint>
#include <utility>

namespace {

using Pair = std::pair<std::uint16_t, std::uint16_t>;

// The core's command, then the 3D view's item.
constexpr Pair corePairs[] = {
    {34572, 35398}, {34383, 35399}, {34388, 35400}, {34389, 35401}, {34390, 35402}, {34394, 35403},
    {34385, 35404}, {34387, 35405}, {34405, 35406}, {34395, 35407}, {34386, 35411}, {34422, 35412},
    {34391, 35413}, {34401, 35408}, {34402, 35409}, {34397, 35414}, {34423, 35415}, {34476, 35416},
};
constexpr std::uint16_t sameOnBothSides[] = {33201, 33202, 33203, 33205};

// Each pair fills two places and each shared number one: 2 * 18 + 4 = 40. The loops in makeTable
// must write exactly this many.
constexpr std::size_t pairCount = 2 * std::size(corePairs) + std::size(sameOnBothSides);

// Searched from the start: the core's numbers to the view's, back, and the shared ones.
constexpr std::array<Pair, pairCount> makeTable() {
    std::array<Pair, pairCount> table{};
    std::size_t at = 0;
    for (const Pair& pair : corePairs)
        table[at++] = pair;
    for (const Pair& pair : corePairs)
        table[at++] = {pair.second, pair.first};
    for (std::uint16_t command : sameOnBothSides)
        table[at++] = {command, command};
    return table;
}
constexpr std::array<Pair, pairCount> table = makeTable();

} // namespace

unsigned ObjectCommandMap::translate(unsigned command) {
    // Anything above the low 16 bits is dropped, so 0x1864F is looked up as 34383 and gives 35399.
    const auto low = static_cast<std::uint16_t>(command & 0xFFFF);
    for (const Pair& pair : table)
        if (pair.first == low)
            return pair.second;
    // No row holds 0, so it cannot be mistaken for a partner.
    return 0;
}
