// The debugger's windows as the kernel reaches them: the debugger window, which shows the
// method of the frame shown and marks its line, the watch window, and the pages both carry.
// The interpreter's side (Debugger) decides what is shown and when; these only show it. The
// script subsystem's windows install them at the core's start-up; while none are installed (a
// batch host, a model test) a halted method has no window to show in.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>
#include <functional>
#include <string>

class CallFrame;

class KORVANT_CORE_API DebuggerWindows {
public:
    virtual ~DebuggerWindows();

    // The modeless debugger window, made and shown unless one is open.
    virtual void openDebugger() = 0;
    virtual bool debuggerOpen() const = 0;
    // A modal window stands in for the debugger window while `shown` runs and the window's
    // own loop then runs until it closes; a modal window open before comes back after it.
    virtual void runModal(const std::function<void()>& shown) = 0;
    // The method's path and text, brought to the front.
    virtual void showMethod(const std::u16string& path, const std::u16string& text) = 0;
    // The frame's next line marked (next, waiting, failed or not compiled), with its error.
    virtual void markFrame(const CallFrame& frame) = 0;
    virtual void updateCommands() = 0;
    virtual void raiseDebugger() = 0;
    // A modal window ends its loop; a modeless one goes once control is back in the event loop.
    virtual void closeDebugger() = 0;
    // The line of the caret in the text shown.
    virtual std::int32_t caretLine() const = 0;
    // The decrypt command's text in the debugger's menu, without its mnemonic and dots; empty
    // without a window.
    virtual std::string decryptCaption() const = 0;

    // The watch window with all pages, or with the suspended methods only.
    virtual void openWatchWindow(bool suspendedOnly) = 0;
    virtual bool watchWindowOpen() const = 0;
    virtual void closeWatchWindow() = 0;
    // Its pages filled for the frame shown (or none), and the window brought forward.
    virtual void showWatchWindow(CallFrame* shown) = 0;

    // The pages of the open windows filled again for the frame shown (or none).
    virtual void refreshPages(CallFrame* shown) = 0;
    // The values of the earlier fills are forgotten: none shows as changed.
    virtual void forgetVariables() = 0;

    // The installed windows, or null.
    static DebuggerWindows* installed();
    // The caller keeps the windows alive while they are installed; null removes them.
    static void install(DebuggerWindows* windows);
};
