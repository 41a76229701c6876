// The viewer's main window: toolbar, status bar and the 500 ms timer on which the command
// server is polled. It routes every menu and toolbar command to the open chart, enables the
// commands for it, and decides what closing the window means: with a chart of the core open,
// a successful Close ends the viewer instead of the window.
#pragma once

#include <QMainWindow>

#include <functional>
#include <map>
#include <string_view>

class QAction;
class QLabel;
class QMenu;
class QTimer;
class QToolBar;

namespace gantt {

class CGanttView;
class CommandServer;

class CMainFrame : public QMainWindow {
    Q_OBJECT
public:
    static constexpr int pollMilliseconds = 500;
    // The share of the screen's free area the window opens on.
    static constexpr int startShareNumerator = 3;
    static constexpr int startShareDenominator = 4;

    explicit CMainFrame(CommandServer& server);
    ~CMainFrame() override;

    // The open chart's command dispatcher: 1 handled, 0 not its command, -1 cancelled.
    using ChartDispatcher = std::function<int(int command)>;
    void setChartDispatcher(ChartDispatcher dispatcher) { dispatcher_ = std::move(dispatcher); }
    // What the File > Open command runs with no chart open.
    void setOpenHandler(std::function<void()> open) { openHandler_ = std::move(open); }
    // Whether the chart clipboard holds bars, for Paste.
    void setClipboardQuery(std::function<bool()> query) { clipboardQuery_ = std::move(query); }

    // 0 without a chart, else the dispatcher's result; a Close that succeeded closes the chart
    // (or ends the viewer for the core's chart).
    int routeCommand(int command);
    // The message pane of the status bar (UTF-8); empty without text.
    void setStatusText(std::string_view text);
    QString statusText() const;
    // Enables every command the frame decides for the open chart.
    void updateCommandStates();

    QAction* action(int command) const;
    QMenu* viewMenu() const { return viewMenu_; }
    QMenu* fileMenu() const { return fileMenu_; }
    QToolBar* toolBar() const { return toolBar_; }
    // The view the open chart draws into.
    CGanttView* view() const { return view_; }
    bool polling() const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QAction* addCommand(QMenu* menu, int command, const char* text);
    void runCommand(int command);
    void pollTick();

    CommandServer& server_;
    QToolBar* toolBar_ = nullptr;
    CGanttView* view_ = nullptr;
    QLabel* messagePane_ = nullptr;
    QTimer* pollTimer_ = nullptr;
    QMenu* fileMenu_ = nullptr;
    QMenu* viewMenu_ = nullptr;
    std::map<int, QAction*> actions_;
    ChartDispatcher dispatcher_;
    std::function<void()> openHandler_;
    std::function<bool()> clipboardQuery_;
};

} // namespace gantt
