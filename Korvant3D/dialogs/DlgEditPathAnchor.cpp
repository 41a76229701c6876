/*
 * Edits one anchor through fields for its position and, if it has a velocity, for segment length,
 * time and speed. OnInitDialog creates the fields, fills them through LoadValues and then connects
 * the signals. Leaving the time field recalculates the speed and leaving the speed field
 * recalculates the time, both over the displayed length. The anchor itself is written in
 * ApplyValues, which stores the time and not the speed.
 */
#include "Korvant3D/dialogs/DlgEditPathAnchor.h"

#include "Korvant3D/animation/AnchorBaseData.h"
#include "Korvant3D/dialogs/PlacedControl.h"
#include "Korvant3D/pages/CNumEdit.h"
#include "Korvant3D/pages/CNumSpinCtrl.h"
#include "KorvantBase/PhysLength.h"
#include "KorvantBase/PhysSpeed.h"
#include "KorvantBase/PhysTime.h"
#include "KorvantCore/startup/PredestSettings.h"
#include "KorvantUI/framework/CBaseEdit.h"
#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/framework/GroupCheckChCtrl.h"

#include <QLabel>

#include <cmath>
#include <cstdio>

namespace {

using PathAnchorDlg = DlgEditPathAnchor;
using K = DialogControlKind;

// The rows of every layout: X and Y with OK and Cancel (a profile point), Z (any point in
// space), the velocity group (animation paths), the rotation (lines paths); each layout takes
// the rows up to its last group.
constexpr DialogControlRow anchorRows[] = {
    {0, K::staticText, 0, 10, 9, 20, 8, u"X:"},
    {PathAnchorDlg::positionIds[0], K::placeholder, 0, 32, 7, 60, 13},
    {PathAnchorDlg::spinIds[0], K::placeholder, 0, 92, 7, 10, 13},
    {PathAnchorDlg::unitIds[0], K::staticText, 0, 105, 9, 30, 8, u""},
    {0, K::staticText, 0, 10, 25, 20, 8, u"Y:"},
    {PathAnchorDlg::positionIds[1], K::placeholder, 0, 32, 23, 60, 13},
    {PathAnchorDlg::spinIds[1], K::placeholder, 0, 92, 23, 10, 13},
    {PathAnchorDlg::unitIds[1], K::staticText, 0, 105, 25, 30, 8, u""},
    {DlgBase::okButtonId, K::button, 0, 165, 7, 50, 14, u"OK"},
    {DlgBase::cancelButtonId, K::button, 0, 165, 25, 50, 14, u"Cancel"},
    {0, K::staticText, 0, 10, 41, 20, 8, u"Z:"},
    {PathAnchorDlg::positionIds[2], K::placeholder, 0, 32, 39, 60, 13},
    {PathAnchorDlg::spinIds[2], K::placeholder, 0, 92, 39, 10, 13},
    {PathAnchorDlg::unitIds[2], K::staticText, 0, 105, 41, 30, 8, u""},
    {PathAnchorDlg::velocityGroupId, K::placeholder, 0, 7, 58, 150, 62, u"Velocity"},
    {PathAnchorDlg::lengthLabelId, K::staticText, 0, 15, 73, 35, 8, u"Length:"},
    {PathAnchorDlg::lengthId, K::placeholder, 0, 52, 71, 60, 13},
    {PathAnchorDlg::lengthUnitId, K::staticText, 0, 115, 73, 30, 8, u""},
    {PathAnchorDlg::timeLabelId, K::staticText, 0, 15, 89, 35, 8, u"Time:"},
    {PathAnchorDlg::timeId, K::placeholder, 0, 52, 87, 60, 13},
    {PathAnchorDlg::speedLabelId, K::staticText, 0, 15, 105, 35, 8, u"Velocity:"},
    {PathAnchorDlg::speedId, K::placeholder, 0, 52, 103, 60, 13},
    {PathAnchorDlg::speedUnitId, K::staticText, 0, 115, 105, 30, 8, u""},
    {5049, K::groupBox, 0, 7, 126, 150, 76, u"Rotation"},
    {0, K::staticText, 0, 15, 140, 35, 8, u"Angle:"},
    {5245, K::placeholder, 0, 52, 138, 60, 13},
    {0, K::staticText, 0, 115, 140, 10, 8, u"\u00B0"},
    {0, K::staticText, 0, 15, 156, 35, 8, u"Axis X:"},
    {5645, K::placeholder, 0, 52, 154, 60, 13},
    {0, K::staticText, 0, 15, 172, 35, 8, u"Axis Y:"},
    {5646, K::placeholder, 0, 52, 170, 60, 13},
    {0, K::staticText, 0, 15, 188, 35, 8, u"Axis Z:"},
    {5647, K::placeholder, 0, 52, 186, 60, 13},
};
// The layouts are prefixes of one table, so their counts depend on its row order: 10 rows end with
// Cancel, 14 with the Z unit and 23 with the speed unit. A row inserted earlier shifts the counts
// behind it.
constexpr std::span<const DialogControlRow> anchorAllRows{anchorRows};
constexpr DialogTemplate profileLayout{5086, 0, 222, 46, anchorAllRows.first(10)};
constexpr DialogTemplate coordinateLayout{5093, 0, 222, 62, anchorAllRows.first(14)};
constexpr DialogTemplate splineLayout{5085, 0, 222, 126, anchorAllRows.first(23)};
constexpr DialogTemplate linesLayout{5083, 0, 222, 208, anchorAllRows};

// Any id without a case of its own gets the coordinate layout, so a new kind of anchor with other
// rows needs a case here.
const DialogTemplate& anchorLayoutOf(int templateId) {
    switch (templateId) {
    case 5083:
        return linesLayout;
    case 5085:
        return splineLayout;
    case 5086:
        return profileLayout;
    default:
        return coordinateLayout;
    }
}

// The length rows are left out because the check box doesn't govern them: the length field stays
// disabled as a mere display.
constexpr std::array<int, 5> anchorVelocityRowIds = {
    PathAnchorDlg::timeLabelId, PathAnchorDlg::timeId, PathAnchorDlg::speedLabelId,
    PathAnchorDlg::speedId, PathAnchorDlg::speedUnitId};

} // namespace

