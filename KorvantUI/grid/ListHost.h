// What the table view and the boxes of a list ask of the window or dialog view that shows them:
// the link by which every call names the list's editor in the core, and whether the host is
// being torn down (then nothing paints).
#pragma once

#include "KorvantUI/KorvantUIExport.h"

class ObjLink;

class KORVANT_UI_API ListHost {
public:
    virtual ~ListHost() = default;

    // Null while no editor answers for the host.
    virtual ObjLink* listLink() const = 0;
    virtual bool listClosing() const { return false; }
};
