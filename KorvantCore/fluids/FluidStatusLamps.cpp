#include "KorvantCore/fluids/FluidStatusLamps.h"

#include "KorvantCore/fluids/NwFluidObj.h"

namespace {

constexpr DeviceContext::Color fluidLampColor(std::uint32_t red, std::uint32_t green,
                                              std::uint32_t blue) {
    return red | (green << 8) | (blue << 16);
}

// One lamp state: the place of its lamp and its colour. Within a place the first state that
// holds is shown; the last place paints the flowing-out state over the one before it.
struct LampState {
    int place;
    DeviceContext::Color color;
    bool (*holds)(const NwFluidObj&);
};

constexpr LampState lampStates[] = {
    {0, fluidLampColor(255, 0, 0), [](const NwFluidObj& o) { return o.isFailed(); }},
    {0, fluidLampColor(255, 155, 170), [](const NwFluidObj& o) { return o.isStopped(); }},
    {0, fluidLampColor(140, 255, 0), [](const NwFluidObj& o) { return o.inflowRate() > 0; }},
    {1, fluidLampColor(64, 160, 255),
     [](const NwFluidObj& o) { return o.shiftLink().inUnplanned(); }},
    {1, fluidLampColor(0, 0, 255), [](const NwFluidObj& o) { return o.isPaused(); }},
    {3, fluidLampColor(0, 245, 0), [](const NwFluidObj& o) { return o.isWorking(); }},
    {3, fluidLampColor(245, 235, 0), [](const NwFluidObj& o) { return o.isBlocked(); }},
    {4, fluidLampColor(190, 142, 50), [](const NwFluidObj& o) { return o.isSettingUp(); }},
    {5, fluidLampColor(0, 245, 255), [](const NwFluidObj& o) { return o.isEntranceLocked(); }},
    {6, fluidLampColor(0, 160, 192), [](const NwFluidObj& o) { return o.outflowRate() > 0; }},
};

// The fifth lamp place and those after it are moved back by the overlap.
constexpr int firstOverlappingPlace = 5;

} // namespace

void FluidStatusLamps::draw(DeviceContext& dc, DeviceContext::Point corner, std::int32_t size,
                            std::int32_t overlap, const NwFluidObj& object) {
    if (size <= 0)
        return;
    dc.setPen(DeviceContext::solid, 0, 0x000000);
    int shown = -1;
    for (const LampState& state : lampStates) {
        if (state.place == shown || !state.holds(object))
            continue;
        shown = state.place;
        std::int32_t left = corner.x + state.place * size;
        if (state.place >= firstOverlappingPlace)
            left -= overlap;
        dc.setBrush(state.color);
        dc.ellipse(left, corner.y, left + size, corner.y + size);
    }
}
