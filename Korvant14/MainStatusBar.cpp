/*
 * Builds the panes once in the constructor and afterwards only changes their contents. The widgets
 * start without a parent and pass to the status bar when added, so the pointers kept here own
 * nothing. The progress bar's own hidden flag is the record of whether a progress is running.
 */
#include "Korvant14/MainStatusBar.h"

#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>

namespace {

// The indicators after the time, as the system names them.
constexpr const char* indicators[] = {"OVR", "CAP", "NUM", "SCRL"};

// Scales a width given for 96 dots per inch, dropping fractions: at 120, 80 becomes 100 and 3
// becomes 3. Without a screen 96 is assumed.
int scaled(int pixels) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInchX() : 96.0;
    return static_cast<int>(pixels * dpi / 96.0);
}

} // namespace

MainStatusBar::MainStatusBar(QWidget* parent)
    : QStatusBar(parent), text_(new QLabel()), progress_(new QProgressBar()), time_(new QLabel()) {
    setObjectName("StatusBar");
    setSizeGripEnabled(false);
    addWidget(text_, 1);
    progress_->setFixedWidth(scaled(80));
    progress_->setTextVisible(false);
    progress_->setRange(0, 256);
    // The pane stays while its bar is hidden.
    QSizePolicy keep = progress_->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    progress_->setSizePolicy(keep);
    progress_->hide();
    addPermanentWidget(progress_);
    time_->setFixedWidth(scaled(150));
    addPermanentWidget(time_);
    // The order matches that of the bar, and the four indicators appended below bring the list to
    // paneCount.
    panes_ = {text_, progress_, time_};
    for (const char* indicator : indicators) {
        auto* label = new QLabel(QString::fromUtf8(indicator));
        label->setEnabled(false);
        // Without a size grip the last pane would end at the window's edge.
        label->setContentsMargins(scaled(3), 0, scaled(3), 0);
        addPermanentWidget(label);
        panes_.push_back(label);
    }
}

QString MainStatusBar::text() const {
    return text_->text();
}

void MainStatusBar::setText(const QString& text) {
    text_->setText(text);
}

QString MainStatusBar::timeText() const {
    return time_->text();
}

void MainStatusBar::setTimeText(const QString& text) {
    time_->setText(text);
}

void MainStatusBar::showProgress(int total, bool showText) {
    if (total == -1) {
        progress_->hide();
        return;
    }
    // The range is set before the value, because QProgressBar ignores values outside its range. A
    // total of 0 makes Qt show a busy indicator.
    progress_->setRange(0, total);
    progress_->setValue(0);
    progress_->setTextVisible(showText);
    progress_->show();
}

bool MainStatusBar::progressVisible() const {
    // isHidden asks for the bar's own state; isVisible would also be false while the main window
    // is hidden.
    return !progress_->isHidden();
}

void MainStatusBar::setProgress(int position) {
    progress_->setValue(position);
}

int MainStatusBar::progress() const {
    return progress_->value();
}

QList<QWidget*> MainStatusBar::panes() const {
    return panes_;
}
