// Sets the viewing direction of selected anchors of a lines path: along the path, towards an
// object, towards a position or in a given direction. On OK every selected anchor gets the
// rotation that makes it look that way.
#pragma once

#include "Korvant3D/dialogs/DlgBase.h"
#include "KorvantCore/graphics/DCoordinate3d.h"

#include <array>
#include <memory>
#include <vector>

class CBaseEdit;
class CNumEdit;
class EditPushChCtrl;
class QCheckBox;
class QComboBox;

class KORVANT_3D_API DlgEditPathViewDirection : public DlgBase {
public:
    static constexpr int templateId = 5088;
    static constexpr int modeId = 5460;
    static constexpr int backwardsId = 5461;
    static constexpr int objectGroupId = 5437;
    static constexpr int objectLabelId = 5438;
    static constexpr int objectId = 5439;
    static constexpr int objectHelpId = 0x93E00000 | objectLabelId;
    static constexpr int positionGroupId = 5440;
    static constexpr std::array<int, 3> positionLabelIds = {5441, 5445, 5449};
    static constexpr std::array<int, 3> positionIds = {5442, 5446, 5450};
    static constexpr std::array<int, 3> positionSpinIds = {5443, 5447, 5451};
    static constexpr std::array<int, 3> positionUnitIds = {5444, 5448, 5452};
    static constexpr int directionGroupId = 5453;
    static constexpr std::array<int, 3> directionLabelIds = {5454, 5456, 5458};
    static constexpr std::array<int, 3> directionIds = {5455, 5457, 5459};
    // What the browse button offers: 3D objects other than connectors and classes.
    static constexpr const char* objectFilter = "!NwArc;!:Class;:3D";

    enum Mode : int { alongPath, towardsObject, towardsPosition, inDirection };

    struct Result {
        int mode = alongPath;
        bool backwards = false;
        GraphObject* target = nullptr;
        DCoordinate3d position;
        DCoordinate3d direction{1, 0, 0};
    };

    // The anchors are rows of a lines path of the object: x, y, z, angle, axis x, y, z, time.
    explicit DlgEditPathViewDirection(GraphObject* pathObject, QWidget* parent = nullptr);
    ~DlgEditPathViewDirection() override;

    // Runs the dialog on the path's object; false on Cancel. On OK each selected index that
    // names an anchor gets its direction.
    static bool editAnchorViewDirections(GraphObject* pathObject,
                                         std::vector<std::vector<double>>& anchors,
                                         const std::vector<int>& selected);
    // The result applied to the selected anchors; indices outside the list are ignored.
    static void applyResult(const Result& result, const GraphObject* pathObject,
                            std::vector<std::vector<double>>& anchors,
                            const std::vector<int>& selected);
    // The unit vector from the anchor's position to the point; zero for the same point.
    static DCoordinate3d anchorDirectionTo(const std::vector<double>& anchor,
                                           const DCoordinate3d& point);
    // The anchor's rotation turns the x axis into the direction, keeping the z axis upright.
    static void setAnchorViewDirection(std::vector<double>& anchor, const DCoordinate3d& direction);

    bool ShowsObjectInTitle() const override { return false; }
    void ApplyValues() override;
    // Keeps the dialog open when the target object's path names no object.
    void OnOK() override;

    const Result& result() const { return result_; }
    QComboBox* modeList() const;
    QCheckBox* backwardsBox() const;
    CBaseEdit& objectField() const;
    CNumEdit* positionEdit(int axis) const { return position_[static_cast<std::size_t>(axis)]; }
    CBaseEdit* directionEdit(int axis) const { return direction_[static_cast<std::size_t>(axis)]; }
    // Shows the controls of the mode only.
    void showMode(int mode);

protected:
    void OnInitDialog() override;

private:
    GraphObject* resolveTarget() const;

    Result result_;
    std::unique_ptr<EditPushChCtrl> object_;
    std::array<CNumEdit*, 3> position_{};
    std::array<CBaseEdit*, 3> direction_{};
};
