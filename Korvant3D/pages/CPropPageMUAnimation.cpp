/*
 * Shows and stores an object's animation paths, the path of its animation object and, for
 * extrusions, an animation offset and a gravity switch. OnInitDialog puts real controls over the
 * template's placeholders, the first InitPage hides the rows the object has no use for, LoadValues
 * fills the controls from the object's attributes and CommitValues writes them back. Each setting
 * travels as a value plus a change flag, which is loaded from the attribute's owned flag. A null
 * offsetEdits_[0] means that the controls don't exist yet, and the three later steps then skip
 * these settings.
 */
#include "Korvant3D/pages/CPropPageMUAnimation.h"

#include "Korvant3D/animation/AnimationData.h"
#include "Korvant3D/model/Attribute_Bool.h"
#include "Korvant3D/model/Attribute_ObjectLink.h"
#include "Korvant3D/model/Attribute_Vector.h"
#include "Korvant3D/model/GraphObject.h"
#include "Korvant3D/model/Network3D.h"
#include "Korvant3D/objects/ExtrusionObject.h"
#include "Korvant3D/pages/CNumEdit.h"
#include "KorvantBase/PhysLength.h"
#include "KorvantCore/startup/PredestSettings.h"
#include "KorvantUI/framework/CBaseEdit.h"
#include "KorvantUI/framework/DialogTemplate.h"

#include <QLabel>
#include <QLineEdit>

namespace {

using Row = DialogControlRow;
using K = DialogControlKind;
using MUPage = CPropPageMUAnimation;

// The rows share the frame of muLayout, 284 by 200, so a moved or enlarged row has to stay inside
// it: the offset group ends at 130 + 62 = 192, the paths group at 7 + 270 = 277.
constexpr Row muRows[] = {
    {5345, K::staticText, 0, 7, 9, 64, 8, u"Animation object:"},
    {MUPage::animationObjectId, K::placeholder, 0, 72, 7, 200, 12},
    {MUPage::pathsGroupId, K::placeholder, 0, 7, 24, 270, 100, u"Animation paths"},
    {MUPage::gridPlaceholderId, K::placeholder, 0, 14, 37, 190, 80},
    {MUPage::addId, K::button, 0, 212, 37, 56, 14, u"Add..."},
    {MUPage::deleteId, K::button, 0, 212, 55, 56, 14, u"Delete"},
    {MUPage::offsetGroupId, K::placeholder, 0, 7, 130, 150, 62, u"Animation offset"},
    {5351, K::staticText, 0, 14, 146, 12, 8, u"X:"},
    {5352, K::placeholder, 0, 28, 144, 80, 12},
    {5354, K::staticText, 0, 112, 146, 30, 8, u""},
    {5355, K::staticText, 0, 14, 160, 12, 8, u"Y:"},
    {5356, K::placeholder, 0, 28, 158, 80, 12},
    {5358, K::staticText, 0, 112, 160, 30, 8, u""},
    {5359, K::staticText, 0, 14, 174, 12, 8, u"Z:"},
    {5360, K::placeholder, 0, 28, 172, 80, 12},
    {5362, K::staticText, 0, 112, 174, 30, 8, u""},
    {MUPage::gravityId, K::placeholder, 0, 165, 132, 100, 12, u"Gravity mode"},
};
constexpr DialogTemplate muLayout{MUPage::templateId, 0, 284, 200, muRows};

// InitPage shows or hides these as one set, so an offset row added to the template needs its id
// here too, or it stays visible for objects that aren't extrusions.
constexpr std::array<int, 10> offsetControlIds = {5363, 5351, 5352, 5354, 5355,
                                                  5356, 5358, 5359, 5360, 5362};

// Null for a missing object, a missing attribute or one whose class isn't exactly Kind; a class
// derived from Kind is refused as well. The exact match is what makes the static_cast valid, and
// callers treat null as "no such setting".
template <class Kind> Kind* exactSettingOf(GraphObject* object, int index) {
    Attribute* found = object ? object->attribute(index) : nullptr;
    return found && found->getMetaClass() == &Kind::myClass ? static_cast<Kind*>(found) : nullptr;
}

} // namespace

