/*
 * Lays tiles out in groups on a gradient and turns mouse and key input into tile clicks, or shows
 * a single view in their place. relayout() computes the tile and group caption rectangles;
 * painting, hit testing and redraws read what it stored, so a setter that changes a size or a
 * caption calls it. While view_ is set the entries keep their rectangles, but tileRect() and
 * tileAt() report nothing, which turns off hover, clicks and tool tips together. The entries own
 * their tiles; hovered_ and pressed_ are plain pointers to them, and focusIndex_ is a position in
 * entries_.
 */
#include "KorvantUI/framework/CWinUITilesCtrl.h"

#include "KorvantUI/framework/CWinUITile.h"

#include <QFont>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QToolButton>
#include <QToolTip>

#include <algorithm>
#include <utility>

namespace {

constexpr int tilesMargin = 20;
constexpr int tilesGroupGap = 30;

// Scales the control's own font, so 10 points become 22. captionHeight() measures with this font
// and paintEvent() draws with it; if the two differed, the caption would no longer fit its room.
QFont tilesCaptionFont(const QFont& base) {
    QFont font = base;
    font.setPointSizeF(base.pointSizeF() * 2.2);
    font.setWeight(QFont::Light);
    return font;
}

QFont tilesGroupFont(const QFont& base) {
    QFont font = base;
    font.setPointSizeF(base.pointSizeF() * 1.4);
    return font;
}

} // namespace

