// The dialog of a source: its Attributes, Failures, Controls, Exit, Statistics and User-defined
// pages in one row of tabs, and no entrance lock. Its Statistics page offers the creation
// table.
#pragma once

#include "KorvantUI/objectdialogs/BlockDialog.h"

class CSourceAttr;

class KORVANT_UI_API CNwSourceDialog : public BlockDialog {
public:
    static constexpr int templateId = 1251;

    // Takes over one user of the link.
    explicit CNwSourceDialog(ObjLink* link);
    CSourceAttr* GetSourceAttrPage() const;

protected:
    void OnInitDialog() override;
};
