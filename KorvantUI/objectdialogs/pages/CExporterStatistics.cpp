#include "KorvantUI/objectdialogs/pages/CExporterStatistics.h"

#include "KorvantUI/framework/DialogIF.h"
#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/objectdialogs/PageRows.h"
#include "KorvantUI/objectdialogs/SharedPages.h"

#include <QLabel>

#include <array>
#include <vector>

namespace {

constexpr std::string_view exporterStatisticsClass = "CExporterStatistics";

using StatisticsPage = CExporterStatistics;
constexpr std::array<StatisticsPage::Row, 17> exporterStatisticsRows = {{
    {2875, StatisticsPage::servicesWorking, u"Working:", u"0.00%"},
    {1710, StatisticsPage::servicesSettingUp, u"Setting-up:", u"0.00%"},
    {1893, StatisticsPage::servicesRepairing, u"Repairing:", u"0.00%"},
    {2868, StatisticsPage::servicesWaiting, u"Waiting:", u"0.00%"},
    {2857, StatisticsPage::servicesFailed, u"Failed:", u"0.00%"},
    {1672, StatisticsPage::operational, u"Operational:", u"0.00%"},
    {3036, StatisticsPage::paused, u"Paused:", u"0.00%"},
    {2935, StatisticsPage::unplanned, u"Unplanned:", u"0.00%"},
    {2946, StatisticsPage::failed, u"Failed:", u"0.00%"},
    {1974, StatisticsPage::freeCapacity, u"Free capacity:", u"0"},
    {1949, StatisticsPage::mediatedCapacity, u"Mediated capacity:", u"0"},
    {1975, StatisticsPage::freeCapacitySum, u"Free capacity (sum):", u"0"},
    {1951, StatisticsPage::mediatedCapacitySum, u"Mediated capacity (sum):", u"0"},
    {1956, StatisticsPage::minimumFreeCapacity, u"Minimum free capacity:", u"0"},
    {1957, StatisticsPage::maximumFreeCapacity, u"Maximum free capacity:", u"0"},
    {1958, StatisticsPage::minimumMediatedCapacity, u"Minimum mediated capacity:", u"0"},
    {1959, StatisticsPage::maximumMediatedCapacity, u"Maximum mediated capacity:", u"0"},
}};
// The services' and the exporter's shares at the left under their titles, the capacities at
// the right.
constexpr std::size_t servicesRows = 5;
constexpr std::size_t shareRows = 9;

std::vector<DialogControlRow> makeExporterStatisticsRows() {
    std::vector<DialogControlRow> rows = {
        {0, DialogControlKind::groupBox, 0, 4, 4, 292, 150},
        {StatisticsPage::statisticsId, DialogControlKind::placeholder, 0, 10, 4, 100, 12},
        {StatisticsPage::servicesTitleId, DialogControlKind::staticText, 0, 10, 20, 60, 10,
         u"Services"},
        {StatisticsPage::exporterTitleId, DialogControlKind::staticText, 0, 10, 92, 60, 10,
         u"Exporter"},
    };
    for (std::size_t line = 0; line < exporterStatisticsRows.size(); ++line) {
        const StatisticsPage::Row& row = exporterStatisticsRows[line];
        const bool share = line < shareRows;
        const int x = share ? 10 : 130;
        const int y = share
                          ? (line < servicesRows ? 32 + 12 * static_cast<int>(line)
                                                 : 104 + 12 * static_cast<int>(line - servicesRows))
                          : 20 + 12 * static_cast<int>(line - shareRows);
        rows.push_back({row.captionId, DialogControlKind::staticText, 0, x, y, share ? 60 : 100, 10,
                        row.caption});
        rows.push_back({row.value, DialogControlKind::staticText, 0, x + (share ? 62 : 102), y, 50,
                        10, row.placeholder});
    }
    return rows;
}

const DialogTemplate& exporterStatisticsLayout() {
    static const std::vector<DialogControlRow> rows = makeExporterStatisticsRows();
    static const DialogTemplate layout{StatisticsPage::templateId, 0, 300, 160, rows};
    return layout;
}

} // namespace

std::span<const CExporterStatistics::Row> CExporterStatistics::rows() {
    return exporterStatisticsRows;
}

CExporterStatistics::CExporterStatistics() : CBasePropertyPage(templateId) {
    DialogTemplates::add(exporterStatisticsLayout());
    setWindowTitle(SharedPages::tabTitle(exporterStatisticsClass));
}

std::optional<QColor> CExporterStatistics::getTabColor() const {
    return SharedPages::tabColor(exporterStatisticsClass);
}

QLabel* CExporterStatistics::value(Value id) const {
    return qobject_cast<QLabel*>(control(id));
}

bool CExporterStatistics::isShown(int id) const {
    return PageRows::isShown(*this, id);
}

bool CExporterStatistics::OnInitDialog() {
    if (!statistics.createControl(*this, statisticsId, 0))
        return false;
    if (const std::u16string* caption = DialogIF::LoadString(statisticsText))
        statistics.SetCheckBoxName(QString::fromStdU16String(*caption));
    for (const Row& row : exporterStatisticsRows)
        if (auto* shown = value(row.value))
            shown->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return true;
}

void CExporterStatistics::SetStatValuesVisible(bool visible) {
    PageRows::show(*this, {servicesTitleId, exporterTitleId}, visible);
    for (const Row& row : exporterStatisticsRows)
        PageRows::show(*this, {row.captionId, row.value}, visible);
}
