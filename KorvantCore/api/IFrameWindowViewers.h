// The shell services that the main program hands to the libraries: its output window, model
// tree, toolbox and favourites panes, ribbon, caption message bar, status bar, taskbar button
// and recent files. The operations keep their slot order, by which the libraries call them.
// Each answers "no such window" unless a host overrides it (nothing done; null, false, 0 or an
// empty text), so a host without windows (a batch run, a unit test) overrides only what it has.
// The main program installs its implementation at start-up; while none is installed the
// libraries have no window to reach.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "platform/ui/ImageFile.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class Network;
class NwObj;
class ObjLink;
class UserRibbonDefinition;

class QWidget;

class KORVANT_CORE_API IFrameWindowViewers {
public:
    // The main program's windows, tree items, fonts and ribbon, which the libraries only hand
    // back to it.
    struct Window;
    struct TreeItem;
    struct Font;
    struct RibbonBar;
    // 0x00BBGGRR; noColor where there is none.
    using Color = std::uint32_t;
    static constexpr Color noColor = 0xFFFFFFFF;
    using Picture = ImageFile::Picture;
    // Called with the registered child, the ribbon, the active category and the data given.
    using CategoryCallback = void (*)(Window* child, RibbonBar* ribbon, int category, void* data);
    struct MenuCommand {
        const void* menuProvider;
        unsigned command;
    };
    // The speed slider's position where there is no slider.
    static constexpr unsigned fullSpeed = 100;

    virtual ~IFrameWindowViewers();

    // 0: the core's mailbox; output written off the user-interface thread is posted there.
    virtual void SetCoreMessageWindow(Window* window);
    // 1: a picture of the tree's image; empty when there is none.
    virtual Picture GetTreeImageIcon(int index);
    // 2: the logo font with its text and colours; the font stays the program's.
    virtual Font* GetLogoFont(const char16_t*& text, Color& background, Color& textColor);
    virtual Color GetHighContrastColor(bool background, int index);
    // 4: colours with alpha (0xAARRGGBB); 5: without.
    virtual std::uint32_t GetThemedBCGPColor(std::uint32_t& color, std::uint32_t defaultColor,
                                             bool background, int index);
    virtual Color GetThemedColor(Color defaultColor, bool background, int index);
    virtual int GetCaptionTextWidth(Window* window);
    virtual void CloseAllMDIChildren();
    // 8 to 17: the class-library tree, which the core fills item by item.
    virtual TreeItem* SetTreeRootText(const char16_t* text);
    virtual TreeItem* SetTreeRoot(const char16_t* text, NwObj* object, bool noObject);
    virtual TreeItem* SyncTreeItem(const char* name, TreeItem* parent, TreeItem* after,
                                   bool expanded, int image, bool imageFromObject, NwObj* object);
    virtual void DeleteRemainingTreeItems(TreeItem* parent, TreeItem* after);
    virtual void EnsureTreeItemVisible(NwObj* object);
    virtual void SelectTreeItem(NwObj* object);
    virtual Window* EditSelectedTreeItemLabel();
    // Root first, each item before its children.
    virtual void ForEachTreeItem(const std::function<void(ObjLink* link, bool expanded)>& visit);
    virtual bool IsModelTreeVisible();
    virtual void RefreshModelTree();
    // 18 to 22: the output window. Texts may come from any thread.
    virtual void WriteToOutputA(const char* text, bool lineEnd);
    virtual void WriteToOutput(const char16_t* text, bool lineEnd);
    virtual void ShowOutputWindow(bool show);
    virtual void ClearOutputWindow();
    virtual Window* GetOutputEdit();
    // The output window's text; none without a window.
    virtual std::optional<std::u16string> GetOutputText();
    // 23, 24: the toolbox pane.
    virtual Window* GetToolboxHwnd();
    virtual bool IsToolboxVisible();
    // 25, 26: the favourites pane, filled with the display texts in the core's order.
    virtual void ClearFavorites();
    virtual void FillFavorites(const std::vector<std::string>& names);
    // 27 to 43: the ribbon.
    virtual RibbonBar* GetRibbonBar();
    virtual RibbonBar* GetOwnRibbonBar();
    virtual bool RegisterChildWindow(Window* child, int kind, const void* resources,
                                     const MenuCommand* commands, int count);
    virtual bool RegisterChildCallback(Window* child, CategoryCallback callback, void* data);
    virtual bool NotifyRibbonCategoryChanged();
    virtual bool SetActiveMDIChild(Window* child);
    virtual bool ShowUserDefinedRibbonTab(const UserRibbonDefinition* definition,
                                          unsigned firstCommand, Network* frame);
    virtual bool RemoveUserDefinedRibbonTab();
    virtual bool UpdateUserDefinedRibbonTab();
    virtual bool GetSpeedSliderPos(unsigned& position);
    virtual bool SetSpeedSliderPos(unsigned position);
    virtual Color GetContextCategoryColor(int kind);
    virtual Picture GetRibbonCommandIcon(unsigned command, bool large);
    virtual std::u16string GetRibbonCommandText(unsigned command);
    virtual std::u16string GetRibbonCommandToolTip(unsigned command);
    virtual std::u16string GetRibbonCommandDescription(unsigned command);
    virtual bool GetRibbonCommandStrings(unsigned command, std::u16string& text,
                                         std::u16string& toolTip, std::u16string& description);
    // 44, 45: the caption message bar with one button.
    virtual void ShowMessageBar(const char16_t* text, const char16_t* buttonText,
                                const char16_t* buttonToolTip);
    virtual void HideMessageBar();
    // 46: the recently opened files, newest first; null without a list.
    virtual const std::vector<std::u16string>* GetRecentFileList();
    // 47 to 54: the status bar and the taskbar button. A progress total of -1 removes the
    // progress bar; the simulation's progress runs from 0 to 256.
    virtual void SetStatusText(const char16_t* text);
    virtual void SetStatusTimeText(const char16_t* text);
    virtual bool IsProgressShown();
    virtual void ShowProgress(int total, bool showText);
    virtual void SetProgress(int position, bool redraw);
    virtual void SetTaskbarProgressState(int flags);
    virtual void SetTaskbarProgressValue(std::uint64_t completed, std::uint64_t total);
    virtual void SetSimulationProgress(int position);

    // Beyond the slots: asks the main window to close, as its close button would.
    virtual void RequestClose();
    // Hides the main window, with an icon in the notification area unless told not to, through
    // which a double click shows it again; or shows it, in front, and removes the icon. False
    // when the icon could not be added.
    virtual bool HideMainWindow(bool hide, bool withIcon);
    // Closes the dialogs of the user-interface library and the document windows.
    virtual void CloseAllWindows();
    // The main window, parent of the libraries' modeless dialogs and owner of their modal ones;
    // null for hosts without one.
    virtual QWidget* mainWindow();

    // The installed services, or null.
    static IFrameWindowViewers* installed();
    // The caller keeps the services alive while they are installed; null removes them.
    static void install(IFrameWindowViewers* services);
};
