// The dialog of a converter: its Attributes, Times (recovery, cycle and moving time), Failures,
// Controls, Statistics (moving shares in place of rotation), Energy (no standby) and
// User-defined pages, stacked in rows. A converter has no Exit page: its strategy is on its
// Attributes page.
#pragma once

#include "KorvantUI/objectdialogs/BlockDialog.h"

class CNwConverterAttr;

class KORVANT_UI_API CNwConverterDialog : public BlockDialog {
public:
    static constexpr int templateId = 3580;

    // Takes over one user of the link.
    explicit CNwConverterDialog(ObjLink* link);

    CNwConverterAttr* GetNwConverterAttrPage() const;

protected:
    void OnInitDialog() override;
};
