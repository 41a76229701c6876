// The 3D engine's facade: the core reaches the engine only through these operations. Once the
// core has loaded the engine (Engine3dLibrary), it installs the facade the engine's factory
// hands out; until then none is installed, and a batch run, a model test or a program without
// the engine has no 3D view. The operations here do nothing and
// answer "no" (no window, no 3D data, nothing read or written), so an engine overrides what it
// offers.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/api/VantrixAPI3D.h"
#include "KorvantCore/graphics/DCoordinate3d.h"
#include "KorvantCore/transport/WalkGeometry.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct AES_Password;
class EventCtl;
class ExchangableObjectLink;
class GraphObject;
class GridConfigurationData;
struct GraphicPath;
class IconBitmap;
class JtNode;
class KvGraphic;
class NwObj;
struct NwArcParam;
class PathVar;
class PolycurveData;
class QWidget;
class Table;
class TransientObject;

class KORVANT_CORE_API Vantrix3dAPI {
public:
    Vantrix3dAPI() = default;
    Vantrix3dAPI(const Vantrix3dAPI&) = delete;
    Vantrix3dAPI& operator=(const Vantrix3dAPI&) = delete;
    virtual ~Vantrix3dAPI();

    // Binding and the model's 3D side. The engine starts up once it is bound; a model's 3D side
    // is made for its root folder (false when it cannot start), bound to the core's objects,
    // repaired against them, closed with the model and, at the program's end, the engine ends.
    virtual void doDelayedInitialization();
    virtual bool initializeModel(NwObj* rootFolder, bool& modelFlag);
    virtual void connect3D();
    virtual void rework3DModel();
    virtual void close3D();
    virtual void terminate3D();

    // Model and object files (paths UTF-16, object paths UTF-8). loadModel answers whether the
    // file held 3D data; the flag goes on to the core's update of the model.
    virtual bool loadModel(const char16_t* path, bool quiet);
    virtual void openModelViews();
    virtual bool loadObject(const char16_t* path);
    virtual void adoptObjectsWithoutNameConflicts();
    virtual void mergeObject(const char* loadedPath, const char* targetPath, bool targetExists,
                             bool replace);
    virtual void loadObjectFinished(bool succeeded);
    virtual void doObjectLoadPostProcessing(GraphObject* object);
    // The library's 3D part that loadObject read is bound to the library's folder, known in the
    // file by one of the paths (its path first, then the paths it had before).
    virtual void link2D3DObjectInMergeFolder(NwObj* folder, const std::vector<std::string>& paths);
    // The objects an object file gave the core are bound, each by its name, to the 3D objects
    // that loadObject read.
    virtual void link2D3DObjectsInMergeFolder(const std::vector<NwObj*>& objects);
    virtual bool saveModel(const char16_t* path, const AES_Password& password);
    virtual bool saveObject(GraphObject* object, const char16_t* path);
    // The object alone into an ".s3d" file, keeping the file's other content.
    virtual bool exportAsS3D(GraphObject* object, const char16_t* path);
    // A library's basic 3D object from its file into the 3D object of the target, bound to the
    // object and named (null: as stored).
    virtual bool load3DBasicObj(const char16_t* path, NwObj* object, NwObj* target,
                                const char* name);
    // The loaded object's descendant at the relative path takes the name.
    virtual void renameLoadedObject(const char* relativePath, const char* name);
    virtual void savePreview(const char16_t* path);
    // The default grid of new models in the grid dialog, edited in place (modal).
    virtual void editDefaultGridSettings(GridConfigurationData& grid);
    virtual void applyAllMUMeasurements();
    // While blocked (counted), the engine shows no progress of its own.
    virtual void blockProgressBar(bool block);

    // The run: event controllers registered with their animation contexts, their animation
    // stepped to a simulation time (in seconds), rebuilt after a change of the animation
    // switches (the change codes of units and icons), emptied at a reset.
    virtual void registerEventController(EventCtl* controller);
    virtual void unregisterEventController(EventCtl* controller);
    virtual bool isEventControllerRegistered(const EventCtl* controller);
    virtual void simulationReset(EventCtl* controller);
    virtual void refreshAnimation(EventCtl* controller, int unitChange, int iconChange,
                                  double time);
    virtual void doAnimationStep(EventCtl* controller, double time);
    virtual void doAnimationSteps(bool allContexts);
    // The core's test-animation mode moves the engine's own animations on by the seconds.
    virtual void advanceTestAnimation(double seconds);
    virtual void captureVideoFrame(EventCtl* controller, double time);
    virtual void resetClipboard();

    // Views and notifications.
    virtual bool hasOpenWindow();
    // Whether the window is one of the engine's 3D windows; false for none.
    virtual bool Is3DView(const QWidget* window);
    // Whether something is selected in the active 3D view.
    virtual bool hasSelection();
    virtual void refreshViews();
    virtual void updateViews();
    virtual void notifyToolboxButtonChange();
    virtual void notifyModelSettingsChanged();
    // The 3D properties dialog of the object; none opens nothing.
    virtual void edit3DProperties(GraphObject* object);
    // The scene structure of the object; none opens nothing.
    virtual void showStructure(GraphObject* object);

