// The "Background" page of a frame: whether the frame has a background of its own, its base
// colour and the brightness of each of the window's four corners, from which the views shade
// the background. A frame without a colour of its own shows the background of the nearest
// enclosing frame that has one.
#pragma once

#include "Korvant3D/pages/CColorBtn.h"
#include "Korvant3D/pages/PropPageBase.h"
#include "KorvantUI/framework/GroupCheckChCtrl.h"

#include <array>
#include <cstdint>

class QSlider;

class KORVANT_3D_API CPropPageBackgroundColor : public PropPageBase {
public:
    static constexpr int templateId = 5063;
    static constexpr int ownColorId = 5280;
    static constexpr int baseColorLabelId = 5281;
    static constexpr int colorButtonId = 5282;
    static constexpr int cornerGroupId = 5283;
    static constexpr int upperLeftSliderId = 5286;
    static constexpr int upperRightSliderId = 5289;
    static constexpr int lowerLeftSliderId = 5292;
    static constexpr int lowerRightSliderId = 5279;
    // "Darker" and "Brighter" above each slider.
    static constexpr std::array<int, 8> sliderLabelIds = {5284, 5285, 5287, 5288,
                                                          5290, 5291, 5293, 5294};
    static constexpr std::uint32_t noOwnColor = 0xFFFFFFFFu;

    explicit CPropPageBackgroundColor(DlgObjProperties& host);

    Kind pageKind() const override { return Kind::backgroundColor; }
    void CommitValues() override;
    void LoadValues() override;
    QSize GetMinimumSize() const override;
    std::uint32_t GetTabColor() const override { return appearanceTab; }
    void InitPage(bool first) override;

    // A corner's brightness (-128 darkest, 127 brightest) and its slider position (0 to 100).
    static int sliderPosition(std::int8_t brightness);
    static std::int8_t brightnessAt(int position);

    GroupCheckChCtrl& ownColor() { return ownColor_; }
    CColorBtn& colorButton() { return colorButton_; }
    QSlider& slider(int id) const;

protected:
    bool OnInitDialog() override;

private:
    void enableColorControls();
    void markChanged();

    GroupCheckChCtrl ownColor_;
    CColorBtn colorButton_;
    // Upper left, upper right, lower left, lower right.
    std::array<QSlider*, 4> sliders_{};
    const QGroupBox* sizingGroup_ = nullptr;
};
