/*
 * Shows the method being debugged above the watch pages and offers the debugger's commands in a
 * menu and a toolbar. Menu and toolbar share one set of actions, each carrying its command number;
 * triggering one sends that number to the core, which also says which are enabled and checked.
 * Text, marked line and status are set from outside through the public methods. The dialog does
 * not close itself while a facade exists: it passes the request on.
 */
#include "KorvantUI/methodeditor/CDebuggerDlg.h"

#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantUI/framework/DialogIF.h"
#include "KorvantUI/methodeditor/CMethodEditCtrl.h"
#include "KorvantUI/methodeditor/CMethodEditCtrlView.h"
#include "platform/ui/QtText.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

struct CommandRow {
    std::int32_t command;
    const char16_t* text;
    const char* keys; // empty for none
};

// The "Debug" menu; a command of 0 is a separator, a negative one opens (-1) or closes (-2) a
// submenu titled by its text.
constexpr CommandRow debugMenu[] = {
    {-1, u"Sto&p On", ""},
    {3481, u"Stop on &Controls", "Ctrl+1"},
    {3483, u"Stop on &Formulas", "Ctrl+2"},
    {3482, u"Stop on &Error Handlers", "Ctrl+3"},
    {2961, u"Stop on &Wakeup", "Ctrl+4"},
    {-2, nullptr, ""},
    {-1, u"Ste&p Into", ""},
    {1964, u"Step into &Controls", ""},
    {1965, u"Step into &Formulas", ""},
    {-2, nullptr, ""},
    {-1, u"I&gnore", ""},
    {3486, u"Ignore &Breakpoints", "Ctrl+5"},
    {3487, u"Ignore &Errors", "Ctrl+6"},
    {3491, u"Ignore Errors in &Formulas", "Ctrl+7"},
    {-2, nullptr, ""},
    {0, nullptr, ""},
    {3475, u"&Step Over", "F10"},
    {3476, u"Step &Into", "F11"},
    {3477, u"Step &Out", "Shift+F11"},
    {3478, u"&Continue", "F5"},
    {34105, u"Set &Next Statement", "Ctrl+F10"},
    {0, nullptr, ""},
    {3488, u"Return from Current Ca&ll Chain", ""},
    {3484, u"&Terminate Simulation", "Ctrl+T"},
    {3492, u"Restart Sim&ulation", "Ctrl+R"},
    {0, nullptr, ""},
    {3485, u"Delete &All Breakpoints", ""},
    {34271, u"&Decrypt...", ""},
    {0, nullptr, ""},
    {3479, u"&Watch Window...", "F12"},
};

// The toolbar's commands of the menu, behind its own first command (0 a separator).
constexpr std::int32_t switchToExecuted = 3480;
constexpr std::int32_t setNextStatement = 34105;
// Each number other than 0 must also be in debugMenu, because the toolbar looks up the action the
// menu made and creates none of its own.
constexpr std::int32_t toolbarCommands[] = {0, 3479, 0, 3475, 3476, 3477, 3478, 0, 3484, 3485};

// Where the last debugger stood; the first opens here.
QRect lastRect(260, 150, 469, 502);

} // namespace

