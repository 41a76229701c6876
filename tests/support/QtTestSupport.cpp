#include "tests/support/QtTestSupport.h"

#include "platform/ui/UiApplication.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTimer>

#include <gtest/gtest.h>

// Fontconfig, which Qt loads for its fonts, keeps a cache that it never frees.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

void whenBoxShows(std::function<void(QMessageBox&)> answer) {
    ASSERT_TRUE(UiApplication::ensure());
    QTimer::singleShot(0, [answer] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr) << "no box shows";
        answer(*box);
    });
}

void press(QMessageBox& box, const QString& text) {
    for (QAbstractButton* button : box.buttons())
        if (button->text().remove('&') == text) {
            button->click();
            return;
        }
    ADD_FAILURE() << "no button " << text.toStdString();
    box.reject();
}

ScreenPresumed::ScreenPresumed() {
    UiApplication::presumeScreen(true);
}

ScreenPresumed::~ScreenPresumed() {
    UiApplication::presumeScreen(false);
}
