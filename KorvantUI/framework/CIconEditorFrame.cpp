/*
 * Routes commands, ribbon tabs and closing between the user and the core. commandState derives
 * from the state word and the current tool whether a command is enabled and checked; onCommand
 * asks it first, then picks a tool, flips the animation numbers or hands the command to the core.
 * What the core does not take goes on to the base class. The core may be absent, so its pointer is
 * tested before use.
 */
#include "KorvantUI/framework/CIconEditorFrame.h"

#include "KorvantCore/api/IFrameWindowViewers.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantUI/framework/CIconEditorDlg.h"
#include "KorvantUI/framework/CIconEditorGrid.h"
#include "KorvantUI/framework/DialogIF.h"

#include <QApplication>
#include <QCloseEvent>

#include <array>
#include <utility>

namespace {

using Frame = CIconEditorFrame;

// The tool each tool command selects.
constexpr std::array<std::pair<unsigned, int>, 14> toolCommands = {{
    {34287, 0},
    {34288, 1},
    {34289, 2},
    {34290, 3},
    {34291, 4},
    {34292, 5},
    {34293, 6},
    {34285, 7},
    {34295, 9},
    {34274, 10},
    {34275, 11},
    {34276, 12},
    {34296, 13},
    {34297, 14},
}};

// True when all of the given bits are set in state. With bits = 0 it holds for any state, which
// commandState uses for tool 14.
bool all(std::uint32_t state, std::uint32_t bits) {
    return (state & bits) == bits;
}

// The data pointer is the frame that createClient registered, so it must be cast back to exactly
// that type.
void ribbonCategoryChosen(IFrameWindowViewers::Window*, IFrameWindowViewers::RibbonBar*,
                          int category, void* data) {
    static_cast<CIconEditorFrame*>(data)->categoryChosen(category);
}

} // namespace

CIconEditorFrame::CIconEditorFrame(ObjLink* link)
    : CViewChildFrame(link), dialog_(new CIconEditorDlg(*this)) {
    setMinimumSize(minimumTrackSize);
    resize(minimumTrackSize);
    setWidget(dialog_);
}

// The base class comes first. A missing shell or ribbon bar is no failure, the window just gets no
// category calls; a refused registration is one.
bool CIconEditorFrame::createClient() {
    if (!CViewChildFrame::createClient() || !registerRibbonContext(s_nRibbonContextID))
        return false;
    IFrameWindowViewers* shell = DialogIF::shellServices();
    return !shell || !shell->GetRibbonBar() ||
           shell->RegisterChildCallback(reinterpret_cast<IFrameWindowViewers::Window*>(this),
                                        &ribbonCategoryChosen, this);
}

void CIconEditorFrame::categoryChosen(int category) {
    VantrixAPI* facade = DialogIF::facade();
    switch (category) {
    case editCategory:
    case animationCategory:
        // The mode commands go straight to the core, not through onCommand, and the mode bit is
        // not touched here.
        if (facade)
            facade->OnIconEditorCommand(category == editCategory ? 34283 : 34284, false);
        break;
    case generalCategory:
        // No entry of toolCommands selects this tool, so none of the tool buttons is checked while
        // it is current. The cross cursor stays until a tool command unsets it.
        tool_ = generalTool;
        if (facade)
            facade->IconEditorToolChosen(generalTool);
        dialog_->grid().setCursor(Qt::CrossCursor);
        break;
    default:
        break;
    }
}

// A close that arrives while the window is already being destroyed goes straight to the base
// class, so the core is not asked again.
void CIconEditorFrame::closeEvent(QCloseEvent* event) {
    // The core asks about unapplied changes and agrees by closing the window itself.
    if (!isBeingDestroyed()) {
        if (VantrixAPI* facade = DialogIF::facade()) {
            facade->OnIconEditorCancel();
            // The call above can start the destruction, so the flag is read a second time: still
            // false means the close was refused and the window stays.
            if (!isBeingDestroyed()) {
                event->ignore();
                return;
            }
        }
    }
    CViewChildFrame::closeEvent(event);
}

void CIconEditorFrame::nameTyped(const std::string& name) {
    if (VantrixAPI* facade = DialogIF::facade())
        facade->IconEditorNameTyped(name.c_str());
}

