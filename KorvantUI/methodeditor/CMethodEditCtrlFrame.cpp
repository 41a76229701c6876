/*
 * Hosts the method editor's view above a status bar and routes commands between the user and the
 * edit control. Keys, menu items and other callers meet in onCommand, which offers a command with
 * an attribute to the edit control first and leaves to the base class what was not handled there.
 * The command's state takes a matching path through commandState, with the attribute table linking
 * command numbers to the control's state bits. Context menu events are caught by an event filter,
 * and the menu is built afresh for each request from the same states.
 */
#include "KorvantUI/methodeditor/CMethodEditCtrlFrame.h"

#include "KorvantCore/api/IFrameWindowViewers.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantUI/framework/DialogIF.h"
#include "KorvantUI/methodeditor/CMethodEditCtrl.h"
#include "KorvantUI/methodeditor/CMethodEditCtrlView.h"
#include "platform/ui/QtText.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QStatusBar>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>

namespace {

// Both ends of the range belong to it, so neighbouring commands can share one state: 34333 to
// 34341 are enabled and disabled together with Replace. A command needs a row here to reach the
// edit control through the attribute test in onCommand.
struct CommandAttribute {
    unsigned first;
    unsigned last;
    int attribute;
};

// The attribute whose state each command shows.
constexpr CommandAttribute commandAttributes[] = {
    {2516, 2516, attrViewShowAttributes},
    {34221, 34221, attrFileOpen},
    {34242, 34242, attrFileSaveAs},
    {34243, 34243, attrFilePrint},
    {34222, 34222, attrNavigationOpenLocation},
    {34225, 34225, attrNavigationOpenOrigin},
    {34254, 34254, attrNavigationOpenOrigin},
    {34255, 34256, attrNavigationOpenClass},
    {34332, 34332, attrMethodStuff},
    {34241, 34241, attrMethodStuff},
    {34238, 34239, attrMethodStuff},
    {34104, 34105, attrRunSetNextStatement},
    {34229, 34229, attrEditUndo},
    {34230, 34230, attrEditRedo},
    {34246, 34246, attrEditSelectAll},
    {34226, 34226, attrEditCut},
    {34227, 34227, attrEditCopy},
    {34228, 34228, attrEditPaste},
    {34603, 34603, attrEditDelete},
    {34231, 34232, attrEditFind},
    {34253, 34253, attrEditFind},
    {34252, 34252, attrEditIncrementalSearch},
    {34251, 34251, attrEditReplace},
    {34333, 34341, attrEditReplace},
    {3832, 3832, attrEditReplace},
    {34234, 34234, attrEditToggleMark},
    {34235, 34237, attrEditGotoMark},
    {34249, 34249, attrEditReformat},
    {34247, 34248, attrEditShiftLine},
    {1116, 1116, attrEditLineDuplicate},
    {1117, 1117, attrEditLineDelete},
    {1118, 1118, attrEditLineCopy},
    {1119, 1119, attrEditLineCut},
    {1120, 1120, attrEditLineMoveUp},
    {1121, 1121, attrEditLineMoveDown},
    {34581, 34587, attrEditOutlineCommands},
    {34611, 34611, attrEditOutlineCommands},
    {1122, 1122, attrEditCommentToggle},
    {1123, 1123, attrEditCommentOn},
    {1124, 1124, attrEditCommentOff},
    {34250, 34250, attrEditAutoComplete},
    {34261, 34261, attrRunClassBreakPoint},
    {34262, 34262, attrRunInstanceBreakPoint},
    {34593, 34594, attrRunClassBreakPointAvailable},
    {34598, 34598, attrRunClassBreakPointAvailable},
    {34595, 34596, attrRunInstanceBreakPointAvailable},
    {34599, 34599, attrRunInstanceBreakPointAvailable},
    {34600, 34602, attrRunBreakPointAvailable},
    {34240, 34240, attrToolsInherit},
    {34267, 34267, attrToolsEncrypt},
    {34271, 34271, attrToolsDecrypt},
    {34257, 34257, attrViewLineNumbers},
    {34399, 34399, attrViewOutlining},
    {34001, 34001, attrViewCurrentLine},
    {34259, 34259, attrViewNewSyntax},
    {34260, 34260, attrViewSmartIndent},
    {34233, 34233, attrViewCompletionTooltip},
    {34273, 34273, attrViewExtendedTooltip},
    {34265, 34265, attrToolsControls},
    {34400, 34400, attrCtmOpenObjectUnderCursor},
    {34424, 34424, attrCtmOpenObjectUnderCursorIndirect},
    {34201, 34201, attrCtmShowObjectUnderCursor},
};

// The commands that share Rename's state but whose actions on a method object (editing its
// controls and observers, 3D, its user-defined attributes window) the core does not carry out:
// never offered.
constexpr unsigned withheldCommands[] = {3502, 34263, 34264, 34266};

// Asked at the start of onCommand and before the attribute lookup in commandState. These commands
// have no row in the attribute table, so without this test they would fall through to the base
// class.
bool withheld(unsigned command) {
    return std::find(std::begin(withheldCommands), std::end(withheldCommands), command) !=
           std::end(withheldCommands);
}

// The editor's context menu; 0 stands for a separator. The clipboard's items, with the
// separator before them, show only when the menu is opened by the keyboard.
struct ContextMenuItem {
    unsigned command;
    // Used only when the control supplies no text of its own for the command's state. The empty
    // text of 34424 thus relies on the control to name the item.
    const char16_t* text;
    bool clipboard;
};
constexpr ContextMenuItem contextMenuItems[] = {
    {34261, u"&Class Breakpoint", false},
    {34262, u"&Instance Breakpoint", false},
    {0, u"", false},
    {34239, u"&Run", false},
    {0, u"", false},
    {34400, u"&Open Object", false},
    {34424, u"", false},
    {34201, u"&Show Object", false},
    {0, u"", true},
    {34226, u"Cu&t", true},
    {34227, u"&Copy", true},
    {34228, u"&Paste", true},
    {34603, u"&Delete", true},
};

// The open commands, each left out where the core finds no object at the caret in its way of
// looking (0 the name itself, 2 what it refers to).
struct OpenCommandLookup {
    unsigned command;
    int mode;
};
constexpr OpenCommandLookup openCommandLookups[] = {
    {34400, 0},
    {34201, 0},
    {34424, 2},
};

// The window's keys for searching, bookmarks and completion, with the commands they send.
struct KeyCommand {
    int key;
    // Compared for equality, not as a mask: F3 with Ctrl matches neither F3 row and goes on to the
    // base class.
    Qt::KeyboardModifiers modifiers;
    unsigned command;
};
const KeyCommand keyCommands[] = {
    {Qt::Key_F, Qt::ControlModifier, 34231}, {Qt::Key_H, Qt::ControlModifier, 34251},
    {Qt::Key_I, Qt::ControlModifier, 34252}, {Qt::Key_F3, Qt::NoModifier, 34253},
    {Qt::Key_F3, Qt::ShiftModifier, 34232},  {Qt::Key_F2, Qt::NoModifier, 34237},
    {Qt::Key_F2, Qt::ShiftModifier, 34236},  {Qt::Key_F2, Qt::ControlModifier, 34234},
    {Qt::Key_F2, Qt::AltModifier, 34235},    {Qt::Key_Space, Qt::ControlModifier, 34250},
};

} // namespace

