/*
 * Adds a rotation axis and a rotation centre to the path list that AnimationPathsPage handles.
 * OnInitDialog creates the edits, InitPage binds the spin controls once and reloads, LoadValues
 * fills the page and CommitValues writes it back. An edit marks its group as changed when its text
 * changes, except while filling_ is set, so code that fills the edits has to set filling_ around
 * it. The change flag of each group is then passed on with its value at commit.
 */
#include "Korvant3D/pages/CPropPageSelfAnimation.h"

#include "Korvant3D/model/Attribute_Coordinate.h"
#include "Korvant3D/model/GraphObject.h"
#include "Korvant3D/model/StationaryObject.h"
#include "Korvant3D/pages/CNumEdit.h"
#include "Korvant3D/pages/CNumSpinCtrl.h"
#include "KorvantBase/PhysLength.h"
#include "KorvantCore/startup/PredestSettings.h"
#include "KorvantUI/framework/DialogTemplate.h"

#include <QLabel>
#include <QLineEdit>

namespace {

using Row = DialogControlRow;
using K = DialogControlKind;
using SelfPage = CPropPageSelfAnimation;

// The bare numbers have to agree with the id arrays in the class, through which the edits, spin
// controls and unit labels are found. The unit labels start empty and get their text in
// LoadValues.
constexpr Row selfRows[] = {
    {SelfPage::pathsGroupId, K::placeholder, 0, 7, 7, 270, 100, u"Animation paths"},
    {SelfPage::gridPlaceholderId, K::placeholder, 0, 14, 20, 190, 80},
    {SelfPage::addId, K::button, 0, 212, 20, 56, 14, u"Add..."},
    {SelfPage::deleteId, K::button, 0, 212, 38, 56, 14, u"Delete"},
    {SelfPage::axisGroupId, K::placeholder, 0, 7, 112, 112, 62, u"Rotation axis"},
    {5375, K::staticText, 0, 14, 128, 12, 8, u"X:"},
    {5376, K::placeholder, 0, 28, 126, 80, 12},
    {5377, K::staticText, 0, 14, 142, 12, 8, u"Y:"},
    {5378, K::placeholder, 0, 28, 140, 80, 12},
    {5379, K::staticText, 0, 14, 156, 12, 8, u"Z:"},
    {5380, K::placeholder, 0, 28, 154, 80, 12},
    {SelfPage::centerGroupId, K::placeholder, 0, 125, 112, 152, 62, u"Rotation center"},
    {5381, K::staticText, 0, 132, 128, 12, 8, u"X:"},
    {5382, K::placeholder, 0, 146, 126, 80, 12},
    {5383, K::placeholder, 0, 226, 126, 10, 12},
    {5384, K::staticText, 0, 240, 128, 30, 8, u""},
    {5385, K::staticText, 0, 132, 142, 12, 8, u"Y:"},
    {5386, K::placeholder, 0, 146, 140, 80, 12},
    {5387, K::placeholder, 0, 226, 140, 10, 12},
    {5388, K::staticText, 0, 240, 142, 30, 8, u""},
    {5389, K::staticText, 0, 132, 156, 12, 8, u"Z:"},
    {5390, K::placeholder, 0, 146, 154, 80, 12},
    {5391, K::placeholder, 0, 226, 154, 10, 12},
    {5392, K::staticText, 0, 240, 156, 30, 8, u""},
};
constexpr DialogTemplate selfLayout{SelfPage::templateId, 0, 284, 182, selfRows};

Attribute_Coordinate* coordinate(GraphObject* object, int index) {
    // The class is tested before the index is used, since these attribute indices belong to
    // StationaryObject. The exact match of the meta class below is what permits the static_cast;
    // other attributes give null.
    Attribute* found =
        object && object->isKindOf(StationaryObject::myClass) ? object->attribute(index) : nullptr;
    return found && found->getMetaClass() == &Attribute_Coordinate::myClass
               ? static_cast<Attribute_Coordinate*>(found)
               : nullptr;
}

} // namespace

CPropPageSelfAnimation::CPropPageSelfAnimation(DlgObjProperties& host)
    : AnimationPathsPage(templateId, host, AnimationPathRow::selfPaths) {
    DialogTemplates::add(selfLayout);
    setWindowTitle(QStringLiteral("Self Animation"));
}

CPropPageSelfAnimation::~CPropPageSelfAnimation() = default;

