/*
 * Keeps panels in a row that ends in a stretch, with a line between neighbours, and cuts button
 * pictures out of two image strips. Panels are inserted before the stretch and removed from there
 * backwards, so the stretch must stay the last item. Each resize decides anew whether the compact
 * buttons have room for labels.
 */
#include "Korvant14/CRibbonCategory.h"

#include "Korvant14/CRibbonPanel.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QToolButton>

namespace {

QPixmap strip(int resource) {
    return resource > 0 ? QPixmap(QStringLiteral(":/ribbon/%1.png").arg(resource)) : QPixmap();
}

} // namespace

CRibbonCategory::CRibbonCategory(const QString& caption, unsigned categoryId, int contextKind,
                                 QWidget* parent)
    : QWidget(parent), caption_(caption), categoryId_(categoryId), contextKind_(contextKind),
      layout_(new QHBoxLayout(this)) {
    setObjectName(QString::number(categoryId));
    layout_->setContentsMargins(2, 2, 2, 2);
    layout_->setSpacing(0);
    layout_->addStretch(1);
}

void CRibbonCategory::setImageStrips(int small, int large) {
    smallStrip_ = strip(small);
    largeStrip_ = strip(large);
}

QIcon CRibbonCategory::image(int index, bool large) const {
    const QPixmap& pictures = large ? largeStrip_ : smallStrip_;
    const int size = large ? 32 : 16;
    // Pictures are square and lie side by side. In a small strip 160 wide, index 9 ends at 160 and
    // is valid, while index 10 would need 176 and gives an empty icon.
    if (index < 0 || pictures.isNull() || (index + 1) * size > pictures.width())
        return {};
    return QIcon(pictures.copy(index * size, 0, size, size));
}

CRibbonPanel* CRibbonCategory::addPanel(const QString& caption, unsigned id) {
    auto* panel = new CRibbonPanel(caption, id, this);
    if (!panels_.empty()) {
        auto* line = new QFrame();
        line->setFrameShape(QFrame::VLine);
        line->setFrameShadow(QFrame::Plain);
        line->setStyleSheet(QStringLiteral("color: rgb(155, 175, 190);"));
        layout_->insertWidget(layout_->count() - 1, line);
    }
    // The index count - 1 is the stretch's own place, which moves one to the right. The first
    // panel goes to 0; the second call puts its line at 1 and its panel at 2.
    layout_->insertWidget(layout_->count() - 1, panel);
    panels_.push_back(panel);
    return panel;
}

void CRibbonCategory::removePanels() {
    // Everything before the closing stretch is a panel or a line between two.
    while (layout_->count() > 1) {
        QLayoutItem* item = layout_->takeAt(layout_->count() - 2);
        delete item->widget();
        delete item;
    }
    panels_.clear();
    // The list holds plain pointers, so it is emptied along with the panels to keep a later resize
    // from reaching deleted buttons.
    compactButtons_.clear();
}

void CRibbonCategory::addCompactButton(QToolButton* button) {
    compactButtons_.push_back(button);
}

void CRibbonCategory::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Labels are switched on first so that the size hint measures the full width; measured with
    // pictures alone, it could not tell whether the labels fit.
    setCompactStyle(Qt::ToolButtonTextBesideIcon);
    layout_->activate();
    if (layout_->sizeHint().width() > width())
        setCompactStyle(Qt::ToolButtonIconOnly);
}

void CRibbonCategory::setCompactStyle(Qt::ToolButtonStyle style) {
    for (QToolButton* button : compactButtons_)
        button->setToolButtonStyle(style);
}
