// Qt keeps the modifiers of the last key event as the keyboard's state: a test that held Shift
// would leave it held for the next one.
#pragma once

#include <QTest>
#include <QWidget>

inline void releaseModifierKeys() {
    QWidget neutral;
    QTest::keyRelease(&neutral, Qt::Key_Shift, Qt::NoModifier);
}
