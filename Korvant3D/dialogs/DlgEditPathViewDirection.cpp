/*
 * Collects a viewing direction in a dialog and turns it into a rotation written to the selected
 * rows of a lines path. showMode records the chosen mode in result_ and shows that mode's
 * controls, and ApplyValues later reads that mode's fields into the same result_. Once the dialog
 * is accepted, applyResult works out one direction per anchor and setAnchorViewDirection stores it
 * as an angle and axis. Those two are static and need no dialog, while the methods that read the
 * target or the number fields need the controls that OnInitDialog creates.
 */
#include "Korvant3D/dialogs/DlgEditPathViewDirection.h"

#include "Korvant3D/dialogs/DialogMessage.h"
#include "Korvant3D/dialogs/EditNumber.h"
#include "Korvant3D/dialogs/PlacedControl.h"
#include "Korvant3D/model/GraphObject.h"
#include "Korvant3D/pages/CNumEdit.h"
#include "Korvant3D/pages/CNumSpinCtrl.h"
#include "Korvant3D/scene/VectorArithmetic.h"
#include "Korvant3D/scene/VectorOperations.h"
#include "KorvantBase/PhysLength.h"
#include "KorvantCore/startup/PredestSettings.h"
#include "KorvantUI/framework/CBaseEdit.h"
#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/framework/EditPushChCtrl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

#include <limits>
#include <string>

namespace {

using ViewDirection = DlgEditPathViewDirection;
using K = DialogControlKind;
using namespace VectorArithmetic;

// One caption holds all the mode names, separated by semicolons. Their order has to match enum
// Mode, because the index in the list is used directly as the mode.
constexpr std::uint32_t modeTexts = 5460;
constexpr std::uint32_t invalidObjectMessage = 5841;
// A complete row has its time at index 7. Shorter rows are skipped, so nothing is written past
// their end.
constexpr std::size_t anchorSize = 8;

// The three groups share one place below the mode.
constexpr DialogControlRow viewDirectionRows[] = {
    {0, K::staticText, 0, 7, 9, 30, 8, u"Mode:"},
    {ViewDirection::modeId, K::comboBox, 0, 40, 7, 100, 60},
    {ViewDirection::backwardsId, K::checkBox, 0, 40, 23, 100, 10, u"Backwards"},
    {ViewDirection::objectGroupId, K::groupBox, 0, 7, 36, 180, 26, u"Target object"},
    {ViewDirection::objectLabelId, K::staticText, 0, 14, 47, 25, 8, u"Object:"},
    {ViewDirection::objectId, K::placeholder, 0, 42, 45, 138, 13},
    {ViewDirection::positionGroupId, K::groupBox, 0, 7, 36, 180, 26, u"Target position"},
    {ViewDirection::positionLabelIds[0], K::staticText, 0, 12, 47, 8, 8, u"X:"},
    {ViewDirection::positionIds[0], K::placeholder, 0, 21, 45, 28, 13},
    {ViewDirection::positionSpinIds[0], K::placeholder, 0, 49, 45, 8, 13},
    {ViewDirection::positionUnitIds[0], K::staticText, 0, 58, 47, 8, 8},
    {ViewDirection::positionLabelIds[1], K::staticText, 0, 70, 47, 8, 8, u"Y:"},
    {ViewDirection::positionIds[1], K::placeholder, 0, 79, 45, 28, 13},
    {ViewDirection::positionSpinIds[1], K::placeholder, 0, 107, 45, 8, 13},
    {ViewDirection::positionUnitIds[1], K::staticText, 0, 116, 47, 8, 8},
    {ViewDirection::positionLabelIds[2], K::staticText, 0, 128, 47, 8, 8, u"Z:"},
    {ViewDirection::positionIds[2], K::placeholder, 0, 137, 45, 28, 13},
    {ViewDirection::positionSpinIds[2], K::placeholder, 0, 165, 45, 8, 13},
    {ViewDirection::positionUnitIds[2], K::staticText, 0, 174, 47, 8, 8},
    {ViewDirection::directionGroupId, K::groupBox, 0, 7, 36, 180, 26, u"Direction"},
    {ViewDirection::directionLabelIds[0], K::staticText, 0, 12, 47, 8, 8, u"X:"},
    {ViewDirection::directionIds[0], K::placeholder, 0, 21, 45, 40, 13},
    {ViewDirection::directionLabelIds[1], K::staticText, 0, 70, 47, 8, 8, u"Y:"},
    {ViewDirection::directionIds[1], K::placeholder, 0, 79, 45, 40, 13},
    {ViewDirection::directionLabelIds[2], K::staticText, 0, 128, 47, 8, 8, u"Z:"},
    {ViewDirection::directionIds[2], K::placeholder, 0, 137, 45, 40, 13},
    {DlgBase::okButtonId, K::button, 0, 83, 65, 50, 14, u"OK"},
    {DlgBase::cancelButtonId, K::button, 0, 137, 65, 50, 14, u"Cancel"},
};
constexpr DialogTemplate viewDirectionLayout{ViewDirection::templateId, 0, 194, 82,
                                             viewDirectionRows};

// Needs at least three values in the row; applyResult checks the sizes of the anchor and its
// neighbour before their positions are read.
DCoordinate3d positionOf(const std::vector<double>& anchor) {
    return {anchor[0], anchor[1], anchor[2]};
}

DCoordinate3d reversedIf(bool reverse, const DCoordinate3d& v) {
    return reverse ? scaled(v, -1) : v;
}

} // namespace

