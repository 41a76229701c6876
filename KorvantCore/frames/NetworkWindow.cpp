// The frame's window: opening, placing and closing it, its record, zoom, scrolling, the pending
// update rectangle, and the painting of the frame's contents into it and into pictures.
#include "KorvantBase/TextConversion.h"
#include "KorvantCore/api/IFrameWindowViewers.h"
#include "KorvantCore/attributes/HierarchyWindows.h"
#include "KorvantCore/displays/NwDigitDpy.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/frames/DrawRecord.h"
#include "KorvantCore/frames/FrameView.h"
#include "KorvantCore/frames/FrameWindowRecord.h"
#include "KorvantCore/frames/FrameWindows.h"
#include "KorvantCore/frames/MouseGrab.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/frames/NwArc.h"
#include "KorvantCore/frames/ZoomSteps.h"
#include "KorvantCore/graphics/GraphicDialogs.h"
#include "KorvantCore/graphics/GraphicEditor.h"
#include "KorvantCore/graphics/NwGraphicBaseContainer.h"
#include "KorvantCore/objects/ObjCommand.h"
#include "KorvantCore/objects/ObjectDialogWindows.h"
#include "KorvantCore/objects/ObjectNavigation.h"
#include "KorvantCore/objects/Palete.h"
#include "KorvantCore/reports/BaseMenu.h"
#include "KorvantCore/reports/MenuDefinitionEditor.h"
#include "KorvantCore/reports/StatisticsReport.h"
#include "KorvantCore/reports/UserMenu.h"
#include "KorvantCore/startup/PredestSettings.h"
#include "KorvantCore/util/MessageBox.h"
#include "KorvantCore/util/ResMessage.h"
#include "platform/ui/KeyboardState.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

// The frame's structure and inheritance windows.
constexpr std::uint32_t hierarchyStructureCommand = 34604;
constexpr std::uint32_t hierarchyInheritanceCommand = 34605;
// The observers of the selected objects, or of the frame when none is selected.
constexpr std::uint32_t observersCommand = 3502;
constexpr std::uint32_t selectionObserversCommand = 34610;
// The controls of the selected objects, or of the frame when none is selected.
constexpr std::uint32_t controlsCommand = 34204;
constexpr std::uint32_t selectionControlsCommand = 34609;
// The frame's own navigation, as its dialog's: its location, its class, its 3D view.
constexpr std::uint32_t openLocationCommand = 34152;
constexpr std::uint32_t goToClassCommand = 34156;
constexpr std::uint32_t openIn3DCommand = 34146;
// The statistics report of the selected objects, or of the frame when none is selected.
constexpr std::uint32_t statisticsReportCommand = 34606;
constexpr std::int32_t defaultRight = 550;
constexpr std::int32_t defaultBottom = 400;
// The part of a view's client size that a page scroll keeps in sight.
constexpr int pageOverlap = 20;
// The green dashes around a section's content rectangle.
constexpr std::uint32_t sectionBorderColor = 0x00AA00;

// The frames with an open window, in the order they opened.
std::vector<Network*> openFrames;
// The frame whose user menu the user-defined tab was last given; the tab reads its definition.
const Network* userTabFrame = nullptr;
// Set while updateScrollSizes() runs. It is one flag for all frames, so a nested call returns at
// once, whichever window it is for.
bool updatingScrollSizes = false;
// Set by paintContents() for whichever frame is being painted, and read through
// paintingInProgress().
bool paintingContents = false;
// One buffer serves all windows in turn, so it may still hold the pixels of another window when a
// painting starts.
std::unique_ptr<DeviceContext> offscreen;

// Cuts at the upper limit only, so that a large value cannot wrap when it is narrowed to 16 bits.
// A caller that needs a lower bound sets it first.
std::int16_t capped(std::int32_t value) {
    return static_cast<std::int16_t>(std::min(value, Network::extentLimit));
}

// The selected objects of the frame join the statistics report; the frame itself without a
// selection.
void showStatisticsReportOfSelection(Network& frame) {
    std::vector<NwObj*> objects;
    for (std::int32_t i = 0; i < frame.childCount(); ++i)
        if (NwObj* child = frame.childAt(i); child->hasFlag(NwObj::flagSelected))
            objects.push_back(child);
    if (objects.empty())
        objects.push_back(&frame);
    StatisticsReport::showStatisticsReportFor(objects);
}

} // namespace

// No position, or one whose first value is unsetDialogValue, gives no placement. A position beyond
// the client area wraps round into it: with a client 1008 wide, an x of 1500 becomes 1500 % 1000 =
// 500, while an x below 10, negative ones included, goes to the left edge. A client of 8 units or
// fewer leaves the value as it is, since the divisor would be zero or negative.
std::optional<NwObj::Rect> Network::windowPlacement(std::optional<Pair> position,
                                                    std::optional<Pair> size,
                                                    DeviceContext::Size mdiClient) {
    if (!position || position->first == unsetDialogValue)
        return std::nullopt;
    std::int32_t x = position->first;
    std::int32_t y = position->second;
    if (x < 10)
        x = 0;
    else if (mdiClient.width - 8 > 0)
        x %= mdiClient.width - 8;
    // The remainder of signed division: a y from -12 to -1 stays.
    if (y < -12)
        y = 0;
    else if (mdiClient.height - 8 > 0)
        y %= mdiClient.height - 8;
    if (size && size->first != unsetDialogValue)
        return Rect{x, y, x + size->first, y + size->second};
    return Rect{x, y, defaultRight, defaultBottom};
}

bool Network::createDialog() {
    FrameWindows* windows = FrameWindows::installed();
    if (!windows)
        return false;
    // A frame that holds no place of its own opens where its origin would.
    const std::optional<Rect> rect =
        windowPlacement(inheritedDialogPosition(), inheritedDialogSize(), windows->mdiClientSize());
    if (!windows->openNetwork(*this, rect ? &*rect : nullptr))
        return false;
    // This works on the window record, which the frame gets when the new view reports
    // windowCreated; without a record the call does nothing.
    updateScrollSizes(false);
    return true;
}

// An existing window is only activated and repainted; otherwise createDialog() opens one, and its
// failure is the only way to get false. Either way the user menu's tab is brought up to date.
bool Network::openDialog(bool) {
    const bool existed = windowRecord_ != nullptr;
    if (existed)
        windowRecord_->view->activate();
    else if (!createDialog())
        return false;
    // The record is looked at again, not just the value from before, because activating the view
    // may have changed it.
    if (existed && windowRecord_) {
        windowRecord_->view->invalidate();
    } else if (!existed && !windowCounted_) {
        windowCounted_ = true;
    }
    showAndReselectUserMenu();
    return true;
}

