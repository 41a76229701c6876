// "Create Barred Area": a round, rectangular or hatched rectangular area of width and height
// that workers keep out of, with a material of its own or none.
#pragma once

#include "Korvant3D/dialogs/PrimitiveDialog.h"
#include "Korvant3D/dialogs/PrimitiveMaterials.h"

class KORVANT_3D_API DlgPrimExclusionArea : public PrimitiveDialog {
public:
    static constexpr int templateId = 5096;
    static constexpr unsigned command = 35147;
    static constexpr int formId = 5147;
    static constexpr int widthId = 5214;
    static constexpr int widthUnitId = 5211;
    static constexpr int heightId = 5212;
    static constexpr int heightUnitId = 5209;
    static constexpr int materialId = 5215;

    struct Settings {
        // 'A' and the list's index.
        char16_t form = u'B';
        double width = 10;
        double height = 10;
        MaterialSetting material = PrimitiveMaterials::barredArea();
    };
    static Settings& remembered();

    DlgPrimExclusionArea();
    void create() override;

protected:
    void makeControls() override;
    void showValues() override;
};
