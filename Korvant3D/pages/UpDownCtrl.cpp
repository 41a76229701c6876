/*
 * Turns arrow clicks and arrow keys into calls of step, where a change of position is decided.
 * There deltaPos may alter or refuse the change, and the result is clamped to the range. The buddy
 * is only stored; stepping does not write to it.
 */
#include "Korvant3D/pages/UpDownCtrl.h"

#include <QKeyEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QToolButton* arrowButton(Qt::ArrowType arrow, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setArrowType(arrow);
    button->setAutoRepeat(true);
    // Without focus of their own, the buttons leave the arrow keys to the control's keyPressEvent.
    button->setFocusPolicy(Qt::NoFocus);
    button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    return button;
}

} // namespace

UpDownCtrl::UpDownCtrl(QWidget* parent)
    : QWidget(parent), up_(arrowButton(Qt::UpArrow, this)),
      down_(arrowButton(Qt::DownArrow, this)) {
    auto* arrows = new QVBoxLayout(this);
    arrows->setContentsMargins(0, 0, 0, 0);
    arrows->setSpacing(0);
    arrows->addWidget(up_);
    arrows->addWidget(down_);
    setFocusPolicy(Qt::StrongFocus);
    connect(up_, &QToolButton::clicked, this, [this] { step(1); });
    connect(down_, &QToolButton::clicked, this, [this] { step(-1); });
}

void UpDownCtrl::setRange(int lower, int upper) {
    lower_ = std::min(lower, upper);
    upper_ = std::max(lower, upper);
    // Setting the current position again pulls it into the new bounds: position 80 becomes 50
    // under a range of 0 to 50.
    setPosition(position_);
}

void UpDownCtrl::setPosition(int position) {
    position_ = std::clamp(position, lower_, upper_);
}

void UpDownCtrl::step(int delta) {
    // Passed by reference, so deltaPos can rewrite both start and amount. Start 98 with delta 5
    // and upper bound 100 gives 103, which is clamped to 100.
    Delta change{position_, delta};
    if (!deltaPos(change))
        return;
    // In wide arithmetic: a position moved to the range's edge must not overflow.
    setPosition(static_cast<int>(std::clamp(static_cast<long long>(change.position) + change.delta,
                                            static_cast<long long>(lower_),
                                            static_cast<long long>(upper_))));
}

bool UpDownCtrl::deltaPos(Delta&) {
    return true;
}

void UpDownCtrl::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Up:
        step(1);
        break;
    case Qt::Key_Down:
        step(-1);
        break;
    default:
        // Other keys go to the base class, and the early return keeps them from being accepted
        // here.
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}
