/*
 * Adds an angle and an axis to the anchor dialog. Values pass from the anchor to the fields in
 * LoadValues and back in ApplyValues; the base versions of both handle position and time, so each
 * override must call its base.
 */
#include "Korvant3D/dialogs/DlgEditLinesAnchor.h"

#include "Korvant3D/dialogs/PlacedControl.h"
#include "Korvant3D/model/AngleUnits.h"
#include "Korvant3D/pages/CNumEdit.h"

#include <cmath>

DlgEditLinesAnchor::DlgEditLinesAnchor(QWidget* parent, AnchorData_Lines& anchor)
    : DlgEditAnchorKind(templateId, parent, true, false, anchor) {}

void DlgEditLinesAnchor::OnInitDialog() {
    // The rotation fields exist before the base fills every field.
    angle_ = placeControl(*this, angleId, new CNumEdit);
    for (std::size_t index = 0; index < axis_.size(); ++index)
        axis_[index] = placeControl(*this, axisIds[index], new CNumEdit);
    // The base initialisation calls the virtual LoadValues, which arrives in this class and
    // dereferences angle_ and axis_.
    DlgEditAnchorKind::OnInitDialog();
}

void DlgEditLinesAnchor::LoadValues() {
    const AnchorData_Lines& edited = anchor();
    angle_->SetValue(edited.rotationAngle * degreesPerRadian);
    axis_[0]->SetValue(edited.rotationAxis.x);
    axis_[1]->SetValue(edited.rotationAxis.y);
    axis_[2]->SetValue(edited.rotationAxis.z);
    DlgEditAnchorKind::LoadValues();
}

void DlgEditLinesAnchor::ApplyValues() {
    DlgEditAnchorKind::ApplyValues();
    AnchorData_Lines& edited = anchor();
    DCoordinate3d axis{axis_[0]->GetValue(), axis_[1]->GetValue(), axis_[2]->GetValue()};
    // A zero axis stays as entered: there is no direction to scale to unit length.
    const double square = axis.x * axis.x + axis.y * axis.y + axis.z * axis.z;
    // An entered axis of (0, 3, 4) has the square 25 and the scale 0.2, and is stored as (0, 0.6,
    // 0.8).
    if (square != 0) {
        const double scale = 1 / std::sqrt(square);
        axis = {axis.x * scale, axis.y * scale, axis.z * scale};
    }
    edited.rotationAxis = axis;
    edited.rotationAngle = angle_->GetValue() * radiansPerDegree;
}
