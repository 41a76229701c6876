// "Create Fence": a fence round a rectangle of width and depth, or along one side when the
// other is 0, of a height, with profile and post materials and optionally a mesh and panes,
// each with its own material shown while it is chosen.
#pragma once

#include "Korvant3D/dialogs/PrimitiveDialog.h"
#include "Korvant3D/dialogs/PrimitiveMaterials.h"

class KORVANT_3D_API DlgPrimFence : public PrimitiveDialog {
public:
    static constexpr int templateId = 5031;
    static constexpr unsigned command = 35152;
    static constexpr int widthId = 5214;
    static constexpr int widthUnitId = 5211;
    static constexpr int depthId = 5213;
    static constexpr int depthUnitId = 5210;
    static constexpr int heightId = 5212;
    static constexpr int heightUnitId = 5209;
    static constexpr int profileMaterialId = 5275;
    static constexpr int postMaterialId = 5276;
    static constexpr int meshId = 5272;
    static constexpr int meshMaterialLabelId = 5278;
    static constexpr int meshMaterialId = 5274;
    static constexpr int panesId = 5271;
    static constexpr int paneMaterialLabelId = 5277;
    static constexpr int paneMaterialId = 5273;

    struct Settings {
        double width = 4;
        double depth = 5;
        double height = 2;
        bool mesh = false;
        bool panes = true;
        MaterialSetting profileMaterial = PrimitiveMaterials::fenceProfile();
        MaterialSetting postMaterial = PrimitiveMaterials::fenceProfile();
        MaterialSetting meshMaterial = PrimitiveMaterials::fenceMesh();
        MaterialSetting paneMaterial = PrimitiveMaterials::pane();
    };
    static Settings& remembered();

    DlgPrimFence();
    void create() override;

protected:
    void makeControls() override;
    void showValues() override;

private:
    // The material label and button of a check box show while it is checked.
    void showMaterialOf(int boxId, int labelId, int buttonId);
};
