// The state stripe over a station's icon: a row of coloured dots, one per position, each
// showing the first of its position's conditions that holds for the station.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "platform/ui/DeviceContext.h"

#include <cstdint>

class MatCarrier;

class KORVANT_CORE_API StationStateStripe {
public:
    static constexpr int positions = 7;

    // Only a station with importers can wait for resources.
    static constexpr std::uint32_t waitingForResourcesBit = 0x800;

    // The bits that can occur for the station, but for waiting for resources: the energy
    // states only with energy, the set-up ones only with a set-up time.
    static std::uint32_t maskOf(const MatCarrier& station);
    // The OR of the bits of the conditions that hold, each position's first only.
    static std::uint32_t flagsOf(const MatCarrier& station);
    // The colour of the bit's condition; black for a bit no condition has.
    static DeviceContext::Color colorOf(std::uint32_t bit);
    // Dots of the diameter side by side from the corner; the last position moves left by the
    // inset, so that the row ends within the icon.
    static void draw(DeviceContext& dc, DeviceContext::Point corner, std::int32_t diameter,
                     std::int32_t inset, std::uint32_t flags);
};
