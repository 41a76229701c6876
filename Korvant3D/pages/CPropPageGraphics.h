// The "Graphics" page of an object: its graphic groups (added, deleted, renamed, internal,
// locked, visible), each part its own or its origin's, its state display, and whether it shows
// its content, is left out of its location's content, shows its sensors and stands in a worker's
// way. Every change takes effect at once; Cancel puts back what the page found.
#pragma once

#include "Korvant3D/model/StateSettings.h"
#include "Korvant3D/pages/PropPageBase.h"
#include "KorvantUI/framework/CheckChCtrl.h"
#include "KorvantUI/framework/ComboChCtrl.h"
#include "KorvantUI/framework/GroupChCtrl.h"
#include "KorvantUI/grid/CGridCtrl.h"
#include "KorvantUI/grid/GridOwner.h"
#include "platform/jt/JtRefCounted.h"
#include "platform/jt/JtString.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

class CInheritButton;
class KvGraphic;
class QComboBox;

class KORVANT_3D_API CPropPageGraphics : public PropPageBase, public GridOwner {
public:
    static constexpr int templateId = 5064;
    enum Id : int {
        groupsId = 5616,
        addId = 5618,
        deleteId = 5619,
        visibilitiesId = 5627,
        gridId = 5621,
        stateGroupId = 5623,
        orientationLabelId = 5624,
        orientationId = 5626,
        transformationId = 5630,
        adjustToMUSizeId = 5631,
        showContentId = 5617,
        excludeId = 5622,
        showSensorsId = 5603,
        obstacleLabelId = 5601,
        obstacleId = 5602,
    };
    enum Column : int { nameColumn, generatedColumn, internalColumn, lockedColumn, visibleColumn };
    static constexpr int stateDisplayList = 13;
    static constexpr std::uint32_t deleteQuestion = 5743;
    static constexpr std::uint32_t nameTakenMessage = 5852;

    // A graphic group as the page shows it: its place among the node's children when the page
    // last read or wrote the groups (-1 for one added here) and what the page did to it.
    struct Entry {
        enum State { unchanged = 0, deleted = 1, renamed = 2 };
        std::string name;
        int position = -1;
        State state = unchanged;
    };

    // The grid of the groups: a row a group below the header, its data the entry's index.
    class KORVANT_3D_API GraphicGridCtrl : public CGridCtrl {
    public:
        explicit GraphicGridCtrl(CPropPageGraphics& page) : page_(page) {}
        bool ValidateEdit(int row, int col, const std::wstring& text) override;
        // Only names are edited in place.
        void OnEditCell(int row, int col, int key) override;

    private:
        CPropPageGraphics& page_;
    };

    explicit CPropPageGraphics(DlgObjProperties& host);
    ~CPropPageGraphics() override;

    Kind pageKind() const override { return Kind::graphics; }
    void LoadValues() override;
    void CommitValues() override;
    bool PreviewsLive() const override { return true; }
    void PreviewValues() override;
    void OnHostCancel() override;
    void DiscardUndoData() override;
    LiveAttributes& GetLiveAttributes() override { return liveAttributes_; }
    QSize GetMinimumSize() const override;
    std::uint32_t GetTabColor() const override { return graphicTab; }
    int OnGridNotify(GridNotification& notification) override;

    // The names of the groups not deleted, in order.
    std::vector<std::string> groupNames() const;
    const std::vector<Entry>& entries() const { return entries_; }
    // "Add...": the group the user describes joins the list.
    void onAdd();
    void addGroup(const std::string& name, bool internal, bool locked, bool visible);
    // "Delete": asks, then deleteSelectedGroups.
    void onDelete();
    // The selected rows' groups leave the list, unless the first group is among them.
    void deleteSelectedGroups();
    // The name typed for the row's group; false, with the message, for another group's name.
    bool renameRow(int row, const std::string& name);
    // A check cell of the column changed.
    void onCheckChanged(int column);
    void onOrientationChanged();
    void onTransformation();
    void updateDeleteButton();

    GraphicGridCtrl& grid() { return grid_; }
    GroupChCtrl& groups() { return groups_; }
    GroupChCtrl& stateGroup() { return stateGroup_; }
    CInheritButton* visibilities() const { return visibilities_; }
    CheckChCtrl& showContent() { return showContent_; }
    CheckChCtrl& exclude() { return exclude_; }
    CheckChCtrl& showSensors() { return showSensors_; }
    ComboChCtrl& obstacle() { return obstacle_; }
    QComboBox* orientationList() const;
    int displayType() const { return displayType_; }
    bool hasUndoData() const { return undo_.has_value(); }

protected:
    bool OnInitDialog() override;

private:
    struct Undo {
        std::vector<JtRef<KvGraphic>> groups;
        // Renaming changes the groups themselves.
        std::vector<JtString> names;
        StateSettings states;
        std::vector<std::string> visible, internal, locked;
    };
    void setUpGrid();
    // A click changed the check of the row's cell in the column since it was last seen.
    bool checkChanged(int row, int column);
    void appendRow(std::size_t entry, bool generated, bool internal, bool locked, bool visible);
    bool isChecked(int row, int column);
    // Names of the rows whose cell of the column is checked, the last row first.
    std::vector<std::string> checkedNames(int column);
    void previewUnlessLoading();
    void takeUndoData();
    void commitGroups(GraphObject& object);
    void loadStateGroup(GraphObject& object);
    void loadDisplaySettings(GraphObject& object);
    // The object stands in place in its frame: a stationary object of the core.
    static bool isPlacedCoreObject(const GraphObject& object);
    // A movable unit, or an object without model object: no exclusion from its location's
    // content, and not placed like a stationary object.
    static bool isUnitLike(const GraphObject& object);
    int obstacleListOf(const GraphObject& object) const;
    bool showsSensors(const GraphObject& object) const;

    GraphicGridCtrl grid_;
    GroupChCtrl groups_;
    GroupChCtrl stateGroup_;
    CInheritButton* visibilities_ = nullptr;
    CheckChCtrl showContent_;
    CheckChCtrl exclude_;
    CheckChCtrl showSensors_;
    ComboChCtrl obstacle_;
    std::vector<Entry> entries_;
    // The checks of each row below the header as last seen: internal, locked, visible.
    std::vector<std::array<bool, 3>> seenChecks_;
    int displayType_ = 0;
    std::optional<Undo> undo_;
    LiveAttributes liveAttributes_;
    bool loading_ = false;
    // Where the obstacle row stands without "Show sensors", and how far it moves down with it.
    int obstacleLabelTop_ = 0;
    int obstacleTop_ = 0;
    int sensorsRowHeight_ = 0;
};
