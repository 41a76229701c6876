// The "Transformation" page: where a 3D object stands in its parent and how it is turned,
// mirrored and scaled, and for a moving unit whether it scales itself to its measurements. For
// a node dialog it edits the picked node's own transform instead, or, for a state group, the
// position and scale of the current state display. Every change shows at once on the object;
// Cancel puts back what the object had before the first change.
#pragma once

#include "Korvant3D/pages/PropPageNodeBase.h"
#include "Korvant3D/scene/AxisRotation.h"
#include "KorvantCore/graphics/DCoordinate3d.h"
#include "KorvantUI/framework/CheckChCtrl.h"
#include "KorvantUI/framework/GroupChCtrl.h"

#include <array>
#include <optional>
#include <vector>

// The header uses these two types only through pointers and references, so a declaration is enough
// here; code that calls their members must include their own headers.
class CNumEdit;
class CNumSpinCtrl;

// Controls for position, rotation axis, mirroring and scale come in threes. The int axis taken by
// the accessors is a plain array index and must stay from 0 to 2.
class KORVANT_3D_API CPropPageTransformation : public PropPageNodeBase {
public:
    static constexpr int templateId = 5034;
    static constexpr int positionGroupId = 5048;
    static constexpr std::array<int, 3> positionEditIds = {5496, 5497, 5498};
    static constexpr std::array<int, 3> positionSpinIds = {5578, 5579, 5580};
    static constexpr int connectPositionId = 5520;
    static constexpr int moveToZeroId = 5521;
    static constexpr int scaleAutomaticallyId = 5535;
    static constexpr int rotationGroupId = 5049;
    static constexpr int angleEditId = 5245;
    static constexpr std::array<int, 3> axisEditIds = {5514, 5515, 5516};
    static constexpr std::array<int, 3> axisButtonIds = {5517, 5518, 5519};
    static constexpr int connectRotationId = 5504;
    static constexpr int addRotationId = 5528;
    static constexpr int mirrorGroupId = 5500;
    static constexpr std::array<int, 3> mirrorCheckIds = {5501, 5502, 5503};
    static constexpr int scaleGroupId = 5499;
    static constexpr int uniformId = 5522;
    // These ids alternate with the label ids below: 5508 is a label, 5509 an edit, 5510 the next
    // label. Adding the axis to the first id therefore gives the wrong control, so index the
    // array: entry 1 is 5511, not 5510.
    static constexpr std::array<int, 3> scaleEditIds = {5509, 5511, 5513};
    static constexpr std::array<int, 3> scaleSpinIds = {5505, 5506, 5507};
    static constexpr std::array<int, 3> scaleLabelIds = {5508, 5510, 5512};
    static constexpr unsigned contextBase = 0x93AA0000;

    explicit CPropPageTransformation(DlgObjProperties& host);
    ~CPropPageTransformation() override;

    Kind pageKind() const override { return Kind::transformation; }
    void CommitValues() override;
    void LoadValues() override;
    QSize GetMinimumSize() const override;
    std::uint32_t GetTabColor() const override { return transformationTab; }
    void InitPage(bool first) override;
    bool PreviewsLive() const override { return true; }
    void PreviewValues() override;
    void OnHostOK() override;
    void OnHostCancel() override;
    void DiscardUndoData() override;
    // Hands out the page's own member by reference, so whatever a caller changes there changes the
    // page's state.
    LiveAttributes& GetLiveAttributes() override { return liveAttributes_; }

