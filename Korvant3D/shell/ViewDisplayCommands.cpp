/*
 * Runs the display commands of a 3D view window and works out whether each is enabled and checked.
 * A table ties a range of command numbers to a run function and a state function, both called with
 * the window and the number, so one pair can serve several related commands. The conditions for a
 * command stand in its state function, and many run functions do not test them again. Functions
 * that move the camera record the current scene first. Settings that a shown frame owns are
 * written through FrameViewOptions, the others straight to the view, usually followed by a redraw
 * request.
 */
#include "Korvant3D/shell/ViewDisplayCommands.h"

#include "Korvant3D/dialogs/CameraMarks.h"
#include "Korvant3D/dialogs/DlgAddToCameraPath.h"
#include "Korvant3D/dialogs/DlgFlyPath.h"
#include "Korvant3D/dialogs/DlgGridOrientation.h"
#include "Korvant3D/dialogs/DlgGridSettings.h"
#include "Korvant3D/dialogs/DlgManageCameras.h"
#include "Korvant3D/dialogs/DlgMarkCamera.h"
#include "Korvant3D/dialogs/DlgObstacleLevels.h"
#include "Korvant3D/dialogs/SceneList.h"
#include "Korvant3D/model/AngleUnits.h"
#include "Korvant3D/model/Attr.h"
#include "Korvant3D/model/AttrIndexedAnimations.h"
#include "Korvant3D/model/GraphObject.h"
#include "Korvant3D/model/Network3D.h"
#include "Korvant3D/model/ObjectSetting.h"
#include "Korvant3D/model/PointCloudConfigurationData.h"
#include "Korvant3D/model/RootObject.h"
#include "Korvant3D/pages/AnimationPathRow.h"
#include "Korvant3D/scene/KvPath.h"
#include "Korvant3D/scene/OptView.h"
#include "Korvant3D/scene/OptViewList.h"
#include "Korvant3D/shell/FrameViewOptions.h"
#include "Korvant3D/shell/View3DTerms.h"
#include "KorvantBase/Clipboard.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "platform/jt/JtGroup.h"
#include "platform/ui/KeyboardState.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <vector>

