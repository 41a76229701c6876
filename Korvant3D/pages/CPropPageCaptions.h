// The "Captions" page of a stationary object: whether its name label shows in the 3D views,
// and where the label stands relative to the object, how it is turned and how large it is.
// Every change shows at once; Cancel puts back the label as it was before the first change.
#pragma once

#include "Korvant3D/model/CaptionSettings.h"
#include "Korvant3D/pages/PropPageBase.h"
#include "KorvantUI/framework/GroupCheckChCtrl.h"

#include <array>
#include <optional>

class CNumEdit;
class CNumSpinCtrl;
template <class Record> class Attr;

class KORVANT_3D_API CPropPageCaptions : public PropPageBase {
public:
    static constexpr int templateId = 5045;
    static constexpr int enabledId = 5551;
    static constexpr unsigned enabledContext = 0x93B515AF;
    static constexpr std::array<int, 3> positionEditIds = {5554, 5558, 5562};
    static constexpr std::array<int, 3> positionSpinIds = {5555, 5559, 5563};
    static constexpr int standardPositionId = 5565;
    static constexpr int angleEditId = 5540;
    static constexpr std::array<int, 3> axisEditIds = {5543, 5546, 5549};
    static constexpr std::array<int, 3> axisButtonIds = {5544, 5547, 5550};
    static constexpr int addRotationId = 5566;
    static constexpr int uniformId = 5574;
    static constexpr std::array<int, 3> scaleEditIds = {5568, 5570, 5572};
    static constexpr std::array<int, 3> scaleSpinIds = {5575, 5576, 5577};

    explicit CPropPageCaptions(DlgObjProperties& host);
    ~CPropPageCaptions() override;

    Kind pageKind() const override { return Kind::captions; }
    void CommitValues() override;
    void LoadValues() override;
    QSize GetMinimumSize() const override;
    std::uint32_t GetTabColor() const override { return captionsTab; }
    void InitPage(bool first) override;
    bool PreviewsLive() const override { return true; }
    void PreviewValues() override;
    void OnHostCancel() override;
    void DiscardUndoData() override { saved_.reset(); }
    LiveAttributes& GetLiveAttributes() override { return liveAttributes_; }

    GroupCheckChCtrl& enabled() { return enabled_; }
    CNumEdit& positionEdit(int axis) const { return *positionEdits_[axis]; }
    CNumEdit& axisEdit(int axis) const { return *axisEdits_[axis]; }
    CNumEdit& angleEdit() const { return *angleEdit_; }
    CNumEdit& scaleEdit(int axis) const { return *scaleEdits_[axis]; }
    CNumSpinCtrl& scaleSpin(int axis) const { return *scaleSpins_[axis]; }

protected:
    bool OnInitDialog() override;

private:
    Attr<CaptionSettings>* setting() const;
    // The record the controls show; the scale with the Uniform rule, every factor below 1e-6
    // read as 1.
    CaptionSettings shownRecord() const;
    void applyEnableState();
    void showScaleRows();
    void edited();
    void setAxis(const DCoordinate3d& axis);
    bool axisIsZero() const;

    GroupCheckChCtrl enabled_;
    std::array<CNumEdit*, 3> positionEdits_{};
    std::array<CNumSpinCtrl*, 3> positionSpins_{};
    std::array<CNumEdit*, 3> axisEdits_{};
    CNumEdit* angleEdit_ = nullptr;
    std::array<CNumEdit*, 3> scaleEdits_{};
    std::array<CNumSpinCtrl*, 3> scaleSpins_{};
    const QGroupBox* sizingGroup_ = nullptr;
    LiveAttributes liveAttributes_;
    std::optional<CaptionSettings> saved_;
    bool filling_ = false;
    bool spinsBound_ = false;
};
