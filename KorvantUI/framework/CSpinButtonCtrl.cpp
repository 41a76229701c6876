/*
 * Two auto-repeating arrow buttons change the number in an attached edit box. Both lead to step,
 * which reads the box's text anew each time, so a number typed in between counts.
 */
#include "KorvantUI/framework/CSpinButtonCtrl.h"

#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

CSpinButtonCtrl::CSpinButtonCtrl(QWidget* parent)
    : QWidget(parent), up_(new QToolButton(this)), down_(new QToolButton(this)) {
    auto* arrows = new QVBoxLayout(this);
    arrows->setContentsMargins(0, 0, 0, 0);
    arrows->setSpacing(0);
    for (QToolButton* arrow : {up_, down_}) {
        arrow->setAutoRepeat(true);
        arrow->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        arrows->addWidget(arrow);
    }
    up_->setArrowType(Qt::UpArrow);
    down_->setArrowType(Qt::DownArrow);
    connect(up_, &QToolButton::clicked, this, [this] { stepUp(); });
    connect(down_, &QToolButton::clicked, this, [this] { stepDown(); });
}

void CSpinButtonCtrl::attach(QLineEdit& buddy) {
    buddy_ = &buddy;
    QRect box = buddy.geometry();
    const int side = box.height();
    // A box of 100 by 20 shrinks to 80; one of 30 by 20 stays 20 wide, not 10.
    box.setWidth(std::max(box.width() - side, side));
    buddy.setGeometry(box);
    setGeometry(box.right() + 1, box.top(), side, side);
}

void CSpinButtonCtrl::setRange(int first, int second) {
    first_ = first;
    second_ = second;
}

void CSpinButtonCtrl::step(int by) {
    if (!buddy_)
        return;
    const int low = std::min(first_, second_);
    const int high = std::max(first_, second_);
    bool ok = false;
    const int now = buddy_->text().trimmed().toInt(&ok);
    // Text that is no number becomes the first bound. With the range 10 to 0, up turns 10 into 9,
    // while down would give 11 and is clamped to 10.
    const int next = std::clamp(ok ? now + by : first_, low, high);
    buddy_->setText(QString::number(next));
}
