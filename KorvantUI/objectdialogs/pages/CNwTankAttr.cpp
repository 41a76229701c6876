#include "KorvantUI/objectdialogs/pages/CNwTankAttr.h"

#include "KorvantUI/objectdialogs/pages/FluidPageFields.h"

#include <array>

namespace {

using TankPage = CNwTankAttr;
using FieldKind = FieldPage::Kind;
constexpr std::array<FieldPage::Row, 9> tankRows = {{
    {TankPage::outflowRateId, FieldKind::edit, u"Outflow rate:", 0, u"l/s",
     TankPage::outflowRateUnitId},
    {TankPage::volumeId, FieldKind::edit, u"Volume:", 0, u"l", TankPage::volumeUnitId},
    {TankPage::shiftCalendarId, FieldKind::path, u"Shift calendar:"},
    {TankPage::currentMaterialId, FieldKind::value, u"Current material:"},
    {TankPage::currentFillLevelId, FieldKind::value, u"Current fill level:"},
    {TankPage::currentAmountId, FieldKind::value, u"Current amount:"},
    {TankPage::currentInflowRateId, FieldKind::value, u"Current inflow rate:"},
    {TankPage::currentOutflowRateId, FieldKind::value, u"Current outflow rate:"},
    {TankPage::sensorsId, FieldKind::button, u"Sensors", TankPage::actionSensors},
}};

} // namespace

CNwTankAttr::CNwTankAttr() : FieldPage(templateId, "CNwTankAttr", tankRows) {}

bool CNwTankAttr::OnInitDialog() {
    if (!FieldPage::OnInitDialog())
        return false;
    FluidPageFields::takeNonNegative(*this, outflowRateId);
    FluidPageFields::offerShiftCalendars(*this, shiftCalendarId);
    return true;
}
