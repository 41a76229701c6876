#include "KorvantUI/objectdialogs/pages/CNwFluidDrainAttr.h"

#include "KorvantUI/objectdialogs/pages/FluidPageFields.h"

#include <array>

namespace {

using DrainPage = CNwFluidDrainAttr;
using FieldKind = FieldPage::Kind;
constexpr std::array<FieldPage::Row, 2> fluidDrainRows = {{
    {DrainPage::shiftCalendarId, FieldKind::path, u"Shift calendar:"},
    {DrainPage::currentInflowRateId, FieldKind::value, u"Current inflow rate:"},
}};

} // namespace

CNwFluidDrainAttr::CNwFluidDrainAttr()
    : FieldPage(templateId, "CNwFluidDrainAttr", fluidDrainRows) {}

bool CNwFluidDrainAttr::OnInitDialog() {
    if (!FieldPage::OnInitDialog())
        return false;
    FluidPageFields::offerShiftCalendars(*this, shiftCalendarId);
    return true;
}
