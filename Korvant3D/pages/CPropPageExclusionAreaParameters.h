// The "Barred Area Settings" page of a generated barred area: width, height and design; a
// barred area is no obstacle of its own.
#pragma once

#include "Korvant3D/pages/CPropPageGraphicParameters.h"

class KORVANT_3D_API CPropPageExclusionAreaParameters : public CPropPageGraphicParameters {
public:
    static constexpr int templateId = 5103;
    enum Id : int {
        widthId = 5214,
        heightId = 5212,
        widthUnitId = 5211,
        heightUnitId = 5209,
        designId = 5147,
    };

    explicit CPropPageExclusionAreaParameters(DlgObjProperties& host);

    Kind pageKind() const override { return Kind::exclusionAreaParameters; }

protected:
    bool OnInitDialog() override;
    bool hasObstacleSetting() const override { return false; }
    void showParameters(const GraphicCreationParameters& parameters) override;
    JtRef<GraphicCreationParameters> readParameters() const override;
    bool sameParameters(const GraphicCreationParameters& made,
                        const GraphicCreationParameters& current) const override;
};
