// The menu bar under a dialog's caption, built from the menu of its id. Its items hand their
// commands to the dialog, which also decides, as each pop-up opens, which are enabled and
// checked. In a 3D-only model "Open 3D Location" is left out.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/DialogMenus.h"

#include <QMenuBar>

#include <functional>
#include <span>

class CTestCmdUI;
struct DialogMenuLayout;

// What the bar asks of its dialog: to run a command, and the state of an item as it shows.
struct DialogMenuCommands {
    std::function<void(int command)> run;
    std::function<void(CTestCmdUI& probe)> update;
};

class KORVANT_UI_API CDialogMenu : public QMenuBar {
public:
    // Where the layout of a menu id is found; null for an id without layout.
    using LayoutLookup = const DialogMenuLayout* (*)(int menuId);

    // The object dialogs' menus unless the dialog brings its own lookup.
    CDialogMenu(QWidget& owner, DialogMenuCommands commands, int menuId,
                LayoutLookup lookup = nullptr);

    // A different id is loaded at once once the bar exists.
    void SetMenuID(int menuId);
    int GetMenuID() const { return menuId_; }
    bool IsMenuLoaded() const { return !actions().isEmpty(); }
    // Makes the bar a child of the dialog and loads its menu.
    void create();
    bool isCreated() const { return created_; }
    // Every item as the dialog decides, without waiting for its pop-up to open.
    void updateAll();
    // The item of the command, or null.
    QAction* findCommand(int command) const;

private:
    void LoadMenuW();
    // The items, submenus among them, without the 3D location when asked.
    void addItems(QMenu& menu, std::span<const DialogMenuItem> items, bool without3D);
    void updateItems(QMenu& popup);
    static QAction* findIn(const QMenu& menu, int command);

    QWidget& owner_;
    DialogMenuCommands commands_;
    LayoutLookup lookup_;
    int menuId_;
    bool created_ = false;
    bool idChanged_ = true;
};
