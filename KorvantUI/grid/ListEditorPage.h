// The "Contents" page on which an object dialog shows and edits one of its lists: a menu bar
// for the list's commands over the list's group view. The page holds one user of its own link
// (the list's, or none: then every call names the owning dialog's object); the group view
// shows the list through the core's table editor, and the menu bar's commands and states come
// from that editor.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CBasePropertyPage.h"

#include <QPointer>

class CDialogMenu;
class ListViewGroupe;
class ObjLink;

class KORVANT_UI_API ListEditorPage : public CBasePropertyPage {
public:
    static constexpr int menuId = 1435;
    // The menu bar's height at 96 dots an inch.
    static constexpr int menuBarHeight = 23;

    // Adds a user of the link, which may be null.
    explicit ListEditorPage(ObjLink* listLink);
    ~ListEditorPage() override;

    ObjLink* getListEditorPageObjLink() const { return link_; }
    // The page's own link, else the owning dialog's.
    ObjLink* getObjLink() const;
    // Null before the page is created.
    CDialogMenu* getMenu() const { return menuBar_; }
    ListViewGroupe* groupView() const;

    // The table editor's code of a menu item; 0 for an item it does not know.
    static int menuItemIDToID(int id);
    // Every item of the menu bar as the table editor shows it.
    void updateMenu();

protected:
    // The menu bar and the group view, whose table view shows the page's context menu and
    // sends its commands to the dialog.
    bool OnInitDialog() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void onMenuCommand(int command);
    void arrange();

    ObjLink* link_;
    QPointer<ListViewGroupe> group_;
    CDialogMenu* menuBar_ = nullptr;
};
