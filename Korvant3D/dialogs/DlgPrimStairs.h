// "Create Stairs": stairs of a tread width and a rise with stringer and tread materials, which
// walking workers may use between two floor levels.
#pragma once

#include "Korvant3D/dialogs/PrimitiveDialog.h"
#include "Korvant3D/dialogs/PrimitiveMaterials.h"

class KORVANT_3D_API DlgPrimStairs : public PrimitiveDialog {
public:
    static constexpr int templateId = 5080;
    static constexpr unsigned command = 35099;
    static constexpr int treadWidthId = 5131;
    static constexpr int treadWidthUnitId = 5132;
    static constexpr int riseId = 5133;
    static constexpr int riseUnitId = 5134;
    static constexpr int stringerMaterialId = 5135;
    static constexpr int treadMaterialId = 5136;
    // How stairs stand in a worker's way: as a connection of floor levels.
    static constexpr int stairsObstacleClass = 5;

    struct Settings {
        double treadWidth = 1.5;
        double rise = 3;
        MaterialSetting stringerMaterial = PrimitiveMaterials::board();
        MaterialSetting treadMaterial = PrimitiveMaterials::stairsTread();
    };
    static Settings& remembered();

    DlgPrimStairs();
    void create() override;

protected:
    void makeControls() override;
    void showValues() override;
};
