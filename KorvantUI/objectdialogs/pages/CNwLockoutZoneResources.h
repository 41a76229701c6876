// The "Objects" page of a lockout zone's dialog: the paths of the objects the zone stops. A typed
// path is handed to the core only when it names an object; the core says whether the zone may
// stop it. The list's menu also offers to show the members selected in their frames.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/objectdialogs/pages/CObjectPathsPage.h"

class KORVANT_UI_API CNwLockoutZoneResources : public CObjectPathsPage {
public:
    static constexpr int actionShowMembers = 500;
    static constexpr int actionInheritChanged = 501;
    static constexpr int actionCheckName = 502;
    // The menu item that shows the members, the zone's own command for it.
    static constexpr int showMembersCommand = 34476;

    CNwLockoutZoneResources() : CObjectPathsPage(actionInheritChanged, actionCheckName) {}

    void createGridMenuItems(QMenu& menu, int col, int row) override;
    bool onGridMenuCommand(int command, int col, int row) override;

protected:
    bool mayAsk(const std::string& path) const override;
};
