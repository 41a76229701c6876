#include "KorvantCore/tableedit/ui/ListGroupWindow.h"

#include "KorvantCore/tableedit/ListInput.h"
#include "KorvantCore/tableedit/TableMetrics.h"
#include "KorvantUI/grid/ListComboBox.h"
#include "KorvantUI/grid/ListEditBox.h"
#include "KorvantUI/grid/ListView.h"
#include "KorvantUI/grid/ListViewGrp.h"
#include "platform/clipboard/ClipboardProvider.h"
#include "platform/ui/QtDrag.h"
#include "platform/ui/QtText.h"

#include <QByteArray>
#include <QCursor>
#include <QDrag>
#include <QFont>
#include <QMimeData>
#include <QSignalBlocker>
#include <QString>

#include <algorithm>

namespace {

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

void ListGroupWindow::setEditText(const std::u16string& text) {
    if (ListViewGrp* shown = shownGroup()) {
        shown->editLine()->setText(toQString(text));
        shown->view()->cellEditBox()->setText(toQString(text));
    }
}

void ListGroupWindow::repaint(const TableViewRect& area) {
    ListViewGrp* shown = shownGroup();
    if (!shown)
        return;
    if (area.width == 0 || area.height == 0)
        shown->view()->update();
    else
        shown->view()->update(area.x, area.y, area.width, area.height);
}

void ListGroupWindow::showCellEditBox(const TableViewRect& area, int fontIndex,
                                      std::uint32_t textColour, std::uint32_t background) {
    ListViewGrp* shown = shownGroup();
    if (!shown)
        return;
    ListEditBox* box = shown->view()->cellEditBox();
    QFont font(QString::fromUtf8(TableMetrics::fontFamily));
    font.setPixelSize(TableMetrics::fontPixels(fontIndex));
    box->setFont(font);
    box->setColors(textColour, background);
    box->setGeometry(area.x, area.y, area.width, area.height);
    if (!box->isVisible()) {
        box->show();
        if (!shown->editLine()->hasFocus())
            box->setFocus();
    }
}

void ListGroupWindow::hideCellEditBox() {
    if (ListViewGrp* shown = shownGroup())
        shown->view()->cellEditBox()->hide();
}

void ListGroupWindow::setScrollBar(bool vertical, int last, int page, int position) {
    if (ListViewGrp* shown = shownGroup())
        shown->setScrollBar(vertical, last, page, position);
}

void ListGroupWindow::showComment(const std::u16string& text, bool shown) {
    if (ListViewGrp* group = shownGroup())
        group->showComment(toQString(text), shown);
}

void ListGroupWindow::showChoiceBox(const TableViewRect& area,
                                    const std::vector<std::u16string>& items,
                                    const std::u16string& chosen) {
    ListViewGrp* shown = shownGroup();
    if (!shown)
        return;
    ListComboBox* box = shown->view()->choiceBox();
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

void ListGroupWindow::hideChoiceBox() {
    if (ListViewGrp* shown = shownGroup())
        shown->view()->choiceBox()->hide();
}

void ListGroupWindow::setCursorZone(int zone) {
    if (ListViewGrp* shown = shownGroup(); shown && zone != ListInput::noZone)
        shown->view()->setCursor(cursorOf(zone));
}

DropEffect ListGroupWindow::dragCells(const std::u16string& text) {
    ListViewGrp* shown = shownGroup();
    if (!shown)
        return DropEffect::none;
    auto* data = new QMimeData;
    data->setText(toQString(text));
    // The cells themselves come from the process's own copy; the data only names it.
    data->setData(QString::fromStdString(ClipboardProvider::markFormat()), QByteArray(8, '\0'));
    auto* drag = new QDrag(shown->view());
    drag->setMimeData(data);
    return QtDrag::run(*drag, Qt::MoveAction);
}
