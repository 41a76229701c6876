/*
 * Turns the condition a station is in into a set of bits and paints such a set as a row of
 * coloured dots. One constant table ties each bit to a position, a colour and a test on the
 * carrier; flagsOf runs the tests, while colorOf and draw only look up bits. Drawing therefore
 * needs no station, just the bits flagsOf gave, and nothing is kept between calls.
 */
#include "KorvantCore/carriers/StationStateStripe.h"

#include "KorvantCore/carriers/MatCarrier.h"

namespace {

// Red takes the lowest byte and blue the third, so rgb(255, 155, 170) gives 0xAA9BFF.
constexpr DeviceContext::Color rgb(std::uint32_t red, std::uint32_t green, std::uint32_t blue) {
    return red | (green << 8) | (blue << 16);
}

struct Condition {
    int position;
    std::uint32_t bit;
    DeviceContext::Color color;
    bool (*holds)(const MatCarrier&);
};

// Within a position the first condition that holds wins, so the order here is the precedence.
constexpr Condition conditions[] = {
    {0, 0x1, rgb(255, 0, 0), [](const MatCarrier& s) { return s.hasFlag(MatCarrier::anyFailed); }},
    {0, 0x2, rgb(255, 155, 170), [](const MatCarrier& s) { return s.failures().inFailure(); }},
    {1, 0x4, rgb(64, 160, 255), [](const MatCarrier& s) { return s.isWaitingForUnits(); }},
    {1, 0x8, rgb(0, 0, 255), [](const MatCarrier& s) { return s.isBlockedByUnits(); }},
    {2, 0x10, rgb(190, 30, 255), [](const MatCarrier& s) { return s.isPaused(); }},
    {2, 0x20, rgb(128, 128, 128),
     [](const MatCarrier& s) { return s.energyOn() && s.energyState() == 4; }},
    {2, 0x40, rgb(179, 179, 179),
     [](const MatCarrier& s) { return s.energyOn() && s.energyState() == 3; }},
    {3, 0x80, rgb(0, 245, 0), [](const MatCarrier& s) { return s.isWorkingOnUnits(); }},
    {3, 0x100, rgb(245, 235, 0), [](const MatCarrier& s) { return s.isSetUpTimeRunning(); }},
    {4, 0x200, rgb(190, 142, 50),
     [](const MatCarrier& s) {
         return s.isSettingUp() && !s.hasFlag(MatCarrier::rememberedPrepEnd);
     }},
    {5, 0x400, rgb(0, 245, 255), [](const MatCarrier& s) { return s.stopCount() > 0; }},
    {6, 0x800, rgb(255, 143, 0), [](const MatCarrier& s) { return s.mustWaitForResources(); }},
};

constexpr std::uint32_t alwaysPossible = 0x58F;
constexpr std::uint32_t energyStates = 0x70;
constexpr std::uint32_t setUpStates = 0x300;

} // namespace

std::uint32_t StationStateStripe::maskOf(const MatCarrier& station) {
    return alwaysPossible | (station.energyOn() ? energyStates : 0) |
           (station.hasZeroSetUpTime() ? 0 : setUpStates);
}

std::uint32_t StationStateStripe::flagsOf(const MatCarrier& station) {
    std::uint32_t flags = 0;
    // Only the position settled last is remembered, which suffices because the rows of a position
    // stand together in the table. A failed station sets 0x1, and the row of 0x2 is then skipped
    // untested.
    int decided = -1;
    for (const Condition& condition : conditions) {
        if (condition.position == decided || !condition.holds(station))
            continue;
        flags |= condition.bit;
        decided = condition.position;
    }
    return flags;
}

DeviceContext::Color StationStateStripe::colorOf(std::uint32_t bit) {
    for (const Condition& condition : conditions)
        if (condition.bit == bit)
            return condition.color;
    return 0;
}

void StationStateStripe::draw(DeviceContext& dc, DeviceContext::Point corner, std::int32_t diameter,
                              std::int32_t inset, std::uint32_t flags) {
    if (diameter <= 0)
        return;
    dc.setPen(DeviceContext::solid, 0, 0x000000);
    // Precedence is not applied again here: of two bits of one position the later row's dot would
    // cover the earlier one's.
    for (const Condition& condition : conditions) {
        if (!(flags & condition.bit))
            continue;
        std::int32_t left = corner.x + condition.position * diameter;
        // With diameter 4 and inset 2 the last dot starts at 6 * 4 - 2 = 22, overlapping its
        // neighbour by 2.
        if (condition.position == positions - 1)
            left -= inset;
        dc.setBrush(condition.color);
        dc.ellipse(left, corner.y, left + diameter, corner.y + diameter);
    }
}
