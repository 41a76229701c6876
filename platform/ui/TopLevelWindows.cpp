#include "platform/ui/TopLevelWindows.h"

#include "platform/ui/UiApplication.h"

#include <QApplication>
#include <QWidget>

void TopLevelWindows::keepOnTop(bool onTop) {
    if (!UiApplication::ensure())
        return;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible() ||
            window->windowFlags().testFlag(Qt::WindowStaysOnTopHint) == onTop)
            continue;
        // A change of flags hides the window; it comes back where it was.
        const QRect place = window->geometry();
        window->setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
        window->setGeometry(place);
        window->show();
    }
}
