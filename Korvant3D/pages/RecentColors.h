// The colours the user picked lately, newest first, one list for the whole program, kept on the
// user-interface thread. The colours of the system's palette, which every colour popup offers
// anyway, are left out. Colours are 0x00BBGGRR.
#pragma once

#include "Korvant3D/Korvant3DExport.h"

#include <array>
#include <cstdint>
#include <list>

class KORVANT_3D_API RecentColors {
public:
    static constexpr std::size_t capacity = 31;
    // The twenty static colours of the system's default palette, black first, white last.
    static constexpr std::array<std::uint32_t, 20> systemPalette = {
        0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000,
        0xC0C0C0, 0xC0DCC0, 0xF0CAA6, 0xF0FBFF, 0xA4A0A0, 0x808080, 0x0000FF,
        0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};

    static RecentColors& program();

    // Puts a colour that is neither in the palette nor in the list at the head, dropping the
    // oldest when the list is full.
    void add(std::uint32_t colour);
    const std::list<std::uint32_t>& colours() const { return colours_; }
    void clear() { colours_.clear(); }

private:
    std::list<std::uint32_t> colours_;
};
