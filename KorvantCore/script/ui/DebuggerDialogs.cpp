/*
 * Holds the pointers to the open debugger and watch windows in one process-wide instance and
 * passes the debugger's requests on to them. The current debugger window is either one made on the
 * heap or the stack dialog of runModal(), and comparing it with the modal pointer decides how it
 * is closed. Showing a method, marking a frame, raising the window and reading the caret line all
 * need an open debugger window.
 */
#include "KorvantCore/script/ui/DebuggerDialogs.h"

#include "KorvantBase/TextConversion.h"
#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/methods/MethodEdit.h"
#include "KorvantCore/methods/ui/MethodEditCtrlWindow.h"
#include "KorvantCore/script/ByteCode.h"
#include "KorvantCore/script/CallFrame.h"
#include "KorvantCore/script/Debugger.h"
#include "KorvantCore/script/ui/DebuggerPages.h"
#include "KorvantUI/methodeditor/CDebuggerDlg.h"
#include "KorvantUI/methodeditor/CMethodEditCtrl.h"
#include "KorvantUI/methodeditor/CWatchWindowDialog.h"

#include <QAction>

#include <utility>

namespace {

DebuggerDialogs& dialogs() {
    static DebuggerDialogs instance;
    return instance;
}

// The windows go once control is back in the event loop: a close may come from inside their
// own handlers.
void dispose(QWidget* window) {
    window->hide();
    window->deleteLater();
}

// The line of the next statement the frame runs; 0 for code that is not the method's text.
std::int32_t currentLine(const CallFrame& frame) {
    // The counter must lie within the method's cells, the end excluded. lineOfCell() takes the
    // distance from the first cell, so a counter at cells() + 5 asks for cell 5.
    const ByteCode* code = frame.method().code();
    if (frame.kind() != CallFrame::kindMethod || !code || frame.pc() < code->cells() ||
        frame.pc() >= code->cellsEnd())
        return 0;
    return code->lineOfCell(frame.pc() - code->cells());
}

CDebuggerDlg::MarkKind markOf(const CallFrame& frame) {
    // The order ranks the states: a method with a syntax error gets the compile mark even if the
    // frame failed too, and a failed frame gets the error mark even if it has a callee.
    if (frame.kind() == CallFrame::kindMethod && frame.method().hasSyntaxError())
        return CDebuggerDlg::markCompile;
    if (frame.failed())
        return CDebuggerDlg::markError;
    if (frame.callee())
        return CDebuggerDlg::markWaiting;
    return CDebuggerDlg::markNext;
}

// The debugger's own method editor on its text, which goes with the window.
MethodEdit& bindEditor(CDebuggerDlg& window) {
    auto* shown = new MethodEditCtrlWindow(window.editCtrl());
    auto* editor = new MethodEdit(shown, MethodEdit::defaultFlags());
    shown->setEditor(editor);
    window.editCtrl().setEditor(editor);
    window.editCtrl().setReadOnly(true);
    return *editor;
}

MethodEdit* editorOf(CDebuggerDlg& window) {
    return MethodEdit::fromLink(window.editCtrl().getEditor());
}

} // namespace

void DebuggerDialogs::openDebugger() {
    if (debugger_)
        return;
    debugger_ = new CDebuggerDlg;
    bindEditor(*debugger_);
    debugger_->show();
}

bool DebuggerDialogs::debuggerOpen() const {
    return debugger_ != nullptr;
}

void DebuggerDialogs::runModal(const std::function<void()>& shown) {
    // Calls may nest. If dialog A is already running, it is kept in outer while the new dialog is
    // current, and both pointers go back to A afterwards; at the outermost level modal_ returns to
    // null.
    CDebuggerDlg* outer = modal_;
    CDebuggerDlg dialog;
    bindEditor(dialog);
    modal_ = &dialog;
    debugger_ = &dialog;
    // Both pointers are set by now, so the callback can fill and mark the new dialog through the
    // other methods. It has to run before exec(), which returns only when the dialog ends.
    shown();
    dialog.exec();
    modal_ = outer;
    debugger_ = outer;
}

void DebuggerDialogs::showMethod(const std::u16string& path, const std::u16string& text) {
    debugger_->showMethod(path, text);
    debugger_->raise();
    debugger_->activateWindow();
}

void DebuggerDialogs::markFrame(const CallFrame& frame) {
    // The method's breakpoints show in the editor's margin; its text stays as the debugger
    // shows it.
    if (MethodEdit* editor = editorOf(*debugger_);
        editor && frame.kind() == CallFrame::kindMethod) {
        editor->setCore(&frame.method());
        editor->loadBreakPoints();
        // Set again after the editor has received its core and breakpoints, so that the text stays
        // read-only whatever those steps do to the control.
        debugger_->editCtrl().setReadOnly(true);
    }
    debugger_->markLine(currentLine(frame), markOf(frame));
    debugger_->setStatusText(BaseDLL::toUnicodeString(frame.errorText().c_str()));
}

void DebuggerDialogs::updateCommands() {
    if (debugger_)
        debugger_->updateCommands();
}

void DebuggerDialogs::raiseDebugger() {
    debugger_->raise();
    debugger_->activateWindow();
}

void DebuggerDialogs::closeDebugger() {
    // A modal dialog lives on the stack of runModal() and must not be deleted here: done() ends
    // its exec(), and runModal() then destroys it. The modeless window comes from new and is
    // deleted later.
    if (debugger_ == modal_)
        debugger_->done(QDialog::Rejected);
    else
        dispose(debugger_);
    debugger_ = nullptr;
}

std::int32_t DebuggerDialogs::caretLine() const {
    return debugger_->caretLine();
}

std::string DebuggerDialogs::decryptCaption() const {
    QAction* item = debugger_ ? debugger_->action(Debugger::commandDecrypt) : nullptr;
    // Takes the menu markup out of the text: "&Open..." would become "Open". Without a window or
    // the action the caption is empty.
    return item ? item->text().remove('&').remove(QStringLiteral("...")).toStdString()
                : std::string();
}

void DebuggerDialogs::openWatchWindow(bool suspendedOnly) {
    watch_ = new CWatchWindowDialog(suspendedOnly);
}

bool DebuggerDialogs::watchWindowOpen() const {
    return watch_ != nullptr;
}

void DebuggerDialogs::closeWatchWindow() {
    // The pointer is cleared before the window is hidden, so code that runs during the hiding
    // already finds no watch window open.
    dispose(std::exchange(watch_, nullptr));
}

void DebuggerDialogs::showWatchWindow(CallFrame* shown) {
    DebuggerPages::fill(watch_->sheet(), shown);
    watch_->show();
    watch_->raise();
}

void DebuggerDialogs::refreshPages(CallFrame* shown) {
    if (debugger_)
        DebuggerPages::fill(debugger_->sheet(), shown);
    if (watch_)
        DebuggerPages::fill(watch_->sheet(), shown);
}

void DebuggerDialogs::forgetVariables() {
    DebuggerPages::forgetVariables();
}

CDebuggerDlg* DebuggerDialogs::window() {
    return dialogs().debugger_;
}

CWatchWindowDialog* DebuggerDialogs::watchWindow() {
    return dialogs().watch_;
}

void DebuggerDialogs::install() {
    DebuggerWindows::install(&dialogs());
}
