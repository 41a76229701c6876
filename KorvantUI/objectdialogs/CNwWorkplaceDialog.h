// The dialog of a workplace: its Attributes, Times, Controls and User-defined pages. Its header
// has neither locks nor operating state: a workplace holds a worker, not units.
#pragma once

#include "KorvantUI/objectdialogs/BlockDialog.h"

class CNwWorkplaceAttr;
class CNwWorkplaceCtrl;
class CWorkplaceTimes;

class KORVANT_UI_API CNwWorkplaceDialog : public BlockDialog {
public:
    static constexpr int templateId = 1384;

    // Takes over one user of the link.
    explicit CNwWorkplaceDialog(ObjLink* link);
    CNwWorkplaceAttr* GetNwWorkplaceAttrPage() const;
    CWorkplaceTimes* GetWorkplaceTimesPage() const;
    CNwWorkplaceCtrl* GetWorkplaceControlsPage() const;
};
