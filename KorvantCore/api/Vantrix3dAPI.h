// The 3D engine's facade: the core reaches the engine only through these operations. Once the
// core has loaded the engine (Engine3dLibrary), it installs the facade the engine's factory
// hands out; until then none is installed, and a batch run, a model test or a program without
// the engine has no 3D view. The operations here do nothing and
// answer "no" (no window, no 3D data, nothing read or written), so an engine overrides what it
// offers.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/graphics/DCoordinate3d.h"
#include "KorvantCore/transport/WalkGeometry.h"

#include <array>
#include <cstdint>
#include <vector>

struct AES_Password;
class EventCtl;
class GraphObject;
class NwObj;
class PolycurveData;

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
    virtual void link2D3DObjectsInMergeFolder(NwObj** objects, int count);
    virtual bool saveModel(const char16_t* path, const AES_Password& password);
    virtual bool saveObject(GraphObject* object, const char16_t* path);
    virtual void savePreview(const char16_t* path);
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
    virtual void captureVideoFrame(EventCtl* controller, double time);
    virtual void resetClipboard();

    // Views and notifications; closeWindows closes every window of the engine.
    virtual bool hasOpenWindow();
    virtual void closeWindows();
    virtual bool canOpenNewWindow();
    virtual void refreshViews();
    virtual void updateViews();
    virtual void notifyToolboxButtonChange();
    virtual void notifyModelSettingsChanged();

    // Whether the object has its counterpart in the 3D model.
    virtual bool has3DObject(NwObj* object);
    // The counterpart of a changed object shows its new state, at once or with the next
    // animation pass; that of a renamed object takes the new name.
    virtual void refreshObject(NwObj* object, bool now);
    virtual void renameObject(NwObj* object);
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
    virtual void inheritPolycurve(NwObj* object);
    virtual void setRotationCenter(NwObj* object, const DCoordinate3d& centre);
    virtual void setWidth(NwObj* object, double width, bool held);
    virtual void inheritWidth(NwObj* object);
    virtual void setBaseHeight(NwObj* object, double height, bool held);
    virtual void inheritBaseHeight(NwObj* object);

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

    // The engine's facade, or null while no engine is loaded.
    static Vantrix3dAPI* installed();
    // The facade stays alive while it is installed; null removes it.
    static void install(Vantrix3dAPI* engine);
    // The installed engine while the current model's 3D side is started, that is while the
    // model's root folder has its 3D object; null otherwise.
    static Vantrix3dAPI* startedForModel();
};
