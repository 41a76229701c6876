#include "KorvantUI/objectdialogs/pages/CDriving.h"

#include <array>

namespace {

using DrivingPage = CDriving;
using FieldKind = FieldPage::Kind;
constexpr std::array<FieldPage::Row, 7> drivingRows = {{
    {DrivingPage::drivingId, FieldKind::edit, u"Driving:"},
    {DrivingPage::routingId, FieldKind::edit, u"Routing:"},
    {DrivingPage::destinationId, FieldKind::edit, u"Destination:"},
    {DrivingPage::collisionId, FieldKind::edit, u"Collision:"},
    {DrivingPage::distanceControlId, FieldKind::edit, u"Distance:"},
    {DrivingPage::speedId, FieldKind::edit, u"Speed:"},
    {DrivingPage::distanceId, FieldKind::edit, u"Distance value:"},
}};

} // namespace

CDriving::CDriving() : FieldPage(templateId, "CDriving", drivingRows) {}
