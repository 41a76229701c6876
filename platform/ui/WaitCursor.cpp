/*
 * Pushes a wait cursor onto Qt's stack of override cursors and pops it again; an object that
 * pushed none remembers so and pops none.
 */
#include "platform/ui/WaitCursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace {

int shownCount = 0;

} // namespace

WaitCursor::WaitCursor() {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return;
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    shown_ = true;
    ++shownCount;
}

WaitCursor::~WaitCursor() {
    if (!shown_)
        return;
    QGuiApplication::restoreOverrideCursor();
    --shownCount;
}

int WaitCursor::shown() {
    return shownCount;
}
