// The dialog of a crossing: its Attributes (the arms' lengths and the centre's diameter),
// Times (the recovery rows), Failures, Controls (with the backward rows), Exit (the strategy
// alone) and Statistics pages beside the User-defined page. Its tabs keep the default look.
#pragma once

#include "KorvantUI/objectdialogs/BlockDialog.h"

class CNwCrossingAttribute;

class KORVANT_UI_API CNWCrossingDialog : public BlockDialog {
public:
    static constexpr int templateId = 1446;

    // Takes over one user of the link.
    explicit CNWCrossingDialog(ObjLink* link);

    CNwCrossingAttribute* GetCrossingAttrPage() const;

protected:
    void OnInitDialog() override;
};
