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

struct CommandRange {
    unsigned first;
    unsigned last;
};

constexpr CommandRange contextMenuCommands[] = {
    {34381, 34391}, {34394, 34397}, {34400, 34405}, {34421, 34432}, {34476, 34553}, {34627, 34627},
};

using Rule = CommandRule;

constexpr Rule::Condition always{Rule::always};
constexpr Rule::Condition unchecked{Rule::never};
constexpr Rule::Condition exists{Rule::objectExists};
constexpr Rule::Condition withOrigin{Rule::hasOrigin};
constexpr Rule::Condition graphicsMode{Rule::flag, 19};

constexpr Rule::Condition flag(int number) {
    return {Rule::flag, number};
}

constexpr Rule::Condition selection{Rule::selection};
constexpr Rule::Condition selectedObject{Rule::selectedObject};
constexpr Rule::Condition iconOrCurve{Rule::selectedIconOrCurve};

constexpr Rule networkRules[] = {
    // The commands on the selection.
    {34148, 34149, selection, unchecked}, // cut, copy
    {34157, 34157, selection, unchecked},
    {34164, 34164, selection, unchecked},
    {34166, 34171, selection, unchecked},
    {34176, 34177, selection, unchecked},
    {34330, 34331, selection, unchecked}, // to the front, to the back
    {34610, 34610, selection, unchecked},
    {34151, 34151, {Rule::selectionOrFlag, 19}, unchecked}, // delete
    {34158, 34163, selectedObject, unchecked},
    {34178, 34178, selectedObject, unchecked},
    {34223, 34223, {Rule::selectedPanelCarrier}, unchecked},
    {34324, 34324, selectedObject, unchecked},
    {34609, 34609, selectedObject, unchecked},
    {34328, 34328, {Rule::selectedFrame}, unchecked}, // down one level
    {34172, 34175, iconOrCurve, unchecked},
    {34179, 34180, iconOrCurve, unchecked},
    {34379, 34379, {Rule::selectedIcon}, unchecked},
    {34181, 34181, flag(12), unchecked}, // zoom in
    {34183, 34183, flag(13), unchecked}, // zoom out
    {34192, 34192, always, flag(0)},
    {34193, 34193, always, flag(1)},
    {34299, 34299, always, flag(2)},
    {34194, 34194, always, flag(3)},
    {34195, 34195, always, flag(4)},
    {34197, 34197, always, flag(5)},
    {34198, 34198, always, flag(6)},
    {34199, 34199, always, flag(7)},
    {34576, 34576, always, flag(8)},
    {34200, 34200, always, flag(9)},
    {34209, 34209, always, flag(10)},
    {34346, 34346, always, graphicsMode},
    {34348, 34348, graphicsMode, unchecked},
    {34352, 34353, graphicsMode, unchecked},
    {34358, 34359, graphicsMode, unchecked},
    {34367, 34367, {Rule::flagAndOrigin, 19}, flag(27)}, // inherit vector graphics
    // The drawing tools: select, line, rectangle, arc, filled rectangle, filled arc, text.
    {34356, 34356, graphicsMode, flag(26)},
    {34343, 34343, graphicsMode, flag(20)},
    {34344, 34344, graphicsMode, flag(21)},
    {34345, 34345, graphicsMode, flag(22)},
    {34354, 34354, graphicsMode, flag(23)},
    {34355, 34355, graphicsMode, flag(24)},
    {34347, 34347, graphicsMode, flag(25)},
    // Open origin; open class, of the frame or to its class.
    {34153, 34153, {Rule::originOrSelected}, unchecked},
    {34155, 34156, {Rule::notClassOrSelected}, unchecked},
    // The inherited settings: view options, menus, background colour, replacement mode.
    {34203, 34203, withOrigin, flag(11)},
    {34185, 34185, withOrigin, flag(14)},
    {34187, 34187, withOrigin, flag(15)},
    {34189, 34189, withOrigin, flag(16)},
    {34212, 34212, withOrigin, flag(17)},
    // The user-defined ribbon tab and context menu, unless inherited.
    {34184, 34184, {Rule::notFlag, 14}, unchecked},
    {34186, 34186, {Rule::notFlag, 15}, unchecked},
    // Merge and exchange, one of the two.
    {34210, 34210, always, flag(18)},
    {34211, 34211, always, {Rule::notFlag, 18}},
    {34218, 34218, always, {Rule::runningAnimated}},
    {34219, 34219, always, {Rule::runningFast}},
    {34326, 34326, exists, flag(30)},
    {34604, 34607, always, unchecked},
    // The commands of an existing frame.
    {34165, 34165, exists, unchecked},
    {34555, 34555, exists, unchecked},
    {34152, 34152, exists, unchecked},
    {34182, 34182, exists, unchecked},
    {34190, 34191, exists, unchecked},
    {34371, 34371, exists, unchecked},
    {34202, 34202, exists, unchecked},
    {34188, 34188, exists, unchecked},
    {34556, 34556, exists, unchecked},
    {34204, 34204, exists, unchecked},
    {34323, 34323, exists, unchecked},
    {34205, 34208, exists, unchecked},
    {34357, 34357, exists, unchecked},
    {3502, 3502, exists, unchecked},
    {34213, 34216, exists, unchecked},
    {34220, 34220, exists, unchecked},
    {34381, 34391, exists, unchecked},
    {34627, 34627, exists, unchecked},
    {34394, 34395, exists, unchecked},
    {34397, 34397, exists, unchecked},
    {34400, 34432, exists, unchecked},
    {34476, 34553, exists, unchecked},
    {34572, 34572, exists, unchecked},
};

} // namespace

bool CNetworkFrame::onCommand(unsigned command, bool fromAccelerator) {
    VantrixAPI* facade = DialogIF::facade();
    if (facade && inqObjLink() && facade->OnNetworkCommand(inqObjLink(), command, fromAccelerator))
        return true;
    if (CViewChildFrame::onCommand(command, fromAccelerator))
        return true;
    // The entries of the frame's context menus that neither handled go to the frame as events
    // of its view.
    const bool fromContextMenu =
        std::any_of(std::begin(contextMenuCommands), std::end(contextMenuCommands),
                    [command](const CommandRange& range) {
                        return command >= range.first && command <= range.last;
                    });
    if (!fromContextMenu || !facade || !inqObjLink())
        return false;
    facade->OnNetworkEvent(inqObjLink(), this, view(), static_cast<int>(command));
    return true;
}

CNetworkFrame::CommandState CNetworkFrame::commandState(unsigned command) const {
    const CommandRule* rule = CommandRule::find(networkRules, command);
    return rule ? stateBy(*rule) : CViewChildFrame::commandState(command);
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
    if (!CViewChildFrame::createClient() || !registerRibbonContext(s_nRibbonContextID))
        return false;
    IFrameWindowViewers* shell = DialogIF::shellServices();
    return !shell || !shell->GetRibbonBar() ||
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
