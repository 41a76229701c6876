/*
 * Maps a chapter and a value name to the fixed caption number and colour of a bar segment, by a
 * linear search through a constant table.
 */
#include "KorvantCore/attributes/PortionColours.h"

namespace {

constexpr std::uint32_t rgb(std::uint32_t red, std::uint32_t green, std::uint32_t blue) {
    // Red ends up in the low byte: rgb(0xbe, 0x8e, 0x32) gives 0x328ebe. Each argument must stay
    // within 0 to 255, or it spills into the next colour.
    return red | (green << 8) | (blue << 16);
}

// clang-format off
constexpr PortionColours colourRows[] = {
    {1, "StatWorkingPortion", 9365, rgb(0x00, 0xf5, 0x00)},
    {1, "StatSetupPortion", 9144, rgb(0xbe, 0x8e, 0x32)},
    {1, "StatWaitingPortion", 9366, rgb(0xbe, 0xbe, 0xbe)},
    {1, "StatBlockingPortion", 9412, rgb(0xf5, 0xeb, 0x00)},
    {1, "StatPoweringUpDownPortion", 8994, rgb(0xff, 0x00, 0xff)},
    {1, "StatFailPortion", 9017, rgb(0xff, 0x00, 0x00)},
    {1, "StatStoppedPortion", 9579, rgb(0xff, 0x9b, 0xaa)},
    {1, "StatPausingPortion", 9411, rgb(0x00, 0x00, 0xff)},
    {1, "StatUnplannedPortion", 9345, rgb(0x40, 0xa0, 0xff)},
    {2, "StatEnergyWorkingConsumptionPortion", 9365, rgb(0x62, 0xf5, 0x62)},
    {2, "StatEnergySetupConsumptionPortion", 9144, rgb(0xd4, 0xb7, 0x80)},
    {2, "StatEnergyOperationalConsumptionPortion", 9607, rgb(0xdb, 0xee, 0x9c)},
    {2, "StatEnergyFailConsumptionPortion", 9017, rgb(0xfb, 0x62, 0x62)},
    {2, "StatEnergyStandbyConsumptionPortion", 9608, rgb(0xb3, 0xb3, 0xb3)},
    {2, "StatEnergyOffConsumptionPortion", 9609, rgb(0x80, 0x80, 0x80)},
};
// clang-format on

} // namespace

const PortionColours* PortionColours::find(std::uint8_t chapter, std::string_view valueName) {
    // Both fields must match, and the name is compared with letter case. The returned row lies in
    // the static table, so the caller never frees it.
    for (const PortionColours& row : colourRows)
        if (row.chapter == chapter && valueName == row.valueName)
            return &row;
    return nullptr;
}