// The path object may be null. resolveTarget then finds no target, so OK is refused in the object
// mode, while the other modes do not need the object here.
DlgEditPathViewDirection::DlgEditPathViewDirection(GraphObject* pathObject, QWidget* parent)
    : DlgBase(templateId, false, parent) {
    DialogTemplates::add(viewDirectionLayout);
    setWindowTitle(QStringLiteral("Define View Direction"));
    if (pathObject)
        SetGraphObject(pathObject);
}

DlgEditPathViewDirection::~DlgEditPathViewDirection() = default;

bool DlgEditPathViewDirection::editAnchorViewDirections(GraphObject* pathObject,
                                                        std::vector<std::vector<double>>& anchors,
                                                        const std::vector<int>& selected) {
    DlgEditPathViewDirection dialog(pathObject);
    if (dialog.DoModal() != QDialog::Accepted)
        return false;
    // The rows are touched only after the dialog is accepted, so Cancel leaves every rotation as
    // it was.
    applyResult(dialog.result(), pathObject, anchors, selected);
    return true;
}

// Changes rotations only and never positions, so the order of the selected indices does not matter
// and a repeated index gets the same result again.
void DlgEditPathViewDirection::applyResult(const Result& result, const GraphObject* pathObject,
                                           std::vector<std::vector<double>>& anchors,
                                           const std::vector<int>& selected) {
    const int count = static_cast<int>(anchors.size());
    for (int index : selected) {
        if (index < 0 || index >= count || anchors[std::size_t(index)].size() < anchorSize)
            continue;
        std::vector<double>& anchor = anchors[std::size_t(index)];
        DCoordinate3d direction;
        switch (result.mode) {
        case alongPath: {
            // Backwards looks at the previous anchor instead of reversing the forward direction,
            // so the two differ where the path bends. With three anchors, index 2 going forwards
            // would need neighbour 3 and index 0 going backwards would need -1; such an end anchor
            // is skipped and keeps its rotation.
            const int neighbour = result.backwards ? index - 1 : index + 1;
            if (neighbour < 0 || neighbour >= count || anchors[std::size_t(neighbour)].size() < 3)
                continue;
            direction = anchorDirectionTo(anchor, positionOf(anchors[std::size_t(neighbour)]));
            break;
        }
        case towardsObject:
            if (!result.target)
                continue;
            // The target's position is requested in the frame of the path object so that it can be
            // compared with the anchor's coordinates. Here backwards means looking directly away
            // from the target.
            direction = reversedIf(result.backwards,
                                   anchorDirectionTo(anchor, GraphObject::getPositionInFrameOf(
                                                                 pathObject, result.target)));
            break;
        case towardsPosition:
            direction = reversedIf(result.backwards, anchorDirectionTo(anchor, result.position));
            break;
        default:
            // The given direction is passed on as typed, without being normalised, and is the same
            // for each selected anchor.
            direction = reversedIf(result.backwards, result.direction);
            break;
        }
        setAnchorViewDirection(anchor, direction);
    }
}

