// "Create Cone Frustum": a cone or cone frustum of a top and a bottom radius and a height, solid
// or with walls of a thickness, with or without covers.
#pragma once

#include "Korvant3D/dialogs/PrimitiveDialog.h"

#include <optional>

class KORVANT_3D_API DlgPrimFrustum : public PrimitiveDialog {
public:
    static constexpr int templateId = 5026;
    static constexpr unsigned command = 35096;
    static constexpr int topRadiusId = 5236;
    static constexpr int topRadiusUnitId = 5237;
    static constexpr int bottomRadiusId = 5238;
    static constexpr int bottomRadiusUnitId = 5239;
    static constexpr int heightId = 5212;
    static constexpr int heightUnitId = 5209;
    static constexpr int thicknessId = 5218;
    static constexpr int thicknessUnitId = 5219;
    static constexpr int coversId = 5235;

    struct Settings {
        double topRadius = 0;
        double bottomRadius = 1;
        double height = 2;
        std::optional<double> thickness;
        bool covers = true;
    };
    static Settings& remembered();

    DlgPrimFrustum();
    void create() override;

protected:
    void makeControls() override;
    void showValues() override;
};