CPropPageMUAnimation::CPropPageMUAnimation(DlgObjProperties& host)
    : AnimationPathsPage(templateId, host, AnimationPathRow::muPaths) {
    DialogTemplates::add(muLayout);
    setWindowTitle(QStringLiteral("MU Animation"));
}

CPropPageMUAnimation::~CPropPageMUAnimation() = default;

bool CPropPageMUAnimation::OnInitDialog() {
    createPathControls();
    animationObject_.createControl(*this, animationObjectId, 0);
    offsetGroup_.createControl(*this, offsetGroupId, 0);
    gravity_.createControl(*this, gravityId, 0);
    for (std::size_t axis = 0; axis < 3; ++axis) {
        auto* edit = new CNumEdit;
        placeOver(*edit, offsetEditIds[axis]);
        edit->show();
        // textChanged also fires when the program sets the text, so filling_ keeps LoadValues from
        // marking the offset as changed. The three edits share the one flag of their group.
        QObject::connect(edit, &QLineEdit::textChanged, this, [this] {
            if (!filling_)
                offsetGroup_.SetChangeFlag(true);
        });
        offsetEdits_[axis] = edit;
    }
    return true;
}

bool CPropPageMUAnimation::isExtrusion() const {
    const GraphObject* object = GetGraphObject();
    return object && object->isMemberOf(ExtrusionObject::myClass);
}

// Decides both whether the row is shown and whether CommitValues writes it, so a hidden row never
// changes the attribute.
bool CPropPageMUAnimation::namesAnimationObject() const {
    const GraphObject* object = GetGraphObject();
    return object && object->coreObject() && !object->isKindOf(Network3D::myClass);
}

void CPropPageMUAnimation::InitPage(bool first) {
    PropPageBase::InitPage(first);
    // Visibility is settled once, on the first call, and needs the controls that OnInitDialog
    // creates.
    if (!first || !offsetEdits_[0])
        return;
    const bool extrusion = isExtrusion();
    for (int id : offsetControlIds)
        if (QWidget* widget = control(id))
            widget->setVisible(extrusion);
    offsetGroup_.setVisible(extrusion);
    for (CNumEdit* edit : offsetEdits_)
        edit->setVisible(extrusion);
    gravity_.setVisible(extrusion);
    const bool named = namesAnimationObject();
    for (int id : animationObjectRowIds)
        if (QWidget* widget = control(id))
            widget->setVisible(named);
    animationObject_.setVisible(named);
}

void CPropPageMUAnimation::LoadValues() {
    loadPaths();
    GraphObject* object = GetGraphObject();
    if (!object || !offsetEdits_[0]) {
        RememberOwnership();
        return;
    }
    // Stays set until all edits are filled; returning early between here and the reset would leave
    // later typing unnoticed.
    filling_ = true;
    if (const auto* link =
            exactSettingOf<Attribute_ObjectLink>(object, GraphObject::animationObjectAttribute)) {
        // A link without a value shows as empty text, which CommitValues turns back into no value.
        animationObject_.field().setText(QString::fromStdString(link->value().value_or("")));
        animationObject_.SetChangeFlag(link->hasFlag(Attribute::owned));
    }
    if (isExtrusion()) {
        const auto* offset =
            exactSettingOf<Attribute_Vector>(object, ExtrusionObject::animationOffsetAttribute);
        const auto* gravity =
            exactSettingOf<Attribute_Bool>(object, ExtrusionObject::aniGravityModeAttribute);
        const QString unit = QString::fromUtf8(PredestSettings::lengthUnitInEffect().name);
        for (std::size_t axis = 0; axis < 3; ++axis) {
            const std::vector<double>& values = offset ? offset->value() : std::vector<double>{};
            // Axes the vector lacks show 0: a value of {0.5} fills the edits with 0.5, 0 and 0,
            // and a missing attribute gives three zeros.
            offsetEdits_[axis]->SetLengthValue(axis < values.size() ? values[axis] : 0);
            if (auto* label = qobject_cast<QLabel*>(control(offsetUnitIds[axis])))
                label->setText(unit);
        }
        // Set after the edits are filled, so the flag ends up as the attribute has it; a missing
        // attribute counts as not owned.
        offsetGroup_.SetChangeFlag(offset && offset->hasFlag(Attribute::owned));
        gravity_.SetCheckBox(gravity && gravity->value());
        gravity_.SetChangeFlag(gravity && gravity->hasFlag(Attribute::owned));
    }
    filling_ = false;
    // Comes last on both ways out, when the change flags hold what was loaded.
    RememberOwnership();
}

