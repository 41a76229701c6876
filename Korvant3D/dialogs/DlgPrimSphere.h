// "Create Sphere": a sphere of a radius about the origin.
#pragma once

#include "Korvant3D/dialogs/PrimitiveDialog.h"

class KORVANT_3D_API DlgPrimSphere : public PrimitiveDialog {
public:
    static constexpr int templateId = 5027;
    static constexpr unsigned command = 35095;
    static constexpr int radiusId = 5216;
    static constexpr int radiusUnitId = 5217;

    // Kept between dialogs by remembered(), so the radius of 1 is shown only until create() has
    // stored another one; a refused entry is stored as well.
    struct Settings {
        double radius = 1;
    };
    static Settings& remembered();

    DlgPrimSphere();
    void create() override;

protected:
    void makeControls() override;
    void showValues() override;
};
