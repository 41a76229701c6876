/*
 * Lays widgets out in one row without margins or gaps, in the order they are added. Adding a
 * widget makes it a child of the group, and a tool button loses whatever style it had before.
 */
#include "Korvant14/CRibbonButtonsGroup.h"

#include <QHBoxLayout>
#include <QToolButton>

CRibbonButtonsGroup::CRibbonButtonsGroup(const QString& keyTips, QWidget* parent)
    : QWidget(parent), keyTips_(keyTips), layout_(new QHBoxLayout(this)) {
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(0);
}

void CRibbonButtonsGroup::addElement(QWidget* element) {
    // A group's buttons show their pictures alone.
    if (auto* button = qobject_cast<QToolButton*>(element))
        button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    layout_->addWidget(element);
}

int CRibbonButtonsGroup::elementCount() const {
    return layout_->count();
}
