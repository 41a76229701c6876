// The "Factory Wall Settings" page of generated factory walls: width, depth, height and the
// walls' thickness, the wall, pane and frame materials.
#pragma once

#include "Korvant3D/pages/CPropPageGraphicParameters.h"

class KORVANT_3D_API CPropPageFactoryWallsParameters : public CPropPageGraphicParameters {
public:
    static constexpr int templateId = 5046;
    enum Id : int {
        widthId = 5214,
        depthId = 5213,
        heightId = 5212,
        thicknessId = 5885,
        widthUnitId = 5211,
        depthUnitId = 5210,
        heightUnitId = 5209,
        thicknessUnitId = 5886,
        wallMaterialId = 5887,
        paneMaterialId = 5888,
        frameMaterialId = 5889,
    };

    explicit CPropPageFactoryWallsParameters(DlgObjProperties& host);

    Kind pageKind() const override { return Kind::factoryWallsParameters; }

protected:
    bool OnInitDialog() override;
    void showParameters(const GraphicCreationParameters& parameters) override;
    JtRef<GraphicCreationParameters> readParameters() const override;
    bool sameParameters(const GraphicCreationParameters& made,
                        const GraphicCreationParameters& current) const override;
};