// The view and the status bar are created without a parent; adding them to the layout of the
// client widget hands them to Qt's ownership. The stretch of 1 gives the view all the height that
// the bar does not need.
CMethodEditCtrlFrame::CMethodEditCtrlFrame(ObjLink* link)
    : CViewChildFrame(link), view_(new CMethodEditCtrlView), statusBar_(new QStatusBar) {
    auto* client = new QWidget;
    auto* layout = new QVBoxLayout(client);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(view_, 1);
    statusBar_->setSizeGripEnabled(true);
    statusBar_->hide();
    layout->addWidget(statusBar_);
    setWidget(client);
    setMinimumWidth(narrowestWidth);
    resize(defaultSize);
    // The filter sits on both widgets because a scroll area gets mouse events through its
    // viewport, while a context menu asked for by key goes to the widget with the focus, the
    // control itself.
    editCtrl()->installEventFilter(this);
    editCtrl()->viewport()->installEventFilter(this);
}

CMethodEditCtrl* CMethodEditCtrlFrame::editCtrl() const {
    return view_->GetEditCtrl();
}

void CMethodEditCtrlFrame::setEditor(OLObject* editor) {
    editCtrl()->setEditor(editor);
}

void CMethodEditCtrlFrame::setStatusBarText(const char16_t* text) {
    // Clearing a bar that has no message ends here and spares the layout another pass.
    if (!text && statusBar_->currentMessage().isEmpty())
        return;
    statusBar_->setVisible(text != nullptr);
    const QString shown = text ? toQString(text) : QString();
    // Shown without a timeout, so the message stays until the next call. The tooltip repeats it
    // for a text that is wider than the bar.
    statusBar_->showMessage(shown);
    statusBar_->setToolTip(shown);
}

