/*
 * Asks for three offsets and, if wanted, an angle, and holds the result for the caller.
 * OnInitDialog puts live fields into the places the layout reserves and drops the rotation part
 * when it isn't used. ApplyValues converts the entries to metres and radians, which offset() and
 * angle() then return.
 */
#include "Korvant3D/dialogs/DlgEditPathAddOffset.h"

#include "Korvant3D/dialogs/PlacedControl.h"
#include "Korvant3D/model/AngleUnits.h"
#include "Korvant3D/pages/CNumEdit.h"
#include "Korvant3D/pages/CNumSpinCtrl.h"
#include "KorvantBase/PhysLength.h"
#include "KorvantCore/startup/PredestSettings.h"
#include "KorvantUI/framework/DialogTemplate.h"

#include <QLabel>

namespace {

using AddOffsetDlg = DlgEditPathAddOffset;
using K = DialogControlKind;

// Placeholder rows reserve an id and a rectangle, and OnInitDialog puts the real control there.
// Unit labels start empty because the length unit is known at run time. Rows with id 0 can't be
// looked up later, so whatever dropRotationGroup() hides needs an id of its own.
constexpr DialogControlRow addOffsetRows[] = {
    {0, K::groupBox, 0, 7, 7, 120, 64, u"Offset"},
    {0, K::staticText, 0, 15, 21, 20, 8, u"X:"},
    {AddOffsetDlg::offsetIds[0], K::placeholder, 0, 37, 19, 50, 13},
    {AddOffsetDlg::spinIds[0], K::placeholder, 0, 87, 19, 10, 13},
    {AddOffsetDlg::unitIds[0], K::staticText, 0, 100, 21, 24, 8, u""},
    {0, K::staticText, 0, 15, 37, 20, 8, u"Y:"},
    {AddOffsetDlg::offsetIds[1], K::placeholder, 0, 37, 35, 50, 13},
    {AddOffsetDlg::spinIds[1], K::placeholder, 0, 87, 35, 10, 13},
    {AddOffsetDlg::unitIds[1], K::staticText, 0, 100, 37, 24, 8, u""},
    {0, K::staticText, 0, 15, 53, 20, 8, u"Z:"},
    {AddOffsetDlg::offsetIds[2], K::placeholder, 0, 37, 51, 50, 13},
    {AddOffsetDlg::spinIds[2], K::placeholder, 0, 87, 51, 10, 13},
    {AddOffsetDlg::unitIds[2], K::staticText, 0, 100, 53, 24, 8, u""},
    {AddOffsetDlg::rotationGroupId, K::groupBox, 0, 134, 7, 96, 64, u"Rotation"},
    {AddOffsetDlg::angleLabelId, K::staticText, 0, 141, 21, 24, 8, u"Angle:"},
    {AddOffsetDlg::angleId, K::placeholder, 0, 167, 19, 45, 13},
    {AddOffsetDlg::degreeSignId, K::staticText, 0, 215, 21, 8, 8, u"\u00B0"},
    {DlgBase::okButtonId, K::button, 0, 237, 7, 50, 14, u"OK"},
    {DlgBase::cancelButtonId, K::button, 0, 237, 25, 50, 14, u"Cancel"},
};
constexpr DialogTemplate addOffsetLayout{AddOffsetDlg::templateId, 0, 294, 78, addOffsetRows};

} // namespace

DlgEditPathAddOffset::DlgEditPathAddOffset(QWidget* parent, bool withRotation)
    : DlgBase(templateId, false, parent), withRotation_(withRotation) {
    DialogTemplates::add(addOffsetLayout);
    setWindowTitle(QStringLiteral("Add Common Offset"));
}

DlgEditPathAddOffset::~DlgEditPathAddOffset() = default;

void DlgEditPathAddOffset::OnInitDialog() {
    DlgBase::OnInitDialog();
    const QString unit = QString::fromUtf8(PredestSettings::lengthUnitInEffect().name);
    for (std::size_t axis = 0; axis < edits_.size(); ++axis) {
        edits_[axis] = placeControl(*this, offsetIds[axis], new CNumEdit);
        edits_[axis]->SetValue(0);
        // The spin control is attached to an edit that must already exist, so the edit of the same
        // axis is placed first.
        placeControl(*this, spinIds[axis], new CNumSpinCtrl)->attachToEdit(*edits_[axis]);
        if (auto* label = qobject_cast<QLabel*>(control(unitIds[axis])))
            label->setText(unit);
    }
    angleEdit_ = placeControl(*this, angleId, new CNumEdit);
    angleEdit_->SetValue(angle_);
    // This comes last because the angle field must be in place to be hidden with its group. The
    // field exists in both cases, so angleEdit() isn't null after initialisation.
    if (!withRotation_)
        dropRotationGroup();
}

void DlgEditPathAddOffset::dropRotationGroup() {
    QWidget* group = control(rotationGroupId);
    QWidget* ok = control(okButtonId);
    if (!group || !ok)
        return;
    // The distance is measured before anything moves. In layout units OK stands at 237 and the
    // group at 134, so both buttons move left by 103 and the width of 294 becomes 191.
    const int room = ok->x() - group->x();
    for (int id : {rotationGroupId, angleLabelId, angleId, degreeSignId})
        if (QWidget* row = control(id))
            row->hide();
    for (int id : {okButtonId, cancelButtonId})
        if (QWidget* button = control(id))
            button->move(button->x() - room, button->y());
    resize(width() - room, height());
}

void DlgEditPathAddOffset::ApplyValues() {
    // The factor turns the shown unit into metres: with a factor of 0.001, an entry of 250 becomes
    // 0.25. Without rotation angle_ keeps its 0.
    const double factor = PhysLength::getCalcPropFactor();
    offset_ = {edits_[0]->GetValue() * factor, edits_[1]->GetValue() * factor,
               edits_[2]->GetValue() * factor};
    if (withRotation_)
        angle_ = angleEdit_->GetValue() * radiansPerDegree;
}
