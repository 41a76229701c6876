/*
 * Fills a menu bar from the layout of a menu id and asks the dialog for the state of its items.
 * create() attaches the bar and loads it; before that, SetMenuID() only stores the id. Each
 * command item carries its number as a property, which the state updates and findCommand() read
 * back.
 */
#include "KorvantUI/framework/CDialogMenu.h"

#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantUI/framework/CTestCmdUI.h"
#include "KorvantUI/framework/DialogIF.h"
#include "KorvantUI/framework/DialogMenus.h"

#include <QMenu>

namespace {

constexpr const char* commandProperty = "korvantCommand";

// An action without the property, such as a separator, gives 0, the number the layouts use for "no
// command".
int commandOf(const QAction& action) {
    return action.property(commandProperty).toInt();
}

} // namespace

CDialogMenu::CDialogMenu(QWidget& owner, DialogMenuCommands commands, int menuId,
                         LayoutLookup lookup)
    : owner_(owner), commands_(std::move(commands)), lookup_(lookup ? lookup : &DialogMenus::find),
      menuId_(menuId) {
    // Keeps the bar inside the dialog on platforms that would move it to a shared system menu bar.
    setNativeMenuBar(false);
    hide();
}

void CDialogMenu::SetMenuID(int menuId) {
    if (menuId == menuId_)
        return;
    menuId_ = menuId;
    idChanged_ = true;
    LoadMenuW();
}

void CDialogMenu::create() {
    setParent(&owner_);
    created_ = true;
    LoadMenuW();
    if (menuId_)
        show();
}

void CDialogMenu::LoadMenuW() {
    // A filled bar is rebuilt only after a change of id, so repeated calls do not double the
    // items.
    if (!created_ || !menuId_ || (IsMenuLoaded() && !idChanged_))
        return;
    clear();
    // Cleared before the lookup: an id without layout leaves the bar empty, and an empty bar is
    // looked up again at the next call.
    idChanged_ = false;
    const DialogMenuLayout* layout = lookup_(menuId_);
    if (!layout)
        return;
    VantrixAPI* facade = DialogIF::facade();
    bool only3D = facade && facade->is3DOnlyModel();
    bool firstPopup = true;
    for (const DialogMenuPopup& popup : layout->popups) {
        QMenu* menu = addMenu(QString::fromStdU16String(popup.title));
        // Only the first pop-up loses the 3D location item, and only in its top level, since
        // addItems() passes false on to submenus.
        addItems(*menu, popup.items, firstPopup && only3D);
        firstPopup = false;
    }
}

void CDialogMenu::addItems(QMenu& menu, std::span<const DialogMenuItem> items, bool without3D) {
    for (const DialogMenuItem& item : items) {
        // A row without a command is a submenu when it has items and a separator when it has none;
        // a row with a command is a plain item.
        if (!item.command && !item.submenu.empty()) {
            addItems(*menu.addMenu(QString::fromStdU16String(item.text)), item.submenu, false);
            continue;
        }
        if (!item.command) {
            menu.addSeparator();
            continue;
        }
        if (without3D && item.command == DialogMenus::open3DLocationCommand)
            continue;
        QAction* action = menu.addAction(QString::fromStdU16String(item.text));
        action->setProperty(commandProperty, item.command);
        int command = item.command;
        QObject::connect(action, &QAction::triggered, this,
                         [this, command] { commands_.run(command); });
    }
    // The recursion connects each submenu too, so it refreshes as it opens; that is why
    // updateItems() passes over actions that hold a menu.
    QObject::connect(&menu, &QMenu::aboutToShow, this, [this, &menu] { updateItems(menu); });
}

void CDialogMenu::updateItems(QMenu& popup) {
    for (QAction* action : popup.actions()) {
        if (action->isSeparator() || action->menu())
            continue;
        CTestCmdUI probe(commandOf(*action));
        commands_.update(probe);
        action->setEnabled(probe.enabled());
        // An item becomes checkable only once the dialog has set its check state, so plain
        // commands show no check mark.
        if (probe.checkChanged()) {
            action->setCheckable(true);
            action->setChecked(probe.checked());
        }
        if (!probe.text().isEmpty())
            action->setText(probe.text());
    }
}

void CDialogMenu::updateAll() {
    for (QAction* top : actions())
        if (QMenu* popup = top->menu())
            updateItems(*popup);
}

QAction* CDialogMenu::findCommand(int command) const {
    for (QAction* top : actions())
        if (QMenu* menu = top->menu())
            if (QAction* found = findIn(*menu, command))
                return found;
    return nullptr;
}

QAction* CDialogMenu::findIn(const QMenu& menu, int command) {
    // Goes depth first: a submenu is searched before the items after it, and the first match wins.
    for (QAction* action : menu.actions()) {
        if (QMenu* submenu = action->menu()) {
            if (QAction* found = findIn(*submenu, command))
                return found;
        } else if (commandOf(*action) == command) {
            return action;
        }
    }
    return nullptr;
}
