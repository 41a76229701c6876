/*
 * Decides from one table whether a menu or toolbar command is enabled. frameEnables finds the
 * command's range and holds() tests that range's condition against the chart's flags, its marked
 * bars and the clipboard.
 */
#include "gantt/FrameCommands.h"

#include "gantt/GanttChart.h"

namespace gantt {

namespace {

// What a command needs. Except for noChart, each condition also requires an open chart.
enum class Condition {
    noChart,
    chartOpen,
    modifiable,
    checkable, // neither no-modify nor no-change-view
    viewChangeable,
    barsMarked,
    pasteable,
};

// A run of command numbers, both ends included, that share one condition.
struct CommandRange {
    int first;
    int last;
    Condition condition;
};

// The first matching range decides, so ranges should not overlap. A range covers every number
// between its ends: insertResourceCommand to insertItemCommand takes in 32773 to 32775, and a new
// command numbered inside a range inherits its condition.
constexpr CommandRange table[] = {
    {openCommand, openCommand, Condition::noChart},
    {closeCommand, closeCommand, Condition::chartOpen},
    {copyChartCommand, copyChartCommand, Condition::chartOpen},
    {printCommand, printCommand, Condition::chartOpen},
    {exportCommand, exportCommand, Condition::chartOpen},
    {saveCommand, saveCommand, Condition::chartOpen},
    {saveAsCommand, saveAsCommand, Condition::chartOpen},
    {goToLineCommand, goToLineCommand, Condition::chartOpen},
    {goToEndCommand, goToEndCommand, Condition::chartOpen},
    {zoomInFirstCommand, zoomInLastCommand, Condition::chartOpen},
    {zoomOutFirstCommand, zoomOutLastCommand, Condition::chartOpen},
    {viewAllCommand, viewAllCommand, Condition::chartOpen},
    {selectAllCommand, selectAllCommand, Condition::modifiable},
    {insertResourceCommand, insertItemCommand, Condition::modifiable},
    {projectSettingsCommand, projectSettingsCommand, Condition::modifiable},
    {settingsCommand, layersCommand, Condition::modifiable},
    {groupCommand, groupAutomaticallyCommand, Condition::modifiable},
    {plausibilityCommand, plausibilityCommand, Condition::checkable},
    {resourcesViewCommand, ordersViewCommand, Condition::viewChangeable},
    {cutCommand, cutCommand, Condition::barsMarked},
    {copyCommand, copyCommand, Condition::barsMarked},
    {deleteCommand, deleteCommand, Condition::barsMarked},
    {pasteCommand, pasteCommand, Condition::pasteable},
};

bool holds(Condition condition, const GanttChart* chart, bool clipboardHasBars) {
    // Must come before the null test below, as this is the one condition that a missing chart
    // fulfils. After both tests the switch may use the chart freely.
    if (condition == Condition::noChart)
        return chart == nullptr;
    if (!chart)
        return false;
    switch (condition) {
    case Condition::chartOpen:
        return true;
    case Condition::modifiable:
        return !chart->noModify;
    case Condition::checkable:
        return !chart->noModify && !chart->noChangeView;
    case Condition::viewChangeable:
        return !chart->noChangeView;
    case Condition::barsMarked:
        // Copying shares this condition with cutting and deleting, so a chart with noModify set
        // refuses it too.
        return !chart->noModify && chart->markedCount > 0;
    case Condition::pasteable:
        return !chart->noModify && clipboardHasBars;
    default:
        return false;
    }
}

} // namespace

std::optional<bool> frameEnables(int command, const GanttChart* chart, bool clipboardHasBars) {
    for (const CommandRange& range : table)
        if (command >= range.first && command <= range.last)
            return holds(range.condition, chart, clipboardHasBars);
    // No value differs from false: aboutCommand, for one, is in no range and is left to the
    // framework instead of being disabled.
    return std::nullopt;
}

} // namespace gantt
