// The class chosen in the toolbox for insertion: the command id of the chosen button of the
// toolbar shown (arrow for none) and whether it was chosen with Ctrl held, which keeps it over
// insertions. The frames insert an object of the chosen class at the next left click and then
// reset the choice; the status bar tells the user what a click does.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

class NwObj;
class NwToolbar;

class KORVANT_CORE_API ToolboxChoice {
public:
    static constexpr int arrow = 9999;
    // "Left-click to insert a line segment of object '%'. ..."
    static constexpr unsigned lineSegmentText = 8004;
    // "Left-click to insert the object '%'. ..."
    static constexpr unsigned insertObjectText = 8209;

    // The button of the command id on the toolbar: 1 is its first button.
    static void choose(NwToolbar& toolbar, int command, bool sticky);
    static int command();
    static bool isSticky();
    // The class of the chosen button; null for the arrow, a separator, an id beyond the
    // buttons or a class that is gone.
    static NwObj* chosenClass();
    // Back to the arrow, unless the choice is sticky and the reset not forced.
    static void resetToArrow(bool force);
    // A toolbar that goes takes its choice with it.
    static void forget(const NwToolbar& toolbar);
};
