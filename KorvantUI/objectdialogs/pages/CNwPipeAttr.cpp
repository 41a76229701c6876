#include "KorvantUI/objectdialogs/pages/CNwPipeAttr.h"

#include "KorvantUI/framework/EditChCtrl.h"
#include "KorvantUI/framework/ValidSyntax.h"

#include <array>

namespace {

using PipePage = CNwPipeAttr;
using FieldKind = FieldPage::Kind;
constexpr std::array<FieldPage::Row, 4> pipeRows = {{
    {PipePage::outflowRateId, FieldKind::edit, u"Outflow rate:", 0, u"l/s",
     PipePage::outflowRateUnitId},
    {PipePage::openedId, FieldKind::check, u"Pipe opened"},
    {PipePage::currentMaterialId, FieldKind::value, u"Current material:"},
    {PipePage::currentFlowRateId, FieldKind::value, u"Current flow rate:"},
}};

} // namespace

CNwPipeAttr::CNwPipeAttr() : FieldPage(templateId, "CNwPipeAttr", pipeRows) {}

bool CNwPipeAttr::OnInitDialog() {
    if (!FieldPage::OnInitDialog())
        return false;
    // -1 stands for the feeding object's rate.
    if (EditChCtrl* rate = edit(outflowRateId))
        rate->SetCharSet(ValidSyntax::floatingPoint);
    return true;
}
