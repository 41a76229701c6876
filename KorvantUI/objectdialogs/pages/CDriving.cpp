/*
 * Describes a page as a table of seven rows and leaves the rest to FieldPage: six path fields that
 * each carry a method kind and one edit field that has none. The ids count up from drivingId,
 * 1761, so distanceId is 1767.
 */
#include "KorvantUI/objectdialogs/pages/CDriving.h"

#include <array>

namespace {

using DrivingPage = CDriving;
using FieldKind = FieldPage::Kind;
// The controls with the kind of method each names: 46 OnLeaveTrack, 47 OnRoute,
// 48 OnDestination, 49 OnCollision, 50 OnDistance, 34 OnSpeed.
constexpr std::array<FieldPage::Row, 7> drivingRows = {{
    {DrivingPage::drivingId, FieldKind::path, u"Driving:", 46},
    {DrivingPage::routingId, FieldKind::path, u"Routing:", 47},
    {DrivingPage::destinationId, FieldKind::path, u"Destination:", 48},
    {DrivingPage::collisionId, FieldKind::path, u"Collision:", 49},
    {DrivingPage::distanceControlId, FieldKind::path, u"Distance:", 50},
    {DrivingPage::speedId, FieldKind::path, u"Speed:", 34},
    {DrivingPage::distanceId, FieldKind::edit, u"Distance value:"},
}};

} // namespace

CDriving::CDriving() : FieldPage(templateId, "CDriving", drivingRows) {}
