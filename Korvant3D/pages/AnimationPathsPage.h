// The base of the pages that edit one of an object's lists of named animation paths: the MU
// paths, a stationary object's own paths, a frame's camera paths. It lists the paths by name
// and type in a grid, adds, renames and deletes them at once in the object, and gives the
// object back on Cancel the list it had before the first such change.
#pragma once

#include "Korvant3D/model/NamedPointList.h"
#include "Korvant3D/pages/AnimationPathRow.h"
#include "Korvant3D/pages/PropPageBase.h"
#include "KorvantUI/framework/GroupChCtrl.h"

#include <QString>

#include <memory>
#include <optional>
#include <string>
#include <vector>

class AniPathGridCtrl;
class AttrIndexedAnimations;

class KORVANT_3D_API AnimationPathsPage : public PropPageBase {
public:
    static constexpr int pathsGroupId = 5336;
    static constexpr int gridPlaceholderId = 5337;
    static constexpr int addId = 5338;
    static constexpr int deleteId = 5341;
    static constexpr std::uint32_t duplicateNameMessage = 5853;

    AnimationPathsPage(int templateId, DlgObjProperties& host, AnimationPathRow::Kind kind);
    ~AnimationPathsPage() override;

    bool EditsLive() const override { return true; }
    void OnHostActivated() override { refreshButtons(); }
    void OnHostCancel() override;
    void DiscardUndoData() override { savedPaths_.reset(); }
    LiveAttributes& GetLiveAttributes() override { return liveAttributes_; }

    // The owner's list of the kind changed elsewhere: every open page of the owner that changed
    // it live and no longer holds what it saved marks its paths changed.
    static void pathsChangedOutside(const GraphObject& owner, AnimationPathRow::Kind kind);

    // Row `index` takes the name, its own in other letter case changing nothing; false, with
    // message 5853, when another row has it (letter case aside), and the grid shows the old name
    // again. A generated row keeps its name.
    bool renameRow(int index, const std::string& name);
    // Asks for a name and a type until the name is free or the user cancels.
    void addPath();
    // What the path dialog ended with, a name and a kind of its list: false when the name is
    // taken, so that the dialog asks again.
    bool addAsked(const QString& name, int kind);
    // A path of the type under the name, with its first point, at the end of the list; false,
    // with message 5853, when a path has the name already (letter case aside).
    bool addPathNamed(const std::string& name, AnimationPathRow::Type type);
    // A rotation path under the name, made by the rotation path dialog from an arc; false, with
    // message 5853, when a path has the name already.
    bool addRotationPath(const std::string& name);
    // Removes the selected rows' paths from the object; nothing while a generated row is
    // among them.
    void deleteSelectedRows();
    virtual void refreshButtons();

    const std::vector<AnimationPathRow>& rows() const { return rows_; }
    AniPathGridCtrl& grid() const { return *grid_; }
    GroupChCtrl& pathsGroup() { return pathsGroup_; }
    const GroupChCtrl& pathsGroup() const { return pathsGroup_; }

protected:
    // From OnInitDialog: the group, the grid over its placeholder and the commands of the
    // buttons the template has.
    void createPathControls(unsigned pathsContext = 0);
    // The rows of the object's list, the first selected; the list becomes the first live
    // attribute.
    void loadPaths();
    // The rows as the object's own list with the change flag set, else the origin's list again.
    void commitPaths();
    AttrIndexedAnimations* pathList() const;
    // The point rows a new path of the type starts with.
    virtual PolylinePoints firstPoints(AnimationPathRow::Type type) const;
    // The object makes the path of the name itself: it is not renamed, deleted or inherited.
    virtual bool isGeneratedPath(const std::string&) const { return false; }

    LiveAttributes liveAttributes_;

private:
    // The object's list before the first live change, kept for Cancel.
    void saveList(const AttrIndexedAnimations& list);
    void appendRow(const std::string& name, const PolylinePoints& points);
    void showRowInGrid(int index);
    // The row appended last shown in the grid and selected.
    void showLastRow();
    bool selectedRange(int& first, int& last) const;
    bool generatedSelected(int first, int last) const;

    AnimationPathRow::Kind kind_;
    GroupChCtrl pathsGroup_;
    std::unique_ptr<AniPathGridCtrl> grid_;
    std::vector<AnimationPathRow> rows_;
    std::optional<std::vector<NamedPointList>> savedPaths_;
};
