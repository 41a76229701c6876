// "Create Factory Walls": walls of window elements round a rectangle of width and depth, or
// along one side when the other is 0, of a height and a thickness, with wall, pane and frame
// materials.
#pragma once

#include "Korvant3D/dialogs/PrimitiveDialog.h"
#include "Korvant3D/dialogs/PrimitiveMaterials.h"

class KORVANT_3D_API DlgPrimFactoryWalls : public PrimitiveDialog {
public:
    static constexpr int templateId = 5094;
    static constexpr unsigned command = 35149;
    static constexpr int widthId = 5214;
    static constexpr int widthUnitId = 5211;
    static constexpr int depthId = 5213;
    static constexpr int depthUnitId = 5210;
    static constexpr int heightId = 5212;
    static constexpr int heightUnitId = 5209;
    static constexpr int thicknessId = 5885;
    static constexpr int thicknessUnitId = 5886;
    static constexpr int wallMaterialId = 5887;
    static constexpr int paneMaterialId = 5888;
    static constexpr int frameMaterialId = 5889;

    struct Settings {
        double width = 60;
        double depth = 45;
        double height = 5;
        double thickness = 0.3;
        MaterialSetting wallMaterial = PrimitiveMaterials::factoryWall();
        MaterialSetting paneMaterial = PrimitiveMaterials::pane();
        MaterialSetting frameMaterial = PrimitiveMaterials::board();
    };
    static Settings& remembered();

    DlgPrimFactoryWalls();
    void create() override;

protected:
    void makeControls() override;
    void showValues() override;
};
