// "Create Box": an open box of width, depth and height, with a material of its own or none,
// whose creation parameters stay on it.
#pragma once

#include "Korvant3D/dialogs/PrimitiveDialog.h"

class KORVANT_3D_API DlgPrimBox : public PrimitiveDialog {
public:
    static constexpr int templateId = 5095;
    static constexpr unsigned command = 35151;
    static constexpr int widthId = 5214;
    static constexpr int widthUnitId = 5211;
    static constexpr int depthId = 5213;
    static constexpr int depthUnitId = 5210;
    static constexpr int heightId = 5212;
    static constexpr int heightUnitId = 5209;
    static constexpr int materialId = 5215;

    struct Settings {
        double width = 1;
        double depth = 1;
        double height = 1;
        MaterialSetting material;
    };
    static Settings& remembered();

    DlgPrimBox();
    void create() override;

protected:
    void makeControls() override;
    void showValues() override;
};
