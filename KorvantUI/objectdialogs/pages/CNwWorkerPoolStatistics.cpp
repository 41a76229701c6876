#include "KorvantUI/objectdialogs/pages/CNwWorkerPoolStatistics.h"

#include <array>

namespace {

using PoolStatPage = CNwWorkerPoolStatistics;
using FieldKind = FieldPage::Kind;
constexpr std::array<FieldPage::Row, 4> workerPoolStatisticsRows = {{
    {PoolStatPage::statisticsId, FieldKind::check, u"Statistics"},
    {PoolStatPage::pausedId, FieldKind::value, u"Paused:"},
    {PoolStatPage::unplannedId, FieldKind::value, u"Unplanned:"},
    {PoolStatPage::averageTraveledDistanceId, FieldKind::value, u"Average traveled distance:"},
}};

} // namespace

CNwWorkerPoolStatistics::CNwWorkerPoolStatistics()
    : FieldPage(templateId, "CNwWorkerPoolStatistics", workerPoolStatisticsRows) {}

void CNwWorkerPoolStatistics::SetStatValuesVisible(bool visible) {
    showRows({pausedId, unplannedId}, visible);
}