DlgEditPathAnchor::DlgEditPathAnchor(int templateId, QWidget* parent, bool hasVelocity, bool is2D)
    : DlgBase(templateId, false, parent), hasVelocity_(hasVelocity), is2D_(is2D) {
    DialogTemplates::add(anchorLayoutOf(templateId));
    setWindowTitle(QStringLiteral("Edit Anchor Point"));
}

DlgEditPathAnchor::~DlgEditPathAnchor() = default;

// Null means there is no time to edit, either because the dialog was made without velocity or
// because the anchor is of another type. A result other than null also implies that OnInitDialog
// has created the velocity fields.
AnimationAnchorBaseData* DlgEditPathAnchor::animationAnchor() const {
    return hasVelocity_ ? dynamic_cast<AnimationAnchorBaseData*>(&anchor()) : nullptr;
}

void DlgEditPathAnchor::OnInitDialog() {
    DlgBase::OnInitDialog();
    // A flat anchor has no Z rows in its layout, so position_[2] stays null and must not be
    // touched when is2D_ is set.
    const int axes = is2D_ ? 2 : 3;
    const QString lengthUnit = QString::fromUtf8(PredestSettings::lengthUnitInEffect().name);
    for (int axis = 0; axis < axes; ++axis) {
        const auto index = static_cast<std::size_t>(axis);
        position_[index] = placeControl(*this, positionIds[index], new CNumEdit);
    }
    if (hasVelocity_) {
        velocity_ = std::make_unique<GroupCheckChCtrl>();
        velocity_->createControl(*this, velocityGroupId, velocityHelpId);
        length_ = placeControl(*this, lengthId, new CNumEdit);
        length_->setEnabled(false);
        time_ = placeControl(*this, timeId, new CBaseEdit);
        time_->setCharSet(ValidSyntax::time);
        // An empty time is a permitted entry; readTime() reports it as no time.
        time_->SetAllowEmpty(true);
        speed_ = placeControl(*this, speedId, new CNumEdit);
        speed_->SetValidCharSet(ValidSyntax::nonNegativeFloat);
        speed_->setMinimum(0);
    }
    // The call is virtual, so a subclass fills its own fields here too. All fields have to exist
    // by now, those of the subclass included.
    LoadValues();
    for (int axis = 0; axis < axes; ++axis) {
        const auto index = static_cast<std::size_t>(axis);
        placeControl(*this, spinIds[index], new CNumSpinCtrl)->attachToEdit(*position_[index]);
        if (auto* unit = qobject_cast<QLabel*>(control(unitIds[index])))
            unit->setText(lengthUnit);
    }
    if (!hasVelocity_)
        return;
    if (auto* unit = qobject_cast<QLabel*>(control(lengthUnitId)))
        unit->setText(lengthUnit);
    if (auto* unit = qobject_cast<QLabel*>(control(speedUnitId)))
        unit->setText(QString::fromUtf8(PredestSettings::speedUnitInEffect().name));
    // The last anchor of a path starts no segment: it has a time but no velocity.
    if (std::abs(lengthInField()) <= least)
        for (int id : {speedLabelId, speedId, speedUnitId})
            if (QWidget* row = control(id))
                row->hide();
    // Connected after LoadValues, which sets the check box and brings the rows into line by
    // itself.
    connect(&velocity_->checkBox(), &QAbstractButton::toggled, this,
            [this] { followVelocityGroup(); });
    connect(time_, &QLineEdit::editingFinished, this, [this] { onTimeLeft(); });
    connect(speed_, &QLineEdit::editingFinished, this, [this] { onSpeedLeft(); });
}

