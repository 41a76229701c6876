// The numbers of the object-specific commands on both sides: the core's context-menu commands
// of an object and the items of the 3D view's object menu that stand for them. Looked up in
// either direction; the simulation's own commands keep their numbers.
#pragma once

#include "Korvant3D/Korvant3DExport.h"

class KORVANT_3D_API ObjectCommandMap {
public:
    // The partner of the command (its low 16 bits compared); 0 for a command of neither side.
    static unsigned translate(unsigned command);
};