    // Whether the object has its counterpart in the 3D model.
    virtual bool has3DObject(NwObj* object);
    // The counterpart of a changed object shows its new state, at once or with the next
    // animation pass.
    virtual void refreshObject(NwObj* object, bool now);
    // The marks of the sensors on the object's lines, by id and lane code (0 on a single line
    // and for a pair on both lanes, 1 and 2 for one lane of a two-lane track), at a position
    // along the lane; `updateNow` asks for the view to be redrawn at once.
    virtual void createSensor(NwObj* object, std::int32_t id, int laneCode, double position,
                              bool updateNow);
    virtual void moveSensor(NwObj* object, std::int32_t id, int laneCode, double position,
                            bool updateNow);
    virtual void deleteSensor(NwObj* object, std::int32_t id, int laneCode, bool updateNow);
    // The extents (length, width, height) of the object's 3D graphics and its booking points
    // relative to them; false when it has no graphics.
    virtual bool graphicsMeasures(NwObj* object, std::array<double, 3>& extents,
                                  std::array<double, 3>& bookingPoints);
    // Curves: an extrusion object of the engine follows the segments of its object's curve, or
    // its class's while the object inherits them; a turning object has the centre its 3D
    // object turns about. Width and base height are the curve's, held by the object or
    // inherited from its class.
    virtual bool isExtrusionObject(NwObj* object);
    virtual void setPolycurve(NwObj* object, const PolycurveData& segments);
    // The same for the 3D object: whether it is of exactly the extrusion class (false for
    // none); the core's segments taken only while its position follows its core object's.
    virtual bool isExtrusionObject(GraphObject* object);
    virtual void setPolycurve(GraphObject* object, const PolycurveData& segments);
    virtual void inheritPolycurve(NwObj* object);
    virtual void setRotationCenter(NwObj* object, const DCoordinate3d& centre);
    virtual void setWidth(NwObj* object, double width, bool held);
    virtual void inheritWidth(NwObj* object);
    virtual void setBaseHeight(NwObj* object, double height, bool held);
    virtual void inheritBaseHeight(NwObj* object);
    // An extrusion object's own segments: read (none: empty), set as its own, or announced as
    // changed so that it builds its geometry again. The poly-curve drawn in the active view
    // loses its last point, is finished or is abandoned.
    virtual const PolycurveData& getExtSegments(const GraphObject* object);
    virtual void setExtSegments(GraphObject* object, const PolycurveData& segments);
    // Through a link the engine handed out with a segments table: the segments go to the object
    // while it exists, and the link is deleted afterwards when asked (the table's final
    // segments); the object's segments and placement as the table starts from them.
    virtual void setExtSegments(ExchangableObjectLink* link, const PolycurveData& segments,
                                bool deleteLink);
    virtual void getPolycurveData(ExchangableObjectLink* link, PolycurveData& segments,
                                  DCoordinate3d& position, double& baseHeight, double& angle,
                                  DCoordinate3d& axis, DCoordinate3d& scale, int& mirror);
    virtual void touchPolycurve(GraphObject* object);
    // The travel time of an animation path's segment of the length, edited modal: the caller's
    // time is made, changed or removed.
    virtual void defineSegmentTime(QWidget* parent, double segmentLength,
                                   std::unique_ptr<double>& time);
    // The height of an extrusion object's first point (0 for other objects).
    virtual double getZOfFirstPoint(const GraphObject* object);
    // A crossing's paths become the plate's centre line (from the middle of its first two
    // corners to the middle of the other two), then each shank from its first point to its
    // second.
    virtual void defineShanksAndPlate(GraphObject* crossing,
                                      const std::vector<std::array<DCoordinate3d, 2>>& shanks,
                                      const std::array<DCoordinate3d, 4>& plate);
    virtual void deleteLastPolycurvePoint();
    virtual void finishPolycurve();
    virtual void abortPolycurve();

    // Walking geometry. The world position of a workplace or worker pool with its level key;
    // false for an object without 3D representation. The stair runs of a frame, the world
    // polyline of a footpath (false without one), and the outlines of the barred areas of a
    // frame's slab above a level, the walking points given.
    virtual bool getWorldCoordinate(NwObj* object, FCoordinate3D& position);
    virtual void getStairsPaths(NwObj* frame, std::vector<FCoordinate3DPair>& stairs);
    virtual bool getFootpathWorldCoordinates(NwObj* footpath, std::vector<FCoordinate3D>& points);
    virtual void computeBarredAreas(NwObj* frame, ContourVector& contours, std::int32_t level,
                                    const std::vector<FCoordinate3D>& objects);

    // A Sankey diagram's flows: shown in the colour from its lines (seven floats each: both
    // ends in metres and the width), or with none the lines the engine holds already; hidden
    // and kept; deleted.
    virtual void showSankeyFlows(NwObj* diagram, std::uint32_t color, const float* lines,
                                 std::int32_t count);
    virtual void hideSankeyFlows(NwObj* diagram);
    virtual void deleteSankeyFlows(NwObj* diagram);
    // A flow a frame's method draws from one object to another (or along one object's curve
    // when both are the same): lanes and positions (metres) at both ends, the band's width, its
    // layer and colour, and its height above the frame's ground; false when none was drawn.
    virtual bool addFlowGraphic(NwObj* from, bool fromLane, double fromPosition, NwObj* to,
                                bool toLane, double toPosition, double width, std::int32_t layer,
                                std::uint32_t colour, double height);
    // The flows a frame's method drew on the layer of the object go.
    virtual void removeFlows(NwObj* object, std::int32_t layer);

    // A graphic file (path UTF-16) imported into the object's graphic group of that name (null:
    // the default group) at the base point, turned from y up to z up and put onto the object's
    // origin when asked; the 1-based place of the new node in the group, or -1 when nothing was
    // imported.
    virtual int importGraphic(GraphObject* object, const char* groupName,
                              const DCoordinate3d& basePoint, const char16_t* path, bool yUpToZUp,
                              bool moveContentToZero);

    // Moving units. A unit's 3D object is made as a copy of `source` (its class's 3D object)
    // in the creation mode, placed at the 3D object of the unit's location (while units are
    // animated), numbered by the unit's instance number, named (null: its class's name) and
    // bound to the unit. A 3D object is deleted, with redraw requests of the views or without.
    virtual void createMovableInstance(const char* name, std::int32_t instanceNumber,
                                       NwObj* coreObject, NwObj* coreLocation, GraphObject* origin,
                                       GraphObject* source, int mode);
    virtual void deleteObject(GraphObject* object, bool redraw);

    // Creating, deleting, naming and moving 3D objects. A new object's 3D object is a copy of
    // `source` (the 3D object it was made from; modes below 2 derive from it) placed into the
    // parent, named (null: its origin's name) and bound; without a source it is a new class of
    // the 3D kind the core object stands for, with that kind's default graphic. A folder's
    // 3D object is a new 3D folder. A 3D object alone goes, its core object staying. An object
    // moves to the object at a path from the root, never into itself or below. A rename sets an own
    // name (null: its origin's again; the present name makes it the object's own), refused in a
    // frame where the name is taken. The origin path is null for an object without one.
    virtual void createObject(const char* name, NwObj* coreObject, GraphObject* parent,
                              GraphObject* origin, GraphObject* source, int mode);
    virtual void createFolder(const char* name, NwObj* coreFolder, GraphObject* parent);
    virtual void deleteOnly3DObject(GraphObject* object);
    virtual void moveObject(GraphObject* object, const char* targetPath);
    virtual void rename(GraphObject* object, const char* name);
    // The object's label changed: a stationary object's shown captions take the new one at the
    // next draw, after every view got a full redraw when asked for.
    virtual void invalidateLabel(GraphObject* object, bool fullRedraw);
    // The graphic the engine generates from the core's data (a display's value, a chart's
    // picture, a control's caption) is built again, at once or with the next redraw; the entire
    // one with the parts that are built once, as a display's caption, too.
    virtual void invalidateBasicAutoGraphic(GraphObject* object, bool now);
    virtual void invalidateEntireAutoGraphic(GraphObject* object, bool now);
    virtual const char* getName(const GraphObject* object);
    virtual bool isNameOwned(const GraphObject* object);
    virtual bool isNameUniqueIn3D(NwObj* coreParent, const char* name);
    virtual void redefineInheritance(GraphObject* object, GraphObject* newOrigin);
    virtual const char* getOriginPath(const GraphObject* object);
    // A 3D object without core object for animations: made under the parent, answering its
    // place among the parent's children of its kind without core object (-1 when not there);
    // deleted, its units waiting in the Heap. An object shows or hides as its settings say.
    virtual int createAnimatableObject(const char* name, GraphObject* parent);
    virtual void deleteAnimatableObject(GraphObject* object);
    virtual void updateObjectVisibility(GraphObject* object);

