/*
 * Shows and edits the position, rotation, mirroring and scale of either a GraphObject, through its
 * attributes, or a scene node, through its matrix or an entry in its owner's state settings.
 * Loading, previewing, committing and cancelling each ask GetGraphObject and then take the object
 * or the node branch. Edits raise the change flag of their group and ask the host for a preview;
 * the first preview copies the old values to saved_, from which Cancel restores them. While
 * loading and committing write to the fields, filling_ mutes the edit handlers.
 */
#include "Korvant3D/pages/CPropPageTransformation.h"

#include "Korvant3D/dialogs/DlgAddRotation.h"
#include "Korvant3D/dialogs/DlgNodeProperties.h"
#include "Korvant3D/dialogs/DlgObjProperties.h"
#include "Korvant3D/dialogs/DlgSingleProperty.h"
#include "Korvant3D/model/AngleUnits.h"
#include "Korvant3D/model/Attr.h"
#include "Korvant3D/model/Attribute_Bool.h"
#include "Korvant3D/model/Attribute_Coordinate.h"
#include "Korvant3D/model/Attribute_Int.h"
#include "Korvant3D/model/Attribute_Rotation.h"
#include "Korvant3D/model/GraphObject.h"
#include "Korvant3D/model/MUAnimationAreaGeometry.h"
#include "Korvant3D/model/MovableObject.h"
#include "Korvant3D/model/NwObjFolder3D.h"
#include "Korvant3D/pages/CNumEdit.h"
#include "Korvant3D/pages/CNumSpinCtrl.h"
#include "Korvant3D/scene/KvPath.h"
#include "Korvant3D/scene/KvStateGroup.h"
#include "Korvant3D/scene/NodeTransforms.h"
#include "Korvant3D/scene/OptViewList.h"
#include "Korvant3D/scene/StateDisplay.h"
#include "Korvant3D/scene/VectorOperations.h"
#include "KorvantBase/PhysLength.h"
#include "KorvantCore/startup/PredestSettings.h"
#include "KorvantUI/framework/DialogTemplate.h"
#include "platform/jt/JtGroup.h"
#include "platform/jt/JtNode.h"

#include <QAbstractButton>
#include <QLineEdit>

#include <cmath>
#include <limits>

