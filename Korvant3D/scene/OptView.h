// One live 3D view: it shows one object of the model's shared scene through its own root under
// the scene's root, drawn and picked by its own traversal-mask bit, with its cameras, lights,
// auxiliary groups and display options. It draws into the render context its caller made for
// the window (the 3D window makes one on its native window; tests use an off-screen one).
// A view made from a bit and an object alone is the scene's record of a view: it has no root
// and draws nothing.
#pragma once

#include "Korvant3D/Korvant3DExport.h"
#include "Korvant3D/model/BackgroundColor.h"
#include "Korvant3D/scene/CameraGeometry.h"
#include "Korvant3D/scene/DCoordinate2d.h"
#include "Korvant3D/scene/InteractionStack.h"
#include "Korvant3D/scene/KvPath.h"
#include "Korvant3D/scene/RejectUnpickableFunctor.h"
#include "Korvant3D/scene/ViewGrid.h"
#include "Korvant3D/scene/ViewSelection.h"
#include "platform/jt/JtAsyncView.h"
#include "platform/jt/JtBBox.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

class CameraAttachment;
template <class T> class GenObjLink;
class CDragDropData;
struct CameraData;
class GraphObject;
class JtDrawStyle;
class JtGroup;
class JtInfiniteLight;
class JtNode;
class JtLightSet;
class JtOrthographicPinholeCamera;
class JtPerspectivePinholeCamera;
class JtRayPickQuery;
class KvPath;
class KvSankeyFlows;
class NwObj;
class QWidget;
class VisMetaDataNode;
struct WindowMessage;

namespace Jt {
class BasicViewConfigurator;
}

class KORVANT_3D_API OptView : public JtAsyncView {
    JT_DECLARE_TYPE
public:
    enum Projection : std::int32_t { perspective = 0, planning = 1 };
    // Cursor numbers of the navigating drags, which are also their navigation modes.
    enum NavigationCursor : std::int32_t {
        noNavigation = 0,
        zoomCursor = 3,
        orbitCursor = 4,
        panCursor = 5
    };

    OptView(std::uint32_t maskBit, GraphObject* object);
    // Built into the scene of the shown object's model; only the view list makes one, with a
    // bit it took for the view (0: the view shows nothing). A null render context draws nothing.
    OptView(std::uint32_t maskBit, GraphObject* shown, const JtRef<JtRenderContext>& renderContext);
    // Takes the root out of the scene and the view out of every view's related views.
    ~OptView() override;

    std::uint32_t maskBit() const { return maskBit_; }
    GraphObject* object() const { return object_; }
    void setObject(GraphObject* object) { object_ = object; }
    bool showsExternalGraphics() const { return showExternalGraphics_; }
    bool previousShowsExternalGraphics() const { return previousShowExternalGraphics_; }
    // A built view shows or hides the outside graphics of its object at once.
    void setShowExternalGraphics(bool on);

    // The view draws again: the scene (first request) or also its extents (second).
    bool redrawRequested() const { return redrawRequested_; }
    bool fullRedrawRequested() const { return fullRedrawRequested_; }
    void requestRedraw() { redrawRequested_ = true; }
    void requestFullRedraw() { redrawRequested_ = fullRedrawRequested_ = true; }
    void clearRedrawRequests() { redrawRequested_ = fullRedrawRequested_ = false; }

    // Null for a record of a view.
    VisMetaDataNode* root() const { return root_.get(); }
    JtGroup* axesGroup() const { return axesGroup_.get(); }
    JtGroup* obstacleGroup() const { return obstacleGroup_.get(); }
    JtGroup* gridGroup() const { return gridGroup_.get(); }
    JtGroup* clipboardGroup() const { return clipboardGroup_.get(); }
    KvSankeyFlows* flows() const { return flows_.get(); }
    JtPerspectivePinholeCamera* perspectiveCamera() const { return perspectiveCamera_.get(); }
    JtOrthographicPinholeCamera* planningCamera() const { return planningCamera_.get(); }
    JtInfiniteLight* sunLight() const { return sunLight_.get(); }
    JtInfiniteLight* planningLight() const { return planningLight_.get(); }
    JtRayPickQuery* pickQuery() const { return pickQuery_.get(); }

    // Shows another object: the selection-free view takes the new object's graphics and
    // content under its root; the same object only re-applies the display options.
    void showObject(GraphObject* shown);
    // Under the root after the auxiliary groups: the shown object's visible graphic groups
    // (outside ones only while the view shows them) and its state group, and with `full` its
    // content, whose bit for this view is set. Requests a full redraw.
    void rebuildViewContent(bool full);
    // The object to place, shown as a ghost in the clipboard group, except a connector, which
    // has no ghost; null clears it. Every view draws again.
    void setPlacementObject(GraphObject* object);
    GraphObject* placementObject() const { return clipboardObject_; }
    // Enters this view in the related views of the other views showing the same object, one
    // of its owners or one of what it holds; null only takes it out of them.
    void linkRelatedViews(GraphObject* shown);
    const std::vector<OptView*>& relatedViews() const { return relatedViews_; }

