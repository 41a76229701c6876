#include "KorvantUI/objectdialogs/pages/CNwLockoutZoneStatistics.h"

#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/objectdialogs/BlockPageKinds.h"

#include <QLabel>

#include <array>

namespace {

using StatisticsPage = CNwLockoutZoneStatistics;
constexpr const char16_t* noTime = u"0:00:00:00.0000";
constexpr std::array<DialogControlRow, 15> lockoutStatisticsRows = {{
    {0, DialogControlKind::groupBox, 0, 4, 4, 252, 50, u"Stopped"},
    {0, DialogControlKind::staticText, 0, 10, 16, 70, 10, u"Portion:"},
    {StatisticsPage::portion, DialogControlKind::staticText, 0, 84, 16, 80, 10, u"100.00%"},
    {0, DialogControlKind::staticText, 0, 10, 28, 70, 10, u"Total time:"},
    {StatisticsPage::totalTime, DialogControlKind::staticText, 0, 84, 28, 80, 10, noTime},
    {0, DialogControlKind::staticText, 0, 10, 40, 70, 10, u"Count:"},
    {StatisticsPage::count, DialogControlKind::staticText, 0, 84, 40, 80, 10, u"0"},
    {0, DialogControlKind::staticText, 0, 84, 62, 80, 10, u"Mean time"},
    {0, DialogControlKind::staticText, 0, 170, 62, 80, 10, u"Standard deviation"},
    {0, DialogControlKind::staticText, 0, 10, 74, 70, 10, u"Interval"},
    {StatisticsPage::intervalMean, DialogControlKind::staticText, 0, 84, 74, 80, 10, noTime},
    {StatisticsPage::intervalDeviation, DialogControlKind::staticText, 0, 170, 74, 80, 10, noTime},
    {0, DialogControlKind::staticText, 0, 10, 86, 70, 10, u"Duration"},
    {StatisticsPage::durationMean, DialogControlKind::staticText, 0, 84, 86, 80, 10, noTime},
    {StatisticsPage::durationDeviation, DialogControlKind::staticText, 0, 170, 86, 80, 10, noTime},
}};
constexpr DialogTemplate lockoutStatisticsLayout{StatisticsPage::templateId, 0, 260, 100,
                                                 lockoutStatisticsRows};

} // namespace

CNwLockoutZoneStatistics::CNwLockoutZoneStatistics() : CBasePropertyPage(templateId) {
    DialogTemplates::add(lockoutStatisticsLayout);
    setWindowTitle(QStringLiteral("Statistics"));
}

std::optional<QColor> CNwLockoutZoneStatistics::getTabColor() const {
    return BlockPageKinds::tabColor(BlockPageKind::statistics);
}

QLabel* CNwLockoutZoneStatistics::value(Value id) const {
    return qobject_cast<QLabel*>(control(id));
}
