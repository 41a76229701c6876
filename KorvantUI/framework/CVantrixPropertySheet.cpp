#include "KorvantUI/framework/CVantrixPropertySheet.h"

#include "KorvantUI/framework/CBasePropertyPage.h"

#include <QTabBar>

CVantrixPropertySheet::CVantrixPropertySheet() {
    setWindowTitle(QStringLiteral("PropertySheet"));
    setUsesScrollButtons(true);
}

CVantrixPropertySheet::~CVantrixPropertySheet() {
    for (int index = count(); index-- > 0;)
        delete page(index);
}

void CVantrixPropertySheet::addPage(CBasePropertyPage* page) {
    addTab(page, page->windowTitle());
}

void CVantrixPropertySheet::removePage(CBasePropertyPage* page) {
    int index = indexOf(page);
    if (index < 0)
        return;
    removeTab(index);
    delete page;
}

CBasePropertyPage* CVantrixPropertySheet::page(int index) const {
    return static_cast<CBasePropertyPage*>(widget(index));
}

void ApplyPageTabColors(CVantrixPropertySheet& sheet, const std::vector<QColor>& colors) {
    int tabs = std::min(sheet.count(), static_cast<int>(colors.size()));
    for (int index = 0; index < tabs; ++index)
        sheet.tabBar()->setTabTextColor(index, colors[index]);
}