    // A frame's display-option word (shadows, grid, point clouds, outside graphics, planning
    // view, names, labels).
    void applyDisplayOptions(std::uint32_t word);
    bool gridVisible() const;
    bool showsPointClouds() const { return showPointClouds_; }
    bool showsNames() const { return showNames_; }
    bool showsLabels() const { return showLabels_; }
    // A folder's names and labels in this view (a frame's follow its view options).
    void setCaptionsShown(bool names, bool labels);
    void setProjection(Projection projection);
    Projection projection() const { return projection_; }
    // The navigation that a drag with these held buttons and keys (a mouse message's flags)
    // starts in the view's projection; the planning view neither orbits nor zooms by CTRL.
    NavigationCursor navigationCursorFor(std::uint32_t mouseFlags) const;

    // The perspective camera stands at the eye, turned by the angles (radians about x, y, z);
    // the planning camera looks straight down from the planning distance above its centre.
    const DCoordinate3d& eye() const { return eye_; }
    const DCoordinate3d& angles() const { return angles_; }
    void setEye(const DCoordinate3d& eye) { eye_ = eye; }
    void setAngles(const DCoordinate3d& angles) { angles_ = angles; }
    const DCoordinate2d& planningCentre() const { return planningCentre_; }
    double planningDistance() const { return planningDistance_; }
    // The perspective camera from eye and angles, unless an object carries the camera.
    void applyCamera();
    void setPerspectiveViewpoint(const DCoordinate3d& eye, const DCoordinate3d& target,
                                 const DCoordinate3d& up);
    void setPlanningViewpoint(const DCoordinate2d& centre, double distance);
    // The box (in the shown object's frame) seen whole in the middle of the view.
    void fitBox(const JtBBox& box);
    // What the paths lead to seen whole ("Zoom to Objects"), the scene without paths; paths
    // whose boxes are all empty leave the camera as it is.
    void fitPaths(const std::vector<const KvPath*>& paths);
    void moveEye(const DCoordinate3d& delta);
    // Turns the camera by the angles, its eye about the pivot.
    void orbit(const DCoordinate3d& delta, const DCoordinate3d& pivot);
    // Navigation. Screen points are pixels with y from the bottom. The perspective operations
    // keep the scene point under the cursor under it while zooming and pan by the world size
    // of a pixel; zooming and turning make the pixel sizes stale, panning does not.
    // The plane the camera turns and picks about on the ground: z = 0, stood upright across
    // the view while the camera looks about horizontally.
    ViewPlane getGroundReferencePlane() const;
    // The point under the screen point on the ground reference plane; the origin when the ray
    // runs along it.
    DCoordinate3d getOrbitPoint(int x, int y) const;
    // Turns by 0.01 radians per unit of a (about z) and b (about x, the other way).
    void orbitCamera(const DCoordinate3d& pivot, double a, double b);
    void panPerspective(double dx, double dy);
    // A wheel notch is an amount of 120; forward moves the eye ahead.
    void zoomPerspective(int x, int y, double amount);
    // A touch zoom: factors above 1 come closer.
    void zoomPerspectiveByFactor(int x, int y, double factor);
    void panPlanning(double dx, double dy);
    void zoomPlanning(int x, int y, double amount);
    void zoomPlanningByFactor(int x, int y, double factor);
    // The six axes of a 3D controller, summed until the view has had time to draw the last
    // frame: translation x and z pan, y zooms, rotation x and z turn about the ground under the
    // cursor; rotation about y is not used. `nowTicks` is the steady clock's.
    void applyMultiAxisInput(const std::array<std::int16_t, 6>& axes, std::int64_t nowTicks);
    enum StandardView : std::int32_t {
        rightView = 0,
        backView = 1,
        topView = 2,
        leftView = 3,
        frontView = 4,
        bottomView = 5
    };
    // The camera turned to the standard direction and fitted to the paths, the whole scene
    // when there are none; false, and nothing changes, for a kind that is none of them.
    bool setStandardView(std::int32_t kind, const std::vector<const KvPath*>& paths);
    // The camera matrix of the perspective camera (x ahead, y to the left, z up); a matrix with
    // scale places the camera by its translation and rotation alone.
    void setCameraMatrix(const Matrix4d& matrix);
    Matrix4d getCameraMatrix() const;
    // The camera rides on the object (one at a time) until it is detached.
    void attachCamera(GraphObject* object);
    void detachCamera();
    CameraAttachment* cameraAttachment() const { return cameraAttachment_.get(); }
    // The camera placed by what carries it; a carrier deleted meanwhile ends the attachment.
    void updateCameraFromAttachment();

