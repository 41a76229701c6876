/*
 * Wraps a horizontal slider, optionally between two zoom buttons, and triggers the element's
 * action whenever the value changes. The buttons act on the slider itself, so dragging, keys and
 * zooming all reach the action through one signal; setPosition is the silent way in.
 */
#include "Korvant14/CRibbonSlider.h"

#include "Korvant14/RibbonElement.h"

#include <QAction>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QSlider>
#include <QToolButton>

CRibbonSlider::CRibbonSlider(RibbonElement& element, int minimum, int maximum, int page,
                             bool zoomButtons, QWidget* parent)
    : QWidget(parent), element_(element), slider_(new QSlider(Qt::Horizontal)) {
    setObjectName(QString::number(element.command));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    slider_->setRange(minimum, maximum);
    slider_->setPageStep(page);
    // The arrow keys thus move as far as a page step.
    slider_->setSingleStep(page);
    slider_->setFixedWidth(100);
    slider_->setToolTip(element.toolTip);
    const auto zoom = [this, layout](const char* text, QSlider::SliderAction step) {
        auto* button = new QToolButton();
        button->setText(QString::fromLatin1(text));
        button->setAutoRaise(true);
        // The slider keeps the step within its range; at the end of the range the value does not
        // change and no command runs.
        connect(button, &QToolButton::clicked, slider_,
                [this, step] { slider_->triggerAction(step); });
        layout->addWidget(button);
    };
    if (zoomButtons)
        zoom("-", QSlider::SliderPageStepSub);
    layout->addWidget(slider_);
    if (zoomButtons)
        zoom("+", QSlider::SliderPageStepAdd);
    // Connected after setRange, which may itself move the value: a minimum of 1 lifts the initial
    // 0 to 1, and that must not run the command.
    connect(slider_, &QSlider::valueChanged, this, [this] {
        if (element_.action)
            element_.action->trigger();
    });
}

int CRibbonSlider::position() const {
    return slider_->value();
}

void CRibbonSlider::setPosition(int position) {
    // The signals are blocked until the function returns, so the valueChanged handler above is not
    // reached.
    const QSignalBlocker quiet(slider_);
    slider_->setValue(position);
}