CDebuggerDlg::CDebuggerDlg()
    : view_(new CMethodEditCtrlView), editor_(view_->GetEditCtrl()), sheet_(new WatchPageSheet),
      status_(new QStatusBar) {
    setWindowTitle(QStringLiteral("Debugger"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* menuBar = new QMenuBar;
    QMenu* menu = menuBar->addMenu(QStringLiteral("&Debug"));
    // The menu that rows currently go into. The first row opens "Stop On", the four after it land
    // there, and the -2 row leads back to the main menu. Submenus are one level deep, since -1
    // adds to the main menu.
    QMenu* into = menu;
    for (const CommandRow& row : debugMenu) {
        if (row.command == -1)
            into = menu->addMenu(toQString(row.text));
        else if (row.command == -2)
            into = menu;
        else if (row.command == 0)
            into->addSeparator();
        else {
            QAction* added = addCommand(into, row.command, row.text);
            // The submenus hold the switches.
            added->setCheckable(into != menu);
            // Command rows need a string here even when they have no shortcut, because its first
            // character is read; only separator and submenu rows skip this.
            if (*row.keys)
                added->setShortcut(QKeySequence(QString::fromLatin1(row.keys)));
        }
    }
    // Asks the core again just before the menu opens, so it does not show old states. The toolbar
    // shares these actions and is refreshed with it.
    QObject::connect(menu, &QMenu::aboutToShow, this, [this] { updateCommands(); });
    layout->setMenuBar(menuBar);

    auto* toolbar = new QToolBar;
    addCommand(toolbar, switchToExecuted, u"Switch to Executed Method");
    for (std::int32_t command : toolbarCommands) {
        if (command == 0)
            toolbar->addSeparator();
        else
            toolbar->addAction(action(command));
    }
    layout->addWidget(toolbar);

    editor_->Initialize(editor_->font(), 4, false);
    editor_->setViewOnly(true);
    // The text area's mouse events arrive at the viewport, not at the editor widget itself, so the
    // filter has to sit there.
    editor_->viewport()->installEventFilter(this);
    sheet_->AddWatchWindowPages(
        !(DialogIF::facade() && DialogIF::facade()->IsProtectedExecution()));
    auto* splitter = new QSplitter(Qt::Vertical);
    splitter->addWidget(view_);
    splitter->addWidget(sheet_);
    splitter->setChildrenCollapsible(false);
    layout->addWidget(splitter, 1);
    status_->setSizeGripEnabled(true);
    layout->addWidget(status_);

    setGeometry(lastRect);
    updateCommands();
}

CDebuggerDlg::~CDebuggerDlg() {
    // A maximized or minimized window leaves the remembered place alone, so the next debugger
    // opens at the last normal size.
    if (!isMaximized() && !isMinimized())
        lastRect = geometry();
}

// Makes an action owned by the dialog and records it in actions_, where updateCommands() and
// action() find it by the number in its data. An action added any other way would miss its state
// updates.
QAction* CDebuggerDlg::addCommand(QWidget* menu, std::int32_t command, const char16_t* text) {
    auto* added = new QAction(toQString(text), this);
    added->setData(command);
    added->setShortcutContext(Qt::WindowShortcut);
    QObject::connect(added, &QAction::triggered, this, [this, command] { trigger(command); });
    menu->addAction(added);
    actions_.push_back(added);
    return added;
}

void CDebuggerDlg::showMethod(const std::u16string& path, const std::u16string& text) {
    path_ = path;
    setWindowTitle(QStringLiteral("Debugger - ") + toQString(path));
    // Text that is already shown is not set again, so stepping within one method does not reload
    // the editor.
    if (fromQString(editor_->toPlainText()) != text)
        editor_->SetText(toQString(text));
}

void CDebuggerDlg::markLine(std::int32_t line, MarkKind kind) {
    line_ = line;
    kind_ = kind;
    editor_->setSourceLine(line - 1, kind);
}

std::u16string CDebuggerDlg::methodText() const {
    return fromQString(editor_->toPlainText());
}

std::int32_t CDebuggerDlg::caretLine() const {
    // Block numbers start at 0, so a caret in the first line gives 1.
    return editor_->textCursor().blockNumber() + 1;
}

void CDebuggerDlg::setStatusText(const std::u16string& text) {
    // No timeout is given, so the message stays until another replaces it or it is cleared.
    status_->showMessage(toQString(text));
}

std::u16string CDebuggerDlg::statusText() const {
    return fromQString(status_->currentMessage());
}

void CDebuggerDlg::updateCommands() {
    VantrixAPI* facade = DialogIF::facade();
    for (QAction* each : actions_) {
        // Without a facade these values stand, and every command is shown disabled and unchecked.
        bool enabled = false;
        bool checked = false;
        if (facade)
            facade->GetDebuggerCommandState(each->data().toInt(), enabled, checked);
        each->setEnabled(enabled);
        // setChecked() raises toggled but not triggered, so showing the core's state does not send
        // the command back to it.
        each->setChecked(checked);
    }
}

QAction* CDebuggerDlg::action(std::int32_t command) const {
    for (QAction* each : actions_)
        if (each->data().toInt() == command)
            return each;
    return nullptr;
}

void CDebuggerDlg::trigger(std::int32_t command) {
    if (VantrixAPI* facade = DialogIF::facade())
        facade->Interpreter_Ictl(command);
}

bool CDebuggerDlg::eventFilter(QObject* watched, QEvent* event) {
    if (watched != editor_->viewport() || event->type() != QEvent::MouseButtonDblClick)
        return QDialog::eventFilter(watched, event);
    auto* click = static_cast<QMouseEvent*>(event);
    Qt::KeyboardModifiers keys = click->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier);
    // Only Ctrl without Shift is taken; other double clicks go on to the editor as usual.
    if (keys != Qt::ControlModifier)
        return false;
    // trigger() passes only the command number, so the caret must first move to the clicked line,
    // where caretLine() reports it.
    editor_->setTextCursor(editor_->cursorForPosition(click->position().toPoint()));
    trigger(setNextStatement);
    return true;
}

void CDebuggerDlg::reject() {
    // Escape and the window's close button end up here too. With a facade the base reject() is not
    // called, so the dialog stays open until the core's side closes it.
    if (VantrixAPI* facade = DialogIF::facade())
        facade->OnCancel();
    else
        QDialog::reject();
}