    // The camera as a record: "MainCamera", with the shown object's path; `frame` is the frame
    // window's placement, which only the main camera keeps.
    struct FramePlacement {
        bool minimised = false;
        bool maximised = false;
        // The restored rectangle.
        std::int32_t top = 0, left = 0, bottom = 0, right = 0;
        // Frames in front of this one, from the active one.
        std::int32_t zOrder = 0;
    };
    void makeMainCameraData(CameraData& record, const FramePlacement& frame) const;
    void makeCameraData(CameraData& record) const;
    // Projection, camera and shadows of the record.
    void applyCameraData(const CameraData& record);
    // The camera at a mark, in perspective, on the mark's object when it still exists.
    void selectCameraMark(const CameraData& mark);
    void configureView(const DCoordinate3d& eye, const DCoordinate3d& anglesInDegrees,
                       GraphObject* object);

    // Normalised view coordinates run from (0, 0) at the bottom left to (1, 1) at the top right.
    // The ray of the active camera through such a point, of unit direction: from the eye in
    // perspective, from the near plane in the planning view. A camera that sees nothing answers
    // a ray without direction.
    ViewRay getViewRay(double x, double y) const;
    // The plane across the viewing direction through the middle of what the camera sees.
    ViewPlane getOrbitPlane() const;
    // The bottom-right corner's ray origin less the top-left one's: in the planning view the
    // visible area in world units.
    DCoordinate3d visibleDiagonal() const;
    // Where the ray under a pixel (y from the top) meets the plane; false, with the point
    // unchanged, for a ray along the plane.
    bool cursorOnPlane(int x, int y, const ViewPlane& plane, DCoordinate3d& point) const;
    // Where the point lies in the view: normalised, and in pixels with y from the top.
    std::array<double, 2> worldToNormalized(const DCoordinate3d& point) const;
    std::array<std::int32_t, 2> worldToPixel(const DCoordinate3d& point) const;
    // The world length of one pixel about the middle of the view, kept until the camera changes.
    double perspectivePixelSizeAt();
    double planningPixelSizeAt();
    // The object's box on the screen, y from the bottom: lower-left and upper-right corner. False
    // for an object that is not in the shown scene, has no extent or covers fewer than 10 pixels.
    bool objectScreenRect(GraphObject* object, std::array<double, 2>& lowerLeft,
                          std::array<double, 2>& upperRight) const;

    // The render context's background ramp in the shown object's background colour: the
    // colour with each of its four lightness values.
    void updateBackgroundRamp();
    // The background that an object's views show: the colour of the first frame or folder up
    // from it that has one, else the engine's default.
    static BackgroundColor effectiveBackgroundColor(const GraphObject* object);

    // Polygons drawn as outlines, by the draw style of the view's root ("Draw Wireframes").
    void setWireframe(bool on);
    bool isWireframe() const;

    // What covers less than the model's pixel threshold is left out: the threshold as a share
    // of the drawing area (at most all of it), all of it for a view without area.
    void applyScreenCoverageThreshold();
    // The frame window whose caption names the shown object; none (null) for a view without.
    void setFrameWindow(QWidget* frame) { frameWindow_ = frame; }
    // Once per shown object, the core captions the frame window with the object's path.
    void updateFrameCaption();
    bool captionSet() const { return captionSet_; }
    void clearCaptionSet() { captionSet_ = false; }
    // The drawing area in pixels; the render context and the camera follow.
    void resize(int width, int height);
    int width() const { return width_; }
    int height() const { return height_; }
    // The frame window is not minimised: only then does the view draw.
    void setFrameVisible(bool visible) { frameVisible_ = visible; }
    bool frameVisible() const { return frameVisible_; }
    bool isCurrent() const { return isCurrent_; }
    void setCurrent(bool current) { isCurrent_ = current; }
    // Draws when something changed since the last draw and the view may draw; true when it
    // drew. A failed draw keeps the redraw request for the next pass.
    bool renderIfNeeded();
    // The drawn image into the caller's rows of rowWidth pixels (24 or 32 bits each, rows
    // padded to 4 bytes); what lies beyond the view is zeroed. False for another pixel size, a
    // buffer smaller than the view or a failed read.
    bool readFramePixels(std::uint8_t* buffer, int rowWidth, int rowCount, int bitsPerPixel);

    // Grid, coordinate axes and worker obstacles, rebuilt from scratch together: the grid's
    // ground plane and, without shadows, its axes and lines; the coordinate axes and the
    // obstacles while they are shown. The view draws again.
    void rebuildAuxiliaryGeometry();
    // The grid's line indices over the scene extents, by the model's grid settings.
    void updateGridRanges();
    const ViewGrid& grid() const { return grid_; }
    // The grid moved through the origin (metres) across the axis; it draws again at once.
    void setGridPlacement(const DCoordinate3d& origin, int planeAxis);
    JtRef<JtNode> makeGroundPlane() const;
    JtRef<JtNode> makeGridAxes() const;
    JtRef<JtNode> makeGridLines(int level) const;
    // "Show Obstacles": the areas workers may not enter, per level, and the stair runs. Only a
    // frame has them; for anything else they stay off and the error sound plays.
    void setObstaclesShown(bool on);
    bool obstaclesShown() const;
    // The height of each level group of the obstacle group, in the groups' order.
    const std::vector<float>& obstacleHeights() const { return obstacleHeights_; }
    void setCoordinateAxesShown(bool on);
    bool coordinateAxesShown() const;

