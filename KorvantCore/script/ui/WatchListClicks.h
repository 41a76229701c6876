// What a click in a list page of the debugger or the watch window does. While a method stands
// halted, a call-stack row shows that frame of the halted chain and a call-chains row the
// innermost frame of its chain. A suspended-page row shows a method waiting for its time; a
// method waiting for its condition is taken out of its wait and halted where it waits, so that
// the user can step it through its check.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstddef>

enum class WatchPageKind;

class KORVANT_CORE_API WatchListClicks {
public:
    static void click(WatchPageKind page, std::size_t row);
    static void showCallStackRow(std::size_t row);
    static void showScheduledRow(std::size_t row);
    static void openSuspendedRow(std::size_t row);
};
