/*
 * Describes the statistics page of a vehicle as one check box and fifteen figures for FieldPage,
 * and shows or hides the figures as a group. The ids of the figures stand in a second table, which
 * valueIds gives out and SetStatValuesVisible walks.
 */
#include "KorvantUI/objectdialogs/pages/CVehicleStat.h"

#include <array>

namespace {

using VehicleStatPage = CVehicleStat;
using FieldKind = FieldPage::Kind;
constexpr std::array<FieldPage::Row, 16> vehicleStatRows = {{
    {VehicleStatPage::statisticsId, FieldKind::check, u"Driving statistics"},
    {VehicleStatPage::orderOccupiedId, FieldKind::value, u"Order occupied:"},
    {VehicleStatPage::orderEmptyId, FieldKind::value, u"Order empty:"},
    {VehicleStatPage::homeDrivingId, FieldKind::value, u"Home driving:"},
    {VehicleStatPage::readyId, FieldKind::value, u"Ready:"},
    {VehicleStatPage::failedId, FieldKind::value, u"Failed:"},
    {VehicleStatPage::pausedId, FieldKind::value, u"Paused:"},
    {VehicleStatPage::unplannedId, FieldKind::value, u"Unplanned:"},
    {VehicleStatPage::relativeEmptyId, FieldKind::value, u"Rel. empty:"},
    {VehicleStatPage::relativeOccupationId, FieldKind::value, u"Rel. occupation:"},
    {VehicleStatPage::traveledDistanceId, FieldKind::value, u"Traveled distance:"},
    {VehicleStatPage::contentsId, FieldKind::value, u"Contents:"},
    {VehicleStatPage::minimumContentsId, FieldKind::value, u"Minimum contents:"},
    {VehicleStatPage::maximumContentsId, FieldKind::value, u"Maximum contents:"},
    {VehicleStatPage::entriesId, FieldKind::value, u"Entries:"},
    {VehicleStatPage::exitsId, FieldKind::value, u"Exits:"},
}};

// Has to keep step with vehicleStatRows: a figure added only there would stay visible when the
// others are hidden. The check box statisticsId is left out on purpose of the list, so it stays on
// the page and statistics can be switched on again.
constexpr std::array<int, 15> vehicleStatValueIds = {
    VehicleStatPage::orderOccupiedId,
    VehicleStatPage::orderEmptyId,
    VehicleStatPage::homeDrivingId,
    VehicleStatPage::readyId,
    VehicleStatPage::failedId,
    VehicleStatPage::pausedId,
    VehicleStatPage::unplannedId,
    VehicleStatPage::relativeEmptyId,
    VehicleStatPage::relativeOccupationId,
    VehicleStatPage::traveledDistanceId,
    VehicleStatPage::contentsId,
    VehicleStatPage::minimumContentsId,
    VehicleStatPage::maximumContentsId,
    VehicleStatPage::entriesId,
    VehicleStatPage::exitsId,
};

} // namespace

// The span points into a constant table that lives as long as the program, so a caller may keep
// it.
std::span<const int> CVehicleStat::valueIds() {
    return vehicleStatValueIds;
}

CVehicleStat::CVehicleStat() : FieldPage(templateId, "CVehicleStat", vehicleStatRows) {}

void CVehicleStat::SetStatValuesVisible(bool visible) {
    for (int id : vehicleStatValueIds)
        showRows({id}, visible);
}
