// The dialog of a container: the Attributes page of every moving unit with the grid of its
// places, its Graphics page (none in a 3D-only model), Product Statistics, the Statistics of
// the units it carries, and the User-defined page. Its header has the entrance lock alone: a
// container's exit is never locked.
#pragma once

#include "KorvantUI/objectdialogs/CMatTokenDialog.h"

class KORVANT_UI_API CGoodsDialog : public CMatTokenDialog {
public:
    static constexpr int templateId = 1291;

    // Takes over one user of the link.
    explicit CGoodsDialog(ObjLink* link);

protected:
    void OnInitDialog() override;
};
