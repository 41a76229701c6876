// "Create Rack": boards on posts, of a bay width, bay height and board depth, with a number of
// bays per board and of boards, board and post materials, built in full or with the fewest
// parts for speed.
#pragma once

#include "Korvant3D/dialogs/PrimitiveDialog.h"
#include "Korvant3D/dialogs/PrimitiveMaterials.h"

#include <cstdint>

class KORVANT_3D_API DlgPrimRack : public PrimitiveDialog {
public:
    static constexpr int templateId = 5042;
    static constexpr unsigned command = 35153;
    static constexpr int bayWidthId = 5137;
    static constexpr int bayHeightId = 5138;
    static constexpr int boardDepthId = 5139;
    static constexpr int baysPerBoardId = 5140;
    static constexpr int boardCountId = 5141;
    static constexpr int boardMaterialId = 5142;
    static constexpr int postMaterialId = 5143;
    static constexpr int optimizeId = 5207;
    static constexpr int bayWidthUnitId = 5144;
    static constexpr int bayHeightUnitId = 5145;
    static constexpr int boardDepthUnitId = 5146;
    // The "Optimize for:" entry that builds the fewest parts.
    static constexpr int performanceIndex = 1;

    struct Settings {
        double bayWidth = 1.5;
        double bayHeight = 1;
        double boardDepth = 0.8;
        std::uint32_t baysPerBoard = 3;
        std::uint32_t boardCount = 4;
        int optimizeFor = 0;
        MaterialSetting boardMaterial = PrimitiveMaterials::board();
        MaterialSetting postMaterial = PrimitiveMaterials::rackPost();
    };
    static Settings& remembered();

    DlgPrimRack();
    void create() override;

protected:
    void makeControls() override;
    void showValues() override;
};
