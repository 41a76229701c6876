// The debugger window: the halted method's text in a method editor, coloured, with the line
// where it stands marked, the
// debugging commands in a menu and a toolbar, the watch pages below and a status line. Every
// command goes to the core's interpreter by its command id; the core answers which commands
// apply and which switches are on. The core makes, fills and closes the window; the user's
// close asks the core to end the debugging.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/WatchPageSheet.h"

#include <QDialog>

#include <cstdint>
#include <string>
#include <vector>

class CMethodEditCtrl;
class CMethodEditCtrlView;
class QAction;
class QStatusBar;

class KORVANT_UI_API CDebuggerDlg : public QDialog {
public:
    // How the marked line stands: at the next statement, waiting for a called method, failed
    // with a run-time error, or in a method with compile errors.
    enum MarkKind : std::int32_t { markNext = 0, markWaiting = 2, markError = 3, markCompile = 4 };

    CDebuggerDlg();
    // Remembers where it was, for the next debugger, unless it is maximised or minimised.
    ~CDebuggerDlg() override;

    // Shows the method's text under its path.
    void showMethod(const std::u16string& path, const std::u16string& text);
    // Marks the line (from 1) as standing in that way (the kinds of the editor's source-line
    // marker) and brings it into view.
    void markLine(std::int32_t line, MarkKind kind);
    const std::u16string& shownPath() const { return path_; }
    std::u16string methodText() const;
    std::int32_t markedLine() const { return line_; }
    MarkKind markKind() const { return kind_; }
    // The line (from 1) the user selected in the text.
    std::int32_t caretLine() const;

    void setStatusText(const std::u16string& text);
    std::u16string statusText() const;
    WatchPageSheet& sheet() const { return *sheet_; }
    // The method editor in which the method shows.
    CMethodEditCtrl& editCtrl() const { return *editor_; }

    // Asks the core which commands apply and which switches are on.
    void updateCommands();
    // The action of a command id, or null.
    QAction* action(std::int32_t command) const;
    // Carries out the command as the user's choice would.
    void trigger(std::int32_t command);

    void reject() override;
    void accept() override {}

protected:
    // A double click with Ctrl (without Shift) in the text sets the next statement to that line.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QAction* addCommand(QWidget* menu, std::int32_t command, const char16_t* text);

    CMethodEditCtrlView* view_;
    CMethodEditCtrl* editor_;
    WatchPageSheet* sheet_;
    QStatusBar* status_;
    std::vector<QAction*> actions_;
    std::u16string path_;
    std::int32_t line_ = 0;
    MarkKind kind_ = markNext;
};
