#include "KorvantCore/infoflow/ui/TriggerGraphView.h"

#include "platform/ui/DeviceContext.h"
#include "platform/ui/QtDeviceContext.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>

#include <memory>

TriggerGraphView::TriggerGraphView(Trigger& trigger, QWidget* parent)
    : QWidget(parent), trigger_(trigger), scrollBar_(new QScrollBar(Qt::Horizontal, this)) {
    connect(scrollBar_, &QScrollBar::valueChanged, this, [this](int position) {
        if (TriggerEditor* shown = editor())
            shown->scroll(position);
    });
}

TriggerGraphView* TriggerGraphView::in(const QWidget& area) {
    for (QObject* child : area.children())
        if (auto* view = dynamic_cast<TriggerGraphView*>(child))
            return view;
    return nullptr;
}

TriggerGraphView::~TriggerGraphView() {
    TriggerEditor::closeShownIn(*this);
}

TriggerEditor* TriggerGraphView::editor() const {
    return TriggerEditor::shownIn(*this);
}

DeviceContext::Size TriggerGraphView::clientSize() const {
    return {width(), height() - scrollBar_->sizeHint().height()};
}

void TriggerGraphView::setScrollBar(int minimum, int maximum, int page, int position) {
    const QSignalBlocker quiet(scrollBar_);
    scrollBar_->setRange(minimum, maximum);
    scrollBar_->setPageStep(page);
    scrollBar_->setValue(position);
}

void TriggerGraphView::repaint(int left, int top, int right, int bottom) {
    update(QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)));
}

void TriggerGraphView::paintEvent(QPaintEvent* event) {
    TriggerEditor* shown = editor();
    if (!shown)
        return;
    QPainter painter(this);
    std::unique_ptr<DeviceContext> context = QtDeviceContext::over(painter);
    const QRect area = event->rect();
    shown->paint(*context, area.left(), area.top(), area.right() + 1, area.bottom() + 1);
}

void TriggerGraphView::resizeEvent(QResizeEvent*) {
    const int bar = scrollBar_->sizeHint().height();
    scrollBar_->setGeometry(0, height() - bar, width(), bar);
    if (editor())
        TriggerEditor::show(trigger_, *this);
}

void TriggerGraphView::showEvent(QShowEvent*) {
    TriggerEditor::show(trigger_, *this);
}