    // The group accessors return members held by value, so these references are good only as long
    // as the page itself lives.
    GroupChCtrl& positionGroup() { return positionGroup_; }
    GroupChCtrl& rotationGroup() { return rotationGroup_; }
    GroupChCtrl& mirrorGroup() { return mirrorGroup_; }
    GroupChCtrl& scaleGroup() { return scaleGroup_; }
    CheckChCtrl& scaleAutomatically() { return scaleAutomatically_; }
    // The edit and spin accessors dereference stored pointers that start as null, so they may be
    // called only once those pointers have been set.
    CNumEdit& positionEdit(int axis) const { return *positionEdits_[axis]; }
    CNumEdit& scaleEdit(int axis) const { return *scaleEdits_[axis]; }
    CNumEdit& axisEdit(int axis) const { return *axisEdits_[axis]; }
    CNumEdit& angleEdit() const { return *angleEdit_; }
    CNumSpinCtrl& scaleSpin(int axis) const { return *scaleSpins_[axis]; }
    bool rotationHidden() const { return rotationHidden_; }
    bool mirrorHidden() const { return mirrorHidden_; }

protected:
    bool OnInitDialog() override;

private:
    // Each field is optional so that "nothing saved" differs from a saved zero or false. A stored
    // mirror of 0 or a stored scaleAutomatically of false is a filled field; a bare test of the
    // optional asks whether it is filled, not what it holds.
    struct Saved {
        std::optional<DCoordinate3d> position;
        std::optional<AxisRotation> rotation;
        std::optional<int> mirror;
        std::optional<DCoordinate3d> scale;
        std::optional<bool> scaleAutomatically;
    };

    void loadObject(GraphObject& object);
    void loadNode();
    // Takes the four values rather than their source, so it does not depend on whether they came
    // from a graph object or a node.
    void fillControls(const DCoordinate3d& position, const AxisRotation& rotation, int mirror,
                      const DCoordinate3d& scale);
    void commitObject(GraphObject& object);
    void commitNode(bool checkModified);
    void previewObject(GraphObject& object);
    void restoreObject(GraphObject& object);
    void restoreNode();
    void applyLayout();
    void showScaleRows();
    void edited(GroupChCtrl& group, bool preview);
    void axisEdited();
    void uniformClicked();
    void scaleAutomaticallyClicked();
    void addRotationClicked();
    void moveToZeroClicked();
    void setAxis(const DCoordinate3d& axis);
    void setVisible(const std::vector<QWidget*>& widgets, bool visible) const;
    std::vector<QWidget*> groupWidgets(int groupId) const;

    // Read from the controls.
    DCoordinate3d positionValue() const;
    // With the zero-axis rule.
    DCoordinate3d axisValue() const;
    double angleRadians() const;
    int mirrorValue() const;
    // With the zero and Uniform rules.
    DCoordinate3d scaleValue() const;
    bool checked(int id) const;
    void setChecked(int id, bool on);

    GroupChCtrl positionGroup_;
    GroupChCtrl rotationGroup_;
    GroupChCtrl mirrorGroup_;
    GroupChCtrl scaleGroup_;
    CheckChCtrl scaleAutomatically_;
    // The empty braces set all three pointers to null; without them the entries would have no
    // defined value until assigned.
    std::array<CNumEdit*, 3> positionEdits_{};
    std::array<CNumSpinCtrl*, 3> positionSpins_{};
    std::array<CNumEdit*, 3> axisEdits_{};
    CNumEdit* angleEdit_ = nullptr;
    std::array<CNumEdit*, 3> scaleEdits_{};
    std::array<CNumSpinCtrl*, 3> scaleSpins_{};
    LiveAttributes liveAttributes_;
    // Needs no initialiser, because the five optionals start empty.
    Saved saved_;
    // A pointer to const: the group can be read through it but not changed.
    const GroupChCtrl* sizingGroup_ = nullptr;
    bool rotationHidden_ = false;
    bool mirrorHidden_ = false;
    bool placedUnit_ = false;
    bool showConnectPosition_ = false;
    bool showMoveToZero_ = false;
    bool showConnectRotation_ = false;
    bool showAddRotation_ = false;
    bool scaleHidden_ = false;
    bool filling_ = false;
    bool spinsBound_ = false;
    bool shiftedLeft_ = false;
    bool closedBefore_ = false;
};
