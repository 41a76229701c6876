/*
 * Answers windows that block the code under test. The functions that wait for a window are called
 * before that code runs: they queue a zero-length timer, which fires in the event loop that the
 * modal window starts, and there find the window and act on it. The queued lambdas hold copies of
 * their arguments, since the call that queued them has returned by then. BoxAnswers uses a
 * repeating timer instead, so it can wait for boxes that show later.
 */
#include "tests/support/QtTestSupport.h"

#include "platform/ui/UiApplication.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>

// Fontconfig, which Qt loads for its fonts, keeps a cache that it never frees; glibc keeps the
// locale search path that LOCPATH gives setlocale (tests/support/TestLocales.h); the SQLite ODBC
// driver never frees what it reads of a data source.
extern "C" const char* __lsan_default_suppressions() {
    // LeakSanitizer compares each pattern with the function, source file and module names in a
    // leak's stack; the second one names a function, the others libraries.
    return "leak:libfontconfig.so\nleak:__argz_add_sep\nleak:libsqlite3odbc.so\n";
}

void whenBoxShows(std::function<void(QMessageBox&)> answer) {
    ASSERT_TRUE(UiApplication::ensure());
    QTimer::singleShot(0, [answer] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr) << "no box shows";
        answer(*box);
    });
}

void whenWindowShows(std::function<bool(QWidget&)> answer) {
    ASSERT_TRUE(UiApplication::ensure());
    QTimer::singleShot(0, [answer] {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->isVisible() && answer(*window))
                return;
        ADD_FAILURE() << "no such window shows";
    });
}

QAction* usualPasteItem(const QMenu& menu) {
    // Qt may put the shortcut behind the label, as in "&Paste\tCtrl+V", so only the start is
    // compared.
    for (QAction* item : menu.actions())
        if (item->text().startsWith(QStringLiteral("&Paste")))
            return item;
    return nullptr;
}

namespace {

// The shown password dialog, found by its name: the programs of the kernel alone link no
// dialog class.
QDialog* shownPasswordDialog() {
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && window->objectName() == QStringLiteral("CPasswordDialog"))
            return qobject_cast<QDialog*>(window);
    return nullptr;
}

QAbstractButton* buttonOf(QDialog& dialog, const QString& text) {
    for (QAbstractButton* button : dialog.findChildren<QAbstractButton*>())
        if (button->text() == text)
            return button;
    return nullptr;
}

// Waits a few turns of the event loop for the password dialog: a box shown before it may still
// be closing.
void answerPasswordDialog(std::optional<std::string> typed, QString* title, int turnsLeft) {
    // Starting with 100 turns left, this looks up to 101 times before it fails. Each retry is a
    // new timer, so the event loop can close and open windows in between; `title` must stay valid
    // until the last one.
    QDialog* dialog = shownPasswordDialog();
    if (!dialog) {
        if (turnsLeft == 0) {
            ADD_FAILURE() << "no password dialog shows";
            return;
        }
        QTimer::singleShot(
            0, [typed, title, turnsLeft] { answerPasswordDialog(typed, title, turnsLeft - 1); });
        return;
    }
    if (title)
        *title = dialog->windowTitle();
    // An empty text still counts as typed and leads to OK; only a missing one presses Cancel.
    if (typed)
        for (auto* field : dialog->findChildren<QLineEdit*>())
            if (field->isVisibleTo(dialog))
                field->setText(QString::fromStdString(*typed));
    QAbstractButton* button =
        buttonOf(*dialog, typed ? QStringLiteral("OK") : QStringLiteral("Cancel"));
    if (!button) {
        ADD_FAILURE() << "the password dialog has no such button";
        // Ends the dialog's event loop, so that the code under test does not wait in it forever.
        dialog->reject();
        return;
    }
    button->click();
}

} // namespace

void whenPasswordAsked(std::optional<std::string> typed, QString* title) {
    ASSERT_TRUE(UiApplication::ensure());
    QTimer::singleShot(0, [typed, title] { answerPasswordDialog(typed, title, 100); });
}

void whenFileChosen(const std::string& file, std::function<void()> then) {
    ASSERT_TRUE(UiApplication::ensure());
    QTimer::singleShot(0, [file, then] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr) << "no file dialog shows";
        if (file.empty()) {
            dialog->reject();
            return;
        }
        dialog->selectFile(QString::fromStdString(file));
        // Runs before the file is accepted, so that a timer it queues is already waiting when the
        // next window opens, even one opened within accept().
        if (then)
            then();
        // accept() is protected in QFileDialog, so it is called by name through the meta-object.
        QMetaObject::invokeMethod(dialog, "accept");
    });
}

void press(QMessageBox& box, const QString& text) {
    // The mnemonic is removed from a copy of the label: "&Yes" matches "Yes" and the button stays
    // as it is.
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

BoxAnswers::BoxAnswers(std::vector<QMessageBox::StandardButton> answers)
    : answers_(std::move(answers)) {
    EXPECT_TRUE(UiApplication::ensure());
    timer_.setInterval(0);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        // As many texts are kept as boxes were answered. With the answers Yes and No, the third
        // box gets index min(2, 1) = 1, No again. The list needs at least one button: for an empty
        // one size() - 1 wraps round and at() throws.
        const std::size_t next = std::min(texts.size(), answers_.size() - 1);
        // Kept before the click, so that a box opened during the click already gets the next
        // answer.
        texts.push_back(box->text().toStdString());
        if (QAbstractButton* button = box->button(answers_.at(next)))
            button->click();
        else
            box->reject();
    });
    timer_.start();
}
