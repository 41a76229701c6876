// The group view of a table window: the frame's one widget and the parent of the edit line
// and the table view. The edit line lies along the top, the table view fills the rest.
#pragma once

#include "KorvantUI/KorvantUIExport.h"

#include <QWidget>

class CListViewFrame;
class ListEditBox;
class ListView;

class KORVANT_UI_API ListViewGrp : public QWidget {
    Q_OBJECT

public:
    explicit ListViewGrp(CListViewFrame* frame);

    ListEditBox* editLine() const { return editLine_; }
    ListView* view() const { return view_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    ListEditBox* editLine_;
    ListView* view_;
};
