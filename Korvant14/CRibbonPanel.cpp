/*
 * Lays out a grid of elements above a row that holds the caption and, once one is set, a launch
 * button. A cursor of column and row, advanced by each added element, decides where the next one
 * goes; separators take the same path as large elements.
 */
#include "Korvant14/CRibbonPanel.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

CRibbonPanel::CRibbonPanel(const QString& caption, unsigned id, QWidget* parent)
    : QWidget(parent), id_(id), grid_(new QGridLayout()), captionRow_(new QHBoxLayout()),
      caption_(new QLabel(caption)) {
    setObjectName(QString::number(id));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->setSpacing(2);
    grid_->setContentsMargins(0, 0, 0, 0);
    grid_->setSpacing(1);
    grid_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The stretch gives the grid the spare height, which keeps the caption row at the bottom.
    layout->addLayout(grid_, 1);
    caption_->setAlignment(Qt::AlignHCenter);
    caption_->setStyleSheet(QStringLiteral("color: rgb(51, 153, 204);"));
    captionRow_->setContentsMargins(0, 0, 0, 0);
    captionRow_->addWidget(caption_, 1);
    layout->addLayout(captionRow_);
}

void CRibbonPanel::setLaunchButton(QAction* action) {
    // The button is made on the first call; later calls just give it another action.
    if (!launch_) {
        launch_ = new QToolButton();
        launch_->setAutoRaise(true);
        launch_->setToolButtonStyle(Qt::ToolButtonIconOnly);
        launch_->setIconSize(QSize(16, 16));
        captionRow_->addWidget(launch_);
    }
    launch_->setDefaultAction(action);
}

QString CRibbonPanel::caption() const {
    return caption_->text();
}

void CRibbonPanel::addElement(QWidget* element, bool wholeColumn) {
    elements_.push_back(element);
    if (wholeColumn) {
        // A partly filled column is left as it is: after one small element in column 0, a large
        // one goes to column 1 and the next small one to column 2.
        if (row_ > 0)
            ++column_;
        grid_->addWidget(element, 0, column_, rows, 1, Qt::AlignTop);
        ++column_;
        row_ = 0;
        return;
    }
    grid_->addWidget(element, row_, column_, Qt::AlignLeft);
    if (++row_ == rows) {
        row_ = 0;
        ++column_;
    }
}

void CRibbonPanel::addSeparator() {
    auto* line = new QFrame();
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    // A separator therefore counts in elementCount as well.
    addElement(line, true);
}
