// The "MU Animation" page: the paths along which moving units are shown on an object, or the
// area on which they stand, the object that supplies the animation, and for extrusion objects
// a fixed offset of the units and the gravity mode. Adding, renaming and deleting a path and
// every change of the area change the object at once; Cancel gives it back the list and the
// area it had before the first such change. The rest is written on OK.
#pragma once

#include "Korvant3D/pages/AnimationPathsPage.h"
#include "Korvant3D/pages/MUAreaControls.h"
#include "KorvantUI/framework/CheckChCtrl.h"
#include "KorvantUI/framework/EditChCtrl.h"

#include <array>
#include <optional>

class CNumEdit;

class KORVANT_3D_API CPropPageMUAnimation : public AnimationPathsPage {
public:
    static constexpr int templateId = 5106;
    static constexpr int animationObjectId = 5346;
    static constexpr std::array<int, 2> animationObjectRowIds = {5345, 5346};
    static constexpr int offsetGroupId = 5363;
    static constexpr std::array<int, 3> offsetEditIds = {5352, 5356, 5360};
    static constexpr std::array<int, 3> offsetUnitIds = {5354, 5358, 5362};
    static constexpr int gravityId = 5374;

    explicit CPropPageMUAnimation(DlgObjProperties& host);
    ~CPropPageMUAnimation() override;

    Kind pageKind() const override { return Kind::muAnimation; }
    void CommitValues() override;
    void LoadValues() override;
    QSize GetMinimumSize() const override;
    std::uint32_t GetTabColor() const override { return muAnimationTab; }
    void InitPage(bool first) override;
    void OnHostCancel() override;
    void DiscardUndoData() override;

    // The store form chosen on the store's appearance page, or none when the form was
    // inherited again: the area follows it.
    void storeTypeChanged(std::optional<char> type) { area_.storeTypeChanged(type); }
    MUAreaControls& area() { return area_; }

    static void pathsChangedOutside(const GraphObject& object) {
        AnimationPathsPage::pathsChangedOutside(object, AnimationPathRow::muPaths);
    }
    // The object's MU animation area changed: every open page of the object shows it.
    static void areaChangedOutside(const GraphObject& object);

    EditChCtrl& animationObject() { return animationObject_; }
    GroupChCtrl& offsetGroup() { return offsetGroup_; }
    CheckChCtrl& gravity() { return gravity_; }
    CNumEdit& offsetEdit(int axis) const { return *offsetEdits_[axis]; }

protected:
    bool OnInitDialog() override;
    // A new path starts on top of the object's box.
    PolylinePoints firstPoints(AnimationPathRow::Type type) const override;
    // An extrusion object makes its paths along its own path.
    bool isGeneratedPath(const std::string& name) const override;

private:
    // The area's controls in the place of the paths', or the paths'.
    void showArea(bool shown);
    bool isExtrusion() const;
    // The object has a core object of its own and is no frame.
    bool namesAnimationObject() const;

    MUAreaControls area_;
    EditChCtrl animationObject_;
    GroupChCtrl offsetGroup_;
    CheckChCtrl gravity_;
    std::array<CNumEdit*, 3> offsetEdits_{};
    bool filling_ = false;
};
