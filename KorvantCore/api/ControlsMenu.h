// The controls sub-menu of an object's context menu: one item for each control the object has
// set, named as the control's attribute and sorted by name, and opening what a chosen control
// names.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <QMenu>

#include <memory>

class NwObj;

class KORVANT_CORE_API ControlsMenu {
public:
    static constexpr unsigned firstCommand = 34477;
    static constexpr unsigned lastCommand = 34553;
    static constexpr std::uint32_t cannotOpenMessage = 30263;

    // Null when the object has no control set. Each item's data is its command.
    static std::unique_ptr<QMenu> create(const NwObj& object);
    // The command's control read from the object: an object it names opens its dialog, a
    // method opens in its editor. False for a command of no control and when nothing opened,
    // after saying so for a control.
    static bool open(NwObj& object, unsigned command);
    // The attribute the command's control reads, null for a command of no control; `member`
    // gets the part of the object it is read from ("A", "Imp", ...), null for the object
    // itself.
    static const char* controlOf(unsigned command, const char** member);
};