namespace {

using Row = DialogControlRow;
using K = DialogControlKind;
using TransformationPage = CPropPageTransformation;

constexpr double transformNearZero = 1e-6;
constexpr const char16_t* transformConnectCaption = u"Connect 2D <\u2212> 3D";

// Some rows share a place on purpose: the position link box with "Move to Zero", and the rotation
// link box with "Add Rotation". The load methods set the show flags so that at most one of each
// pair is visible.
constexpr Row transformationRows[] = {
    {TransformationPage::positionGroupId, K::placeholder, 0, 7, 7, 140, 82, u"Position"},
    {5529, K::staticText, 0, 14, 22, 12, 8, u"X:"},
    {5496, K::placeholder, 0, 28, 20, 70, 12},
    {5578, K::placeholder, 0, 98, 20, 10, 12},
    {5530, K::staticText, 0, 110, 22, 30, 8, u""},
    {5531, K::staticText, 0, 14, 38, 12, 8, u"Y:"},
    {5497, K::placeholder, 0, 28, 36, 70, 12},
    {5579, K::placeholder, 0, 98, 36, 10, 12},
    {5532, K::staticText, 0, 110, 38, 30, 8, u""},
    {5533, K::staticText, 0, 14, 54, 12, 8, u"Z:"},
    {5498, K::placeholder, 0, 28, 52, 70, 12},
    {5580, K::placeholder, 0, 98, 52, 10, 12},
    {5534, K::staticText, 0, 110, 54, 30, 8, u""},
    {TransformationPage::connectPositionId, K::checkBox, 0, 14, 70, 120, 10,
     transformConnectCaption},
    {TransformationPage::moveToZeroId, K::button, 0, 14, 68, 60, 14, u"Move to Zero"},
    {TransformationPage::scaleAutomaticallyId, K::placeholder, 0, 7, 93, 140, 12,
     u"Scale automatically"},
    {TransformationPage::rotationGroupId, K::placeholder, 0, 153, 7, 140, 102, u"Rotation"},
    {5526, K::staticText, 0, 160, 22, 34, 8, u"Angle:"},
    {5245, K::placeholder, 0, 196, 20, 60, 12},
    {5527, K::staticText, 0, 258, 22, 8, 8, u"\u00B0"},
    {5523, K::staticText, 0, 160, 38, 34, 8, u"Axis X:"},
    {5514, K::placeholder, 0, 196, 36, 60, 12},
    {5517, K::button, 0, 258, 36, 14, 12, u"<"},
    {5524, K::staticText, 0, 160, 54, 34, 8, u"Axis Y:"},
    {5515, K::placeholder, 0, 196, 52, 60, 12},
    {5518, K::button, 0, 258, 52, 14, 12, u"<"},
    {5525, K::staticText, 0, 160, 70, 34, 8, u"Axis Z:"},
    {5516, K::placeholder, 0, 196, 68, 60, 12},
    {5519, K::button, 0, 258, 68, 14, 12, u"<"},
    {TransformationPage::connectRotationId, K::checkBox, 0, 160, 90, 120, 10,
     transformConnectCaption},
    {TransformationPage::addRotationId, K::button, 0, 160, 88, 60, 14, u"Add Rotation"},
    {TransformationPage::mirrorGroupId, K::placeholder, 0, 299, 7, 110, 54, u"Mirror"},
    {5501, K::checkBox, 0, 306, 20, 90, 10, u"YZ plane"},
    {5502, K::checkBox, 0, 306, 32, 90, 10, u"XZ plane"},
    {5503, K::checkBox, 0, 306, 44, 90, 10, u"XY plane"},
    {TransformationPage::scaleGroupId, K::placeholder, 0, 299, 65, 110, 80, u"Scale"},
    {TransformationPage::uniformId, K::checkBox, 0, 306, 78, 90, 10, u"Uniform"},
    {5508, K::staticText, 0, 306, 94, 12, 8, u"X:"},
    {5509, K::placeholder, 0, 320, 92, 60, 12},
    {5505, K::placeholder, 0, 380, 92, 10, 12},
    {5510, K::staticText, 0, 306, 110, 12, 8, u"Y:"},
    {5511, K::placeholder, 0, 320, 108, 60, 12},
    {5506, K::placeholder, 0, 380, 108, 10, 12},
    {5512, K::staticText, 0, 306, 126, 12, 8, u"Z:"},
    {5513, K::placeholder, 0, 320, 124, 60, 12},
    {5507, K::placeholder, 0, 380, 124, 10, 12},
};
constexpr DialogTemplate transformationLayout{TransformationPage::templateId, 0, 416, 150,
                                              transformationRows};

constexpr std::array<int, 3> positionLabelIds = {5529, 5531, 5533};
constexpr std::array<int, 3> unitLabelIds = {5530, 5532, 5534};
// The id 5519, the third axis button, is not in this list; groupWidgets adds it separately.
constexpr std::array<int, 7> rotationLabelIds = {5526, 5527, 5523, 5524, 5525, 5517, 5518};
constexpr std::array<DCoordinate3d, 3> axisButtonAxes = {{{1, 0, 0}, {0, 1, 0}, {0, 0, -1}}};
// Entry i is the bit for mirrorCheckIds[i], so mirrorValue and fillControls can use one index for
// the box and its bit.
constexpr std::array<int, 3> mirrorBits = {mirrorX, mirrorY, mirrorZ};

bool transformNearlyZero(double value) {
    // The limits are exclusive: 0.0000005 counts as zero, 0.000001 does not.
    return value > -transformNearZero && value < transformNearZero;
}

bool transformNearlyEqual(double a, double b) {
    // Compares the absolute difference, not a relative one, so very large factors have to agree as
    // closely as small ones.
    return transformNearlyZero(a - b);
}

bool isMovableKind(const GraphObject& object) {
    return object.isKindOf(MovableObject::myClass);
}

bool isFolderKind(const GraphObject& object) {
    return object.isKindOf(NwObjFolder3D::myClass);
}

// A unit that sits in a station: its place is the station's business.
bool isPlacedUnit(const GraphObject& object) {
    // The parent must exist and must not be a folder: the same unit lying directly in a folder has
    // a position that can be edited here.
    return isMovableKind(object) && object.hasRealOrigin() && object.parent() &&
           !isFolderKind(*object.parent());
}

bool isAuxiliary(const GraphObject& object) {
    return object.hasFlag(GraphObject::notCopiedWithParent);
}

bool scalesItself(const GraphObject& object) {
    return object.isMemberOf(MovableObject::myClass);
}

template <class Kind> Kind* transformSetting(const GraphObject& object, int index) {
    Attribute* found = object.attribute(index);
    // The class must match exactly, which is what makes the static cast valid; an attribute of a
    // derived class gives null, like a missing one.
    return found && found->getMetaClass() == &Kind::myClass ? static_cast<Kind*>(found) : nullptr;
}

DCoordinate3d worldPosition(GraphObject& object) {
    GraphObject::Matrix4 world;
    object.getWorldMatrix(world);
    // The translation stands in the fourth row of the matrix, not in the fourth column.
    return {world(3, 0), world(3, 1), world(3, 2)};
}

double metresPerUnit() {
    return PhysLength::getCalcPropFactor();
}

// Mirrored (factors negated by the bits), scaled, turned, moved.
Matrix4d nodeMatrix(const DCoordinate3d& position, const AxisRotation& rotation,
                    const DCoordinate3d& scale, int mirror) {
    return makeScaledAxisAngleTransform(position, rotation, scale, mirror);
}

DCoordinate3d signedScale(DCoordinate3d scale, int mirror) {
    // Puts the mirror bits back into the signs, as the state settings store them: 2, 1, 1 with
    // mirrorX gives -2, 1, 1. readStateEntry does the reverse.
    if (mirror & mirrorX)
        scale.x = -scale.x;
    if (mirror & mirrorY)
        scale.y = -scale.y;
    if (mirror & mirrorZ)
        scale.z = -scale.z;
    return scale;
}

// The position and scale of the state display in use; the scale as magnitudes and mirror bits.
void readStateEntry(const StateSettings& value, DCoordinate3d& position, DCoordinate3d& scale,
                    int& mirror) {
    // Types count from 1 and entries from 0, so type 3 uses entry 2; type 0 also uses entry 0, and
    // without the test the subtraction would wrap around.
    const std::size_t entry = value.type > 0 ? value.type - 1u : 0u;
    // An entry beyond the end leaves the caller's values as they were, so callers set position,
    // unit scale and mirror 0 beforehand.
    if (entry < value.positions.size())
        position = value.positions[entry];
    if (entry < value.scales.size()) {
        const DCoordinate3d& stored = value.scales[entry];
        // A stored -2, 1, 1 is split into the factors 2, 1, 1 and the bit mirrorX, so that the
        // Mirror boxes and the Scale fields can be shown separately.
        scale = {std::abs(stored.x), std::abs(stored.y), std::abs(stored.z)};
        mirror = (stored.x < 0 ? mirrorX : 0) | (stored.y < 0 ? mirrorY : 0) |
                 (stored.z < 0 ? mirrorZ : 0);
    }
}

} // namespace

CPropPageTransformation::CPropPageTransformation(DlgObjProperties& host)
    : PropPageNodeBase(templateId, host) {
    DialogTemplates::add(transformationLayout);
    setWindowTitle(QStringLiteral("Transformation"));
}

CPropPageTransformation::~CPropPageTransformation() = default;

bool CPropPageTransformation::checked(int id) const {
    // A control that is absent counts as not checked.
    const QAbstractButton* box = button(id);
    return box && box->isChecked();
}

void CPropPageTransformation::setChecked(int id, bool on) {
    if (QAbstractButton* box = button(id))
        box->setChecked(on);
}

