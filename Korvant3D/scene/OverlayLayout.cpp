#include "Korvant3D/scene/OverlayLayout.h"

#include <array>
#include <cstdio>

namespace {

constexpr std::uint32_t countedInMillions = 1000000;

template <class... Values> std::string formatted(const char* format, Values... values) {
    std::array<char, 96> text{};
    std::snprintf(text.data(), text.size(), format, values...);
    return text.data();
}

} // namespace

std::string OverlayLayout::frameRateText(double frameSeconds) {
    return formatted("FPS=%.2f", 1 / frameSeconds);
}

std::string OverlayLayout::countsText(std::int32_t nodes, std::uint32_t polygons) {
    if (polygons > countedInMillions)
        return formatted("Nodes=%d   Polygons=%.1fM", nodes, polygons * 1e-6);
    return formatted("Nodes=%d   Polygons=%d", nodes, static_cast<int>(polygons));
}
