// The group view of a table window (and the base of a dialog's): the frame's one widget and
// the parent of the comment box, the edit line, the table view and its scroll bars. A comment
// box that shows takes the top 50 pixels (at 96 dots an inch) and hands its text to the core
// when it loses the focus; the edit line lies below it, the table view fills the rest but for
// its scroll bars at the right and the bottom, which the core sets and which hand their moves
// to it with the platform's codes.
#pragma once

#include "KorvantUI/KorvantUIExport.h"

#include <QWidget>

class CListViewFrame;
class ListEditBox;
class ListHost;
class ListView;
class QPlainTextEdit;
class QScrollBar;

class KORVANT_UI_API ListViewGrp : public QWidget {
    Q_OBJECT

public:
    explicit ListViewGrp(CListViewFrame* frame);

    ListEditBox* editLine() const { return editLine_; }
    ListView* view() const { return view_; }
    QScrollBar* scrollBar(bool vertical) const { return vertical ? vertical_ : horizontal_; }
    QPlainTextEdit* commentBox() const { return comment_; }
    // The comment box holds the text and is shown or hidden.
    void showComment(const QString& text, bool shown);
    // The range 1 to `last` with the page, the position reaching last - page + 1.
    void setScrollBar(bool vertical, int last, int page, int position);

protected:
    // The table view the maker gives, its parent the group.
    using ViewMaker = ListView* (*)(ListViewGrp* group, ListHost* host);
    ListViewGrp(ListHost* host, QWidget* parent, ViewMaker makeView);

    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void connectScrollBar(QScrollBar* bar, bool vertical);

    void arrange();

    ListHost* host_;
    QPlainTextEdit* comment_;
    ListEditBox* editLine_;
    ListView* view_;
    QScrollBar* vertical_;
    QScrollBar* horizontal_;
};
