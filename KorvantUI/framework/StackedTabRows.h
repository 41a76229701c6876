// The tabs of a sheet with more pages than one row shows, in as many rows as the width needs.
// The row of the chosen page stands next to the page, the other rows above it in their order.
#pragma once

#include "KorvantUI/KorvantUIExport.h"

#include <QWidget>

#include <memory>
#include <vector>

class QTabBar;
class QTabWidget;

class KORVANT_UI_API StackedTabRows : public QWidget {
public:
    // The sheet's own tab bar stays its record of titles and colours; the rows show them.
    explicit StackedTabRows(QTabWidget& sheet);
    ~StackedTabRows() override;

    // Breaks the sheet's tabs into rows for the width; answers the height the rows take.
    int layoutRows(int width);
    int rowCount() const { return static_cast<int>(bars_.size()); }
    // The row shown at `position`, 0 being the top; the last one lies next to the page.
    QTabBar* shownRow(int position) const;
    // The page the tab of a row stands for.
    int pageOf(const QTabBar* row, int tab) const;

private:
    void showRows();
    int rowOfPage(int page) const;

    QTabWidget& sheet_;
    std::vector<std::vector<int>> pages_; // per row, the pages of its tabs in page order
    std::vector<std::unique_ptr<QTabBar>> bars_;
    std::vector<int> shownOrder_; // rows from the top
};
