// The dialog of a de-portioner: its Attributes page and the station's Times, Set-Up, Failures,
// Controls, Statistics, Importer and User-defined pages in rows of tabs, with both locks. Of
// the times the set-up and recovery time apply, and its units leave by no exit of their own.
#pragma once

#include "KorvantUI/objectdialogs/BlockDialog.h"

class CNwDePortionerAttr;

class KORVANT_UI_API CNwDePortionerDialog : public BlockDialog {
public:
    static constexpr int templateId = 3893;
    // The line that parts the exit rows on the Controls page.
    static constexpr int exitSeparatorId = 3522;

    // Takes over one user of the link.
    explicit CNwDePortionerDialog(ObjLink* link);
    CNwDePortionerAttr* GetDePortionerAttrPage() const;

protected:
    void OnInitDialog() override;
};
