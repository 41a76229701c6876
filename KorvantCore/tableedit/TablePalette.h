// The colours of the table editors' grids: header, line and cell-state colours shared by every
// editor, with their defaults from the library's load until the system colours change, and the
// colours of marked cells. Colours are 0x00BBGGRR.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>
#include <optional>

struct SystemColours;

class KORVANT_CORE_API TablePalette {
public:
    using Color = std::uint32_t;

    enum Entry : int {
        headerBorder,
        gridLine,
        strongLine,
        selectionFill,
        headerBackground,
        cellBackground,
        markedHeader,
        headerText,
        readOnlyCell,
        voidCell,
        errorCell,
        unresolvedPath,
        formulaCell,
        specialPath,
        entryCount
    };

    static constexpr Color rgb(int red, int green, int blue) {
        return static_cast<Color>(red) | static_cast<Color>(green) << 8 |
               static_cast<Color>(blue) << 16;
    }

    static Color colour(Entry entry);
    // The system colours changed: with a high-contrast scheme the entries that have a system
    // colour take it (window frame, window, highlight, window text), the others their defaults;
    // else every entry returns to its default.
    static void resetToSystem(const SystemColours& system);
    // A marked cell's colour for its format's background.
    static Color marked(Color background);
    // The backgrounds an editor gives special cells (ListEditor::cellHighlight), by index;
    // none outside 0 to highlightCount - 1.
    static constexpr int highlightCount = 13;
    // A shown value that will not follow the changes of what it shows.
    static constexpr int notFollowedHighlight = 12;
    static std::optional<Color> highlight(int index);
};
