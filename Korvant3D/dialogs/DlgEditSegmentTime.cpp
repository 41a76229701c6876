/*
 * Edits an optional travel time and keeps a velocity field in step with it through the segment
 * length. Leaving either field recalculates the other, and the check box decides whether there is
 * a time at all. LoadValues fills the fields from the caller's pointer, and ApplyValues writes
 * back through that same pointer.
 */
#include "Korvant3D/dialogs/DlgEditSegmentTime.h"

#include "Korvant3D/dialogs/PlacedControl.h"
#include "Korvant3D/pages/CNumEdit.h"
#include "KorvantBase/PhysSpeed.h"
#include "KorvantBase/PhysTime.h"
#include "KorvantCore/startup/PredestSettings.h"
#include "KorvantUI/framework/CBaseEdit.h"
#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/framework/GroupCheckChCtrl.h"

#include <QLabel>

#include <array>

namespace {

constexpr std::array<DialogControlRow, 8> segmentTimeRows = {{
    {DlgEditSegmentTime::velocityGroupId, DialogControlKind::placeholder, 0, 7, 7, 117, 70,
     u"Velocity"},
    {DlgEditSegmentTime::timeLabelId, DialogControlKind::staticText, 0, 15, 25, 35, 8, u"Time:"},
    {DlgEditSegmentTime::timeId, DialogControlKind::placeholder, 0, 52, 23, 65, 13},
    {DlgEditSegmentTime::speedLabelId, DialogControlKind::staticText, 0, 15, 45, 35, 8,
     u"Velocity:"},
    {DlgEditSegmentTime::speedId, DialogControlKind::placeholder, 0, 52, 43, 40, 13},
    {DlgEditSegmentTime::speedUnitId, DialogControlKind::staticText, 0, 95, 45, 25, 8, u""},
    {DlgBase::okButtonId, DialogControlKind::button, 0, 17, 88, 50, 14, u"OK"},
    {DlgBase::cancelButtonId, DialogControlKind::button, 0, 74, 88, 50, 14, u"Cancel"},
}};
constexpr DialogTemplate segmentTimeLayout{DlgEditSegmentTime::templateId, 0, 131, 110,
                                           segmentTimeRows};

// The group itself is not listed, so its check box stays usable while these rows are disabled.
constexpr std::array<int, 5> velocityRowIds = {
    DlgEditSegmentTime::timeLabelId, DlgEditSegmentTime::timeId, DlgEditSegmentTime::speedLabelId,
    DlgEditSegmentTime::speedId, DlgEditSegmentTime::speedUnitId};

} // namespace

// Keeps a reference to the caller's pointer, not a copy, so that pointer must outlive the dialog.
DlgEditSegmentTime::DlgEditSegmentTime(QWidget* parent, double segmentLength,
                                       std::unique_ptr<double>& time)
    : DlgBase(templateId, false, parent), length_(segmentLength), timeValue_(time) {
    DialogTemplates::add(segmentTimeLayout);
    setWindowTitle(QStringLiteral("Edit Anchor Values"));
}

DlgEditSegmentTime::~DlgEditSegmentTime() = default;

bool DlgEditSegmentTime::editSegmentTime(QWidget* parent, double segmentLength,
                                         std::unique_ptr<double>& time) {
    DlgEditSegmentTime dialog(parent, segmentLength, time);
    return dialog.DoModal() == QDialog::Accepted;
}

void DlgEditSegmentTime::OnInitDialog() {
    DlgBase::OnInitDialog();
    velocity_ = std::make_unique<GroupCheckChCtrl>();
    velocity_->createControl(*this, velocityGroupId, velocityHelpId);
    time_ = placeControl(*this, timeId, new CBaseEdit);
    time_->setCharSet(ValidSyntax::time);
    time_->SetAllowEmpty(true);
    speed_ = placeControl(*this, speedId, new CNumEdit);
    speed_->setMinimum(0);
    // Needs all three controls to exist. It runs before the signals are connected, so loading
    // triggers no recalculation, and followVelocityGroup is therefore called separately below.
    LoadValues();
    connect(&velocity_->checkBox(), &QAbstractButton::toggled, this,
            [this] { followVelocityGroup(); });
    connect(time_, &QLineEdit::editingFinished, this, [this] { onTimeLeft(); });
    connect(speed_, &QLineEdit::editingFinished, this, [this] { onSpeedLeft(); });
    followVelocityGroup();
    if (auto* unit = qobject_cast<QLabel*>(control(speedUnitId)))
        unit->setText(QString::fromUtf8(PredestSettings::speedUnitInEffect().name));
}

void DlgEditSegmentTime::LoadValues() {
    velocity_->SetCheckBox(timeValue_ != nullptr);
    if (!timeValue_) {
        time_->clear();
        speed_->clear();
        return;
    }
    time_->setText(QString::fromUtf16(PhysTime(*timeValue_).printExactTimeW()));
    // Guards the division: a length of 10 m in 4 s shows 2.5 m/s, while a time near zero leaves
    // the velocity empty.
    if (*timeValue_ >= least)
        showSpeed(length_ / *timeValue_);
    else
        speed_->clear();
}

void DlgEditSegmentTime::followVelocityGroup() {
    const bool on = velocity_->GetCheckBox();
    for (int id : velocityRowIds)
        if (QWidget* row = control(id))
            row->setEnabled(on);
}

// On false, seconds keeps the value it came with; ApplyValues depends on this.
bool DlgEditSegmentTime::readTime(double& seconds) const {
    time_->DoValidation(false);
    if (time_->text().trimmed().isEmpty() || !time_->IsValid())
        return false;
    seconds = PhysTime(time_->text().toUtf8().constData());
    return true;
}

// Converts from metres per second to the unit in effect, the reverse of onSpeedLeft. With a factor
// of 1/3.6, 2.5 m/s is shown as 9.
void DlgEditSegmentTime::showSpeed(double metresPerSecond) {
    const double factor = PhysSpeed::getCalcPropFactor();
    speed_->SetValue(factor > 0 ? metresPerSecond / factor : metresPerSecond);
}

// An empty, invalid or too short time leaves the velocity field unchanged.
void DlgEditSegmentTime::onTimeLeft() {
    double seconds = 0;
    if (readTime(seconds) && seconds >= least)
        showSpeed(length_ / seconds);
}

// A length of 100 m at 20 m/s writes a time of 5 s. A velocity below the limit leaves the time
// field alone.
void DlgEditSegmentTime::onSpeedLeft() {
    const double speed = speed_->GetValue() * PhysSpeed::getCalcPropFactor();
    if (speed >= least)
        time_->setText(QString::fromUtf16(PhysTime(length_ / speed).printExactTimeW()));
}

// Only the time field is read; a typed velocity counts through the time that onSpeedLeft derives
// from it. A cleared check box removes the caller's time.
void DlgEditSegmentTime::ApplyValues() {
    if (!velocity_->GetCheckBox()) {
        timeValue_.reset();
        return;
    }
    if (!timeValue_)
        timeValue_ = std::make_unique<double>(0.0);
    // Starts from the present value, so a field that cannot be read leaves the time as it was, or
    // at 0 when it has just been created.
    double seconds = *timeValue_;
    if (readTime(seconds))
        *timeValue_ = seconds;
}
