#include "platform/ui/QtDrag.h"

#include <QDrag>

DropEffect QtDrag::run(QDrag& drag, Qt::DropAction preferred) {
    return effectOf(drag.exec(Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, preferred));
}

DropEffect QtDrag::effectOf(Qt::DropAction action) {
    switch (action) {
    case Qt::CopyAction:
        return DropEffect::copy;
    case Qt::MoveAction:
        return DropEffect::move;
    case Qt::LinkAction:
        return DropEffect::link;
    default:
        return DropEffect::none;
    }
}
