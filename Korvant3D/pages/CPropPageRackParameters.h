// The "Rack Settings" page of a generated rack: the bay's size, bays per board, the board count
// as the user counts boards, the board and post materials, and what the rack's structure is
// optimised for.
#pragma once

#include "Korvant3D/pages/CPropPageGraphicParameters.h"

class KORVANT_3D_API CPropPageRackParameters : public CPropPageGraphicParameters {
public:
    static constexpr int templateId = 5101;
    enum Id : int {
        bayWidthId = 5137,
        bayHeightId = 5138,
        boardDepthId = 5139,
        bayWidthUnitId = 5144,
        bayHeightUnitId = 5145,
        boardDepthUnitId = 5146,
        baysPerBoardId = 5140,
        boardCountId = 5141,
        boardMaterialId = 5142,
        postMaterialId = 5143,
        optimizeForId = 5207,
    };

    explicit CPropPageRackParameters(DlgObjProperties& host);

    Kind pageKind() const override { return Kind::rackParameters; }

protected:
    bool OnInitDialog() override;
    void showParameters(const GraphicCreationParameters& parameters) override;
    JtRef<GraphicCreationParameters> readParameters() const override;
    bool sameParameters(const GraphicCreationParameters& made,
                        const GraphicCreationParameters& current) const override;
};
