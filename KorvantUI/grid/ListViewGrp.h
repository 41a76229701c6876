// The group view of a table window: the frame's one widget and the parent of the edit line,
// the table view and its scroll bars. The edit line lies along the top, the table view fills
// the rest but for its scroll bars at the right and the bottom, which the core sets and which
// hand their moves to it with the platform's scroll codes.
#pragma once

#include "KorvantUI/KorvantUIExport.h"

#include <QWidget>

class CListViewFrame;
class ListEditBox;
class ListView;
class QScrollBar;

class KORVANT_UI_API ListViewGrp : public QWidget {
    Q_OBJECT

public:
    explicit ListViewGrp(CListViewFrame* frame);

    ListEditBox* editLine() const { return editLine_; }
    ListView* view() const { return view_; }
    QScrollBar* scrollBar(bool vertical) const { return vertical ? vertical_ : horizontal_; }
    // The range 1 to `last` with the page, the position reaching last - page + 1.
    void setScrollBar(bool vertical, int last, int page, int position);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void connectScrollBar(QScrollBar* bar, bool vertical);

    CListViewFrame* frame_;
    ListEditBox* editLine_;
    ListView* view_;
    QScrollBar* vertical_;
    QScrollBar* horizontal_;
};
