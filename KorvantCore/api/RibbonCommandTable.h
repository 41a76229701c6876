// The commands that the ribbon's 40 generic ids (33200 to 33239) stand for in each kind of
// document window and selection state. An entry is the window's command id, 0 where the
// command means nothing there, or codeDecides; keepGenericToolTip marks an entry for which the
// ribbon keeps the generic command's own tool tip (cleared before the command is sent).
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>

class KORVANT_CORE_API RibbonCommandTable {
public:
    enum Column : int {
        networkNoSelection,
        networkSelection,
        view3dSelection,
        view3dNoSelection,
        methodEditor,
        tableEditor,
        iconEditor,
        noDocumentWindow,
        columnCount,
    };
    static constexpr std::uint32_t firstGeneric = 33200;
    static constexpr std::uint32_t lastGeneric = 33239;
    static constexpr std::uint32_t keepGenericToolTip = 0x40000000;
    static constexpr std::uint32_t codeDecides = 0xFFFFFFFF;

    static bool isGeneric(std::uint32_t id) { return id >= firstGeneric && id <= lastGeneric; }
    // The entry of a generic id in a column, bit 30 included; 0 for an id outside the range.
    static std::uint32_t entry(std::uint32_t genericId, Column column);
};
