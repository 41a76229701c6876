// What comes before a modal dialog that waits for the user: the mouse is let go of, and the
// run's status display and the 3D views are brought up to date, so that the model's state is
// visible while the dialog waits.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

class KORVANT_CORE_API ModalWait {
public:
    static void prepare();
};
