#include "KorvantUI/objectdialogs/pages/CNwDePortionerAttr.h"

#include "KorvantUI/framework/ComboChCtrl.h"
#include "KorvantUI/objectdialogs/pages/FluidPageFields.h"

#include <QComboBox>

#include <array>

namespace {

using DePortionerPage = CNwDePortionerAttr;
using FieldKind = FieldPage::Kind;
constexpr std::array<FieldPage::Row, 11> dePortionerRows = {{
    {DePortionerPage::outflowRateId, FieldKind::edit, u"Outflow rate:", 0, u"l/s",
     DePortionerPage::outflowRateUnitId},
    {DePortionerPage::fluidDependsOnId, FieldKind::list, u"Fluid depends on:"},
    {DePortionerPage::materialId, FieldKind::edit, u"Material:"},
    {DePortionerPage::materialAttributeId, FieldKind::edit, u"Material attribute:", 0, nullptr, 0,
     true},
    {DePortionerPage::amountPerMUId, FieldKind::edit, u"Amount per MU:", 0, u"l",
     DePortionerPage::amountUnitId},
    {DePortionerPage::amountAttributeId, FieldKind::edit, u"Amount attribute:", 0, nullptr, 0,
     true},
    {DePortionerPage::mappingTableId, FieldKind::path, u"Mapping table:"},
    {DePortionerPage::materialsTableId, FieldKind::path, u"Materials table:"},
    {DePortionerPage::currentAmountId, FieldKind::value, u"Current amount:"},
    {DePortionerPage::currentOutflowRateId, FieldKind::value, u"Current outflow rate:"},
    {DePortionerPage::currentEmptyingTimeId, FieldKind::value, u"Current emptying time:"},
}};

} // namespace

CNwDePortionerAttr::CNwDePortionerAttr()
    : FieldPage(templateId, "CNwDePortionerAttr", dePortionerRows) {}

bool CNwDePortionerAttr::OnInitDialog() {
    if (!FieldPage::OnInitDialog())
        return false;
    FluidPageFields::takeNonNegative(*this, outflowRateId);
    FluidPageFields::takeNonNegative(*this, amountPerMUId);
    FluidPageFields::offerTables(*this, materialsTableId);
    FluidPageFields::offerTables(*this, mappingTableId);
    showRows({materialAttributeId, amountAttributeId, mappingTableId, currentEmptyingTimeId},
             false);
    if (ComboChCtrl* source = list(fluidDependsOnId))
        connect(&source->list(), &QComboBox::currentIndexChanged, this,
                [this](int index) { OnFluidDefinitionCtrl(index); });
    return true;
}

void CNwDePortionerAttr::OnFluidDefinitionCtrl(int index) {
    if (index < ownSettings || index > unitAttributes)
        return;
    showRows({materialId, amountPerMUId}, index == ownSettings);
    showRows({materialAttributeId, amountAttributeId}, index == unitAttributes);
    showRows({mappingTableId}, index == mappingTable);
}
