// The tabbed sheet of an object dialog. It owns its pages and deletes them, last first, before
// it goes; each tab can carry its page's colour. A page taller than the sheet scrolls.
// A sheet of many pages can show its tabs in stacked rows instead of one scrolling row.
#pragma once

#include "KorvantUI/KorvantUIExport.h"

#include <QColor>
#include <QRect>
#include <QTabWidget>

#include <memory>
#include <vector>

class CBasePropertyPage;
class StackedTabRows;

class KORVANT_UI_API CVantrixPropertySheet : public QTabWidget {
public:
    CVantrixPropertySheet();
    ~CVantrixPropertySheet() override;

    void addPage(CBasePropertyPage* page);
    // Takes the page off the sheet and deletes it.
    void removePage(CBasePropertyPage* page);
    CBasePropertyPage* page(int index) const;
    // -1 for a page that is not on the sheet.
    int indexOfPage(const CBasePropertyPage* page) const;
    // Once the page has its controls, it keeps the room they take: the sheet scrolls it
    // rather than cutting them off.
    void keepControlsReachable(CBasePropertyPage& page);

    // Switched before the sheet is placed.
    void EnableStackedTabs(bool stacked);
    // Null unless the tabs are stacked.
    StackedTabRows* stackedTabs() const { return rows_.get(); }
    // Puts the sheet, and its stacked rows above it, into the area of its parent.
    void placeIn(const QRect& area);
    // The area last given, rows included.
    QRect placedArea() const { return area_; }

protected:
    void tabInserted(int index) override;
    void tabRemoved(int index) override;

private:
    QRect area_;
    std::unique_ptr<StackedTabRows> rows_;
    // In tab order; each lies in the scroll area that is its tab.
    std::vector<CBasePropertyPage*> pages_;
};

// The tabs take the colours in page order; a page beyond the colours keeps the sheet's own.
KORVANT_UI_API void ApplyPageTabColors(CVantrixPropertySheet& sheet,
                                       const std::vector<QColor>& colors);