    // Boxes in the shown object's frame. The scene box: what the view's root shows, at least
    // 2 across on every axis; a frame's at least 10 in x and y.
    JtBBox getSceneBox() const;
    // The scene box widened to the grid's least extent and whole grid steps; a changed one
    // gives new grid ranges and, with the grid shown, a new grid.
    void updateSceneExtents();
    const JtBBox& sceneExtents() const { return sceneExtents_; }
    // The box of the marker node the presentation tool places among the view's graphics; none
    // without such a node or with an empty one.
    std::optional<JtBBox> getPresentationBox() const;
    // For a frame or a folder: the names and labels of its stationary children that belong to
    // model objects show in this view as asked, frames within frames too.
    void applyCaptionOptions(GraphObject* object, bool showNames, bool showLabels);
    // Point clouds show only in a view of a frame (or of what lies in one) that has a cloud: the
    // view joins the frame's cloud and opens it.
    void showPointCloud(bool show);
    // The frame's cloud opened again as the view was asked to show it, after the frame's cloud
    // setting changed.
    void refreshPointCloud();
    // The handle of the cloud the view draws, 0 for none.
    std::int64_t pointCloud() const { return pointCloud_; }
    // Picking. Whether a path from the scene's root may be picked: not when it ends in an
    // engine group that is not pickable, runs through an unpickable group, or, while a drag
    // runs, means something selected.
    bool isPickable(const JtPath& path) const;
    // Every path through the path's last node is unpickable: it runs through the view's
    // auxiliary groups or own graphics, a locked graphic group or a caption group.
    static bool runsThroughUnpickableGroup(const JtPath& path);
    // What lies under the cursor, normalised: an object, a graphic of the shown object, or
    // empty for nothing. A view with nothing drawn draws first, which only the thread that made
    // the view may do: on another `out` stays as it was, as it does when the pick fails. A pick
    // along the same raw path as the last leaves a non-empty `out` as it is.
    void pickAtCursor(KvPath& out);
    // The object under the cursor, picked afresh; null for a graphic or nothing.
    GraphObject* objectAtCursor();
    // The same from the path under the cursor, picked when there is none.
    GraphObject* objectUnderCursor();
    const KvPath& hoverPath() const { return hoverPath_; }
    // The path under the cursor picked afresh into the hover path (for the window's tip).
    const KvPath& repickHoverPath();
    const JtPath& lastRawPickPath() const { return lastRawPickPath_; }
    // Pixels of the drawing area, x from the left, y from the bottom.
    void setCursorPosition(int x, int y) { cursorPosition_ = {x, y}; }
    // The next draw picks under the cursor again, into the path under the cursor.
    void setRepickAfterDraw(bool on) { repickAfterDraw_ = on; }
    ViewSelection& selection() { return selection_; }
    const ViewSelection& selection() const { return selection_; }

    // Selection: objects (paths of one node) and graphics of the shown object (longer paths),
    // each highlighted while selected. Adding does nothing for a path already selected or one
    // outside the shown object and what lies in it.
    bool addToSelection(const KvPath& path);
    void selectObject(GraphObject* object);
    // Every other entry leaves the selection first.
    void selectOnly(const KvPath& path);
    void selectOnlyObject(GraphObject* object);
    // The objects alone, seen whole with `fit`.
    void selectObjects(const std::vector<GraphObject*>& objects, bool fit);
    // The path's highlight goes whether it is selected or not; the object of a one-node path is
    // told it is deselected. Every view draws again.
    void deselect(const KvPath& path, bool prefixMatch);
    void clearSelection();
    // -1 when the path is not selected. The toolkit's path comparison is the nodes' equality,
    // so the matching form finds what the exact one finds.
    int indexOfSelected(const JtPath& path) const;
    int indexOfSelectedMatch(const JtPath& path) const;
    // Of entry `index`: null or false for an entry that is no object.
    GraphObject* selectedObject(int index) const;
    NwObj* selectedModelObject(int index) const;
    bool selectedHasModelObject(int index) const;
    bool isObjectSelected(const GraphObject* object) const;
    void selectedModelObjects(std::vector<NwObj*>& out) const;
    void selectionPaths(std::vector<KvPath>& out) const;
    // "Zoom to Objects" has nothing to fit: no selection, or one graphic group without extent.
    bool nothingToZoomTo() const;
    // Something selected lies in a frame whose structure the model locks (the shown frame
    // included); changes inside it are refused.
    bool selectionHasLockedObject() const;
    // Each selected part of a graphic gives way to the group holding it; the finer step goes
    // one node further down the last pick, towards what was picked.
    void selectCoarser();
    void selectFiner();
    // Rubber band, in pixels with y from the top: what the view shows whose box centre lies in
    // the rectangle is pre-highlighted (objects in the shown object, parts of its unlocked
    // graphic groups); an empty rectangle only takes the pre-highlights away.
    void highlightInRectangle(int left, int top, int right, int bottom);
    const std::vector<KvPath>& rectangleHighlights() const { return rectangleHighlights_; }
    enum RectangleMode : int { addRectangle = 0, removeRectangle = 1, replaceByRectangle = 2 };
    // The pre-highlighted paths join the selection, leave it, or become it.
    void applyRectangleSelection(int mode);
    // The selected graphics go into the engine's graphics clipboard and out of the scene; an
    // object that inherits its graphics is asked first, and refusing changes nothing.
    void cutGraphics();
    // Copies them there; a record notes the copied graphics, one line each.
    void copyGraphics(std::string* record);
    // What a running drag carries, null when none runs; while one runs, picks do not meet
    // what is selected.
    void setDragData(const CDragDropData* data) { dragData_ = data; }
    const CDragDropData* dragData() const { return dragData_; }

