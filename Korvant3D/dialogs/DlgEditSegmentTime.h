// The travel time of one segment of an animation path, given as a time or as a velocity over the
// segment's length. The time is the caller's: OK makes it, changes it or removes it; Cancel
// leaves it alone.
#pragma once

#include "Korvant3D/dialogs/DlgBase.h"

#include <memory>

class CBaseEdit;
class CNumEdit;
class GroupCheckChCtrl;

class KORVANT_3D_API DlgEditSegmentTime : public DlgBase {
public:
    static constexpr int templateId = 5084;
    static constexpr int velocityGroupId = 5657;
    static constexpr int timeLabelId = 5661;
    static constexpr int timeId = 5662;
    static constexpr int speedLabelId = 5654;
    static constexpr int speedId = 5655;
    static constexpr int speedUnitId = 5656;
    static constexpr int velocityHelpId = 0x93DB0000 | velocityGroupId;
    // Below this a time or a velocity gives no other.
    static constexpr double least = 1e-6;

    // The time pointer stays the caller's; null means no time.
    DlgEditSegmentTime(QWidget* parent, double segmentLength, std::unique_ptr<double>& time);
    ~DlgEditSegmentTime() override;

    // Runs the dialog modal on the caller's time; whether it ended with OK.
    static bool editSegmentTime(QWidget* parent, double segmentLength,
                                std::unique_ptr<double>& time);

    void LoadValues() override;
    void ApplyValues() override;

    GroupCheckChCtrl* velocityGroup() const { return velocity_.get(); }
    CBaseEdit* timeEdit() const { return time_; }
    CNumEdit* speedEdit() const { return speed_; }
    // Leaving the time: a valid time of at least 1e-6 s gives the velocity over the length.
    void onTimeLeft();
    // Leaving the velocity: one of at least 1e-6 gives the time.
    void onSpeedLeft();
    // The rows follow the check box.
    void followVelocityGroup();

protected:
    void OnInitDialog() override;

private:
    // The time the field holds, or none.
    bool readTime(double& seconds) const;
    void showSpeed(double metresPerSecond);

    double length_;
    std::unique_ptr<double>& timeValue_;
    std::unique_ptr<GroupCheckChCtrl> velocity_;
    CBaseEdit* time_ = nullptr;
    CNumEdit* speed_ = nullptr;
};
