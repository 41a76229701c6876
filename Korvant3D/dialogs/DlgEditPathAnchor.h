// "Edit Anchor Point": one anchor of a path or profile, its position and, on animation paths,
// the time of the segment it starts, given as a time or as a velocity over the segment's length.
// The anchor is the editor's; OK writes it in place, Cancel leaves it. Each kind of anchor has
// its own layout, chosen by a subclass.
#pragma once

#include "Korvant3D/dialogs/DlgBase.h"

#include <array>
#include <cstdint>
#include <memory>

class AnchorBaseData;
class AnimationAnchorBaseData;
class CBaseEdit;
class CNumEdit;
class GroupCheckChCtrl;

class KORVANT_3D_API DlgEditPathAnchor : public DlgBase {
public:
    static constexpr std::array<int, 3> positionIds = {5663, 5664, 5665};
    static constexpr std::array<int, 3> spinIds = {5578, 5579, 5580};
    static constexpr std::array<int, 3> unitIds = {5639, 5640, 5641};
    static constexpr int velocityGroupId = 5657;
    static constexpr int lengthLabelId = 5658;
    static constexpr int lengthId = 5659;
    static constexpr int lengthUnitId = 5660;
    static constexpr int timeLabelId = 5661;
    static constexpr int timeId = 5662;
    static constexpr int speedLabelId = 5654;
    static constexpr int speedId = 5655;
    static constexpr int speedUnitId = 5656;
    static constexpr int velocityHelpId = 0x93DB0000 | velocityGroupId;
    // A length or a time below this gives no velocity.
    static constexpr double least = 1e-6;

    ~DlgEditPathAnchor() override;

    void LoadValues() override;
    void ApplyValues() override;
    bool ShowsObjectInTitle() const override { return false; }

    // Whether the anchor differs from what it was when the dialog was made.
    virtual bool anchorChanged() const = 0;
    virtual const AnchorBaseData& snapshot() const = 0;
    virtual AnchorBaseData& anchor() const = 0;

    bool hasVelocity() const { return hasVelocity_; }
    bool is2D() const { return is2D_; }
    bool timeEntered() const { return timeEntered_; }
    CNumEdit& positionEdit(int axis) const { return *position_[static_cast<std::size_t>(axis)]; }
    GroupCheckChCtrl* velocityGroup() const { return velocity_.get(); }
    CNumEdit* lengthEdit() const { return length_; }
    CBaseEdit* timeEdit() const { return time_; }
    CNumEdit* speedEdit() const { return speed_; }

    // The time field was left: a time of at least 1e-6 s over a length gives the velocity.
    void onTimeLeft();
    // The velocity field was left: one of at least 1e-6 gives the time over the length.
    void onSpeedLeft();
    // The time and velocity rows follow the check box.
    void followVelocityGroup();

protected:
    DlgEditPathAnchor(int templateId, QWidget* parent, bool hasVelocity, bool is2D);
    void OnInitDialog() override;

private:
    AnimationAnchorBaseData* animationAnchor() const;
    bool readTime(double& seconds) const;
    // The length field in metres; 0 when it holds no number.
    double lengthInField() const;
    void showSpeed(double metresPerSecond);

    bool hasVelocity_;
    bool is2D_;
    bool timeEntered_ = true;
    std::array<CNumEdit*, 3> position_{};
    std::unique_ptr<GroupCheckChCtrl> velocity_;
    CNumEdit* length_ = nullptr;
    CBaseEdit* time_ = nullptr;
    CNumEdit* speed_ = nullptr;
};
