// A click on a control of the core made in another view than its frame's (the 3D view): a
// button is pressed and released, a check box toggles; other objects take no click here (a
// drop-down list's choice opens in the view's window, DropDownListBox).
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

class NwObj;

class KORVANT_CORE_API ControlClick {
public:
    // False when the object takes no click.
    static bool perform(NwObj* object);
};
