// The menus and accelerator tables of the object dialogs as data: which menu the dialog of a
// template carries, the pop-ups of each menu with their commands, and the keys of each
// accelerator table.
#pragma once

#include "KorvantUI/KorvantUIExport.h"

#include <QKeyCombination>

#include <span>

struct DialogMenuItem {
    int command; // 0: a separator, or the title of a submenu
    const char16_t* text;
    std::span<const DialogMenuItem> submenu = {};
};

struct DialogMenuPopup {
    const char16_t* title;
    std::span<const DialogMenuItem> items;
};

struct DialogMenuLayout {
    int id;
    std::span<const DialogMenuPopup> popups;
};

struct DialogAccelerator {
    QKeyCombination key;
    int command;
};

class KORVANT_UI_API DialogMenus {
public:
    // The menu of the dialog template; 0 for a template without menu bar.
    static int menuForTemplate(int templateId);
    // Null for a menu id without layout.
    static const DialogMenuLayout* find(int menuId);
    // The keys of the accelerator table; none for an id without table.
    static std::span<const DialogAccelerator> accelerators(int tableId);

    // The command of the menu item that opens an object's 3D location.
    static constexpr int open3DLocationCommand = 3822;
};
