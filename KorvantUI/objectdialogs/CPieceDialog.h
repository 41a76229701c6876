// The dialog of an entity, a plain part: its Attributes page, its Graphics page (not in a model
// shown in 3D only), its Product Statistics page and its User-defined page.
#pragma once

#include "KorvantUI/objectdialogs/CMatTokenDialog.h"

class CPieceAttr;

class KORVANT_UI_API CPieceDialog : public CMatTokenDialog {
public:
    static constexpr int templateId = 1295;

    // Takes over one user of the link.
    explicit CPieceDialog(ObjLink* link);
    CPieceAttr* GetPieceAttrPage() const;
};