bool CPropPageTransformation::OnInitDialog() {
    for (auto [group, id] :
         {std::pair{&positionGroup_, positionGroupId}, std::pair{&rotationGroup_, rotationGroupId},
          std::pair{&mirrorGroup_, mirrorGroupId}, std::pair{&scaleGroup_, scaleGroupId}})
        group->createControl(*this, id, static_cast<int>(contextBase + id));
    scaleAutomatically_.createControl(*this, scaleAutomaticallyId,
                                      static_cast<int>(contextBase + scaleAutomaticallyId));
    const auto makeEdit = [this](int id) {
        // The edit is created without a parent and handed to placeOver together with the id of the
        // placeholder it covers.
        auto* edit = new CNumEdit;
        placeOver(*edit, id);
        edit->show();
        return edit;
    };
    const auto makeSpin = [this](int id) {
        auto* spin = new CNumSpinCtrl;
        placeOver(*spin, id);
        spin->show();
        return spin;
    };
    // Index 0, 1, 2 stands for X, Y, Z in these arrays and in the id lists; the other methods rely
    // on this order.
    for (int axis = 0; axis < 3; ++axis) {
        positionEdits_[axis] = makeEdit(positionEditIds[axis]);
        positionSpins_[axis] = makeSpin(positionSpinIds[axis]);
        axisEdits_[axis] = makeEdit(axisEditIds[axis]);
        scaleEdits_[axis] = makeEdit(scaleEditIds[axis]);
        scaleSpins_[axis] = makeSpin(scaleSpinIds[axis]);
    }
    angleEdit_ = makeEdit(angleEditId);

    for (CNumEdit* edit : positionEdits_)
        QObject::connect(edit, &QLineEdit::textChanged, this,
                         [this] { edited(positionGroup_, true); });
    for (CNumEdit* edit : scaleEdits_)
        QObject::connect(edit, &QLineEdit::textChanged, this,
                         [this] { edited(scaleGroup_, true); });
    for (CNumEdit* edit : axisEdits_)
        QObject::connect(edit, &QLineEdit::textChanged, this, [this] { axisEdited(); });
    // The angle shares the axis handler, since both belong to one rotation value and an angle
    // without a usable axis cannot be previewed.
    QObject::connect(angleEdit_, &QLineEdit::textChanged, this, [this] { axisEdited(); });
    for (int id : mirrorCheckIds)
        if (QAbstractButton* box = button(id))
            QObject::connect(box, &QAbstractButton::clicked, this,
                             [this] { edited(mirrorGroup_, true); });
    for (int axis = 0; axis < 3; ++axis)
        if (QAbstractButton* pick = button(axisButtonIds[axis]))
            QObject::connect(pick, &QAbstractButton::clicked, this, [this, axis] {
                // Writing the axis fields raises the change flag and the preview through
                // axisEdited. The angle is then focused and selected, so that the next typed
                // number replaces it.
                setAxis(axisButtonAxes[axis]);
                angleEdit_->setFocus();
                angleEdit_->selectAll();
            });
    if (QAbstractButton* connect = button(connectPositionId))
        QObject::connect(connect, &QAbstractButton::clicked, this,
                         [this] { positionGroup_.SetChangeFlag(true); });
    if (QAbstractButton* connect = button(connectRotationId))
        QObject::connect(connect, &QAbstractButton::clicked, this,
                         [this] { rotationGroup_.SetChangeFlag(true); });
    if (QAbstractButton* uniform = button(uniformId))
        QObject::connect(uniform, &QAbstractButton::clicked, this, [this] { uniformClicked(); });
    if (QAbstractButton* add = button(addRotationId))
        QObject::connect(add, &QAbstractButton::clicked, this, [this] { addRotationClicked(); });
    if (QAbstractButton* zero = button(moveToZeroId))
        QObject::connect(zero, &QAbstractButton::clicked, this, [this] { moveToZeroClicked(); });
    QObject::connect(&scaleAutomatically_, &CVantrixCtrl::command, this, [this](int, int code) {
        if (code == CVantrixCtrl::buttonClicked)
            scaleAutomaticallyClicked();
    });
    return true;
}

void CPropPageTransformation::edited(GroupChCtrl& group, bool preview) {
    // Without this test, filling the fields would mark inherited values as the object's own and
    // start a preview in the middle of loading.
    if (filling_)
        return;
    group.SetChangeFlag(true);
    setModified(true);
    // The flags are set before the preview, as the preview handler reads the page in its edited
    // state.
    if (preview && !host().isLoading())
        host().PreviewPages();
}

void CPropPageTransformation::axisEdited() {
    if (filling_)
        return;
    // The flag is raised even for a zero axis; CommitValues replaces such an axis before it is
    // stored.
    rotationGroup_.SetChangeFlag(true);
    setModified(true);
    const bool zero = transformNearlyZero(axisEdits_[0]->GetValue()) &&
                      transformNearlyZero(axisEdits_[1]->GetValue()) &&
                      transformNearlyZero(axisEdits_[2]->GetValue());
    // With the axis at 0, 0, 0 there is no direction to add a rotation to, so the button waits for
    // a usable one.
    if (QAbstractButton* add = button(addRotationId))
        add->setEnabled(!zero);
    // A zero axis is common while typing: clearing the 1 in 1, 0, 0 leaves all parts zero. The
    // view then keeps its last rotation until one part is filled again.
    if (!zero && !host().isLoading())
        host().PreviewPages();
}

void CPropPageTransformation::setAxis(const DCoordinate3d& axis) {
    // The fields change one after the other and each change can reach axisEdited. Going from 1, 0,
    // 0 to 0, 1, 0 passes through 0, 0, 0, where the preview is skipped, and ends with a valid
    // axis.
    axisEdits_[0]->SetValue(axis.x);
    axisEdits_[1]->SetValue(axis.y);
    axisEdits_[2]->SetValue(axis.z);
}

// Position group ---------------------------------------------------------------------------

DCoordinate3d CPropPageTransformation::positionValue() const {
    // The fields hold numbers in the display unit. With a factor of 0.001, an entry of 2500 gives
    // 2.5.
    const double factor = metresPerUnit();
    return {positionEdits_[0]->GetValue() * factor, positionEdits_[1]->GetValue() * factor,
            positionEdits_[2]->GetValue() * factor};
}

DCoordinate3d CPropPageTransformation::axisValue() const {
    const DCoordinate3d axis{axisEdits_[0]->GetValue(), axisEdits_[1]->GetValue(),
                             axisEdits_[2]->GetValue()};
    // All three parts must be near zero for the default to step in; 0, 0, 5 is returned as
    // entered, without being scaled to length 1.
    if (transformNearlyZero(axis.x) && transformNearlyZero(axis.y) && transformNearlyZero(axis.z))
        return AxisRotation::defaultAxis;
    return axis;
}

double CPropPageTransformation::angleRadians() const {
    // Fields and the Add Rotation dialog work in degrees, stored rotations in radians; the
    // conversion happens here and in fillControls.
    return angleEdit_->GetValue() * radiansPerDegree;
}

