// The chart windows of the attributes' value statistics: per statistics the pie of durations,
// the pie of frequencies and the histogram, each made on first showing over the main window
// and refreshed on every showing after. They close when their statistics go.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/attributes/FAStatisticsChart.h"
#include "KorvantCore/attributes/IFAStatisticsWindows.h"

#include <cstddef>
#include <string>
#include <vector>

class ChartWindow;

class KORVANT_CORE_API FAStatisticsWindows : public IFAStatisticsWindows {
public:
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
    // The chart's window; null before its first showing and once its statistics went.
    ChartWindow* chartWindow(const FAStatistics& statistics, FAStatisticsChart::Kind kind) const;
    void statisticsDestroyed(const FAStatistics& statistics) override;

private:
    struct Entry;
    // The entry's index; the count of entries when there is none.
    std::size_t indexOf(const FAStatistics& statistics) const;
    Entry& entryFor(const FAStatistics& statistics);

    std::vector<Entry> entries_;
};
