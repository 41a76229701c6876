#include "KorvantCore/tableedit/ui/ListEditorFrame.h"

#include "KorvantCore/tableedit/ListEditor.h"
#include "KorvantCore/tableedit/ListEditorWindows.h"

#include <QString>

namespace {

class Frames final : public ListEditorWindows {
public:
    ListEditorWindow* open(ObjLink* editor) override { return new ListEditorFrame(editor); }
};

} // namespace

ListEditorFrame::ListEditorFrame(ObjLink* editor) : CListViewFrame(editor) {}

void ListEditorFrame::setTitle(const std::string& title) {
    setWindowTitle(QString::fromStdString(title));
}

void ListEditorFrame::setGridSize(int columns, int rows) {
    CListViewFrame::setGridSize(columns, rows);
}

int ListEditorFrame::columnCount() const {
    return CListViewFrame::columnCount();
}

int ListEditorFrame::rowCount() const {
    return CListViewFrame::rowCount();
}

void ListEditorFrame::setColumnTitle(int column, const std::u16string& title) {
    CListViewFrame::setColumnTitle(column, title);
}

void ListEditorFrame::setCellText(int column, int row, const std::u16string& text) {
    CListViewFrame::setCellText(column, row, text);
}

void ListEditorFrame::setCurrentCell(int column, int row) {
    if (column >= 1 && row >= 1)
        CListViewFrame::setCurrentCell(column, row);
}

void ListEditorFrame::setEditText(const std::u16string& text) {
    CListViewFrame::setEditText(text);
}

void ListEditorFrame::repaint(const GridRect&) {
    update();
}

void ListEditorFrame::showCellEditBox(const GridRect&, int, std::uint32_t, std::uint32_t) {}

void ListEditorFrame::hideCellEditBox() {}

void ListEditorFrame::setCursorZone(int) {}

void ListEditorFrame::activate() {
    showNormal();
    raise();
    activateWindow();
}

void ListEditorFrame::release() {
    CListViewFrame::release(this);
}

CListViewFrame* ListEditorFrame::of(const ListEditor& editor) {
    return static_cast<ListEditorFrame*>(editor.window());
}

void ListEditorFrame::install() {
    static Frames frames;
    ListEditorWindows::install(&frames);
}
