/*
 * Keeps pages_ in step with the widget's tabs: the page at an index lies in the scroll area of the
 * tab at that index. Adding or removing a tab leads to tabInserted or tabRemoved, which lay the
 * sheet out again when its tabs are stacked and an area is known. placeIn gives the top of that
 * area to the rows and the rest to the sheet.
 */
#include "KorvantUI/framework/CVantrixPropertySheet.h"

#include "KorvantUI/framework/CBasePropertyPage.h"
#include "KorvantUI/framework/StackedTabRows.h"

#include <QScrollArea>
#include <QTabBar>

#include <algorithm>

CVantrixPropertySheet::CVantrixPropertySheet() {
    setWindowTitle(QStringLiteral("PropertySheet"));
    setUsesScrollButtons(true);
}

CVantrixPropertySheet::~CVantrixPropertySheet() {
    for (int index = count(); index-- > 0;) {
        QWidget* area = widget(index);
        // The page is a child inside its scroll area, so it goes first; the other order would
        // delete it twice.
        delete pages_[static_cast<std::size_t>(index)];
        delete area;
    }
}

void CVantrixPropertySheet::addPage(CBasePropertyPage* page) {
    auto* area = new QScrollArea;
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setWidget(page);
    pages_.push_back(page);
    addTab(area, page->windowTitle());
}

void CVantrixPropertySheet::removePage(CBasePropertyPage* page) {
    const int index = indexOfPage(page);
    if (index < 0)
        return;
    QWidget* area = widget(index);
    pages_.erase(pages_.begin() + index);
    // removeTab only takes the area off the sheet, so both widgets are deleted by hand. pages_ is
    // shortened beforehand because removeTab calls tabRemoved.
    removeTab(index);
    delete page;
    delete area;
}

CBasePropertyPage* CVantrixPropertySheet::page(int index) const {
    return index >= 0 && index < static_cast<int>(pages_.size())
               ? pages_[static_cast<std::size_t>(index)]
               : nullptr;
}

int CVantrixPropertySheet::indexOfPage(const CBasePropertyPage* page) const {
    const auto found = std::find(pages_.begin(), pages_.end(), page);
    return found == pages_.end() ? -1 : static_cast<int>(found - pages_.begin());
}

void CVantrixPropertySheet::keepControlsReachable(CBasePropertyPage& page) {
    // The margin the templates leave above their first row, below the last one too. The width
    // follows the sheet: the rows are laid out to fit it.
    constexpr int margin = 7;
    const QRect controls = page.childrenRect();
    // Controls whose lowest pixel row is 293 give a minimum height of 300.
    if (controls.isValid())
        page.setMinimumHeight(controls.bottom() + margin);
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
        // The rows are the sheet's sibling, not its child. setParent hides a widget, hence the
        // show() after the layout.
        if (rows_->parentWidget() != parentWidget())
            rows_->setParent(parentWidget());
        rows_->move(area.topLeft());
        // setTop keeps the bottom edge: 44 pixels of rows make the sheet 44 pixels shorter.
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
