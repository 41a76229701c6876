// "Create Cylinder": a cylinder of a radius and height, solid or with walls of a thickness, with
// its shell and covers chosen. Without the shell exactly one cover stays chosen.
#pragma once

#include "Korvant3D/dialogs/PrimitiveDialog.h"

#include <optional>

class KORVANT_3D_API DlgPrimCylinder : public PrimitiveDialog {
public:
    static constexpr int templateId = 5025;
    static constexpr unsigned command = 35094;
    static constexpr int radiusId = 5216;
    static constexpr int radiusUnitId = 5217;
    static constexpr int heightId = 5212;
    static constexpr int heightUnitId = 5209;
    static constexpr int thicknessId = 5218;
    static constexpr int thicknessUnitId = 5219;
    static constexpr int shellId = 5418;
    static constexpr int topCoverId = 5419;
    static constexpr int bottomCoverId = 5420;

    struct Settings {
        double radius = 0.5;
        double height = 1;
        std::optional<double> thickness;
        bool shell = true;
        bool topCover = true;
        bool bottomCover = true;
    };
    static Settings& remembered();

    // The boxes after a click on the one of the id: without the shell one cover alone stays.
    static void applyCoverRule(int clickedId, Settings& boxes);

    DlgPrimCylinder();
    void create() override;

protected:
    void makeControls() override;
    void showValues() override;

private:
    void boxClicked(int id);
};