int CPropPageTransformation::mirrorValue() const {
    int bits = 0;
    // Checking the first and the third box gives mirrorX | mirrorZ; no box gives 0.
    for (int axis = 0; axis < 3; ++axis)
        if (checked(mirrorCheckIds[axis]))
            bits |= mirrorBits[axis];
    return bits;
}

DCoordinate3d CPropPageTransformation::scaleValue() const {
    const auto factor = [](const CNumEdit* edit) {
        const double value = edit->GetValue();
        // A factor near zero would flatten the object and leave a matrix that cannot be inverted,
        // so an empty axis counts as unscaled.
        return transformNearlyZero(value) ? 1.0 : value;
    };
    const double x = factor(scaleEdits_[0]);
    // With "Uniform" the hidden Y and Z fields are ignored, whatever they still hold: 2 in X gives
    // 2, 2, 2.
    if (checked(uniformId))
        return {x, x, x};
    return {x, factor(scaleEdits_[1]), factor(scaleEdits_[2])};
}

// Loading ------------------------------------------------------------------------------------

void CPropPageTransformation::LoadValues() {
    if (!angleEdit_)
        return;
    // Must be set before the first field is written and cleared only after the layout is applied;
    // the change flags taken from the attributes would otherwise be raised by the handlers.
    filling_ = true;
    liveAttributes_.clear();
    // The page can be loaded again, as moveToZeroClicked does, so what an earlier load hid or
    // showed is reset first.
    rotationHidden_ = mirrorHidden_ = placedUnit_ = false;
    showConnectPosition_ = showMoveToZero_ = showConnectRotation_ = showAddRotation_ = false;
    scaleHidden_ = false;
    if (GraphObject* object = GetGraphObject())
        loadObject(*object);
    else
        loadNode();
    // Comes after the load because the layout depends on the hide and show flags and on the
    // "Uniform" box that fillControls sets.
    applyLayout();
    filling_ = false;
    // Clears what came before, so that commitNode writes nothing for a node that is merely looked
    // at.
    setModified(false);
    RememberOwnership();
}

void CPropPageTransformation::loadObject(GraphObject& object) {
    const bool linked = object.coreObject() != nullptr;
    // For a folder only the position remains; hiding the mirror group also hides the scale group
    // further down.
    if (isFolderKind(object))
        rotationHidden_ = mirrorHidden_ = true;
    if (scalesItself(object))
        if (auto* scaling = transformSetting<Attribute_Bool>(
                object, MovableObject::scaleAutomaticallyAttribute)) {
            scaleAutomatically_.WriteChBox(scaling->value(), scaling->hasFlag(Attribute::owned));
            liveAttributes_.push_back({scaling});
            // An object that scales itself has no factors to edit, so the group disappears while
            // the switch is on.
            scaleHidden_ = scaling->value();
        }
    int mirror = 0;
    DCoordinate3d scale{1, 1, 1};
    if (!mirrorHidden_) {
        if (auto* bits = transformSetting<Attribute_Int>(object, GraphObject::mirrorAttribute)) {
            mirror = bits->value();
            mirrorGroup_.SetChangeFlag(bits->hasFlag(Attribute::owned));
            liveAttributes_.push_back({bits});
        }
        if (auto* factors =
                transformSetting<Attribute_Coordinate>(object, GraphObject::scaleAttribute)) {
            scale = factors->value();
            // The change flag mirrors whether the object owns the value. Commit reads it back:
            // raised means write, cleared means inherit again.
            scaleGroup_.SetChangeFlag(factors->hasFlag(Attribute::owned));
            liveAttributes_.push_back({factors});
        }
    }
    // Has to follow the mirror branch, since it adds to what the switch for automatic scaling
    // decided and must not replace it.
    scaleHidden_ = scaleHidden_ || mirrorHidden_;
    AxisRotation rotation;
    if (!rotationHidden_) {
        if (auto* turn =
                transformSetting<Attribute_Rotation>(object, GraphObject::rotationAttribute)) {
            rotation = turn->value();
            rotationGroup_.SetChangeFlag(turn->hasFlag(Attribute::owned));
            liveAttributes_.push_back({turn});
            setChecked(connectRotationId, turn->hasFlag(Attribute::connected));
        }
        // The link box needs a linked object and "Add Rotation" an unlinked one, so the two never
        // meet in the place they share.
        showConnectRotation_ = linked && !isMovableKind(object) && !isAuxiliary(object);
        showAddRotation_ = !linked;
    }
    DCoordinate3d position;
    placedUnit_ = isPlacedUnit(object);
    if (placedUnit_) {
        // A placed unit shows where it stands in the world, although its own position attribute is
        // not read. Preview and commit test placedUnit_ and do not write this number back.
        position = worldPosition(object);
        positionGroup_.SetChangeFlag(true);
    } else if (auto* place =
                   transformSetting<Attribute_Coordinate>(object, GraphObject::positionAttribute)) {
        liveAttributes_.push_back({place});
        position = place->value();
        setChecked(connectPositionId, place->hasFlag(Attribute::connected));
        positionGroup_.SetChangeFlag(place->hasFlag(Attribute::owned));
        // The link between plan and scene is offered for linked objects only, and not for folders,
        // movable objects or objects that are not copied with their parent.
        showConnectPosition_ =
            linked && !isFolderKind(object) && !isAuxiliary(object) && !isMovableKind(object);
    }
    fillControls(position, rotation, mirror, scale);
}

