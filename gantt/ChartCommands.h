// The open chart's command dispatcher: every menu command, accelerator and toolbar button of
// the main frame, and the core's copy request, run here on the chart. The main frame calls it
// through its dispatcher hook.
#pragma once

#include "gantt/ChartGroups.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class PrintSurface;

namespace gantt {

class GanttChart;

class ChartCommands {
public:
    // Asks a question in a box (caption, box type, message key, chart name for "%s"); the
    // button pressed. Tests answer it themselves.
    using Question =
        std::function<int(std::string_view caption, std::uint32_t type, std::string_view key)>;

    explicit ChartCommands(GanttChart& chart);

    // 1 handled, 0 not a chart command, -1 cancelled.
    int executeCommand(int command);
    void setQuestion(Question question) { question_ = std::move(question); }
    // Lets the user choose a file to save to, from the suggestion; none when cancelled.
    using FileChoice = std::function<std::optional<std::string>(const std::string& suggestion)>;
    void setFileChoice(FileChoice choice) { fileChoice_ = std::move(choice); }
    // Asks for one line of text (prompt, caption, initial text); none when cancelled.
    using TextPrompt = std::function<std::optional<std::string>(
        const std::string& prompt, const std::string& caption, const std::string& initial)>;
    void setTextPrompt(TextPrompt prompt) { textPrompt_ = std::move(prompt); }
    // The surface Print draws on (the print dialog's choice); null when none is chosen.
    using PrintTarget = std::function<std::unique_ptr<PrintSurface>()>;
    void setPrintTarget(PrintTarget target) { printTarget_ = std::move(target); }

    // The zoom value times the factor, kept within 2 to 100000; the date at the anchor pixel
    // comes to the left edge of the time area.
    void zoomBy(double factor, int anchorX);
    void viewAll();
    // Bars above layer 0 get the state; the marked count becomes the number of all bars.
    void markAll(int state);
    void deleteMarked();
    // The clipboard of bars is shared by every chart of the process.
    void copyMarked();
    void cutMarked();
    void pasteBars();
    static bool clipboardHasBars();
    // Bars above layer 0 whose order number (resource) is the name get the state, all others
    // are unmarked; an empty name unmarks every bar.
    void markByOrder(std::string_view name, int state);
    void markByResource(std::string_view name, int state);
    // Marks the bars above layer 0 whose rows lie between the rows at the two pixel rows and
    // whose ends lie between the two pixel columns (window pane, unscrolled); the others are
    // unmarked. The marked bars become the selection group.
    void markInRectangle(int x1, int y1, int x2, int y2);
    void insertResource();
    void insertOrder();
    // A new bar in row 1 from the left edge of the time area, 100 pixels long.
    void insertItem();
    void goToLine();
    void goToEnd();
    // True when no two bars above layer 0 of one resource (or order) overlap; the overlapping
    // ones are marked. A chart of the core with the plausibility method hands it over: false, and
    // shown, when that send fails.
    bool checkPlausibility();
    ChartGroups& groups() { return groups_; }
    // Writes the chart file pair, or sends the chart to the core for its chart; -1 when the file
    // cannot be written or the send fails.
    int saveChart();
    // Writes the chart to a chosen file, which becomes a file chart's name; -1 when cancelled or
    // when the file cannot be written.
    int saveChartAs();
    // The picture of the whole chart with its comment line on the chosen surface, pages of the
    // printable width one below the other.
    int printChart();
    // The picture of the whole chart into a chosen picture file (by its extension, else PNG).
    int exportChart();
    // The questions before a close; -1 when cancelled, when the chosen file cannot be written or
    // when the update of the core's chart cannot be sent.
    int confirmClose();

private:
    // The values a copied bar keeps, apart from any chart, so that a paste into another chart
    // never reaches back into a closed one.
    struct CopiedBar {
        std::string start, end, resource, orderNumber, operation;
        std::optional<std::string> partNumber;
        int layer = 1;
        double lotSize = 0;
    };
    static std::vector<CopiedBar>& clipboard();
    void removeMarkedBars();
    void runStructureCommand(int command);
    // The project settings, display settings or layer dialog, once.
    void openDialog(int command);
    void redraw();
    // Writes the chart file pair to the path; a failure is shown and gives false.
    bool writeChartFile(const std::string& path);
    // Sends the chart to the core for its chart; a failed send is shown and gives false.
    bool sendChartToCore();
    int ask(std::uint32_t type, std::string_view key, std::string_view caption);
    template <class Names> void markByName(std::string_view name, int state, Names nameOf);
    std::optional<std::string> askText(std::string_view prompt, std::string_view captionKey);

    GanttChart& chart_;
    ChartGroups groups_;
    Question question_;
    FileChoice fileChoice_;
    TextPrompt textPrompt_;
    PrintTarget printTarget_;
};

} // namespace gantt
