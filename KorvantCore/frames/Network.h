// A frame: the container of a model's objects. Stations, connectors, methods, tables and nested
// frames lie in exactly one frame, which owns them, draws them in its window and runs them
// through the lifecycle of a run. A frame is itself a node: it has an icon, a name and a parent
// and may be derived from a class frame. Objects inserted into a class frame get a counterpart
// in every frame derived from it. One event controller serves a frame and everything inside
// it: one that lies in the frame, or that of an enclosing frame handed down to it.
//
// Settings that a derived frame may inherit carry an own flag: only own values are saved, the
// others are shared with the origin.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/api/ContentRectangle.h"
#include "KorvantCore/frames/UserRibbonDefinition.h"
#include "KorvantCore/infoflow/LockoutZoneList.h"
#include "KorvantCore/objects/ChildIndexStamp.h"
#include "KorvantCore/objects/Node.h"
#include "KorvantCore/objects/TableStringHash.h"
#include "KorvantCore/registry/ClassFactory.h"
#include "KorvantCore/registry/KeywordTable.h"
#include "platform/ui/DeviceContext.h"
#include "platform/ui/DropEffect.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class BaseMenu;
class CDragDropData;
class EventCtl;
class FrameView;
class IconBitmap;
class Interface;
class RepresentationDialogView;
struct DrawRecord;
struct FrameWindowRecord;
class NwGraphicBase;
class NwGraphicBaseContainer;
struct ObjCommand;
class NwShift;
class PathVar;
class TransientObject;
class UserMenu;

