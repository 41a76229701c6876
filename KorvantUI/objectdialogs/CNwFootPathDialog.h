// The dialog of a footpath: its Attributes page (length and width) beside the User-defined
// page. A footpath is no station: its header has neither locks nor operating state.
#pragma once

#include "KorvantUI/objectdialogs/BlockDialog.h"

class CNwFootPathAttr;

class KORVANT_UI_API CNwFootPathDialog : public BlockDialog {
public:
    static constexpr int templateId = 1387;
    static constexpr int footPathAccelerators = 1745;

    // Takes over one user of the link.
    explicit CNwFootPathDialog(ObjLink* link);

    CNwFootPathAttr* GetNwFootPathAttrPage() const;
};
