// An edit field that holds one decimal number within a range, stepped by the arrow keys and
// the mouse wheel; Ctrl steps by a tenth, Shift by ten steps. With magnitude stepping the step
// follows the number's power of ten, so that a length or a scale moves by its own last digits.
#pragma once

#include "Korvant3D/Korvant3DExport.h"
#include "KorvantUI/framework/CVisValidEdit.h"

#include <limits>

class KORVANT_3D_API CNumEdit : public CVisValidEdit {
    Q_OBJECT

public:
    explicit CNumEdit(QWidget* parent = nullptr);

    // False, and the text stays, for a value outside the range or not a number.
    bool SetValue(double value);
    // The text's leading number; 0 without one.
    double GetValue() const;
    // Moves the value by count steps, clamped to the range.
    void StepBy(int count);
    // Shows the length in the model's unit, rounded to three decimals.
    void SetLengthValue(double metres);
    // A lone "." is an entry that has not become a number yet.
    bool IsLonePoint() const;

    double step() const { return step_; }
    void setStep(double step) { step_ = step; }
    double minimum() const { return minimum_; }
    void setMinimum(double minimum) { minimum_ = minimum; }
    double maximum() const { return maximum_; }
    void setMaximum(double maximum) { maximum_ = maximum; }
    bool magnitudeStepping() const { return magnitudeStepping_; }
    void setMagnitudeStepping(bool on) { magnitudeStepping_ = on; }

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    double effectiveStep(int count) const;

    double step_ = 0.1;
    double minimum_ = std::numeric_limits<double>::lowest();
    double maximum_ = std::numeric_limits<double>::max();
    bool magnitudeStepping_ = false;
};
