#include "KorvantUI/framework/CWinUITile.h"

#include <QFont>
#include <QPainter>
#include <QRect>
#include <QWidget>

#include <algorithm>
#include <utility>

namespace {

constexpr int tileTextMargin = 10;

} // namespace

CWinUITile::CWinUITile(const QString& name, bool wide, const QColor& background, const QColor& text)
    : name_(name), wide_(wide), background_(background), textColor_(text) {}

CWinUITile::~CWinUITile() = default;

void CWinUITile::setView(ViewFactory view, const QString& caption) {
    view_ = std::move(view);
    viewCaption_ = caption;
}

QWidget* CWinUITile::makeView(QWidget* parent) const {
    return view_ ? view_(parent) : nullptr;
}

QColor CWinUITile::shownBackground(bool hovered) const {
    if (!hovered)
        return background_;
    return hoverBackground_.isValid() ? hoverBackground_ : background_.lighter(112);
}

void CWinUITile::paint(QPainter& painter, const QRect& rect, bool hovered) const {
    painter.fillRect(rect, shownBackground(hovered));
    if (!image_.isNull()) {
        // Centred in the room above the name's line.
        const QSize size = image_.deviceIndependentSize().toSize();
        const int room = rect.height() - painter.fontMetrics().height() - tileTextMargin;
        const QPoint at(rect.center().x() - size.width() / 2,
                        rect.top() + std::max((room - size.height()) / 2, 0));
        painter.drawPixmap(at, image_);
    }
    paintTexts(painter, rect);
}

void CWinUITile::paintTexts(QPainter& painter, const QRect& rect) const {
    painter.save();
    painter.setPen(textColor_);
    QFont font = painter.font();
    font.setPointSizeF(font.pointSizeF() * 1.15);
    font.setStrikeOut(struckThrough_);
    painter.setFont(font);
    const QRect inner =
        rect.adjusted(tileTextMargin, tileTextMargin / 2, -tileTextMargin, -tileTextMargin / 2);
    painter.drawText(inner, Qt::AlignLeft | Qt::AlignBottom | Qt::TextSingleLine,
                     painter.fontMetrics().elidedText(name_, Qt::ElideRight, inner.width()));
    if (!header_.isEmpty()) {
        font.setStrikeOut(false);
        font.setBold(true);
        painter.setFont(font);
        painter.drawText(inner, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                         painter.fontMetrics().elidedText(header_, Qt::ElideRight, inner.width()));
    }
    painter.restore();
}
