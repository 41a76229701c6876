/*
 * Describes the attributes page of a vehicle as a table of rows for FieldPage and adds one
 * dependency between them. OnInitDialog lets the base set up the page, then ties the
 * "Acceleration" check box to OnToggleAcceleration, which enables or disables the two acceleration
 * fields.
 */
#include "KorvantUI/objectdialogs/pages/CVehicleAttr.h"

#include "KorvantUI/framework/CheckChCtrl.h"
#include "KorvantUI/framework/EditChCtrl.h"

#include <array>

namespace {

using AttrPage = CVehicleAttr;
using FieldKind = FieldPage::Kind;
// A row's kind decides which lookup finds it later: accelerationOnId is fetched with check(),
// accelerationId with edit(). Changing a kind here means changing those calls too.
constexpr std::array<FieldPage::Row, 17> vehicleAttrRows = {{
    {AttrPage::lengthId, FieldKind::edit, u"Length:"},
    {AttrPage::lengthBookingPointId, FieldKind::edit, u"Booking point [0..1]:"},
    {AttrPage::lengthBookingPointTextId, FieldKind::value, u""},
    {AttrPage::widthId, FieldKind::edit, u"Width:"},
    {AttrPage::widthBookingPointId, FieldKind::edit, u"Booking point [0..1]:"},
    {AttrPage::widthBookingPointTextId, FieldKind::value, u""},
    {AttrPage::heightId, FieldKind::edit, u"Height:"},
    {AttrPage::heightBookingPointId, FieldKind::edit, u"Booking point [0..1]:"},
    {AttrPage::heightBookingPointTextId, FieldKind::value, u""},
    {AttrPage::speedId, FieldKind::edit, u"Speed:"},
    {AttrPage::accelerationId, FieldKind::edit, u"Acceleration:"},
    {AttrPage::decelerationId, FieldKind::edit, u"Deceleration:"},
    {AttrPage::currentSpeedId, FieldKind::value, u"Current speed:"},
    {AttrPage::backwardsId, FieldKind::check, u"Backwards"},
    {AttrPage::accelerationOnId, FieldKind::check, u"Acceleration"},
    {AttrPage::isTractorId, FieldKind::check, u"Is tractor"},
    {AttrPage::startDelayId, FieldKind::editList, u"Start delay duration:"},
}};

} // namespace

CVehicleAttr::CVehicleAttr() : FieldPage(templateId, "CVehicleAttr", vehicleAttrRows) {}

bool CVehicleAttr::OnInitDialog() {
    if (!FieldPage::OnInitDialog())
        return false;
    // The signal toggled also fires when code changes the box, so filling the page with a
    // different state updates the fields as a click does.
    if (CheckChCtrl* on = check(accelerationOnId))
        connect(&on->checkBox(), &QCheckBox::toggled, this, [this] { OnToggleAcceleration(); });
    return true;
}

void CVehicleAttr::OnToggleAcceleration() {
    CheckChCtrl* on = check(accelerationOnId);
    // A missing check box counts as off, which disables both fields. The speed field is not
    // touched.
    const bool accelerates = on && on->GetCheckBox();
    for (int id : {accelerationId, decelerationId})
        if (EditChCtrl* field = edit(id))
            field->EnableWindow(accelerates);
}