void Network::showAndReselectUserMenu() {
    // The shell is asked to update the tab only after showUserMenu() has given it one; without an
    // active menu the tab was removed instead.
    if (showUserMenu())
        if (IFrameWindowViewers* shell = IFrameWindowViewers::installed())
            shell->UpdateUserDefinedRibbonTab();
}

void Network::editUserMenu() {
    // Edited as the frame's own: a shared menu is copied first, so the origin keeps its own.
    UserMenu& menu = makeUserMenuOwn();
    // The menu is the frame's own from here on, even when the editor returns false, so this is
    // passed on now and once more after an edit.
    passSettingsOn();
    if (MenuDefinitionEditor::editMenuDefinition(menu, *this, true)) {
        passSettingsOn();
        userMenuChanged(true);
    }
}

void Network::editContextMenu() {
    BaseMenu& menu = makeContextMenuOwn();
    passSettingsOn();
    if (MenuDefinitionEditor::editMenuDefinition(menu, *this, false))
        passSettingsOn();
}

// Only the frame with the active window touches the tab. A switch also handles a menu that has
// become inactive, by taking the tab away; any other change rebuilds the tab only while the menu
// is active.
void Network::userMenuChanged(bool switched) {
    if (!windowRecord_ || !windowRecord_->view->isActive())
        return;
    if (switched)
        showAndReselectUserMenu();
    else if (userMenu_ && userMenu_->isActive())
        showUserMenu();
}

// Returns whether the frame has an active user menu, not whether a shell took the tab. The ribbon
// is rebuilt from the menu first, because the shell is handed a pointer to this frame's
// userRibbon_.
bool Network::showUserMenu() {
    IFrameWindowViewers* shell = IFrameWindowViewers::installed();
    if (!userMenu_ || !userMenu_->isActive()) {
        if (shell)
            shell->RemoveUserDefinedRibbonTab();
        return false;
    }
    userRibbon_.rebuild(*userMenu_);
    userTabFrame = this;
    if (shell)
        shell->ShowUserDefinedRibbonTab(&userRibbon_, firstUserTabCommand, this);
    return true;
}

// The tab is removed only if this frame was the last to fill it, so a frame that goes away leaves
// the tab of another frame alone.
void Network::releaseUserTab() {
    if (userTabFrame != this)
        return;
    userTabFrame = nullptr;
    // The tab must not read the definition of a frame that is gone.
    if (IFrameWindowViewers* shell = IFrameWindowViewers::installed())
        shell->RemoveUserDefinedRibbonTab();
}

void Network::closeDialog() {
    if (!windowRecord_)
        return;
    // The place and size are read before the view closes; afterwards there may be no window to
    // ask.
    FrameView* view = windowRecord_->view;
    const DeviceContext::Point place = view->windowPosition();
    const DeviceContext::Size size = view->windowSize();
    const std::optional<Pair> givenPosition = openAtGivenPlace_ ? dialogPosition() : std::nullopt;
    const std::optional<Pair> givenSize = openAtGivenPlace_ ? dialogSize() : std::nullopt;
    // The window's place and size stay with the frame, unless it was opened at a given place.
    setDialogPosition(givenPosition ? givenPosition : Pair{place.x, place.y});
    // The size follows the position: if a given position is put back, the given size goes with it,
    // even when that is no size at all. Only without a given position does the window's current
    // size stay with the frame.
    setDialogSize(givenPosition ? givenSize : Pair{size.width, size.height});
    openAtGivenPlace_ = false;
    windowCounted_ = false;
    view->close();
    // The window is going, whenever it reports its end.
    forgetWindow();
    // The window may have reported windowDestroyed during close(), in which case the record was
    // already gone and the second forgetWindow() did nothing.
    setGraphicsEditing(false);
}

// The view's reports arrive here and keep the record, the list of open frames and the scroll sizes
// in step with the window. A windowCreated without a view is ignored.
void Network::executeWindowCommand(WindowCommand kind, FrameView* view) {
    switch (kind) {
    case windowCreated:
        if (!view)
            return;
        // An earlier record is dropped first, so that the frame stands in openFrames only once.
        forgetWindow();
        windowRecord_ = std::make_unique<FrameWindowRecord>(*view);
        // The size before the push is the index the frame is about to get. forgetWindow() relies
        // on this index to find the frame without a search.
        windowRecord_->openIndex = openFrames.size();
        openFrames.push_back(this);
        windowCounted_ = true;
        applyZoomToWindow();
        return;
    case windowResized:
        updateScrollSizes(false);
        updateWindowTitle();
        return;
    case windowDestroyed:
        forgetWindow();
        return;
    }
}

void Network::forgetWindow() {
    if (!windowRecord_)
        return;
    // The last open frame takes the freed place.
    const std::size_t index = windowRecord_->openIndex;
    // Filling the gap from the end keeps removal at constant cost but changes the order: if A
    // closes in A, B, C, the list becomes C, B and C's index changes from 2 to 0. A frame that is
    // itself the last is assigned to itself and then popped.
    openFrames[index] = openFrames.back();
    openFrames[index]->windowRecord_->openIndex = index;
    openFrames.pop_back();
    // The record may go only now: when the frame is the last in the list, the index written above
    // is in this very record.
    windowRecord_.reset();
    windowCounted_ = false;
    // Displays that no window shows stop sampling.
    for (NwObj* child : children_)
        if (auto* display = dynamic_cast<NwDigitDpy*>(child))
            display->frameWindowClosed();
}

int Network::openWindowCount() {
    return static_cast<int>(openFrames.size());
}

// Runs from the end and checks the index again before each use, since repainting may close windows
// and shorten the list.
void Network::repaintOpenWindows() {
    for (std::size_t i = openFrames.size(); i-- > 0;)
        if (i < openFrames.size())
            openFrames[i]->repaintUpdateRect();
}

void Network::refreshOpenDisplayPanels() {
    for (std::size_t i = openFrames.size(); i-- > 0;)
        if (i < openFrames.size())
            openFrames[i]->refreshDisplayPanels();
}

void Network::refreshDisplayPanels() {
    if (!windowRecord_ || !showsDisplayPanels())
        return;
    // Only children whose position lies in the visible part are refreshed, with the right and
    // bottom edges excluded. An icon that merely reaches into view from outside is left out.
    const ContentRectangle seen = visibleRect();
    for (NwObj* child : children_) {
        if (!child->isKindOf(NwIcon::Class()) || child->positionX() < seen.x ||
            child->positionY() < seen.y || child->positionX() >= seen.x + seen.width ||
            child->positionY() >= seen.y + seen.height)
            continue;
        auto* icon = static_cast<NwIcon*>(child);
        if (icon->refreshDisplayPanel())
            icon->redrawDisplayPanel();
    }
    // The frame's own panel is refreshed without the position test, as it belongs to the frame and
    // not to a child in view.
    if (refreshDisplayPanel())
        redrawDisplayPanel();
}

