/*
 * Appends text to the console, bounds its length and remembers the thread that built the pane.
 * count_ has to follow the document, so text goes in and out through append and clear; a change
 * made elsewhere would put the trimming off.
 */
#include "Korvant14/COutputWnd.h"

#include "Korvant14/AppStrings.h"
#include "Korvant14/COutputEdit.h"

#include <QScrollBar>
#include <QTextCursor>
#include <QThread>

#include <algorithm>
#include <atomic>

namespace {

std::atomic<QThread*> paneThread = nullptr;

} // namespace

COutputWnd::COutputWnd(QWidget* parent)
    : QDockWidget(AppStrings::text(AppStrings::console), parent), edit_(new COutputEdit(this)) {
    paneThread = QThread::currentThread();
    setObjectName(QString::number(paneId));
    edit_->setClearAction([this] { clear(); });
    setWidget(edit_);
}

void COutputWnd::append(const QString& text) {
    QTextCursor cursor(edit_->document());
    // A text too long for one block's room takes older blocks with it.
    while (count_ > 0 && count_ + text.size() >= trimThreshold) {
        // With 59,990 characters counted, 20 more would make 60,010, so 6,000 go and 54,010 remain
        // after the insertion; the minimum keeps a round from removing more than is counted.
        const qsizetype removed = std::min(trimmedBlock, count_);
        cursor.setPosition(0);
        cursor.setPosition(static_cast<int>(removed), QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        count_ -= removed;
    }
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(text);
    count_ += text.size();
    edit_->verticalScrollBar()->setValue(edit_->verticalScrollBar()->maximum());
}

void COutputWnd::clear() {
    edit_->clear();
    count_ = 0;
}

void COutputWnd::closeEvent(QCloseEvent* event) {
    if (closed_)
        closed_();
    QDockWidget::closeEvent(event);
}

QThread* COutputWnd::userInterfaceThread() {
    return paneThread;
}