    // Interaction modes. What spans many mouse events (drawing a poly-curve, dragging a new
    // connector's end, choosing what a path anchor looks at) lies on the interaction stack; the
    // flags say which modes are on.
    InteractionStack& interactions() { return interactions_; }
    const InteractionStack& interactions() const { return interactions_; }
    bool inPathCreation() const { return pathCreationMode_; }
    // Pushes the drawing's interaction; entering the mode (not yet in it) takes the object to
    // place from the engine's toolbox choice and every view draws again.
    void startPathCreation(std::unique_ptr<InteractionBase> drawing);
    // Back from drawing: the object to place again from the toolbox choice; the drawing's owner
    // has taken its interaction off.
    void leavePathCreation();
    // The drawing of the registry's current path ends, its points kept.
    void finishPathCreation();
    // The point moved so that the segment from the curve's last point to it turns by exactly
    // the maximum angle from the heading (radians, counter-clockwise from +x), to the side the
    // point lies on; its distance from the last point in x and y stays, and so does its height.
    static DCoordinate3d limitTurnAngle(double heading, double maximumAngle,
                                        const DCoordinate3d& last, const DCoordinate3d& point);
    // The object's connection point of the side (a reference-point code: 1 and 2 the horizontal
    // sides, 257 and 258 the vertical ones), as entry or exit, in the frame object's frame: the
    // point's own height is set aside before it is carried there, and answered.
    static double getConnectionPoint(int side, bool entry, const GraphObject& object,
                                     const GraphObject* frameObject, DCoordinate3d& point);
    // The side by which a curve drawn in the view enters (or leaves) the object: the core's
    // rules for its object, and among the sides they allow the one nearest to the point (in
    // the shown object's frame); the horizontal one for an object without core object.
    int connectionSide(const GraphObject& object, bool entry, const DCoordinate3d& towards) const;
    // A click at the point (in the shown object's frame) on the target, or on nothing, places
    // the toolbox's class: the core makes it in the shown object, in a frame at the point and
    // onto the target when the frame does not take the class itself; the new object stands at
    // the point and is the only selection. A unit or connector class needs a target, and the
    // target or the shown object must take the class. False when nothing was made.
    bool placeChosenObject(std::uint32_t flags, const DCoordinate3d& point, GraphObject* target);
    // A click with a curve object's class (a track, a conveyor) that the shown object may hold
    // starts it at the point, or at the target's exit when one was clicked, taking its height
    // and, when the target is turned about the vertical alone, its exit direction; the new
    // object's curve is then drawn in the view, and its creation waits for the curve. False
    // when nothing was made.
    bool startChosenExtrusion(const DCoordinate3d& point, GraphObject* target);
    // The height of a curve's first point above its base: to thousandths when it is that within
    // 1e-9, without a negative zero.
    static double startHeightAbove(double height, double baseHeight);
    // A click of the drawing on the target ends the owner's curve there: not on the owner, the
    // drawing's pointer or a connector.
    static bool endsDrawingAt(const GraphObject* target, const GraphObject* owner);
    // The object made by a placement while its curve is drawn: the core finishes its creation
    // when the drawing ends with a curve. Null also once the object is deleted.
    void setPendingCreatedObject(GraphObject* object);
    GraphObject* pendingCreatedObject() const;
    // Set and cleared in every open view at once.
    static void setConnectMode(bool on);
    bool inConnectMode() const { return connectMode_; }
    // A navigating drag runs: the releases of its buttons do not click. It starts with the
    // middle button going down (or a right or middle drag passing the drag threshold) and ends
    // with the first mouse message without a button held.
    void setNavigated(bool on) { navigated_ = on; }
    bool navigated() const { return navigated_; }
    // Follows a mouse message of the view's window; true when the message came while a
    // navigation ran, so that the release ending it does not click.
    bool trackNavigation(const WindowMessage& message);
    // The resting cursor, an index into the engine's cursor table.
    enum RestingCursor : std::int32_t { arrowCursor = 0, eyeCursor = 2 };
    std::int32_t defaultCursor() const { return defaultCursor_; }
    void setDefaultCursor(std::int32_t cursor) { defaultCursor_ = cursor; }
    // The pending view-direction pick ends (the left click on an object): its interaction leaves
    // the top and the view rests on the arrow again.
    void finishViewDirection();
    // Abandons what the view is doing: an unfinished connector is deleted; in normal mode the
    // clipboard's placement goes and the toolbox choice is cleared; a live move goes back, a
    // drag is dropped and the selection cleared. Safe in every state.
    void cancelInteraction();
    // The Escape key: the full-screen display ends, or a carried camera comes free, or a pending
    // view-direction pick ends, or the live move of the selection goes back; then the
    // interaction is cancelled and every view draws again. The key goes on to the window.
    void escape();