QString CMethodEditCtrlFrame::statusBarText() const {
    return statusBar_->currentMessage();
}

bool CMethodEditCtrlFrame::statusBarShown() const {
    // Looks at the bar's own flag. isVisible would also be false whenever the frame itself is not
    // on screen.
    return !statusBar_->isHidden();
}

// The first row whose range holds the command decides: 34236 lies in 34235 to 34237 and gives
// attrEditGotoMark. A command in no row gives -1, which callers must test before using the result
// as a bit index.
int CMethodEditCtrlFrame::attributeOf(unsigned command) {
    for (const CommandAttribute& row : commandAttributes)
        if (command >= row.first && command <= row.last)
            return row.attribute;
    return -1;
}

bool CMethodEditCtrlFrame::onCommand(unsigned command, bool fromAccelerator) {
    if (withheld(command))
        return false;
    if (attributeOf(command) >= 0 || command == applyAndCloseCommand ||
        command == switchToDebuggerCommand) {
        // Reads the keyboard as it is now, so Shift works for a menu or toolbar click as well as
        // for a key. The replaced number is also what the base class gets if the control does not
        // report the command as handled.
        if (command == applyChangesCommand &&
            (QApplication::keyboardModifiers() & Qt::ShiftModifier))
            command = applyAndCloseCommand;
        if (editCtrl()->OnCommand(command))
            return true;
    }
    return CViewChildFrame::onCommand(command, fromAccelerator);
}

// Keeps only the two flags and drops the text the control may supply. If the control decides
// nothing, the defaults stand and the command is disabled and unchecked.
CMethodEditCtrlFrame::CommandState CMethodEditCtrlFrame::commandState(unsigned command) const {
    if (command == switchToDebuggerCommand) {
        VantrixAPI* facade = DialogIF::facade();
        return {facade && facade->IsDebuggerOpen(), false};
    }
    if (withheld(command))
        return {false, false};
    const int attribute = attributeOf(command);
    if (attribute < 0)
        return CViewChildFrame::commandState(command);
    CMethodEditCtrl::CommandState state;
    editCtrl()->OnUpdateCommandUI(state, attribute);
    return {state.enabled, state.checked};
}

// The link of the method's editor takes precedence over the frame's own, which serves only while
// no editor is set.
ObjLink* CMethodEditCtrlFrame::closeRequestLink() const {
    ObjLink* editor = editCtrl()->getEditor();
    return editor ? editor : CViewChildFrame::closeRequestLink();
}

bool CMethodEditCtrlFrame::createClient() {
    // The ribbon context is registered only after the base class has created its client; a failure
    // of either makes the whole call fail.
    return CViewChildFrame::createClient() && registerRibbonContext(s_nRibbonContextID);
}

// Qt passes a key pressed in a child on to the frame only if the child left it unaccepted. F7 is
// taken with any modifiers, and only Shift changes its meaning; Ctrl+T and the table need exact
// modifiers.
void CMethodEditCtrlFrame::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F7) {
        runKeyCommand(event->modifiers() & Qt::ShiftModifier ? applyAndCloseCommand
                                                             : applyChangesCommand);
        return;
    }
    if (event->key() == Qt::Key_T && event->modifiers() == Qt::ControlModifier) {
        runKeyCommand(templateKeyCommand);
        return;
    }
    // The keypad flag says where a key sits, not what was held down. Left in, it would make the
    // equality test below fail.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    for (const KeyCommand& row : keyCommands)
        if (row.key == event->key() && row.modifiers == modifiers) {
            runKeyCommand(row.command);
            return;
        }
    CViewChildFrame::keyPressEvent(event);
}