void CPropPageTransformation::loadNode() {
    GraphObject* owner = GetEditedObject();
    const KvPath& path = host().scenePath();
    JtNode* node = path.last();
    // Without an owner or a node the fields keep their contents; LoadValues still applies the
    // layout.
    if (!owner || !node)
        return;
    DCoordinate3d position;
    AxisRotation rotation;
    DCoordinate3d scale{1, 1, 1};
    int mirror = 0;
    if (isStateGroupPath(path)) {
        // A state entry holds a position and a scale but no rotation, so the rotation group has
        // nothing to show.
        rotationHidden_ = true;
        if (auto* states = transformSetting<Attr<StateSettings>>(
                *owner, GraphObject::stateSettingsAttribute)) {
            liveAttributes_.push_back({states});
            readStateEntry(states->value(), position, scale, mirror);
        }
        // Every state shows while its place is edited.
        if (!closedBefore_ && node->isA(KvStateGroup::classType()))
            if (auto& group = static_cast<KvStateGroup&>(*node); !areAllStatesShown(group)) {
                setAllStatesShown(group, true);
                OptViewList::requestRedraw();
            }
    } else {
        if (Attribute* graphics = owner->attribute(GraphObject::graphicSettingsAttribute))
            liveAttributes_.push_back({graphics});
        Matrix4d pure;
        // The matrix is split into the four parts the page edits; the pure rotation that is left
        // over then yields axis and angle. commitNode puts the same parts together again through
        // nodeMatrix.
        decomposeMatrixWithFlags(getNodeTransform(*node), position, pure, scale, mirror);
        getMatrixAxisAngle(pure, rotation.axis, rotation.angle);
    }
    // Offered only for a group that has children; for a state group path rotationHidden_ is
    // already set and rules it out.
    showMoveToZero_ = !rotationHidden_ && node->isA(JtGroup::classType()) &&
                      static_cast<JtGroup*>(node)->numChildren() > 0;
    showAddRotation_ = true;
    // For a node it is the modified mark that decides about writing, not these flags, so they
    // start cleared.
    for (GroupChCtrl* group : {&positionGroup_, &rotationGroup_, &mirrorGroup_, &scaleGroup_})
        group->SetChangeFlag(false);
    fillControls(position, rotation, mirror, scale);
}

void CPropPageTransformation::fillControls(const DCoordinate3d& position,
                                           const AxisRotation& rotation, int mirror,
                                           const DCoordinate3d& scale) {
    const QString unit = QString::fromUtf8(PredestSettings::lengthUnitInEffect().name);
    const double coordinates[3] = {position.x, position.y, position.z};
    for (int axis = 0; axis < 3; ++axis) {
        // Positions go through SetLengthValue and the other fields through SetValue, because only
        // lengths are shown in the chosen unit.
        positionEdits_[axis]->SetLengthValue(coordinates[axis]);
        // Setting the text as a property works without knowing the label's class; the result is
        // dropped because a control without such a property needs no text.
        if (QWidget* label = control(unitLabelIds[axis]))
            static_cast<void>(label->setProperty("text", unit));
    }
    angleEdit_->SetValue(rotation.angle * degreesPerRadian);
    // A stored zero axis is shown as the default axis, so the fields start with a direction that
    // axisValue would also return.
    const DCoordinate3d& axisShown = transformNearlyZero(rotation.axis.x) &&
                                             transformNearlyZero(rotation.axis.y) &&
                                             transformNearlyZero(rotation.axis.z)
                                         ? AxisRotation::defaultAxis
                                         : rotation.axis;
    setAxis(axisShown);
    for (int axis = 0; axis < 3; ++axis)
        setChecked(mirrorCheckIds[axis], (mirror & mirrorBits[axis]) != 0);
    const double factors[3] = {scale.x, scale.y, scale.z};
    for (int axis = 0; axis < 3; ++axis)
        scaleEdits_[axis]->SetValue(factors[axis]);
    // Comparing X with Y and X with Z is enough: 2, 2, 2 checks the box, 2, 2, 3 does not.
    // showScaleRows uses the box afterwards to hide rows.
    setChecked(uniformId,
               transformNearlyEqual(scale.x, scale.y) && transformNearlyEqual(scale.x, scale.z));
    // Loading mutes axisEdited, so a button it disabled earlier for a zero axis would stay
    // disabled without this.
    if (QAbstractButton* add = button(addRotationId))
        add->setEnabled(true);
}

// Layout -------------------------------------------------------------------------------------

std::vector<QWidget*> CPropPageTransformation::groupWidgets(int groupId) const {
    std::vector<QWidget*> widgets;
    const auto add = [&](int id) {
        // Missing controls are left out, so callers can use the pointers from this helper without
        // a test.
        if (QWidget* widget = control(id))
            widgets.push_back(widget);
    };
    switch (groupId) {
    case rotationGroupId:
        // The method is const but hands out widgets that callers show, move and disable, hence the
        // casts on the member groups.
        widgets.push_back(const_cast<GroupChCtrl*>(&rotationGroup_));
        for (int id : rotationLabelIds)
            add(id);
        for (int id : {5519, connectRotationId, addRotationId})
            add(id);
        widgets.insert(widgets.end(), axisEdits_.begin(), axisEdits_.end());
        widgets.push_back(angleEdit_);
        break;
    case mirrorGroupId:
        widgets.push_back(const_cast<GroupChCtrl*>(&mirrorGroup_));
        for (int id : mirrorCheckIds)
            add(id);
        break;
    case scaleGroupId:
        widgets.push_back(const_cast<GroupChCtrl*>(&scaleGroup_));
        add(uniformId);
        for (int axis = 0; axis < 3; ++axis) {
            add(scaleLabelIds[axis]);
            widgets.push_back(scaleEdits_[axis]);
            widgets.push_back(scaleSpins_[axis]);
        }
        break;
    default:
        // Any other id gives the position group. The link box and "Move to Zero" are not in this
        // list, because applyLayout controls each of them by a flag of its own.
        widgets.push_back(const_cast<GroupChCtrl*>(&positionGroup_));
        for (int axis = 0; axis < 3; ++axis) {
            add(positionLabelIds[axis]);
            add(unitLabelIds[axis]);
            widgets.push_back(positionEdits_[axis]);
            widgets.push_back(positionSpins_[axis]);
        }
    }
    return widgets;
}

void CPropPageTransformation::setVisible(const std::vector<QWidget*>& widgets, bool visible) const {
    for (QWidget* widget : widgets)
        widget->setVisible(visible);
}

void CPropPageTransformation::applyLayout() {
    // The whole group comes first and its link box and button after it; in the other order this
    // call would show both again.
    setVisible(groupWidgets(rotationGroupId), !rotationHidden_);
    setVisible(groupWidgets(mirrorGroupId), !mirrorHidden_);
    if (QWidget* connect = control(connectPositionId))
        connect->setVisible(showConnectPosition_);
    if (QWidget* zero = control(moveToZeroId))
        zero->setVisible(showMoveToZero_);
    // With the group hidden these two must stay hidden as well, whatever their show flags say.
    if (!rotationHidden_) {
        if (QWidget* connect = control(connectRotationId))
            connect->setVisible(showConnectRotation_);
        if (QWidget* add = control(addRotationId))
            add->setVisible(showAddRotation_);
    }
    showScaleRows();
    // Picks the visible group that reaches furthest right and down for GetMinimumSize. A folder,
    // with rotation and scale hidden, is sized by the position group.
    sizingGroup_ = !scaleHidden_      ? &scaleGroup_
                   : !rotationHidden_ ? &rotationGroup_
                                      : &positionGroup_;
}

