// The windows of the attributes' value statistics: per statistics the pie of durations, the pie
// of frequencies, the histogram and the table, each made on first showing (the charts over the
// main window) and refreshed on every showing after. They close when their statistics go.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/attributes/FAStatisticsChart.h"
#include "KorvantCore/attributes/IFAStatisticsWindows.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class ChartWindow;
class List;

class KORVANT_CORE_API FAStatisticsWindows : public IFAStatisticsWindows {
public:
    static constexpr std::uint32_t tableCaptionMessage = 9185;

    FAStatisticsWindows();
    ~FAStatisticsWindows() override;
    FAStatisticsWindows(const FAStatisticsWindows&) = delete;
    FAStatisticsWindows& operator=(const FAStatisticsWindows&) = delete;

    // Made and installed on first use, kept to the end of the process: the statistics tell it
    // when they go for as long as it has windows.
    static FAStatisticsWindows& instance();
    static void install();

    // The chart of the kind with the statistics' data of now, raised over the other windows;
    // nothing while there is no main window to show it over.
    void showChart(const FAStatistics& statistics, FAStatisticsChart::Kind kind,
                   const std::string& attributeName);
    // The statistics' table in the table editor, filled with the values of now and sorted by
    // value, captioned with the attribute's name and "Custom Attributes Statistics".
    void showTable(const FAStatistics& statistics, const std::string& attributeName);
    // The chart's window, or the table; null before the first showing and once the statistics
    // went.
    ChartWindow* chartWindow(const FAStatistics& statistics, FAStatisticsChart::Kind kind) const;
    List* table(const FAStatistics& statistics) const;
    void statisticsDestroyed(const FAStatistics& statistics) override;

private:
    struct Entry;
    // The entry's index; the count of entries when there is none.
    std::size_t indexOf(const FAStatistics& statistics) const;
    Entry& entryFor(const FAStatistics& statistics);

    std::vector<Entry> entries_;
};
