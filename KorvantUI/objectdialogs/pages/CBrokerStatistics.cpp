#include "KorvantUI/objectdialogs/pages/CBrokerStatistics.h"

#include "KorvantUI/framework/DialogIF.h"
#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/objectdialogs/PageRows.h"
#include "KorvantUI/objectdialogs/SharedPages.h"

#include <QAbstractButton>
#include <QLabel>

#include <array>
#include <vector>

namespace {

constexpr std::string_view brokerStatisticsClass = "CBrokerStatistics";

using StatisticsPage = CBrokerStatistics;
// The counts now at the left, the sums at the right.
constexpr std::array<StatisticsPage::Row, 8> brokerStatisticsRows = {{
    {1940, StatisticsPage::openRequests, u"Open requests:"},
    {1941, StatisticsPage::satisfiedRequests, u"Satisfied requests:"},
    {1948, StatisticsPage::openCapacity, u"Open capacity:"},
    {1949, StatisticsPage::mediatedCapacity, u"Mediated capacity:"},
    {1942, StatisticsPage::openRequestsSum, u"Open requests (sum):"},
    {1943, StatisticsPage::satisfiedRequestsSum, u"Satisfied requests (sum):"},
    {1950, StatisticsPage::openCapacitySum, u"Open capacity (sum):"},
    {1951, StatisticsPage::mediatedCapacitySum, u"Mediated capacity (sum):"},
}};
constexpr std::size_t leftRows = 4;

std::vector<DialogControlRow> makeBrokerStatisticsRows() {
    std::vector<DialogControlRow> rows = {
        {0, DialogControlKind::groupBox, 0, 4, 4, 292, 90},
        {StatisticsPage::statisticsId, DialogControlKind::placeholder, 0, 10, 4, 100, 12},
        {StatisticsPage::separatorId, DialogControlKind::groupBox, 0, 148, 20, 1, 50},
        {StatisticsPage::serviceStatisticsId, DialogControlKind::button, 0, 10, 74, 80, 14,
         u"Service Statistics"},
    };
    for (std::size_t line = 0; line < brokerStatisticsRows.size(); ++line) {
        const StatisticsPage::Row& row = brokerStatisticsRows[line];
        const bool left = line < leftRows;
        const int x = left ? 10 : 154;
        const int y = 20 + 12 * static_cast<int>(left ? line : line - leftRows);
        rows.push_back(
            {row.captionId, DialogControlKind::staticText, 0, x, y, 90, 10, row.caption});
        rows.push_back({row.value, DialogControlKind::staticText, 0, x + 92, y, 40, 10, u"0"});
    }
    return rows;
}

const DialogTemplate& brokerStatisticsLayout() {
    static const std::vector<DialogControlRow> rows = makeBrokerStatisticsRows();
    static const DialogTemplate layout{StatisticsPage::templateId, 0, 300, 100, rows};
    return layout;
}

} // namespace

std::span<const CBrokerStatistics::Row> CBrokerStatistics::rows() {
    return brokerStatisticsRows;
}

CBrokerStatistics::CBrokerStatistics() : CBasePropertyPage(templateId) {
    DialogTemplates::add(brokerStatisticsLayout());
    setWindowTitle(SharedPages::tabTitle(brokerStatisticsClass));
}

std::optional<QColor> CBrokerStatistics::getTabColor() const {
    return SharedPages::tabColor(brokerStatisticsClass);
}

QLabel* CBrokerStatistics::value(Value id) const {
    return qobject_cast<QLabel*>(control(id));
}

bool CBrokerStatistics::isShown(int id) const {
    return PageRows::isShown(*this, id);
}

bool CBrokerStatistics::OnInitDialog() {
    if (!statistics.createControl(*this, statisticsId, 0))
        return false;
    // A dialog that failed to make its window leaves the page as it is.
    if (!parentCreationFailed(this))
        if (const std::u16string* caption = DialogIF::LoadString(statisticsText))
            statistics.SetCheckBoxName(QString::fromStdU16String(*caption));
    for (const Row& row : brokerStatisticsRows)
        if (QLabel* shown = value(row.value))
            shown->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    if (QAbstractButton* serviceStatistics = button(serviceStatisticsId))
        connect(serviceStatistics, &QAbstractButton::clicked, this,
                [this] { invokeOwnerAttribute(this, actionServiceStatistics, true); });
    return true;
}

void CBrokerStatistics::SetStatValuesVisible(bool visible) {
    PageRows::show(*this, {separatorId, serviceStatisticsId}, visible);
    for (const Row& row : brokerStatisticsRows)
        PageRows::show(*this, {row.captionId, row.value}, visible);
}
