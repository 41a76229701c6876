#include "KorvantUI/objectdialogs/pages/CBattery.h"

#include <array>

namespace {

using BatteryPage = CBattery;
using FieldKind = FieldPage::Kind;
constexpr std::array<FieldPage::Row, 8> batteryRows = {{
    {BatteryPage::batteryUsedId, FieldKind::check, u"Battery used"},
    {BatteryPage::chargeId, FieldKind::edit, u"Charge (Ah):"},
    {BatteryPage::capacityId, FieldKind::edit, u"Capacity (Ah):"},
    {BatteryPage::reserveId, FieldKind::edit, u"Reserve (Ah):"},
    {BatteryPage::basicConsumptionId, FieldKind::edit, u"Basic consumption (A):"},
    {BatteryPage::drivingConsumptionId, FieldKind::edit, u"Driving consumption (A):"},
    {BatteryPage::chargeCurrentId, FieldKind::edit, u"Charge current (A):"},
    // A method of the kind 51 OnCharge.
    {BatteryPage::chargeControlId, FieldKind::path, u"Charge control:", 51},
}};

} // namespace

CBattery::CBattery() : FieldPage(templateId, "CBattery", batteryRows) {}
