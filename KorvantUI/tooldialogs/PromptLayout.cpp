/*
 * Swaps a placeholder for a text box and stacks the dialog's parts from top to bottom. fit() sets
 * the prompt's height, then the input, the buttons and the window's end, each placed from what
 * came before, so the prompt needs its final width and font first.
 */
#include "KorvantUI/tooldialogs/PromptLayout.h"

#include "KorvantUI/framework/DialogTemplate.h"

#include <QFontMetrics>
#include <QPlainTextEdit>
#include <QWidget>

#include <algorithm>
#include <limits>

QPlainTextEdit* PromptLayout::makePrompt(QWidget& dialog, int id) {
    QWidget* placeholder = DialogTemplates::findControl(dialog, id);
    auto* prompt = DialogTemplates::withControlId(new QPlainTextEdit(&dialog), id);
    prompt->setGeometry(placeholder->geometry());
    prompt->setReadOnly(true);
    prompt->setFocusPolicy(Qt::NoFocus);
    prompt->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The placeholder goes last: its geometry is read above, and it was looked up before a second
    // widget had the same id.
    delete placeholder;
    return prompt;
}

void PromptLayout::fit(QWidget& window, QWidget& prompt, const QString& text, QWidget& input,
                       std::initializer_list<QWidget*> buttons) {
    const QFontMetrics metrics(prompt.font());
    const QRect needed =
        metrics.boundingRect(QRect(0, 0, prompt.width(), std::numeric_limits<int>::max() / 2),
                             Qt::TextWordWrap | Qt::TextExpandTabs, text);
    // Edit controls draw a frame and margins around their text.
    const int frame = prompt.height() - prompt.contentsRect().height() + 2 * metrics.descent();
    prompt.resize(prompt.width(), std::max(needed.height() + frame, metrics.height()));
    input.move(input.x(), prompt.geometry().bottom() + 1 + gap);
    // QRect::bottom() is y + height - 1, hence the added one: with y 10 and height 20 the edge is
    // 30 and the buttons start at 40.
    int bottom = input.geometry().bottom() + 1;
    const int buttonsTop = bottom + gap;
    for (QWidget* button : buttons) {
        button->move(button->x(), buttonsTop);
        bottom = std::max(bottom, button->geometry().bottom() + 1);
    }
    window.resize(window.width(), bottom + gap);
}
