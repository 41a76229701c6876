/*
 * Fills the sheet with pages and reports two of them to the core when they come to the front.
 * Showing the expressions or the suspended page calls the facade; the other kinds need no call.
 * Pages are looked up by kind, not by tab index, so the tab order may change freely.
 */
#include "KorvantUI/framework/WatchPageSheet.h"

#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantUI/framework/DialogIF.h"
#include "platform/ui/QtText.h"

#include <QColor>
#include <QTabBar>

WatchPageSheet::WatchPageSheet() {
    // Qt also emits this when the first tab is added and when the last one goes. activePage() is
    // null in the latter case, and the facade may be absent, hence both checks.
    QObject::connect(this, &QTabWidget::currentChanged, this, [this](int) {
        WatchPage* shown = activePage();
        VantrixAPI* facade = DialogIF::facade();
        if (!shown || !facade)
            return;
        if (shown->kind() == WatchPageKind::expressions)
            facade->OnShowExpressions();
        else if (shown->kind() == WatchPageKind::suspended)
            facade->OnShowSuspendedPage();
    });
}

void WatchPageSheet::AddWatchWindowPages(bool withExpressions) {
    for (WatchPageKind kind :
         {WatchPageKind::variables, WatchPageKind::anonymous, WatchPageKind::callStack,
          WatchPageKind::scheduled, WatchPageKind::suspended})
        addPage(kind);
    if (withExpressions)
        addPage(WatchPageKind::expressions);
}

void WatchPageSheet::addPage(WatchPageKind kind) {
    const char16_t* caption = WatchPage::caption(kind);
    int index = addTab(new WatchPage(kind), toQString(caption));
    tabBar()->setTabTextColor(index, QColor::fromRgb(WatchPage::tabColor(kind)));
}

WatchPage* WatchPageSheet::page(WatchPageKind kind) const {
    // The cast is unchecked: it relies on the tabs being added through addPage().
    for (int i = 0; i < count(); ++i)
        if (auto* candidate = static_cast<WatchPage*>(widget(i)); candidate->kind() == kind)
            return candidate;
    return nullptr;
}

WatchPage* WatchPageSheet::activePage() const {
    return static_cast<WatchPage*>(currentWidget());
}
