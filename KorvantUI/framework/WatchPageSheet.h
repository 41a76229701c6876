// The tabbed sheet of watch pages that the debugger and the watch window show. Each tab has
// its page's colour; showing the expressions page asks the core to refresh it, showing the
// suspended page to keep it fresh.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/WatchPage.h"

#include <QTabWidget>

class KORVANT_UI_API WatchPageSheet : public QTabWidget {
public:
    WatchPageSheet();

    // The full set in tab order; the expressions page only when asked for.
    void AddWatchWindowPages(bool withExpressions);
    void addPage(WatchPageKind kind);
    // The page of that kind, or null when the sheet has none.
    WatchPage* page(WatchPageKind kind) const;
    WatchPage* activePage() const;
};