// The zoom is stored even without a window; windowCreated then applies it to the new one. With a
// window, the transform, the scroll sizes and the title all depend on it and are renewed.
void Network::setZoom(float zoom) {
    zoom_ = zoom;
    if (!windowRecord_)
        return;
    applyZoomToWindow();
    updateScrollSizes(false);
    updateWindowTitle();
}

// Both sides, rounded, must stay strictly below extentLimit, measured from the frame's origin and
// not from the leftmost object.
bool Network::zoomedExtentFits(double zoom) const {
    const ContentRectangle extent = contentExtent(true);
    return std::lround(extent.width * zoom) < extentLimit &&
           std::lround(extent.height * zoom) < extentLimit;
}

// Needs a window record; the callers check for one or have just made it. The scale sits in the
// record's device context, from which visibleRect() and paintWindow() take it.
void Network::applyZoomToWindow() {
    windowRecord_->zoomDenominator = ZoomSteps::denominatorOf(zoom_);
    windowRecord_->deviceContext.setWorldTransform({zoom_, 0.0f, 0.0f, zoom_, 0.0f, 0.0f});
}

void Network::updateWindowTitle() {
    if (!windowRecord_)
        return;
    std::u16string title = BaseDLL::toUnicodeString(getPath().value_or(getName()).c_str());
    // The percentage is shown only when it differs from 100: a zoom of 0.25 adds two spaces and
    // (25%).
    if (zoom_ != 1.0f)
        title += u"  (" +
                 BaseDLL::toUnicodeString(std::to_string(std::lround(zoom_ * 100.0)).c_str()) +
                 u"%)";
    windowRecord_->view->setTitle(title);
}

// Commands and states of the window

namespace {

// The coarse steps the zoom takes with Shift.
constexpr float coarseSteps[] = {0.25f, 0.5f, 1.0f, 2.0f, 3.0f, 4.0f};

// Exact comparison of floats is enough here, because each of these values has an exact binary
// form.
bool isCoarse(float zoom) {
    return std::find(std::begin(coarseSteps), std::end(coarseSteps), zoom) != std::end(coarseSteps);
}

} // namespace

// Searches the steps backwards for the first one below the current zoom. In coarse mode only 0.25,
// 0.5 and 1 qualify, so from a zoom of 4 the steps at 3 and 2 are passed over. Without a further
// step the zoom stays as it is, and callers compare it to see whether anything changed.
std::int32_t Network::zoomOutStep(float& zoom, bool coarse) {
    const auto& steps = ZoomSteps::steps;
    const float from = zoom;
    const auto next = std::find_if(steps.rbegin(), steps.rend(), [from, coarse](const auto& step) {
        return step.zoom < from && (!coarse || (step.zoom <= 1.0f && isCoarse(step.zoom)));
    });
    if (next == steps.rend())
        return ZoomSteps::denominatorOf(zoom);
    zoom = next->zoom;
    return next->denominator;
}

// The mirror image of zoomOutStep(): the first step above the current zoom, and in coarse mode
// only 1, 2, 3 or 4. From 0.25 a coarse step in therefore passes over 0.5.
std::int32_t Network::zoomInStep(float& zoom, bool coarse) {
    const auto& steps = ZoomSteps::steps;
    const float from = zoom;
    const auto next = std::find_if(steps.begin(), steps.end(), [from, coarse](const auto& step) {
        return step.zoom > from && (!coarse || (step.zoom >= 1.0f && isCoarse(step.zoom)));
    });
    if (next == steps.end())
        return ZoomSteps::denominatorOf(zoom);
    zoom = next->zoom;
    return next->denominator;
}

// Returns false for a command it does not take, so that onNetworkCommand() can try the next
// handler. Switching the mode works at any time, the tools and layers only while graphics are
// edited, and the last group only while the editor works on this very frame.
bool Network::runGraphicsCommand(std::uint32_t command) {
    GraphicEditor& editor = GraphicEditor::instance();
    switch (command) {
    case graphicsModeCommand:
        setGraphicsEditing(!graphicsEditing_);
        return true;
    case graphicsModeOnCommand:
        setGraphicsEditing(true);
        return true;
    case graphicsModeOffCommand:
        setGraphicsEditing(false);
        return true;
    default:
        break;
    }
    if (!graphicsEditing_)
        return false;
    // The tool commands, in the order of the tools.
    static constexpr std::uint32_t toolCommands[] = {34356, 34343, 34344, 34345,
                                                     34354, 34355, 34347};
    for (std::size_t tool = 0; tool < std::size(toolCommands); ++tool)
        if (command == toolCommands[tool]) {
            // The index in the table is the value of the tool, so the order of the commands must
            // match the enumeration of GraphicEditor.
            editor.setTool(GraphicEditor::Tool(tool));
            return true;
        }
    switch (command) {
    case deleteLayerCommand:
        deleteLayerAsked();
        return true;
    case deleteAllLayersCommand:
        deleteAllLayersAsked();
        return true;
    case inheritGraphicsCommand:
        switchGraphicsInheritance();
        return true;
    default:
        break;
    }
    // The editor is one for all frames; its selection and settings may be those of another frame,
    // which a command given here must not change.
    if (editor.frame() != this)
        return false;
    switch (command) {
    case graphicSettingsCommand:
        editor.editSettings(*this);
        return true;
    case groupGraphicsCommand:
        editor.groupSelection();
        return true;
    case ungroupGraphicsCommand:
        editor.ungroupSelection();
        return true;
    default:
        return false;
    }
}

void Network::deleteLayerAsked() {
    GraphicDialogs* dialogs = GraphicDialogs::installed();
    if (!graphics_ || !dialogs)
        return;
    std::u16string preset;
    GraphicEditor& editor = GraphicEditor::instance();
    if (editor.frame() == this && !editor.selection().empty()) {
        // The layer of the last selected entry is offered as the preset; an entry without an
        // element is a group and gives its first layer.
        const GraphicSelection::Entry last = editor.selection().entries().back();
        const std::int32_t layer = last.element ? last.element->layer() : last.group->firstLayer();
        const std::string digits = std::to_string(layer);
        preset.assign(digits.begin(), digits.end());
    }
    const std::optional<std::u16string> typed = dialogs->askLayer(preset);
    if (!typed || typed->empty())
        return;
    // Only a whole decimal number names a layer: other text must not erase layer 0.
    const std::size_t first = typed->find_first_not_of(u' ');
    const std::size_t last = typed->find_last_not_of(u' ');
    std::string digits;
    // A character outside ASCII becomes a question mark, which the parser refuses. Cutting it to a
    // byte could make a digit of it: 0x0131 would turn into 0x31, the digit 1.
    for (std::size_t i = first; first != std::u16string::npos && i <= last; ++i)
        digits.push_back((*typed)[i] < 0x80 ? static_cast<char>((*typed)[i]) : '?');
    std::int32_t layer = 0;
    // The number must fill the whole text: in 3x the parser stops at the x, so end is not the end
    // of the text and nothing is erased. Text made of blanks only is refused as empty, and a
    // number too large for the type by the error.
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), layer);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size())
        return;
    eraseLayer(layer);
    invalidateWindow();
}

