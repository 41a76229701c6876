#include "KorvantUI/objectdialogs/pages/CNwLockoutZoneResources.h"

#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantUI/framework/DialogIF.h"

#include <QAction>
#include <QMenu>

void CNwLockoutZoneResources::createGridMenuItems(QMenu& menu, int col, int row) {
    CObjectPathsPage::createGridMenuItems(menu, col, row);
    menu.addSeparator();
    menu.addAction(QStringLiteral("Show Objects"))->setData(showMembersCommand);
}

bool CNwLockoutZoneResources::onGridMenuCommand(int command, int col, int row) {
    if (command != showMembersCommand)
        return CObjectPathsPage::onGridMenuCommand(command, col, row);
    invokeOwnerAttribute(this, actionShowMembers, false);
    return true;
}

bool CNwLockoutZoneResources::mayAsk(const std::string& path) const {
    VantrixAPI* facade = DialogIF::facade();
    return facade && facade->IsValidPath(getOwnerObjLink(this), path.c_str(), nullptr);
}
