// "Create Plate": a flat plate of width and height on the floor, a front wall or a side wall.
#pragma once

#include "Korvant3D/dialogs/PrimitiveDialog.h"

class KORVANT_3D_API DlgPrimPlate : public PrimitiveDialog {
public:
    static constexpr int templateId = 5030;
    static constexpr unsigned command = 35150;
    static constexpr int orientationId = 5208;
    static constexpr int widthId = 5214;
    static constexpr int widthUnitId = 5211;
    static constexpr int heightId = 5212;
    static constexpr int heightUnitId = 5209;
    // The entries of the orientation list.
    enum Orientation { floor = 0, frontWall = 1, sideWall = 2 };

    struct Settings {
        int orientation = floor;
        double width = 3;
        double height = 3;
    };
    static Settings& remembered();

    // The plate's extent along x, y and z for the orientation's list index.
    static DCoordinate3d plateExtent(int orientation, double width, double height);

    DlgPrimPlate();
    void create() override;

protected:
    void makeControls() override;
    void showValues() override;
};
