// The up-down control of a number field: it steps its buddy, a CNumEdit, which holds the value,
// the range and the step. Its own position stays inside 0 to 1000, away from both ends, so that
// it never stops stepping. A buddy of any other kind is stepped by nothing and answers nothing.
#pragma once

#include "Korvant3D/Korvant3DExport.h"
#include "Korvant3D/pages/UpDownCtrl.h"

class CNumEdit;

class KORVANT_3D_API CNumSpinCtrl : public UpDownCtrl {
public:
    static constexpr int upperPosition = 1000;
    static constexpr int middlePosition = 500;

    explicit CNumSpinCtrl(QWidget* parent = nullptr);

    virtual void SetStep(double step);
    // 0 without buddy.
    virtual double GetStep() const;
    // A CNumEdit made the buddy starts at 0.
    virtual void SetBuddyEdit(QWidget* window);
    virtual QWidget* GetBuddyEdit() const;
    // Unchanged without buddy.
    virtual void GetValueRange(double& minimum, double& maximum) const;
    // A range of no negative numbers lets the buddy take no minus sign.
    virtual void SetValueRange(double minimum, double maximum);
    // 0 without buddy.
    virtual double GetValue() const;
    virtual void SetValue(double value);

    // Makes the edit the buddy over the whole range of numbers with the step 0.1, keeping the
    // number it shows; false, and nothing changes, when the spin has a buddy already.
    bool attachToEdit(CNumEdit& edit);

protected:
    bool deltaPos(Delta& change) override;

private:
    CNumEdit* buddyEdit() const;
};