void Network::deleteAllLayersAsked() {
    if (!graphics_ || !ResMessage::loadUtf8(deleteAllLayersMessage).askYesNoUtf8())
        return;
    // Own first, so that the frame does not fall back on its origin's graphics.
    makeGraphicsOwn();
    eraseAllLayers();
    invalidateWindow();
}

void Network::switchGraphicsInheritance() {
    // Switches in both directions: a frame that shares its graphics gets its own, and one with its
    // own returns to its origin's after a question. When the editor is working on this frame it
    // does the first step itself.
    if (!owns(ownGraphics)) {
        GraphicEditor& editor = GraphicEditor::instance();
        if (editor.frame() == this)
            editor.ownGraphics();
        else
            makeGraphicsOwn();
        // Own and empty is no graphics at all.
        if (graphics_->isEmpty())
            setGraphics(nullptr);
        passSettingsOn();
        return;
    }
    const auto* originFrame = dynamic_cast<const Network*>(origin());
    if (!originFrame ||
        ResMessage::loadUtf8(inheritGraphicsMessage).showBoxUtf8(buttonsOkCancel, iconQuestion) !=
            answerOk)
        return;
    // The editor is told before the delete, while the graphics it may be working on still exist.
    GraphicEditor::instance().graphicsReplaced();
    delete graphics_;
    graphics_ = originFrame->graphics_;
    // The flag is cleared because the pointer now belongs to the origin; left set, the next switch
    // would take the shared graphics for the frame's own.
    ownFlags_ &= ~ownGraphics;
    invalidateWindow();
    passSettingsOn();
}

// The handlers are tried in a fixed order and the first that takes the command ends the search;
// false means that none did. An object with its context menu open comes first. A command that is
// cancelled in a question still counts as handled.
bool Network::onNetworkCommand(std::uint32_t command, bool, bool forFrameItself, bool shiftHeld) {
    if (runOnContextObject(command))
        return true;
    if (command >= firstUserTabCommand && command <= lastUserTabCommand) {
        // The offset from firstUserTabCommand is the number of the entry, counted from 0;
        // showUserMenu() gives the shell the same first command, so both must stay in step.
        if (!userMenu_ || !userMenu_->runEntry(command - firstUserTabCommand, *this, false))
            return false;
        if (windowRecord_)
            windowRecord_->view->invalidate();
        if (visibility_ != 0)
            updateDisplay(DrawRecord{});
        return true;
    }
    if (runGraphicsCommand(command))
        return true;
    if (runSelectionCommand(command))
        return true;
    if (toggleViewOption(command))
        return true;
    switch (command) {
    case openLocationCommand:
        ObjectNavigation::openLocation(*this, KeyboardState::altHeld());
        return true;
    case goToClassCommand:
        // A frame without a class keeps its window open. Otherwise its window closes first, and
        // the class is opened only when no record is left.
        if (ObjectNavigation::classOf(*this)) {
            closeDialog();
            if (!windowRecord_)
                ObjectNavigation::openClass(*this);
        }
        return true;
    case openIn3DCommand:
        if (ensure3DViewer())
            openWithout2D();
        return true;
    case bringToFrontCommand:
    case sendToBackCommand:
        moveSelectionInZOrder(command == bringToFrontCommand);
        return true;
    case lockStructureCommand:
        // Unlocking a basic frame is asked first.
        if (!modifyFlag_ && hasFlag(flagPrimitive) &&
            !ResMessage::loadUtf8(unlockBasicFrameMessage).askYesNoUtf8())
            return true;
        // Only unlocking a basic frame needs a yes; locking goes through without a question. A no
        // leaves the flag alone.
        modifyFlag_ = !modifyFlag_;
        invalidateWindow();
        return true;
    case editDisplayPanelCommand: {
        // The frame's own panel, as an object's.
        setFlag(flagSelected, true);
        ObjCommand edit;
        edit.kind = ObjCommand::editDisplayPanel;
        NwIcon::executeCommand(edit);
        return true;
    }
    case findObjectCommand:
        if (FrameWindows* windows = FrameWindows::installed())
            windows->openObjectSearch(getPath().value_or(""));
        return true;
    case representationCommand:
        openRepresentationDialog();
        return true;
    case scalingFactorCommand:
        editScalingFactor();
        return true;
    case configureUserMenuCommand:
        editUserMenu();
        return true;
    case configureContextMenuCommand:
        editContextMenu();
        return true;
    case statisticsReportCommand:
        showStatisticsReportOfSelection(*this);
        return true;
    case hierarchyStructureCommand:
    case hierarchyInheritanceCommand:
        HierarchyWindows::openFor(*this, command == hierarchyStructureCommand
                                             ? HierarchyWindows::structureTree
                                             : HierarchyWindows::derivationTree);
        return true;
    case observersCommand:
    case selectionObserversCommand:
        openObserversOfSelection();
        return true;
    case controlsCommand:
    case selectionControlsCommand:
        editControlsOfSelection(forFrameItself);
        return true;
    case selectAllCommand:
        for (std::size_t i = children_.size(); i-- > 0;)
            children_[i]->setFlag(flagSelected, true);
        if (windowRecord_)
            windowRecord_->view->invalidate();
        return true;
    case zoomInCommand: {
        // The step is tried on a copy, so that zoom_ stays unchanged if the enlarged contents
        // would reach the limit. With an extent of 1000 and a next zoom of 2, it is 2000 that must
        // be below extentLimit.
        float next = zoom_;
        zoomInStep(next, shiftHeld);
        const ContentRectangle extent = contentExtent(true);
        // The zoomed content must stay within the extent limit.
        if (next != zoom_ && extent.width * next < extentLimit &&
            extent.height * next < extentLimit)
            setZoom(next);
        return true;
    }
    case zoomOutCommand: {
        float next = zoom_;
        zoomOutStep(next, shiftHeld);
        if (next != zoom_)
            setZoom(next);
        return true;
    }
    case zoomResetCommand:
        setZoom(1.0f);
        return true;
    default:
        return false;
    }
}

