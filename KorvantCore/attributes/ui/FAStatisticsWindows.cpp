#include "KorvantCore/attributes/ui/FAStatisticsWindows.h"

#include "KorvantCore/api/IFrameWindowViewers.h"
#include "KorvantCore/attributes/FAStatistics.h"
#include "KorvantCore/displays/ui/ChartWindowAdapter.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/tableedit/ListEditor.h"
#include "KorvantCore/util/ResMessage.h"
#include "Plotwell/ChartWindow.h"

#include <algorithm>
#include <array>
#include <memory>

namespace {

// The registry holds the one reference to its tables: their editors close when they go.
struct ReleaseList {
    void operator()(List* list) const { list->releaseFrom(nullptr); }
};

} // namespace

struct FAStatisticsWindows::Entry {
    const FAStatistics* statistics = nullptr;
    std::array<std::unique_ptr<ChartWindowAdapter>, FAStatisticsChart::kindCount> charts;
    std::unique_ptr<List, ReleaseList> table;
};

FAStatisticsWindows::FAStatisticsWindows() = default;

FAStatisticsWindows::~FAStatisticsWindows() = default;

FAStatisticsWindows& FAStatisticsWindows::instance() {
    static FAStatisticsWindows* windows = [] {
        auto* made = new FAStatisticsWindows;
        IFAStatisticsWindows::install(made);
        return made;
    }();
    return *windows;
}

void FAStatisticsWindows::install() {
    instance();
}

std::size_t FAStatisticsWindows::indexOf(const FAStatistics& statistics) const {
    const auto found =
        std::find_if(entries_.begin(), entries_.end(),
                     [&statistics](const Entry& entry) { return entry.statistics == &statistics; });
    return static_cast<std::size_t>(found - entries_.begin());
}

FAStatisticsWindows::Entry& FAStatisticsWindows::entryFor(const FAStatistics& statistics) {
    const std::size_t index = indexOf(statistics);
    if (index < entries_.size())
        return entries_[index];
    if (entries_.size() == entries_.capacity())
        entries_.reserve(entries_.size() + entries_.size() / 4 + 4);
    entries_.push_back({&statistics, {}, nullptr});
    return entries_.back();
}

void FAStatisticsWindows::showChart(const FAStatistics& statistics, FAStatisticsChart::Kind kind,
                                    const std::string& attributeName) {
    IFrameWindowViewers* viewers = IFrameWindowViewers::installed();
    QWidget* mainWindow = viewers ? viewers->mainWindow() : nullptr;
    if (!mainWindow)
        return;
    std::unique_ptr<ChartWindowAdapter>& chart =
        entryFor(statistics).charts[static_cast<std::size_t>(kind)];
    if (!chart) {
        const IChartWindows::Rect place = FAStatisticsChart::placeOf(kind);
        // No chart object calls it: a closed window only hides until it is shown again.
        chart = std::make_unique<ChartWindowAdapter>(std::make_unique<ChartWindow>(
            place.x, place.y, static_cast<short>(place.width), static_cast<short>(place.height),
            mainWindow, nullptr, ChartWindow::window, nullptr));
    }
    FAStatisticsChart::fill(*chart, kind, statistics, attributeName);
    chart->window().bringToTop();
}

void FAStatisticsWindows::showTable(const FAStatistics& statistics,
                                    const std::string& attributeName) {
    std::unique_ptr<List, ReleaseList>& table = entryFor(statistics).table;
    if (!table) {
        table.reset(new Table(nullptr, List::copyMode));
        table->setEditMode(0); // read-only
    }
    const std::string caption =
        attributeName + " - " + loadResourceStringAsUtf8(tableCaptionMessage);
    table->setName(caption.c_str());
    statistics.fillTable(*table);
    table->sortByColumn(1, 1);
    ListEditor::relayoutEditorsOf(*table);
    ListEditor::open(*table);
}

List* FAStatisticsWindows::table(const FAStatistics& statistics) const {
    const std::size_t index = indexOf(statistics);
    return index == entries_.size() ? nullptr : entries_[index].table.get();
}

ChartWindow* FAStatisticsWindows::chartWindow(const FAStatistics& statistics,
                                              FAStatisticsChart::Kind kind) const {
    const std::size_t index = indexOf(statistics);
    if (index == entries_.size())
        return nullptr;
    const auto& chart = entries_[index].charts[static_cast<std::size_t>(kind)];
    return chart ? &chart->window() : nullptr;
}

void FAStatisticsWindows::statisticsDestroyed(const FAStatistics& statistics) {
    const std::size_t index = indexOf(statistics);
    if (index == entries_.size())
        return;
    // The last entry takes the freed place.
    if (index + 1 != entries_.size())
        entries_[index] = std::move(entries_.back());
    entries_.pop_back();
}
