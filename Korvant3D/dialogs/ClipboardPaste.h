// Pasting what the clipboards hold into an object: the objects (the core's and the 3D-only
// ones), then the copied graphics into the group of the object that the user picks when it has
// several (whole graphic groups go in as groups of their own names).
#pragma once

#include "Korvant3D/Korvant3DExport.h"

class GraphObject;
class OptView;

class KORVANT_3D_API ClipboardPaste {
public:
    // `count` times, each copy of the objects one multiple-paste offset further; a view given
    // then selects the objects pasted, and nothing else.
    static void pasteInto(GraphObject* target, OptView* view, int count);
};