void Network::openObserversOfSelection() {
    ObjectDialogWindows* windows = ObjectDialogWindows::installed();
    if (!windows)
        return;
    // At most two windows open at once, from the frontmost selected object.
    int opened = 0;
    // The index goes down in the condition, so the body sees the last child first and index 0
    // last. Skipped children do not count towards the two.
    for (std::size_t i = children_.size(); i-- > 0 && opened < 2;) {
        if (!children_[i]->hasFlag(flagSelected))
            continue;
        windows->openObservers(*children_[i]);
        ++opened;
    }
    if (opened == 0)
        windows->openObservers(*this);
}

void Network::editControlsOfSelection(bool forFrameItself) {
    int edited = 0;
    // The visitor receives the objects that visitWith() reaches from each child. The count is
    // shared across the children, and returning false at the second edited object asks the visit
    // to stop, while the loop condition ends the loop.
    if (!forFrameItself)
        for (std::size_t i = children_.size(); i-- > 0 && edited < 2;)
            children_[i]->visitWith([&edited](NwObj* object) {
                if (object->hasFlag(flagSelected)) {
                    object->editControls();
                    ++edited;
                }
                return edited < 2;
            });
    // Reached directly when the command is meant for the frame itself, and also when no selected
    // object was found.
    if (edited == 0)
        editControls();
}

// Returns false if the command is not a view option, so that the search for a handler goes on.
bool Network::toggleViewOption(std::uint32_t command) {
    static constexpr std::pair<std::uint32_t, std::uint32_t> viewOptions[] = {
        {34192, 0x1},   {34193, 0x2},   {34299, displayPanelsShownFlag},
        {34194, 0x8},   {34195, 0x10},  {34197, 0x40},
        {34198, 0x80},  {34199, 0x100}, {34200, 0x200},
        {34576, 0x400},
    };
    const auto* option = std::find_if(std::begin(viewOptions), std::end(viewOptions),
                                      [&](const auto& entry) { return entry.first == command; });
    if (option == std::end(viewOptions))
        return false;
    Network* owner = this;
    // The option is changed where it is defined, not where the command was given. If B derives
    // from A and only A has ownNetworkFlags, a toggle in B's window changes A. The walk stops
    // early below an origin that is no frame or has no children, and the frame reached then takes
    // the flags as its own.
    while (!owner->owns(ownNetworkFlags)) {
        auto* originFrame = dynamic_cast<Network*>(owner->origin());
        if (!originFrame || originFrame->children_.empty())
            break;
        owner = originFrame;
    }
    // Exclusive or flips just this bit and leaves the other options alone.
    owner->networkFlags_ ^= option->second;
    owner->ownFlags_ |= ownNetworkFlags;
    owner->passSettingsOn();
    owner->invalidateWindow();
    // The owner may be another frame, and this window has to show the change too.
    invalidateWindow();
    return true;
}

// Sets all view options at once and makes them the frame's own; unlike toggleViewOption() it
// neither looks for the owner nor repaints.
void Network::setNetworkFlags(std::uint32_t flags) {
    networkFlags_ = flags;
    ownFlags_ |= ownNetworkFlags;
}

bool Network::isNetworkFlagSet(int flag) const {
    // Flags 0 to 9: bits of the view options.
    static constexpr std::uint32_t viewOptionBits[] = {0x1,  0x2,  0x4,   0x8,   0x10,
                                                       0x40, 0x80, 0x100, 0x400, 0x200};
    // The bits are looked up and not computed by a shift, because the numbering has a gap and an
    // exchange: flag 5 is 0x40, flag 8 is 0x400 and flag 9 is 0x200.
    if (flag >= 0 && flag < 10)
        return (networkFlags_ & viewOptionBits[flag]) != 0;
    switch (flag) {
    case 10:
        return !modifyFlag_;
    case 11:
        return !owns(ownNetworkFlags);
    // Flags 12 and 13 tell whether a further zoom step in or out exists. They compare with the
    // last and first entries, which requires the steps to be sorted upwards.
    case 12:
        return zoom_ < ZoomSteps::steps.back().zoom;
    case 13:
        return zoom_ > ZoomSteps::steps.front().zoom;
    case 14:
        return !owns(ownUserMenu);
    case 15:
        return !owns(ownContextMenu);
    case 16:
        return !owns(ownBgColor);
    case 17:
        return !owns(ownMergeMode);
    case 18:
        return !mergeMode_;
    case 19:
        return graphicsEditing_;
    case 20:
    case 21:
    case 22:
    case 23:
    case 24:
    case 25:
        // The drawing tools from line to text.
        return graphicsEditing_ &&
               GraphicEditor::instance().tool() == GraphicEditor::Tool(flag - 19);
    case 26:
        return graphicsEditing_ && GraphicEditor::instance().tool() == GraphicEditor::selectTool;
    case 27:
        return !owns(ownGraphics);
    case 28:
        return eventController_ && eventController_ == EventCtl::active();
    // Stricter than flag 28: the frame's event controller must be the active one, and no animation
    // may be on.
    case 29:
        return isNetworkFlagSet(28) && !Palete::anyAnimation();
    case 30:
        return shiftCalendar() != nullptr;
    case 31:
        return userMenu_ && userMenu_->isActive();
    case 32:
        return contextMenu_ && contextMenu_->isActive();
    default:
        return false;
    }
}

// The pending update rectangle

void Network::addToUpdateRect(std::int16_t x, std::int16_t y, std::int16_t width,
                              std::int16_t height) {
    if (!windowRecord_)
        return;
    // The sums are made in 32 bits, since two 16-bit values can exceed their type. Cutting the
    // left edge at 0 keeps the right one: x -5 with width 20 becomes 0 to 15.
    std::int32_t left = x;
    std::int32_t top = y;
    std::int32_t right = left + width;
    std::int32_t bottom = top + height;
    left = std::max(left, 0);
    top = std::max(top, 0);
    // An area of no extent inside the window, or one of a negative size, queues nothing: the
    // pending rectangle keeps a positive size or none.
    if (right <= left || bottom <= top)
        return;
    FrameWindowRecord::UpdateRect& pending = windowRecord_->pendingUpdate;
    // A width of 0 means that nothing is pending; otherwise the result is the rectangle around
    // both areas. Pending 10, 10 of size 20 by 20 and a new 50, 5 of size 10 by 10 give 10, 5 of
    // size 50 by 25.
    if (pending.width != 0) {
        left = std::min<std::int32_t>(left, pending.x);
        top = std::min<std::int32_t>(top, pending.y);
        right = std::max<std::int32_t>(right, pending.x + pending.width);
        bottom = std::max<std::int32_t>(bottom, pending.y + pending.height);
    }
    pending = {capped(left), capped(top), capped(right - left), capped(bottom - top)};
}

