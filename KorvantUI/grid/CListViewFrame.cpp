#include "KorvantUI/grid/CListViewFrame.h"

#include "KorvantCore/api/IFrameWindowViewers.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantUI/framework/DialogIF.h"
#include "KorvantUI/grid/ListViewGrp.h"

CListViewFrame::CListViewFrame(ObjLink* link) : CViewChildFrame(link) {
    resize(defaultSize);
    setMinimumSize(minimumTrackSize);
}

ListViewGrp* CListViewFrame::group() const {
    return qobject_cast<ListViewGrp*>(widget());
}

ListView* CListViewFrame::view() const {
    ListViewGrp* shown = group();
    return shown ? shown->view() : nullptr;
}

bool CListViewFrame::onCommand(unsigned command, bool fromAccelerator) {
    VantrixAPI* facade = DialogIF::facade();
    if (facade && inqObjLink()) {
        if (command == closeCommand) {
            // Through the close, which asks the core.
            close();
            return true;
        }
        if (command >= firstCoreMenuItem && command <= lastCoreMenuItem &&
            facade->ListHandleContextMenu(inqObjLink(),
                                          static_cast<int>(command - firstCoreMenuItem + 1)))
            return true;
    }
    return CViewChildFrame::onCommand(command, fromAccelerator);
}

bool CListViewFrame::createClient() {
    if (!CViewChildFrame::createClient())
        return false;
    IFrameWindowViewers* shell = DialogIF::shellServices();
    // Without a ribbon there are no context tabs to show.
    if (!shell || !shell->GetRibbonBar())
        return true;
    const auto texts = reinterpret_cast<const void*>(&DialogIF::LoadString);
    return shell->RegisterChildWindow(reinterpret_cast<IFrameWindowViewers::Window*>(this),
                                      s_nRibbonContextID, texts, nullptr, 0);
}
