/*
 * Passes the user's scrolling, resizing and closing on to the plotter, and places the controls as
 * the plotter's layout asks. Both applyLayout and a resize go through arrange(), which fits the
 * two picture areas to their new sizes. The calls to the plotter test plotter_ first, because
 * release() sets it to null while the window may still receive events.
 */
#include "KorvantCore/displays/ui/CPlotwindow.h"

#include "KorvantCore/displays/NwXYPlotter.h"
#include "KorvantCore/displays/ui/PlotPictureArea.h"
#include "KorvantCore/displays/ui/YChannelDialog.h"

#include <QAction>
#include <QCloseEvent>
#include <QLabel>
#include <QScrollBar>
#include <QSignalBlocker>

CPlotwindow::CPlotwindow(NwXYPlotter& plotter)
    : QWidget(nullptr, Qt::Window), plotter_(&plotter), mode_(new QLabel(this)),
      interval_(new QLabel(this)), scale_(new QLabel(this)), legend_(new PlotPictureArea(this)),
      plot_(new PlotPictureArea(this)), scrollBar_(new QScrollBar(Qt::Horizontal, this)) {
    // Closing only hides the window; the object stays until its owner deletes it.
    setAttribute(Qt::WA_DeleteOnClose, false);
    openDialog_ = new QAction(QStringLiteral("Open Dialog..."), this);
    addAction(openDialog_);
    setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(openDialog_, &QAction::triggered, this, [this] {
        if (plotter_)
            plotter_->openDialog(true);
    });
    connect(scrollBar_, &QScrollBar::valueChanged, this, [this] {
        if (plotter_)
            plotter_->windowScrolled();
    });
    // A double click on a legend line opens the dialog of that line's channel.
    legend_->setOnDoubleClick([this](int, int y) {
        // Legend rows have equal height, so the division gives the channel's index: with a height
        // of 16, y = 40 opens channel 2. The height test also prevents a division by 0.
        if (plotter_ && plotter_->legendLineHeight() > 0 && y >= 0)
            YChannelDialog::open(*plotter_,
                                 static_cast<std::size_t>(y / plotter_->legendLineHeight()));
    });
}

void CPlotwindow::applyLayout(const IPlotWindows::Layout& layout) {
    showsLegend_ = layout.legend;
    showsScrollBar_ = layout.scrollBar;
    mode_->setText(QString::fromStdString(layout.modeText));
    interval_->setText(QString::fromStdString(layout.intervalText));
    scale_->setText(QString::fromStdString(layout.scaleText));
    for (QWidget* shown : {static_cast<QWidget*>(mode_), static_cast<QWidget*>(interval_),
                           static_cast<QWidget*>(scale_), static_cast<QWidget*>(legend_)})
        shown->setVisible(showsLegend_);
    scrollBar_->setVisible(showsScrollBar_);
    arrange();
}

bool CPlotwindow::arrange() {
    const int barHeight = showsScrollBar_ ? scrollBar_->sizeHint().height() : 0;
    int left = 0;
    if (showsLegend_) {
        const int labelHeight = mode_->sizeHint().height();
        mode_->setGeometry(4, 2, legendWidth - 8, labelHeight);
        interval_->setGeometry(legendWidth + 4, 2, 160, labelHeight);
        scale_->setGeometry(legendWidth + 168, 2, 160, labelHeight);
        const int top = labelHeight + 9;
        // The lower limit of 1 keeps the size positive when the window is smaller than the labels.
        legend_->setGeometry(0, top, legendWidth, std::max(height() - top, 1));
        legend_->fitPicture(legend_->width(), legend_->height());
        left = legendWidth;
        plot_->setGeometry(left, top, std::max(width() - left, 1),
                           std::max(height() - top - barHeight, 1));
    } else {
        plot_->setGeometry(0, 0, std::max(width(), 1), std::max(height() - barHeight, 1));
    }
    if (showsScrollBar_)
        scrollBar_->setGeometry(left, height() - barHeight, std::max(width() - left, 1), barHeight);
    // Only the plot area's result is answered; a change in the legend's size alone does not count.
    return plot_->fitPicture(plot_->width(), plot_->height());
}

void CPlotwindow::setScroll(const IPlotWindows::Scroll& scroll) {
    // Without the blocker, a new range or value would emit valueChanged and come back to the
    // plotter as windowScrolled(). The range must be set before the value, which Qt clamps to it.
    const QSignalBlocker quiet(scrollBar_);
    scrollBar_->setRange(scroll.minimum, scroll.maximum);
    scrollBar_->setPageStep(scroll.page);
    scrollBar_->setSingleStep(1);
    scrollBar_->setValue(scroll.position);
}

int CPlotwindow::scrollPosition() const {
    return scrollBar_->value();
}

void CPlotwindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // arrange() must run even for a hidden window, so it stands first; the plotter hears only of a
    // changed plot area in a visible one.
    if (arrange() && plotter_ && isVisible())
        plotter_->windowResized();
}

void CPlotwindow::closeEvent(QCloseEvent* event) {
    event->accept();
    if (plotter_)
        plotter_->toggleWindow();
}
