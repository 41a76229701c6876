/*
 * Turns an angular span, a radius, an axis and a centre into a rotation path and adds it to an
 * object's animation list. createRotationPath() checks that the list exists and runs the dialog.
 * On OK, readArc() collects the fields in metres and degrees, arcPoints() divides the arc finely
 * enough for the chord tolerance, and arcPoint() builds the single points. The name is given by
 * the caller and isn't edited here.
 */
#include "Korvant3D/dialogs/DlgEditPathRot.h"

#include "Korvant3D/dialogs/DialogMessage.h"
#include "Korvant3D/dialogs/EditNumber.h"
#include "Korvant3D/dialogs/PlacedControl.h"
#include "Korvant3D/model/AngleUnits.h"
#include "Korvant3D/model/AttrIndexedAnimations.h"
#include "KorvantBase/PhysLength.h"
#include "KorvantCore/graphics/CurveMath.h"
#include "KorvantCore/startup/PredestSettings.h"
#include "KorvantUI/framework/CBaseEdit.h"
#include "KorvantUI/framework/DialogTemplate.h"

#include <QLabel>
#include <QRadioButton>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace {

using Row = DialogControlRow;
using K = DialogControlKind;
using PathRot = DlgEditPathRot;

constexpr std::uint32_t duplicateNameMessage = 5853;
// Below this radius every chord is within the tolerance already.
constexpr double pointRadius = 0.000001;

constexpr Row pathRotRows[] = {
    {0, K::groupBox, 0, 7, 7, 150, 46, u"Span"},
    {0, K::staticText, 0, 14, 20, 50, 8, u"Start angle:"},
    {PathRot::startAngleId, K::placeholder, 0, 70, 18, 60, 12},
    {0, K::staticText, 0, 134, 20, 10, 8, u"\u00B0"},
    {0, K::staticText, 0, 14, 36, 50, 8, u"End angle:"},
    {PathRot::endAngleId, K::placeholder, 0, 70, 34, 60, 12},
    {0, K::staticText, 0, 134, 36, 10, 8, u"\u00B0"},
    {0, K::staticText, 0, 14, 62, 50, 8, u"Radius:"},
    {PathRot::radiusId, K::placeholder, 0, 70, 60, 60, 12},
    {PathRot::radiusUnitId, K::staticText, 0, 134, 62, 20, 8},
    {0, K::groupBox, 0, 7, 80, 150, 52, u"Axis"},
    {PathRot::axisButtonIds[0], K::placeholder, 0, 14, 91, 100, 10, u"X (1, 0, 0)"},
    {PathRot::axisButtonIds[1], K::placeholder, 0, 14, 103, 100, 10, u"Y (0, 1, 0)"},
    {PathRot::axisButtonIds[2], K::placeholder, 0, 14, 115, 100, 10, u"Z (0, 0, -1)"},
    {0, K::groupBox, 0, 7, 138, 150, 62, u"Center"},
    {0, K::staticText, 0, 14, 151, 20, 8, u"X:"},
    {PathRot::centreIds[0], K::placeholder, 0, 40, 149, 90, 12},
    {PathRot::centreUnitIds[0], K::staticText, 0, 134, 151, 20, 8},
    {0, K::staticText, 0, 14, 167, 20, 8, u"Y:"},
    {PathRot::centreIds[1], K::placeholder, 0, 40, 165, 90, 12},
    {PathRot::centreUnitIds[1], K::staticText, 0, 134, 167, 20, 8},
    {0, K::staticText, 0, 14, 183, 20, 8, u"Z:"},
    {PathRot::centreIds[2], K::placeholder, 0, 40, 181, 90, 12},
    {PathRot::centreUnitIds[2], K::staticText, 0, 134, 183, 20, 8},
    {DlgBase::okButtonId, K::button, 0, 164, 7, 50, 14, u"OK"},
    {DlgBase::cancelButtonId, K::button, 0, 164, 25, 50, 14, u"Cancel"},
};
constexpr DialogTemplate pathRotLayout{PathRot::templateId, 0, 221, 207, pathRotRows};

// Lengths are typed in the unit in effect, while Arc holds metres.
double metresIn(const CBaseEdit& edit) {
    return numberIn(edit) * PhysLength::getCalcPropFactor();
}

// A point is eight numbers in fixed order: position, angle in radians, axis direction and a time
// that is not set. In all three cases a growing angle turns right-handed about the stored axis.
// For the Z choice that axis is (0, 0, -1), so radius 2 about the origin starts at (2, 0, 0) and
// reaches (0, -2, 0) at 90 degrees.
std::vector<double> arcPoint(const PathRot::Arc& arc, double angle) {
    const double r = arc.radius;
    const DCoordinate3d& c = arc.centre;
    switch (arc.axis) {
    case PathRot::xAxis:
        return {c.x,
                c.y + r * std::cos(angle),
                c.z + r * std::sin(angle),
                angle,
                1,
                0,
                0,
                PathRot::noTime};
    case PathRot::yAxis:
        return {c.x - r * std::sin(angle),
                c.y,
                c.z - r * std::cos(angle),
                angle,
                0,
                1,
                0,
                PathRot::noTime};
    default:
        return {c.x + r * std::cos(angle),
                c.y - r * std::sin(angle),
                c.z,
                angle,
                0,
                0,
                -1,
                PathRot::noTime};
    }
}

} // namespace

DlgEditPathRot::DlgEditPathRot(GraphObject& object, AnimationPathRow::Kind listKind,
                               std::string name, QWidget* parent)
    : DlgBase(templateId, false, parent), listKind_(listKind), name_(std::move(name)) {
    DialogTemplates::add(pathRotLayout);
    setWindowTitle(QStringLiteral("Create Rotation Path"));
    SetGraphObject(&object);
}