void Network::addToUpdateRect(const Rect& rect, std::int32_t margin) {
    // The margin is applied in 64 bits, so that an extreme edge cannot overflow, and the result is
    // then held between 0 and extentLimit. A rectangle from 0 to 40 with a margin of 1 covers 0 to
    // 41.
    auto cut = [](std::int64_t value) {
        return static_cast<std::int16_t>(std::clamp<std::int64_t>(value, 0, extentLimit));
    };
    const std::int16_t left = cut(std::int64_t{rect.left} - margin);
    const std::int16_t top = cut(std::int64_t{rect.top} - margin);
    const std::int16_t right = cut(std::int64_t{rect.right} + margin);
    const std::int16_t bottom = cut(std::int64_t{rect.bottom} + margin);
    if (right > left && bottom > top)
        addToUpdateRect(left, top, static_cast<std::int16_t>(right - left),
                        static_cast<std::int16_t>(bottom - top));
}

// Needs a window record. The result is in the frame's own coordinates: at zoom 2, scrolled by 200,
// a client 800 wide shows x from 100 to 500. As a side effect the viewport origin of the window's
// context is set to the current scroll position.
Network::ContentRectangle Network::visibleRect() const {
    DeviceContext& dc = windowRecord_->deviceContext;
    const DeviceContext::Point scroll = windowRecord_->view->scrollPosition();
    dc.setViewportOrigin({-scroll.x, -scroll.y});
    const DeviceContext::Size client = windowRecord_->view->clientSize();
    const DeviceContext::Point topLeft = dc.toLogical({0, 0});
    const DeviceContext::Point bottomRight = dc.toLogical({client.width, client.height});
    return {capped(topLeft.x), capped(topLeft.y), capped(bottomRight.x - topLeft.x),
            capped(bottomRight.y - topLeft.y)};
}

void Network::repaintUpdateRect() {
    if (!windowRecord_)
        return;
    const FrameWindowRecord::UpdateRect pending = windowRecord_->pendingUpdate;
    // The pending area is taken and cleared before anything is painted, so what the painting
    // itself adds is kept for the next call. Clearing the width is enough, as it alone marks the
    // area as pending.
    windowRecord_->pendingUpdate.width = 0;
    if (pending.width == 0)
        return;
    DeviceContext& dc = windowRecord_->deviceContext;
    const DeviceContext::Point scroll = windowRecord_->view->scrollPosition();
    dc.setViewportOrigin({-scroll.x, -scroll.y});
    const ContentRectangle visible = visibleRect();
    // Only the part that is also visible is repainted; an area wholly out of view is dropped here
    // and not queued again.
    const std::int32_t left = std::max<std::int32_t>(visible.x, pending.x);
    const std::int32_t top = std::max<std::int32_t>(visible.y, pending.y);
    const std::int32_t right = std::min(pending.x + pending.width, visible.x + visible.width);
    const std::int32_t bottom = std::min(pending.y + pending.height, visible.y + visible.height);
    if (right <= left || bottom <= top)
        return;
    // The update rectangle is in frame coordinates, while the view expects device coordinates, so
    // both corners go through the context with its zoom and scroll.
    const DeviceContext::Point from = dc.toDevice({left, top});
    const DeviceContext::Point to = dc.toDevice({right, bottom});
    windowRecord_->view->repaintNow(from.x, from.y, to.x, to.y);
}

// Painting the window

void Network::paintWindow(DeviceContext& paintContext, int left, int top, int right, int bottom) {
    if (right == 0 || bottom == 0 || !windowRecord_)
        return;
    DeviceContext& windowContext = windowRecord_->deviceContext;
    const DeviceContext::Point scroll = windowRecord_->view->scrollPosition();
    windowContext.setViewportOrigin({-scroll.x, -scroll.y});
    // The painting context must have the window's zoom and scroll before the corners are converted
    // below.
    paintContext.setWorldTransform(windowContext.worldTransform());
    paintContext.setViewportOrigin(windowContext.viewportOrigin());
    const DeviceContext::Point from = paintContext.toLogical({left, top});
    const DeviceContext::Point to = paintContext.toLogical({right, bottom});
    DrawRecord record;
    record.kind = DrawRecord::windowPainting;
    // The area is widened by a unit or more on each side, to cover what rounding loses in the
    // conversion: 10 to 50 becomes 9 with width 42, thus 9 to 51. At 0 there is no room to the
    // left, and the two units fall to the right.
    record.clip = {capped(from.x > 0 ? from.x - 1 : from.x),
                   capped(from.y > 0 ? from.y - 1 : from.y), capped(to.x - from.x + 2),
                   capped(to.y - from.y + 2)};
    record.frame = this;
    // The buffer is as large as the right and bottom edges, not just the area, because it uses the
    // same coordinates as the window. With the settings taken over, one clip rectangle serves for
    // painting and for copying.
    if (DeviceContext* buffer = sharedOffscreenDC(right, bottom)) {
        buffer->takeSettingsOf(windowContext);
        record.dc = buffer;
        paintContents(record);
        NwArc::paintDrawingOver(*this, *buffer);
        MouseGrab::paintOverWindow(windowRecord_->view, *buffer);
        paintContext.copyFrom(*buffer, record.clip.x, record.clip.y, record.clip.width,
                              record.clip.height);
    } else {
        // Without a buffer the same three layers go straight to the window, in the same order: the
        // contents, then a connection being drawn, then what the mouse holds.
        record.dc = &paintContext;
        paintContents(record);
        NwArc::paintDrawingOver(*this, paintContext);
        MouseGrab::paintOverWindow(windowRecord_->view, paintContext);
    }
}

// The buffer only grows, each side on its own: with 800 by 600 kept, a request for 1000 by 400
// makes 1000 by 600. The pointer is valid until a later call makes a larger buffer, and callers do
// not own it.
DeviceContext* Network::sharedOffscreenDC(int width, int height) {
    const int keptWidth = offscreen ? offscreen->width() : 0;
    const int keptHeight = offscreen ? offscreen->height() : 0;
    if (offscreen && width <= keptWidth && height <= keptHeight)
        return offscreen.get();
    offscreen = std::make_unique<DeviceContext>(std::max(width, keptWidth),
                                                std::max(height, keptHeight), defaultBgColor);
    // A buffer without pixels is not kept, so the caller gets null and a later call tries again.
    if (!offscreen->hasPixels())
        offscreen.reset();
    return offscreen.get();
}

