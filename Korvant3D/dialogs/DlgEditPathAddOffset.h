// "Add Common Offset": one offset, and for lines paths one extra turn, for several anchors at
// once. The dialog only reads the values; the caller moves the anchors when it ends with OK.
#pragma once

#include "Korvant3D/dialogs/DlgBase.h"
#include "KorvantCore/graphics/DCoordinate3d.h"

#include <array>

class CNumEdit;

class KORVANT_3D_API DlgEditPathAddOffset : public DlgBase {
public:
    static constexpr int templateId = 5087;
    static constexpr std::array<int, 3> offsetIds = {5663, 5664, 5665};
    static constexpr std::array<int, 3> spinIds = {5578, 5579, 5580};
    static constexpr std::array<int, 3> unitIds = {5635, 5636, 5637};
    static constexpr int rotationGroupId = 5638;
    static constexpr int angleLabelId = 5632;
    static constexpr int angleId = 5633;
    static constexpr int degreeSignId = 5634;

    DlgEditPathAddOffset(QWidget* parent, bool withRotation);
    ~DlgEditPathAddOffset() override;

    void ApplyValues() override;
    bool ShowsObjectInTitle() const override { return false; }

    bool withRotation() const { return withRotation_; }
    // In metres and radians, 0 until OK.
    const DCoordinate3d& offset() const { return offset_; }
    double angle() const { return angle_; }
    CNumEdit& offsetEdit(int axis) const { return *edits_[static_cast<std::size_t>(axis)]; }
    CNumEdit* angleEdit() const { return angleEdit_; }

protected:
    void OnInitDialog() override;

private:
    // Without the rotation group the buttons close up and the dialog narrows by its width.
    void dropRotationGroup();

    bool withRotation_;
    DCoordinate3d offset_;
    double angle_ = 0;
    std::array<CNumEdit*, 3> edits_{};
    CNumEdit* angleEdit_ = nullptr;
};
