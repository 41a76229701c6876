/*
 * Splits the tabs of a sheet over several tab bars stacked above each other. layoutRows measures
 * the titles, assigns pages to rows and makes one bar per row; showRows then places the bars with
 * the current page's row at the bottom. A click only changes the sheet's current page, and the
 * sheet's signal brings the rows into their new order. bars_ and pages_ share one index, while
 * shownOrder_ maps a position on screen to it.
 */
#include "KorvantUI/framework/StackedTabRows.h"

#include <QTabBar>
#include <QTabWidget>

#include <algorithm>

StackedTabRows::StackedTabRows(QTabWidget& sheet) : sheet_(sheet) {
    QObject::connect(&sheet_, &QTabWidget::currentChanged, this, [this](int) { showRows(); });
}

StackedTabRows::~StackedTabRows() = default;

int StackedTabRows::layoutRows(int width) {
    bars_.clear();
    pages_.clear();
    const QTabBar& record = *sheet_.tabBar();
    // A bar never shown still measures its tabs in the sheet's font and style.
    QTabBar probe;
    // Font, expansion and eliding affect the measured width, so they are set before any tab is
    // measured.
    probe.setFont(sheet_.font());
    probe.setExpanding(false);
    probe.setElideMode(Qt::ElideNone);
    for (int page = 0; page < sheet_.count(); ++page)
        probe.addTab(record.tabText(page));
    int used = 0;
    for (int page = 0; page < sheet_.count(); ++page) {
        int tabWidth = probe.tabRect(page).width();
        // With width 100 and three tabs of 40, the third would reach 120 and opens a second row. A
        // tab wider than the whole width still gets a row of its own.
        if (pages_.empty() || (used + tabWidth > width && !pages_.back().empty())) {
            pages_.emplace_back();
            used = 0;
        }
        pages_.back().push_back(page);
        used += tabWidth;
    }
    for (const std::vector<int>& row : pages_) {
        auto bar = std::make_unique<QTabBar>(this);
        bar->setFont(sheet_.font());
        bar->setExpanding(true);
        bar->setDrawBase(false);
        for (int page : row) {
            int tab = bar->addTab(record.tabText(page));
            bar->setTabTextColor(tab, record.tabTextColor(page));
        }
        QTabBar* shown = bar.get();
        // Clicked rather than currentChanged: a click on the tab already current in its own row
        // must still choose its page.
        QObject::connect(shown, &QTabBar::tabBarClicked, this, [this, shown](int tab) {
            if (tab >= 0)
                sheet_.setCurrentIndex(pageOf(shown, tab));
        });
        bars_.push_back(std::move(bar));
    }
    // showRows takes the bar widths from width(), so the resize comes first.
    resize(width, bars_.empty() ? 0 : rowCount() * bars_.front()->sizeHint().height());
    showRows();
    return height();
}

QTabBar* StackedTabRows::shownRow(int position) const {
    if (position < 0 || position >= static_cast<int>(shownOrder_.size()))
        return nullptr;
    return bars_[shownOrder_[position]].get();
}

int StackedTabRows::pageOf(const QTabBar* row, int tab) const {
    for (std::size_t index = 0; index < bars_.size(); ++index)
        if (bars_[index].get() == row && tab >= 0 && tab < static_cast<int>(pages_[index].size()))
            return pages_[index][tab];
    return -1;
}

int StackedTabRows::rowOfPage(int page) const {
    for (std::size_t index = 0; index < pages_.size(); ++index)
        if (std::find(pages_[index].begin(), pages_[index].end(), page) != pages_[index].end())
            return static_cast<int>(index);
    return -1;
}

void StackedTabRows::showRows() {
    const int current = sheet_.currentIndex();
    const int chosen = rowOfPage(current);
    shownOrder_.clear();
    for (int index = 0; index < rowCount(); ++index)
        if (index != chosen)
            shownOrder_.push_back(index);
    if (chosen >= 0)
        shownOrder_.push_back(chosen);
    int top = 0;
    for (int index : shownOrder_) {
        QTabBar& bar = *bars_[index];
        int barHeight = bar.sizeHint().height();
        bar.setGeometry(0, top, width(), barHeight);
        bar.show();
        top += barHeight;
    }
    if (chosen >= 0) {
        const std::vector<int>& row = pages_[chosen];
        // This moves only the bar's own mark; no handler here listens to it, so nothing loops back
        // to the sheet.
        bars_[chosen]->setCurrentIndex(
            static_cast<int>(std::find(row.begin(), row.end(), current) - row.begin()));
    }
}
