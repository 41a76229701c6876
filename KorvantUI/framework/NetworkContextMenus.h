// The standard context menus of a frame window: the selection menu while the frame holds a
// selection, else the frame menu. Their entries are command identifiers, whose texts the
// library's string table holds under the same numbers; every entry is enabled.
#pragma once

#include "KorvantUI/KorvantUIExport.h"

#include <QMenu>

#include <memory>

class KORVANT_UI_API NetworkContextMenus {
public:
    // Menu 3292 with a selection, else menu 1338; each action's data is its identifier. With
    // `tuggerTrain` the menu ends with "Create Tugger Train" (34384).
    static constexpr unsigned tuggerTrainCommand = 34384;
    static std::unique_ptr<QMenu> load(bool selection, bool tuggerTrain = false);
    // Whether the chosen identifier acts on the object under the menu, and so goes to the frame
    // as a window event, rather than running as a frame command.
    static bool actsOnContextObject(unsigned command);
};
