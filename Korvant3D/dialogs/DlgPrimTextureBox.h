// "Create Textured Plate": an image file's picture on a plate of a width and a height (either
// may follow from the picture), a thickness, on the floor or a wall, fitted to the plate or
// repeated in tiles, on one side or both.
#pragma once

#include "Korvant3D/dialogs/PrimitiveDialog.h"

#include <QString>

#include <optional>
#include <string>

class KORVANT_3D_API DlgPrimTextureBox : public PrimitiveDialog {
public:
    static constexpr int templateId = 5029;
    static constexpr unsigned command = 35318;
    static constexpr int imageId = 5895;
    static constexpr int orientationId = 5208;
    static constexpr int widthId = 5214;
    static constexpr int widthUnitId = 5211;
    static constexpr int heightId = 5212;
    static constexpr int heightUnitId = 5209;
    static constexpr int thicknessId = 5890;
    static constexpr int thicknessUnitId = 5894;
    static constexpr int bothSidesId = 5902;
    static constexpr int fitId = 5901;
    static constexpr int tilingId = 5898;
    static constexpr int tileWidthLabelId = 5896;
    static constexpr int tileWidthId = 5899;
    static constexpr int tileWidthUnitId = 5891;
    static constexpr int tileHeightLabelId = 5897;
    static constexpr int tileHeightId = 5900;
    static constexpr int tileHeightUnitId = 5892;
    static constexpr std::uint32_t imageFilterText = 5016;
    static constexpr std::uint32_t thicknessText = 5865;
    static constexpr std::uint32_t plateSizeText = 5866;
    static constexpr std::uint32_t tileSizeText = 5867;
    static constexpr std::uint32_t textureFileText = 5868;
    enum Mode { fit = 0, tiling = 1 };

    struct Settings {
        QString imageFile;
        int orientation = 0;
        std::optional<double> width = 1;
        std::optional<double> height;
        double thickness = 0;
        bool bothSides = false;
        int mode = fit;
        std::optional<double> tileWidth = 1;
        std::optional<double> tileHeight;
    };
    static Settings& remembered();

    DlgPrimTextureBox();
    void create() override;

protected:
    void makeControls() override;
    void showValues() override;

private:
    void showTileControls(bool shown);
};
