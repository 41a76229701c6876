/*
 * Describes the routing page as three rows for FieldPage and adds their special behaviour.
 * OnInitDialog lets the base set up the page, limits what the destination field accepts by two
 * filters and connects the check box to OnToggleAutomaticRouting, which enables or disables the
 * weighting row.
 */
#include "KorvantUI/objectdialogs/pages/CVehicleRouting.h"

#include "KorvantUI/framework/CheckChCtrl.h"
#include "KorvantUI/framework/EditChCtrl.h"
#include "KorvantUI/framework/EditPushChCtrl.h"

#include <QCheckBox>
#include <QLabel>

#include <array>

namespace {

using RoutingPage = CVehicleRouting;
using FieldKind = FieldPage::Kind;
constexpr std::array<FieldPage::Row, 3> vehicleRoutingRows = {{
    {RoutingPage::automaticRoutingId, FieldKind::check, u"Automatic routing"},
    {RoutingPage::destinationId, FieldKind::path, u"Destination:"},
    {RoutingPage::weightingAttributeId, FieldKind::edit, u"Route weighting attribute:"},
}};

} // namespace

CVehicleRouting::CVehicleRouting() : FieldPage(templateId, "CVehicleRouting", vehicleRoutingRows) {}

bool CVehicleRouting::OnInitDialog() {
    if (!FieldPage::OnInitDialog())
        return false;
    if (EditPushChCtrl* destination = path(destinationId)) {
        destination->field().setObjFilter(destinationClasses);
        destination->field().setAttributeFilter(destinationAttributes, true, true);
    }
    // The signal toggled fires on changes made by code as well as on clicks, so the weighting row
    // follows both.
    if (CheckChCtrl* automatic = check(automaticRoutingId))
        connect(&automatic->checkBox(), &QCheckBox::toggled, this,
                [this] { OnToggleAutomaticRouting(); });
    return true;
}

void CVehicleRouting::OnToggleAutomaticRouting() {
    CheckChCtrl* automatic = check(automaticRoutingId);
    const bool on = automatic && automatic->GetCheckBox();
    if (EditChCtrl* weighting = edit(weightingAttributeId))
        weighting->EnableWindow(on);
    // The caption is a label apart from the field, so it needs its own call to be greyed. The
    // destination row stays as it is in either state.
    if (QLabel* weightingCaption = caption(weightingAttributeId))
        weightingCaption->setEnabled(on);
}
