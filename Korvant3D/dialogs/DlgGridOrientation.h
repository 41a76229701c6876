// Places the snapping grid of one 3D view: its origin and the plane it lies in. Every change
// applies to the view at once; there is nothing to confirm. One per view, closed with it.
#pragma once

#include "Korvant3D/dialogs/DlgBase.h"

#include <array>

class CNumEdit;
class OptView;
class QRadioButton;

class KORVANT_3D_API DlgGridOrientation : public DlgBase {
public:
    static constexpr int templateId = 5004;
    static constexpr std::array<int, 3> originIds = {5149, 5151, 5153};
    static constexpr std::array<int, 3> spinIds = {5578, 5579, 5580};
    static constexpr std::array<int, 3> unitIds = {5150, 5152, 5154};
    static constexpr int sceneOriginId = 5155;
    static constexpr int objectOriginId = 5156;
    // By the plane code: 0 the YZ plane, 1 the XZ plane, 2 the XY plane.
    static constexpr std::array<int, 3> planeIds = {5158, 5159, 5157};

    explicit DlgGridOrientation(OptView& view, QWidget* parent = nullptr);

    // The view's dialog comes to the top, or a new one opens; null when none could.
    static DlgGridOrientation* openGridOrientationDialog(OptView& view);
    // The open dialog of the view; null for none.
    static DlgGridOrientation* findFor(const OptView& view);

    // The view's grid origin in the model's unit and its plane.
    void LoadValues() override;

    CNumEdit* originEdit(int axis) const { return origin_[static_cast<std::size_t>(axis)]; }
    QRadioButton* planeButton(int code) const { return planes_[static_cast<std::size_t>(code)]; }
    OptView& view() const { return view_; }
    // The controls into the view; the planning view keeps its grid in the XY plane.
    void apply();
    void onSceneOrigin();
    // The origin of the one object selected in the view, in the coordinates of the shown one.
    void onObjectOrigin();

protected:
    void OnInitDialog() override;

private:
    void showOrigin(const DCoordinate3d& metres);

    OptView& view_;
    bool initialised_ = false;
    std::array<CNumEdit*, 3> origin_{};
    std::array<QRadioButton*, 3> planes_{};
};