    // Mouse and keys of the view's window. Points are the window's pixels with y from the top,
    // flags the held buttons and keys of a mouse message. A click differs from a drag by the
    // platform's drag distance; the release decides a click's selection, a left drag over
    // empty space draws a rubber band, one of a selected item moves the selection, right and
    // middle drags navigate.
    void onLeftButtonDown(std::uint32_t flags, int x, int y);
    void onLeftButtonUp(std::uint32_t flags, int x, int y);
    void onRightButtonDown(std::uint32_t flags, int x, int y);
    void onRightButtonUp(std::uint32_t flags, int x, int y);
    void onMouseMove(std::uint32_t flags, int x, int y);
    // A notch is a delta of 120; Ctrl turns ten times slower, Shift ten times faster.
    void onMouseWheel(std::uint32_t flags, int delta, int x, int y);
    // Escape, Home and the arrows, before the window handles the key: the arrows move the
    // selection along the grid plane (Ctrl turns it about the plane's normal). True when the
    // key is taken.
    bool preTranslateKey(const WindowMessage& message);
    // Space switches the full-screen display; A, D, Q, E, W, S and Z walk the perspective camera.
    // True when the key meant something to the view.
    bool onKeyDown(const WindowMessage& message);
    // The cursor the window shows, an index into the engine's cursor table.
    std::int32_t shownCursor() const { return shownCursor_; }
    void setCursor(std::int32_t cursor) { shownCursor_ = cursor; }
    static constexpr std::int32_t refusedCursor = 1;
    static constexpr std::int32_t moveCursor = 6;
    static constexpr std::int32_t connectCursor = 11;
    const std::array<int, 2>& cursorPosition() const { return cursorPosition_; }
    const std::array<int, 2>& buttonDownPosition() const { return buttonDownPosition_; }

    // Moving, turning and snapping. The grid plane runs through the grid's origin across its
    // axis: x, y or, by default, z pointing down.
    DCoordinate3d getGridPlaneNormal() const;
    // The grid step the moves and the snapping use: the last grid level's; 0 without levels.
    double gridSpacing() const;
    // Where the ray under the pixel (y from the bottom) meets the grid plane; false along it.
    bool getGridPlanePoint(int x, int y, DCoordinate3d& point) const;
    // A position from the mouse made exact: on the grid while grid snapping is on and the grid
    // shows, else rounded to four decimals; the offset is added first.
    void snapPoint(DCoordinate3d& point, const DCoordinate3d& offset) const;
    // The coordinates in the plane on the grid's steps about the origin (none without a step),
    // the one across it kept to four decimals; `ontoPlane` puts the point onto the plane instead.
    void snapToGrid(DCoordinate3d& point, bool ontoPlane, const DCoordinate3d& origin) const;
    static void roundPoint(DCoordinate3d& point, const DCoordinate3d& offset);
    bool snapToGridIfShown(DCoordinate3d& point, const DCoordinate3d& offset) const;
    // Whether the model snaps positions to the grid.
    bool gridSnapOn() const;
    // The root object's grid settings, the model's when it has none (the defaults when those
    // were never set either).
    GridConfigurationData gridSettings() const;
    // The selected things that may move go live by the vector (in the shown object's frame);
    // unless `dragged`, selected sensors move along their lines by its x.
    void moveSelection(const DCoordinate3d& vector, bool dragged = false);
    // About the axis through the middle of what may turn, radians.
    void rotateSelection(const DCoordinate3d& axis, double angle);
    // The live moves into the objects' settings (told to observers with `notify`); a locked
    // selection goes back instead, with the core's message.
    void commitSelectionTransforms(bool notify);
    // The live moves undone.
    void revertSelectionMove();
    // A drag of the selection over the view: the first call grabs, later ones move what was
    // grabbed so that the grabbed point follows the snapped grid-plane point under the pixel.
    void dragMoveSelection(int x, int y);
    // With Alt: along the grid plane's normal by the world size of the pixels (the mouse's
    // movement as previous less current height, so that dragging up raises).
    void dragMoveAlongNormal(int pixels);
    // "Align To Grid": each movable selected thing onto the grid (with `ontoPlane` onto the grid
    // plane only).
    void alignSelectionToGrid(bool ontoPlane);
    // The origin of what lies under the mouse, in the shown object's frame.
    DCoordinate3d getPickedObjectOrigin() const;