void Network::updateScrollSizes(bool) {
    if (!windowRecord_ || updatingScrollSizes)
        return;
    // Setting scroll sizes can resize the client area, and windowResized leads back to this
    // method; the flag ends that circle.
    updatingScrollSizes = true;
    applyZoomToWindow();
    FrameView& view = *windowRecord_->view;
    const DeviceContext::Size client = view.clientSize();
    const ContentRectangle extent = contentExtent(true);
    // The total is at least the client size, so contents smaller than the window give no range to
    // scroll.
    const DeviceContext::Size total{
        static_cast<std::int32_t>(std::max(extent.width * zoom_, float(client.width))),
        static_cast<std::int32_t>(std::max(extent.height * zoom_, float(client.height)))};
    // A client 500 wide scrolls by 480 per page; one of 20 or less scrolls by its full size, as
    // the page would otherwise be zero or negative.
    const DeviceContext::Size page{
        client.width > pageOverlap ? client.width - pageOverlap : client.width,
        client.height > pageOverlap ? client.height - pageOverlap : client.height};
    view.setScrollSizes(total, page);
    updatingScrollSizes = false;
}

void Network::scrollToObject(NwObj* object) {
    if (!object || !windowRecord_)
        return;
    const ContentRectangle visible = visibleRect();
    // The object's position, less half the visible size, is the new top left corner, scaled
    // because scrollTo() expects zoomed units. An object at 500 in a view 400 wide at zoom 2 gives
    // (500 - 200) * 2 = 600.
    windowRecord_->view->scrollTo(
        {static_cast<std::int32_t>((object->positionX() - (visible.width >> 1)) * zoom_),
         static_cast<std::int32_t>((object->positionY() - (visible.height >> 1)) * zoom_)});
    windowRecord_->view->invalidate();
}

void Network::centreOnView(const Network& other) {
    if (!windowRecord_ || !other.windowRecord_)
        return;
    const ContentRectangle shown = other.visibleRect();
    const ContentRectangle own = visibleRect();
    // The other view's middle, each edge halved and truncated on its own.
    auto half = [](std::int32_t value) { return static_cast<std::int32_t>(value * 0.5); };
    // The halves of the two edges add up to the middle. With 101 as left edge and 200 as width, 50
    // + 150 gives 200, and an own width of 400 leads to 0. The frame's own zoom is applied
    // afterwards, as the two windows may differ in it.
    const std::int32_t x = half(shown.x) + half(shown.x + shown.width) - half(own.width);
    const std::int32_t y = half(shown.y) + half(shown.y + shown.height) - half(own.height);
    windowRecord_->view->scrollTo(
        {static_cast<std::int32_t>(x * zoom_), static_cast<std::int32_t>(y * zoom_)});
    windowRecord_->view->invalidate();
}

std::uint32_t Network::getTitleColor() const {
    return windowRecord_ && windowRecord_->view->isActive() ? activeTitleColor : inactiveTitleColor;
}

Network::Pair Network::getAxesOrigin() {
    // A first value of -1 means that the origin of the axes is not determined yet. It is then
    // fetched up the chain of origins and kept, so this getter changes the frame. At the top of
    // the chain 300, 300 is taken and marked as own.
    if (axesOrigin_.first == -1) {
        if (Network* originFrame = dynamic_cast<Network*>(origin()))
            axesOrigin_ = originFrame->getAxesOrigin();
        else {
            ownFlags_ |= ownContentRectangle;
            axesOrigin_ = {300, 300};
        }
    }
    return axesOrigin_;
}

void Network::setAxesOrigin(Pair origin) {
    axesOrigin_ = origin;
    ownFlags_ |= ownContentRectangle;
}

// Finds the rectangle around the icons, the graphics and the background picture. With fromOrigin
// it starts at 0, 0 and only its size grows, as scrolling needs; otherwise it also fits the left
// and top edges. An empty frame has size 0, and without fromOrigin its position is then
// extentLimit.
Network::ContentRectangle Network::contentExtent(bool fromOrigin) const {
    constexpr std::int32_t none = extentLimit;
    std::int32_t x = fromOrigin ? 0 : none;
    std::int32_t y = x;
    std::int32_t width = 0;
    std::int32_t height = 0;
    auto cover = [&](std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) {
        if (!fromOrigin && left < x) {
            // Moving the left edge must leave the right one in place, so the width grows by the
            // same amount. After 50 to 80 comes 20 to 40: the width goes from 30 to 60, which
            // covers 20 to 80. The first rectangle has no earlier edge to add.
            if (x != none)
                width += x - left;
            x = left;
        }
        if (!fromOrigin && top < y) {
            if (y != none)
                height += y - top;
            y = top;
        }
        width = std::max(width, right - x);
        height = std::max(height, bottom - y);
    };
    for (NwObj* child : children_)
        if (const std::optional<Rect> rect = child->getIconRect(false))
            cover(rect->left, rect->top, rect->right, rect->bottom);
    if (graphics_ && !graphics_->isEmpty()) {
        const GraphicRect bounds = graphics_->boundingRect();
        cover(bounds.left, bounds.top, bounds.right, bounds.bottom);
    }
    // The background picture stands at the frame's origin and is shown whole.
    if (const std::int32_t background = backgroundIconIndex(); background >= 0) {
        const IconTable::Icon& picture = icons().at(background);
        cover(0, 0, picture.width, picture.height);
    }
    return {capped(x), capped(y), capped(width), capped(height)};
}

// Painting the contents

void Network::paintContents(const DrawRecord& caller) {
    paintingContents = true;
    // The clip may be replaced below, so this works on a copy: the caller still needs its own clip
    // to copy the buffer to the window.
    DrawRecord record = caller;
    DeviceContext& dc = *record.dc;
    if (windowRecord_ && windowRecord_->fullRepaint) {
        // Everything is drawn, and the part of the window asked for is covered, also where
        // it reaches beyond the contents: the shared pixels hold another window's painting.
        const DrawRecord::Clip& asked = caller.clip;
        if (asked.width != 0 || asked.height != 0)
            dc.fillRect(asked.x, asked.y, asked.x + asked.width, asked.y + asked.height, bgColor_);
        record.clip = {};
    }
    // An empty clip stands for the whole contents, measured from the frame's origin.
    if (record.clip.width == 0 && record.clip.height == 0) {
        const ContentRectangle extent = contentExtent(true);
        record.clip = {0, 0, extent.width, extent.height};
    }
    const DrawRecord::Clip& clip = record.clip;
    dc.fillRect(clip.x, clip.y, clip.x + clip.width, clip.y + clip.height, bgColor_);
    // What comes later covers what came before: the background colour, the picture, the background
    // graphics, the axes and the grid, then the children, the section's border, and the foreground
    // graphics on top.
    drawBackgroundPicture(dc, clip.x, clip.y, clip.width, clip.height);
    const GraphicRect clipRect{clip.x, clip.y, clip.x + clip.width, clip.y + clip.height};
    const GraphicSelection* shownSelection = GraphicEditor::instance().selectionShownIn(*this);
    if (graphics_)
        graphics_->drawBackground(bgColor_, dc, &clipRect, shownSelection);
    drawAxesCross(dc, record);
    if (networkFlags_ & 0x200)
        drawGridPoints(bgColor_, dc, record);
    for (NwObj* child : children_) {
        const auto* section = dynamic_cast<const Network*>(child);
        record.insideSection = section && section->visibility_ != 0;
        // The record is reused for all children, so the marks of one child are reset before the
        // next is drawn.
        record.selectionMarks[0] = record.selectionMarks[1] = -1;
        child->updateDisplay(record);
    }
    record.insideSection = false;
    // The request for a full repaint is met. paintInto() and renderBitmap() put the window record
    // aside, so painting a picture neither obeys this request nor clears it.
    if (windowRecord_)
        windowRecord_->fullRepaint = false;
    if (visibility_ != 0 && contentRectangle_.width != 0) {
        const ContentRectangle& content = contentRectangle_;
        dc.setPen(DeviceContext::dash, 0, sectionBorderColor);
        dc.setBackgroundTransparent(true);
        // Five points for four corners: a polyline does not close itself, so the first point is
        // repeated.
        const DeviceContext::Point border[] = {
            {content.x, content.y},
            {content.x + content.width, content.y},
            {content.x + content.width, content.y + content.height},
            {content.x, content.y + content.height},
            {content.x, content.y}};
        dc.polyline(border);
    }
    if (graphics_)
        graphics_->drawForeground(bgColor_, dc, &clipRect, shownSelection);
    paintingContents = false;
}

