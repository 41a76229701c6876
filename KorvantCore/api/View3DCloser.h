// Closing the 3D view of the model. Asked first, the user may keep it for the libraries that
// need 3D, and save the model or cancel; the engine stays loaded for the next view.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <string>

class KORVANT_CORE_API View3DCloser {
public:
    // False when the user keeps the view; otherwise the 3D side is closed and unbound, the open
    // frame windows are drawn again, and true.
    static bool close(bool ask);
    // Whether to close though libraries of the model need 3D; true without such libraries.
    static bool confirmClose3D();
    // The names of the model's libraries that need 3D, joined for the question; empty for none.
    static std::string librariesRequiring3D();
};
