/*
 * Lets the moving unit's size code read and write the size fields of the transporter's Attributes
 * page by field number. The number picks a table row, the row gives the control's id, and a
 * control the page does not have is passed over. Extents go through the length conversion, while
 * booking points are plain numbers.
 */
#include "KorvantCore/transport/ui/VehicleDimensionsPage.h"

#include "KorvantCore/util/MessageBox.h"
#include "KorvantUI/framework/EditChCtrl.h"
#include "KorvantUI/objectdialogs/pages/CVehicleAttr.h"

#include <QLabel>
#include <QString>

namespace {

struct SizeRow {
    MatTokenDimensionsPage::Field field;
    int id;
    // The text beside a booking point; 0 for an extent.
    int absoluteId;
};
// In the order of MatTokenDimensionsPage::Field.
constexpr SizeRow vehicleSizeRows[] = {
    {MatTokenDimensionsPage::length, CVehicleAttr::lengthId, 0},
    {MatTokenDimensionsPage::width, CVehicleAttr::widthId, 0},
    {MatTokenDimensionsPage::height, CVehicleAttr::heightId, 0},
    {MatTokenDimensionsPage::bookPntL, CVehicleAttr::lengthBookingPointId,
     CVehicleAttr::lengthBookingPointTextId},
    {MatTokenDimensionsPage::bookPntW, CVehicleAttr::widthBookingPointId,
     CVehicleAttr::widthBookingPointTextId},
    {MatTokenDimensionsPage::bookPntH, CVehicleAttr::heightBookingPointId,
     CVehicleAttr::heightBookingPointTextId},
};

// A zero absoluteId is what marks an extent: length has 0, bookPntL has the id of its text. A
// booking point entered with 0 would be read and shown as a length.
bool isExtent(MatTokenDimensionsPage::Field field) {
    return vehicleSizeRows[field].absoluteId == 0;
}

} // namespace

// The field is the table's index, so a row out of order would reach the wrong control.
EditChCtrl* VehicleDimensionsPage::edit(Field field) const {
    return page_.edit(vehicleSizeRows[field].id);
}

double VehicleDimensionsPage::value(Field field) const {
    EditChCtrl* control = edit(field);
    // A missing control reads as 0, and own reports false for it.
    if (!control)
        return 0;
    double number = 0;
    // Extents are typed in the length unit in effect, booking points as fractions.
    if (isExtent(field))
        control->ReadBoxLength(number);
    else
        control->ReadBoxDouble(number);
    return number;
}

bool VehicleDimensionsPage::own(Field field) const {
    EditChCtrl* control = edit(field);
    return control && control->GetChangeFlag();
}

void VehicleDimensionsPage::show(Field field, double value, bool own) {
    EditChCtrl* control = edit(field);
    if (!control)
        return;
    if (isExtent(field)) {
        control->WriteChBoxLength(value, own);
        return;
    }
    // Here the value and the ownership are written in two steps, unlike the single call for an
    // extent.
    control->WriteBoxNumber(value);
    control->SetChangeFlag(own);
}

void VehicleDimensionsPage::showAbsolute(Field bookingPoint, const std::string& text) {
    if (QLabel* label = page_.value(vehicleSizeRows[bookingPoint].absoluteId))
        label->setText(QString::fromStdString(text));
}

void VehicleDimensionsPage::showMessage(const char* text) {
    showMessageUtf8(text, buttonsOk, iconError);
}
