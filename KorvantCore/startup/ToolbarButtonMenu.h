// The context menu of a class button in the toolbox: the items a button offers, in menu order,
// and what each does to the button's class or to the toolbar.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>
#include <vector>

class NwToolbar;

class KORVANT_CORE_API ToolbarButtonMenu {
public:
    enum Item : int {
        open,
        removeFromToolbar,
        insertSeparator,
        removeSeparator,
        showStructure,
        showInheritance,
        showAttributes,
    };
    struct Entry {
        Item item;
        const char* text;
        bool isDefault;
    };

    // The items of the button (from 0): "Remove the Separator" only behind a separator,
    // "Insert a Separator" only where none is, "Show Structure" only for a frame. None for a
    // separator or a class that is gone.
    static std::vector<Entry> entries(const NwToolbar& toolbar, std::int32_t index);
    // The item on the button; false when the button does not offer it. Removing a button takes
    // the insertion choice back to the arrow; the structure and the inheritance open the class's
    // hierarchy window of that kind; showing the attributes opens the class's list of
    // attributes and methods.
    static bool run(NwToolbar& toolbar, std::int32_t index, Item item);
};