class KORVANT_CORE_API Network : public Node {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }
    static std::int32_t classNumber;
    static MemberTable members;
    static KeywordTable keywords;
    // Creates empty frames by the class keyword "Network".
    static const ClassFactory::Registration factory;

    // The settings a derived frame shares with its origin unless it sets them itself.
    enum OwnFlag : std::uint16_t {
        ownUserMenu = 0x001,
        ownContextMenu = 0x002,
        ownShiftCtrl = 0x004,
        ownMergeMode = 0x008,
        ownBgColor = 0x010,
        ownScaleFactor = 0x020,
        ownGraphics = 0x040,
        ownNetworkFlags = 0x080,
        // Covers the content rectangle and the axes origin.
        ownContentRectangle = 0x100,
        ownVisibility = 0x200,
        allOwnFlags = 0x3ff,
    };

    using ContentRectangle = ::ContentRectangle;

    static constexpr double defaultScaleFactor = 0.05;
    static constexpr std::uint32_t defaultBgColor = 0xFFFFFF;
    // The first value of an unset dialog position or size.
    static constexpr std::int16_t unsetDialogValue = -32000;
    // "The model '%' does not contain an event controller.\nWould you like to insert one?"
    static constexpr std::uint32_t noEventControllerMessage = 9903;
    // Refusals of member writes.
    static constexpr std::uint32_t replacementModeMessage = 8520;
    static constexpr std::uint32_t zeroValueMessage = 9218;
    // "It is not possible to set this scaling factor."
    static constexpr std::uint32_t scalingRefusedMessage = 9728;
    // "The new value for the axes origin is invalid because then some objects would be located
    // outside of the frame."
    static constexpr std::uint32_t axesOriginMessage = 9746;
    // "Do you really want to allow modifying the basic frame?"
    static constexpr std::uint32_t unlockBasicFrameMessage = 9994;
    static constexpr std::uint32_t deleteGraphicsMessage = 8287;
    static constexpr std::uint32_t deleteAllLayersMessage = 8417;
    static constexpr std::uint32_t inheritGraphicsMessage = 8636;
    // "Cannot create Object."
    static constexpr std::uint32_t cannotCreateObjectMessage = 8277;
    // "Cannot insert frame into itself."
    static constexpr std::uint32_t insertIntoItselfMessage = 8623;
    // "Cannot insert Frame recursively."
    static constexpr std::uint32_t recursiveFrameMessage = 8624;
    // "Object would be located outside of the frame."
    static constexpr std::uint32_t outsideFrameMessage = 8512;
    // "Would you like to embed the file into the model file?..."
    static constexpr std::uint32_t embedFileQuestion = 8257;
    // The view options that show connectors and grid points.
    static constexpr std::uint32_t displayPanelsShownFlag = 0x4;
    static constexpr std::uint32_t connectorsShownFlag = 0x80;
    static constexpr std::uint32_t gridShownFlag = 0x200;
    // A menu member given no table.
    static constexpr std::uint32_t incompatibleAssignmentMessage = 8048;
    // The type text "Connector" of an argument that must be a connector.
    static constexpr std::uint32_t connectorTypeText = 8056;
    // The zoom factors a frame window takes.
    static constexpr double minZoom = 0.1;
    static constexpr double maxZoom = 10.0;

    // Without a template: a frame for the reader (mode 3) with every value unset, otherwise a
    // new class frame with the default settings, owning them all. With a template: a copy in
    // the mode; its children are copied along (mode 2 copies them as derived objects).
    Network(Network* templateFrame, int mode);
    // Destroys the controller lying in the frame, then the children from the last to the first,
    // then the settings the frame owns.
    ~Network() override;

    const XQHRuntimeClass* getClass() const override;
    NwObj* cloneObject(int mode) override;
    // The frame's part, then its objects in groups sorted by name: in full for the frame asked
    // for (and at every depth while recursive printing is on), else by name only.
    void printDocumentation(DocumentationPrinter& printer) override;
    // The frame's path as a heading and its picture.
    void printFramePicture(DocumentationPrinter& printer);
    // Each in a job of its own on the printer the print dialog chooses, with the printing box
    // shown; nothing when the dialog is not confirmed: the frame's picture, and the
    // descriptions of the selected objects in the frame's order, each followed by a line of
    // underscores. A frame's description asks the box before each child whether to go on.
    void printFrame();
    void printSelectedDocumentation();
    std::size_t memUsage() const override;

    // Placing objects. insertChild asks canInsert first and answers false, changing nothing,
    // when the frame refuses the object; `runControls` runs the constructor controls of the
    // counterparts made in derived frames.
    virtual bool insertChild(NwObj* object, bool runControls);
    // A frame takes any object but a second event controller, and an event controller only
    // while it is a class.
    virtual bool canInsert(NwObj* object);
    // Takes the object out of the children, keeping the order, without destroying it.
    virtual void removeChild(NwObj* object);
    // The new object takes the old one's place; nothing happens when the old one is not here.
    void replaceChild(NwObj* oldObject, NwObj* newObject);
    // The controller that serves the frame; else the last one lying in the outermost frame,
    // handed down; else, when the user agrees, a new one inserted into the outermost frame.
    EventCtl* findOrCreateEventController();
    // Stores the controller and hands it to every child from the last to the first.
    virtual void setEventController(EventCtl* controller);
    EventCtl* eventController() const { return eventController_; }
    EventCtl* getEventCtl() const override { return eventController_; }
    bool freesOnlyUnitsOnPlaces() const override { return false; }
    // The first controller among the children, if any. Looked up again only after a change to
    // the children of some frame or folder: every unit that goes asks.
    EventCtl* containedController() const {
        if (containedControllerStamp_ == ChildIndexStamp::current())
            return containedController_;
        return findContainedController();
    }
    void setEventCtl(EventCtl* controller) override { setEventController(controller); }

    // The frame's own members, then the node's. Writes of inherited settings make them the
    // frame's own and pass them on to the frames derived from it.
    std::unique_ptr<MemberList> memberTable() override;
    bool accessMember(MemberAccess& request) override;
    int memberKind(const ZYQ_TableStringEntry* name) override;
    std::int32_t memberId(const ZYQ_TableStringEntry* name) override;

    // Containers of the object model. A frame adopts neither itself nor a frame enclosing it,
    // nor anything that is, or holds, this frame or a frame derived from it.
    bool canAdopt(NwObj* object) override;
    bool adopt(NwObj* object, bool created) override;
    void release(NwObj* object) override;
    // The child of that name; among children of one name the first in drawing order.
    NwObj* findChild(const ZYQ_TableStringEntry* name) override;
    NwObj* findChild(const char* name);
    // A child was renamed: the name index is rebuilt at the next lookup.
    void childRenamed() override;
    bool visitWith(const std::function<bool(NwObj*)>& function) override;
    bool forEachContained(const std::function<bool(NwObj*)>& function) override;

    // A run: the frame's own part, then every child, first to last.
    void simReset(EventCtl& controller) override;
    void simInit(EventCtl& controller) override;
    // Every child, first to last, deletes the units it holds.
    void deleteMovables() override;
    void resetStatistics(EventCtl& controller) override;
    // Every child's constructor control, first to last, then the frame's own.
    void runConstructorCtrl() override;
    // Deletion in three phases. The permit phase marks the frame as being deleted, runs its
    // Permit Delete Control and goes on through its child frames and the frames derived from it;
    // once no permit call is pending and none refused, the root prepares and finishes the
    // deletion of the whole tree.
    void deleteObject() override;
    // The frame's own preparation, then every child not yet marked, from the last to the first:
    // the whole contents go with the frame.
    void prepareDelete(TolvaneObject* root) override;
    // Ends the permit phase (the marks go; an unrefused deletion is prepared and finished), or
    // frees a frame whose deletion was prepared.
    void finishDelete() override;
    void refuseDeletion() override { deletionRefused_ = true; }
    // Clears the being-deleted mark here, in the child frames and in the frames derived from
    // this one, all the way down.
    void clearDeleteMarks() override;
    bool isBeingDeleted() const { return beingDeleted_; }

    // Loading and copying.
    void registerWithOrigin() override;
    // Takes its own copies of the menus, graphics, path and settings it shared with the origin.
    void becomeIndependent() override;
    // The frames derived from it go on as frames of their own, as when the clipboard holding
    // their class is emptied; a closing model takes them along.
    void destroyNow() override;
    void relocate() override;
    void resetLinks() override;
    void afterLoad(int phase) override;
    // The frame's own handling, then every object in it.
    void notifyAttributeObservers(int phase) override;
    bool checkNotDeleted(bool showMessage) override;
    void pathChanged(const std::string& oldPath, const std::string& newPath, bool isRename,
                     NwObj* changed) override;
    // Not free when a child or a member of the frame bears the name.
    bool canAddUserAttribute(const ZYQ_TableStringEntry* name) override;

    // The frame block: the node part, the children under "nodes", then the frame's settings.
    bool writeTo(ObjFileWriter& writer) override;
    int readFrom(ObjFileReader& reader) override;

    std::optional<Pair> dialogPosition() const override;
    std::optional<Pair> dialogSize() const override;
    // Held in 16 bits, values beyond them end at their range; a negative size is not taken.
    void setDialogPosition(std::optional<Pair> position) override;
    void setDialogSize(std::optional<Pair> size) override;

    // Sets or clears all ten own flags.
    void setAllOwnFlags(bool own);
    std::uint16_t ownFlags() const { return ownFlags_; }
    bool owns(OwnFlag flag) const { return (ownFlags_ & flag) != 0; }

    std::int32_t childCount() const { return static_cast<std::int32_t>(children_.size()); }
    NwObj* childAt(std::int32_t index) const { return children_[index]; }
    // The index's state: whether it is in use, and its bucket count.
    bool nameIndexValid() const { return nameIndexValid_; }
    std::uint64_t nameIndexBuckets() const { return nameIndex_.bucketCount(); }
    // Fills the name index from the last child to the first and puts it in use.
    void buildNameIndex();

    // The operating states. The marks of the status byte, which a model sets to show what the
    // frame does; the stopped mark follows the stop requests.
    enum StateMark : std::uint8_t {
        failedMark = 0x01,
        pauseMark = 0x02,
        workingMark = 0x04,
        blockedMark = 0x08,
        setupMark = 0x10,
        entryShutMark = 0x20,
        resourceMissingMark = 0x40,
        stoppedMark = 0x80,
    };
    bool isFailed() const override { return inFailure_; }
    bool isPaused() const { return inPause_; }
    bool isInUnplannedTime() const { return inUnplannedTime_; }
    bool isStopped() const { return stopCount_ != 0; }
    std::uint32_t stopCount() const { return stopCount_; }
    bool isStoppedByUser() const { return stoppedByUser_; }
    std::uint8_t stateMarks() const { return nwStatus_; }
    // Each sets its state and mark, shows it, tells the observers of its member and answers
    // what its control (FailCtrl, PauseCtrl, UnplannedCtrl) answers; an unchanged state
    // answers itself and triggers nothing. A pause or unplanned time passes its duration to
    // the control, its end -1. Unplanned time pauses the frame, and its end ends the pause.
    bool setFailed(bool failed);
    bool setPaused(bool paused, double duration);
    bool setUnplanned(bool unplanned, double duration);
    // One stop request more or less, of the user or a lockout zone: the frame stands while
    // one is in force. A release without a request changes nothing.
    void addStop();
    void releaseStop();
    // The user's own request: a second one of the same kind changes nothing.
    void setStoppedByUser(bool stopped);
    // The lockout zones the frame belongs to: their stops are stop requests of the frame, and
    // a failure of the frame stops them.
    LockoutZoneList* lockoutZoneList() override { return &lockoutZones_; }
    void stopByZone() override;
    void resumeByZone() override;
    // The icon shows the first state set whose picture exists (pause, failed, stopped,
    // working, blocked, set-up, entry shut, resource missing), else "operational"; without
    // one the icon stays. An icon that does not show the state has its state dots repainted.
    void updateStateIcon();
    // The energy the stations in the frame and its sub-frames draw now (kW), and what they
    // consumed of one kind (kWh): 1 in total, else that energy state's.
    static constexpr int totalEnergy = 1;
    double powerInput() const;
    double energyConsumption(int kind) const;
    bool modifyFlag() const { return modifyFlag_; }
    void setModifyFlag(bool modify) { modifyFlag_ = modify; }
    std::uint32_t networkFlags() const { return networkFlags_; }
    bool showsDisplayPanels() const { return (networkFlags_ & displayPanelsShownFlag) != 0; }
    // The view options become the frame's own.
    void setNetworkFlags(std::uint32_t flags);
    float zoom() const { return zoom_; }
    double scaleFactor() const { return scaleFactor_; }
    void setScaleFactor(double factor);
    // The metres a pixel stands for: the scale factor, the default one while none is set.
    double metresPerPixel() const { return scaleFactor_ > 0 ? scaleFactor_ : defaultScaleFactor; }
    Pair axesOrigin() const { return axesOrigin_; }
    // A point in metres from the axes origin, y upwards, in the frame's pixels, y downwards;
    // unrounded. An unset origin is resolved first, as the 3D side places the frame's objects.
    std::pair<double, double> pixelsOf(double x, double y);
    // A click of a 3D view at the grid point: the class chosen in the toolbox goes in as a click
    // of the frame's window would insert it, the receiver being the object under the mouse. A
    // curve object is not drawn here, and its Constructor Control waits until the 3D view has
    // drawn its curve. The new object, or null.
    NwObj* insertChosenClassFrom3DView(Pair point, NwObj* receiver);
    // The origin becomes the frame's own, as the content rectangle it belongs to.
    void setAxesOrigin(Pair origin);
    // The axes origin, the frame's own from now on, moves to the point and the contents move
    // along, as do the frames derived from it that share it; false, nothing moved, when an
    // object would leave the frame's area or the origin lie beyond the extent limit.
    bool moveAxesOrigin(Pair origin);
    // Whether every object but the connectors, here and in the derived frames sharing the
    // section, stays within the frame's area moved by (-dx, -dy).
    bool checkMovable(std::int64_t dx, std::int64_t dy, Pair origin) const;
    // The contents move by (-dx, -dy) after the axes origin did; the section keeps holding
    // the origin, and the derived frames sharing it follow.
    void shiftContents(std::int32_t dx, std::int32_t dy);
    // A change of the scale factor to new / old = ratio keeps the metre values of positions, so
    // every position moves towards or away from the axes origin. Whether every object but the
    // connectors, here and in the derived frames that share the factor, stays within the frame's
    // area; a derived frame that would not keeps its old factor as its own. The axes origin moves
    // so that no position becomes negative. A refusal is told to the user.
    bool checkScaling(double ratio);
    // Every child's position and the graphics move to the axes origin plus their distance from
    // it divided by the ratio.
    void rescaleContents(double ratio);
    // The factor written by a method: the frame's own, and, unless an object would leave the
    // frame's area, its contents rescaled; passed on. An error in the result for a factor that
    // is not above 0.
    void writeScaleFactor(double factor, TransientObject& result);
    // The scaling-factor dialog; its answer is checked and applied as a written factor is.
    void editScalingFactor();
    // The definition dialog of the user menu (with its title) or of the context menu, on the
    // frame's own menu. A confirmed user menu shows anew while the frame's window is active.
    void editUserMenu();
    void editContextMenu();
    // The coordinate at `about` plus its distance from it divided by the ratio, the distance
    // rounded half away from zero; held within the 32-bit range for a ratio near 0.
    static std::int32_t scaledAbout(std::int32_t value, std::int32_t about, double ratio);
    std::uint32_t bgColor() const { return bgColor_; }
    void setBgColor(std::uint32_t color);
    // The window and the 3D pictures of the frame's data objects take the background colour.
    void refreshBackgroundColor();
    std::uint8_t visibility() const { return visibility_; }
    // 0 shows the icon in the parent frame, 1 and 2 a section of the contents.
    void setVisibility(std::uint8_t visibility);
    const ContentRectangle& contentRectangle() const { return contentRectangle_; }
    // The representation dialog's events: fill (-3), preview (-8), apply (-2) and cancel (-1);
    // other numbers do nothing. Apply spreads the values to the derived frames that share
    // them. False, nothing changed, when the dialog holds a value out of range.
    enum RepresentationEvent : int {
        representationPreview = -8,
        representationFill = -3,
        representationApply = -2,
        representationCancel = -1,
    };
    bool representationDialogEvent(RepresentationDialogView& dialog, int event);
    // The open representation dialog gets the focus, else a new one opens, filled.
    void openRepresentationDialog();
    // The path followed by ".Representation", or ".Darstellung" in a German user interface.
    std::string representationDialogTitle() const;

    // The background picture: an icon of the frame's own table, painted under the contents.
    // "Would you like to use the image as the background of the Frame?"
    static constexpr std::uint32_t backgroundQuestion = 9184;
    // "Cannot read the file."
    static constexpr std::uint32_t unreadableFileMessage = 8291;
    // The last icon named "Background", else the last named "Hintergrund"; -1 for none.
    std::int32_t backgroundIconIndex() const;
    // The picture goes into the background icon; without one into a new icon, "Background"
    // ("Hintergrund" in a German model), which the derived frames receive too. The window
    // repaints.
    void setBackgroundPicture(std::shared_ptr<const IconBitmap> picture);
    // The picture file becomes the background; false, nothing changed, when it cannot be read.
    bool loadBackgroundImage(const std::string& path);

    // Null while the frame has none; a derived frame shares its origin's unless it owns one.
    NwGraphicBaseContainer* graphics() const { return graphics_; }
    // Puts the element on the layer in the colour, at the end of the frame's own graphics;
    // the open window is invalidated, as it is when a layer is erased.
    void addGraphic(std::unique_ptr<NwGraphicBase> element, std::int32_t layer,
                    std::uint32_t color);
    void eraseLayer(std::int32_t layer);
    // The graphics go; inherited ones are only let go.
    void eraseAllLayers();
    // The frame owns the graphics from now on.
    void setGraphics(std::unique_ptr<NwGraphicBaseContainer> graphics);
    bool ownsGraphics() const { return owns(ownGraphics); }
    // The frame's own graphics: a copy of its origin's, or empty, the first time.
    NwGraphicBaseContainer& makeGraphicsOwn();
    // After an edit of the own graphics: the derived frames sharing them see it, the window
    // redraws.
    void graphicsChanged();
    // While on, the window's mouse and keys edit the frame's vector graphics.
    bool isGraphicsEditing() const { return graphicsEditing_; }
    void invalidateWindow();
    void setGraphicsEditing(bool on);
    UserMenu* userMenu() const { return userMenu_; }
    void setUserMenu(std::unique_ptr<UserMenu> menu);
    BaseMenu* contextMenu() const { return contextMenu_; }
    void setContextMenu(std::unique_ptr<BaseMenu> menu);
    PathVar* shiftCtrl() const { return shiftCtrl_; }
    // The shift calendar the frame's path names from the frame; null when it names none.
    NwShift* shiftCalendar() const;
    // The frame is controlled by the calendar the path names (none: void or null), as its own
    // or, not own, its origin's; a frame without origin always owns it. The frame and the
    // derived frames that share the path move from the old calendar to the new one.
    void setShiftControl(const PathVar* path, bool own);
    // Asks the user for the frame's shift calendar, with its reference and whether it is the
    // frame's own, and sets what the user left: no text no calendar, "*" an object reference,
    // anything else a path.
    void editShiftCalendar();
    // A calendar's switch: the frame pauses or goes into unplanned time for the delay.
    bool changeShiftState(int kind, bool on, double delay, bool initial) override;

    // The frame's window. Its caption colours, active and inactive; the axes cross's colour.
    static constexpr std::uint32_t activeTitleColor = 0xC8B473;
    static constexpr std::uint32_t inactiveTitleColor = 0xE1D7AF;
    static constexpr std::uint32_t axesColor = 0x0000FF;
    // Extents and update rectangles end here.
    static constexpr std::int32_t extentLimit = 32000;
    // What the window reports.
    enum WindowCommand : int { windowResized = 3, windowCreated = 5, windowDestroyed = 6 };

    // The rectangle (left, top, right, bottom) a new window opens at in an MDI area of that
    // client size, from the stored position and size; none for the default place.
    static std::optional<Rect> windowPlacement(std::optional<Pair> position,
                                               std::optional<Pair> size,
                                               DeviceContext::Size mdiClient);
    // Opens the window at the stored place; false when no window opened.
    bool createDialog();
    // Brings the open window forward, repainted, or opens one; true when it is open.
    bool openDialog(bool show) override;
    // Closes the open window; the window's place and size stay with the frame.
    void closeDialog() override;
    void executeWindowCommand(WindowCommand kind, FrameView* view);
    // Null while no window is open.
    const FrameWindowRecord* windowRecord() const { return windowRecord_.get(); }
    void setZoom(float zoom);
    // Whether the contents, measured from the origin and zoomed, each side rounded, stay below
    // the extent limit.
    bool zoomedExtentFits(double zoom) const;

    // The part of the frame that the next repaint pass paints, united with what is pending;
    // computed in 32 bits and ending at the extent limit.
    void addToUpdateRect(std::int16_t x, std::int16_t y, std::int16_t width, std::int16_t height);
    // The rectangle grown by the margin on each side, cut to the window's coordinates (0 to the
    // extent limit) so that one lying far out queues its part inside rather than a wrapped one.
    void addToUpdateRect(const Rect& rect, std::int32_t margin);
    // Paints the pending rectangle's visible part and empties it.
    void repaintUpdateRect();
    // Paints the window's pixels (left, top) to (right, bottom) into the paint context.
    void paintWindow(DeviceContext& paintContext, int left, int top, int right, int bottom);
    void updateScrollSizes(bool resetChildren);
    void scrollToObject(NwObj* object);
    // Scrolls so that this window shows in its middle what the other frame's window shows in
    // its middle; nothing while either has no window.
    void centreOnView(const Network& other);
    // The rectangle the children, the vector graphics and the background picture cover; from
    // the origin it starts at (0, 0).
    ContentRectangle contentExtent(bool fromOrigin) const;
    // The frame's contents painted: background, graphics behind the objects, axes cross, grid,
    // the section's border, graphics in front.
    void paintContents(const DrawRecord& record);
    // The whole frame painted into the context, scaled down to fit with fitToSize.
    void paintInto(DeviceContext& dc, int width, int height, bool fitToSize);
    // The frame painted from (x, y) into new pixels of that size (0 or less: the content
    // extent); null when no pixels could be made.
    std::unique_ptr<DeviceContext> renderBitmap(int x, int y, int width, int height);
    void drawGridPoints(std::uint32_t background, DeviceContext& dc, const DrawRecord& record);
    // The off-screen pixels all frame windows paint into, at least width x height; they only
    // grow. Null when none can be made.
    static DeviceContext* sharedOffscreenDC(int width, int height);
    std::uint32_t getTitleColor() const;
    // The axes origin, taken from the origin's or (300, 300) while unset.
    Pair getAxesOrigin();
    // The frame windows open now; each pass of the pump repaints their pending rectangles.
    static int openWindowCount();
    static void repaintOpenWindows();
    // A refresh pass of the display panels: each open window that shows them has the active
    // panels of the objects it shows read their values, and repaints those that changed; the
    // frame's own panel is repainted in its parent's window.
    static void refreshOpenDisplayPanels();
    void refreshDisplayPanels();
    // The window's caption: the path, and the zoom in percent when it is not 1.
    void updateWindowTitle();
    // A frame shown as a section of its contents in its parent. The icon's placement without
    // its scale: (m11, m12, m21, m22) with each column divided by its length.
    std::array<float, 4> unitAxes() const;
    // This frame's scale factor over that of its enclosing frame, along the chain of enclosing
    // frames up to `enclosing`; 1 where a folder encloses.
    double scaleRelativeTo(const NwObj* enclosing) const;
    // The section's top-left corner in the parent for the content rectangle at that scale.
    DeviceContext::Point sectionCornerInParent(const std::array<float, 4>& axes,
                                               const ContentRectangle& content, double scale) const;
    // The content rectangle becomes the frame's own: its contents' extent grown to hold the
    // axes origin.
    void defaultSection();
    // The section's rectangle in the parent while the frame shows one, else its icon's.
    std::optional<Rect> getIconRect(bool scaled) const override;
    // The frame when the point of the parent frame lies on it: on its section, edges included,
    // or on its icon as an icon is hit.
    NwObj* hitTest(std::int32_t x, std::int32_t y) override;
    // The object at the point of the frame: while moving units are animated and units are not
    // left out, a unit drawn on a child (children from the last to the first); then the
    // selected children, then the others, each from the last drawn to the first; connectors
    // left out when asked, and `skip`. Null when none is hit.
    NwObj* objectAt(std::int32_t x, std::int32_t y, bool skipConnectors, bool skipUnits,
                    const NwObj* skip) const;
    // How near a connector end must lie to a point to be joined there: 0.3025 square metres at
    // 0.05 metres per pixel, in square pixels.
    static constexpr std::int32_t connectorEndReachSquared = 121;
    // The node among the children, other than `except`, whose connector end (1 the entry, 2
    // the exit) lies nearest to the point within reach; of equally near ones the first. Null
    // when none does.
    BaseNode* nodeWithConnectorEndNear(Pair point, int end, const NwObj* except) const;
    // What the section covers in the parent: the content rectangle grown by the children
    // placed in it (a connector with both ends in it), up to the extent limit, turned by the
    // axes and scaled by the ratio.
    Rect sectionRectInParent(const std::array<float, 4>& axes, double ratio) const;
    // Whether the object stands inside the content rectangle, edges included; a connector
    // when both its drawn ends do.
    bool liesInSection(const NwObj& object) const;
    // A frame shown as a section draws its contents into its parent's painting, or outside a
    // painting asks its parent's window to repaint the section; otherwise its icon.
    void updateDisplay(const DrawRecord& record) override;

    // The commands of the frame's window that it knows: the zoom steps and the entries of the
    // user-defined tab, which run the methods of the user menu's entries; false for others.
    enum WindowCommandId : std::uint32_t {
        zoomInCommand = 34181,
        zoomResetCommand = 34182,
        zoomOutCommand = 34183,
        renameObjectCommand = 34165,
        renameCommand = 34207,
        deleteObjectsCommand = 34151,
        openContextObjectCommand = 34381,
        deleteContextObjectCommand = 34382,
        openWithoutControlCommand = 34627,
        bringToFrontCommand = 34330,
        sendToBackCommand = 34331,
        alignHorizontallyCommand = 34425,
        alignVerticallyCommand = 34426,
        distributeHorizontallyCommand = 34427,
        distributeVerticallyCommand = 34428,
        reverseHorizontallyCommand = 34429,
        reverseVerticallyCommand = 34430,
        lockStructureCommand = 34209,
        editDisplayPanelCommand = 34202,
        findObjectCommand = 34206,
        selectAllCommand = 34555,
        representationCommand = 34556,
        scalingFactorCommand = 34357,
        configureUserMenuCommand = 34184,
        configureContextMenuCommand = 34186,
        graphicsModeCommand = 34346,
        graphicsModeOnCommand = 34125,
        graphicsModeOffCommand = 34147,
        groupGraphicsCommand = 34358,
        ungroupGraphicsCommand = 34359,
        graphicSettingsCommand = 34348,
        deleteLayerCommand = 34352,
        deleteAllLayersCommand = 34353,
        inheritGraphicsCommand = 34367,
        firstUserTabCommand = 34448,
        lastUserTabCommand = 34462,
    };
    // The graphics-editing mode, its tools, settings, group, layer and inheritance commands;
    // false for other commands.
    bool runGraphicsCommand(std::uint32_t command);
    // The layer typed into the question (the last selected graphic's preset) goes; a text that
    // is no whole number deletes nothing.
    void deleteLayerAsked();
    // After the question, every graphic goes and the frame keeps none of its own.
    void deleteAllLayersAsked();
    // Own graphics go back to the origin's after the question; inherited ones become own.
    void switchGraphicsInheritance();
    // Switches a view option of the frame's window: in the first frame along the origin chain
    // that owns its view options or whose origin is empty, which then owns them and passes
    // them on; false for a command that is no view option.
    bool toggleViewOption(std::uint32_t command);
    // The observers windows of the first two selected children, from the frontmost; the
    // frame's own when none is selected.
    void openObserversOfSelection();
    // The controls dialogs of the first two selected objects, from the frontmost; the frame's
    // own when none is selected or the command is for the frame itself.
    void editControlsOfSelection(bool forFrameItself);
    // Shift asks the zoom for its coarse steps.
    bool onNetworkCommand(std::uint32_t command, bool onlyWithFocus, bool forFrameItself,
                          bool shiftHeld);
    // The next smaller zoom step than the zoom, only the coarse ones with `coarse`, never below
    // the smallest; answers its denominator. A zoom at the smallest step stays.
    static std::int32_t zoomOutStep(float& zoom, bool coarse);
    // The next larger step, never beyond the largest; the zoom stays when there is none.
    static std::int32_t zoomInStep(float& zoom, bool coarse);
    // The window zooms so that the rectangle of the frame fills its client area, at most to the
    // largest step, and scrolls to its top-left corner.
    void zoomToRectangle(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height);
    // Shows the user menu as the main window's user-defined tab when the menu is active, else
    // removes the tab; true when shown.
    bool showUserMenu();
    const UserRibbonDefinition& userRibbonDefinition() const { return userRibbon_; }
    // Prepares the context menu for the point of the frame; false when none is to be shown: while
    // a connector is drawn, or once after the right button cancelled a mode. The object under the
    // point (with `hitAll` also a unit drawn on a child) becomes the only selected object and the
    // context object; with none everything is deselected. `useUserMenu` is set when the object
    // is a frame whose own context menu is active and Ctrl is not held.
    bool buildContextMenu(std::int32_t x, std::int32_t y, bool hitAll, bool ctrlHeld,
                          bool& useUserMenu);
    // The frame's user-defined context menu when it exists and is active, else null.
    const BaseMenu* activeContextMenu() const;
    // The state of the frame's view options and window for the ribbon, by the flag's number
    // (0 to 19; 27 graphics inherited, 28 its controller the active one, 31 and 32 its user
    // menu and context menu active); false for others.
    bool isNetworkFlagSet(int flag) const;

    // Editing in the frame's window. Input of the frame's own window is edited here (clicks,
    // the rubber band, keys, typed letters, the wheel, double clicks); any other record the
    // frame takes as an object of its parent.
    void executeCommand(ObjCommand& command) override;
    // The frame's window.
    bool open() override;
    // The selected children, from the first to the last.
    void collectSelection(std::vector<NwObj*>& selection) const;
    // Every child receives kind 127.
    void deselectAll();
    // The point on the nearest grid point while the grid shows.
    Pair snappedToGrid(Pair point) const;
    // Moves the selected children by the offset; an axis on which one of them would leave the
    // frame's area does not move at all.
    void moveSelectionBy(std::int32_t dx, std::int32_t dy);
    // The same for the children given.
    void moveObjectsBy(const std::vector<NwObj*>& objects, std::int32_t dx, std::int32_t dy);
    // Turns the selected objects other than connectors by the angle (radians, clockwise on the
    // screen): several about the middle of their rectangles, then each its icon; one only its
    // icon. False, moving nothing, when one would leave the frame.
    bool turnSelection(double angle);
    // Whether a child, or a child of a child frame, is selected.
    bool hasSelection() const;
    // The selected objects other than connectors, sorted along the axis: those between the
    // first and the last are moved so that equal gaps part them; nothing moves with fewer than
    // three or without room.
    void distributeSelection(bool horizontally);
    // The selected children go, each after the deletion question: the nodes first, from the last
    // to the first, then the connectors still left. A locked frame keeps them and says so.
    void deleteSelection(ObjCommand& command);
    // The same without the status text; without `ask` no question is asked. The record, when
    // given, is the one the children receive.
    void deleteSelectedChildren(bool ask, ObjCommand* command = nullptr);
    // Copies of the objects are inserted: connectors only between copies, a frame that would
    // come to hold itself left out (8624), each under a free name and, `interactive`, selected
    // after everything else was deselected; a locked frame refuses them then (8625). With
    // `besideOriginals` a copy that would stand exactly on a child moves by a grid step; with
    // an offset each copy moves by it, kept within the frame's area. A copied workplace, and
    // one inside a copied frame, serves the copy of its station when that was copied along,
    // else the station itself. The inserted objects, in a vector the next insertion reuses;
    // null when none.
    const std::vector<NwObj*>* insertObjects(const std::vector<NwObj*>& objects, bool interactive,
                                             bool besideOriginals, Pair offset = {0, 0});
    // This frame was copied from the source: its workplaces serve the stations their paths name
    // from the source, or the copies of those stations made along (ObjFileReader::copyOf), and
    // frames inside whose counterparts at their places in the source have their names do the
    // same with them.
    void relinkCopiedContents(Network& source);
    // Dragged objects dropped on the frame's window at the point. A node under the point that
    // takes them itself keeps them from moving or being copied. A class of the class library
    // goes in as a click with it would insert it, and the new object is answered. Objects of a
    // frame move by the way from the drag's start to the point (on the grid while it shows):
    // within their own frame they move there, kept inside its area, as the arrows move them;
    // into another frame copies go, selected, and a move takes the originals out of their frame.
    // The one object inserted is answered, else null; null also after 8625 in a locked frame,
    // or for a move out of one.
    NwObj* dropObjects(const CDragDropData& dragged, std::int32_t x, std::int32_t y,
                       DropEffect effect);
    // While objects are dragged over the frame's window: the text by which the object under
    // the point says what their drop would do; empty for none. With the replace key held, the
    // text 9280 when one class (no connector) is dragged over an object that dropReplacing can
    // replace by an instance of it: no connector, no moving unit, no class.
    std::string dropHintAt(const std::vector<NwObj*>& dragged, std::int32_t x, std::int32_t y,
                           bool replacing = false) const;
    // "Replaces the object with an instance of the dropped class"
    static constexpr std::uint32_t replaceHint = 9280;
    // "The frame '%' will be replaced by an instance of the class '%'." and whether to copy its
    // attributes; the same for any other object.
    static constexpr std::uint32_t replaceFrameQuestion = 8731;
    static constexpr std::uint32_t replaceObjectQuestion = 8227;
    // One object dropped with the replace key held on an object of the frame's window: a
    // locked frame says so (8625); a class that may replace the object (as dropHintAt tells)
    // does so after the question whether to copy the object's attributes (Yes, No, Cancel)
    // with an instance of it, unless cancelled, and a refusal says why; anything else beeps.
    // The window comes to the top.
    void dropReplacing(const CDragDropData& dragged, std::int32_t x, std::int32_t y);
    // A file dropped onto the frame: asked whether to embed it (8257), a link of the class
    // library's first file-link class stands at the point for it; null after Cancel, without
    // such a class or when the frame takes nothing.
    NwObj* dropFile(const std::string& path, std::int32_t x, std::int32_t y);
    // A class dropped on the frame's icon at the point (in the parent's window): the object the
    // icon shows there takes a new instance, whose constructor control runs. Null after a beep
    // when there is none or it refuses the class, or after 8277.
    NwObj* insertInstanceAt(NwObj& objectClass, Pair point);
    // Files dropped on the frame's window at the point. A picture or drawing first may become
    // the frame's background (9184; 8291 when it cannot be read); otherwise the files are
    // placed as links, but not onto an object, which only beeps.
    void dropFiles(const std::vector<std::string>& paths, std::int32_t x, std::int32_t y);
    // "A library must not use objects from outside the library, ... insert the object anyway?"
    static constexpr std::uint32_t outsideLibraryQuestion = 8558;
    // Whether putting the object at the location is refused: the location lies in a library,
    // the object in none, and the user does not agree to use it anyway.
    static bool checkLibraryInsertion(const NwObj& location, const NwObj& object);
    // Whether the object is this frame, or a frame derived from it, or holds one.
    bool wouldHoldItself(NwObj& object) const;

    // Inheritance between frames and replacing objects by frames.
    // "The frame '%' contains an instance of the class '%' or of a derived class."
    static constexpr std::uint32_t holdsInstanceMessage = 8490;
    // Connections to (from) a frame were deleted: it has no entrance (exit) interfaces.
    static constexpr std::uint32_t noEntranceMessage = 9307;
    static constexpr std::uint32_t noExitMessage = 9308;
    // With the class flag the node decides whether the object may take this frame's place;
    // otherwise a frame holding an instance of the object's class refuses it (8490), then the
    // object may be neither the frame nor hold it.
    bool checkCanInsert(NwObj* object, bool checkDerived, TransientObject& error) override;
    // Whether a child, or a child of a nested frame, is an instance of the class or of a class
    // derived from it, counted up to the first class along its origins.
    bool containsInstanceOf(const NwObj& objectClass) const;
    // A nearer or another origin: the frame shows the settings of the new one it does not own.
    void inheritFrom(NwObj* newOrigin, bool takeValues) override;
    // Along the origin chain (not from the source): the graphics and the section (with the axes
    // origin) that the nearest origin below the source owns become the frame's own copies,
    // unless the frame owns them already; then the node's copy.
    void copyMemberValuesFrom(NwObj* source, MemberList& members, bool fromSource) override;
    // The frame takes the old object's place. A frame in the merge mode replacing a frame
    // merges: the frames derived from the old one keep what matches this frame's contents by
    // class and name, lose the rest and receive what is new, renamed where the name is taken;
    // the merge report tells what changed. Otherwise (exchange) the frame takes over the old
    // node's connectors. Links to the old object lead to this frame afterwards; the caller
    // deletes the old object.
    void replaceBy(NwObj& old);
    // Set to exchange, a frame taking a frame's place does not merge.
    bool exchangesWhenReplacing() const { return mergeMode_; }
    // The merge of the old frame into this one (see replaceBy), reported; with `takeDerived` the
    // frames derived from the old frame derive from this one afterwards, the others go on alone.
    void mergeFrom(Network& old, bool takeDerived);
    // The frame derived from the old frame this frame replaces derives its children, and the
    // connectors between them, from the matching children of this frame; the inherited children
    // without a match are deleted.
    void mergeDerivedFrame(Network& derived);
    // What this frame holds and the old frame did not reaches the frames derived from the old
    // one; matching sub-frames are merged in the same way; their connectors find their ends.
    void mergeContents(Network& old);
    // A counterpart of the child of this frame in every frame derived from the old frame (or
    // from this one) that has none, under a name free there.
    void addToDerivatives(Network& old, NwObj& child);
    // The merge report's part for the merge of the old frame into this one: what was added and
    // deleted, the renamed counterparts and the frames affected; nothing when nothing changed.
    void reportMerge(const Network& old);
    // The old node's connectors come to this frame's interfaces: those of a frame's interfaces
    // to the best matching interface by side, position and name; those of another node to the
    // entrances and exits in order, the last one taking the remainder. Connectors without an
    // interface are deleted; for a node's the merge report says so once for each direction.
    void takeOverConnectors(BaseNode& old);
    // The interfaces among the objects, entrances before exits before undecided ones, each kind
    // in the order given, inserted into the sorted list.
    static void collectInterfacesByNumber(const std::vector<NwObj*>& objects,
                                          std::vector<Interface*>& sorted);
    // Where the interface meets the frame's border: on its side, at its position in percent of
    // the section's (else the icon's) width or height, placed with the icon.
    Pair interfaceAnchor(const Interface& interface) const;
    // Mirrors (kinds 114, 115) or rotates by 90 degrees clockwise (116) the selected objects
    // other than connectors: several about the middle of their icons, each then its own icon;
    // one only its icon. Nothing moves when one would leave the frame.
    void mirrorOrRotateSelection(ObjCommand& command);
    // The selected objects other than connectors swap places within the rectangle they cover,
    // along the axis, and each mirrors its icon.
    void reverseSelection(bool horizontally);
    // The selected objects other than connectors take the context object's y (horizontally) or
    // x (vertically).
    void alignSelection(bool horizontally);
    // While the window is open and shows the grid, the selected children, first to last, move
    // to the nearest grid point, their icons kept from reaching left of or above the frame's
    // area. A locked frame keeps them and says so.
    void alignSelectionToGrid();
    // The selected children (to the front also the connectors with a selected end; to the back
    // a selected connector's ends before it) go to the front or the back of the drawing order,
    // keeping their order among themselves.
    void moveSelectionInZOrder(bool toFront);
    // Every child that the rectangle meets is selected; without `extend` the others are
    // deselected.
    void selectInRectangle(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                           bool extend);
    // Of the children whose names begin with the text in any letter case, the one first in that
    // order is the only one selected; of equal names the later child.
    void selectByNamePrefix(const char* prefix);

