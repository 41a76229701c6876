// The child windows that registered with the ribbon: their context kind, the texts their
// library builds the kind's categories with, and their callbacks. While a registered window is
// active the categories of its kind show under the kind's caption; the category last chosen
// for a kind comes back when a window of the kind is active again; when the last window of a
// kind goes, its categories hide.
#pragma once

#include "Korvant14/CommandStrings.h"
#include "KorvantCore/api/IFrameWindowViewers.h"

#include <QObject>

#include <map>
#include <span>
#include <unordered_map>
#include <vector>

class CRibbonBar;
class CRibbonCategory;
class QMdiSubWindow;
class QWidget;
struct RibbonLayoutEntry;

class ChildWindowRegistry : public QObject {
public:
    using Callback = IFrameWindowViewers::CategoryCallback;
    // The registry is the ribbon's child of this name.
    static constexpr const char* objectNameText = "ChildWindowRegistry";

    ChildWindowRegistry(CRibbonBar& ribbon, std::span<const RibbonLayoutEntry> table);

    using MenuCommand = IFrameWindowViewers::MenuCommand;

    // False when the window is registered for a kind already. Nothing shows until the window
    // is active; the first window of a kind to show then gives each command's button the drop-
    // down menu of its provider (a RibbonMenuProvider).
    bool RegisterChildWindow(QWidget* window, int kind, CommandStrings::ResourceModule module,
                             std::span<const MenuCommand> menus = {});
    // The registration's number; 0 when the same one exists already.
    unsigned RegisterChildCallback(QWidget* window, Callback callback, void* data);
    // The window became the active child: its kind's categories show, built on first need.
    bool ShowChildWindowContext(QWidget* window);
    // The window was left for `next` (null: none) or goes; `keepShown` keeps the categories.
    bool HideChildWindowContext(QWidget* window, QWidget* next, int kind, bool keepShown);
    // The active child's callbacks hear of the category now chosen; true when one handled it.
    bool OnRibbonCategoryChanged();
    // The kinds whose categories were built.
    const std::vector<int>& builtContextKinds() const { return builtKinds_; }

private:
    struct Record {
        int kind = 0;
        bool forKind = false;
        CommandStrings::ResourceModule module = nullptr;
        std::vector<MenuCommand> menus;
    };
    struct Registration {
        unsigned number;
        QWidget* window;
        Callback callback;
        void* data;
    };

    void watch(QWidget* window);
    void activated(QMdiSubWindow* next);
    void destroyed(QWidget* window);
    bool BuildContextCategories(CommandStrings::ResourceModule module, int kind);
    void ActivateCategoryForKind(int kind);

    CRibbonBar& ribbon_;
    std::span<const RibbonLayoutEntry> table_;
    std::unordered_map<QWidget*, Record> records_;
    std::vector<Registration> callbacks_;
    unsigned nextRegistration_ = 1;
    std::vector<int> builtKinds_;
    std::map<int, std::vector<QWidget*>> kindWindows_;
    std::map<int, CRibbonCategory*> remembered_;
    std::map<int, CRibbonCategory*> fallback_;
    QWidget* active_ = nullptr;
};