DlgEditPathRot::~DlgEditPathRot() = default;

bool DlgEditPathRot::createRotationPath(GraphObject* object, QWidget* parent,
                                        AnimationPathRow::Kind listKind, const std::string& name) {
    // Checked before the dialog opens, so the user isn't asked for values that have nowhere to go.
    if (!object || !AnimationPathRow::pathListOf(*object, listKind))
        return false;
    DlgEditPathRot dialog(*object, listKind, name, parent);
    return dialog.DoModal() == QDialog::Accepted;
}

int DlgEditPathRot::fullCircleSegments(double radius) {
    int segments = 3;
    if (std::abs(radius) < pointRadius)
        return segments;
    // The left side is the greatest gap between a chord and its arc: at radius 1 it is 0.5 for 3
    // segments and about 0.29 for 4. The count grows 3, 4, 6, 9, 13, 19, rounded down; starting
    // from 3, each step adds at least one.
    while ((1 - std::cos(std::numbers::pi / segments)) * radius > chordTolerance)
        segments = static_cast<int>(segments * 1.5);
    return segments;
}

std::vector<std::vector<double>> DlgEditPathRot::arcPoints(const Arc& arc) {
    // Equal angles mean a full turn and not an empty arc: 30 to 30 becomes 30 to 390.
    const double endDegrees =
        arc.startDegrees == arc.endDegrees ? arc.startDegrees + 360 : arc.endDegrees;
    // The span keeps its sign, so an end below the start runs the path backwards; the share below
    // uses the absolute value because it serves for counting.
    const double span = (endDegrees - arc.startDegrees) * radiansPerDegree;
    const int circle = fullCircleSegments(arc.radius);
    // The share of the circle in degrees, where a whole circle comes out whole.
    const double share = std::abs(endDegrees - arc.startDegrees) / 360;
    // If a circle takes 42 segments, 0 to 90 degrees needs 10.5, rounded up to 11. The minimum of
    // 2 gives even a tiny arc a point between its ends and keeps the divisor below above 0.
    const int count = std::max(2, static_cast<int>(std::ceil(circle * share)));
    const double step = span / count;
    const double start = arc.startDegrees * radiansPerDegree;
    std::vector<std::vector<double>> points;
    points.reserve(static_cast<std::size_t>(count) + 1);
    // Both ends are included, so 11 segments give 12 points. Each angle is calculated from the
    // start, so rounding errors don't add up along the arc.
    for (int i = 0; i <= count; ++i)
        points.push_back(arcPoint(arc, CurveMath::normalizeAngle(start + i * step)));
    return points;
}

// The fields are created and given their starting values before the base initialisation runs. They
// start with a quarter circle of radius 1, in the unit in effect, about the origin.
void DlgEditPathRot::OnInitDialog() {
    const auto makeEdit = [this](int id, ValidSyntax::Set set, const char* text) {
        auto* edit = placeControl(*this, id, new CBaseEdit);
        edit->setCharSet(set);
        edit->setText(QString::fromLatin1(text));
        return edit;
    };
    startAngle_ = makeEdit(startAngleId, ValidSyntax::floatingPoint, "0");
    endAngle_ = makeEdit(endAngleId, ValidSyntax::floatingPoint, "90");
    radius_ = makeEdit(radiusId, ValidSyntax::nonNegativeFloat, "1");
    for (std::size_t axis = 0; axis < centre_.size(); ++axis)
        centre_[axis] = makeEdit(centreIds[axis], ValidSyntax::floatingPoint, "0");
    for (std::size_t axis = 0; axis < axisButtons_.size(); ++axis)
        axisButtons_[axis] = placeRadioButton(*this, axisButtonIds[axis]);
    // The axis constants double as button indices, and readArc() turns the checked index straight
    // back into an axis. The order of axisButtonIds must therefore match them.
    axisButtons_[zAxis]->setChecked(true);
    const QString unit = QString::fromUtf8(PredestSettings::lengthUnitInEffect().name);
    for (int id : {radiusUnitId, centreUnitIds[0], centreUnitIds[1], centreUnitIds[2]})
        if (auto* label = qobject_cast<QLabel*>(control(id)))
            label->setText(unit);
    DlgBase::OnInitDialog();
}

DlgEditPathRot::Arc DlgEditPathRot::readArc() const {
    Arc arc;
    arc.startDegrees = numberIn(*startAngle_);
    arc.endDegrees = numberIn(*endAngle_);
    arc.radius = metresIn(*radius_);
    arc.centre = {metresIn(*centre_[0]), metresIn(*centre_[1]), metresIn(*centre_[2])};
    for (std::size_t axis = 0; axis < axisButtons_.size(); ++axis)
        if (axisButtons_[axis]->isChecked())
            arc.axis = static_cast<int>(axis);
    return arc;
}

void DlgEditPathRot::OnOK() {
    GraphObject* object = GetGraphObject();
    AttrIndexedAnimations* list =
        object ? AnimationPathRow::pathListOf(*object, listKind_) : nullptr;
    // Returning without the base call leaves the dialog open and the object unchanged. The same
    // holds for a name already in the list.
    if (!list)
        return;
    if (list->animationIndex(name_.c_str()) >= 0) {
        DialogMessage::notify(duplicateNameMessage, {name_.c_str()});
        return;
    }
    // The list is made the object's own before the path goes in, and the notification follows the
    // addition so that it reports a list already holding the new path.
    list->makeOwn(false);
    list->addAnimation(name_.c_str(), arcPoints(readArc()));
    list->notifyAfterChange(nullptr);
    // Accepting comes last, so createRotationPath() returns true only once the path has been
    // added.
    DlgBase::OnOK();
}
