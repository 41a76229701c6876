// The dialog of a moving unit or unit class: its Attributes page (instance number, conveying
// direction, size, booking points and Destination), its Graphics page and its Product
// Statistics page beside the User-defined page. The dialogs of units of other kinds add their
// own pages to the moving unit's Graphics and Product Statistics pages.
#pragma once

#include "KorvantUI/objectdialogs/BlockDialog.h"

class CGoodsAttr;
class CMU_VectorgraphicsAttr;
class CProdStat;

class KORVANT_UI_API CMatTokenDialog : public BlockDialog {
public:
    static constexpr int templateId = 1294;

    // Takes over one user of the link.
    explicit CMatTokenDialog(ObjLink* link);
    // The page, or null for a dialog without it; an entity's Attributes page is one.
    CGoodsAttr* GetGoodsAttrPage() const;
    CMU_VectorgraphicsAttr* GetVectorgraphicsAttrPage() const;
    CProdStat* GetProdStatPage() const;
    // The conveying direction is a row of the Attributes page.
    bool isConveyingDirectionVisible() const;

protected:
    // A dialog of a kind of unit that adds the pages itself.
    CMatTokenDialog(int templateId, std::u16string_view caption, Locks locks, ObjLink* link);
    // A model shown in 3D only draws no 2D graphics: its units have no Graphics page.
    static bool showsGraphicsPage();
};