void CMethodEditCtrlFrame::runKeyCommand(unsigned command) {
    // As in the menu: a key does not run a command that is disabled now.
    if (commandState(command).enabled)
        onCommand(command, true);
}

// Opened by the mouse where the core finds no object, the menu holds the two breakpoint items, a
// separator and Run. The separator after Run stays pending and is never added, so none ends the
// menu. The caller has to delete the menu; otherwise it lives as long as the frame.
QMenu* CMethodEditCtrlFrame::createContextMenu(bool byKeyboard) {
    VantrixAPI* facade = DialogIF::facade();
    ObjLink* editor = editCtrl()->getEditor();
    // An open command needs the facade, an editor link and an object found by the core. Other
    // commands always apply and are at most greyed.
    const auto applies = [&](unsigned command) {
        for (const OpenCommandLookup& open : openCommandLookups)
            if (open.command == command)
                return facade && editor && facade->IsEditorOpenObjCmdVisible(editor, open.mode);
        return true;
    };
    auto* menu = new QMenu(this);
    bool separatorDue = false;
    for (const ContextMenuItem& item : contextMenuItems) {
        // Comes before the separator test so that the clipboard group's own separator is skipped
        // with its items.
        if (item.clipboard && !byKeyboard)
            continue;
        if (item.command == 0) {
            // A separator is only noted here and drawn once an item follows it. With the menu
            // still empty it is dropped, so none starts the menu.
            separatorDue = !menu->isEmpty();
            continue;
        }
        if (!applies(item.command))
            continue;
        // Separators that would stand next to each other are one.
        if (separatorDue)
            menu->addSeparator();
        separatorDue = false;
        CMethodEditCtrl::CommandState state;
        const int attribute = attributeOf(item.command);
        if (attribute >= 0) {
            // The control is asked directly, since commandState would lose the text it may give
            // for the item.
            editCtrl()->OnUpdateCommandUI(state, attribute);
        } else {
            const CommandState frameState = commandState(item.command);
            state.enabled = frameState.enabled;
            state.checked = frameState.checked;
        }
        QAction* action =
            menu->addAction(toQString(state.text.empty() ? item.text : state.text.c_str()));
        action->setEnabled(state.enabled);
        if (attribute >= 0 && CMethodEditCtrl::Attributes::isSetCheck(attribute)) {
            action->setCheckable(true);
            action->setChecked(state.checked);
        }
        // The action fires after this function has returned, so the lambda holds a copy of the
        // number.
        const unsigned command = item.command;
        connect(action, &QAction::triggered, this, [this, command] { onCommand(command, false); });
    }
    return menu;
}

void CMethodEditCtrlFrame::showContextMenu(bool byKeyboard, const QPoint& point) {
    QMenu* menu = createContextMenu(byKeyboard);
    // Each request builds a new menu; without this attribute closed menus would pile up as
    // children of the frame.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const CMethodEditCtrl& control = *editCtrl();
    // The keyboard gives no useful mouse position, so the menu opens at the lower right of the
    // caret. cursorRect is in viewport co-ordinates, hence the mapping through the viewport.
    const QPoint at =
        byKeyboard ? control.viewport()->mapToGlobal(control.cursorRect().bottomRight()) : point;
    // The ribbon's toolbar over the menu; the menu alone where the core shows none.
    VantrixAPI* facade = DialogIF::facade();
    // The menu is opened here only when there is no facade or the toolbar was refused, and then
    // only if that call has not already made it visible.
    if ((!facade || !facade->ShowPopupToolbar(this, nullptr, nullptr, at.x(), at.y(), menu)) &&
        !menu->isVisible())
        menu->popup(at);
}

bool CMethodEditCtrlFrame::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ContextMenu) {
        auto* request = static_cast<QContextMenuEvent*>(event);
        showContextMenu(request->reason() == QContextMenuEvent::Keyboard, request->globalPos());
        // Consuming the event keeps the text control from opening its standard edit menu as well.
        return true;
    }
    return CViewChildFrame::eventFilter(watched, event);
}