    // Placement and owned or inherited settings. Position, scale and mirroring (1 x, 2 y, 4 z)
    // in the parent's frame; rotations are (angle in radians, axis x, y, z), a single angle
    // turning about (0, 0, -1). Neither the root nor a null object is placed; with
    // `onlyIfConnected` a position the core does not hold is left alone, and a rotation is set
    // only where the core holds it unless `onlyIfConnected` is given. An inherited setting
    // takes its origin's value again and follows it. The transformation is the 16 values of the
    // local matrix, row by row (mirrored, scaled, turned, moved); a singular one is refused.
    // Rotations concatenate first then second, in degrees: 1 or 2 for a zero axis.
    virtual void setCoord(GraphObject* object, const DCoordinate3d& position, bool onlyIfConnected,
                          bool force);
    virtual void getCoord(const GraphObject* object, DCoordinate3d& position);
    virtual void inheritPosition(GraphObject* object);
    virtual bool isPositionOwned(const GraphObject* object);
    virtual void getMUInstanceCoord(GraphObject* object, DCoordinate3d& position);
    // In the reference's frame; units not animated go to the Heap afterwards.
    virtual void getObjectPositionRelativeToAnotherObject(GraphObject* object,
                                                          GraphObject* reference,
                                                          DCoordinate3d& position);
    // The box of the object's graphics (its content too when it shows it) in its own frame,
    // snapped to millimetres where that changes it by less than 1e-6; zeros for none.
    virtual void getBoundingBox(const GraphObject* object, DCoordinate3d& minimum,
                                DCoordinate3d& maximum);
    virtual bool setRotation(GraphObject* object, const std::vector<double>& rotation,
                             bool onlyIfConnected);
    virtual bool setRotation(GraphObject* object, double angle, bool onlyIfConnected);
    virtual void getRotation(const GraphObject* object, std::vector<double>& rotation);
    virtual void inheritRotation(GraphObject* object, bool redraw);
    virtual bool isRotationOwned(const GraphObject* object);
    virtual void setScale(GraphObject* object, const DCoordinate3d& scale);
    virtual void getScale(const GraphObject* object, DCoordinate3d& scale);
    virtual bool isScaleOwned(const GraphObject* object);
    virtual void setMirroring(GraphObject* object, int mirror);
    virtual int getMirroring(const GraphObject* object);
    virtual void inheritMirroring(GraphObject* object, bool redraw);
    virtual bool isMirroringOwned(const GraphObject* object);
    virtual bool setObjectTransformation(GraphObject* object, const std::vector<double>& matrix);
    virtual void getObjectTransformation(const GraphObject* object, std::vector<double>& matrix);
    virtual bool canInheritRotation(const GraphObject* object);
    virtual bool canInheritMirroring(const GraphObject* object);
    virtual bool canInheritRotationAndMirroring(const GraphObject* object);
    // Whether the core object holds the 3D position and the 3D rotation: 1 couples a part, -1
    // uncouples it, 0 leaves it as it is.
    virtual void configureObjectDataConnection(GraphObject* object, int position, int rotation);
    // The object and what derives from it become extrusion objects (length oriented), or plain
    // stationary objects again; a derived object refuses, told in `error`.
    virtual void addLengthOrientation(GraphObject* object, TransientObject* error);
    virtual void removeLengthOrientation(GraphObject* object, TransientObject* error);
    virtual bool arePositionsConnected(const GraphObject* object);
    virtual bool areRotationsConnected(const GraphObject* object);
    virtual int concatenateRotations(const std::vector<double>& first,
                                     const std::vector<double>& second, std::vector<double>& out);
    // Closed 2D profiles round the centre, of the full width and height, as x0, y0, x1, y1, ...
    // An ellipse has segments of about the length given; the wall thickness of the hollow ones
    // stays for the profiles after them.
    virtual void generateProfile_Ellipse(const std::array<double, 2>& centre, double width,
                                         double height, double segmentLength,
                                         std::vector<double>& out);
    virtual void generateProfile_Rectangle(const std::array<double, 2>& centre, double width,
                                           double height, std::vector<double>& out);
    virtual void generateProfile_HollowEllipse(const std::array<double, 2>& centre, double width,
                                               double height, double wallThickness,
                                               double segmentLength, std::vector<double>& out);
    virtual void generateProfile_HollowRectangle(const std::array<double, 2>& centre, double width,
                                                 double height, double wallThickness,
                                                 std::vector<double>& out);

