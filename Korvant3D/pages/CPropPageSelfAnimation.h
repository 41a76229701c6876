// The "Self Animation" page of a stationary object: the named paths along which the object
// moves itself, and the axis and the centre it turns about. Adding, renaming and deleting a
// path change the object at once; Cancel gives it back the list it had before the first such
// change. The axis and the centre are written on OK.
#pragma once

#include "Korvant3D/pages/AnimationPathsPage.h"

#include <array>

class CNumEdit;
class CNumSpinCtrl;

class KORVANT_3D_API CPropPageSelfAnimation : public AnimationPathsPage {
public:
    static constexpr int templateId = 5011;
    static constexpr unsigned pathsContext = 0x93F214D8;
    static constexpr int axisGroupId = 5334;
    static constexpr unsigned axisContext = 0x93F214D6;
    static constexpr std::array<int, 3> axisEditIds = {5376, 5378, 5380};
    static constexpr int centerGroupId = 5335;
    static constexpr unsigned centerContext = 0x93F214D7;
    static constexpr std::array<int, 3> centerEditIds = {5382, 5386, 5390};
    static constexpr std::array<int, 3> centerSpinIds = {5383, 5387, 5391};
    static constexpr std::array<int, 3> centerUnitIds = {5384, 5388, 5392};

    explicit CPropPageSelfAnimation(DlgObjProperties& host);
    ~CPropPageSelfAnimation() override;

    Kind pageKind() const override { return Kind::selfAnimation; }
    void CommitValues() override;
    void LoadValues() override;
    QSize GetMinimumSize() const override;
    std::uint32_t GetTabColor() const override { return selfAnimationTab; }
    void InitPage(bool first) override;

    static void pathsChangedOutside(const GraphObject& object) {
        AnimationPathsPage::pathsChangedOutside(object, AnimationPathRow::selfPaths);
    }

    GroupChCtrl& axisGroup() { return axisGroup_; }
    GroupChCtrl& centerGroup() { return centerGroup_; }
    CNumEdit& axisEdit(int axis) const { return *axisEdits_[axis]; }
    CNumEdit& centerEdit(int axis) const { return *centerEdits_[axis]; }

protected:
    bool OnInitDialog() override;

private:
    GroupChCtrl axisGroup_;
    GroupChCtrl centerGroup_;
    std::array<CNumEdit*, 3> axisEdits_{};
    std::array<CNumEdit*, 3> centerEdits_{};
    std::array<CNumSpinCtrl*, 3> centerSpins_{};
    bool filling_ = false;
    bool spinsBound_ = false;
};