CWinUITilesCtrl::CWinUITilesCtrl(QWidget* parent) : QWidget(parent) {
    // Without tracking, Qt sends move events only while a button is held, and hovering would go
    // unnoticed.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // With this attribute Qt does not clear the background first, so paintEvent() has to fill the
    // whole control before it draws anything else.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

CWinUITilesCtrl::~CWinUITilesCtrl() = default;

void CWinUITilesCtrl::setCaption(const QString& caption, int extraHeight) {
    caption_ = caption;
    captionExtra_ = extraHeight;
    relayout();
}

void CWinUITilesCtrl::setGroupCaption(int group, const QString& caption) {
    if (group < 0)
        return;
    // Captions may be set in any order: group 3 on an empty list makes four entries, with 0 to 2
    // left empty.
    if (static_cast<std::size_t>(group) >= groupCaptions_.size())
        groupCaptions_.resize(static_cast<std::size_t>(group) + 1);
    groupCaptions_[static_cast<std::size_t>(group)] = caption;
    relayout();
}

QString CWinUITilesCtrl::groupCaption(int group) const {
    if (group < 0 || static_cast<std::size_t>(group) >= groupCaptions_.size())
        return {};
    return groupCaptions_[static_cast<std::size_t>(group)];
}

void CWinUITilesCtrl::setFill(const QColor& top, const QColor& bottom) {
    fillTop_ = top;
    fillBottom_ = bottom;
    update();
}

// The parameter hides the file's constant of the same name. A negative margin becomes 0, so rows
// can touch but not overlap.
void CWinUITilesCtrl::setVerticalMargin(int tilesMargin) {
    verticalMargin_ = std::max(tilesMargin, 0);
    relayout();
}

// A negative group becomes group 0, whereas setGroupCaption() ignores one. The tile must not be
// null, because relayout() asks it whether it is wide.
CWinUITile* CWinUITilesCtrl::add(std::unique_ptr<CWinUITile> tile, int group) {
    // Taken before the move empties `tile`. The pointer stays good when entries_ grows, since the
    // vector then moves the unique_ptr and not the tile.
    CWinUITile* added = tile.get();
    entries_.push_back({std::move(tile), std::max(group, 0), {}});
    relayout();
    return added;
}

std::vector<CWinUITile*> CWinUITilesCtrl::tiles() const {
    std::vector<CWinUITile*> all;
    for (const Entry& entry : entries_)
        all.push_back(entry.tile.get());
    return all;
}

int CWinUITilesCtrl::groupOf(const CWinUITile* tile) const {
    for (const Entry& entry : entries_)
        if (entry.tile.get() == tile)
            return entry.group;
    return -1;
}

// A null or unknown tile matches no entry and gives an empty rectangle, which is why redrawTile()
// and onHoverChange() can take null.
QRect CWinUITilesCtrl::tileRect(const CWinUITile* tile) const {
    if (view_)
        return {};
    for (const Entry& entry : entries_)
        if (entry.tile.get() == tile)
            return entry.rect;
    return {};
}

CWinUITile* CWinUITilesCtrl::tileAt(const QPoint& point) const {
    if (view_)
        return nullptr;
    for (const Entry& entry : entries_)
        if (entry.rect.contains(point))
            return entry.tile.get();
    return nullptr;
}

void CWinUITilesCtrl::redrawTile(const CWinUITile* tile) {
    const QRect rect = tileRect(tile);
    // The focus frame is drawn 2 pixels outside the tile with a pen 2 pixels wide; the 3 extra
    // pixels keep it inside the redrawn area.
    if (!rect.isEmpty())
        update(rect.adjusted(-3, -3, 3, 3));
}

int CWinUITilesCtrl::captionHeight() const {
    if (caption_.isEmpty())
        return tilesMargin;
    // A font height of 40 with an extra of -10 gives 20 + 30 + 20 = 70. The text part stops at 0,
    // so a large negative extra leaves just the two margins.
    return tilesMargin +
           std::max(QFontMetrics(tilesCaptionFont(font())).height() + captionExtra_, 0) +
           tilesMargin;
}

// Each group's tiles fill rows two squares wide, top down; when the next row would leave the
// control, a new column of the group starts to the right.
void CWinUITilesCtrl::relayout() {
    const int groupCaptionHeight = QFontMetrics(tilesGroupFont(font())).height() + spacing;
    const int top = captionHeight() + groupCaptionHeight;
    // At least one row fits by definition, however low the control is. With top 50 and height 400,
    // bottom is 380: at the default margin rows start at 50, 160 and 270, and the next one, at
    // 380, would end at 480 and so opens a new column.
    const int bottom = std::max(height() - tilesMargin, top + tileHeight);
    const int columnWidth = 2 * tileWidth + spacing;
    int groups = static_cast<int>(groupCaptions_.size());
    for (const Entry& entry : entries_)
        groups = std::max(groups, entry.group + 1);
    groupCaptionRects_.assign(static_cast<std::size_t>(groups), QRect());
    int x = tilesMargin;
    for (int group = 0; group < groups; ++group) {
        int column = x;
        int y = top;
        int slot = 0; // 0: a row starts; 1: the right half of a row is free
        bool any = false;
        for (Entry& entry : entries_) {
            if (entry.group != group)
                continue;
            any = true;
            const bool wide = entry.tile->isWide();
            // A wide tile needs a whole row, so the free right half of the current one stays
            // empty.
            if (slot == 1 && wide) {
                y += tileHeight + verticalMargin_;
                slot = 0;
            }
            // Checked only where a row starts, because a tile for the right half shares the height
            // of its left neighbour. The new column lies 270 + 10 pixels further right.
            if (slot == 0 && y + tileHeight > bottom && y > top) {
                column += columnWidth + spacing;
                y = top;
            }
            const int left = column + (slot == 1 ? tileWidth + spacing : 0);
            entry.rect = QRect(left, y, wide ? columnWidth : tileWidth, tileHeight);
            if (wide || slot == 1) {
                y += tileHeight + verticalMargin_;
                slot = 0;
            } else {
                slot = 1;
            }
        }
        // The caption spans every column the group came to use, and one column even if the group
        // has no tiles.
        const int right = column + columnWidth;
        groupCaptionRects_[static_cast<std::size_t>(group)] =
            QRect(x, top - groupCaptionHeight, right - x, groupCaptionHeight - spacing);
        // A group with neither tiles nor a caption takes no room, so gaps in the group numbers
        // leave no holes on screen.
        if (any || !groupCaption(group).isEmpty())
            x = right + tilesGroupGap;
    }
    // As wide as the tiles need: a scroll area around the control shows the rest.
    const int needed = view_ ? 0 : std::max(x - tilesGroupGap + tilesMargin, 0);
    // Setting the minimum width can resize the control and lead back here through resizeEvent().
    // The columns depend on the height and not the width, so a pass after a mere change of width
    // finds the same value and stops.
    if (minimumWidth() != needed)
        setMinimumWidth(needed);
    // back_ is created together with view_ and closed with it, so testing view_ covers both.
    if (view_) {
        const int viewTop = captionHeight();
        back_->move(tilesMargin, viewTop);
        view_->setGeometry(
            tilesMargin, viewTop + back_->height() + spacing, width() - 2 * tilesMargin,
            std::max(height() - viewTop - back_->height() - spacing - tilesMargin, 0));
    }
    update();
}

void CWinUITilesCtrl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QLinearGradient gradient(0, 0, 0, height());
    // A colour that was not set is invalid, and the palette's window colour stands in for it.
    gradient.setColorAt(0, fillTop_.isValid() ? fillTop_ : palette().window().color());
    gradient.setColorAt(1, fillBottom_.isValid() ? fillBottom_ : palette().window().color());
    painter.fillRect(rect(), gradient);
    const QColor ink = palette().windowText().color();
    painter.setPen(ink);
    if (!caption_.isEmpty()) {
        painter.setFont(tilesCaptionFont(font()));
        painter.drawText(QRect(tilesMargin, tilesMargin, width() - 2 * tilesMargin,
                               captionHeight() - 2 * tilesMargin),
                         Qt::AlignLeft | Qt::AlignVCenter, caption_);
    }
    // With a view open, its caption goes to the right of the back button and the tiles are
    // skipped.
    if (view_) {
        painter.setFont(tilesGroupFont(font()));
        const int left = back_->geometry().right() + spacing;
        painter.drawText(QRect(left, back_->y(), width() - left - tilesMargin, back_->height()),
                         Qt::AlignLeft | Qt::AlignVCenter, viewCaption_);
        return;
    }
    painter.setFont(tilesGroupFont(font()));
    // There can be more rectangles than captions, as tiles also bring groups into being;
    // groupCaption() answers with an empty text for those.
    for (std::size_t group = 0; group < groupCaptionRects_.size(); ++group)
        painter.drawText(groupCaptionRects_[group], Qt::AlignLeft | Qt::AlignBottom,
                         groupCaption(static_cast<int>(group)));
    painter.setFont(font());
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const Entry& entry = entries_[i];
        entry.tile->paint(painter, entry.rect, entry.tile.get() == hovered_);
        if (static_cast<int>(i) == focusIndex_ && hasFocus()) {
            // Saved and restored so that the dotted pen does not carry over to the tiles painted
            // next.
            painter.save();
            painter.setPen(QPen(ink, 2, Qt::DotLine));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(entry.rect.adjusted(-2, -2, 1, 1));
            painter.restore();
        }
    }
}