void CPropPageMUAnimation::CommitValues() {
    commitPaths();
    GraphObject* object = GetGraphObject();
    if (!object || !offsetEdits_[0])
        return;
    // The row's visibility is checked again here because LoadValues fills the field even where the
    // row is hidden.
    if (namesAnimationObject())
        if (auto* link = exactSettingOf<Attribute_ObjectLink>(
                object, GraphObject::animationObjectAttribute)) {
            const std::string path = animationObject_.field().text().toUtf8().toStdString();
            commitSetting(*link, animationObject_.GetChangeFlag(),
                          path.empty() ? std::optional<std::string>() : path);
        }
    if (!isExtrusion())
        return;
    if (auto* offset =
            exactSettingOf<Attribute_Vector>(object, ExtrusionObject::animationOffsetAttribute)) {
        // The edits hold numbers in the displayed unit, and the factor converts them for storage:
        // with a factor of 0.001, a typed 250 is stored as 0.25.
        const double metres = PhysLength::getCalcPropFactor();
        commitSetting(*offset, offsetGroup_.GetChangeFlag(),
                      std::vector<double>{offsetEdits_[0]->GetValue() * metres,
                                          offsetEdits_[1]->GetValue() * metres,
                                          offsetEdits_[2]->GetValue() * metres});
    }
    if (auto* gravity =
            exactSettingOf<Attribute_Bool>(object, ExtrusionObject::aniGravityModeAttribute))
        commitSetting(*gravity, gravity_.GetChangeFlag(), gravity_.GetCheckBox());
}

// The starting row of a new path, placed above the object's origin at the top of its bounding box,
// or at 0 if the box is empty. The layout depends on the type: with a top of 1.5 a spline starts
// as {0, 0, 1.5, noTime}, while a polycurve has the height in fourth place. The last number is
// noTime in all three.
PolylinePoints CPropPageMUAnimation::firstPoints(AnimationPathRow::Type type) const {
    const GraphObject* object = GetGraphObject();
    const JtBBox& box = object->getBoundingBox(false);
    const double top = box.isEmpty() ? 0 : box.max[2];
    constexpr double noTime = AnimationData::noDuration;
    switch (type) {
    case AnimationPathRow::polycurve:
        return {{0, 0, 0, top, noTime}};
    case AnimationPathRow::spline:
        return {{0, 0, top, noTime}};
    case AnimationPathRow::lines:
        break;
    }
    return {{0, 0, top, 0, 0, 0, -1, noTime}};
}

// Reaches from the page's origin to the far corner of both groups, and the offset group counts
// even while hidden. QRect::right() is left + width - 1, hence the + 1: a group at 7 with width
// 270 has right() 276 and needs 277.
QSize CPropPageMUAnimation::GetMinimumSize() const {
    const QRect groups = pathsGroup().geometry().united(offsetGroup_.geometry());
    return {groups.right() + 1, groups.bottom() + 1};
}