namespace {

using State = CSrcView::CommandState;
using Options = NetworkViewOptions;

// The position in this array is the number handed to setStandardView, so the order matters and is
// not numeric: 35146 stands at 3 and 35145 at 4. A new entry also needs a range in
// displayCommands, or no command reaches it.
constexpr std::array<unsigned, 6> standardViews{35239, 35238, 35144, 35146, 35145, 35179};

// Precondition: the window has a view, as the pointer is dereferenced without a test. The result
// is not const even for a const window, so the state functions can use it as well as the run
// functions.
OptView& viewOf(const CSrcView& window) {
    return *window.view();
}

bool inPlanning(const CSrcView& window) {
    return viewOf(window).projection() == OptView::planning;
}

// A disabled command is never shown as checked, whatever the setting behind it says. Both
// arguments are computed before the call, so the expression for checked is evaluated even when
// enabled turns out false.
State enabledIf(bool enabled, bool checked = false) {
    return {enabled, enabled && checked};
}

// The returned pointers point into kept, which the caller owns. It must outlive their use and must
// not be changed meanwhile, which is why callers declare it as a local before the call that takes
// the pointers.
std::vector<const KvPath*> selectedPaths(const OptView& view, std::vector<KvPath>& kept) {
    view.selectionPaths(kept);
    std::vector<const KvPath*> paths;
    // The pointers are taken only once kept is full: a vector that grows may move its elements and
    // leave earlier pointers dangling.
    for (const KvPath& path : kept)
        paths.push_back(&path);
    return paths;
}

// The camera commands.

State viewAllState(const CSrcView& window, unsigned) {
    // While the camera is attached to an object, fitting the whole scene is not offered;
    // zoomToObjectsState has no such condition.
    return enabledIf(View3DTerms::modelAndView() && !viewOf(window).cameraAttachment());
}

// A camera move first keeps the scene it leaves for "Previous".
void recordScene(CSrcView& window) {
    window.scenes().recordScene(window.shownObject());
}

void viewAll(CSrcView& window, unsigned) {
    recordScene(window);
    OptView& view = viewOf(window);
    view.fitBox(view.getSceneBox());
    view.requestRedraw();
}

State zoomToObjectsState(const CSrcView& window, unsigned) {
    return enabledIf(View3DTerms::modelAndView() && !viewOf(window).nothingToZoomTo());
}

void zoomToObjects(CSrcView& window, unsigned) {
    recordScene(window);
    OptView& view = viewOf(window);
    std::vector<KvPath> kept;
    view.fitPaths(selectedPaths(view, kept));
    view.requestRedraw();
}

State standardViewState(const CSrcView& window, unsigned) {
    return enabledIf(View3DTerms::modelAndView() && !inPlanning(window) &&
                     !viewOf(window).cameraAttachment());
}

// Serves all six standard views; the command number picks the kind, for example 35145 gives 4. The
// selected paths go along with the kind, and a redraw is requested only when setStandardView
// returns true.
void standardView(CSrcView& window, unsigned command) {
    recordScene(window);
    OptView& view = viewOf(window);
    std::vector<KvPath> kept;
    if (view.setStandardView(ViewDisplayCommands::standardViewOf(command),
                             selectedPaths(view, kept)))
        view.requestRedraw();
}

State notPlanning(const CSrcView& window, unsigned) {
    return enabledIf(!inPlanning(window));
}

// The window's recent scenes and the camera marks.

State sceneStepState(const CSrcView& window, unsigned command) {
    SceneList& scenes = window.scenes();
    return enabledIf(
        !(command == SceneList::previousCommand ? scenes.back() : scenes.forward()).empty());
}

void sceneStep(CSrcView& window, unsigned command) {
    if (command == SceneList::previousCommand)
        window.scenes().goBack();
    else
        window.scenes().goForward();
}

// The commands count upwards from SceneHistory::firstCommand, and the longer of the two lists sets
// the limit: with 3 scenes back and 5 forward, positions 0 to 4 are enabled and 5 is not.
State sceneJumpState(const CSrcView& window, unsigned command) {
    const SceneList& scenes = window.scenes();
    const int position = static_cast<int>(command - SceneHistory::firstCommand);
    return enabledIf(position < std::max(scenes.back().count(), scenes.forward().count()));
}

void sceneJump(CSrcView& window, unsigned command) {
    window.scenes().jumpTo(static_cast<int>(command - SceneHistory::firstCommand));
}

void configureView(CSrcView& window, unsigned) {
    // Without a core the text comes out in the English form, as the null test makes the language
    // flag false. The temporary string behind c_str() lives until the copy call has returned.
    VantrixAPI* core = VantrixAPI::Vantrix();
    BaseDLL::copyStringToClipboard(ViewDisplayCommands::configureViewText(
                                       viewOf(window), core && core->IsModelLanguageGerman())
                                       .c_str());
}

State addToCameraPathState(const CSrcView& window, unsigned) {
    // The attribute may be missing as well as empty; the null test has to come before value() is
    // called, and either case disables the command.
    const AttrIndexedAnimations* paths = AnimationPathRow::cameraPathsOf(viewOf(window).object());
    return enabledIf(!inPlanning(window) && paths && !paths->value().empty());
}

void addToCameraPath(CSrcView& window, unsigned) {
    DlgAddToCameraPath::openAddToCameraPath(viewOf(window).object());
}

State animateCameraState(const CSrcView& window, unsigned) {
    // An empty selection is allowed because animateCamera then falls back to the view's object;
    // two or more selected paths disable the command.
    const OptView& view = viewOf(window);
    return enabledIf(!inPlanning(window) && !view.cameraAttachment() &&
                     view.selection().size() <= 1);
}

// The one selected whole object's paths, else the shown object's.
void animateCamera(CSrcView& window, unsigned) {
    OptView& view = viewOf(window);
    GraphObject* selected = View3DTerms::singleSelectedObject(view);
    DlgFlyPath::openFlyPathDialog(selected ? selected : view.object());
}

void gridOrientation(CSrcView& window, unsigned) {
    DlgGridOrientation::openGridOrientationDialog(viewOf(window));
}

State attachCameraState(const CSrcView& window, unsigned) {
    // singleSelectedObject can give null, so that test must stay ahead of hasFlag. Objects flagged
    // notCopiedWithParent are refused as carriers of the camera.
    const GraphObject* selected = View3DTerms::singleSelectedObject(viewOf(window));
    return enabledIf(!inPlanning(window) && selected &&
                     !selected->hasFlag(GraphObject::notCopiedWithParent));
}

void attachCamera(CSrcView& window, unsigned) {
    OptView& view = viewOf(window);
    // The selection is looked up again here, so without a single selected object nothing is
    // attached and only the redraw is requested.
    if (GraphObject* selected = View3DTerms::singleSelectedObject(view))
        view.attachCamera(selected);
    view.requestRedraw();
}

State detachCameraState(const CSrcView& window, unsigned) {
    return enabledIf(!inPlanning(window) && viewOf(window).cameraAttachment());
}

void detachCamera(CSrcView& window, unsigned) {
    OptView& view = viewOf(window);
    if (view.cameraAttachment())
        view.detachCamera();
    view.requestRedraw();
}

// The camera marks: the command came from this window, so its view is the one they take
// the camera from and give it to.

State markCameraState(const CSrcView& window, unsigned) {
    return enabledIf(View3DTerms::modelAndView() && !inPlanning(window) &&
                     !viewOf(window).cameraAttachment());
}

void markCamera(CSrcView& window, unsigned) {
    // The dialog gets no view as an argument, so this window's view has to be made current before
    // the dialog is built.
    OptViewList::makeCurrent(window.view());
    DlgMarkCamera dialog(-1);
    dialog.DoModal();
}

State manageCameraMarksState(const CSrcView& window, unsigned) {
    // Zero marks leave nothing to manage, so the command is disabled then. Unlike markCameraState,
    // this does not ask for modelAndView or for a free camera.
    return enabledIf(!inPlanning(window) && CameraMarks::engine().count() > 0);
}

void manageCameraMarks(CSrcView&, unsigned) {
    DlgManageCameras::openCameraMarksDialog();
}

// Applying mark i: enabled outside the planning view while the mark exists.
State cameraMarkState(const CSrcView& window, unsigned command) {
    // Position 0 is firstCameraMark. With two marks, positions 0 and 1 are enabled and the rest of
    // the table's range stays disabled.
    const int position = static_cast<int>(command - ViewDisplayCommands::firstCameraMark);
    return enabledIf(!inPlanning(window) && View3DTerms::modelAndView() && window.view() &&
                     position < CameraMarks::engine().count());
}

void applyCameraMark(CSrcView& window, unsigned command) {
    // The scene left is kept, so that Previous comes back to it.
    recordScene(window);
    // reestablish is told only the mark's position, so the view must be current beforehand. The
    // scene has already been recorded by then, even if reestablish returns false and no redraw
    // follows.
    OptViewList::makeCurrent(window.view());
    if (CameraMarks::engine().reestablish(
            static_cast<int>(command - ViewDisplayCommands::firstCameraMark)))
        OptViewList::requestRedraw();
}

void gridSettings(CSrcView&, unsigned) {
    DlgGridSettings::openGridSettingsDialog(nullptr);
}

// The display options: a shown frame's are bits of its view options, other objects' the
// view's own.

bool shownFrame(const CSrcView& window) {
    // Run functions use this to choose where a setting is stored: in the frame's view options or
    // in the view itself.
    return View3DTerms::isFrame(window.shownObject());
}

State planningViewState(const CSrcView& window, unsigned) {
    return enabledIf(View3DTerms::modelAndView(), inPlanning(window));
}

void planningView(CSrcView& window, unsigned) {
    OptView& view = viewOf(window);
    if (shownFrame(window)) {
        // For a frame only the option bit is flipped here; the projection is not set and no redraw
        // is requested from this function.
        FrameViewOptions::toggle(window.shownObject(), Options::planningView);
        return;
    }
    // Leaving the planning view leads to perspective, and a projection of any other kind goes to
    // planning; the projection used before is not remembered.
    view.setProjection(inPlanning(window) ? OptView::perspective : OptView::planning);
    view.requestRedraw();
}

State captionState(const CSrcView& window, unsigned command) {
    // The check mark comes from what the view shows, not from the frame's option bit, so one
    // expression serves frames and folders alike.
    const GraphObject* shown = window.shownObject();
    const OptView& view = viewOf(window);
    return enabledIf(View3DTerms::modelAndView() &&
                         (View3DTerms::isFrame(shown) || View3DTerms::isFolder(shown)),
                     command == ViewDisplayCommands::showNames ? view.showsNames()
                                                               : view.showsLabels());
}

void caption(CSrcView& window, unsigned command) {
    OptView& view = viewOf(window);
    // Every command other than showNames counts as the label command, so the table may send only
    // these two here.
    const bool names = command == ViewDisplayCommands::showNames;
    GraphObject* shown = window.shownObject();
    if (View3DTerms::isFrame(shown))
        FrameViewOptions::toggle(shown, names ? Options::namesVisible : Options::labelsVisible);
    else if (View3DTerms::isFolder(shown))
        view.setCaptionsShown(names ? !view.showsNames() : view.showsNames(),
                              names ? view.showsLabels() : !view.showsLabels());
}

State connectionsState(const CSrcView& window, unsigned) {
    // Here the check mark is read from the frame's option bit rather than from the view, matching
    // the bit that connections toggles.
    return enabledIf(View3DTerms::modelAndView() && shownFrame(window),
                     FrameViewOptions::has(window.shownObject(), Options::connectionsVisible));
}

void connections(CSrcView& window, unsigned) {
    FrameViewOptions::toggle(window.shownObject(), Options::connectionsVisible);
}

State gridState(const CSrcView& window, unsigned) {
    // During path creation the command is disabled and, through enabledIf, also unchecked, even if
    // the grid is visible.
    return enabledIf(View3DTerms::modelAndView() && !viewOf(window).inPathCreation(),
                     viewOf(window).gridVisible());
}

void grid(CSrcView& window, unsigned) {
    OptView& view = viewOf(window);
    // The new state is the opposite of what the view shows now. That is why a frame's option is
    // set to a definite value below instead of being toggled: a bit that differs from the view
    // would otherwise go the wrong way.
    const bool shown = view.gridVisible();
    // A drawing in progress keeps its grid.
    if (shown && view.inPathCreation())
        return;
    if (shownFrame(window)) {
        FrameViewOptions::set(window.shownObject(), Options::gridVisible, !shown);
        return;
    }
    // Outside frames the grid is hidden by giving its group a traversal mask of 0, and shown again
    // with allViews. The group stays in place; without a group only the redraw is requested.
    if (JtGroup* group = view.gridGroup())
        group->setTravMask(shown ? 0 : JtNode::allViews);
    view.requestRedraw();
}

State externalGraphicsState(const CSrcView& window, unsigned) {
    return enabledIf(View3DTerms::modelAndView(), viewOf(window).showsExternalGraphics());
}

void externalGraphics(CSrcView& window, unsigned) {
    OptView& view = viewOf(window);
    // Taken from the view before the split, so that a frame and any other object both end up at
    // the opposite of what is visible.
    const bool on = !view.showsExternalGraphics();
    if (shownFrame(window)) {
        FrameViewOptions::set(window.shownObject(), Options::externalGraphicsVisible, on);
        return;
    }
    view.setShowExternalGraphics(on);
    view.requestRedraw();
}

// The shown object, or a frame above it, names a point cloud.
bool namesPointCloud(const GraphObject* object) {
    // The climb goes up to the root. The starting object is examined whatever its type; above it,
    // objects that are not frames are skipped without ending the search. A null object gives false
    // at once.
    for (const GraphObject* at = object; at; at = at->parent()) {
        if (at != object && !View3DTerms::isFrame(at))
            continue;
        const ObjectSetting<Attr<PointCloudConfigurationData>> cloud(
            at, Network3D::pointCloudConfigurationAttribute);
        // A setting with an empty path does not count, and the search goes on above it: a frame
        // with an empty path inside a frame that names a cloud still gives true.
        if (cloud && !cloud.value().path.empty())
            return true;
    }
    return false;
}

State pointCloudsState(const CSrcView& window, unsigned) {
    // Needs a point cloud to be named but not modelAndView, unlike the neighbouring display
    // options.
    return enabledIf(namesPointCloud(window.shownObject()), viewOf(window).showsPointClouds());
}

void pointClouds(CSrcView& window, unsigned) {
    OptView& view = viewOf(window);
    const bool on = !view.showsPointClouds();
    if (shownFrame(window))
        FrameViewOptions::set(window.shownObject(), Options::pointCloudVisible, on);
    else
        view.showPointCloud(on);
}

State shadowsState(const CSrcView& window, unsigned) {
    return enabledIf(View3DTerms::modelAndView() && !inPlanning(window) && shownFrame(window),
                     FrameViewOptions::has(window.shownObject(), Options::shadowsVisible));
}

void shadows(CSrcView& window, unsigned) {
    FrameViewOptions::toggle(window.shownObject(), Options::shadowsVisible);
}

State inheritOptionsState(const CSrcView& window, unsigned) {
    const GraphObject* shown = window.shownObject();
    // The frame test comes before hasRealOrigin, so that call is reached only for a frame.
    return enabledIf(View3DTerms::modelAndView() && View3DTerms::isFrame(shown) &&
                         shown->hasRealOrigin(),
                     FrameViewOptions::isInherited(shown));
}

void inheritOptions(CSrcView& window, unsigned) {
    FrameViewOptions::switchInheritance(window.shownObject());
}

State wireframeState(const CSrcView& window, unsigned) {
    // Wireframe is a property of the view for frames too; the run function therefore has no branch
    // for them and always requests the redraw.
    return enabledIf(View3DTerms::modelAndView() && !inPlanning(window),
                     viewOf(window).isWireframe());
}

void wireframe(CSrcView& window, unsigned) {
    OptView& view = viewOf(window);
    view.setWireframe(!view.isWireframe());
    view.requestRedraw();
}

State obstaclesState(const CSrcView& window, unsigned) {
    return enabledIf(View3DTerms::modelAndView() && shownFrame(window),
                     viewOf(window).obstaclesShown());
}

// Obstacles on two levels or more come with the dialog that chooses the levels shown; it goes
// with them.
void obstacles(CSrcView& window, unsigned) {
    OptView& view = viewOf(window);
    if (view.obstaclesShown()) {
        // The dialog belongs to this view and is closed before the obstacles are hidden.
        DlgObstacleLevels::closeObstacleLevelsDialog(&view);
        view.setObstaclesShown(false);
    } else {
        view.setObstaclesShown(true);
        // The view is asked again because setting the flag need not mean that obstacles are now
        // shown; the dialog opens only if they are.
        if (view.obstaclesShown())
            DlgObstacleLevels::openObstacleLevelsDialog(view);
    }
    view.requestRedraw();
}

// Aligning to the grid.

State alignToGridState(const CSrcView& window, unsigned) {
    return enabledIf(View3DTerms::modelAndView() && !viewOf(window).selection().empty());
}

// With Ctrl the selection only goes onto the grid plane.
void alignToGrid(CSrcView& window, unsigned) {
    // The key is read when the command runs, so Ctrl has to be held at that moment.
    viewOf(window).alignSelectionToGrid(KeyboardState::controlHeld());
}

// The model's snapping: flags of the root's grid configuration.

std::uint32_t snapFlagOf(unsigned command) {
    // Anything but snapToGrid maps to the object flag, so callers must pass one of the two
    // snapping commands.
    return command == ViewDisplayCommands::snapToGrid ? GridConfigurationData::snapToGrid
                                                      : GridConfigurationData::snapToObjects;
}

State snapState(const CSrcView& window, unsigned command) {
    // Snapping to the grid is offered at all times, snapping to objects only with modelAndView.
    const bool enabled = command == ViewDisplayCommands::snapToGrid || View3DTerms::modelAndView();
    return enabledIf(enabled, (viewOf(window).gridSettings().flags & snapFlagOf(command)) != 0);
}

// The configuration in effect is copied: a root that never had one of its own shows the
// defaults, and a copy of its unset value would lose the flag.
void snap(CSrcView& window, unsigned command) {
    GraphObject* shown = window.shownObject();
    const GraphObject* top = shown ? shown->root() : nullptr;
    if (!top)
        return;
    GridConfigurationData grid = viewOf(window).gridSettings();
    // The exclusive or flips one flag and keeps the others: with both snapping flags set, the
    // snapToGrid command leaves snapToObjects set. The whole configuration is then written back to
    // the root, so the change is not confined to this view.
    grid.flags ^= snapFlagOf(command);
    ObjectSetting<Attr<GridConfigurationData>>::ofChange(top,
                                                         RootObject::gridConfigurationAttribute)
        .set(grid);
}

// Each row holds the first and last command of a range, the run function and the state function. A
// range takes in every number between its ends: 35144 to 35146 covers three standard views.
// Functions that serve several commands tell them apart by the number, so widening a range means
// checking how they treat the new one.
constexpr View3DCommand displayCommands[] = {
    {ViewDisplayCommands::viewAll, ViewDisplayCommands::viewAll, viewAll, viewAllState},
    {ViewDisplayCommands::zoomToObjects, ViewDisplayCommands::zoomToObjects, zoomToObjects,
     zoomToObjectsState},
    {35239, 35239, standardView, standardViewState},
    {35238, 35238, standardView, standardViewState},
    {35144, 35146, standardView, standardViewState},
    {35179, 35179, standardView, standardViewState},
    // The window's recent scenes, previous and next.
    {35126, 35127, sceneStep, sceneStepState},
    {35257, 35276, sceneJump, sceneJumpState},
    {ViewDisplayCommands::markCamera, ViewDisplayCommands::markCamera, markCamera, markCameraState},
    {ViewDisplayCommands::manageCameraMarks, ViewDisplayCommands::manageCameraMarks,
     manageCameraMarks, manageCameraMarksState},
    {ViewDisplayCommands::firstCameraMark, ViewDisplayCommands::lastCameraMark, applyCameraMark,
     cameraMarkState},
    {ViewDisplayCommands::configureView, ViewDisplayCommands::configureView, configureView,
     notPlanning},
    {ViewDisplayCommands::attachCamera, ViewDisplayCommands::attachCamera, attachCamera,
     attachCameraState},
    {ViewDisplayCommands::detachCamera, ViewDisplayCommands::detachCamera, detachCamera,
     detachCameraState},
    {ViewDisplayCommands::addToCameraPath, ViewDisplayCommands::addToCameraPath, addToCameraPath,
     addToCameraPathState},
    {ViewDisplayCommands::animateCamera, ViewDisplayCommands::animateCamera, animateCamera,
     animateCameraState},
    {ViewDisplayCommands::planningView, ViewDisplayCommands::planningView, planningView,
     planningViewState},
    {ViewDisplayCommands::showNames, ViewDisplayCommands::showLabels, caption, captionState},
    {ViewDisplayCommands::showConnections, ViewDisplayCommands::showConnections, connections,
     connectionsState},
    {ViewDisplayCommands::showGrid, ViewDisplayCommands::showGrid, grid, gridState},
    {ViewDisplayCommands::showExternalGraphics, ViewDisplayCommands::showExternalGraphics,
     externalGraphics, externalGraphicsState},
    {ViewDisplayCommands::showPointClouds, ViewDisplayCommands::showPointClouds, pointClouds,
     pointCloudsState},
    {ViewDisplayCommands::showShadows, ViewDisplayCommands::showShadows, shadows, shadowsState},
    {ViewDisplayCommands::inheritOptions, ViewDisplayCommands::inheritOptions, inheritOptions,
     inheritOptionsState},
    {ViewDisplayCommands::drawWireframes, ViewDisplayCommands::drawWireframes, wireframe,
     wireframeState},
    {ViewDisplayCommands::showObstacles, ViewDisplayCommands::showObstacles, obstacles,
     obstaclesState},
    // Snapping to the grid and to objects, aligning to the grid, the grid's place and settings.
    {ViewDisplayCommands::snapToGrid, ViewDisplayCommands::snapToGrid, snap, snapState},
    {ViewDisplayCommands::snapToObjects, ViewDisplayCommands::snapToObjects, snap, snapState},
    {ViewDisplayCommands::alignToGrid, ViewDisplayCommands::alignToGrid, alignToGrid,
     alignToGridState},
    {ViewDisplayCommands::gridOrientation, ViewDisplayCommands::gridOrientation, gridOrientation,
     enabledWithModelAndView},
    {ViewDisplayCommands::gridSettings, ViewDisplayCommands::gridSettings, gridSettings,
     alwaysEnabled},
};

void appendNumber(std::string& text, double value) {
    // Writes three decimals, so 1.23456 becomes 1.235. snprintf is given the buffer size and cuts
    // off anything longer instead of writing past the end.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", 3, value);
    text += buffer;
}

} // namespace

