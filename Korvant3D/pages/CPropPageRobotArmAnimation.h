// The "Robot Arm Animation" page of a robot: the paths of its arm between the stations it
// serves, each named by its start and its end (empty: the arm's default orientation). Adding,
// renaming, editing and deleting a path change the robot at once; Cancel gives it back the
// paths it had before the first such change.
#pragma once

#include "Korvant3D/dialogs/AnchorPointsOwner.h"
#include "Korvant3D/dialogs/DlgCreateRobotArmAnimation.h"
#include "Korvant3D/model/ArmPath.h"
#include "Korvant3D/pages/PropPageBase.h"
#include "KorvantCore/graphics/DCoordinate3d.h"
#include "KorvantUI/framework/GroupChCtrl.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class ArmAniGridCtrl;
class AttrObjectNamePairIndexedAnimations;
class QAbstractButton;

class KORVANT_3D_API CPropPageRobotArmAnimation
    : public PropPageBase,
      public AnchorPointsOwner<std::vector<DCoordinate3d>> {
public:
    static constexpr int templateId = 5130;
    static constexpr int pathsGroupId = 5336;
    static constexpr unsigned pathsContext = 0x93F214D8;
    static constexpr int gridPlaceholderId = 5337;
    static constexpr int addId = 5338;
    static constexpr int editId = 5340;
    static constexpr int deleteId = 5341;
    static constexpr std::uint32_t fromDefaultTakenMessage = 5833;
    static constexpr std::uint32_t toDefaultTakenMessage = 5834;
    static constexpr std::uint32_t pairTakenMessage = 5835;

    explicit CPropPageRobotArmAnimation(DlgObjProperties& host);
    ~CPropPageRobotArmAnimation() override;

    Kind pageKind() const override { return Kind::robotArmAnimation; }
    void CommitValues() override;
    void LoadValues() override;
    QSize GetMinimumSize() const override;
    std::uint32_t GetTabColor() const override { return robotArmTab; }
    void OnHostActivated() override;
    bool EditsLive() const override { return true; }
    void OnHostCancel() override;
    void DiscardUndoData() override { saved_.reset(); }
    LiveAttributes& GetLiveAttributes() override { return liveAttributes_; }

    // The start (`from`) or end of row `index` takes the name; the same name (letter case
    // aside) changes nothing. False, with the duplicate message, when another row has the
    // pair that would result.
    bool renameEnd(int index, bool from, const std::string& name);
    // A path for a pair that has none, asked in the create dialog.
    void addPath();
    // A path for the pair, with one point on top of the robot's box.
    void addPathFor(const DlgCreateRobotArmAnimation::Pair& pair);
    // The points of the one selected path in the path editor.
    void editSelected();
    void deleteSelected();
    void refreshButtons();
    // The pairs of stations and default orientation without a path.
    std::vector<DlgCreateRobotArmAnimation::Pair> missingPairs() const;

    // The path editor's points: the edited row's.
    std::vector<DCoordinate3d>* editedPoints() override;
    // The editor wrote the edited row's points: they go into the robot.
    void pointsWritten() override;

    const ArmPathList& rows() const { return rows_; }
    ArmAniGridCtrl& grid() const { return *grid_; }
    GroupChCtrl& pathsGroup() { return pathsGroup_; }
    QAbstractButton* button(int id) const;

protected:
    bool OnInitDialog() override;

private:
    AttrObjectNamePairIndexedAnimations* setting() const;
    // The robot's paths before the first live change, kept for Cancel.
    void save();
    // The robot's paths with the change made to a copy: the paths become the robot's own.
    template <class Change> void changePaths(Change change);
    void showRowInGrid(int index);
    bool selectedRows(int& first, int& last) const;
    void commitRowPoints(int index);

    GroupChCtrl pathsGroup_;
    std::unique_ptr<ArmAniGridCtrl> grid_;
    ArmPathList rows_;
    std::optional<ArmPathList> saved_;
    LiveAttributes liveAttributes_;
    int editedRow_ = -1;
    bool editorApplied_ = false;
};
