/*
 * Measures, places and paints the single tip window, whose shared data lives in one static
 * TipState. openToolTip() sets the colours, replaces the old tip and records the anchor;
 * updateToolTip() alters the live window; trackToolTipMouse() closes it once the mouse has left
 * the anchor. measureText() splits the text and computes the widths that paintEvent() later draws
 * with, so the two must walk the lines in the same way.
 */
#include "KorvantUI/framework/ZYQ_ToolTipWnd.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QPalette>
#include <QScreen>
#include <QToolTip>

#include <cstdlib>

namespace {

// The state of the one tip.
struct TipState {
    // The owner deletes its tip with itself: the tip is forgotten then.
    QPointer<ZYQ_ToolTipWnd> tip;
    // In the owner's client coordinates, without the dx and dy offset, so that it compares
    // directly with the mouse positions given to trackToolTipMouse().
    QPoint anchor;
    QColor text;
    QColor background;
    // The control whose hover attribute was switched on while no tip was shown;
    // closeToolTipOrHover() switches it off again.
    QPointer<QWidget> hoverControl;
    int skipMoves = 0;
    // Zero until the first tip is measured; afterwards kept for all later tips.
    int lineHeight = 0;
};

TipState& state() {
    static TipState tipState;
    return tipState;
}

QFont normalFont() {
    return QApplication::font("QToolTip");
}

QFont boldFont() {
    QFont bold = normalFont();
    bold.setBold(true);
    return bold;
}

constexpr int farthestMove = 2;

} // namespace

ZYQ_ToolTipWnd* ZYQ_ToolTipWnd::current() {
    return state().tip;
}

ZYQ_ToolTipWnd::ZYQ_ToolTipWnd(QWidget* owner, const QString& text, QChar separator, int boldCount)
    : QWidget(owner, Qt::ToolTip | Qt::FramelessWindowHint), owner_(owner), text_(text),
      boldCount_(boldCount) {
    setAttribute(Qt::WA_ShowWithoutActivating);
    setWindowTitle(QStringLiteral("Tooltip"));
    textSize_ = measureText(separator);
}

// The bold count runs over the whole text and counts one character for each separator. With 4 bold
// characters and the lines "ab" and "cdef", the first line is all bold, 4 - 3 leaves 1, and the
// second line has a bold "c" and a plain "def".
QSize ZYQ_ToolTipWnd::measureText(QChar separator) {
    QFontMetrics bold(boldFont());
    QFontMetrics normal(normalFont());
    lines_ = text_.split(separator);
    if (!state().lineHeight)
        state().lineHeight = bold.height();
    int width = 0;
    int remaining = boldCount_;
    boldWidth_ = 0;
    for (const QString& line : lines_) {
        int lineWidth = 0;
        if (remaining > 0 && remaining <= line.size()) {
            // The extra pixel separates the bold part from the plain one; paintEvent() starts the
            // plain part at this width.
            boldWidth_ = bold.horizontalAdvance(line.left(remaining)) + 1;
            lineWidth = boldWidth_ + normal.horizontalAdvance(line.mid(remaining));
        } else {
            lineWidth = (remaining > 0 ? bold : normal).horizontalAdvance(line);
        }
        width = std::max(width, lineWidth);
        remaining -= static_cast<int>(line.size()) + 1;
    }
    return {width, static_cast<int>(lines_.size()) * state().lineHeight};
}

bool ZYQ_ToolTipWnd::place(int x, int y, int dx, int dy, QSize text, QRect& geometry) const {
    QPoint anchor = owner_ ? owner_->mapToGlobal(QPoint(x, y)) : QPoint(x, y);
    QScreen* screen = QGuiApplication::screenAt(anchor);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1 << 16, 1 << 16);
    // The 9 pixels cover the 3 pixel inset at which the text is painted and leave room at its
    // right.
    int width = std::min(text.width() + 9, area.width());
    QPoint topLeft = anchor + QPoint(dx, dy);
    if (topLeft.x() + width > area.right())
        topLeft.setX(area.right() - width);
    // A tip that would run off the bottom goes above the anchor instead. With the anchor at y
    // 1000, dy 20, a text height of 40 and a bottom of 1039, 1060 is too low, so the top becomes
    // 1000 - 10 - 40 = 950.
    if (topLeft.y() + text.height() > area.bottom())
        topLeft.setY(anchor.y() - dy / 2 - text.height());
    geometry = QRect(topLeft, QSize(width, text.height() + 3));
    return topLeft != pos();
}