private:
    bool isOwnWindow(const FrameView* window) const;
    // Whether every object but the connectors keeps within the frame's area after a rescale by
    // the ratio (and the shift that keeps its positions from becoming negative).
    bool fitsScaled(double ratio);
    // The derived frames sharing the factor, last to first: one that would not fit keeps its
    // old factor as its own. False when one did not fit.
    bool checkDerivedScaling(double ratio);
    // After a rescale: when a position became negative, the axes origin and the contents move
    // right and down by as much, so that none is.
    void keepPositionsNonNegative();
    // The factor is set and the contents rescaled, unless the check refuses it.
    void takeScaleFactor(double factor);
    // An object's own context-menu command runs on the context object; false without one or for
    // other identifiers.
    static bool runOnContextObject(std::uint32_t command);
    // A command identifier that is a command kind runs as one from the frame's window; false
    // for the others.
    bool runSelectionCommand(std::uint32_t command);
    // The kinds the frame hands to its children, each acting when selected; the structural
    // ones are refused for selected children of a locked frame. False for other kinds.
    bool forwardToSelection(ObjCommand& command);
    // A child that takes a record as an object of this frame; a frame child takes it as a node.
    static void sendToChild(NwObj& child, ObjCommand& command);
    void windowInput(ObjCommand& command);
    void keyDown(ObjCommand& command);
    void moveOrTurnByKey(ObjCommand& command);
    void mouseButton(ObjCommand& command);
    void otherWindowInput(ObjCommand& command);
    void beginDrag(ObjCommand& command);
    // The selected children are dragged out of the window from the point.
    void dragSelection(std::int32_t x, std::int32_t y);
    // Objects of another frame dropped here (copy or move) with the offset.
    NwObj* dropFromFrame(const std::vector<NwObj*>& dragged, Network& source, Pair offset,
                         DropEffect effect);
    // A click with a class on the hit object (null: none): a connector class starts drawing a
    // connector; any other class the frame takes is made at the point (on the grid while it
    // shows), inserted, selected and answered in `created`; a unit class, and one the frame
    // refuses, goes onto the hit object.
    void insertClassAt(NwObj& objectClass, ObjCommand& command, NwObj* hit, bool extend);
    // The class goes onto the clicked object when that takes it in; the new object is the
    // command's `created`. A beep when nothing takes it.
    void insertOntoHitObject(NwObj& objectClass, ObjCommand& command, NwObj* hit);
    // A new instance of the class taken in by the target; null after a beep when it refuses,
    // or after 8277 when none can be made.
    static NwObj* adoptNewInstance(NwObj& target, NwObj& objectClass);
    // Whether the class is this frame, encloses it or is an origin of it or of a frame enclosing
    // it.
    bool liesWithin(const NwObj& objectClass) const;
    void openContextObjectInPlace(ObjCommand& command);
    // The selected children other than connectors, from the first to the last.
    std::vector<NwObj*> arrangeableChildren() const;

    // Takes the object into the children: appended, entered into the name index while it is in
    // use and has room, its location set and its observers told.
    void appendChild(NwObj* object);
    // Hands an inserted object to the frames derived from this one, and their derived frames.
    void propagateInsertion(NwObj* object, bool runControls);
    // The counterpart of an object inserted into this frame, made in a derived frame; null
    // when none can be made.
    NwObj* createDerivedCounterpart(Network& derived, NwObj* object);
    // The object of the derived frame that stands for `node` of this frame: the child derived
    // from it, also inside nested frames.
    static BaseNode* counterpartIn(Network& derived, const Network& frame, BaseNode* node);
    // Runs a newly placed object, and the objects derived from it, with their controllers.
    void prepareForRun(NwObj* object, bool tookController);
    void takeEventController(EventCtl* controller);
    bool controllerLiesHere() const;
    // The settings the frame owns are freed.
    void freeOwnSettings();
    // The prepare phase with this frame as the deletion root, then the end unless busy.
    void prepareAndFinishAsRoot();
    // Hands the settings the derived frames do not own to them, all the way down.
    void passSettingsOn();
    // The value, owned from now on, takes the setting's place (an owned old one is freed) and
    // reaches the derived frames that share the setting.
    template <class T> void replaceOwnSetting(T*& setting, std::unique_ptr<T> value, OwnFlag flag);
    // The frames derived from this one go on as frames of their own, with their contents.
    void releaseDerivedFrames();
    // The children derived from the origin frame's children go on without them.
    void releaseChildrenFrom(const Network& originFrame);
    // The frame's own menu: a copy of the inherited one, or a new empty one.
    UserMenu& makeUserMenuOwn();
    BaseMenu& makeContextMenuOwn();
    // The units held by the stations lying directly in the frame.
    std::int64_t unitCount() const;
    // The units held by the stations, counted through the nested frames.
    std::int64_t unitPartCount() const;
    // The stations' capacities summed through the nested frames; -1 as soon as one is not
    // limited.
    std::int64_t capacity() const;
    // Never while a station is not limited; else when the units fill the capacity, so a frame
    // without stations is full.
    bool isFull() const;
    // Every material carrier of the frame's stations and of its sub-frames'.
    template <typename Visit> void forEachStation(Visit visit) const;
    void setMark(std::uint8_t mark, bool on);
    // A reset ends every operating state through its setter and clears the marks.
    void clearOperatingStates();
    // After loading, a stop count that does not match the user's stop alone is counted anew from
    // it and the stops the lockout zones hold.
    void recountStopsAfterLoad();
    // Answers the member once its row has checked the arguments.
    void accessFrameMember(std::int32_t id, MemberAccess& request);
    // The members that show a menu's or the settings' state.
    void accessMenuMember(std::int32_t id, MemberAccess& request);
    // UserMenu and UserPopupMenu as tables of the entries' texts and paths.
    void accessMenuTableMember(std::int32_t id, MemberAccess& request);
    // The user menu changed by a member while the frame's window is the active one: a shown
    // menu shows again, and a switched one shows or goes, its tab selected again when the
    // user had chosen it.
    void userMenuChanged(bool switched);
    // Shows or removes the tab; a shown tab is selected again when the user had chosen it.
    void showAndReselectUserMenu();
    // A frame that goes removes the tab when the tab was last given its user menu.
    void releaseUserTab();
    void accessRepresentationArea(std::int32_t id, MemberAccess& request);
    void accessInterfaceOfConnector(MemberAccess& request);
    // The members of the frame's window and pictures: scrolling, redrawing, bitmaps of the
    // contents and pasting.
    void accessViewMember(std::int32_t id, MemberAccess& request);
    // The frame's picture in its parent's window, and in those of its derived frames, is drawn
    // anew, and its own window is.
    void redraw();
    void redrawInParent();
    // After an apply in the representation dialog that moved the axes origin by (-dx, -dy):
    // the observers hear of the move, and the derived frames take the mode and the section
    // they do not own; one that owns both is left out with the frames derived from it.
    void spreadRepresentation(std::int32_t dx, std::int32_t dy);
    // The vector-graphics members: elements drawn on layers and layers erased.
    void accessGraphicsMember(std::int32_t id, MemberAccess& request);

    // The window's visible part in frame coordinates.
    ContentRectangle visibleRect() const;
    void applyZoomToWindow();
    // The window record goes: the frame leaves the list of open windows.
    void forgetWindow();
    void drawAxesCross(DeviceContext& dc, const DrawRecord& record);
    // The background picture at the frame's origin, only within the rectangle.
    void drawBackgroundPicture(DeviceContext& dc, std::int32_t x, std::int32_t y,
                               std::int32_t width, std::int32_t height) const;
    // True while a frame paints its contents.
    static bool paintingInProgress();
    // The section of that content rectangle in the parent.
    Rect sectionRect(const std::array<float, 4>& axes, const ContentRectangle& content,
                     double ratio) const;
    // The scale of the section against the frame whose window is painted.
    double ratioInParent() const;
    // The section drawn through the parent's transform followed by its own placement.
    void paintSection(const DrawRecord& record);

    void readChildren(ObjFileReader& reader);
    // `lastRectangle` holds the content rectangle last read in this block.
    void readKeyword(ObjFileReader& reader, std::int32_t id, int (&lastRectangle)[4]);
    void readFlags(ObjFileReader& reader);
    void readSwitch(ObjFileReader& reader);
    void readContentRectangle(ObjFileReader& reader);
    void writeSettings(ObjFileWriter& writer);
    // Phase 0: the controller, the scale factor along the origin chain and the own flags.
    void completeAfterLoad();
    // A derived frame shows its origin's settings where the file held none of its own.
    void takeOriginSettings(Network& originFrame);
    // The frame, and the derived frames sharing its path, leave the calendar of the old path
    // and join the one the new path names.
    void reregisterShiftCalendar(const PathVar* path);
    // The derived frames without their own path share this frame's.
    void propagateShiftControl();
    // Phase 1: zoom, the name index, the duplicate-name report and the stop count.
    void checkAfterLoad();
    // Every phase: each child that belongs here loads; a wrong parent is set right, a dead
    // child is dropped.
    void childrenAfterLoad(int phase);

    EventCtl* eventController_ = nullptr;
    std::vector<NwObj*> children_;
    // Every unit move asks for its controller: the answer holds while the children stay.
    EventCtl* findContainedController() const;

    mutable EventCtl* containedController_ = nullptr;
    mutable std::uint64_t containedControllerStamp_ = ~std::uint64_t{0};
    TableStringHash nameIndex_;
    bool nameIndexValid_ = false;
    bool inUnplannedTime_ = false;
    bool inPause_ = false;
    bool inFailure_ = false;
    bool stoppedByUser_ = false;
    bool modifyFlag_ = true;
    bool mergeMode_ = false;
    bool openAtGivenPlace_ = false;
    bool graphicsEditing_ = false;
    // Set in the permit phase of a deletion; the first mark stops the walk from reaching a
    // frame twice.
    bool beingDeleted_ = false;
    bool deletionRefused_ = false;
    std::uint16_t ownFlags_ = 0;
    std::uint8_t nwStatus_ = 0;
    std::uint8_t visibility_ = 0;
    ContentRectangle contentRectangle_;
    std::uint32_t networkFlags_ = 0;
    float zoom_ = 1.0f;
    NwGraphicBaseContainer* graphics_ = nullptr;
    double scaleFactor_ = -1.0;
    Pair axesOrigin_{-1, -1};
    std::uint32_t bgColor_ = defaultBgColor;
    std::uint32_t stopCount_ = 0;
    LockoutZoneList lockoutZones_;
    // The running failure stopped the lockout zones, which its end releases.
    bool failureInZones_ = false;
    PathVar* shiftCtrl_ = nullptr;
    UserMenu* userMenu_ = nullptr;
    // Kept alive for the ribbon while the tab shows it.
    UserRibbonDefinition userRibbon_;
    BaseMenu* contextMenu_ = nullptr;
    std::int16_t dialogPosition_[2] = {unsetDialogValue, 0};
    std::int16_t dialogSize_[2] = {unsetDialogValue, 0};
    // The controller's object number read from the file, until relocation.
    std::uint32_t readController_ = 0;
    // Read from a file of a version before 11, whose derived frames own their graphics.
    bool readFromOldFile_ = false;
    std::unique_ptr<FrameWindowRecord> windowRecord_;
    bool windowCounted_ = false;
};
