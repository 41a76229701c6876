#include "KorvantUI/framework/CVantrixPropertySheet.h"

#include "KorvantUI/framework/CBasePropertyPage.h"
#include "KorvantUI/framework/StackedTabRows.h"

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

void CVantrixPropertySheet::EnableStackedTabs(bool stacked) {
    // The own bar keeps the titles and colours that the rows show.
    tabBar()->setVisible(!stacked);
    rows_ = stacked ? std::make_unique<StackedTabRows>(*this) : nullptr;
}

void CVantrixPropertySheet::placeIn(const QRect& area) {
    area_ = area;
    QRect pages = area;
    if (rows_) {
        if (rows_->parentWidget() != parentWidget())
            rows_->setParent(parentWidget());
        rows_->move(area.topLeft());
        pages.setTop(area.top() + rows_->layoutRows(area.width()));
        rows_->show();
    }
    setGeometry(pages);
}

void CVantrixPropertySheet::tabInserted(int index) {
    QTabWidget::tabInserted(index);
    if (rows_ && area_.isValid())
        placeIn(area_);
}

void CVantrixPropertySheet::tabRemoved(int index) {
    QTabWidget::tabRemoved(index);
    if (rows_ && area_.isValid())
        placeIn(area_);
}

void ApplyPageTabColors(CVantrixPropertySheet& sheet, const std::vector<QColor>& colors) {
    int tabs = std::min(sheet.count(), static_cast<int>(colors.size()));
    for (int index = 0; index < tabs; ++index)
        sheet.tabBar()->setTabTextColor(index, colors[index]);
    if (sheet.stackedTabs() && sheet.placedArea().isValid())
        sheet.placeIn(sheet.placedArea());
}
