#include "KorvantUI/objectdialogs/pages/CVehicleRouting.h"

#include "KorvantUI/framework/CheckChCtrl.h"
#include "KorvantUI/framework/EditChCtrl.h"

#include <array>

namespace {

using RoutingPage = CVehicleRouting;
using FieldKind = FieldPage::Kind;
constexpr std::array<FieldPage::Row, 3> vehicleRoutingRows = {{
    {RoutingPage::automaticRoutingId, FieldKind::check, u"Automatic routing"},
    {RoutingPage::weightingAttributeId, FieldKind::edit, u"Route weighting attribute:"},
    {RoutingPage::destinationId, FieldKind::path, u"Destination:"},
}};

} // namespace

CVehicleRouting::CVehicleRouting() : FieldPage(templateId, "CVehicleRouting", vehicleRoutingRows) {}

bool CVehicleRouting::OnInitDialog() {
    if (!FieldPage::OnInitDialog())
        return false;
    if (CheckChCtrl* automatic = check(automaticRoutingId))
        connect(&automatic->checkBox(), &QCheckBox::toggled, this,
                [this] { OnToggleAutomaticRouting(); });
    return true;
}

void CVehicleRouting::OnToggleAutomaticRouting() {
    CheckChCtrl* automatic = check(automaticRoutingId);
    if (EditChCtrl* weighting = edit(weightingAttributeId))
        weighting->EnableWindow(automatic && automatic->GetCheckBox());
}