    // Per-object settings: kind, location, background, material, point cloud, view options and
    // automatic graphics. Each setter is one change of the setting (announced before and after;
    // an inherited value becomes the object's own, heirs that inherit follow); a setter of one
    // part makes the whole setting the object's own. Rotations are (angle in radians, axis x, y,
    // z); a single angle turns about (0, 0, -1). An object without the setting answers 0, false
    // or null and is left as it is. The texts answered are overwritten by the next call.
    virtual VantrixAPI3D::GraphObjectType getGraphObjectType(GraphObject* object);
    virtual const char* getLocationPath(GraphObject* object);
    virtual std::uint32_t getBackgroundColor(GraphObject* object);
    virtual void setBackgroundColor(GraphObject* object, std::uint32_t color);
    virtual std::int32_t getBackgroundColorBrightnessMask(GraphObject* object);
    virtual void setBackgroundColorBrightnessMask(GraphObject* object, std::int32_t mask);
    virtual bool isBackgroundColorOwned(GraphObject* object);
    // The material of a unit's generated graphics: one colour for all, whether the unit uses
    // it, transparency and shininess (fractions of 1) and the four colours (0x00BBGGRR).
    virtual void activateMaterialWithColor(GraphObject* object, std::uint32_t color);
    virtual bool hasOwnMaterial(GraphObject* object);
    virtual void setOwnMaterial(GraphObject* object, bool own);
    virtual double getMaterialTransparency(GraphObject* object);
    virtual void setMaterialTransparency(GraphObject* object, double transparency);
    virtual double getMaterialShininess(GraphObject* object);
    virtual void setMaterialShininess(GraphObject* object, double shininess);
    virtual std::uint32_t getMaterialDiffuseColor(GraphObject* object);
    virtual void setMaterialDiffuseColor(GraphObject* object, std::uint32_t color);
    virtual std::uint32_t getMaterialAmbientColor(GraphObject* object);
    virtual void setMaterialAmbientColor(GraphObject* object, std::uint32_t color);
    virtual std::uint32_t getMaterialSpecularColor(GraphObject* object);
    virtual void setMaterialSpecularColor(GraphObject* object, std::uint32_t color);
    virtual std::uint32_t getMaterialEmissiveColor(GraphObject* object);
    virtual void setMaterialEmissiveColor(GraphObject* object, std::uint32_t color);
    virtual bool isMaterialOwned(GraphObject* object);
    virtual const char* getPointCloudPath(GraphObject* object);
    virtual void setPointCloudPath(GraphObject* object, const char* path);
    virtual void getPointCloudPosition(GraphObject* object, DCoordinate3d& position);
    virtual void setPointCloudPosition(GraphObject* object, const DCoordinate3d& position);
    virtual void getPointCloudRotation(GraphObject* object, std::vector<double>& rotation);
    virtual void setPointCloudRotation(GraphObject* object, double angle);
    virtual void setPointCloudRotation(GraphObject* object, const std::vector<double>& rotation);
    virtual bool isPointCloudOwned(GraphObject* object);
    virtual bool areConnectionsVisible(GraphObject* object);
    virtual void setConnectionsVisible(GraphObject* object, bool on);
    virtual bool isGridVisible(GraphObject* object);
    virtual void setGridVisible(GraphObject* object, bool on);
    virtual bool areExternalGraphicsVisible(GraphObject* object);
    virtual void setExternalGraphicsVisible(GraphObject* object, bool on);
    virtual bool isPointCloudVisible(GraphObject* object);
    virtual void setPointCloudVisible(GraphObject* object, bool on);
    virtual bool isPlanningView(GraphObject* object);
    virtual void setPlanningView(GraphObject* object, bool on);
    virtual bool areNamesVisible(GraphObject* object);
    virtual void setNamesVisible(GraphObject* object, bool on);
    virtual bool areLabelsVisible(GraphObject* object);
    virtual void setLabelsVisible(GraphObject* object, bool on);
    virtual bool areShadowsVisible(GraphObject* object);
    virtual void setShadowsVisible(GraphObject* object, bool on);
    virtual bool areViewOptionsOwned(GraphObject* object);
    virtual bool areAutographicsActive(GraphObject* object);
    // Switching away from the class's value first makes the object's graphics its own.
    virtual void setAutographicsActive(GraphObject* object, bool on);
    virtual bool isAutographicsActivityOwned(GraphObject* object);

