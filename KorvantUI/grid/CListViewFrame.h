// The MDI child window in which a list or table of the model is shown and edited (ribbon
// window kind 4). It is a thin view: it owns its windows (the group view with the edit line and
// the table view) but places, paints and decides nothing itself; every paint request, input
// message, scroll, edit and command goes to the core's table editor through the facade with
// the window's link.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CViewChildFrame.h"
#include "KorvantUI/grid/ListHost.h"

#include <QSize>

class ListView;
class ListViewGrp;

class KORVANT_UI_API CListViewFrame : public CViewChildFrame, public ListHost {
public:
    static constexpr int s_nRibbonContextID = 4;
    static constexpr QSize defaultSize{150, 400};
    static constexpr QSize minimumTrackSize{240, 200};
    // "Close the list."
    static constexpr unsigned closeCommand = 34113;
    // The items the core adds to the table view's context menu.
    static constexpr unsigned firstCoreMenuItem = 34629;
    static constexpr unsigned lastCoreMenuItem = 34643;

    // Takes over one user of the link.
    explicit CListViewFrame(ObjLink* link);

    // The frame's command of a key (its accelerators), or 0.
    static unsigned acceleratorCommand(int key, Qt::KeyboardModifiers modifiers);

    ObjLink* listLink() const override { return inqObjLink(); }
    bool listClosing() const override { return isBeingDestroyed(); }

    ListViewGrp* group() const;
    ListView* view() const;

    // The close command asks the core; the list commands go to the core by their codes, the
    // core's context-menu items as 1 to 15; the rest as any child window's.
    bool onCommand(unsigned command, bool fromAccelerator) override;
    // The table editor gives the states of the list commands it decides; the rest are any
    // child window's.
    CommandState commandState(unsigned command) const override;

protected:
    // The child window's client, then the registration with the ribbon as window kind 4.
    bool createClient() override;
};