void CWinUITilesCtrl::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    relayout();
}

bool CWinUITilesCtrl::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const CWinUITile* tile = tileAt(help->pos());
        const QString text = tile ? toolTipFor(*tile) : QString();
        if (text.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), text, this, tileRect(tile));
        // Handled even when no tip is shown, so the base class does not act on the request as
        // well.
        return true;
    }
    return QWidget::event(event);
}

// A description shows only beneath a tool tip text; on its own it is ignored.
QString CWinUITilesCtrl::toolTipFor(const CWinUITile& tile) const {
    if (tile.toolTipText().isEmpty())
        return {};
    if (tile.toolTipDescription().isEmpty())
        return tile.toolTipText();
    return tile.toolTipText() + QLatin1Char('\n') + tile.toolTipDescription();
}

void CWinUITilesCtrl::onHoverChange(CWinUITile* previous, CWinUITile* current) {
    redrawTile(previous);
    redrawTile(current);
}

void CWinUITilesCtrl::setHovered(CWinUITile* tile) {
    if (tile == hovered_)
        return;
    // hovered_ changes before the notice, so an override of onHoverChange() that calls
    // hoveredTile() already gets the new tile.
    CWinUITile* previous = std::exchange(hovered_, tile);
    setCursor(tile ? Qt::PointingHandCursor : Qt::ArrowCursor);
    onHoverChange(previous, tile);
}

