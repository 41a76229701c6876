// "Create Cuboid": a closed box of width, depth and height.
#pragma once

#include "Korvant3D/dialogs/PrimitiveDialog.h"

// Each measurement has two ids, one for its edit and one for its unit. The width, depth and height
// ids recur in sibling dialogs, so an id identifies a control only within its own dialog.
class KORVANT_3D_API DlgPrimCube : public PrimitiveDialog {
public:
    static constexpr int templateId = 5024;
    static constexpr unsigned command = 35098;
    static constexpr int widthId = 5214;
    static constexpr int widthUnitId = 5211;
    static constexpr int depthId = 5213;
    static constexpr int depthUnitId = 5210;
    static constexpr int heightId = 5212;
    static constexpr int heightUnitId = 5209;

    struct Settings {
        double width = 1;
        double depth = 1;
        double height = 1;
    };
    // Gives a reference, so writing through it changes what is remembered.
    static Settings& remembered();

    DlgPrimCube();
    void create() override;

protected:
    void makeControls() override;
    void showValues() override;
};
