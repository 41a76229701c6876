/*
 * Turns the steps of the up-down control into steps of the buddy field, and passes value, range
 * and step through to it. The control's own position carries no value. The buddy has to be set
 * before the step, range or value, since without one these are not kept.
 */
#include "Korvant3D/pages/CNumSpinCtrl.h"

#include "Korvant3D/pages/CNumEdit.h"

#include <cstdlib>
#include <limits>

CNumSpinCtrl::CNumSpinCtrl(QWidget* parent) : UpDownCtrl(parent) {
    setRange(0, upperPosition);
    setPosition(middlePosition);
}

// Null without a buddy and also for a buddy of another class, so callers check it.
CNumEdit* CNumSpinCtrl::buddyEdit() const {
    return qobject_cast<CNumEdit*>(buddy());
}

void CNumSpinCtrl::SetStep(double step) {
    if (CNumEdit* edit = buddyEdit())
        edit->setStep(step);
}

double CNumSpinCtrl::GetStep() const {
    const CNumEdit* edit = buddyEdit();
    return edit ? edit->step() : 0;
}

void CNumSpinCtrl::SetBuddyEdit(QWidget* window) {
    setBuddy(window);
    // A field whose range excludes 0 refuses this and keeps its text.
    if (CNumEdit* edit = buddyEdit())
        edit->SetValue(0);
}

QWidget* CNumSpinCtrl::GetBuddyEdit() const {
    return buddy();
}

void CNumSpinCtrl::GetValueRange(double& minimum, double& maximum) const {
    if (const CNumEdit* edit = buddyEdit()) {
        minimum = edit->minimum();
        maximum = edit->maximum();
    }
}

void CNumSpinCtrl::SetValueRange(double minimum, double maximum) {
    setRange(0, upperPosition);
    CNumEdit* edit = buddyEdit();
    if (!edit)
        return;
    edit->setMinimum(minimum);
    edit->SetValidCharSet(minimum >= 0 ? ValidSyntax::nonNegativeFloat
                                       : ValidSyntax::floatingPoint);
    edit->setMaximum(maximum);
}

double CNumSpinCtrl::GetValue() const {
    const CNumEdit* edit = buddyEdit();
    return edit ? edit->GetValue() : 0;
}

void CNumSpinCtrl::SetValue(double value) {
    setPosition(middlePosition);
    if (CNumEdit* edit = buddyEdit())
        edit->SetValue(value);
}

bool CNumSpinCtrl::attachToEdit(CNumEdit& edit) {
    if (buddy())
        return false;
    // Read first, because SetBuddyEdit overwrites the text with 0.
    const double shown = edit.GetValue();
    SetBuddyEdit(&edit);
    // The range is opened before the number is put back, so that a narrower one set earlier cannot
    // refuse it.
    SetValueRange(std::numeric_limits<double>::lowest(), std::numeric_limits<double>::max());
    SetStep(0.1);
    edit.SetValue(shown);
    return true;
}

bool CNumSpinCtrl::deltaPos(Delta& change) {
    // Either way the step goes, a position within one step of an end starts again from the
    // middle.
    const int reach = std::abs(change.delta);
    // With a delta of 1, position 999 reaches 1000 - 1 and goes back to 500; so does position 1
    // with a delta of -1. The number in the field is not affected by the jump.
    if (change.position <= reach || change.position >= upperPosition - reach)
        change.position = middlePosition;
    if (CNumEdit* edit = buddyEdit())
        edit->StepBy(change.delta);
    return true;
}
