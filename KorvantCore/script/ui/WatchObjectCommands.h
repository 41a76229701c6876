// The context commands of the debugger's grid pages (Variables, Anonymous Identifiers,
// Expressions) on the object that a row's value names: show its dialog, or open it as a
// double click would (its open control, else its dialog).
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>
#include <string>

class KORVANT_CORE_API WatchObjectCommands {
public:
    enum Command : std::int32_t {
        commandShow = 34118,
        commandOpen = 34381,
    };

    // Evaluates the row's name or expression in the shown frame and carries the command out on
    // the object it names. A beep without shown frame, during a protected execution, for a value
    // that names no object, or an object with nothing to show.
    static void execute(const std::string& text, std::int32_t command);
};
