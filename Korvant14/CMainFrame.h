// The program's one main window ("Quandrel Korvant 14"): the tabbed document area, in which the
// libraries' document windows open (the most recently active one comes forward when one
// closes), the caption message bar above it, the status bar, and four docking panes: "Class
// Library" on the left with "Favorites" below it, "Toolbox" at the top and "Console" at the
// bottom, hidden at first. A first start without a stored layout takes 80 % by 90 % of the work
// area of the screen at (10, 10), at a tenth of its width and a twentieth of its height; the
// layout is stored when the window closes. Closing asks the core first: a model that may not
// close keeps the window. A model file dropped on the window opens.
#pragma once

#include <QMainWindow>

#include <memory>
#include <utility>
#include <vector>

class CFavoritesView;
class CModelView;
class CRibbonBar;
class COutputWnd;
class CToolboxView;
class DocumentCommandRouter;
class MainStatusBar;
class MessageBar;
class QAction;
class QMdiArea;

class CMainFrame : public QMainWindow {
public:
    static constexpr const char* caption = "Quandrel Korvant 14";
    static constexpr QSize minimumTrackingSize{600, 400};
    // "&Windows...": the list of the open document windows.
    static constexpr int manageWindowsCommand = 33004;

    CMainFrame();
    ~CMainFrame() override;
    // A first start's place: 80 % by 90 % of the work area, at a tenth of its width and a
    // twentieth of its height.
    static QRect firstPlacement(const QRect& workArea);
    CMainFrame(const CMainFrame&) = delete;
    CMainFrame& operator=(const CMainFrame&) = delete;

    CModelView* modelView() const { return modelView_; }
    CFavoritesView* favoritesView() const { return favoritesView_; }
    CToolboxView* toolboxView() const { return toolboxView_; }
    COutputWnd* outputWnd() const { return outputWnd_; }
    MainStatusBar* mainStatusBar() const { return statusBar_; }
    MessageBar* messageBar() const { return messageBar_; }
    QMdiArea* mdiArea() const { return mdiArea_; }
    CRibbonBar* ribbonBar() const { return ribbon_; }
    // The frame's command of that number; null for one it does not have.
    QAction* command(int id) const;
    // The command of that number, made (disabled until a handler takes it) when missing.
    QAction* ensureCommand(int id);

    // The console pane as the core asks for it; nothing when it is shown already.
    void showOutputWindow(bool show);
    bool consoleShown() const { return consoleShown_; }
    // The commands' checks and the favourites' buttons, as the idle pass brings them up to date.
    void updateCommandStates();

    // The layout under "Workspace" and the language's code; false when nothing was stored.
    bool saveLayout() const;
    bool restoreLayout();

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    QMenu* createPopupMenu() override;

private:
    struct Command;

    void placeFirstTime();
    void addCommands();
    void togglePane(QDockWidget* pane);
    void toggleConsole();
    void toggleMessageBar();
    void toggleFullScreen();
    void closeAllDocuments();
    void manageWindows();
    void setConsoleShown(bool shown);
    static QString layoutSection();

    QMdiArea* mdiArea_;
    MessageBar* messageBar_;
    CRibbonBar* ribbon_ = nullptr;
    MainStatusBar* statusBar_;
    CToolboxView* toolboxView_;
    CModelView* modelView_;
    CFavoritesView* favoritesView_;
    COutputWnd* outputWnd_;
    bool consoleShown_ = false;
    std::vector<std::pair<QAction*, bool (*)(const CMainFrame&)>> checks_;
    std::unique_ptr<DocumentCommandRouter> router_;
};
