// What the dialog tests do as a user would: type into a field, choose from a list, and let the
// dialogs that closed go; and a picture of a dialog for a look at it.
#pragma once

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

namespace gantt {

// Replaces the field's text by typing; an empty text clears it.
inline void typeInto(QLineEdit* field, const QString& text) {
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    for (const QChar c : text) {
        if (c.unicode() < 0x80) {
            QTest::keyClick(field, c.toLatin1());
            continue;
        }
        // A letter without a key of its own comes as the text of its key event.
        QTest::sendKeyEvent(QTest::Press, field, Qt::Key_unknown, QString(c), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, field, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// A check box or radio button pressed by its key, as wherever the mouse would hit it.
inline void tick(QAbstractButton* button) {
    QTest::keyClick(button, Qt::Key_Space);
}

// Steps the list down by keys until the entry is current (the user's choice, not the program's).
inline void chooseEntry(QComboBox* list, int index) {
    while (list->currentIndex() < index)
        QTest::keyClick(list, Qt::Key_Down);
    while (list->currentIndex() > index)
        QTest::keyClick(list, Qt::Key_Up);
}

// Dismissed dialogs are deleted once control is back in the event loop.
inline void deleteDismissed() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The dialog as it shows; saved as name.png into the folder GANTT_DIALOG_PICTURES names, when
// it is set, for a look at it.
inline QImage pictureOf(QWidget& dialog, const QString& name) {
    const QImage image = dialog.grab().toImage();
    const QString folder = qEnvironmentVariable("GANTT_DIALOG_PICTURES");
    if (!folder.isEmpty() && QDir().mkpath(folder))
        image.save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
    return image;
}

// More than one colour: something was drawn on the background.
inline bool showsSomething(const QImage& image) {
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2)
            if (image.pixel(x, y) != image.pixel(0, 0))
                return true;
    return false;
}

} // namespace gantt
