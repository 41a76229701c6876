// The "Fence Settings" page of a generated fence: its size, the profile and post materials, and
// a mesh and panes, each shown with its material only while it is switched on.
#pragma once

#include "Korvant3D/pages/CPropPageGraphicParameters.h"

class QCheckBox;

class KORVANT_3D_API CPropPageFenceParameters : public CPropPageGraphicParameters {
public:
    static constexpr int templateId = 5100;
    enum Id : int {
        widthId = 5214,
        depthId = 5213,
        heightId = 5212,
        widthUnitId = 5211,
        depthUnitId = 5210,
        heightUnitId = 5209,
        profileMaterialId = 5275,
        postMaterialId = 5276,
        meshId = 5272,
        meshMaterialLabelId = 5278,
        meshMaterialId = 5274,
        panesId = 5271,
        paneMaterialLabelId = 5277,
        paneMaterialId = 5273,
    };

    explicit CPropPageFenceParameters(DlgObjProperties& host);

    Kind pageKind() const override { return Kind::fenceParameters; }
    QCheckBox* meshBox() const;
    QCheckBox* panesBox() const;

protected:
    bool OnInitDialog() override;
    void showParameters(const GraphicCreationParameters& parameters) override;
    JtRef<GraphicCreationParameters> readParameters() const override;
    bool sameParameters(const GraphicCreationParameters& made,
                        const GraphicCreationParameters& current) const override;

private:
    // A check box's material text and button show while it is checked.
    void showMaterialsOf(const QCheckBox* box, int labelId, int buttonId);
};