// The Scale group while it is not hidden; with "Uniform" one factor, X, remains.
void CPropPageTransformation::showScaleRows() {
    const std::vector<QWidget*> scaleWidgets = groupWidgets(scaleGroupId);
    // Shows or hides the whole group first; the rows for a uniform scale are then taken out of
    // what is visible.
    setVisible(scaleWidgets, !scaleHidden_);
    if (scaleHidden_)
        return;
    const bool uniform = checked(uniformId);
    // A single factor applies to all axes, so the label of X goes too, while its edit and spin
    // control stay.
    if (QWidget* label = control(scaleLabelIds[0]))
        label->setVisible(!uniform);
    for (int axis = 1; axis < 3; ++axis) {
        if (QWidget* label = control(scaleLabelIds[axis]))
            label->setVisible(!uniform);
        scaleEdits_[axis]->setVisible(!uniform);
        scaleSpins_[axis]->setVisible(!uniform);
    }
}

void CPropPageTransformation::InitPage(bool first) {
    PropPageNodeBase::InitPage(first);
    GraphObject* object = GetGraphObject();
    // A placed unit's coordinates can be read but not changed here.
    for (QWidget* widget : groupWidgets(positionGroupId))
        widget->setEnabled(!placedUnit_);
    scaleAutomatically_.setVisible(object && scalesItself(*object));
    const bool inheriting = host().HasInheritableName();
    // A placed unit never offers inheritance for its position, even when the host does so for the
    // other groups.
    bool positionInherits = inheriting && !placedUnit_;
    if (positionInherits) {
        GraphObject* origin = object ? object->originLink() : nullptr;
        // The flag can be changed only if the origin is another object that itself has an origin
        // and stands in something other than a folder.
        const bool placedOrigin = origin && origin != object && origin->hasRealOrigin() &&
                                  origin->parent() && !isFolderKind(*origin->parent());
        positionGroup_.SetEnableChangeFlagWindow(placedOrigin);
    }
    positionGroup_.SetChangeFlagWindowVisible(positionInherits);
    for (GroupChCtrl* group : {&rotationGroup_, &mirrorGroup_, &scaleGroup_})
        group->SetChangeFlagWindowVisible(inheriting);
    // The spin controls are bound once, though the page may be initialised more often.
    if (!spinsBound_) {
        // The change flags survive the binding, which shows each edit's number again.
        filling_ = true;
        for (int axis = 0; axis < 3; ++axis) {
            positionSpins_[axis]->attachToEdit(*positionEdits_[axis]);
            scaleEdits_[axis]->setMagnitudeStepping(true);
            scaleSpins_[axis]->attachToEdit(*scaleEdits_[axis]);
            // The smallest positive double is the lower limit, which keeps zero out of the range
            // of the spin controls.
            scaleSpins_[axis]->SetValueRange(std::numeric_limits<double>::denorm_min(),
                                             std::numeric_limits<double>::max());
        }
        filling_ = false;
        spinsBound_ = true;
    }
    // Closes the gap left by a hidden rotation group, as for a state display. shiftedLeft_ keeps a
    // second call from moving the same widgets again.
    if (rotationHidden_ && !mirrorHidden_ && !shiftedLeft_) {
        // The distance is taken from the placed widgets, so it is right in pixels; in template
        // units it is 299 - 153 = 146.
        const int shift = mirrorGroup_.x() - rotationGroup_.x();
        std::vector<QWidget*> moved = groupWidgets(mirrorGroupId);
        const std::vector<QWidget*> scaleWidgets = groupWidgets(scaleGroupId);
        moved.insert(moved.end(), scaleWidgets.begin(), scaleWidgets.end());
        for (QWidget* widget : moved)
            widget->move(widget->x() - shift, widget->y());
        shiftedLeft_ = true;
    }
}

QSize CPropPageTransformation::GetMinimumSize() const {
    // Before the first layout no group is chosen yet, and the scale group stands in.
    const GroupChCtrl* group = sizingGroup_ ? sizingGroup_ : &scaleGroup_;
    const QRect area = group->geometry();
    // right() of a QRect is the last column inside it: a group at 10 with a width of 100 ends at
    // 109, so one is added to get 110.
    return {area.right() + 1, area.bottom() + 1};
}

// Commands -----------------------------------------------------------------------------------

void CPropPageTransformation::uniformClicked() {
    // Filling Y and Z below can raise the flag through edited. It is put back at the end, so that
    // clicking the box alone does not make an inherited scale the object's own.
    const bool changed = scaleGroup_.GetChangeFlag();
    const double x = scaleEdits_[0]->GetValue();
    showScaleRows();
    // X is copied both when the box is checked and when it is cleared: 2, 3, 4 becomes 2, 2, 2,
    // and after clearing the three rows start out equal.
    scaleEdits_[1]->SetValue(x);
    scaleEdits_[2]->SetValue(x);
    scaleGroup_.SetChangeFlag(changed);
}

void CPropPageTransformation::scaleAutomaticallyClicked() {
    if (filling_)
        return;
    // mirrorHidden_ is included again so that switching automatic scaling off cannot bring back a
    // group that the load had ruled out.
    scaleHidden_ = scaleAutomatically_.GetCheckBox() || mirrorHidden_;
    showScaleRows();
    setModified(true);
    if (!host().isLoading())
        host().PreviewPages();
}

void CPropPageTransformation::addRotationClicked() {
    // The dialog takes the angle in degrees as shown, and an axis that cannot be zero input
    // because axisValue has put in the default.
    DlgAddRotation::Rotation rotation{axisValue(), angleEdit_->GetValue()};
    if (!DlgAddRotation::runAddRotation(rotation))
        return;
    // The result goes into the fields and not straight into the object; the edit handlers then
    // mark the rotation as changed and preview it.
    angleEdit_->SetValue(rotation.angle);
    setAxis(rotation.axis);
}

