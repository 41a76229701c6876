/*
 * Shows the console text, runs its edit commands and turns a double click on a path into a call to
 * the core. The constructor puts the edit commands on the widget as actions, and the context menu
 * reuses those same actions, so a key and its menu entry do the same thing. The filter states are
 * not stored here: they are read from the core for each menu and each toggle.
 */
#include "Korvant14/COutputEdit.h"

#include "Korvant14/AppStrings.h"
#include "Korvant14/ConsolePathLink.h"
#include "KorvantCore/api/VantrixAPI.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QCursor>
#include <QMenu>
#include <QMouseEvent>
#include <QTextBlock>

#include <array>

namespace {

enum Command : int {
    copyCommand = 57634,
    clearCommand = 57633,
    selectAllCommand = 33094,
};

// otherKey is read only where key is UnknownKey, for a command that gets no standard key.
struct EditCommand {
    Command command;
    const char* text;
    QKeySequence::StandardKey key;
    QKeyCombination otherKey;
};

// The context menu's first part; the filters follow it.
const EditCommand editCommands[] = {
    {copyCommand, "&Copy", QKeySequence::Copy, {}},
    {clearCommand, "&Clear", QKeySequence::UnknownKey, Qt::CTRL | Qt::Key_Delete},
    {selectAllCommand, "Select &All", QKeySequence::SelectAll, {}},
};

struct FilterCommand {
    const char* text;
    AppStrings::Number prompt;
};

// In the order of the core's filter switches: print, info, message, debug.
const FilterCommand filterCommands[] = {
    {"Show Print Output", AppStrings::showPrintOutput},
    {"Show Info Output", AppStrings::showInfoOutput},
    {"Show Message Output", AppStrings::showMessageOutput},
    {"Show Debug Output", AppStrings::showDebugOutput},
};

std::array<bool, 4> consoleFilters() {
    std::array<bool, 4> on{};
    VantrixAPI::Vantrix()->GetConsoleFilter(on[0], on[1], on[2], on[3]);
    return on;
}

} // namespace

COutputEdit::COutputEdit(QWidget* parent) : QPlainTextEdit(parent) {
    setObjectName("ConsoleEdit");
    setReadOnly(true);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setContextMenuPolicy(Qt::DefaultContextMenu);
    // The UTF-8 bytes are a temporary that lives until ObjOpen returns, so the pointer holds for
    // the call only.
    actions_.open = [](const QString& path, int line) {
        VantrixAPI::Vantrix()->ObjOpen(nullptr, path.toUtf8().constData(), true, line);
    };
    actions_.show = [](const QString& path) {
        VantrixAPI::Vantrix()->ShowObject(reinterpret_cast<const char16_t*>(path.utf16()));
    };
    addCommands();
}

void COutputEdit::openPathAt(QPoint position, bool control) {
    const QTextCursor cursor = cursorForPosition(position);
    // Only the first 2047 characters of the block are searched, while the position still counts
    // from the start of the whole block.
    const QString line = cursor.block().text().left(2047);
    std::optional<ConsolePathLink::Link> link = ConsolePathLink::at(line, cursor.positionInBlock());
    if (!link)
        return;
    if (control)
        actions_.show(link->path);
    else
        actions_.open(link->path, link->line);
}

void COutputEdit::mouseDoubleClickEvent(QMouseEvent* event) {
    QPlainTextEdit::mouseDoubleClickEvent(event);
    openPathAt(event->position().toPoint(), event->modifiers().testFlag(Qt::ControlModifier));
}

void COutputEdit::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    for (QAction* command : actions())
        menu.addAction(command);
    const std::array<bool, 4> on = consoleFilters();
    menu.addSeparator();
    for (int i = 0; i < 4; ++i) {
        QAction* filter = menu.addAction(QString::fromUtf8(filterCommands[i].text));
        filter->setStatusTip(AppStrings::text(filterCommands[i].prompt));
        filter->setCheckable(true);
        filter->setChecked(on[i]);
        // The index is captured by value because the entry is triggered after the loop has ended.
        connect(filter, &QAction::triggered, this, [i] { toggleFilter(i); });
    }
    // A keyboard-invoked menu opens at the cursor.
    const QPoint where =
        event->reason() == QContextMenuEvent::Keyboard ? QCursor::pos() : event->globalPos();
    menu.exec(where);
    setFocus();
}

void COutputEdit::addCommands() {
    for (const EditCommand& entry : editCommands) {
        auto* command = new QAction(QString::fromUtf8(entry.text), this);
        // The keys work only while this widget has the focus, so Ctrl+Delete in another pane does
        // not clear the console.
        command->setShortcutContext(Qt::WidgetShortcut);
        if (entry.key != QKeySequence::UnknownKey)
            command->setShortcut(entry.key);
        else
            command->setShortcut(QKeySequence(entry.otherKey));
        switch (entry.command) {
        case copyCommand:
            connect(command, &QAction::triggered, this, &QPlainTextEdit::copy);
            break;
        case clearCommand:
            // clear_ is looked up when the command runs, so setClearAction may come after
            // construction; until then the command does nothing.
            connect(command, &QAction::triggered, this, [this] {
                if (clear_)
                    clear_();
            });
            break;
        case selectAllCommand:
            connect(command, &QAction::triggered, this, &QPlainTextEdit::selectAll);
            break;
        }
        addAction(command);
    }
}

// SetConsoleFilter takes the four switches together, so the current ones are read first and one is
// inverted: with on, on, off, off, index 2 gives on, on, on, off. The index must be 0 to 3.
void COutputEdit::toggleFilter(int which) {
    std::array<bool, 4> on = consoleFilters();
    on[which] = !on[which];
    VantrixAPI::Vantrix()->SetConsoleFilter(on[0], on[1], on[2], on[3]);
}
