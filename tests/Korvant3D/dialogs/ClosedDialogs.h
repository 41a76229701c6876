// Modeless dialogs delete themselves once their window is closed, as soon as the event loop
// gets to it: tests run that step at once.
#pragma once

#include <QCoreApplication>
#include <QEvent>

inline void deleteClosedDialogs() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The calls posted so far, then the deletions they asked for.
inline void runPostedCalls() {
    QCoreApplication::sendPostedEvents();
    deleteClosedDialogs();
}
