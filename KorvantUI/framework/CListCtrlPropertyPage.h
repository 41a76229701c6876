// The page base of the watch window's list pages: one list with a header whose column widths
// each page class keeps for the whole run, so that widths the user set in one window come back
// in the next window of that class.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CBasePropertyPage.h"

#include <QTreeWidget>

#include <span>
#include <typeindex>
#include <vector>

class KORVANT_UI_API CListCtrlPropertyPage : public CBasePropertyPage {
public:
    // The widths go into the class's table unless it has one already. A width up to 1 is a
    // fraction of the available width, one above 1 pixels at 96 dots per inch, -1 the header's
    // own.
    CListCtrlPropertyPage(int templateId, std::type_index pageClass,
                          std::span<const double> defaultWidths);
    // Keeps the columns' widths in the class's table, as many as it holds.
    ~CListCtrlPropertyPage() override;

    QTreeWidget& list() { return list_; }
    // The columns from the class's widths for the available width.
    void InitialColsResize(int availableWidth);
    // The list takes the rectangle; the column stretches over what the others leave, and never
    // below 0.
    void ResizeWindow(const QRect& area, int stretchedColumn);
    // The class's kept widths.
    static const std::vector<double>* columnWidths(std::type_index pageClass);

private:
    std::type_index pageClass_;
    QTreeWidget list_;
};