void CPropPageTransformation::moveToZeroClicked() {
    GraphObject* owner = GetEditedObject();
    // Writing goes through OwnEditedNode, whereas loadNode only looks at the last node of the
    // path.
    JtNode* node = OwnEditedNode();
    if (!owner || !node)
        return;
    if (node->isA(KvStateGroup::classType())) {
        if (auto* states = transformSetting<Attr<StateSettings>>(
                *owner, GraphObject::stateSettingsAttribute)) {
            StateSettings value = states->value();
            const std::size_t entry = value.type > 0 ? value.type - 1u : 0u;
            if (entry < value.positions.size()) {
                // Only the entry in use is moved; the positions of the other state displays stay
                // as they are.
                value.positions[entry] = {0, 0, 0};
                states->set(value);
            }
        }
    } else {
        setNodePosition(*node, {0, 0, 0});
        // The node was changed directly, so the attribute that stands for the graphics has to
        // announce the change itself.
        if (Attribute* graphics = owner->attribute(GraphObject::graphicSettingsAttribute))
            graphics->notifyAfterChange(nullptr);
    }
    // The page is filled again from the new state, so the fields show the zero position and not
    // the old numbers.
    LoadValues();
    OptViewList::requestRedraw();
}

// Committing ---------------------------------------------------------------------------------

void CPropPageTransformation::CommitValues() {
    if (!angleEdit_)
        return;
    filling_ = true;
    // If the user left the axis at zero, the fields now show the default that is stored. This is
    // muted, because it is a correction and must not raise the rotation flag.
    setAxis(axisValue());
    filling_ = false;
    if (GraphObject* object = GetGraphObject())
        commitObject(*object);
    else
        commitNode(true);
}

void CPropPageTransformation::commitObject(GraphObject& object) {
    // The field of a placed unit holds a world position, and writing that to its attribute would
    // mix two coordinate systems.
    if (!placedUnit_)
        if (auto* place =
                transformSetting<Attribute_Coordinate>(object, GraphObject::positionAttribute)) {
            if (positionGroup_.GetChangeFlag()) {
                place->setConnected(checked(connectPositionId));
                place->set(positionValue());
            } else {
                // A cleared flag means that the user chose the origin's value, so the number in
                // the field is ignored.
                reinheritSetting(*place);
            }
        }
    // Folders showed neither rotation, mirror nor scale, so those attributes are not touched.
    if (!isFolderKind(object)) {
        if (auto* turn =
                transformSetting<Attribute_Rotation>(object, GraphObject::rotationAttribute)) {
            if (rotationGroup_.GetChangeFlag()) {
                turn->setConnected(checked(connectRotationId));
                turn->set(AxisRotation{axisValue(), angleRadians()});
            } else {
                reinheritSetting(*turn);
            }
        }
        if (auto* bits = transformSetting<Attribute_Int>(object, GraphObject::mirrorAttribute))
            commitSetting(*bits, mirrorGroup_.GetChangeFlag(), mirrorValue());
        auto* factors = transformSetting<Attribute_Coordinate>(object, GraphObject::scaleAttribute);
        auto* scaling = scalesItself(object)
                            ? transformSetting<Attribute_Bool>(
                                  object, MovableObject::scaleAutomaticallyAttribute)
                            : nullptr;
        if (scaling) {
            // The switch is changed inside keepAreaInPlace, here as in restoreObject; the preview
            // sets it directly.
            keepAreaInPlace(object, [&] {
                commitSetting(*scaling, scaleAutomatically_.GetChangeFlag(),
                              scaleAutomatically_.GetCheckBox());
            });
        }
        // Reads the value after its commit, so an inherited switch counts as well. While it is on,
        // own factors are given up: an object with an origin inherits them, another gets 1, 1, 1.
        if (scaling && scaling->value()) {
            if (factors && object.hasRealOrigin())
                reinheritSetting(*factors);
            else if (factors)
                factors->set(DCoordinate3d{1, 1, 1});
        } else if (factors) {
            commitSetting(*factors, scaleGroup_.GetChangeFlag(), scaleValue());
        }
    }
    OptViewList::requestRedraw();
}

void CPropPageTransformation::commitNode(bool checkModified) {
    // CommitValues passes true, so an untouched page neither asks for an own node nor rewrites the
    // matrix. The preview passes false and writes in any case.
    if (checkModified && !isModified())
        return;
    GraphObject* owner = GetEditedObject();
    JtNode* node = OwnEditedNode();
    if (!owner || !node)
        return;
    if (isStateGroupPath(host().scenePath())) {
        if (auto* states = transformSetting<Attr<StateSettings>>(
                *owner, GraphObject::stateSettingsAttribute)) {
            StateSettings value = states->value();
            const std::size_t entry = value.type > 0 ? value.type - 1u : 0u;
            // Both lists must reach the entry; otherwise nothing is written, rather than a
            // position without its scale.
            if (entry < value.positions.size() && entry < value.scales.size()) {
                value.positions[entry] = positionValue();
                value.scales[entry] = signedScale(scaleValue(), mirrorValue());
                states->set(value);
            }
        }
    } else {
        // For a node the four parts become one matrix and mirroring is passed as bits; a state
        // entry above keeps it in the signs of its factors.
        setNodeTransform(*node, nodeMatrix(positionValue(), {axisValue(), angleRadians()},
                                           scaleValue(), mirrorValue()));
        if (Attribute* graphics = owner->attribute(GraphObject::graphicSettingsAttribute))
            graphics->notifyAfterChange(nullptr);
    }
    OptViewList::requestRedraw();
}

// Live preview and Cancel --------------------------------------------------------------------

void CPropPageTransformation::PreviewValues() {
    if (!angleEdit_)
        return;
    OptViewList::requestRedraw();
    if (GraphObject* object = GetGraphObject()) {
        previewObject(*object);
        return;
    }
    JtNode* node = OwnEditedNode();
    if (!node)
        return;
    // The copy is taken once, before the first write. Later previews must not replace it, or
    // Cancel would return to a value that was itself a preview.
    if (!saved_.position) {
        DCoordinate3d position;
        DCoordinate3d scale{1, 1, 1};
        int mirror = 0;
        AxisRotation rotation;
        GraphObject* owner = GetEditedObject();
        const auto* states =
            owner && isStateGroupPath(host().scenePath())
                ? transformSetting<Attr<StateSettings>>(*owner, GraphObject::stateSettingsAttribute)
                : nullptr;
        if (states) {
            // What the state display had, not the placement its group shows it by.
            readStateEntry(states->value(), position, scale, mirror);
        } else {
            Matrix4d pure;
            decomposeMatrixWithFlags(getNodeTransform(*node), position, pure, scale, mirror);
            getMatrixAxisAngle(pure, rotation.axis, rotation.angle);
        }
        // saved_.position doubles as the mark that a copy exists; the last part stays empty
        // because a node has no switch for automatic scaling.
        saved_ = {position, rotation, mirror, scale, std::nullopt};
    }
    commitNode(false);
}

