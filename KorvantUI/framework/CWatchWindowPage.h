// A page of the watch window on an object dialog's sheet: one watch table of its kind, its tab
// in the kind's colour.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CBasePropertyPage.h"
#include "KorvantUI/framework/WatchPage.h"

class KORVANT_UI_API CWatchWindowPage : public CBasePropertyPage {
public:
    explicit CWatchWindowPage(WatchPageKind kind);

    WatchPageKind kind() const { return table_->kind(); }
    WatchPage& table() { return *table_; }
    std::optional<QColor> getTabColor() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    WatchPage* table_;
};
