// The "Box Settings" page of a generated box: width, depth and height.
#pragma once

#include "Korvant3D/pages/CPropPageGraphicParameters.h"

class KORVANT_3D_API CPropPageBoxParameters : public CPropPageGraphicParameters {
public:
    static constexpr int templateId = 5099;
    // The layout, showParameters and readParameters find the controls by these numbers, so two
    // controls of the page must not share one.
    enum Id : int {
        widthId = 5214,
        depthId = 5213,
        heightId = 5212,
        widthUnitId = 5211,
        depthUnitId = 5210,
        heightUnitId = 5209,
    };

    explicit CPropPageBoxParameters(DlgObjProperties& host);

    Kind pageKind() const override { return Kind::boxParameters; }

protected:
    bool OnInitDialog() override;
    void showParameters(const GraphicCreationParameters& parameters) override;
    // Returns an empty reference unless all three lengths are greater than zero; otherwise the
    // result is a newly made BoxCreationParameters.
    JtRef<GraphicCreationParameters> readParameters() const override;
    bool sameParameters(const GraphicCreationParameters& made,
                        const GraphicCreationParameters& current) const override;
};
