// The "Stairs Settings" page of generated stairs: tread width and rise, the carrier and tread
// materials.
#pragma once

#include "Korvant3D/pages/CPropPageGraphicParameters.h"

// Plugs the stairs into the parameter page of its base class through overridden hooks:
// showParameters takes a parameter record to display, readParameters hands one back without
// changing the page, and sameParameters compares a made record with a current one, both given as
// arguments.
class KORVANT_3D_API CPropPageStairsParameters : public CPropPageGraphicParameters {
public:
    static constexpr int templateId = 5102;
    enum Id : int {
        treadWidthId = 5131,
        treadWidthUnitId = 5132,
        riseId = 5133,
        riseUnitId = 5134,
        carrierMaterialId = 5135,
        treadMaterialId = 5136,
    };

    explicit CPropPageStairsParameters(DlgObjProperties& host);

    Kind pageKind() const override { return Kind::stairsParameters; }

protected:
    bool OnInitDialog() override;
    void showParameters(const GraphicCreationParameters& parameters) override;
    JtRef<GraphicCreationParameters> readParameters() const override;
    bool sameParameters(const GraphicCreationParameters& made,
                        const GraphicCreationParameters& current) const override;
};
