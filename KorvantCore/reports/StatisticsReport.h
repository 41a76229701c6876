// The statistics report: one HTML page that shows, for a chosen set of model objects, every
// statistic the objects answer through their members, in tables grouped into views with a
// drop-down to jump between them. The report holds links to its objects and their row labels,
// no statistics of its own; every generation reads the objects afresh. The current report is
// the one whose window "Statistics Report" later calls add objects to.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/reports/StatisticColumns.h"

#include <array>
#include <span>
#include <string>
#include <vector>

class NwObj;
class ResExporter;
class ObjLink;

// One object's statistics formatted for the page, by column id: at most 79 characters each.
struct StatCellRow {
    static constexpr std::size_t cellSize = 80;
    std::array<std::array<char, cellSize>, StatisticColumns::count> cells{};

    const char* operator[](int id) const { return cells[static_cast<std::size_t>(id)].data(); }
    void set(int id, std::string_view text);
};

class KORVANT_CORE_API StatisticsReport {
public:
    static constexpr const char* windowTitle = "Statistics Report";

    StatisticsReport() = default;
    StatisticsReport(const StatisticsReport&) = delete;
    StatisticsReport& operator=(const StatisticsReport&) = delete;
    ~StatisticsReport();

    static StatisticsReport* current();
    // Adds the objects to the current report and shows its page again in its window; without
    // a current report, makes one of the objects and opens its window.
    static void showStatisticsReportFor(std::span<NwObj* const> objects);

    // A frame stands for its statistics objects, each under the label the frame gives it; an
    // object that is no frame is added under its name.
    void addObjects(std::span<NwObj* const> objects);
    // Shows the page in a new window; the report, made with new, goes when the window closes
    // (at once when no window can be shown).
    void openWindow();
    static void onWindowClosed(StatisticsReport* report);

    // The whole page; objects deleted since they were added are dropped first.
    std::string generate();
    // The object's statistics, those of ids 166 to 210 read from the exporter when given.
    static void readCells(NwObj& object, StatCellRow& cells, ResExporter* exporter);

    std::size_t objectCount() const { return links_.size(); }
    const std::vector<std::string>& labels() const { return labels_; }

private:
    void append(NwObj& object, std::string label);
    void dropDeadEntries();

    std::vector<ObjLink*> links_;
    std::vector<std::string> labels_;
};
