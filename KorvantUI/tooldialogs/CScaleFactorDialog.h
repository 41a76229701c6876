// The modal scaling factor of a frame: the metres one pixel stands for, shown in the length unit
// in effect, with the inherit button that tells whether it is the frame's own, and the grid
// spacing it gives. OK keeps what the user left; Cancel keeps nothing.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CBaseDialog.h"
#include "KorvantUI/framework/EditChCtrl.h"

#include <QString>

class QLabel;

class KORVANT_UI_API CScaleFactorDialog : public CBaseDialog {
public:
    static constexpr int templateId = 1543;
    static constexpr int factorId = 2990;
    static constexpr int unitId = 1711;
    static constexpr int horizontalSpacingId = 2994;
    static constexpr int verticalSpacingId = 2995;
    static constexpr int okId = 1;
    static constexpr int cancelId = 2;

    // The factor in metres per pixel, the grid spacing in pixels, the unit's name and the
    // metres it stands for.
    CScaleFactorDialog(QWidget* parent, double factor, bool changed, double inheritedFactor,
                       int gridColumns, int gridRows, const QString& unitText, double unitFactor);

    EditChCtrl& factorField() { return factorField_; }
    // What the user left on OK: the factor in metres per pixel and whether it is the frame's own.
    double factor;
    bool changed;

private:
    // The factor follows the field: the typed one while it is own, else the inherited one.
    // After the inherit button the field shows it.
    void followField(bool inheritToggled);
    void showGridSpacing();
    void OnOK();

    // The factor the field stands for while the dialog is open.
    double shownFactor_;
    double inheritedFactor_;
    int gridColumns_;
    int gridRows_;
    QString unitText_;
    double unitFactor_;
    EditChCtrl factorField_;
};
