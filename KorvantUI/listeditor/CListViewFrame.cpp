/*
 * Shows a list as an edit line over a grid and reports the user's typing, moves and close request
 * to the core through the facade. The grid counts cells from 0 and the core from 1, so each
 * crossing adds or subtracts one. While the core fills the grid, filling_ mutes its signals. The
 * window holds one reference to the link; once detach() gives it up, nothing more is sent.
 */
#include "KorvantUI/listeditor/CListViewFrame.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantUI/framework/DialogIF.h"
#include "platform/ui/QtText.h"

#include <QCloseEvent>
#include <QLineEdit>
#include <QTableWidget>
#include <QVBoxLayout>

#include <utility>

CListViewFrame::CListViewFrame(ObjLink* link)
    : link_(link), editLine_(new QLineEdit), grid_(new QTableWidget) {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(editLine_);
    layout->addWidget(grid_, 1);
    resize(150, 400);
    setMinimumSize(240, 200);

    // textEdited comes from typing alone, so setEditText() does not send the core's own text back
    // to it.
    QObject::connect(editLine_, &QLineEdit::textEdited, this,
                     [this](const QString& text) { tellTypedText(text); });
    QObject::connect(editLine_, &QLineEdit::returnPressed, this, [this] {
        if (VantrixAPI* facade = DialogIF::facade(); facade && link_)
            facade->MoveBox(link_, keyReturn, false, false);
    });
    QObject::connect(grid_, &QTableWidget::currentCellChanged, this, [this](int row, int column) {
        VantrixAPI* facade = DialogIF::facade();
        // A grid without a current cell reports -1, which is not passed on. Row 0, column 2 of the
        // grid goes out as column 3, row 1.
        if (!filling_ && facade && link_ && row >= 0 && column >= 0)
            facade->SelectListCell(link_, column + 1, row + 1);
    });
    // An edit typed into the cell itself is the current cell's new text, as from the edit line.
    QObject::connect(grid_, &QTableWidget::cellChanged, this, [this](int row, int column) {
        if (filling_)
            return;
        // The core takes typed text for its current cell, so that cell is moved first; this raises
        // currentCellChanged, which sends SelectListCell before the text.
        if (grid_->currentRow() != row || grid_->currentColumn() != column)
            grid_->setCurrentCell(row, column);
        QTableWidgetItem* item = grid_->item(row, column);
        tellTypedText(item ? item->text() : QString());
    });
}

CListViewFrame::~CListViewFrame() {
    detach();
}

void CListViewFrame::detach() {
    // The member is cleared before the reference is given up, so a second call, such as the
    // destructor's after release(), does nothing.
    if (ObjLink* link = std::exchange(link_, nullptr))
        link->forgetIt();
}

void CListViewFrame::release(CListViewFrame* window) {
    window->detach();
    // During a close, closeEvent() is still running on this object and reads link_ afterwards, so
    // the deletion waits for the event loop.
    if (window->closing_)
        window->deleteLater();
    else
        delete window;
}

void CListViewFrame::closeEvent(QCloseEvent* event) {
    VantrixAPI* facade = DialogIF::facade();
    if (!facade || !link_) {
        event->accept();
        return;
    }
    // Tells release(), if the core calls it from within OnCancel(), that this function is still
    // using the window.
    closing_ = true;
    facade->OnCancel(link_);
    closing_ = false;
    // The core lets the window go when it agrees to the close.
    if (link_)
        event->ignore();
    else
        event->accept();
}

void CListViewFrame::tellTypedText(const QString& text) {
    std::u16string typed = fromQString(text);
    if (VantrixAPI* facade = DialogIF::facade(); facade && link_)
        facade->SetCurrentBoxValue(link_, typed.c_str());
}

void CListViewFrame::setGridSize(int columns, int rows) {
    // The flag is simply cleared at the end and not counted, so these filling methods must not be
    // nested inside one another.
    filling_ = true;
    grid_->setColumnCount(columns);
    grid_->setRowCount(rows);
    filling_ = false;
}

void CListViewFrame::setColumnTitle(int column, const std::u16string& title) {
    grid_->setHorizontalHeaderItem(column - 1, new QTableWidgetItem(toQString(title)));
}

void CListViewFrame::setCellText(int column, int row, const std::u16string& text) {
    filling_ = true;
    // A cell that has an item keeps it and only its text changes; an empty cell gets a new item,
    // which the grid then owns.
    if (QTableWidgetItem* item = grid_->item(row - 1, column - 1))
        item->setText(toQString(text));
    else
        grid_->setItem(row - 1, column - 1, new QTableWidgetItem(toQString(text)));
    filling_ = false;
}

void CListViewFrame::setCurrentCell(int column, int row) {
    filling_ = true;
    grid_->setCurrentCell(row - 1, column - 1);
    filling_ = false;
}

void CListViewFrame::setEditText(const std::u16string& text) {
    editLine_->setText(toQString(text));
}

std::u16string CListViewFrame::cellText(int column, int row) const {
    // A cell that was never filled has no item and reads as empty text.
    QTableWidgetItem* item = grid_->item(row - 1, column - 1);
    return item ? fromQString(item->text()) : std::u16string();
}

std::u16string CListViewFrame::columnTitle(int column) const {
    QTableWidgetItem* item = grid_->horizontalHeaderItem(column - 1);
    return item ? fromQString(item->text()) : std::u16string();
}

int CListViewFrame::columnCount() const {
    return grid_->columnCount();
}

int CListViewFrame::rowCount() const {
    return grid_->rowCount();
}