// From an anchor at (1, 2, 0) to the point (4, 6, 0) the difference is (3, 4, 0) with length 5,
// which gives (0.6, 0.8, 0).
DCoordinate3d DlgEditPathViewDirection::anchorDirectionTo(const std::vector<double>& anchor,
                                                          const DCoordinate3d& point) {
    return normalisedOrSelf(minus(point, positionOf(anchor)));
}

// Combines two turns: a yaw about z from the x axis to the horizontal heading, then a pitch up or
// down from that heading. With no roll added, the view stays upright. Only entries 3 to 6 are
// written; position and time are kept.
void DlgEditPathViewDirection::setAnchorViewDirection(std::vector<double>& anchor,
                                                      const DCoordinate3d& direction) {
    if (anchor.size() < anchorSize)
        return;
    const DCoordinate3d d = direction;
    // Straight up or down has no heading of its own: it pitches from the x axis.
    const DCoordinate3d level = normalisedOrSelf({d.x, d.y, 0});
    const DCoordinate3d q = isZero(level) ? DCoordinate3d{1, 0, 0} : level;
    const double yaw = angleBetweenVectors({1, 0, 0}, q);
    const double pitch = angleBetweenVectors(q, d);
    Matrix4d turn;
    // The angle carries no side, so the sign comes from d.y: direction (0, -1, 0) has a yaw of 90
    // degrees and is turned by -90.
    rotateMatrix(turn, {0, 0, 1}, d.y < 0 ? -yaw : yaw);
    // The pitch axis is horizontal and square to the heading. For direction (1, 0, 1) the heading
    // is x, the axis is y and the pitch is 45 degrees. A positive turn about y would lower the x
    // axis, so looking up takes the negative angle.
    rotateMatrix(turn, normalisedOrSelf(cross({0, 0, 1}, q)), d.z < 0 ? pitch : -pitch);
    DCoordinate3d axis{0, 0, -1};
    double angle = 0;
    getMatrixAxisAngle(turn, axis, angle);
    anchor[3] = angle;
    anchor[4] = axis.x;
    anchor[5] = axis.y;
    anchor[6] = axis.z;
}

// Null when the control is missing or of another type; callers check before use.
QComboBox* DlgEditPathViewDirection::modeList() const {
    return qobject_cast<QComboBox*>(control(modeId));
}

QCheckBox* DlgEditPathViewDirection::backwardsBox() const {
    return qobject_cast<QCheckBox*>(control(backwardsId));
}

// Valid only after OnInitDialog, which creates object_.
CBaseEdit& DlgEditPathViewDirection::objectField() const {
    return object_->field();
}