bool CPropPageSelfAnimation::OnInitDialog() {
    createPathControls(pathsContext);
    axisGroup_.createControl(*this, axisGroupId, static_cast<int>(axisContext));
    centerGroup_.createControl(*this, centerGroupId, static_cast<int>(centerContext));
    const auto makeEdit = [this](int id, GroupChCtrl& group) {
        auto* edit = new CNumEdit;
        placeOver(*edit, id);
        edit->show();
        // The handler outlives makeEdit but may keep the reference to the group, because the
        // groups passed in are members of the page.
        QObject::connect(edit, &QLineEdit::textChanged, this, [this, &group] {
            // QLineEdit sends textChanged for text set by code too, so without this test loading a
            // value would mark the group as changed.
            if (!filling_)
                group.SetChangeFlag(true);
        });
        return edit;
    };
    for (std::size_t axis = 0; axis < 3; ++axis) {
        axisEdits_[axis] = makeEdit(axisEditIds[axis], axisGroup_);
        centerEdits_[axis] = makeEdit(centerEditIds[axis], centerGroup_);
        centerSpins_[axis] = new CNumSpinCtrl;
        placeOver(*centerSpins_[axis], centerSpinIds[axis]);
        centerSpins_[axis]->show();
    }
    return true;
}

void CPropPageSelfAnimation::InitPage(bool first) {
    PropPageBase::InitPage(first);
    // The binding happens once in the page's life, whatever `first` says.
    if (spinsBound_)
        return;
    // Text that attaching a spin control may write into its edit must not count as a change by the
    // user. LoadValues then puts the object's values in place.
    filling_ = true;
    for (std::size_t axis = 0; axis < 3; ++axis)
        centerSpins_[axis]->attachToEdit(*centerEdits_[axis]);
    filling_ = false;
    spinsBound_ = true;
    LoadValues();
}

void CPropPageSelfAnimation::LoadValues() {
    loadPaths();
    GraphObject* object = GetGraphObject();
    const Attribute_Coordinate* axis =
        coordinate(object, StationaryObject::aniRotationAxisAttribute);
    const Attribute_Coordinate* center =
        coordinate(object, StationaryObject::aniRotationCenterAttribute);
    // The edits are null until OnInitDialog has run, so an earlier load only reaches the paths.
    // Axis and centre are shown together or not at all.
    if (axis && center && axisEdits_[0]) {
        filling_ = true;
        const DCoordinate3d& direction = axis->value();
        const DCoordinate3d& point = center->value();
        const double directions[3] = {direction.x, direction.y, direction.z};
        const double points[3] = {point.x, point.y, point.z};
        const QString unit = QString::fromUtf8(PredestSettings::lengthUnitInEffect().name);
        for (std::size_t index = 0; index < 3; ++index) {
            // The axis is a direction and is shown as plain numbers. The centre is a position,
            // shown as a length with the unit in effect beside it.
            axisEdits_[index]->SetValue(directions[index]);
            centerEdits_[index]->SetLengthValue(points[index]);
            if (auto* label = qobject_cast<QLabel*>(control(centerUnitIds[index])))
                label->setText(unit);
        }
        // The flags show whether the object owns each value or inherits it, independently of the
        // filling above.
        axisGroup_.SetChangeFlag(axis->hasFlag(Attribute::owned));
        centerGroup_.SetChangeFlag(center->hasFlag(Attribute::owned));
        filling_ = false;
    }
    RememberOwnership();
}

void CPropPageSelfAnimation::CommitValues() {
    commitPaths();
    GraphObject* object = GetGraphObject();
    Attribute_Coordinate* axis = coordinate(object, StationaryObject::aniRotationAxisAttribute);
    Attribute_Coordinate* center = coordinate(object, StationaryObject::aniRotationCenterAttribute);
    // The paths are committed by now; only the axis and the centre are skipped if either attribute
    // or the edits are missing.
    if (!axis || !center || !axisEdits_[0])
        return;
    commitSetting(*axis, axisGroup_.GetChangeFlag(),
                  DCoordinate3d{axisEdits_[0]->GetValue(), axisEdits_[1]->GetValue(),
                                axisEdits_[2]->GetValue()});
    // Turns the centre from the page's length unit into the stored one: with a factor of 0.001, an
    // entry of 1500 is stored as 1.5. The axis has no unit and is written unscaled.
    const double metres = PhysLength::getCalcPropFactor();
    commitSetting(*center, centerGroup_.GetChangeFlag(),
                  DCoordinate3d{centerEdits_[0]->GetValue() * metres,
                                centerEdits_[1]->GetValue() * metres,
                                centerEdits_[2]->GetValue() * metres});
}

QSize CPropPageSelfAnimation::GetMinimumSize() const {
    // This group's corner bounds all three groups in the layout: it ends at 125 + 152 = 277, as
    // the paths group does at 7 + 270, and at 112 + 62 = 174 downwards, level with the axis group.
    // Moving or enlarging a group may require another choice here.
    const QRect group = centerGroup_.geometry();
    return {group.right() + 1, group.bottom() + 1};
}
