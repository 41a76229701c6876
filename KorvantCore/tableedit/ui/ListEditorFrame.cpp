/*
 * Connects the core's list editors to the Qt table windows. Once install() has registered the
 * factory, the core opens windows through it and then works with them through the ListEditorWindow
 * interface. A frame is either a window in the main window's area or a page inside a dialog, and
 * page_ tells them apart. Closing and release() work together through closing_, so that a frame is
 * not deleted inside its own close event.
 */
#include "KorvantCore/tableedit/ui/ListEditorFrame.h"

#include "KorvantCore/tableedit/ListEditor.h"
#include "KorvantCore/tableedit/ListEditorWindows.h"
#include "KorvantCore/tableedit/ui/TableEditorDialogs.h"
#include "KorvantUI/framework/CViewChildFrame.h"
#include "KorvantUI/framework/ViewsIF.h"
#include "KorvantUI/grid/ListViewGrp.h"

#include <QCloseEvent>
#include <QMdiArea>
#include <QString>

namespace {

class Frames final : public ListEditorWindows {
public:
    ListEditorWindow* open(ObjLink* editor, const NwObj::Rect* place) override {
        // QRect counts its corner points as inside, while right and bottom of the place lie just
        // outside: left 10 and right 110 give corners 10 and 109, a width of 100.
        const QRect rect = place ? QRect(QPoint(place->left, place->top),
                                         QPoint(place->right - 1, place->bottom - 1))
                                 : QRect();
        // The cast relies on OpenList handing back the frame that this factory function makes.
        return static_cast<ListEditorFrame*>(ViewsIF::OpenList(
            [](ObjLink* link) -> CListViewFrame* { return new ListEditorFrame(link); }, editor,
            place ? &rect : nullptr));
    }
    std::optional<NwObj::Pair> clientExtent() const override {
        const QMdiArea* area = CViewChildFrame::mainMdiArea();
        if (!area)
            return std::nullopt;
        return NwObj::Pair{area->width(), area->height()};
    }
};

} // namespace

ListEditorFrame::ListEditorFrame(ObjLink* editor) : CListViewFrame(editor) {}

void ListEditorFrame::setTitle(const std::string& title) {
    setFrameTitle(QString::fromStdString(title));
}

ListEditorFrame* ListEditorFrame::asPage(ObjLink* editor) {
    auto* frame = new ListEditorFrame(editor);
    frame->page_ = true;
    frame->setWindowFlags(Qt::Widget | Qt::FramelessWindowHint);
    return frame;
}

void ListEditorFrame::activate() {
    // A page comes forward with its dialog.
    if (page_)
        return;
    // Brings a minimized window back before it is made the active one.
    showNormal();
    if (QMdiArea* mdi = area())
        mdi->setActiveSubWindow(this);
    raise();
}

void ListEditorFrame::release() {
    // During closeEvent() the frame is still in use further up the call stack, so it is closed
    // instead of deleted at once.
    if (closing_)
        closeFrame();
    else
        delete this;
}

void ListEditorFrame::closeEvent(QCloseEvent* event) {
    closing_ = true;
    CListViewFrame::closeEvent(event);
    // This writes to the frame after the base class has handled the event, so the frame must still
    // exist here.
    closing_ = false;
}

ListEditorFrame* ListEditorFrame::of(const ListEditor& editor) {
    // Gives null as well when the editor's window is of another kind.
    return dynamic_cast<ListEditorFrame*>(editor.window());
}

void ListEditorFrame::install() {
    // Static because its address stays registered after this function returns.
    static Frames frames;
    ListEditorWindows::install(&frames);
    TableEditorDialogs::install();
}
