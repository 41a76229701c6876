/*
 * Lays out the worker's statistics page from a table of rows and a table of headings, and shows or
 * hides both together. The constructor registers the layout and sets the tab title; OnInitDialog
 * then makes the check box, gives it its caption and aligns the figures. SetStatValuesVisible
 * walks the same two tables as the layout, so a new row is covered by both.
 */
#include "KorvantUI/objectdialogs/pages/CWorkerStatistics.h"

#include "KorvantUI/framework/DialogIF.h"
#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/objectdialogs/PageRows.h"
#include "KorvantUI/objectdialogs/SharedPages.h"

#include <QLabel>

#include <array>
#include <vector>

namespace {

constexpr std::string_view workerStatisticsClass = "CWorkerStatistics";

using StatisticsPage = CWorkerStatistics;
// Rows belong to a heading by position alone, so one added to a group also changes servicesRows or
// exporterRows. The caption "Failed:" occurs twice, once for the services and once for the
// exporter; only the ids tell them apart.
constexpr std::array<StatisticsPage::Row, 12> workerStatisticsRows = {{
    {2875, StatisticsPage::working, u"Working:"},
    {1710, StatisticsPage::settingUp, u"Setting-up:"},
    {1893, StatisticsPage::repairing, u"Repairing:"},
    {3195, StatisticsPage::transporting, u"Transporting:"},
    {3197, StatisticsPage::enRouteToJob, u"En-route to job:"},
    {2868, StatisticsPage::waiting, u"Waiting:"},
    {2857, StatisticsPage::servicesFailed, u"Failed:"},
    {1672, StatisticsPage::operational, u"Operational:"},
    {3036, StatisticsPage::paused, u"Paused:"},
    {2935, StatisticsPage::unplanned, u"Unplanned:"},
    {2946, StatisticsPage::failed, u"Failed:"},
    {3012, StatisticsPage::traveledDistance, u"Traveled distance:"},
}};
// The rows under each heading: the working states, the exporter's states, the worker's walk.
constexpr std::size_t servicesRows = 7;
// The worker's heading gets what is left, 12 - 7 - 4 = 1 row.
constexpr std::size_t exporterRows = 4;

struct Heading {
    int id;
    const char16_t* caption;
    std::size_t firstRow;
};
// Must be sorted by firstRow, because the layout loop compares a line only with the next heading
// due. One out of order would never match and would hold back those after it.
constexpr std::array<Heading, 3> headings = {{
    {StatisticsPage::servicesTitleId, u"Operational + failed:", 0},
    {StatisticsPage::exporterTitleId, u"Exporter:", servicesRows},
    {StatisticsPage::workerTitleId, u"Worker:", servicesRows + exporterRows},
}};

std::vector<DialogControlRow> makeWorkerStatisticsRows() {
    // The group box has no caption of its own; the check box lies on its top edge and takes that
    // place.
    std::vector<DialogControlRow> rows = {
        {0, DialogControlKind::groupBox, 0, 4, 4, 252, 214},
        {StatisticsPage::statisticsId, DialogControlKind::placeholder, 0, 10, 4, 120, 12},
    };
    int y = 20;
    std::size_t heading = 0;
    // A heading takes a line of 12 units like a row. The first stands at y 20 with its seven rows
    // from 32 to 104, "Exporter:" follows at 116 with rows from 128 to 164, and "Worker:" at 176
    // with its row at 188.
    for (std::size_t line = 0; line < workerStatisticsRows.size(); ++line) {
        if (heading < headings.size() && headings[heading].firstRow == line) {
            rows.push_back({headings[heading].id, DialogControlKind::staticText, 0, 10, y, 120, 10,
                            headings[heading].caption});
            y += 12;
            ++heading;
        }
        const StatisticsPage::Row& row = workerStatisticsRows[line];
        rows.push_back(
            {row.captionId, DialogControlKind::staticText, 0, 20, y, 80, 10, row.caption});
        rows.push_back({row.value, DialogControlKind::staticText, 0, 102, y, 80, 10});
        y += 12;
    }
    return rows;
}

const DialogTemplate& workerStatisticsLayout() {
    // The rows are declared before the layout that is built from them, so they exist first and are
    // destroyed last.
    static const std::vector<DialogControlRow> rows = makeWorkerStatisticsRows();
    static const DialogTemplate layout{StatisticsPage::templateId, 0, 260, 222, rows};
    return layout;
}

} // namespace

std::span<const CWorkerStatistics::Row> CWorkerStatistics::rows() {
    return workerStatisticsRows;
}

CWorkerStatistics::CWorkerStatistics() : CBasePropertyPage(templateId) {
    DialogTemplates::add(workerStatisticsLayout());
    setWindowTitle(SharedPages::tabTitle(workerStatisticsClass));
}

std::optional<QColor> CWorkerStatistics::getTabColor() const {
    return SharedPages::tabColor(workerStatisticsClass);
}

QLabel* CWorkerStatistics::value(Value id) const {
    return qobject_cast<QLabel*>(control(id));
}

bool CWorkerStatistics::isShown(int id) const {
    return PageRows::isShown(*this, id);
}

bool CWorkerStatistics::OnInitDialog() {
    if (!statistics.createControl(*this, statisticsId, 0))
        return false;
    if (const std::u16string* caption = DialogIF::LoadString(statisticsText))
        statistics.SetCheckBoxName(QString::fromStdU16String(*caption));
    // The layout rows carry no alignment, so the figures are set flush right here, once their
    // labels exist.
    for (const Row& row : workerStatisticsRows)
        if (auto* shown = value(row.value))
            shown->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return true;
}

// The check box and the frame are not in the tables and stay visible, so the statistics can still
// be switched on while the figures are hidden.
void CWorkerStatistics::SetStatValuesVisible(bool visible) {
    for (const Heading& heading : headings)
        PageRows::show(*this, {heading.id}, visible);
    for (const Row& row : workerStatisticsRows)
        PageRows::show(*this, {row.captionId, row.value}, visible);
}