void ZYQ_ToolTipWnd::openToolTip(const QString& text, int x, int y, int dx, int dy, QWidget* owner,
                                 const QColor& background, QChar separator, int boldCount) {
    TipState& tip = state();
    tip.anchor = {x, y};
    // An invalid colour is treated like black: both select the system's tip colours.
    if (background.isValid() && background != QColor(Qt::black)) {
        tip.text = Qt::black;
        tip.background = background;
    } else {
        tip.text = QToolTip::palette().color(QPalette::ToolTipText);
        tip.background = QToolTip::palette().color(QPalette::ToolTipBase);
    }
    closeToolTip();
    auto* window = new ZYQ_ToolTipWnd(owner, text, separator, boldCount);
    QRect geometry;
    // Placed before it is shown, so the tip does not appear elsewhere first. The result is of no
    // use for a new window.
    window->place(x, y, dx, dy, window->textSize_, geometry);
    window->setGeometry(geometry);
    window->show();
    tip.tip = window;
    tip.hoverControl = nullptr;
    tip.skipMoves = 1;
}

bool ZYQ_ToolTipWnd::updateToolTip(int x, int y, int dx, int dy, const QString& text,
                                   QChar separator, int boldCount) {
    ZYQ_ToolTipWnd* tip = state().tip;
    if (!tip)
        return false;
    // Case is ignored, so a text that differs only in case leaves the shown one as it is. A bold
    // count of -1 counts as unchanged.
    bool sameText = text.compare(tip->text_, Qt::CaseInsensitive) == 0 &&
                    (boldCount == -1 || boldCount == tip->boldCount_);
    bool noMove = x == -1 || y == -1;
    if (sameText && noMove)
        return false;
    if (!sameText) {
        tip->text_ = text;
        if (boldCount != -1)
            tip->boldCount_ = boldCount;
        tip->textSize_ = tip->measureText(separator);
    }
    // Keeps the present position with the new size; place() overwrites it when coordinates were
    // given.
    QRect geometry(tip->pos(), QSize(tip->textSize_.width() + 9, tip->textSize_.height() + 3));
    if (!noMove) {
        // The distance that closes the tip is now counted from the new place.
        state().anchor = {x, y};
        bool moved = tip->place(x, y, dx, dy, tip->textSize_, geometry);
        if (!moved && sameText)
            return false;
    }
    tip->setGeometry(geometry);
    tip->update();
    state().skipMoves = 1;
    return true;
}

void ZYQ_ToolTipWnd::trackToolTipMouse(QWidget* control, int x, int y) {
    TipState& tip = state();
    if (tip.skipMoves) {
        --tip.skipMoves;
        return;
    }
    if (tip.tip) {
        // The distance is the sum of both axes: a move by (1, 1) keeps the tip, a move by (2, 1)
        // closes it.
        if (std::abs(x - tip.anchor.x()) + std::abs(y - tip.anchor.y()) > farthestMove)
            closeToolTip();
        return;
    }
    // Qt reports the hover of the control itself.
    tip.hoverControl = control;
    if (control)
        control->setAttribute(Qt::WA_Hover);
}

// One call does one thing: with a tip shown it closes the tip and leaves the hover attribute
// alone.
void ZYQ_ToolTipWnd::closeToolTipOrHover() {
    if (state().tip) {
        closeToolTip();
        return;
    }
    if (state().hoverControl)
        state().hoverControl->setAttribute(Qt::WA_Hover, false);
    state().hoverControl = nullptr;
}

void ZYQ_ToolTipWnd::closeToolTip() {
    // Deleting null does nothing, so this may be called with no tip shown.
    delete state().tip;
    state().tip = nullptr;
}

void ZYQ_ToolTipWnd::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), state().background);
    painter.setPen(state().text);
    // The bold font's ascent serves both fonts, which puts the two parts of a mixed line on one
    // baseline.
    QFontMetrics metrics(boldFont());
    int lineHeight = state().lineHeight;
    int remaining = boldCount_;
    int y = 0;
    for (const QString& line : lines_) {
        if (y >= textSize_.height())
            break;
        int baseline = y + metrics.ascent();
        if (remaining > 0 && remaining <= line.size()) {
            painter.setFont(boldFont());
            painter.drawText(3, baseline, line.left(remaining));
            painter.setFont(normalFont());
            painter.drawText(boldWidth_ + 3, baseline, line.mid(remaining));
        } else {
            painter.setFont(remaining > 0 ? boldFont() : normalFont());
            painter.drawText(3, baseline, line);
        }
        y += lineHeight;
        remaining -= static_cast<int>(line.size()) + 1;
    }
}
