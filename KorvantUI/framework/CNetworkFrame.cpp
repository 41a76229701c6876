#include "KorvantUI/framework/CNetworkFrame.h"

#include "KorvantCore/api/IFrameWindowViewers.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantUI/framework/CNetworkView.h"
#include "KorvantUI/framework/DialogIF.h"

#include <algorithm>
#include <iterator>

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

// A command that follows the frame's flags: enabled while one is set (-1: always), checked
// while another is (-1: never).
struct FlagRule {
    unsigned command;
    int enabledBy;
    int checkedBy;
};

constexpr int always = -1;
constexpr int never = -1;
constexpr int graphicsMode = 19;

constexpr FlagRule flagRules[] = {
    {34181, 12, never}, // zoom in
    {34183, 13, never}, // zoom out
    {34192, always, 0},
    {34193, always, 1},
    {34299, always, 2},
    {34194, always, 3},
    {34195, always, 4},
    {34197, always, 5},
    {34198, always, 6},
    {34199, always, 7},
    {34576, always, 8},
    {34200, always, 9},
    {34209, always, 10},
    {34346, always, graphicsMode},
    {34348, graphicsMode, never},
    {34352, graphicsMode, never},
    {34353, graphicsMode, never},
    {34358, graphicsMode, never},
    {34359, graphicsMode, never},
    // The drawing tools: select, line, rectangle, arc, filled rectangle, filled arc, text.
    {34356, graphicsMode, 26},
    {34343, graphicsMode, 20},
    {34344, graphicsMode, 21},
    {34345, graphicsMode, 22},
    {34354, graphicsMode, 23},
    {34355, graphicsMode, 24},
    {34347, graphicsMode, 25},
};

} // namespace

bool CNetworkFrame::onCommand(unsigned command, bool fromAccelerator) {
    VantrixAPI* facade = DialogIF::facade();
    if (facade && inqObjLink() && facade->OnNetworkCommand(inqObjLink(), command, fromAccelerator))
        return true;
    return CViewChildFrame::onCommand(command, fromAccelerator);
}

CNetworkFrame::CommandState CNetworkFrame::commandState(unsigned command) const {
    VantrixAPI* facade = DialogIF::facade();
    const auto rule = std::find_if(std::begin(flagRules), std::end(flagRules),
                                   [command](const FlagRule& r) { return r.command == command; });
    if (rule == std::end(flagRules))
        return {true, false};
    auto flag = [&](int number) {
        return facade && inqObjLink() && facade->IsNetworkFlagSet(inqObjLink(), number);
    };
    return {rule->enabledBy == always || flag(rule->enabledBy),
            rule->checkedBy != never && flag(rule->checkedBy)};
}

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

bool CNetworkFrame::createClient() {
    if (!CViewChildFrame::createClient())
        return false;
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
