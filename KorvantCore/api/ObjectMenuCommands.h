// Which object-specific commands an object's context menu offers, by the object's class and
// state: running a method, switching an object on or off, the windows of displays and dialogs,
// the connections of an interface, the exporter's services, the assigned objects of a lock-out
// zone or shift, an event controller's run commands, and the structure of what holds objects.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <vector>

class NwObj;

class KORVANT_CORE_API ObjectMenuCommands {
public:
    // Appends the commands that apply to the object now. With byMouse an event controller
    // leaves its run commands to the pop-up toolbar that comes with the menu.
    static void addValid(bool byMouse, const NwObj& object, std::vector<int>& commands);
};