void CPropPageTransformation::previewObject(GraphObject& object) {
    auto* place = transformSetting<Attribute_Coordinate>(object, GraphObject::positionAttribute);
    auto* turn = transformSetting<Attribute_Rotation>(object, GraphObject::rotationAttribute);
    auto* bits = transformSetting<Attribute_Int>(object, GraphObject::mirrorAttribute);
    auto* factors = transformSetting<Attribute_Coordinate>(object, GraphObject::scaleAttribute);
    auto* scaling =
        scalesItself(object)
            ? transformSetting<Attribute_Bool>(object, MovableObject::scaleAutomaticallyAttribute)
            : nullptr;
    // As long as nothing is saved this is the first preview, and each attribute that exists is
    // copied before the writes below.
    if (!saved_.position && !saved_.rotation && !saved_.mirror && !saved_.scale) {
        if (place)
            saved_.position = place->value();
        if (turn)
            saved_.rotation = turn->value();
        if (bits)
            saved_.mirror = bits->value();
        if (factors)
            saved_.scale = factors->value();
        if (scaling)
            saved_.scaleAutomatically = scaling->value();
    }
    // A placed unit shows its world position, which is no value of its own to write.
    if (place && !placedUnit_)
        place->set(positionValue());
    // Hidden groups are skipped, since their fields may not have been loaded from this object.
    if (turn && !rotationHidden_)
        turn->set(AxisRotation{axisValue(), angleRadians()});
    if (!mirrorHidden_) {
        // A unit shows its factors only once committed; scaling itself it shows unit scale.
        if (scaling) {
            scaling->set(scaleAutomatically_.GetCheckBox());
            // Asked after the switch was set, so the unit scale follows the check box as it stands
            // now.
            if (scaling->value() && factors)
                factors->set(DCoordinate3d{1, 1, 1});
        } else if (factors) {
            factors->set(scaleValue());
        }
        if (bits)
            bits->set(mirrorValue());
    }
}

void CPropPageTransformation::OnHostCancel() {
    OptViewList::requestRedraw();
    if (GraphObject* object = GetGraphObject())
        restoreObject(*object);
    else
        restoreNode();
    PropPageNodeBase::OnHostCancel();
    // Keeps loadNode from switching all states on again once the dialog has been closed.
    closedBefore_ = true;
}

void CPropPageTransformation::restoreObject(GraphObject& object) {
    // Parts without a saved value were never previewed and are left alone, so Cancel without a
    // preview writes nothing here.
    if (saved_.position)
        if (auto* place =
                transformSetting<Attribute_Coordinate>(object, GraphObject::positionAttribute))
            place->set(*saved_.position);
    if (saved_.rotation)
        if (auto* turn =
                transformSetting<Attribute_Rotation>(object, GraphObject::rotationAttribute))
            turn->set(*saved_.rotation);
    if (saved_.mirror)
        if (auto* bits = transformSetting<Attribute_Int>(object, GraphObject::mirrorAttribute))
            bits->set(*saved_.mirror);
    if (saved_.scale)
        if (auto* factors =
                transformSetting<Attribute_Coordinate>(object, GraphObject::scaleAttribute))
            factors->set(*saved_.scale);
    if (saved_.scaleAutomatically)
        if (auto* scaling = transformSetting<Attribute_Bool>(
                object, MovableObject::scaleAutomaticallyAttribute))
            keepAreaInPlace(object, [&] { scaling->set(*saved_.scaleAutomatically); });
}

void CPropPageTransformation::restoreNode() {
    GraphObject* owner = GetEditedObject();
    const KvPath& path = host().scenePath();
    JtNode* node = path.last();
    // Without a saved position there was no node preview, so there is nothing to take back.
    if (!owner || !node || !saved_.position)
        return;
    if (isStateGroupPath(path)) {
        auto* states =
            transformSetting<Attr<StateSettings>>(*owner, GraphObject::stateSettingsAttribute);
        // If the settings are not the owner's own, writing them here would reach values that
        // belong elsewhere, so they are left alone.
        if (!states || !states->hasFlag(Attribute::owned))
            return;
        StateSettings value = states->value();
        const std::size_t entry = value.type > 0 ? value.type - 1u : 0u;
        if (entry < value.positions.size() && entry < value.scales.size()) {
            value.positions[entry] = *saved_.position;
            // The saved scale holds magnitudes, so the saved mirror bits are put back into the
            // signs before it is stored.
            value.scales[entry] = signedScale(saved_.scale.value_or(scaleValue()),
                                              saved_.mirror.value_or(mirrorValue()));
            states->set(value);
        }
    } else if (Attribute* graphics = owner->attribute(GraphObject::graphicSettingsAttribute);
               graphics && graphics->hasFlag(Attribute::owned)) {
        // Builds the matrix from the saved parts, the counterpart of the split in PreviewValues;
        // parts that were not saved fall back to no turn, unit scale and no mirroring.
        setNodeTransform(*node,
                         nodeMatrix(*saved_.position, saved_.rotation.value_or(AxisRotation{}),
                                    saved_.scale.value_or(DCoordinate3d{1, 1, 1}),
                                    saved_.mirror.value_or(0)));
        graphics->notifyAfterChange(nullptr);
    }
    owner->reapplyStates();
}

void CPropPageTransformation::OnHostOK() {
    const KvPath& path = host().scenePath();
    if (GraphObject* owner = GetEditedObject();
        owner && !GetGraphObject() && isStateGroupPath(path)) {
        // loadNode may have made every state visible for editing, so the owner's states are
        // applied again on closing.
        owner->reapplyStates();
        OptViewList::requestRedraw();
    }
    PropPageNodeBase::OnHostOK();
    closedBefore_ = true;
}

void CPropPageTransformation::DiscardUndoData() {
    // Drops the copy, so that Cancel no longer returns to the older values and the next preview
    // takes a new one.
    saved_ = {};
}