    // Full-screen display: the window that shows it is the shell's; the view only knows whether
    // it is on. Refused in the planning view.
    using FullScreenHandler = std::function<void(bool on)>;
    void setFullScreenHandler(FullScreenHandler handler) {
        fullScreenHandler_ = std::move(handler);
    }
    void setFullScreen(bool on);
    bool isFullScreen() const { return fullScreen_; }

    // The overlay drawn over each channel: the axis triad in the lower-left corner, showing
    // how the camera turns the world (perspective only, and not while the sun casts shadows),
    // and the statistics line when it is on. Nothing in the planning view without statistics,
    // or without a font.
    void drawOverlay(double inset);
    // The shown frame's cloud, drawn by the point-cloud library over the scene.
    void drawShownPointCloud();
    // The overlay's bitmap font in the render context, which must be current; false without.
    bool createOverlayFont();
    // Counts the nodes and polygons the view shows when switched on; they are not counted
    // again while the statistics stay on.
    void setStatisticsShown(bool on);
    bool statisticsShown() const { return statisticsShown_; }
    std::int32_t nodeCount() const { return nodeCount_; }
    std::uint32_t polygonCount() const { return polygonCount_; }
    // Steady-clock ticks of the last render pass that drew.
    std::int64_t lastFrameTicks() const { return lastFrameTicks_; }

protected:
    // Draws the overlay over the channel's scene.
    bool finishChannel(int channel, const JtRenderState& state) override;

private:
    void buildIntoScene(const JtRef<JtRenderContext>& renderContext);
    // The partition of the model's root object, that views hang their roots under.
    JtGroup* sceneRoot() const;
    void setUpLights();
    void applyShownObjectOptions();
    void removeViewContent(bool full);
    JtDrawStyle* rootDrawStyle() const;
    // The view's bit on the object's graphic groups and on its children's nodes, as the view
    // shows the object or not.
    void applyObjectInView(GraphObject* object);
    void leaveObject();
    // The obstacle group's level groups and stair runs for the shown frame.
    void rebuildObstacles();
    // What the cameras fit when nothing else is asked: the box of what the root shows.
    JtBBox cameraSceneBox() const;
    // The plane the grid lies in (the x-y plane while nothing moves it) and its origin.
    ViewPlane planningGridPlane() const;
    DCoordinate3d gridOrigin() const;
    void markPixelSizesStale() { perspectivePixelSize_ = planningPixelSize_ = -1.0; }
    // The planning camera at the distance (at least the least one), its centre moved so that
    // the grid point under the screen point stays under it.
    void zoomPlanningTo(int x, int y, double distance);
    // Before a camera is placed from outside: no carrying object, and perspective (for a frame
    // through its options).
    void leavePlanningViewForCamera();
    // The perspective camera standing at the eye turned by the angles.
    void setPerspectiveViewpointAt(const DCoordinate3d& eye, const DCoordinate3d& angles);
    // The camera of the view's projection where the record's view transformation puts it.
    void placeCameraFrom(const CameraData& record);

    std::uint32_t maskBit_;
    GraphObject* object_;
    Projection projection_ = perspective;
    DCoordinate3d eye_{0, 0, 15};
    DCoordinate3d angles_;
    // World length of a pixel, negative while stale.
    double perspectivePixelSize_ = -1.0;
    DCoordinate2d planningCentre_;
    // 0 until the planning view first fits the scene.
    double planningDistance_ = 0;
    double planningPixelSize_ = -1.0;
    // What the 3D controller moved since its motion was last applied.
    std::array<std::int32_t, 6> multiAxisSums_{};
    std::unique_ptr<CameraAttachment> cameraAttachment_;
    JtRef<JtPerspectivePinholeCamera> perspectiveCamera_;
    JtRef<JtOrthographicPinholeCamera> planningCamera_;
    JtRef<JtInfiniteLight> sunLight_;
    JtRef<JtInfiniteLight> planningLight_;
    JtRef<JtLightSet> lights_;
    JtRef<JtGroup> gridGroup_;
    JtRef<JtGroup> axesGroup_;
    JtRef<JtGroup> obstacleGroup_;
    JtRef<JtGroup> clipboardGroup_;
    JtRef<KvSankeyFlows> flows_;
    JtRef<VisMetaDataNode> root_;
    JtRef<JtRayPickQuery> pickQuery_;
    JtRef<Jt::BasicViewConfigurator> configurator_;
    std::vector<OptView*> relatedViews_;
    GraphObject* clipboardObject_ = nullptr;
    bool showNames_ = true;
    bool showLabels_ = true;
    bool showExternalGraphics_ = true;
    bool previousShowExternalGraphics_ = true;
    bool showPointClouds_ = false;
    // Point clouds asked for, whether or not the frame has one.
    bool pointCloudsWanted_ = false;
    bool redrawRequested_ = false;
    bool fullRedrawRequested_ = false;
    bool frameVisible_ = false;
    bool isCurrent_ = true;
    bool captionSet_ = false;
    QWidget* frameWindow_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    ViewGrid grid_;
    JtBBox sceneExtents_;
    std::vector<float> obstacleHeights_;
    std::int64_t pointCloud_ = 0;

