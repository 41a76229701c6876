// "Create Rotation Path": a lines path on a circular arc about a centre and one of the three
// axes, each point carrying the turn of that point, so that what moves along the path turns
// with it. The animation pages open it once a name and this kind are chosen.
#pragma once

#include "Korvant3D/dialogs/DlgBase.h"
#include "Korvant3D/pages/AnimationPathRow.h"
#include "KorvantCore/graphics/DCoordinate3d.h"

#include <array>
#include <string>
#include <vector>

class CBaseEdit;
class QRadioButton;

class KORVANT_3D_API DlgEditPathRot : public DlgBase {
public:
    static constexpr int templateId = 5107;
    static constexpr int startAngleId = 5423;
    static constexpr int endAngleId = 5424;
    static constexpr int radiusId = 5426;
    static constexpr int radiusUnitId = 5425;
    // X (1, 0, 0), Y (0, 1, 0), Z (0, 0, -1).
    static constexpr std::array<int, 3> axisButtonIds = {5427, 5428, 5429};
    static constexpr std::array<int, 3> centreIds = {5430, 5431, 5432};
    static constexpr std::array<int, 3> centreUnitIds = {5433, 5434, 5435};
    // A chord never leaves its circle by more than this, in metres.
    static constexpr double chordTolerance = 0.05;
    // The last field of a point: no time.
    static constexpr double noTime = -99.99;

    enum Axis : int { xAxis, yAxis, zAxis };

    // The arc in degrees, radius and centre in metres.
    struct Arc {
        double startDegrees = 0;
        double endDegrees = 90;
        double radius = 1;
        DCoordinate3d centre;
        int axis = zAxis;
    };

    // The path goes into the object's list of that kind under the name.
    DlgEditPathRot(GraphObject& object, AnimationPathRow::Kind listKind, std::string name,
                   QWidget* parent = nullptr);
    ~DlgEditPathRot() override;

    // Runs the dialog on the object; true when OK made the path. False without showing
    // anything without an object or without a list of that kind.
    static bool createRotationPath(GraphObject* object, QWidget* parent,
                                   AnimationPathRow::Kind listKind, const std::string& name);

    // The segments of a full circle of the radius that keep within the chord tolerance.
    static int fullCircleSegments(double radius);
    // The points of the arc: x, y, z, angle (radians, -pi to pi), axis x, y, z, no time. Equal
    // start and end make a full circle from the start.
    static std::vector<std::vector<double>> arcPoints(const Arc& arc);

    // Writes the path; the dialog stays open when the list takes no path of that name.
    void OnOK() override;
    bool ShowsObjectInTitle() const override { return false; }

    CBaseEdit& startAngleEdit() const { return *startAngle_; }
    CBaseEdit& endAngleEdit() const { return *endAngle_; }
    CBaseEdit& radiusEdit() const { return *radius_; }
    CBaseEdit& centreEdit(int axis) const { return *centre_[static_cast<std::size_t>(axis)]; }
    QRadioButton& axisButton(int axis) const {
        return *axisButtons_[static_cast<std::size_t>(axis)];
    }

protected:
    void OnInitDialog() override;

private:
    Arc readArc() const;

    AnimationPathRow::Kind listKind_;
    std::string name_;
    CBaseEdit* startAngle_ = nullptr;
    CBaseEdit* endAngle_ = nullptr;
    CBaseEdit* radius_ = nullptr;
    std::array<CBaseEdit*, 3> centre_{};
    std::array<QRadioButton*, 3> axisButtons_{};
};