void CWinUITilesCtrl::mouseMoveEvent(QMouseEvent* event) {
    setHovered(tileAt(event->position().toPoint()));
    QWidget::mouseMoveEvent(event);
}

void CWinUITilesCtrl::leaveEvent(QEvent* event) {
    setHovered(nullptr);
    QWidget::leaveEvent(event);
}

void CWinUITilesCtrl::mousePressEvent(QMouseEvent* event) {
    // A press with another button, or beside the tiles, clears the pending click.
    pressed_ = event->button() == Qt::LeftButton ? tileAt(event->position().toPoint()) : nullptr;
    QWidget::mousePressEvent(event);
}

void CWinUITilesCtrl::mouseReleaseEvent(QMouseEvent* event) {
    CWinUITile* pressed = std::exchange(pressed_, nullptr);
    // It counts as a click only if the release lands on the tile that was pressed; dragging off it
    // cancels. The focus index moves first, so the arrow keys go on from the clicked tile.
    if (event->button() == Qt::LeftButton && pressed &&
        pressed == tileAt(event->position().toPoint())) {
        for (std::size_t i = 0; i < entries_.size(); ++i)
            if (entries_[i].tile.get() == pressed)
                focusIndex_ = static_cast<int>(i);
        onTileClick(*pressed);
    }
    QWidget::mouseReleaseEvent(event);
}

void CWinUITilesCtrl::keyPressEvent(QKeyEvent* event) {
    // Leaving here when there are no tiles also keeps the modulo below from dividing by zero.
    if (view_ || entries_.empty()) {
        if (view_ && (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Backspace))
            closeView();
        else
            QWidget::keyPressEvent(event);
        return;
    }
    const int count = static_cast<int>(entries_.size());
    switch (event->key()) {
    case Qt::Key_Right:
    case Qt::Key_Down:
        // Starting from -1, the first step forward reaches tile 0; with three tiles, 2 wraps to 0.
        // The order is that of adding, not the position on screen.
        focusIndex_ = (focusIndex_ + 1) % count;
        break;
    case Qt::Key_Left:
    case Qt::Key_Up:
        // Both -1 and 0 go to the last tile.
        focusIndex_ = focusIndex_ <= 0 ? count - 1 : focusIndex_ - 1;
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        if (focusIndex_ >= 0)
            onTileClick(*entries_[static_cast<std::size_t>(focusIndex_)].tile);
        return;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    update();
}

void CWinUITilesCtrl::onTileClick(CWinUITile& tile) {
    if (tile.hasView())
        showView(tile);
}

void CWinUITilesCtrl::showView(const CWinUITile& tile) {
    // Only one view is open at a time, so an earlier one goes first. If makeView() then returns
    // null, the tiles stay on screen.
    closeView();
    view_ = tile.makeView(this);
    if (!view_)
        return;
    viewCaption_ = tile.viewCaption();
    back_ = new QToolButton(this);
    back_->setIcon(style()->standardIcon(QStyle::SP_ArrowBack));
    back_->setAutoRaise(true);
    back_->setIconSize(QSize(24, 24));
    connect(back_, &QToolButton::clicked, this, [this] { closeView(); });
    // Runs once view_ is set, so the hand cursor goes away; the relayout() that follows redraws
    // the whole control.
    setHovered(nullptr);
    relayout();
    back_->show();
    view_->show();
    view_->setFocus();
}

void CWinUITilesCtrl::closeView() {
    if (!view_)
        return;
    // Later: the view or the back button may be handling the event that closes them.
    for (QWidget* widget :
         {std::exchange(view_, nullptr), static_cast<QWidget*>(std::exchange(back_, nullptr))}) {
        // Both members are already null here, as the list is built before the loop starts. A
        // nested closeView() therefore returns at once, and relayout() below lays out for the
        // tiles again.
        widget->hide();
        widget->deleteLater();
    }
    relayout();
    setFocus();
}