void DlgEditPathAnchor::LoadValues() {
    const AnchorBaseData& edited = anchor();
    position_[0]->setLengthValue(edited.x);
    position_[1]->setLengthValue(edited.y);
    if (is2D_)
        return;
    position_[2]->setLengthValue(edited.z);
    // Flat anchors have already returned, so from here on only anchors in space are handled.
    const AnimationAnchorBaseData* animation = animationAnchor();
    if (!animation)
        return;
    length_->setLengthValue(animation->segmentLength);
    const bool timed = animation->hasTime();
    velocity_->SetCheckBox(timed);
    if (timed) {
        time_->setText(QString::fromUtf16(PhysTime(animation->segmentTime).printExactTimeW()));
        // The time must be above 0 because it is the divisor: 3 m in 2 s gives 1.5 m/s. A length
        // of 0 with a positive time still counts as measured and gives speed 0.
        const bool measured = animation->segmentLength >= 0 && animation->segmentTime > 0;
        showSpeed(measured ? animation->segmentLength / animation->segmentTime
                           : AnimationAnchorBaseData::notSet);
    } else {
        time_->clear();
        speed_->clear();
    }
    // Called directly, since the toggled signal isn't connected during the first load and isn't
    // sent when the check box keeps its state.
    followVelocityGroup();
}

// Without a velocity group the rows count as switched off. Disabling leaves their texts alone, so
// ticking the box again brings back the same entries.
void DlgEditPathAnchor::followVelocityGroup() {
    const bool on = velocity_ && velocity_->GetCheckBox();
    for (int id : anchorVelocityRowIds)
        if (QWidget* row = control(id))
            row->setEnabled(on);
}

// On false, seconds is left untouched, so a caller must not take its value for an entry.
// Validation runs first because IsValid() is asked right after it.
bool DlgEditPathAnchor::readTime(double& seconds) const {
    time_->DoValidation(false);
    if (time_->text().trimmed().isEmpty() || !time_->IsValid())
        return false;
    seconds = PhysTime(time_->text().toUtf8().constData());
    return true;
}

double DlgEditPathAnchor::lengthInField() const {
    return length_ ? length_->GetValue() * PhysLength::getCalcPropFactor() : 0;
}

void DlgEditPathAnchor::showSpeed(double metresPerSecond) {
    const double factor = PhysSpeed::getCalcPropFactor();
    // A negative value is a marker and not a speed, so it is shown unscaled. Otherwise the
    // division is the reverse of the multiplication in onSpeedLeft(): with a factor of 0.5, 3 m/s
    // shows as 6.
    const double shown =
        metresPerSecond < 0 || factor <= 0 ? metresPerSecond : metresPerSecond / factor;
    // An unknown velocity shows as its marker, below the field's least value.
    char text[32];
    std::snprintf(text, sizeof text, "%.15g", shown);
    speed_->setText(QString::fromLatin1(text));
}

void DlgEditPathAnchor::onTimeLeft() {
    double seconds = 0;
    const double length = lengthInField();
    // Too small a time or length, or an unreadable time, leaves both the speed text and
    // timeEntered_ as they were.
    if (!readTime(seconds) || seconds < least || std::abs(length) < least)
        return;
    // For a length of 10 m, a time of 4 s shows 2.5 m/s. Setting the text from code doesn't emit
    // editingFinished, so the two handlers don't set each other off.
    showSpeed(length / seconds);
    timeEntered_ = true;
}

void DlgEditPathAnchor::onSpeedLeft() {
    const double speed = speed_->GetValue() * PhysSpeed::getCalcPropFactor();
    // This also keeps the division below away from 0. With 10 m, a speed of 2.5 m/s gives 4 s.
    if (speed < least)
        return;
    time_->setText(QString::fromUtf16(PhysTime(lengthInField() / speed).printExactTimeW()));
    timeEntered_ = false;
}

void DlgEditPathAnchor::ApplyValues() {
    const double factor = PhysLength::getCalcPropFactor();
    const double x = position_[0]->GetValue() * factor;
    const double y = position_[1]->GetValue() * factor;
    if (is2D_) {
        // A flat anchor is stored with z = 0, whatever it held before.
        anchor().setPosition({x, y, 0});
        return;
    }
    if (AnimationAnchorBaseData* animation = animationAnchor()) {
        if (velocity_->GetCheckBox()) {
            double seconds = 0;
            // An empty or invalid time leaves the anchor's previous segment time in place;
            // clearing the check box is what removes it.
            if (readTime(seconds))
                animation->segmentTime = seconds;
            // 1 records that the time leads, 0 that it was derived from a speed. The flag starts
            // as true, so OK without a recalculation stores 1.
            animation->segmentFixed = timeEntered_ ? 1 : 0;
        } else {
            animation->segmentTime = AnimationAnchorBaseData::notSet;
        }
    }
    anchor().setPosition({x, y, position_[2]->GetValue() * factor});
}