    // Per-object settings: automatic scaling, the MU animation area (centre and size in
    // fractions of the object's extent), obstacles, captions, the state display and the
    // selection. Rotations as above. An object without the setting answers as above.
    // Whether a unit's 3D object takes its size from the unit's measurements (units only, not
    // workers); an area of the unit's own keeps its place and size when this is switched.
    virtual void setAutoScalingActive(GraphObject* object, bool on);
    virtual bool isAutoScalingActive(GraphObject* object);
    virtual bool isAutoScalingOwned(GraphObject* object);
    virtual void setAnimationAreaEnabled(GraphObject* object, bool on);
    virtual bool isAnimationAreaEnabled(GraphObject* object);
    virtual void setAnimationAreaRelativeCenter(GraphObject* object, const DCoordinate3d& centre);
    virtual void getAnimationAreaRelativeCenter(GraphObject* object, DCoordinate3d& centre);
    virtual void setAnimationAreaRelativeSize(GraphObject* object,
                                              const std::array<double, 2>& size);
    virtual void getAnimationAreaRelativeSize(GraphObject* object, std::array<double, 2>& size);
    virtual void setAnimationAreaMURotation(GraphObject* object, double angle);
    virtual void setAnimationAreaMURotation(GraphObject* object,
                                            const std::vector<double>& rotation);
    virtual void getAnimationAreaMURotation(GraphObject* object, std::vector<double>& rotation);
    // 0 side wall, 1 front wall, 2 floor; any other plane is refused.
    virtual void setAnimationAreaOrientation(GraphObject* object, int orientation);
    virtual int getAnimationAreaOrientation(GraphObject* object);
    virtual bool isAnimationAreaOwned(GraphObject* object);
    // The area as generated MU places, one per cell of the grid of the object's carrier (its
    // nearest bound ancestor's without a core object of its own), in place of those generated
    // before; and the area found again from them, false when they span fewer than two rows or
    // two columns.
    virtual void convertAnimationAreaToPaths(GraphObject* object);
    virtual bool createAnimationAreaFromPaths(GraphObject* object);
    // The centre of cell (x, y) of the area, both 1-based within the carrier's grid; false
    // while the area is not active or outside the grid.
    virtual bool getAnimationPointOnArea(const GraphObject* object, unsigned int x, unsigned int y,
                                         DCoordinate3d& point);
    // The side of a unit that attaches to the object (the codes of the unit's attachment
    // points), and the path of the object whose MU animations the object's units follow (null:
    // its own).
    virtual std::int32_t getAttachedMUSide(const GraphObject* object);
    virtual void setAttachedMUSide(GraphObject* object, std::int32_t side);
    virtual bool isMUSideToAttachOwned(const GraphObject* object);
    virtual const char* getAnimationObject(const GraphObject* object);
    virtual void setAnimationObject(GraphObject* object, const char* path);
    virtual bool isAnimationObjectOwned(const GraphObject* object);
    // An extrusion object's own settings: the height and width of its path (a change from here
    // goes to the core's curve as well), the offset of its MU paths, whether units on it fall
    // with gravity and whether it shows its sensors.
    virtual double getBaseHeight(const GraphObject* object);
    virtual void setBaseHeight(GraphObject* object, double height, bool fromCore);
    virtual bool isBaseHeightOwned(const GraphObject* object);
    virtual double getWidth(const GraphObject* object);
    virtual void setWidth(GraphObject* object, double width, bool fromCore);
    virtual bool isWidthOwned(const GraphObject* object);
    virtual void getAnimationOffset(const GraphObject* object, DCoordinate3d& offset);
    virtual void setAnimationOffset(GraphObject* object, const DCoordinate3d& offset);
    virtual bool isAnimationOffsetOwned(const GraphObject* object);
    virtual bool getGravityMode(const GraphObject* object);
    virtual void setGravityMode(GraphObject* object, bool on);
    virtual bool isGravityModeOwned(const GraphObject* object);
    virtual bool doesShowSensors(const GraphObject* object);
    virtual void setShowSensors(GraphObject* object, bool on);
    virtual bool isSensorVisibilityOwned(const GraphObject* object);
    // How the object stands in workers' way; initialised, 2 stays and 4 becomes 3.
    virtual std::int32_t getObstacleSetting(GraphObject* object);
    virtual void setObstacleSetting(GraphObject* object, std::int32_t setting);
    virtual void initializeObstacleSetting(GraphObject* object, std::int32_t setting);
    virtual bool isObstacleSettingOwned(GraphObject* object);
    // Captions: switched on, placed, turned and scaled. Initialised, they are switched and
    // stand at the lower corner of the object's box (in its unscaled frame, to a thousandth)
    // when it has one.
    virtual bool areCaptionsEnabled(GraphObject* object);
    virtual void setCaptionsEnabled(GraphObject* object, bool on);
    virtual void getCaptionPosition(GraphObject* object, DCoordinate3d& position);
    virtual void setCaptionPosition(GraphObject* object, const DCoordinate3d& position);
    virtual void getCaptionRotation(GraphObject* object, std::vector<double>& rotation);
    virtual void setCaptionRotation(GraphObject* object, double angle);
    virtual void setCaptionRotation(GraphObject* object, const std::vector<double>& rotation);
    virtual void getCaptionScale(GraphObject* object, DCoordinate3d& scale);
    virtual void setCaptionScale(GraphObject* object, const DCoordinate3d& scale);
    virtual void initializeCaptionSettings(GraphObject* object, bool enabled);
    virtual bool areCaptionSettingsOwned(GraphObject* object);
    // The display kind: 0 none, 1 or 2 a display (others are refused); position and scale are
    // those of the kind in use, a position or scale given without one chooses kind 2.
    virtual int getStatesType(GraphObject* object);
    virtual void setStatesType(GraphObject* object, int type);
    virtual void getStatesPosition(GraphObject* object, DCoordinate3d& position);
    virtual void setStatesPosition(GraphObject* object, const DCoordinate3d& position);
    virtual void getStatesScale(GraphObject* object, DCoordinate3d& scale);
    virtual void setStatesScale(GraphObject* object, const DCoordinate3d& scale);
    virtual bool areStateSettingsOwned(GraphObject* object);
    // Selected in the views that show one of its ancestors; deselected in every such view.
    virtual void selectObject(GraphObject* object, bool on);
    virtual bool isObjectSelected(GraphObject* object);
    // The switch alone, the graphics not made the object's own; switched on, the object shows
    // its "default" group.
    virtual void setAutoGraphicActive(GraphObject* object, bool on);
    // Connectors. The counterpart of a new connector is made as a copy of `source` (its
    // class's 3D object, derived from `origin`) in the frame's 3D object, named by the label
    // (null: its class's name), bound to the connector and joined to the 3D objects of its
    // ends; without a source it is a new connector class of its own. An update takes the
    // connector's new ends. The line follows a moved end object, and is drawn again after its
    // colour or width changed.
    virtual void createConnectorInstance(const char* name, NwObj* coreObject, const NwArcParam& arc,
                                         GraphObject* network, GraphObject* origin,
                                         GraphObject* source, int mode);
    virtual void updateConnector(GraphObject* connector, const NwArcParam& arc);
    virtual void updateConnectorPosition(GraphObject* connector, GraphObject* movedObject);
    virtual void redrawConnector(GraphObject* connector);
    // Robots: the arm of a robot's 3D object moves in the simulation time of its event
    // controller. Angles in radians; a negative blocked angle means none; the current angles are
    // read at the start time, the motion starts at the controller's current time.
    // Picking up moves the holding place onto the unit where it stands on the station's place
    // of the type and identifier; carrying onto that place at the position (a fraction of it).
    virtual void animateRobotPickup(GraphObject* robot, NwObj* currentStation, GraphObject* station,
                                    GraphObject* unit, int placeIndex, int placeType,
                                    std::uint64_t placeId, double blockedAngle, double startTime,
                                    double duration);
    virtual void animateRobotCarrying(GraphObject* robot, NwObj* currentStation,
                                      GraphObject* station, GraphObject* unit, int placeIndex,
                                      int placeType, std::uint64_t placeId, double position,
                                      double offset, double blockedAngle, double startTime,
                                      double duration);
    virtual void animateRobotByAngle(GraphObject* robot, double angle, double blockedAngle,
                                     double startTime, double duration);
    virtual void rotateRobotInitiallyToDefaultAngle(GraphObject* robot, double angle);
    virtual void parkRobot(GraphObject* robot, NwObj* currentStation, double parkAngle,
                           double blockedAngle, double startTime, double duration);
    virtual void pauseRobotAnimation(GraphObject* robot, double time);
    virtual void resumeRobotAnimation(GraphObject* robot);
    // A station of a copied robot that the copy names anew: the path text it had, and the
    // robot's entry that names it now.
    struct OldToNewPair {
        const char* oldPath;
        const PathVar* newStation;
    };
    // The robot's arm animations, where it owns them and its parent has a core object, name
    // each new station where they named the old path; at least one pair.
    virtual void exchangeStationsOfRobot(GraphObject* robot, const OldToNewPair* pairs,
                                         unsigned count);