    // Picking.
    KvPath hoverPath_;
    JtPath lastRawPickPath_;
    RejectUnpickableFunctor pickFilter_{*this};
    ViewSelection selection_;
    std::vector<KvPath> rectangleHighlights_;
    const CDragDropData* dragData_ = nullptr;
    std::array<int, 2> cursorPosition_{};
    bool repickAfterDraw_ = false;
    // Only the thread that made the view draws it.
    std::thread::id drawingThread_ = std::this_thread::get_id();

    // Interactions.
    InteractionStack interactions_;
    bool pathCreationMode_ = false;
    std::unique_ptr<GenObjLink<GraphObject>> pendingCreated_;
    std::unique_ptr<GenObjLink<GraphObject>> pressedControl_;
    bool connectMode_ = false;
    bool navigated_ = false;
    std::int32_t defaultCursor_ = arrowCursor;

    // Selection.
    // Before a cut: the object's own graphics (or states) for what the selection cuts of them,
    // asked for when they are its class's; false when the user refuses.
    bool takeGraphicsForCut();

    // Mouse and keys.
    bool beyondDragDistance(const std::array<int, 2>& from) const;
    void navigate(std::uint32_t flags);
    // The left release that is a click: what it selects or deselects.
    void clickSelection(std::uint32_t flags);
    // A display under the cursor that acts as a control takes the press (not with Shift or
    // Ctrl); the release over it is its click, a drag away releases it without one.
    void pressControlUnderCursor(std::uint32_t flags);
    void clickPressedControl();
    void releasePressedControl();
    // While a path is drawn: the pointer object follows the mouse over the grid plane and the
    // path shows the segment a click would add; a click appends the point, the last one the
    // defaults allow ending the drawing.
    void moveDrawingPointer();
    void appendDrawnPoint();
    // A right click ends the drawing, or takes back a profile that has fewer points than its
    // class needs.
    void endDrawingByRightClick();
    // While a polycurve is drawn, Ctrl held makes the next click start an arc.
    void followArcKey(bool controlHeld);
    void startArcByControlClick();
    // Up and Down make the next click add a vertical arc up or down; the other key takes it back.
    bool bendDrawnPolycurve(bool down);
    void keyMoveSelection(int axis, double steps, bool rotate, bool shift);
    bool walkCamera(std::uint32_t key, bool shift, bool control);
    // A point of the shown object's frame in the frame of an object under it.
    DCoordinate3d pointInFrameOf(const GraphObject* frame, const DCoordinate3d& point) const;
    // The toolbox's choice is cleared; a paste that showed the outside graphics for its
    // placement hides them again.
    void stopPlacing();
    // A graphic just created and waiting to be placed goes into its target group at the point,
    // and the placement ends; false for any other object to place.
    bool dropCreatedGraphic(const DCoordinate3d& point);
    // While a connector class waits to be placed (it has no ghost): the connect cursor over an
    // object of the shown object's that a connector may start at, else the refused one.
    void showConnectorStartCursor();
    // What a connector would join under the mouse: seen through a connector, the first object
    // up from the one hit that has a core object; null for none.
    GraphObject* modelObjectAtCursor();
    // A click with a connector class in a frame starts a connector at the target when one may
    // leave it; when the connector cannot be started the placement ends. False when none was.
    bool startConnectorAt(const DCoordinate3d& point, GraphObject* target);
    // In connect mode the loose end follows the mouse, the cursor saying whether the connector
    // may end at what lies under it; a click ends it there.
    void dragConnectorEnd();
    void connectAtCursor();
    // The left click of a placement: the toolbox's class at the snapped grid-plane point, on
    // the object under the mouse (a connector not counting).
    void placeAtCursor(std::uint32_t flags);
    std::array<int, 2> previousCursorPosition_{};
    std::array<int, 2> buttonDownPosition_{};
    bool selectOnButtonUp_ = false;
    bool rubberBandPending_ = false;
    bool movingSelection_ = false;
    std::optional<DCoordinate3d> orbitPivot_;
    std::int32_t shownCursor_ = arrowCursor;

    // Moving.
    bool moveGrabValid_ = false;
    DCoordinate3d moveGrabOffset_;
    int normalMoveAccumulator_ = 0;
    FullScreenHandler fullScreenHandler_;
    bool fullScreen_ = false;

    // Overlay.
    void releaseOverlayFont();
    bool statisticsShown_ = false;
    std::int32_t nodeCount_ = 0;
    std::uint32_t polygonCount_ = 0;
    std::int64_t lastFrameTicks_ = 0;
    // The first of the font's display lists, 0 while it has none.
    std::uint32_t fontListBase_ = 0;
    // The screen's horizontal scale, as the font was made for it.
    double dpiScale_ = 1.0;
};
