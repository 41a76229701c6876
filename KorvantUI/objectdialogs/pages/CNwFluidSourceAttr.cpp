#include "KorvantUI/objectdialogs/pages/CNwFluidSourceAttr.h"

#include "KorvantUI/objectdialogs/pages/FluidPageFields.h"

#include <array>

namespace {

using SourcePage = CNwFluidSourceAttr;
using FieldKind = FieldPage::Kind;
constexpr std::array<FieldPage::Row, 5> fluidSourceRows = {{
    {SourcePage::outflowRateId, FieldKind::edit, u"Outflow rate:", 0, u"l/s",
     SourcePage::outflowRateUnitId},
    {SourcePage::materialId, FieldKind::edit, u"Material:"},
    {SourcePage::materialsTableId, FieldKind::path, u"Materials table:"},
    {SourcePage::shiftCalendarId, FieldKind::path, u"Shift calendar:"},
    {SourcePage::currentOutflowRateId, FieldKind::value, u"Current outflow rate:"},
}};

} // namespace

CNwFluidSourceAttr::CNwFluidSourceAttr()
    : FieldPage(templateId, "CNwFluidSourceAttr", fluidSourceRows) {}

bool CNwFluidSourceAttr::OnInitDialog() {
    if (!FieldPage::OnInitDialog())
        return false;
    FluidPageFields::takeNonNegative(*this, outflowRateId);
    FluidPageFields::offerTables(*this, materialsTableId);
    FluidPageFields::offerShiftCalendars(*this, shiftCalendarId);
    return true;
}