    // Graphic groups and free 3D children. Free children are the children bound to no core
    // object that are exactly stationary or extrusion objects, addressed by 0-based indexes per
    // level (none: the object itself) or found by name (1-based, letter case folded; -1 for
    // none); countChildren counts every unbound child. Group names are UTF-8, null meaning the
    // default group, which has no name and cannot be modified; a name of no group leaves
    // everything as it is and answers false or null. Lists of visible, internal and locked
    // groups and a worker's groups when carrying or empty are each one change of the setting.
    // The names answered are overwritten by the next call.
    virtual GraphObject* getIndexed3DDescendant(GraphObject* object,
                                                const std::vector<int>& indexes);
    virtual int getIndexOfNamedChild(GraphObject* object, const char* name);
    virtual int countChildren(GraphObject* object);
    virtual const std::vector<std::u16string>& getGraphicGroupNames(GraphObject* object);
    virtual void setInternalGraphicGroups(GraphObject* object,
                                          const std::vector<std::string>& names);
    virtual void getInternalGraphicGroups(GraphObject* object, std::vector<std::string>& names);
    virtual void setLockedGraphicGroups(GraphObject* object, const std::vector<std::string>& names);
    virtual void getLockedGraphicGroups(GraphObject* object, std::vector<std::string>& names);
    virtual void setVisibleGraphicGroups(GraphObject* object,
                                         const std::vector<std::string>& names);
    virtual void getVisibleGraphicGroups(GraphObject* object, std::vector<std::string>& names);
    virtual void setGraphicsWhenCarrying(GraphObject* object,
                                         const std::vector<std::string>& names);
    virtual void getGraphicsWhenCarrying(GraphObject* object, std::vector<std::string>& names);
    virtual bool areGraphicsWhenCarryingOwned(GraphObject* object);
    virtual void setGraphicsWhenEmpty(GraphObject* object, const std::vector<std::string>& names);
    virtual void getGraphicsWhenEmpty(GraphObject* object, std::vector<std::string>& names);
    virtual bool areGraphicsWhenEmptyOwned(GraphObject* object);
    virtual bool existsGraphicGroup(GraphObject* object, const char* group);
    virtual bool isGraphicGroupModifiable(GraphObject* object, const char* group);
    // The first group of an object is its default group, whatever name was asked; a name taken
    // by a group reuses it. The graphics become the object's own first.
    virtual void createGraphicGroup(GraphObject* object, const char* group, bool visible,
                                    bool internal, bool locked);
    virtual void deleteGraphicGroup(GraphObject* object, const char* group);
    virtual void renameGraphicGroup(GraphObject* object, const char* oldName, const char* newName);
    virtual void setGraphicGroupVisible(GraphObject* object, const char* group, bool on);
    virtual bool isGraphicGroupVisible(GraphObject* object, const char* group);
    // Shows one group and hides another (either may be null); nothing when a named one is
    // missing. With `makeOwn` the visible list becomes the object's own first.
    virtual void switchVisibleGraphicGroups(GraphObject* object, const char* show, const char* hide,
                                            bool makeOwn);
    virtual void setGraphicGroupInternal(GraphObject* object, const char* group, bool on);
    virtual bool isGraphicGroupInternal(GraphObject* object, const char* group);
    virtual void setGraphicGroupLocked(GraphObject* object, const char* group, bool on);
    virtual bool isGraphicGroupLocked(GraphObject* object, const char* group);
    virtual bool isGraphicGroupGenerated(GraphObject* object, const char* group);
    virtual KvGraphic* getGraphicGroup(GraphObject* object, const char* group);

    // Graphic paths: one graphic below a group, found by the names or 1-based indexes of each
    // level (GraphicPath tells what led nowhere; the record answered is overwritten by the next
    // call of the same form). A path that leads nowhere reads as -1, false or nothing and
    // changes nothing. Every change makes the object's graphics its own first (the heirs that
    // share them follow); angles in degrees, matrices row by row with the translation last.
    virtual const GraphicPath&
    getGraphicPath(GraphObject* object, const std::vector<std::string>& names, const char* group);
    virtual const GraphicPath& getGraphicPath(GraphObject* object, const std::vector<int>& indexes,
                                              const char* group);
    virtual const char* getGraphicName(GraphObject* object, const GraphicPath& path);
    // An empty name removes the name.
    virtual void setGraphicName(GraphObject* object, const GraphicPath& path, const char* name);
    virtual int getGraphicIndex(GraphObject* object, const GraphicPath& path);
    virtual int countGraphics(GraphObject* object, const GraphicPath& path);
    // Nothing for the group itself.
    virtual void deleteGraphic(GraphObject* object, const GraphicPath& path);
    // Colours 0x00BBGGRR; ambient, specular and emissive 0xFFFFFFFF and a negative shininess
    // leave the toolkit's values.
    virtual void setGraphicMaterial(GraphObject* object, const GraphicPath& path,
                                    std::uint32_t diffuse, std::uint32_t ambient,
                                    std::uint32_t specular, std::uint32_t emissive,
                                    double transparency, double shininess);
    virtual void removeGraphicMaterial(GraphObject* object, const GraphicPath& path);
    virtual void getGraphicPosition(GraphObject* object, const GraphicPath& path,
                                    DCoordinate3d& position);
    virtual void setGraphicPosition(GraphObject* object, const GraphicPath& path,
                                    const DCoordinate3d& position);
    // A transformation without rotation answers angle 0 about (0, 0, 0).
    virtual void getGraphicRotation(GraphObject* object, const GraphicPath& path, double& angle,
                                    DCoordinate3d& axis);
    // Keeps the scale; the centre is added to the present translation.
    virtual void setGraphicRotation(GraphObject* object, const GraphicPath& path, double angle,
                                    const DCoordinate3d& axis, const DCoordinate3d& centre);
    // A mirroring transformation answers all three factors negative.
    virtual void getGraphicScale(GraphObject* object, const GraphicPath& path,
                                 DCoordinate3d& scale);
    virtual void setGraphicScale(GraphObject* object, const GraphicPath& path,
                                 const DCoordinate3d& scale);
    // The 16 values; a (near) singular matrix is refused with false.
    virtual bool setGraphicTransformation(GraphObject* object, const GraphicPath& path,
                                          const std::vector<double>& matrix);
    // Scaled, turned about the axis, moved to position + centre, in place of the present one or
    // after it.
    virtual void setGraphicTransformation(GraphObject* object, const GraphicPath& path,
                                          const DCoordinate3d& position, double angle,
                                          const DCoordinate3d& axis, const DCoordinate3d& centre,
                                          const DCoordinate3d& scale);
    virtual void addGraphicTransformation(GraphObject* object, const GraphicPath& path,
                                          const DCoordinate3d& position, double angle,
                                          const DCoordinate3d& axis, const DCoordinate3d& centre,
                                          const DCoordinate3d& scale);
    // The 1-based place of the node among the children of the graphic at the path; -1 if none.
    virtual int findGraphicIndex(GraphObject* object, const GraphicPath& path, const JtNode* node);