void DlgEditPathViewDirection::OnInitDialog() {
    DlgBase::OnInitDialog();
    object_ = std::make_unique<EditPushChCtrl>();
    object_->createControl(*this, objectId, objectHelpId);
    object_->field().setObjFilter(objectFilter);
    object_->field().setEditType(CObjectEdit::objectPaths);
    const QString unit = QString::fromUtf8(PredestSettings::lengthUnitInEffect().name);
    for (std::size_t axis = 0; axis < position_.size(); ++axis) {
        position_[axis] = placeControl(*this, positionIds[axis], new CNumEdit);
        auto* spin = placeControl(*this, positionSpinIds[axis], new CNumSpinCtrl);
        spin->attachToEdit(*position_[axis]);
        // lowest() is needed here because min() of a double is the smallest positive value and
        // would shut out negative coordinates.
        spin->SetValueRange(std::numeric_limits<double>::lowest(),
                            std::numeric_limits<double>::max());
        spin->SetStep(0.1);
        position_[axis]->SetLengthValue(0);
        if (auto* label = qobject_cast<QLabel*>(control(positionUnitIds[axis])))
            label->setText(unit);
        direction_[axis] = placeControl(*this, directionIds[axis], new CBaseEdit);
        direction_[axis]->setCharSet(ValidSyntax::floatingPoint);
        // The fields start at (1, 0, 0), the same default direction as in Result.
        direction_[axis]->setText(axis == 0 ? QStringLiteral("1") : QStringLiteral("0"));
    }
    if (QComboBox* modes = modeList()) {
        for (const QString& text : DialogMessage::caption(modeTexts).split(u';'))
            modes->addItem(text);
        modes->setCurrentIndex(alongPath);
        // Connected only after the list is filled and preset, so filling it does not call
        // showMode.
        connect(modes, &QComboBox::currentIndexChanged, this, [this](int mode) { showMode(mode); });
    }
    // Called by hand because no signal has arrived yet. It hides the three overlapping groups,
    // none of which belongs to the first mode.
    showMode(alongPath);
}

// Besides switching the controls it stores the mode, which ApplyValues and OnOK rely on. Controls
// that do not exist are passed over.
void DlgEditPathViewDirection::showMode(int mode) {
    result_.mode = mode;
    const auto show = [this](int id, bool on) {
        if (QWidget* widget = control(id))
            widget->setVisible(on);
    };
    for (int id : {objectGroupId, objectLabelId})
        show(id, mode == towardsObject);
    // The object field is a composite control with its own setVisible. It is null until
    // OnInitDialog has created it.
    if (object_)
        object_->setVisible(mode == towardsObject);
    show(positionGroupId, mode == towardsPosition);
    show(directionGroupId, mode == inDirection);
    for (std::size_t axis = 0; axis < 3; ++axis) {
        for (int id : {positionLabelIds[axis], positionIds[axis], positionSpinIds[axis],
                       positionUnitIds[axis]})
            show(id, mode == towardsPosition);
        for (int id : {directionLabelIds[axis], directionIds[axis]})
            show(id, mode == inDirection);
    }
}

// Null when there is no path object, when the field is empty or when the path leads to no object.
// The search starts from the path object.
GraphObject* DlgEditPathViewDirection::resolveTarget() const {
    GraphObject* pathObject = GetGraphObject();
    const std::string path = object_->GetEditFieldUtf8();
    return pathObject && !path.empty() ? pathObject->findByPath(path.c_str()) : nullptr;
}

// Reads only the fields of the current mode; the values of the other modes stay as they were,
// which is harmless because applyResult looks at the mode first.
void DlgEditPathViewDirection::ApplyValues() {
    if (QCheckBox* box = backwardsBox())
        result_.backwards = box->isChecked();
    // Converts the typed lengths from the unit in effect. With a factor of 0.001, a field showing
    // 2500 gives 2.5. Directions have no unit and are not scaled.
    const double factor = PhysLength::getCalcPropFactor();
    switch (result_.mode) {
    case towardsObject:
        result_.target = resolveTarget();
        break;
    case towardsPosition:
        result_.position = {position_[0]->GetValue() * factor, position_[1]->GetValue() * factor,
                            position_[2]->GetValue() * factor};
        break;
    case inDirection:
        result_.direction = {numberIn(*direction_[0]), numberIn(*direction_[1]),
                             numberIn(*direction_[2])};
        break;
    default:
        break;
    }
}

void DlgEditPathViewDirection::OnOK() {
    // Checked before the base class handles OK, so a wrong path shows the message and leaves the
    // dialog open for correction.
    if (result_.mode == towardsObject && !resolveTarget()) {
        DialogMessage::notify(invalidObjectMessage);
        return;
    }
    DlgBase::OnOK();
}
