// The child window in which a method is edited (ribbon window kind 3): the editor's view above
// a one-pane status line that shows only with text. The window's commands go to the editor
// control, which offers them to the core first; F7 applies the changes, with Shift applies and
// closes; Ctrl+T and a key insert the template of that shortcut.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CViewChildFrame.h"

class CMethodEditCtrl;
class CMethodEditCtrlView;
class OLObject;
class QMenu;
class QStatusBar;

class KORVANT_UI_API CMethodEditCtrlFrame : public CViewChildFrame {
public:
    static constexpr int s_nRibbonContextID = 3;
    static constexpr QSize defaultSize{523, 400};
    static constexpr int narrowestWidth = 380;
    static constexpr unsigned applyChangesCommand = 34241;
    static constexpr unsigned applyAndCloseCommand = 34244;
    // Ctrl+T: the next key picks the template of its shortcut.
    static constexpr unsigned templateKeyCommand = 3832;
    // Applies exactly while the debugger is open, which it brings forward.
    static constexpr unsigned switchToDebuggerCommand = 3494;

    explicit CMethodEditCtrlFrame(ObjLink* link);

    // The core's editor object of the window.
    void setEditor(OLObject* editor);
    // Shown in the status line; null hides the line.
    void setStatusBarText(const char16_t* text);
    QString statusBarText() const;
    bool statusBarShown() const;

    CMethodEditCtrlView* view() const { return view_; }
    CMethodEditCtrl* editCtrl() const;

    // The command goes to the editor control (Apply with Shift held applies and closes); the
    // child window's way for what it leaves.
    bool onCommand(unsigned command, bool fromAccelerator) override;
    // The state of the command's attribute as the control decides it.
    CommandState commandState(unsigned command) const override;
    // The attribute that carries a command's state; -1 for one the editor does not know.
    static int attributeOf(unsigned command);

    // The editor's context menu with its items' states and texts, each item sending its
    // command to the window. Opened by the mouse it lacks the clipboard's items; an open
    // command that the core says does not apply at the caret is left out. The caller owns it.
    QMenu* createContextMenu(bool byKeyboard);
    // Shows that menu at the point (screen coordinates), or for the keyboard at the caret's
    // lower right corner.
    void showContextMenu(bool byKeyboard, const QPoint& point);

protected:
    bool createClient() override;
    // The window's keys run their commands, unless disabled.
    void keyPressEvent(QKeyEvent* event) override;
    // The editor decides on closing: the window of a method attribute shows its object, which
    // does not name the method.
    ObjLink* closeRequestLink() const override;
    // The editor's context menu events come here.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void runKeyCommand(unsigned command);

    CMethodEditCtrlView* view_;
    QStatusBar* statusBar_;
};
