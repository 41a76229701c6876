/*
 * Fills its whole area with one editor control and hands keyboard focus on to it, both through the
 * focus proxy and when the view itself receives a focus event.
 */
#include "KorvantUI/methodeditor/CMethodEditCtrlView.h"

#include "KorvantUI/methodeditor/CMethodEditCtrl.h"

#include <QVBoxLayout>

MethodCore* CMethodEditCtrlView::s_pCoreToOpen = nullptr;

CMethodEditCtrlView::CMethodEditCtrlView(QWidget* parent)
    : QWidget(parent), control_(new CMethodEditCtrl(this)) {
    control_->setView(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(control_);
    setFocusProxy(control_);
}

void CMethodEditCtrlView::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    control_->setFocus();
}
