// What the 3D view shows of a display or control object of the core: its colours (0x00BBGGRR),
// the kind of picture, the caption and the value, and the size of a bar or a button in metres.
// The core fills one record and overwrites it with the next question.
#pragma once

#include <cstdint>
#include <string>

struct DisplayData {
    enum Kind : std::uint8_t { text = 1, barGauge = 2, dial = 3 };

    // -1: no frame.
    std::int32_t frameColour = -1;
    std::uint32_t textColour = 0;
    std::uint32_t backgroundColour = 0;
    std::uint8_t kind = text;
    std::uint8_t sizeStep = 0;
    // The value is a number and may be drawn with digit glyphs.
    bool numeric = false;
    std::u16string caption;
    // The value of a text display; empty for none.
    std::u16string valueText;
    // The value, the lowest and the highest mark of a bar gauge or a dial, as shares 0 to 1.
    double value = 0;
    double lowerMark = 0;
    double upperMark = 0;
    // A bar's width and length (a dial's diameter), a button's width and height.
    double width = 0;
    double height = 0;
};