bool Network::paintingInProgress() {
    return paintingContents;
}

void Network::drawAxesCross(DeviceContext& dc, const DrawRecord& record) {
    const Pair origin = getAxesOrigin();
    // An origin at 0, 0 means that no axes are drawn. Elsewhere the lines reach only across the
    // clip.
    if (origin.first == 0 && origin.second == 0)
        return;
    const DrawRecord::Clip& clip = record.clip;
    dc.setPen(DeviceContext::solid, 0, axesColor);
    dc.line({clip.x, origin.second}, {clip.x + clip.width, origin.second});
    dc.line({origin.first, clip.y}, {origin.first, clip.y + clip.height});
}

void Network::drawGridPoints(std::uint32_t background, DeviceContext& dc,
                             const DrawRecord& record) {
    const PredestSettings& settings = PredestSettings::inEffect();
    // A grid step of 0 or less would divide by zero in firstAt() or keep the loops from advancing,
    // so the smallest step is 1.
    const std::int32_t stepX = std::max(settings.gridX, 1);
    const std::int32_t stepY = std::max(settings.gridY, 1);
    const DrawRecord::Clip& clip = record.clip;
    auto firstAt = [](std::int32_t start, std::int32_t step) {
        // Rounds up to the next multiple of the step: with a step of 10, 25 gives 30 and 20 stays
        // 20. A start at 0 or below gives the first step, so no points lie on the zero edges.
        return start <= 0 ? step : (start + step - 1) / step * step;
    };
    // The complement of the background within 24 bits keeps the points visible: black on white,
    // white on black.
    const std::uint32_t color = 0xFFFFFF & ~background;
    for (std::int32_t x = firstAt(clip.x, stepX); x <= clip.x + clip.width; x += stepX)
        for (std::int32_t y = firstAt(clip.y, stepY); y < clip.y + clip.height; y += stepY)
            dc.setPixel({x, y}, color);
}

void Network::paintInto(DeviceContext& dc, int width, int height, bool fitToSize) {
    // The frame paints as a window of that size would, everything at once.
    std::unique_ptr<FrameWindowRecord> kept = std::move(windowRecord_);
    DrawRecord record;
    record.dc = &dc;
    record.clip = {0, 0, capped(width), capped(height)};
    record.frame = this;
    const DeviceContext::Transform previous = dc.worldTransform();
    if (fitToSize) {
        dc.fillRect(0, 0, width, height, defaultBgColor);
        const ContentRectangle extent = contentExtent(true);
        if (extent.width > 0 && extent.height > 0) {
            // The smaller of the two ratios keeps the proportions and lets everything fit:
            // contents of 800 by 400 in 200 by 200 are scaled by 0.25 and fill 200 by 100. The
            // rest keeps the default background.
            const float scale =
                std::min(float(width) / extent.width, float(height) / extent.height);
            dc.setWorldTransform({scale, 0.0f, 0.0f, scale, 0.0f, 0.0f});
            // The clip is in frame coordinates and so must cover the unscaled extent, not the size
            // of the picture. Empty contents skip the scaling, which would divide by zero.
            record.clip = {0, 0, extent.width, extent.height};
        }
    }
    paintContents(record);
    // The context belongs to the caller, so its transform is put back, and the window record
    // returns to the frame.
    dc.setWorldTransform(previous);
    windowRecord_ = std::move(kept);
}

std::unique_ptr<DeviceContext> Network::renderBitmap(int x, int y, int width, int height) {
    // If either side is not positive, both are replaced by the size of the contents.
    if (width <= 0 || height <= 0) {
        const ContentRectangle extent = contentExtent(true);
        width = extent.width;
        height = extent.height;
    }
    auto pixels = std::make_unique<DeviceContext>(width, height, bgColor_);
    // This check stands before the window record is put aside, so the early return cannot lose the
    // record.
    if (!pixels->hasPixels())
        return nullptr;
    // Moves the point x, y of the contents to the first pixel; the clip below stays in frame
    // coordinates.
    pixels->setViewportOrigin({-x, -y});
    std::unique_ptr<FrameWindowRecord> kept = std::move(windowRecord_);
    DrawRecord record;
    record.dc = pixels.get();
    record.kind = DrawRecord::fullRepaint;
    record.clip = {capped(x), capped(y), capped(width), capped(height)};
    record.frame = this;
    paintContents(record);
    windowRecord_ = std::move(kept);
    return pixels;
}

void Network::redraw() {
    redrawInParent();
    invalidateWindow();
}

// Renews how the frame looks inside the frame that contains it, if that one has a window. A frame
// shown as a section is drawn at once; an icon only queues its area, one unit wider on each side,
// until the next repaintUpdateRect().
void Network::redrawInParent() {
    auto* parent = dynamic_cast<Network*>(getLocation());
    if (parent && parent->windowRecord_) {
        if (visibility_ != 0)
            updateDisplay(DrawRecord{});
        else if (const std::optional<Rect> area = getIconRect(true))
            parent->addToUpdateRect(*area, 1);
    }
    // Derived frames may show what they share with this one, so each of them is redrawn in its own
    // parent, down through all levels.
    for (std::int32_t i = 0; i < derivativeCount(); ++i)
        if (auto* derived = dynamic_cast<Network*>(derivativeAt(i)))
            derived->redrawInParent();
}
