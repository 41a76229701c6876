#include "Korvant3D/pages/CNumEdit.h"

#include "platform/ui/KeyboardState.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// Below this the logarithm of a power of ten counts as whole.
constexpr double powerOfTenTolerance = 1e-6;

} // namespace

CNumEdit::CNumEdit(QWidget* parent) : CVisValidEdit(parent) {
    SetValidCharSet(ValidSyntax::floatingPoint);
}

bool CNumEdit::SetValue(double value) {
    // A NaN passes both range checks; it is no number to show.
    if (std::isnan(value) || value > maximum_ || value < minimum_)
        return false;
    if (value == 0)
        value = 0; // no "-0"
    char shown[32];
    std::snprintf(shown, sizeof shown, "%.15g", value);
    setText(QString::fromLatin1(shown));
    return true;
}

double CNumEdit::GetValue() const {
    return std::strtod(text().toStdString().c_str(), nullptr);
}

double CNumEdit::effectiveStep(int count) const {
    if (!magnitudeStepping_)
        return step_;
    const double value = GetValue();
    if (value == 0)
        return step_;
    const double exponent = std::log10(std::abs(value));
    double power = std::floor(exponent);
    const bool towardsZero = (count > 0 && value < 0) || (count <= 0 && value > 0);
    // Down from 1 the next digit is 0.9, so the step is the one of the power below.
    if (exponent - power < powerOfTenTolerance && towardsZero)
        power -= 1;
    return step_ * std::pow(10.0, power);
}

void CNumEdit::StepBy(int count) {
    const double factor = KeyboardState::controlHeld() ? 0.1 : KeyboardState::shiftHeld() ? 10 : 1;
    double value = GetValue() + count * effectiveStep(count) * factor;
    if (value > maximum_)
        value = maximum_;
    else if (value < minimum_)
        value = minimum_;
    else if (!magnitudeStepping_ && step_ != 0) {
        // Steps of a tenth leave no binary noise in the shown digits.
        const double grain = step_ / 10;
        value = std::round(value / grain) * grain;
    }
    SetValue(value);
}

void CNumEdit::SetLengthValue(double metres) {
    setLengthValue(metres);
    SetValue(std::round(GetValue() * 1000) / 1000);
}

bool CNumEdit::IsLonePoint() const {
    return text() == QLatin1String(".");
}

void CNumEdit::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        CVisValidEdit::mouseDoubleClickEvent(event);
        return;
    }
    selectAll();
    event->accept();
}

void CNumEdit::wheelEvent(QWheelEvent* event) {
    StepBy(event->angleDelta().y() / 120);
    event->accept();
}

void CNumEdit::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Up:
        StepBy(1);
        event->accept();
        return;
    case Qt::Key_Down:
        StepBy(-1);
        event->accept();
        return;
    default:
        CVisValidEdit::keyPressEvent(event);
    }
}
