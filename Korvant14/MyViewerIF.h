// The main program's shell services: the operations through which the core and the user-
// interface library reach the main window, served by its panes, status bar and message bar.
// While no main window exists (before it is built, after it is gone) they do nothing and
// answer null, false or 0. Output may be written from any thread: off the user-interface
// thread, or before the console pane exists, the text is posted to the core's mailbox, which
// writes it on the user-interface thread in the order posted. The ribbon's operations act on
// the main window's ribbon and answer that there is none while the window does not exist.
#pragma once

#include "KorvantCore/api/IFrameWindowViewers.h"

#include <QSystemTrayIcon>

#include <memory>

class CMainFrame;
class ChildWindowRegistry;
class CRibbonBar;
class RecentFileList;

class MyViewerIF : public IFrameWindowViewers {
public:
    static MyViewerIF& instance();

    // The main window; a window that goes detaches only itself.
    void attachFrame(CMainFrame* frame) { frame_ = frame; }
    void detachFrame(const CMainFrame* frame) {
        if (frame_ == frame)
            frame_ = nullptr;
    }
    void attachRecentFiles(const RecentFileList* files) { recentFiles_ = files; }

    Picture GetTreeImageIcon(int index) override;
    int GetCaptionTextWidth(Window* window) override;
    void CloseAllMDIChildren() override;
    TreeItem* SetTreeRootText(const char16_t* text) override;
    TreeItem* SetTreeRoot(const char16_t* text, NwObj* object, bool noObject) override;
    TreeItem* SyncTreeItem(const char* name, TreeItem* parent, TreeItem* after, bool expanded,
                           int image, bool imageFromObject, NwObj* object) override;
    void DeleteRemainingTreeItems(TreeItem* parent, TreeItem* after) override;
    void EnsureTreeItemVisible(NwObj* object) override;
    void SelectTreeItem(NwObj* object) override;
    Window* EditSelectedTreeItemLabel() override;
    void ForEachTreeItem(const std::function<void(ObjLink* link, bool expanded)>& visit) override;
    bool IsModelTreeVisible() override;
    void RefreshModelTree() override;
    void WriteToOutputA(const char* text, bool lineEnd) override;
    void WriteToOutput(const char16_t* text, bool lineEnd) override;
    void ShowOutputWindow(bool show) override;
    void ClearOutputWindow() override;
    Window* GetOutputEdit() override;
    std::optional<std::u16string> GetOutputText() override;
    Window* GetToolboxHwnd() override;
    bool IsToolboxVisible() override;
    void ClearFavorites() override;
    void FillFavorites(const std::vector<std::string>& names) override;
    RibbonBar* GetRibbonBar() override;
    bool RegisterChildWindow(Window* child, int kind, const void* resources,
                             const MenuCommand* commands, int count) override;
    bool RegisterChildCallback(Window* child, CategoryCallback callback, void* data) override;
    bool NotifyRibbonCategoryChanged() override;
    bool SetActiveMDIChild(Window* child) override;
    bool ShowUserDefinedRibbonTab(const UserRibbonDefinition* definition, unsigned firstCommand,
                                  Network* frame) override;
    bool RemoveUserDefinedRibbonTab() override;
    bool UpdateUserDefinedRibbonTab() override;
    bool GetSpeedSliderPos(unsigned& position) override;
    bool SetSpeedSliderPos(unsigned position) override;
    Picture GetRibbonCommandIcon(unsigned command, bool large) override;
    std::u16string GetRibbonCommandText(unsigned command) override;
    std::u16string GetRibbonCommandToolTip(unsigned command) override;
    std::u16string GetRibbonCommandDescription(unsigned command) override;
    bool GetRibbonCommandStrings(unsigned command, std::u16string& text, std::u16string& toolTip,
                                 std::u16string& description) override;
    void ShowMessageBar(const char16_t* text, const char16_t* buttonText,
                        const char16_t* buttonToolTip) override;
    void HideMessageBar() override;
    const std::vector<std::u16string>* GetRecentFileList() override;
    void SetStatusText(const char16_t* text) override;
    void SetStatusTimeText(const char16_t* text) override;
    bool IsProgressShown() override;
    void ShowProgress(int total, bool showText) override;
    void SetProgress(int position, bool redraw) override;
    void SetSimulationProgress(int position) override;
    void RequestClose() override;
    bool HideMainWindow(bool hide, bool withIcon) override;
    void CloseAllWindows() override;
    QWidget* mainWindow() override;
    // The icon that stands for the hidden main window; null while none does.
    QSystemTrayIcon* hiddenWindowIcon() const { return hiddenIcon_.get(); }

private:
    MyViewerIF() = default;
    CRibbonBar* ribbon() const;
    // The ribbon's registry of child windows; null without ribbon.
    ChildWindowRegistry* childWindows() const;

    void showMainWindowAgain();

    CMainFrame* frame_ = nullptr;
    const RecentFileList* recentFiles_ = nullptr;
    std::unique_ptr<QSystemTrayIcon> hiddenIcon_;
};

// The one shell-services object of the process.
IFrameWindowViewers* GetIFrameWindowViewers();
