#include "KorvantUI/objectdialogs/pages/CNwMixerAttr.h"

#include "KorvantUI/objectdialogs/pages/FluidPageFields.h"

#include <array>

namespace {

using MixerPage = CNwMixerAttr;
using FieldKind = FieldPage::Kind;
constexpr std::array<FieldPage::Row, 9> mixerRows = {{
    {MixerPage::outflowRateId, FieldKind::edit, u"Outflow rate:", 0, u"l/s",
     MixerPage::outflowRateUnitId},
    {MixerPage::volumeId, FieldKind::edit, u"Volume:", 0, u"l", MixerPage::volumeUnitId},
    {MixerPage::productId, FieldKind::edit, u"Product:"},
    {MixerPage::productAmountId, FieldKind::edit, u"Product amount:", 0, u"l",
     MixerPage::productAmountUnitId},
    {MixerPage::materialsTableId, FieldKind::path, u"Materials table:"},
    {MixerPage::currentFillLevelId, FieldKind::value, u"Current fill level:"},
    {MixerPage::currentAmountId, FieldKind::value, u"Current amount:"},
    {MixerPage::currentInflowRateId, FieldKind::value, u"Current inflow rate:"},
    {MixerPage::currentOutflowRateId, FieldKind::value, u"Current outflow rate:"},
}};

} // namespace

CNwMixerAttr::CNwMixerAttr() : FieldPage(templateId, "CNwMixerAttr", mixerRows) {}

bool CNwMixerAttr::OnInitDialog() {
    if (!FieldPage::OnInitDialog())
        return false;
    FluidPageFields::takeNonNegative(*this, outflowRateId);
    FluidPageFields::offerTables(*this, materialsTableId);
    return true;
}
