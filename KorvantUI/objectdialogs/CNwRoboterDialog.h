// The dialog of a pick-and-place robot: its Attributes, Failures, Controls, Exit, Statistics,
// Importer, Energy and User-defined pages, stacked in rows. The Exit page offers the target
// selection above the strategy, the Controls page the robot's target in place of the speed,
// and the importer page only the failure's services.
#pragma once

#include "KorvantUI/objectdialogs/BlockDialog.h"

class CNwRoboterAttr;

class KORVANT_UI_API CNwRoboterDialog : public BlockDialog {
public:
    static constexpr int templateId = 1563;
    static constexpr std::uint32_t targetText = 1208;
    // How far the strategy rows move down for the target selection, in dialog units.
    static constexpr int exitRowsShift = 15;

    // Takes over one user of the link.
    explicit CNwRoboterDialog(ObjLink* link);
    CNwRoboterAttr* GetNwRoboterAttrPage() const;

protected:
    void OnInitDialog() override;

private:
    void adjustExitPage();
    void adjustControlsPage();
};
