// The command numbers of the viewer's menus and toolbar, and which of them the main frame
// enables for the open chart (the others follow the framework).
#pragma once

#include <optional>

namespace gantt {

class GanttChart;

enum FrameCommand : int {
    openCommand = 57601,
    saveCommand = 57603,
    saveAsCommand = 57604,
    printCommand = 57607,
    exportCommand = 57611,
    cutCommand = 57635,
    copyCommand = 57634,
    pasteCommand = 57637,
    aboutCommand = 57664,
    selectAllCommand = 32772,
    deleteCommand = 32771,
    insertResourceCommand = 32773,
    insertOrderCommand = 32774,
    insertItemCommand = 32775,
    projectSettingsCommand = 32776,
    plausibilityCommand = 32777,
    settingsCommand = 32778,
    layersCommand = 32779,
    zoomInFirstCommand = 32781,
    zoomInLastCommand = 32784,
    zoomOutFirstCommand = 32786,
    zoomOutLastCommand = 32789,
    viewAllCommand = 32790,
    resourcesViewCommand = 32791,
    ordersViewCommand = 32792,
    groupCommand = 32793,
    ungroupCommand = 32794,
    ungroupAllCommand = 32795,
    groupAutomaticallyCommand = 32796,
    copyChartCommand = 32797,
    closeCommand = 32798,
    goToLineCommand = 32799,
    goToEndCommand = 32800,
};

// Whether the frame enables the command with this chart open (null: none) and the chart
// clipboard holding bars; none for a command the frame leaves to the framework.
std::optional<bool> frameEnables(int command, const GanttChart* chart, bool clipboardHasBars);

} // namespace gantt
