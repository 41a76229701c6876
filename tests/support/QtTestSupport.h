// Help for tests that show real windows under Qt's offscreen platform.
#pragma once

#include <QMessageBox>
#include <QString>
#include <QTimer>
#include <QWidget>

class QAction;
class QMenu;

#include <functional>
#include <optional>
#include <string>
#include <vector>

// Makes sure the Qt application exists, then runs `answer` on the modal box that the code
// under test shows next, from the box's own event loop, as a user would answer it.
void whenBoxShows(std::function<void(QMessageBox&)> answer);

// Makes sure the Qt application exists, then runs `answer` on the first shown window that it
// takes (answers true for) once the code under test opens it, from that window's own event
// loop; a test failure when none is taken.
void whenWindowShows(std::function<bool(QWidget&)> answer);
// The same for the shown window of that class.
template <class Window> void whenShownAs(std::function<void(Window&)> answer) {
    whenWindowShows([answer](QWidget& window) {
        auto* shown = dynamic_cast<Window*>(&window);
        if (shown)
            answer(*shown);
        return shown != nullptr;
    });
}

// Types the text into every shown field of the password dialog when it shows next, then presses
// OK (Cancel without a text); the dialog's title goes to `title` when one is given.
void whenPasswordAsked(std::optional<std::string> typed, QString* title = nullptr);

// Chooses the file in the file dialog that shows next, as a user would, then runs `then` (to
// answer the next window); an empty file cancels the dialog.
void whenFileChosen(const std::string& file, std::function<void()> then = {});

// Clicks the box's button with this text (mnemonics ignored); a test failure when it has none.
void press(QMessageBox& box, const QString& text);

// The Paste item of a field's usual edit menu, by Qt's own label; null when it has none.
QAction* usualPasteItem(const QMenu& menu);

// While one lives, boxes count as seen by a user, as the test answers them itself on the
// offscreen platform (where the core otherwise takes it that nobody could).
class ScreenPresumed {
public:
    ScreenPresumed();
    ~ScreenPresumed();
    ScreenPresumed(const ScreenPresumed&) = delete;
    ScreenPresumed& operator=(const ScreenPresumed&) = delete;
};

// While one lives, every message box that shows is answered with the next of the buttons (the
// last one again when they run out), however many show one after the other; their texts are
// kept in order.
class BoxAnswers {
public:
    explicit BoxAnswers(std::vector<QMessageBox::StandardButton> answers);
    BoxAnswers(const BoxAnswers&) = delete;
    BoxAnswers& operator=(const BoxAnswers&) = delete;

    std::vector<std::string> texts;

private:
    std::vector<QMessageBox::StandardButton> answers_;
    QTimer timer_;
};
