/*
 * Keeps one table of current grid colours for the whole process and derives the colours of marked
 * cells from it. The table starts with the standard column of paletteRows, and resetToSystem()
 * rewrites it in place from the same rows. Since colour() and marked() read the current table, a
 * colour fetched before a reset can be out of date after it. The highlight colours are a separate
 * constant list that a reset does not touch.
 */
#include "KorvantCore/tableedit/TablePalette.h"

#include "platform/ui/SystemColours.h"

#include <algorithm>
#include <array>

namespace {

using Color = TablePalette::Color;
constexpr Color rgb(int red, int green, int blue) {
    return TablePalette::rgb(red, green, blue);
}

// Where a high-contrast scheme takes a system colour instead of the default.
enum class SystemColour { none, windowFrame, window, highlight, windowText };

struct PaletteRow {
    Color standard;
    SystemColour highContrast;
};

// The rows stand in the order of TablePalette::Entry, which is their index. A new entry needs its
// row at the same position; a row left out at the end would compile and read as black.
constexpr std::array<PaletteRow, TablePalette::entryCount> paletteRows = {{
    {rgb(170, 170, 170), SystemColour::windowFrame},
    {rgb(170, 170, 170), SystemColour::windowFrame},
    {rgb(0, 0, 0), SystemColour::windowFrame},
    {rgb(203, 184, 206), SystemColour::windowFrame},
    {rgb(240, 240, 240), SystemColour::window},
    {rgb(255, 255, 255), SystemColour::window},
    {rgb(140, 195, 210), SystemColour::highlight},
    {rgb(30, 30, 30), SystemColour::windowText},
    {rgb(220, 225, 230), SystemColour::none},
    {rgb(200, 210, 215), SystemColour::none},
    {rgb(255, 0, 0), SystemColour::none},
    {rgb(255, 106, 106), SystemColour::none},
    {rgb(0, 255, 255), SystemColour::none},
    {rgb(255, 255, 0), SystemColour::none},
}};

// An index into this list is what highlight() takes, so the order matters: the last colour, at 12,
// is the one notFollowedHighlight names.
constexpr std::array<Color, TablePalette::highlightCount> highlights = {
    rgb(255, 0, 0),     rgb(0, 245, 0),     rgb(0, 0, 255),     rgb(255, 0, 255),
    rgb(255, 255, 0),   rgb(0, 255, 255),   rgb(255, 255, 255), rgb(0, 0, 0),
    rgb(203, 184, 206), rgb(192, 192, 192), rgb(128, 128, 128), rgb(229, 229, 229),
    rgb(160, 220, 255),
};

std::array<Color, TablePalette::entryCount> defaults() {
    std::array<Color, TablePalette::entryCount> colours{};
    for (std::size_t i = 0; i < colours.size(); ++i)
        colours[i] = paletteRows[i].standard;
    return colours;
}

std::array<Color, TablePalette::entryCount>& colours() {
    // Filled at the first call, so it can be used even while other static objects are being set
    // up.
    static std::array<Color, TablePalette::entryCount> shared = defaults();
    return shared;
}

int red(Color colour) {
    return static_cast<int>(colour & 0xFF);
}
int green(Color colour) {
    return static_cast<int>((colour >> 8) & 0xFF);
}
int blue(Color colour) {
    return static_cast<int>((colour >> 16) & 0xFF);
}

} // namespace

Color TablePalette::colour(Entry entry) {
    return colours()[static_cast<std::size_t>(entry)];
}

void TablePalette::resetToSystem(const SystemColours& system) {
    for (std::size_t i = 0; i < paletteRows.size(); ++i) {
        // The default stays in place when the scheme is not high-contrast or the row names no
        // system colour.
        Color chosen = paletteRows[i].standard;
        if (system.highContrast) {
            switch (paletteRows[i].highContrast) {
            case SystemColour::windowFrame:
                chosen = system.windowFrame;
                break;
            case SystemColour::window:
                chosen = system.window;
                break;
            case SystemColour::highlight:
                chosen = system.highlight;
                break;
            case SystemColour::windowText:
                chosen = system.windowText;
                break;
            case SystemColour::none:
                break;
            }
        }
        colours()[i] = chosen;
    }
}

Color TablePalette::marked(Color background) {
    // The comparison is with the current cell background, so under a high-contrast scheme an
    // ordinary cell is still recognised and gets the scheme's highlight colour.
    if (background == colour(cellBackground))
        return colour(markedHeader);
    // Light backgrounds get darker, dark ones lighter, so that the marking shows on either.
    if (red(background) > 150 || green(background) > 140 || blue(background) > 200)
        return rgb(std::max(red(background) - 73, 0), std::max(green(background) - 53, 0),
                   std::max(blue(background) - 21, 0));
    // Black becomes (40, 70, 130). Only blue can reach the cap here, because red is at most 150
    // and green at most 140 on this path.
    return rgb(std::min(red(background) + 40, 255), std::min(green(background) + 70, 255),
               std::min(blue(background) + 130, 255));
}

std::optional<Color> TablePalette::highlight(int index) {
    if (index < 0 || index >= highlightCount)
        return std::nullopt;
    return highlights[static_cast<std::size_t>(index)];
}
