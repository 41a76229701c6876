#include "KorvantCore/tableedit/ui/ListEditorFrame.h"

#include "KorvantCore/tableedit/ListEditor.h"
#include "KorvantCore/tableedit/ListEditorWindows.h"
#include "KorvantCore/tableedit/ListInput.h"
#include "KorvantCore/tableedit/TableMetrics.h"
#include "KorvantCore/tableedit/ui/TableEditorDialogs.h"
#include "KorvantUI/framework/CViewChildFrame.h"
#include "KorvantUI/framework/ViewsIF.h"
#include "KorvantUI/grid/ListComboBox.h"
#include "KorvantUI/grid/ListEditBox.h"
#include "KorvantUI/grid/ListView.h"
#include "KorvantUI/grid/ListViewGrp.h"
#include "platform/clipboard/ClipboardProvider.h"
#include "platform/ui/QtDrag.h"
#include "platform/ui/QtText.h"

#include <QByteArray>
#include <QCloseEvent>
#include <QCursor>
#include <QDrag>
#include <QFont>
#include <QMdiArea>
#include <QMimeData>
#include <QSignalBlocker>
#include <QString>

#include <algorithm>

namespace {

class Frames final : public ListEditorWindows {
public:
    ListEditorWindow* open(ObjLink* editor, const NwObj::Rect* place) override {
        const QRect rect = place ? QRect(QPoint(place->left, place->top),
                                         QPoint(place->right - 1, place->bottom - 1))
                                 : QRect();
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

// The cursor of each zone: none kept, the arrow for the corner, headers and cells, the width
// arrows for a border that may be dragged, the split arrows for a hidden column's border, the
// move cross for the marked block's border, the slashed circle for a border that may not.
Qt::CursorShape cursorOf(int zone) {
    switch (zone) {
    case ListInput::columnBorderZone:
        return Qt::SizeHorCursor;
    case ListInput::hiddenColumnZone:
        return Qt::SplitHCursor;
    case ListInput::blockBorderZone:
        return Qt::SizeAllCursor;
    case ListInput::lockedBorderZone:
        return Qt::ForbiddenCursor;
    default:
        return Qt::ArrowCursor;
    }
}

} // namespace

ListEditorFrame::ListEditorFrame(ObjLink* editor) : CListViewFrame(editor) {}

void ListEditorFrame::setTitle(const std::string& title) {
    setFrameTitle(QString::fromStdString(title));
}

void ListEditorFrame::setEditText(const std::u16string& text) {
    if (ListViewGrp* shown = group()) {
        shown->editLine()->setText(toQString(text));
        shown->view()->cellEditBox()->setText(toQString(text));
    }
}

void ListEditorFrame::repaint(const TableViewRect& area) {
    ListView* grid = view();
    if (!grid)
        return;
    if (area.width == 0 || area.height == 0)
        grid->update();
    else
        grid->update(area.x, area.y, area.width, area.height);
}

void ListEditorFrame::showCellEditBox(const TableViewRect& area, int fontIndex,
                                      std::uint32_t textColour, std::uint32_t background) {
    ListView* grid = view();
    if (!grid)
        return;
    ListEditBox* box = grid->cellEditBox();
    QFont font(QString::fromUtf8(TableMetrics::fontFamily));
    font.setPixelSize(TableMetrics::fontPixels(fontIndex));
    box->setFont(font);
    box->setColors(textColour, background);
    box->setGeometry(area.x, area.y, area.width, area.height);
    if (!box->isVisible()) {
        box->show();
        if (!group()->editLine()->hasFocus())
            box->setFocus();
    }
}

void ListEditorFrame::hideCellEditBox() {
    if (ListView* grid = view())
        grid->cellEditBox()->hide();
}

void ListEditorFrame::setScrollBar(bool vertical, int last, int page, int position) {
    if (ListViewGrp* shown = group())
        shown->setScrollBar(vertical, last, page, position);
}

void ListEditorFrame::showComment(const std::u16string& text, bool shown) {
    if (ListViewGrp* groupView = group())
        groupView->showComment(toQString(text), shown);
}

void ListEditorFrame::showChoiceBox(const TableViewRect& area,
                                    const std::vector<std::u16string>& items,
                                    const std::u16string& chosen) {
    ListView* grid = view();
    if (!grid)
        return;
    ListComboBox* box = grid->choiceBox();
    const QSignalBlocker quiet(box);
    box->clear();
    for (const std::u16string& item : items)
        box->addItem(toQString(item));
    box->setCurrentIndex(std::max(box->findText(toQString(chosen)), 0));
    // The height given counts the box's open list, which Qt lays out itself.
    constexpr int openListHeight = 200;
    box->setGeometry(area.x, area.y, area.width, area.height - openListHeight);
    if (!box->isVisible()) {
        box->show();
        box->setFocus();
    }
}

void ListEditorFrame::hideChoiceBox() {
    if (ListView* grid = view())
        grid->choiceBox()->hide();
}

void ListEditorFrame::setCursorZone(int zone) {
    if (ListView* grid = view(); grid && zone != ListInput::noZone)
        grid->setCursor(cursorOf(zone));
}

DropEffect ListEditorFrame::dragCells(const std::u16string& text) {
    ListView* grid = view();
    if (!grid)
        return DropEffect::none;
    auto* data = new QMimeData;
    data->setText(toQString(text));
    // The cells themselves come from the process's own copy; the data only names it.
    data->setData(QString::fromStdString(ClipboardProvider::markFormat()), QByteArray(8, '\0'));
    auto* drag = new QDrag(grid);
    drag->setMimeData(data);
    return QtDrag::run(*drag, Qt::MoveAction);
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
    showNormal();
    if (QMdiArea* mdi = area())
        mdi->setActiveSubWindow(this);
    raise();
}

void ListEditorFrame::release() {
    if (closing_)
        closeFrame();
    else
        delete this;
}

void ListEditorFrame::closeEvent(QCloseEvent* event) {
    closing_ = true;
    CListViewFrame::closeEvent(event);
    closing_ = false;
}

ListEditorFrame* ListEditorFrame::of(const ListEditor& editor) {
    return static_cast<ListEditorFrame*>(editor.window());
}

void ListEditorFrame::install() {
    static Frames frames;
    ListEditorWindows::install(&frames);
    TableEditorDialogs::install();
}
