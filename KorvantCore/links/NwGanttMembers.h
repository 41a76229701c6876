// The ids of the Gantt link's members, shared by its member table and its logic.
#pragma once

#include <cstdint>

namespace GanttMember {
enum Id : std::int32_t {
    host = 2,
    active = 3,
    dataTable = 4,
    settingsTable = 5,
    update = 6,
    setWindowPosition = 7,
    columnOriented = 8,
    copyBitmapToClipboard = 9,
    sendCommand = 10,
};
} // namespace GanttMember
