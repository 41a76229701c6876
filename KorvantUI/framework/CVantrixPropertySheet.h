// The tabbed sheet of an object dialog. It owns its pages and deletes them, last first, before
// it goes; each tab can carry its page's colour.
#pragma once

#include "KorvantUI/KorvantUIExport.h"

#include <QColor>
#include <QTabWidget>

#include <vector>

class CBasePropertyPage;

class KORVANT_UI_API CVantrixPropertySheet : public QTabWidget {
public:
    CVantrixPropertySheet();
    ~CVantrixPropertySheet() override;

    void addPage(CBasePropertyPage* page);
    // Takes the page off the sheet and deletes it.
    void removePage(CBasePropertyPage* page);
    CBasePropertyPage* page(int index) const;
};

// The tabs take the colours in page order; a page beyond the colours keeps the sheet's own.
KORVANT_UI_API void ApplyPageTabColors(CVantrixPropertySheet& sheet,
                                       const std::vector<QColor>& colors);
