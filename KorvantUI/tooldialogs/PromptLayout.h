// The prompt of the prompt dialogs: a read-only text that grows with its text, what lies below
// it moving down after it.
#pragma once

#include <initializer_list>

class QPlainTextEdit;
class QString;
class QWidget;

namespace PromptLayout {

// The gap the input, the buttons and the window's end keep below what is above them.
inline constexpr int gap = 10;

// The read-only multi-line prompt in place of the template's placeholder of that id.
QPlainTextEdit* makePrompt(QWidget& dialog, int id);

// Gives `prompt` the height of its text in its font at its width, with line breaks; moves
// `input` below it keeping its size, the buttons below the input, and makes `window` end below
// the buttons.
void fit(QWidget& window, QWidget& prompt, const QString& text, QWidget& input,
         std::initializer_list<QWidget*> buttons);

} // namespace PromptLayout
