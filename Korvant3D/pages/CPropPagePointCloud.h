// The "Point Cloud" page of a frame: the point database file of a scanned cloud the frame
// shows, and where the cloud stands and how it turns in the frame. Written on OK; the views of
// the frame are then told to show the cloud.
#pragma once

#include "Korvant3D/model/PointCloudConfigurationData.h"
#include "Korvant3D/pages/PropPageBase.h"
#include "KorvantUI/framework/GroupChCtrl.h"

#include <array>

class CBaseEdit;
class CNumEdit;
class CNumSpinCtrl;
template <class Record> class Attr;

class KORVANT_3D_API CPropPagePointCloud : public PropPageBase {
public:
    static constexpr int templateId = 5014;
    static constexpr int groupId = 5198;
    static constexpr int pathId = 5199;
    static constexpr std::array<int, 3> positionEditIds = {5200, 5202, 5204};
    static constexpr std::array<int, 3> positionSpinIds = {5201, 5203, 5205};
    static constexpr std::array<int, 3> unitLabelIds = {5195, 5196, 5197};
    static constexpr int moveToZeroId = 5186;
    static constexpr int angleId = 5194;
    static constexpr std::array<int, 3> axisEditIds = {5187, 5189, 5191};
    static constexpr std::array<int, 3> axisButtonIds = {5188, 5190, 5192};
    static constexpr int addRotationId = 5193;
    static constexpr std::uint32_t filterText = 5020;
    static constexpr std::uint32_t notFoundMessage = 5736;
    static constexpr std::uint32_t unreadableMessage = 6089;
    // The longest path the record takes.
    static constexpr int longestPath = 259;

    explicit CPropPagePointCloud(DlgObjProperties& host);
    ~CPropPagePointCloud() override;

    Kind pageKind() const override { return Kind::pointCloud; }
    void CommitValues() override;
    void LoadValues() override;
    QSize GetMinimumSize() const override;
    std::uint32_t GetTabColor() const override { return pointCloudTab; }
    void InitPage(bool first) override;

    // Opens the cloud (a relative path from the model's folder) to read it: false, with
    // message 5736, when its file is missing; false, saying so, when no point-cloud library is
    // installed or the library cannot read the file.
    static bool openPointCloud(const PointCloudConfigurationData& cloud);

    GroupChCtrl& group() { return group_; }
    CBaseEdit& pathEdit() const { return *pathEdit_; }
    CNumEdit& positionEdit(int axis) const { return *positionEdits_[axis]; }
    CNumEdit& axisEdit(int axis) const { return *axisEdits_[axis]; }
    CNumEdit& angleEdit() const { return *angleEdit_; }

protected:
    bool OnInitDialog() override;

private:
    Attr<PointCloudConfigurationData>* setting() const;
    PointCloudConfigurationData shownRecord(const PointCloudConfigurationData& from) const;
    void edited();
    void setAxis(const DCoordinate3d& axis);
    // The frame's cloud follows the new path; the frame's views are told whether to show the
    // cloud, from the last to the first.
    void refreshViews(const PointCloudConfigurationData& cloud) const;

    GroupChCtrl group_;
    CBaseEdit* pathEdit_ = nullptr;
    std::array<CNumEdit*, 3> positionEdits_{};
    std::array<CNumSpinCtrl*, 3> positionSpins_{};
    std::array<CNumEdit*, 3> axisEdits_{};
    CNumEdit* angleEdit_ = nullptr;
    bool filling_ = false;
    bool spinsBound_ = false;
};
