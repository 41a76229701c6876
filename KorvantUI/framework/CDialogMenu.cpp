#include "KorvantUI/framework/CDialogMenu.h"

#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantUI/framework/CTestCmdUI.h"
#include "KorvantUI/framework/DialogIF.h"
#include "KorvantUI/framework/DialogMenus.h"

#include <QMenu>

namespace {

constexpr const char* commandProperty = "korvantCommand";

int commandOf(const QAction& action) {
    return action.property(commandProperty).toInt();
}

} // namespace

CDialogMenu::CDialogMenu(QWidget& owner, DialogMenuCommands commands, int menuId,
                         LayoutLookup lookup)
    : owner_(owner), commands_(std::move(commands)), lookup_(lookup ? lookup : &DialogMenus::find),
      menuId_(menuId) {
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
    if (!created_ || !menuId_ || (IsMenuLoaded() && !idChanged_))
        return;
    clear();
    idChanged_ = false;
    const DialogMenuLayout* layout = lookup_(menuId_);
    if (!layout)
        return;
    VantrixAPI* facade = DialogIF::facade();
    bool only3D = facade && facade->is3DOnlyModel();
    bool firstPopup = true;
    for (const DialogMenuPopup& popup : layout->popups) {
        QMenu* menu = addMenu(QString::fromStdU16String(popup.title));
        for (const DialogMenuItem& item : popup.items) {
            if (!item.command) {
                menu->addSeparator();
                continue;
            }
            if (firstPopup && only3D && item.command == DialogMenus::open3DLocationCommand)
                continue;
            QAction* action = menu->addAction(QString::fromStdU16String(item.text));
            action->setProperty(commandProperty, item.command);
            int command = item.command;
            QObject::connect(action, &QAction::triggered, this,
                             [this, command] { commands_.run(command); });
        }
        QObject::connect(menu, &QMenu::aboutToShow, this, [this, menu] { updateItems(*menu); });
        firstPopup = false;
    }
}

void CDialogMenu::updateItems(QMenu& popup) {
    for (QAction* action : popup.actions()) {
        if (action->isSeparator())
            continue;
        CTestCmdUI probe(commandOf(*action));
        commands_.update(probe);
        action->setEnabled(probe.enabled());
        if (probe.checkChanged()) {
            action->setCheckable(true);
            action->setChecked(probe.checked());
        }
        if (!probe.text().isEmpty())
            action->setText(probe.text());
    }
}

QAction* CDialogMenu::findCommand(int command) const {
    for (QAction* top : actions())
        if (QMenu* menu = top->menu())
            for (QAction* action : menu->actions())
                if (commandOf(*action) == command)
                    return action;
    return nullptr;
}