std::span<const View3DCommand> ViewDisplayCommands::table() {
    // The span refers to a constant array that exists for the whole run of the program, so callers
    // may keep it.
    return displayCommands;
}

// Gives the position in standardViews, for example 2 for 35144 and 5 for 35179, and -1 for a
// command that is not a standard view. The ranges in the table that lead to standardView contain
// only numbers found there.
int ViewDisplayCommands::standardViewOf(unsigned command) {
    for (std::size_t kind = 0; kind < standardViews.size(); ++kind)
        if (standardViews[kind] == command)
            return static_cast<int>(kind);
    return -1;
}

// Builds one call as text: the eye position as an array, two angles, then the path of the view's
// object. An eye at 1, 2, 3 begins the English form with F3DconfigureView(makeArray(1.000, 2.000,
// 3.000). The German flag changes only the function name.
std::string ViewDisplayCommands::configureViewText(const OptView& view, bool german) {
    std::string text = german ? "F3DkonfiguriereAnsicht(" : "F3DconfigureView(";
    text += "makeArray(";
    appendNumber(text, view.eye().x);
    text += ", ";
    appendNumber(text, view.eye().y);
    text += ", ";
    appendNumber(text, view.eye().z);
    text += "), ";
    // The view keeps its angles in radians and the text carries degrees, so a quarter turn is
    // written as 90.000. Only x and z are written; the y angle is left out.
    appendNumber(text, view.angles().x * degreesPerRadian);
    text += ", ";
    appendNumber(text, view.angles().z * degreesPerRadian);
    text += ", ";
    if (const GraphObject* shown = view.object())
        text += shown->getPath();
    text += ");";
    return text;
}
