// The menu bar under an object dialog's caption, built from the menu of its id. Its items hand
// their commands to the dialog, which also decides, as each pop-up opens, which are enabled
// and checked. In a 3D-only model "Open 3D Location" is left out.
#pragma once

#include "KorvantUI/KorvantUIExport.h"

#include <QMenuBar>

class CVantrixDialog;

class KORVANT_UI_API CDialogMenu : public QMenuBar {
public:
    CDialogMenu(CVantrixDialog& owner, int menuId);

    // A different id is loaded at once once the bar exists.
    void SetMenuID(int menuId);
    int GetMenuID() const { return menuId_; }
    bool IsMenuLoaded() const { return !actions().isEmpty(); }
    // Makes the bar a child of the dialog and loads its menu.
    void create();
    bool isCreated() const { return created_; }
    // The item of the command, or null.
    QAction* findCommand(int command) const;

private:
    void LoadMenuW();
    void updateItems(QMenu& popup);

    CVantrixDialog& owner_;
    int menuId_;
    bool created_ = false;
    bool idChanged_ = true;
};
