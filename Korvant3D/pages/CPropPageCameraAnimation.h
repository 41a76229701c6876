// The "Camera Animation" page of a frame: the frame's camera paths, along which the camera of
// its 3D windows can fly, listed by name and type. Renaming and deleting a path change the
// frame at once; Cancel gives the frame back the list it had before the first such change.
#pragma once

#include "Korvant3D/model/NamedPointList.h"
#include "Korvant3D/pages/AnimationPathRow.h"
#include "Korvant3D/pages/PropPageBase.h"
#include "KorvantUI/framework/GroupChCtrl.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class AttrIndexedAnimations;
class CamAniPathGridCtrl;

class KORVANT_3D_API CPropPageCameraAnimation : public PropPageBase {
public:
    static constexpr int templateId = 5012;
    static constexpr int pathsGroupId = 5336;
    static constexpr int gridPlaceholderId = 5337;
    static constexpr int deleteId = 5341;
    static constexpr std::uint32_t duplicateNameMessage = 5853;

    explicit CPropPageCameraAnimation(DlgObjProperties& host);
    ~CPropPageCameraAnimation() override;

    Kind pageKind() const override { return Kind::cameraAnimation; }
    void CommitValues() override;
    void LoadValues() override;
    QSize GetMinimumSize() const override;
    std::uint32_t GetTabColor() const override { return cameraTab; }
    bool EditsLive() const override { return true; }
    void OnHostActivated() override { refreshButtons(); }
    void OnHostCancel() override;
    void DiscardUndoData() override { savedPaths_.reset(); }
    LiveAttributes& GetLiveAttributes() override { return liveAttributes_; }

    // The frame's path list changed elsewhere: every open page of the frame that changed it
    // live and no longer holds what it saved marks its paths changed.
    static void pathsChangedOutside(const GraphObject& frame);

    // Row `index` takes the name, its own in other letter case changing nothing; false, with
    // message 5853, when another row has it (letter case aside), and the grid shows the old name
    // again.
    bool renameRow(int index, const std::string& name);
    // Removes the selected rows' paths from the frame.
    void deleteSelectedRows();
    void refreshButtons();

    const std::vector<AnimationPathRow>& rows() const { return rows_; }
    CamAniPathGridCtrl& grid() const { return *grid_; }
    GroupChCtrl& pathsGroup() { return pathsGroup_; }

protected:
    bool OnInitDialog() override;

private:
    AttrIndexedAnimations* pathList() const;
    // The frame's list before the first live change, kept for Cancel.
    void saveList(const AttrIndexedAnimations& list);
    void showRowInGrid(int index);

    GroupChCtrl pathsGroup_;
    std::unique_ptr<CamAniPathGridCtrl> grid_;
    std::vector<AnimationPathRow> rows_;
    std::optional<std::vector<NamedPointList>> savedPaths_;
    LiveAttributes liveAttributes_;
};
