// The debugger's windows of the user-interface library: the debugger window (modeless, or a
// modal one while a native caller waits for the halted method), the watch window, and their
// pages filled by DebuggerPages.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/script/DebuggerWindows.h"

class CDebuggerDlg;
class CWatchWindowDialog;

class KORVANT_CORE_API DebuggerDialogs final : public DebuggerWindows {
public:
    void openDebugger() override;
    bool debuggerOpen() const override;
    void runModal(const std::function<void()>& shown) override;
    void showMethod(const std::u16string& path, const std::u16string& text) override;
    void markFrame(const CallFrame& frame) override;
    void updateCommands() override;
    void raiseDebugger() override;
    void closeDebugger() override;
    std::int32_t caretLine() const override;
    std::string decryptCaption() const override;
    void openWatchWindow(bool suspendedOnly) override;
    bool watchWindowOpen() const override;
    void closeWatchWindow() override;
    void showWatchWindow(CallFrame* shown) override;
    void refreshPages(CallFrame* shown) override;
    void forgetVariables() override;

    // The open debugger window, or null.
    static CDebuggerDlg* window();
    // The open watch window, or null.
    static CWatchWindowDialog* watchWindow();
    // The debugger's windows from now on.
    static void install();

private:
    CDebuggerDlg* debugger_ = nullptr;
    // The window of the innermost modal debugger, while it runs.
    CDebuggerDlg* modal_ = nullptr;
    CWatchWindowDialog* watch_ = nullptr;
};
