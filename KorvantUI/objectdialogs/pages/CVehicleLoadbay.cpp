/*
 * Describes the loading bay page as a table of rows for FieldPage and adapts it to two choices.
 * The type picked in the list decides which rows are visible, through OnToggleMatrixLoadBay; the
 * "Acceleration" check box decides whether two of the fields take input, through
 * OnToggleAcceleration. The two are independent: hiding rows leaves their enabled state as it was.
 */
#include "KorvantUI/objectdialogs/pages/CVehicleLoadbay.h"

#include "KorvantUI/framework/CheckChCtrl.h"
#include "KorvantUI/framework/ComboChCtrl.h"
#include "KorvantUI/framework/EditChCtrl.h"

#include <QComboBox>

#include <array>

namespace {

using LoadbayPage = CVehicleLoadbay;
using FieldKind = FieldPage::Kind;
constexpr std::array<FieldPage::Row, 12> vehicleLoadbayRows = {{
    {LoadbayPage::typeId, FieldKind::list, u"Type:"},
    {LoadbayPage::lengthId, FieldKind::edit, u"Length:"},
    {LoadbayPage::capacityId, FieldKind::edit, u"Capacity:"},
    {LoadbayPage::sensorsId, FieldKind::button, u"Sensors", LoadbayPage::actionSensors},
    {LoadbayPage::controlsId, FieldKind::button, u"Controls", LoadbayPage::actionControls},
    {LoadbayPage::accumulatingId, FieldKind::check, u"Accumulating"},
    {LoadbayPage::backwardsId, FieldKind::check, u"Backwards"},
    {LoadbayPage::accelerationOnId, FieldKind::check, u"Acceleration"},
    {LoadbayPage::currentSpeedId, FieldKind::value, u"Current speed:"},
    {LoadbayPage::accelerationId, FieldKind::edit, u"Acceleration:"},
    {LoadbayPage::decelerationId, FieldKind::edit, u"Deceleration:"},
    {LoadbayPage::speedId, FieldKind::edit, u"Speed:"},
}};

} // namespace

CVehicleLoadbay::CVehicleLoadbay() : FieldPage(templateId, "CVehicleLoadbay", vehicleLoadbayRows) {}

bool CVehicleLoadbay::OnInitDialog() {
    if (!FieldPage::OnInitDialog())
        return false;
    if (CheckChCtrl* on = check(accelerationOnId))
        connect(&on->checkBox(), &QCheckBox::toggled, this, [this] { OnToggleAcceleration(); });
    // The signal activated reports only picks by the user, with the index of the entry. Code that
    // selects a type itself must call OnToggleMatrixLoadBay to bring the rows in line.
    if (ComboChCtrl* type = list(typeId))
        connect(&type->list(), &QComboBox::activated, this,
                [this](int chosen) { OnToggleMatrixLoadBay(chosen); });
    return true;
}

// Type 0 hides both groups, 1 shows the first four rows, and 2 shows these and the seven motion
// rows. The type list itself is in neither group, so the choice can always be changed back.
void CVehicleLoadbay::OnToggleMatrixLoadBay(int type) {
    showRows({lengthId, capacityId, sensorsId, controlsId}, type >= 1);
    showRows({accumulatingId, backwardsId, accelerationOnId, currentSpeedId, accelerationId,
              decelerationId, speedId},
             type == 2);
}

void CVehicleLoadbay::OnToggleAcceleration() {
    CheckChCtrl* on = check(accelerationOnId);
    const bool accelerates = on && on->GetCheckBox();
    for (int id : {accelerationId, decelerationId})
        if (EditChCtrl* field = edit(id))
            field->EnableWindow(accelerates);
}