    // Animations of a 3D object: its moving-unit paths (every object), its own animations
    // (stationary objects) and its camera animations (frames), each list known by name without
    // regard to case; a type the object has no list of counts none, holds none and changes
    // nothing. A new animation has one row of its format: 8 values for lines, 5 for a curve, 4
    // for a spline. Deleting moves the last animation into the freed place. Moving-unit
    // animations the object generates itself are neither renamed nor deleted; a point of the
    // moving-unit area is the one-row animation named "#x#y". A redirection sends the units of
    // one path along another; none closes a circle.
    enum AnimationsType : int { cameraAnimations = 0, muAnimations = 1, selfAnimations = 2 };
    enum AnimationTableFormat : int { lineFormat = 0, curveFormat = 1, splineFormat = 2 };
    struct AnimationInfo {
        // Into the list, valid until it changes.
        const char* name = nullptr;
        // Set only for moving-unit animations.
        bool generated = false;
    };
    virtual int countAnimations(GraphObject* object, int type);
    virtual bool createAnimation(GraphObject* object, int type, int format, const char* name);
    virtual bool createMUAnimationPoint(GraphObject* object, int indexX, int indexY,
                                        const DCoordinate3d& position);
    virtual bool deleteAnimation(GraphObject* object, int type, const char* name);
    virtual bool renameAnimation(GraphObject* object, int type, const char* oldName,
                                 const char* newName);
    virtual bool hasAnimation(GraphObject* object, int type, const char* name);
    // Empty for an animation without name; null past the end.
    virtual const char* getAnimationName(GraphObject* object, int type, int index);
    // The format told by the first row's length; -1 for no such animation.
    virtual int getAnimationDataType(GraphObject* object, int type, const char* name);
    virtual bool isMUAnimationGenerated(GraphObject* object, const char* name);
    virtual bool isMUAnimationPoint(GraphObject* object, const char* name);
    virtual bool isMUAnimationRedirected(GraphObject* object, const char* name);
    virtual bool redirectMUAnimation(GraphObject* object, const char* name, const char* target);
    virtual bool cancelMUAnimationRedirection(GraphObject* object, const char* name);
    virtual void listAnimations(std::vector<AnimationInfo>& animations, GraphObject* object,
                                int type);
    // The viewpoints the model remembers of its open 3D windows, as a new table in the value;
    // nothing without a model.
    virtual void getLastViewpoints(TransientObject* result);
    // The method language's tables of a list: the whole list, one row an animation named by
    // it with its table in the row's cell; one animation in its form. Writing replaces the
    // list, or the animation of the name (made when missing), and a table the list cannot
    // take is refused in the result, changing nothing; the moving-unit paths an object makes
    // itself stay as they are.
    virtual void readAnimations(GraphObject* object, int type, Table* table);
    virtual void readAnimation(GraphObject* object, int type, const char* name, Table* table);
    virtual void writeAnimations(GraphObject* object, int type, Table* table,
                                 TransientObject* result);
    virtual void writeAnimation(GraphObject* object, int type, const char* name, Table* table,
                                TransientObject* result);
    // The axis and the centre the object's own turns go about; whether the object holds them,
    // and its lists of own and camera animations, itself.
    virtual void getAniRotAxis(GraphObject* object, DCoordinate3d& axis);
    virtual void setAniRotAxis(GraphObject* object, const DCoordinate3d& axis);
    virtual bool isAniRotAxisOwned(GraphObject* object);
    virtual void getAniRotCenter(GraphObject* object, DCoordinate3d& centre);
    virtual void setAniRotCenter(GraphObject* object, const DCoordinate3d& centre);
    virtual bool isAniRotCenterOwned(GraphObject* object);
    virtual bool areSelfAnimationsOwned(GraphObject* object);
    virtual bool areCameraAnimationsOwned(GraphObject* object);
    // Queued animations in the animation context of the object's event controller: a frame's
    // camera animations one after the other, an object's own animations in blocks whose
    // entries play together. Scheduling an animation queues it whole (backwards when asked)
    // and answers its duration in seconds, 0 for a name the object lacks; rotations are in
    // degrees and degrees per second, translations in metres and metres per second, queued
    // for camera (type 0) or own animations (type 2). Playing starts the current camera
    // animation or the first block at the controller's time (the computer's clock without
    // one), pausing holds it at the time given; both answer whether there was anything
    // queued. The estimate is the current block's or all blocks' duration, -1 for another
    // type.
    virtual double scheduleCameraAnimation(GraphObject* object, const char* name, bool reverse);
    virtual double scheduleSelfAnimation(GraphObject* object, const char* name, bool reverse);
    virtual void scheduleRotation(GraphObject* object, int type, double startAngle,
                                  double targetAngle, double angularVelocity);
    virtual void scheduleTranslation(GraphObject* object, int type, const DCoordinate3d& start,
                                     const DCoordinate3d& target, double velocity);
    virtual bool startNextSelfAnimationBlock(GraphObject* object);
    virtual bool deleteNextAnimationBlock(GraphObject* object, int type);
    virtual bool deleteAllAnimationBlocks(GraphObject* object, int type);
    virtual double calculateEstimatedAnimationTime(GraphObject* object, int type, bool all);
    virtual bool playAnimations(GraphObject* object, int type);
    virtual bool pauseAnimations(GraphObject* object, int type, double time);
    virtual void resetAnimations(GraphObject* object, int type);
    // Graphics made, grouped and simplified. Whether the object shows its content, and the
    // inheritance of its graphic settings and of its groups' visibility (false: its own).
    virtual bool doesShowContent(GraphObject* object);
    virtual bool isContentShowingOwned(GraphObject* object);
    virtual void showContent(GraphObject* object, bool on);
    virtual bool isObjectInternalityOwned(GraphObject* object);
    virtual bool getGraphicSettingsInheritance(GraphObject* object);
    virtual void setGraphicSettingsInheritance(GraphObject* object, bool inherit);
    virtual bool getVisibleGraphicsInheritance(GraphObject* object);
    virtual void setVisibleGraphicsInheritance(GraphObject* object, bool inherit);
    // Primitives put into the group of that name (null: the default group) at the base point;
    // each answers the 1-based place of the new graphic in the group, or -1 when none was made.
    // A frustum has the first radius at its top and the second at its bottom, solid for a
    // negative wall thickness. Text stands on a plate of the width (-1: as wide as it needs).
    // A picture lies on the floor (orientation 1), faces -y (2) or faces x (3); a size or tile
    // measure of 0 or less follows from the picture's proportions. Colours 0x00BBGGRR; node
    // indexes of faces and line sequences 0-based.
    virtual int createPGCuboid(GraphObject* object, const char* group, const DCoordinate3d& base,
                               const DCoordinate3d& size);
    virtual int createPGBox(GraphObject* object, const char* group, const DCoordinate3d& base,
                            const DCoordinate3d& size);
    virtual int createPGFrustum(GraphObject* object, const char* group, const DCoordinate3d& base,
                                double topRadius, double bottomRadius, double height,
                                double wallThickness);
    virtual int createPGSphere(GraphObject* object, const char* group, const DCoordinate3d& base,
                               double radius);
    virtual int createPGText(GraphObject* object, const char* group, const DCoordinate3d& base,
                             const char* text, double width);
    virtual int createPGTexturedPlate(GraphObject* object, const char* group,
                                      const DCoordinate3d& base, const char16_t* path,
                                      int orientation, const std::array<double, 2>& size,
                                      double thickness, bool bifacial,
                                      const std::array<double, 2>& tileSize);
    virtual int createIndexedFaceSet(GraphObject* object, const char* group,
                                     const DCoordinate3d& base,
                                     const std::vector<DCoordinate3d>& nodes,
                                     const std::vector<std::vector<std::int32_t>>& faces,
                                     std::uint32_t colour);
    virtual int createIndexedFaceSet(GraphObject* object, const char* group,
                                     const DCoordinate3d& base,
                                     const std::vector<DCoordinate3d>& nodes,
                                     const std::vector<std::vector<std::int32_t>>& faces,
                                     const std::vector<std::uint32_t>& colours);
    virtual int createIndexedLineSet(GraphObject* object, const char* group,
                                     const DCoordinate3d& base,
                                     const std::vector<DCoordinate3d>& nodes,
                                     const std::vector<std::vector<std::int32_t>>& sequences,
                                     std::uint32_t colour);
    // The geometry of the default group goes.
    virtual void deletePlainGraphics(GraphObject* object);
    // The object takes the graphics, and the settings that go with them, of the single object of
    // an ".s3d" file (path UTF-16), asking and showing nothing; with `newMeasurements` a unit
    // takes the graphic's size as its own. False, the reason in the message and the object as
    // it was, when the file holds no such object; beside true the message is what the exchange
    // had to say.
    virtual bool exchangeGraphics(GraphObject* object, const char16_t* path, bool newMeasurements,
                                  std::string& message);
    // The graphics below the object flattened into one level, or the tiny ones (fitting into a
    // cube of the side length) pruned.
    virtual void flattenGraph(GraphObject* object);
    virtual void pruneTinyGraphics(GraphObject* object, double sideLength);
    // The children of the graphic at the parent path, by 1-based places or by names, move into
    // a new group appended there: its 1-based place, or -1 when a child is missing or none is
    // given. Ungrouping hands a group's children to its parent: how many moved (0: no group).
    virtual int groupGraphics(GraphObject* object, const GraphicPath& parent,
                              const std::vector<int>& children);
    virtual int groupGraphics(GraphObject* object, const GraphicPath& parent,
                              const std::vector<std::string>& children);
    virtual int ungroupGraphic(GraphObject* object, const GraphicPath& path);
    // The graphic at the path simplified: into one level, its tiny parts pruned, what no camera
    // around it sees filtered away, or its group levels reduced with the grouping kept.
    virtual void optimizeGraphic_flattenStructure(GraphObject* object, const GraphicPath& path);
    virtual void optimizeGraphic_pruneTinyGraphics(GraphObject* object, const GraphicPath& path,
                                                   double sideLength);
    virtual void optimizeGraphic_VisibilityFilter(GraphObject* object, const GraphicPath& path,
                                                  int cullGranularity, int reductionLevel,
                                                  bool removeLoneTriangles);
    virtual void optimizeGraphic_reduceGroupLevels(GraphObject* object, const GraphicPath& path);

