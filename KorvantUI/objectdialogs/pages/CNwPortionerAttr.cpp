#include "KorvantUI/objectdialogs/pages/CNwPortionerAttr.h"

#include "KorvantUI/framework/CObjectEdit.h"
#include "KorvantUI/framework/EditChCtrl.h"
#include "KorvantUI/framework/EditPushChCtrl.h"
#include "KorvantUI/framework/ValidSyntax.h"
#include "KorvantUI/objectdialogs/pages/FluidPageFields.h"

#include <array>

namespace {

using PortionerPage = CNwPortionerAttr;
using FieldKind = FieldPage::Kind;
constexpr std::array<FieldPage::Row, 7> portionerRows = {{
    {PortionerPage::muId, FieldKind::path, u"MU:"},
    {PortionerPage::amountPerMUId, FieldKind::edit, u"Amount per MU:", 0, u"l",
     PortionerPage::amountUnitId},
    {PortionerPage::predecessorId, FieldKind::edit, u"Fluid from predecessor:"},
    {PortionerPage::currentAmountId, FieldKind::value, u"Current amount:"},
    {PortionerPage::currentInflowRateId, FieldKind::value, u"Current inflow rate:"},
    {PortionerPage::currentMaterialId, FieldKind::value, u"Current material:"},
    {PortionerPage::currentFillingTimeId, FieldKind::value, u"Current filling time:"},
}};

} // namespace

CNwPortionerAttr::CNwPortionerAttr() : FieldPage(templateId, "CNwPortionerAttr", portionerRows) {}

bool CNwPortionerAttr::OnInitDialog() {
    if (!FieldPage::OnInitDialog())
        return false;
    if (EditPushChCtrl* unit = path(muId))
        unit->field().setObjFilter("MatToken");
    FluidPageFields::takeNonNegative(*this, amountPerMUId);
    if (EditChCtrl* predecessor = edit(predecessorId))
        predecessor->SetCharSet(ValidSyntax::unsignedDecimal);
    showRows({currentFillingTimeId}, false);
    return true;
}
