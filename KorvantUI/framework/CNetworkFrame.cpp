#include "KorvantUI/framework/CNetworkFrame.h"

#include "KorvantCore/api/IFrameWindowViewers.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantUI/framework/CNetworkView.h"
#include "KorvantUI/framework/DialogIF.h"

namespace {

IFrameWindowViewers::Window* windowOf(QWidget* widget) {
    return reinterpret_cast<IFrameWindowViewers::Window*>(widget);
}

// The ribbon chose a category while the frame's window is active.
void categoryChosen(IFrameWindowViewers::Window*, IFrameWindowViewers::RibbonBar*, int category,
                    void* data) {
    auto* frame = static_cast<CNetworkFrame*>(data);
    VantrixAPI* facade = DialogIF::facade();
    IFrameWindowViewers* shell = DialogIF::shellServices();
    if (facade && frame->inqObjLink())
        facade->OnNetworkEvent(frame->inqObjLink(), frame, shell ? shell->mainWindow() : nullptr,
                               category == CNetworkFrame::vectorGraphicsCategory
                                   ? CNetworkFrame::vectorGraphicsEvent
                                   : CNetworkFrame::leaveGraphicsEvent);
}

} // namespace

CNetworkFrame::CNetworkFrame(ObjLink* link) : CViewChildFrame(link) {
    setMinimumSize(minimumTrackSize);
    resize(defaultSize);
    QObject::connect(this, &QMdiSubWindow::windowStateChanged, this,
                     [this](Qt::WindowStates oldState, Qt::WindowStates newState) {
                         activationChanged(oldState, newState);
                     });
}

CNetworkFrame::~CNetworkFrame() {
    // The core lets the window go while its view still exists.
    if (CNetworkView* shown = view())
        shown->reportDestroyed();
}

CNetworkView* CNetworkFrame::view() const {
    return dynamic_cast<CNetworkView*>(widget());
}

bool CNetworkFrame::registerWithRibbon() {
    IFrameWindowViewers* shell = DialogIF::shellServices();
    // Without a ribbon there are no context tabs to show.
    if (!shell || !shell->GetRibbonBar())
        return true;
    // The ribbon builds the frame's categories with this library's texts.
    const auto texts = reinterpret_cast<const void*>(&DialogIF::LoadString);
    return shell->RegisterChildWindow(windowOf(this), s_nRibbonContextID, texts, nullptr, 0) &&
           shell->RegisterChildCallback(windowOf(this), &categoryChosen, this);
}

void CNetworkFrame::activationChanged(Qt::WindowStates oldState, Qt::WindowStates newState) {
    const bool wasActive = oldState & Qt::WindowActive;
    const bool isActive = newState & Qt::WindowActive;
    if (wasActive == isActive)
        return;
    IFrameWindowViewers* shell = DialogIF::shellServices();
    if (isActive) {
        if (shell)
            shell->SetActiveMDIChild(windowOf(this));
        return;
    }
    VantrixAPI* facade = DialogIF::facade();
    if (facade && inqObjLink() && !isBeingDestroyed())
        facade->OnNetworkEvent(inqObjLink(), this, shell ? shell->mainWindow() : nullptr,
                               leaveGraphicsEvent);
}
