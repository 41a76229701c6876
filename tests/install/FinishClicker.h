// Clicks "Finish" of the installer's window as soon as it is enabled, as the user would once
// the copy is done; while it lives, it looks on every turn of the event loop.
#pragma once

#include "install/InstallWindow.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>

class FinishClicker {
public:
    FinishClicker() {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            for (QWidget* widget : QApplication::topLevelWidgets())
                if (auto* window = dynamic_cast<InstallWindow*>(widget);
                    window && window->isVisible() && window->finishButton()->isEnabled()) {
                    window->finishButton()->click();
                    ++clicks;
                }
        });
        timer_.start(0);
    }
    int clicks = 0;

private:
    QTimer timer_;
};
