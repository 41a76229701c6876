/*
 * Keeps a bounded list of distinct colours, the newest at the front.
 */
#include "Korvant3D/pages/RecentColors.h"

#include <algorithm>

RecentColors& RecentColors::program() {
    static RecentColors list;
    return list;
}

void RecentColors::add(std::uint32_t colour) {
    const auto contains = [colour](const auto& colours) {
        return std::find(colours.begin(), colours.end(), colour) != colours.end();
    };
    // A colour already listed keeps its place; picking it again does not move it forward.
    if (contains(systemPalette) || contains(colours_))
        return;
    if (colours_.size() >= capacity)
        colours_.pop_back();
    colours_.push_front(colour);
}