    // 3D windows and their cameras. The active view is the one worked in last; without one
    // the camera operations do nothing. The active view's camera rides with the object until
    // it is detached.
    virtual void attachCameraInActiveView(GraphObject* object);
    virtual void detachCameraInActiveView();
    // The window showing the object comes to the top, or one opens on it; null opens the root.
    virtual void openObjectInNewWindow(GraphObject* object);
    // A window of the object, found or opened, shows the objects inside it selected, seen
    // whole with `fit`.
    virtual void openObjectInNewWindow(GraphObject* object, const std::vector<GraphObject*>& shown,
                                       bool fit);
    // The core asks before it opens a window: an engine opens a limited number.
    virtual bool canOpenNewWindow();
    // Every window whose shown object is bound to the core object closes.
    virtual void closeWindow(NwObj* object);
    virtual void closeAllWindows();
    // The active view takes every camera mark of exactly this name, in the marks' order.
    virtual void selectCameraMark(const char* name);
    // The active view's camera at the eye, turned by the two angles in degrees (about x, then
    // z), showing the object (null: the one it shows).
    virtual void configureView(const DCoordinate3d& eye, double firstAngle, double secondAngle,
                               GraphObject* object);
    // The object's scene drawn off-screen at the size, from the eye and with the view angles in
    // degrees where they are given, else the whole scene from the usual angles; null when no
    // view could be made or drawn.
    virtual std::unique_ptr<IconBitmap> getSceneBitmap(GraphObject* object, int width, int height,
                                                       const DCoordinate3d* eye,
                                                       const DCoordinate3d* anglesInDegrees);
    // The frame the active view shows flies its camera along its camera animation of the name
    // from the simulation time on; nothing for another name or object.
    virtual void animateCamera(const char* name, double time);
    // Video recordings of the active view, or of the main window as the recording settings
    // say: started or resumed, into the file when a path is given (UTF-16); paused; finished,
    // the file closed without a message. Pausing and finishing tell the core that no video is
    // recorded any more.
    virtual void recordVideo(const char16_t* path);
    virtual void pauseVideo();
    virtual void finishVideo();
    // Rendering of the 3D views: switched off no view draws, and each keeps its redraw request.
    virtual void disableRenderingIn3DViews();
    virtual void reenableRenderingIn3DViews();

    // The engine's facade, or null while no engine is loaded.
    static Vantrix3dAPI* installed();
    // The facade stays alive while it is installed; null removes it.
    static void install(Vantrix3dAPI* engine);
    // The installed engine while the current model's 3D side is started, that is while the
    // model's root folder has its 3D object; null otherwise.
    static Vantrix3dAPI* startedForModel();
};