bool CIconEditorFrame::onCommand(unsigned command, bool fromAccelerator) {
    if (!commandState(command).enabled)
        return CViewChildFrame::onCommand(command, fromAccelerator);
    for (auto [id, tool] : toolCommands)
        if (id == command) {
            // Set before the core is told and even without one, so commandState shows the new tool
            // as checked at once.
            tool_ = tool;
            dialog_->grid().unsetCursor();
            if (VantrixAPI* facade = DialogIF::facade())
                facade->IconEditorToolChosen(tool);
            return true;
        }
    if (command == aniNumbersCommand) {
        s_aniNumbersChecked = !s_aniNumbersChecked;
        dialog_->grid().update();
        return true;
    }
    const bool shift = QApplication::keyboardModifiers() & Qt::ShiftModifier;
    // The swap follows the state check at the top, so the state of applyCommand decides for the
    // Shift form too.
    if (command == applyCommand && shift)
        command = applyAndCloseCommand;
    VantrixAPI* facade = DialogIF::facade();
    if (facade && facade->OnIconEditorCommand(static_cast<int>(command), false))
        return true;
    return CViewChildFrame::onCommand(command, fromAccelerator);
}

CIconEditorFrame::CommandState CIconEditorFrame::commandState(unsigned command) const {
    const std::uint32_t s = state_;
    // Drawing needs an own image and the icon mode: state 0 enables the tools 0 to 9 of the table,
    // bit 0 or bit 19 disables them.
    const bool drawTools = !(s & animationMode) && !(s & imageInherited);
    for (auto [id, tool] : toolCommands) {
        if (id != command)
            continue;
        bool enabled = drawTools;
        if (tool >= 10) {
            // Indexed by tool - 10, so the order must follow the tool numbers. Tool 13 takes
            // needs[3], linkable, and with animationMode needs bits 0 and 1, a state such as 3. A
            // further tool above 14 needs its own entry, or the index runs past the end.
            const std::uint32_t needs[] = {pointsPossible, linesPossible, linesPossible, linkable,
                                           0};
            enabled = (s & animationMode) && all(s, needs[tool - 10]);
        }
        return {enabled, tool_ == tool};
    }
    switch (command) {
    case 34281:
        return {(s & zoomIn) != 0, false};
    case 34282:
        return {(s & zoomOut) != 0, false};
    case 34283:
        return {true, !(s & animationMode)};
    case 34284:
        return {true, (s & animationMode) != 0};
    // Tool 8 has no entry in toolCommands, so onCommand passes this command to the core instead of
    // setting tool_.
    case 34294:
        return {!(s & animationMode), tool_ == 8};
    case 34298:
        return {(s & animationMode) || !(s & imageInherited), false};
    case 34573:
        return {(s & imageInheritable) && !(s & animationMode), (s & imageInherited) != 0};
    case aniNumbersCommand:
        return {true, s_aniNumbersChecked};
    case 34311:
        return {true, (s & transparent) != 0};
    // This command and 34258 are enabled together and show opposite check marks of the same bit.
    case 34312:
        return {(s & stateIconsChoosable) != 0, (s & stateIcons) != 0};
    case 34258:
        return {(s & stateIconsChoosable) != 0, !(s & stateIcons)};
    case 34319:
        return {(s & stateIconsChoosable) != 0, (s & stateIconsInherited) != 0};
    case 34363:
        return {(s & rotationChoosable) != 0, (s & rotation) != 0};
    case 34364:
        return {(s & rotationChoosable) != 0, (s & rotationInherited) != 0};
    case 34365:
        return {(s & orientationChoosable) != 0, (s & orientation) != 0};
    case 34366:
        return {(s & orientationChoosable) != 0, (s & orientationInherited) != 0};
    case 34317:
        return {(s & eventsSettable) != 0, false};
    case 34315:
    case 34316:
        return {(s & hasOrigin) != 0, false};
    // The state word has no bit for this check mark, so the core is asked each time.
    case replaceColorCommand: {
        VantrixAPI* facade = DialogIF::facade();
        return {!(s & imageInherited), facade && facade->IsIconEditorReplaceColorActive()};
    }
    case 34277:
    case 34305:
    case 34306:
    case 34362:
    case 34469:
        return {!(s & imageInherited), false};
    // Commands without a case, applyCommand among them, take their state from the base class.
    default:
        return CViewChildFrame::commandState(command);
    }
}
