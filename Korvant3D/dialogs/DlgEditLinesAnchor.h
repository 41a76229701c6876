// "Edit Anchor Point" on an anchor of a lines animation path: besides position and segment time,
// the turn about an axis by an angle, shown in degrees and kept in radians about a unit axis.
#pragma once

#include "Korvant3D/animation/AnchorBaseData.h"
#include "Korvant3D/dialogs/DlgEditAnchorKind.h"

#include <array>

class KORVANT_3D_API DlgEditLinesAnchor : public DlgEditAnchorKind<AnchorData_Lines> {
public:
    static constexpr int templateId = 5083;
    static constexpr int angleId = 5245;
    static constexpr std::array<int, 3> axisIds = {5645, 5646, 5647};

    DlgEditLinesAnchor(QWidget* parent, AnchorData_Lines& anchor);

    void LoadValues() override;
    void ApplyValues() override;

    CNumEdit& angleEdit() const { return *angle_; }
    CNumEdit& axisEdit(int index) const { return *axis_[static_cast<std::size_t>(index)]; }

protected:
    void OnInitDialog() override;

private:
    CNumEdit* angle_ = nullptr;
    std::array<CNumEdit*, 3> axis_{};
};
