// The engine's facade to the core: the one Vantrix3dAPI object GetVantrix3dAPI hands out. It
// overrides what the engine does so far; the rest keeps the core's answers of an engine that
// offers nothing.
#pragma once

#include "Korvant3D/Korvant3DExport.h"
#include "KorvantCore/api/Vantrix3dAPI.h"

class Engine3dFacade final : public Vantrix3dAPI {
public:
    // The facade GetVantrix3dAPI hands out; the engine's own classes call it directly.
    static Engine3dFacade& instance();

    // The engine's start-up, once the core has loaded it: the 3D object classes are numbered
    // for their kind tests, the toolkit learns the engine's node classes and the node property
    // keys are made.
    void doDelayedInitialization() override;
    // At the program's end the flow diagrams go, the toolkit forgets the node classes, the keys
    // are released and the engine's state goes.
    void terminate3D() override;
    // The model's root object, made with the engine's state on the first call and alone on
    // later ones, bound to the core's root folder (not yet its content); false without a root.
    bool initializeModel(NwObj* rootFolder, bool& modelFlag) override;
    // The root and its tree bound to the core's, each folder keeping the children the core has.
    void connect3D() override;
    // The whole tree brought into line with the core's objects, what was repaired logged.
    void rework3DModel() override;
    // The model's 3D objects and flow diagrams go; the engine's state stays for the next model.
    void close3D() override;
    // Through the converter programs beside the running program.
    int importGraphic(GraphObject* object, const char* groupName, const DCoordinate3d& basePoint,
                      const char16_t* path, bool yUpToZUp, bool moveContentToZero) override;
    // The root's clipboard lets go of the 3D objects it holds.
    void resetClipboard() override;
    // The 3D object of the class chosen in the core's toolbox becomes the one the views place.
    void notifyToolboxButtonChange() override;
    // Stream block of the keyword text: while blocked (counted), writing and reading 3D objects
    // leave the progress bar alone.
    void blockProgressBar(bool block) override;
    // The object's 3D properties dialog, brought forward when one is open already.
    void edit3DProperties(GraphObject* object) override;
    // The scene-structure dialog of the object.
    void showStructure(GraphObject* object) override;

    // 3D part of model files: written into the model's file after the core's streams, read when
    // the core starts the model's 3D side. A stored part the engine could not read but must not
    // lose (of a newer version, or behind a password not given) stays as the file holds it:
    // saving writes no part of its own then, and the core's copy of the old file's part remains.
    bool saveModel(const char16_t* path, const AES_Password& password) override;
    // The active 3D view as the file's preview.
    void savePreview(const char16_t* path) override;
    bool loadModel(const char16_t* path, bool quiet) override;
    // Object files: an object's file holds what it needs of the model, an ".s3d" export the
    // object alone. A loaded file's objects wait in the model for the core's merge: renamed,
    // moved or replacing the model's objects, and dropped when the load finishes.
    bool saveObject(GraphObject* object, const char16_t* path) override;
    void editDefaultGridSettings(GridConfigurationData& grid) override;
    bool exportAsS3D(GraphObject* object, const char16_t* path) override;
    bool loadObject(const char16_t* path) override;
    bool load3DBasicObj(const char16_t* path, NwObj* object, NwObj* target,
                        const char* name) override;
    void renameLoadedObject(const char* relativePath, const char* name) override;
    void adoptObjectsWithoutNameConflicts() override;
    void mergeObject(const char* loadedPath, const char* targetPath, bool targetExists,
                     bool replace) override;
    void loadObjectFinished(bool succeeded) override;
    // Animation: each registered controller has its context; a pass brings a context to a
    // time (all of them with doAnimationSteps(true), each at its controller's time, the
    // default one at the real-time clock); a reset drops the scheduled animations; a refresh
    // parks every unit instance under "Heap" (unit change 1) or places the units afresh
    // (change 2).
    void registerEventController(EventCtl* controller) override;
    void unregisterEventController(EventCtl* controller) override;
    bool isEventControllerRegistered(const EventCtl* controller) override;
    void simulationReset(EventCtl* controller) override;
    void refreshAnimation(EventCtl* controller, int unitChange, int iconChange,
                          double time) override;
    void doAnimationStep(EventCtl* controller, double time) override;
    void doAnimationSteps(bool allContexts) override;
    // The camera flights move on.
    void advanceTestAnimation(double seconds) override;
    // While a video is recorded: the controller's context stepped and the views drawn, then
    // one frame written.
    void captureVideoFrame(EventCtl* controller, double time) override;

    // The core's flag that the objects clear when their placement or shape changes; null
    // before a model is initialised.
    bool* modelFlag() const { return modelFlag_; }

    // Flow diagrams: the engine's records of them.
    void showSankeyFlows(NwObj* diagram, std::uint32_t color, const float* lines,
                         std::int32_t count) override;
    void hideSankeyFlows(NwObj* diagram) override;
    void deleteSankeyFlows(NwObj* diagram) override;
    // Flows a frame's method draws: the bands of one layer and colour in one 3D object that
    // holds both ends; removed by layer from the object's subtree.
    bool addFlowGraphic(NwObj* from, bool fromLane, double fromPosition, NwObj* to, bool toLane,
                        double toPosition, double width, std::int32_t layer, std::uint32_t colour,
                        double height) override;
    void removeFlows(NwObj* object, std::int32_t layer) override;

    // MU sizes: the box of the 3D object's graphic as the unit's length, width and height with
    // the booking point as fractions of them; false without a 3D object or geometry.
    bool graphicsMeasures(NwObj* object, std::array<double, 3>& extents,
                          std::array<double, 3>& bookingPoints) override;
    // Every MU class bound to a core unit whose graphic changed since it was last measured
    // offers the new graphic's size to its unit.
    void applyAllMUMeasurements() override;

    // Moving units: an instance is placed at its location's 3D object while units are
    // animated or when that is the clipboard, else in the root's "Heap", which is made on first
    // use and never shown. A deleted object first hands its bound descendants to the 3D
    // objects of their core objects' locations (the Heap while units are not animated).
    void createMovableInstance(const char* name, std::int32_t instanceNumber, NwObj* coreObject,
                               NwObj* coreLocation, GraphObject* origin, GraphObject* source,
                               int mode) override;
    void deleteObject(GraphObject* object, bool redraw) override;

    // Creating, deleting, naming and moving 3D objects: the tree, the origins and the binding
    // keep in step with the core's objects.
    void createObject(const char* name, NwObj* coreObject, GraphObject* parent, GraphObject* origin,
                      GraphObject* source, int mode) override;
    void createFolder(const char* name, NwObj* coreFolder, GraphObject* parent) override;
    void deleteOnly3DObject(GraphObject* object) override;
    void moveObject(GraphObject* object, const char* targetPath) override;
    void rename(GraphObject* object, const char* name) override;
    void invalidateLabel(GraphObject* object, bool fullRedraw) override;
    void invalidateBasicAutoGraphic(GraphObject* object, bool now) override;
    void invalidateEntireAutoGraphic(GraphObject* object, bool now) override;
    const char* getName(const GraphObject* object) override;
    bool isNameOwned(const GraphObject* object) override;
    bool isNameUniqueIn3D(NwObj* coreParent, const char* name) override;
    void redefineInheritance(GraphObject* object, GraphObject* newOrigin) override;
    const char* getOriginPath(const GraphObject* object) override;
    int createAnimatableObject(const char* name, GraphObject* parent) override;
    void deleteAnimatableObject(GraphObject* object) override;
    void updateObjectVisibility(GraphObject* object) override;
    bool has3DObject(NwObj* object) override;

    // Placement and owned or inherited settings, each change one attribute change followed by
    // a full redraw of the views.
    void setCoord(GraphObject* object, const DCoordinate3d& position, bool onlyIfConnected,
                  bool force) override;
    void getCoord(const GraphObject* object, DCoordinate3d& position) override;
    void inheritPosition(GraphObject* object) override;
    bool isPositionOwned(const GraphObject* object) override;
    void getMUInstanceCoord(GraphObject* object, DCoordinate3d& position) override;
    void getObjectPositionRelativeToAnotherObject(GraphObject* object, GraphObject* reference,
                                                  DCoordinate3d& position) override;
    void getBoundingBox(const GraphObject* object, DCoordinate3d& minimum,
                        DCoordinate3d& maximum) override;
    bool setRotation(GraphObject* object, const std::vector<double>& rotation,
                     bool onlyIfConnected) override;
    bool setRotation(GraphObject* object, double angle, bool onlyIfConnected) override;
    void getRotation(const GraphObject* object, std::vector<double>& rotation) override;
    void inheritRotation(GraphObject* object, bool redraw) override;
    bool isRotationOwned(const GraphObject* object) override;
    void setScale(GraphObject* object, const DCoordinate3d& scale) override;
    void getScale(const GraphObject* object, DCoordinate3d& scale) override;
    bool isScaleOwned(const GraphObject* object) override;
    void setMirroring(GraphObject* object, int mirror) override;
    int getMirroring(const GraphObject* object) override;
    void inheritMirroring(GraphObject* object, bool redraw) override;
    bool isMirroringOwned(const GraphObject* object) override;
    bool setObjectTransformation(GraphObject* object, const std::vector<double>& matrix) override;
    void getObjectTransformation(const GraphObject* object, std::vector<double>& matrix) override;
    bool canInheritRotation(const GraphObject* object) override;
    bool canInheritMirroring(const GraphObject* object) override;
    bool canInheritRotationAndMirroring(const GraphObject* object) override;
    void configureObjectDataConnection(GraphObject* object, int position, int rotation) override;
    void addLengthOrientation(GraphObject* object, TransientObject* error) override;
    void removeLengthOrientation(GraphObject* object, TransientObject* error) override;
    bool arePositionsConnected(const GraphObject* object) override;
    bool areRotationsConnected(const GraphObject* object) override;
    int concatenateRotations(const std::vector<double>& first, const std::vector<double>& second,
                             std::vector<double>& out) override;
    // From one generator of the engine: the wall thickness set stays for later profiles.
    void generateProfile_Ellipse(const std::array<double, 2>& centre, double width, double height,
                                 double segmentLength, std::vector<double>& out) override;
    void generateProfile_Rectangle(const std::array<double, 2>& centre, double width, double height,
                                   std::vector<double>& out) override;
    void generateProfile_HollowEllipse(const std::array<double, 2>& centre, double width,
                                       double height, double wallThickness, double segmentLength,
                                       std::vector<double>& out) override;
    void generateProfile_HollowRectangle(const std::array<double, 2>& centre, double width,
                                         double height, double wallThickness,
                                         std::vector<double>& out) override;

    // Per-object settings: kind, location, background, material, point cloud, view options and
    // automatic graphics, on the settings of the engine's objects.
    VantrixAPI3D::GraphObjectType getGraphObjectType(GraphObject* object) override;
    const char* getLocationPath(GraphObject* object) override;
    std::uint32_t getBackgroundColor(GraphObject* object) override;
    void setBackgroundColor(GraphObject* object, std::uint32_t color) override;
    std::int32_t getBackgroundColorBrightnessMask(GraphObject* object) override;
    void setBackgroundColorBrightnessMask(GraphObject* object, std::int32_t mask) override;
    bool isBackgroundColorOwned(GraphObject* object) override;
    void activateMaterialWithColor(GraphObject* object, std::uint32_t color) override;
    bool hasOwnMaterial(GraphObject* object) override;
    void setOwnMaterial(GraphObject* object, bool own) override;
    double getMaterialTransparency(GraphObject* object) override;
    void setMaterialTransparency(GraphObject* object, double transparency) override;
    double getMaterialShininess(GraphObject* object) override;
    void setMaterialShininess(GraphObject* object, double shininess) override;
    std::uint32_t getMaterialDiffuseColor(GraphObject* object) override;
    void setMaterialDiffuseColor(GraphObject* object, std::uint32_t color) override;
    std::uint32_t getMaterialAmbientColor(GraphObject* object) override;
    void setMaterialAmbientColor(GraphObject* object, std::uint32_t color) override;
    std::uint32_t getMaterialSpecularColor(GraphObject* object) override;
    void setMaterialSpecularColor(GraphObject* object, std::uint32_t color) override;
    std::uint32_t getMaterialEmissiveColor(GraphObject* object) override;
    void setMaterialEmissiveColor(GraphObject* object, std::uint32_t color) override;
    bool isMaterialOwned(GraphObject* object) override;
    const char* getPointCloudPath(GraphObject* object) override;
    void setPointCloudPath(GraphObject* object, const char* path) override;
    void getPointCloudPosition(GraphObject* object, DCoordinate3d& position) override;
    void setPointCloudPosition(GraphObject* object, const DCoordinate3d& position) override;
    void getPointCloudRotation(GraphObject* object, std::vector<double>& rotation) override;
    void setPointCloudRotation(GraphObject* object, double angle) override;
    void setPointCloudRotation(GraphObject* object, const std::vector<double>& rotation) override;
    bool isPointCloudOwned(GraphObject* object) override;
    bool areConnectionsVisible(GraphObject* object) override;
    void setConnectionsVisible(GraphObject* object, bool on) override;
    bool isGridVisible(GraphObject* object) override;
    void setGridVisible(GraphObject* object, bool on) override;
    bool areExternalGraphicsVisible(GraphObject* object) override;
    void setExternalGraphicsVisible(GraphObject* object, bool on) override;
    bool isPointCloudVisible(GraphObject* object) override;
    void setPointCloudVisible(GraphObject* object, bool on) override;
    bool isPlanningView(GraphObject* object) override;
    void setPlanningView(GraphObject* object, bool on) override;
    bool areNamesVisible(GraphObject* object) override;
    void setNamesVisible(GraphObject* object, bool on) override;
    bool areLabelsVisible(GraphObject* object) override;
    void setLabelsVisible(GraphObject* object, bool on) override;
    bool areShadowsVisible(GraphObject* object) override;
    void setShadowsVisible(GraphObject* object, bool on) override;
    bool areViewOptionsOwned(GraphObject* object) override;
    bool areAutographicsActive(GraphObject* object) override;
    void setAutographicsActive(GraphObject* object, bool on) override;
    bool isAutographicsActivityOwned(GraphObject* object) override;

    // Per-object settings: automatic scaling, MU animation area, obstacles, captions, state
    // display and selection.
    void setAutoScalingActive(GraphObject* object, bool on) override;
    bool isAutoScalingActive(GraphObject* object) override;
    bool isAutoScalingOwned(GraphObject* object) override;
    void setAnimationAreaEnabled(GraphObject* object, bool on) override;
    bool isAnimationAreaEnabled(GraphObject* object) override;
    void setAnimationAreaRelativeCenter(GraphObject* object, const DCoordinate3d& centre) override;
    void getAnimationAreaRelativeCenter(GraphObject* object, DCoordinate3d& centre) override;
    void setAnimationAreaRelativeSize(GraphObject* object,
                                      const std::array<double, 2>& size) override;
    void getAnimationAreaRelativeSize(GraphObject* object, std::array<double, 2>& size) override;
    void setAnimationAreaMURotation(GraphObject* object, double angle) override;
    void setAnimationAreaMURotation(GraphObject* object,
                                    const std::vector<double>& rotation) override;
    void getAnimationAreaMURotation(GraphObject* object, std::vector<double>& rotation) override;
    void setAnimationAreaOrientation(GraphObject* object, int orientation) override;
    int getAnimationAreaOrientation(GraphObject* object) override;
    bool isAnimationAreaOwned(GraphObject* object) override;
    void convertAnimationAreaToPaths(GraphObject* object) override;
    bool createAnimationAreaFromPaths(GraphObject* object) override;
    bool getAnimationPointOnArea(const GraphObject* object, unsigned int x, unsigned int y,
                                 DCoordinate3d& point) override;
    std::int32_t getAttachedMUSide(const GraphObject* object) override;
    void setAttachedMUSide(GraphObject* object, std::int32_t side) override;
    bool isMUSideToAttachOwned(const GraphObject* object) override;
    const char* getAnimationObject(const GraphObject* object) override;
    void setAnimationObject(GraphObject* object, const char* path) override;
    bool isAnimationObjectOwned(const GraphObject* object) override;
    double getBaseHeight(const GraphObject* object) override;
    void setBaseHeight(GraphObject* object, double height, bool fromCore) override;
    bool isBaseHeightOwned(const GraphObject* object) override;
    double getWidth(const GraphObject* object) override;
    void setWidth(GraphObject* object, double width, bool fromCore) override;
    bool isWidthOwned(const GraphObject* object) override;
    void getAnimationOffset(const GraphObject* object, DCoordinate3d& offset) override;
    void setAnimationOffset(GraphObject* object, const DCoordinate3d& offset) override;
    bool isAnimationOffsetOwned(const GraphObject* object) override;
    bool getGravityMode(const GraphObject* object) override;
    void setGravityMode(GraphObject* object, bool on) override;
    bool isGravityModeOwned(const GraphObject* object) override;
    bool doesShowSensors(const GraphObject* object) override;
    void setShowSensors(GraphObject* object, bool on) override;
    bool isSensorVisibilityOwned(const GraphObject* object) override;
    std::int32_t getObstacleSetting(GraphObject* object) override;
    void setObstacleSetting(GraphObject* object, std::int32_t setting) override;
    void initializeObstacleSetting(GraphObject* object, std::int32_t setting) override;
    bool isObstacleSettingOwned(GraphObject* object) override;
    bool areCaptionsEnabled(GraphObject* object) override;
    void setCaptionsEnabled(GraphObject* object, bool on) override;
    void getCaptionPosition(GraphObject* object, DCoordinate3d& position) override;
    void setCaptionPosition(GraphObject* object, const DCoordinate3d& position) override;
    void getCaptionRotation(GraphObject* object, std::vector<double>& rotation) override;
    void setCaptionRotation(GraphObject* object, double angle) override;
    void setCaptionRotation(GraphObject* object, const std::vector<double>& rotation) override;
    void getCaptionScale(GraphObject* object, DCoordinate3d& scale) override;
    void setCaptionScale(GraphObject* object, const DCoordinate3d& scale) override;
    void initializeCaptionSettings(GraphObject* object, bool enabled) override;
    bool areCaptionSettingsOwned(GraphObject* object) override;
    int getStatesType(GraphObject* object) override;
    void setStatesType(GraphObject* object, int type) override;
    void getStatesPosition(GraphObject* object, DCoordinate3d& position) override;
    void setStatesPosition(GraphObject* object, const DCoordinate3d& position) override;
    void getStatesScale(GraphObject* object, DCoordinate3d& scale) override;
    void setStatesScale(GraphObject* object, const DCoordinate3d& scale) override;
    bool areStateSettingsOwned(GraphObject* object) override;
    void selectObject(GraphObject* object, bool on) override;
    bool isObjectSelected(GraphObject* object) override;
    void setAutoGraphicActive(GraphObject* object, bool on) override;
    // Connectors: a new one is a duplicate of its class's 3D connector (derived from `origin`
    // where that differs) placed in the frame, its position and rotation its own, joined to
    // the 3D objects of its ends and drawn. Nothing for a source that is no connector or a
    // frame that is none; the other operations do nothing for an object that is no connector.
    void createConnectorInstance(const char* name, NwObj* coreObject, const NwArcParam& arc,
                                 GraphObject* network, GraphObject* origin, GraphObject* source,
                                 int mode) override;
    void updateConnector(GraphObject* connector, const NwArcParam& arc) override;
    void updateConnectorPosition(GraphObject* connector, GraphObject* movedObject) override;
    void redrawConnector(GraphObject* connector) override;
    // Robots: only a robot's 3D object moves; anything else is left alone.
    void animateRobotPickup(GraphObject* robot, NwObj* currentStation, GraphObject* station,
                            GraphObject* unit, int placeIndex, int placeType, std::uint64_t placeId,
                            double blockedAngle, double startTime, double duration) override;
    void animateRobotCarrying(GraphObject* robot, NwObj* currentStation, GraphObject* station,
                              GraphObject* unit, int placeIndex, int placeType,
                              std::uint64_t placeId, double position, double offset,
                              double blockedAngle, double startTime, double duration) override;
    void animateRobotByAngle(GraphObject* robot, double angle, double blockedAngle,
                             double startTime, double duration) override;
    void rotateRobotInitiallyToDefaultAngle(GraphObject* robot, double angle) override;
    void parkRobot(GraphObject* robot, NwObj* currentStation, double parkAngle, double blockedAngle,
                   double startTime, double duration) override;
    void pauseRobotAnimation(GraphObject* robot, double time) override;
    void resumeRobotAnimation(GraphObject* robot) override;
    void exchangeStationsOfRobot(GraphObject* robot, const OldToNewPair* pairs,
                                 unsigned count) override;
    // Extrusion objects: the core's curve, width and base height become the 3D object's, the
    // core named as the change's source so that nothing is written back.
    bool isExtrusionObject(NwObj* object) override;
    void setPolycurve(NwObj* object, const PolycurveData& segments) override;
    bool isExtrusionObject(GraphObject* object) override;
    // Only while the object's position follows its core object: the editors of its paths
    // close, its pages take the change and the views redraw; an echo of the segments the
    // object has of its own changes nothing.
    void setPolycurve(GraphObject* object, const PolycurveData& segments) override;
    void setWidth(NwObj* object, double width, bool held) override;
    void setBaseHeight(NwObj* object, double height, bool held) override;
    // The curve, width and base height follow the class's again, as the core's do; a turning
    // object turns about the core's centre.
    void inheritPolycurve(NwObj* object) override;
    void inheritWidth(NwObj* object) override;
    void inheritBaseHeight(NwObj* object) override;
    void setRotationCenter(NwObj* object, const DCoordinate3d& centre) override;
    // The segments of an extrusion object; other objects have none and take none.
    const PolycurveData& getExtSegments(const GraphObject* object) override;
    void setExtSegments(GraphObject* object, const PolycurveData& segments) override;
    // Through the link, by this facade's own setter and getters.
    void setExtSegments(ExchangableObjectLink* link, const PolycurveData& segments,
                        bool deleteLink) override;
    void getPolycurveData(ExchangableObjectLink* link, PolycurveData& segments,
                          DCoordinate3d& position, double& baseHeight, double& angle,
                          DCoordinate3d& axis, DCoordinate3d& scale, int& mirror) override;
    void touchPolycurve(GraphObject* object) override;
    void defineSegmentTime(QWidget* parent, double segmentLength,
                           std::unique_ptr<double>& time) override;
    double getZOfFirstPoint(const GraphObject* object) override;
    void defineShanksAndPlate(GraphObject* crossing,
                              const std::vector<std::array<DCoordinate3d, 2>>& shanks,
                              const std::array<DCoordinate3d, 4>& plate) override;
    // The poly-curve drawn in the current view.
    void deleteLastPolycurvePoint() override;
    void finishPolycurve() override;
    void abortPolycurve() override;

    // Graphic groups and free 3D children, on the object's scene node and its group lists.
    GraphObject* getIndexed3DDescendant(GraphObject* object,
                                        const std::vector<int>& indexes) override;
    int getIndexOfNamedChild(GraphObject* object, const char* name) override;
    int countChildren(GraphObject* object) override;
    const std::vector<std::u16string>& getGraphicGroupNames(GraphObject* object) override;
    void setInternalGraphicGroups(GraphObject* object,
                                  const std::vector<std::string>& names) override;
    void getInternalGraphicGroups(GraphObject* object, std::vector<std::string>& names) override;
    void setLockedGraphicGroups(GraphObject* object,
                                const std::vector<std::string>& names) override;
    void getLockedGraphicGroups(GraphObject* object, std::vector<std::string>& names) override;
    void setVisibleGraphicGroups(GraphObject* object,
                                 const std::vector<std::string>& names) override;
    void getVisibleGraphicGroups(GraphObject* object, std::vector<std::string>& names) override;
    void setGraphicsWhenCarrying(GraphObject* object,
                                 const std::vector<std::string>& names) override;
    void getGraphicsWhenCarrying(GraphObject* object, std::vector<std::string>& names) override;
    bool areGraphicsWhenCarryingOwned(GraphObject* object) override;
    void setGraphicsWhenEmpty(GraphObject* object, const std::vector<std::string>& names) override;
    void getGraphicsWhenEmpty(GraphObject* object, std::vector<std::string>& names) override;
    bool areGraphicsWhenEmptyOwned(GraphObject* object) override;
    bool existsGraphicGroup(GraphObject* object, const char* group) override;
    bool isGraphicGroupModifiable(GraphObject* object, const char* group) override;
    void createGraphicGroup(GraphObject* object, const char* group, bool visible, bool internal,
                            bool locked) override;
    void deleteGraphicGroup(GraphObject* object, const char* group) override;
    void renameGraphicGroup(GraphObject* object, const char* oldName, const char* newName) override;
    void setGraphicGroupVisible(GraphObject* object, const char* group, bool on) override;
    bool isGraphicGroupVisible(GraphObject* object, const char* group) override;
    void switchVisibleGraphicGroups(GraphObject* object, const char* show, const char* hide,
                                    bool makeOwn) override;
    void setGraphicGroupInternal(GraphObject* object, const char* group, bool on) override;
    bool isGraphicGroupInternal(GraphObject* object, const char* group) override;
    void setGraphicGroupLocked(GraphObject* object, const char* group, bool on) override;
    bool isGraphicGroupLocked(GraphObject* object, const char* group) override;
    bool isGraphicGroupGenerated(GraphObject* object, const char* group) override;
    KvGraphic* getGraphicGroup(GraphObject* object, const char* group) override;

    // Graphic paths, resolved on the object's scene node: each change inside a graphic change
    // scope, the transformations followed by a full redraw of the views.
    const GraphicPath& getGraphicPath(GraphObject* object, const std::vector<std::string>& names,
                                      const char* group) override;
    const GraphicPath& getGraphicPath(GraphObject* object, const std::vector<int>& indexes,
                                      const char* group) override;
    const char* getGraphicName(GraphObject* object, const GraphicPath& path) override;
    void setGraphicName(GraphObject* object, const GraphicPath& path, const char* name) override;
    int getGraphicIndex(GraphObject* object, const GraphicPath& path) override;
    int countGraphics(GraphObject* object, const GraphicPath& path) override;
    void deleteGraphic(GraphObject* object, const GraphicPath& path) override;
    void setGraphicMaterial(GraphObject* object, const GraphicPath& path, std::uint32_t diffuse,
                            std::uint32_t ambient, std::uint32_t specular, std::uint32_t emissive,
                            double transparency, double shininess) override;
    void removeGraphicMaterial(GraphObject* object, const GraphicPath& path) override;
    void getGraphicPosition(GraphObject* object, const GraphicPath& path,
                            DCoordinate3d& position) override;
    void setGraphicPosition(GraphObject* object, const GraphicPath& path,
                            const DCoordinate3d& position) override;
    void getGraphicRotation(GraphObject* object, const GraphicPath& path, double& angle,
                            DCoordinate3d& axis) override;
    void setGraphicRotation(GraphObject* object, const GraphicPath& path, double angle,
                            const DCoordinate3d& axis, const DCoordinate3d& centre) override;
    void getGraphicScale(GraphObject* object, const GraphicPath& path,
                         DCoordinate3d& scale) override;
    void setGraphicScale(GraphObject* object, const GraphicPath& path,
                         const DCoordinate3d& scale) override;
    bool setGraphicTransformation(GraphObject* object, const GraphicPath& path,
                                  const std::vector<double>& matrix) override;
    void setGraphicTransformation(GraphObject* object, const GraphicPath& path,
                                  const DCoordinate3d& position, double angle,
                                  const DCoordinate3d& axis, const DCoordinate3d& centre,
                                  const DCoordinate3d& scale) override;
    void addGraphicTransformation(GraphObject* object, const GraphicPath& path,
                                  const DCoordinate3d& position, double angle,
                                  const DCoordinate3d& axis, const DCoordinate3d& centre,
                                  const DCoordinate3d& scale) override;
    int findGraphicIndex(GraphObject* object, const GraphicPath& path, const JtNode* node) override;

    // Graphics made, grouped and simplified, each change one edit of the object's graphics.
    bool doesShowContent(GraphObject* object) override;
    bool isContentShowingOwned(GraphObject* object) override;
    void showContent(GraphObject* object, bool on) override;
    bool isObjectInternalityOwned(GraphObject* object) override;
    bool getGraphicSettingsInheritance(GraphObject* object) override;
    void setGraphicSettingsInheritance(GraphObject* object, bool inherit) override;
    bool getVisibleGraphicsInheritance(GraphObject* object) override;
    void setVisibleGraphicsInheritance(GraphObject* object, bool inherit) override;
    int createPGCuboid(GraphObject* object, const char* group, const DCoordinate3d& base,
                       const DCoordinate3d& size) override;
    int createPGBox(GraphObject* object, const char* group, const DCoordinate3d& base,
                    const DCoordinate3d& size) override;
    int createPGFrustum(GraphObject* object, const char* group, const DCoordinate3d& base,
                        double topRadius, double bottomRadius, double height,
                        double wallThickness) override;
    int createPGSphere(GraphObject* object, const char* group, const DCoordinate3d& base,
                       double radius) override;
    int createPGText(GraphObject* object, const char* group, const DCoordinate3d& base,
                     const char* text, double width) override;
    int createPGTexturedPlate(GraphObject* object, const char* group, const DCoordinate3d& base,
                              const char16_t* path, int orientation,
                              const std::array<double, 2>& size, double thickness, bool bifacial,
                              const std::array<double, 2>& tileSize) override;
    int createIndexedFaceSet(GraphObject* object, const char* group, const DCoordinate3d& base,
                             const std::vector<DCoordinate3d>& nodes,
                             const std::vector<std::vector<std::int32_t>>& faces,
                             std::uint32_t colour) override;
    int createIndexedFaceSet(GraphObject* object, const char* group, const DCoordinate3d& base,
                             const std::vector<DCoordinate3d>& nodes,
                             const std::vector<std::vector<std::int32_t>>& faces,
                             const std::vector<std::uint32_t>& colours) override;
    int createIndexedLineSet(GraphObject* object, const char* group, const DCoordinate3d& base,
                             const std::vector<DCoordinate3d>& nodes,
                             const std::vector<std::vector<std::int32_t>>& sequences,
                             std::uint32_t colour) override;
    void deletePlainGraphics(GraphObject* object) override;
    bool exchangeGraphics(GraphObject* object, const char16_t* path, bool newMeasurements,
                          std::string& message) override;
    void flattenGraph(GraphObject* object) override;
    void pruneTinyGraphics(GraphObject* object, double sideLength) override;
    int groupGraphics(GraphObject* object, const GraphicPath& parent,
                      const std::vector<int>& children) override;
    int groupGraphics(GraphObject* object, const GraphicPath& parent,
                      const std::vector<std::string>& children) override;
    int ungroupGraphic(GraphObject* object, const GraphicPath& path) override;
    void optimizeGraphic_flattenStructure(GraphObject* object, const GraphicPath& path) override;
    void optimizeGraphic_pruneTinyGraphics(GraphObject* object, const GraphicPath& path,
                                           double sideLength) override;
    void optimizeGraphic_VisibilityFilter(GraphObject* object, const GraphicPath& path,
                                          int cullGranularity, int reductionLevel,
                                          bool removeLoneTriangles) override;
    void optimizeGraphic_reduceGroupLevels(GraphObject* object, const GraphicPath& path) override;

    // 3D windows in the main window's MDI area, up to 32 views, and the model's windows opened
    // again from its records.
    bool hasOpenWindow() override;
    bool canOpenNewWindow() override;
    // The window is a 3D frame; the selection is that of the current view.
    bool Is3DView(const QWidget* window) override;
    bool hasSelection() override;
    void openModelViews() override;
    void openObjectInNewWindow(GraphObject* object) override;
    // Animations: the object's lists, and the queues of its animation context.
    int countAnimations(GraphObject* object, int type) override;
    bool createAnimation(GraphObject* object, int type, int format, const char* name) override;
    bool createMUAnimationPoint(GraphObject* object, int indexX, int indexY,
                                const DCoordinate3d& position) override;
    bool deleteAnimation(GraphObject* object, int type, const char* name) override;
    bool renameAnimation(GraphObject* object, int type, const char* oldName,
                         const char* newName) override;
    bool hasAnimation(GraphObject* object, int type, const char* name) override;
    const char* getAnimationName(GraphObject* object, int type, int index) override;
    int getAnimationDataType(GraphObject* object, int type, const char* name) override;
    bool isMUAnimationGenerated(GraphObject* object, const char* name) override;
    bool isMUAnimationPoint(GraphObject* object, const char* name) override;
    bool isMUAnimationRedirected(GraphObject* object, const char* name) override;
    bool redirectMUAnimation(GraphObject* object, const char* name, const char* target) override;
    bool cancelMUAnimationRedirection(GraphObject* object, const char* name) override;
    void listAnimations(std::vector<AnimationInfo>& animations, GraphObject* object,
                        int type) override;
    void getLastViewpoints(TransientObject* result) override;
    void readAnimations(GraphObject* object, int type, Table* table) override;
    void readAnimation(GraphObject* object, int type, const char* name, Table* table) override;
    void writeAnimations(GraphObject* object, int type, Table* table,
                         TransientObject* result) override;
    void writeAnimation(GraphObject* object, int type, const char* name, Table* table,
                        TransientObject* result) override;
    void getAniRotAxis(GraphObject* object, DCoordinate3d& axis) override;
    void setAniRotAxis(GraphObject* object, const DCoordinate3d& axis) override;
    bool isAniRotAxisOwned(GraphObject* object) override;
    void getAniRotCenter(GraphObject* object, DCoordinate3d& centre) override;
    void setAniRotCenter(GraphObject* object, const DCoordinate3d& centre) override;
    bool isAniRotCenterOwned(GraphObject* object) override;
    bool areSelfAnimationsOwned(GraphObject* object) override;
    bool areCameraAnimationsOwned(GraphObject* object) override;
    double scheduleCameraAnimation(GraphObject* object, const char* name, bool reverse) override;
    double scheduleSelfAnimation(GraphObject* object, const char* name, bool reverse) override;
    void scheduleRotation(GraphObject* object, int type, double startAngle, double targetAngle,
                          double angularVelocity) override;
    void scheduleTranslation(GraphObject* object, int type, const DCoordinate3d& start,
                             const DCoordinate3d& target, double velocity) override;
    bool startNextSelfAnimationBlock(GraphObject* object) override;
    bool deleteNextAnimationBlock(GraphObject* object, int type) override;
    bool deleteAllAnimationBlocks(GraphObject* object, int type) override;
    double calculateEstimatedAnimationTime(GraphObject* object, int type, bool all) override;
    bool playAnimations(GraphObject* object, int type) override;
    bool pauseAnimations(GraphObject* object, int type, double time) override;
    void resetAnimations(GraphObject* object, int type) override;
    void openObjectInNewWindow(GraphObject* object, const std::vector<GraphObject*>& shown,
                               bool fit) override;
    // The frames close from the last to the first.
    void closeWindow(NwObj* object) override;
    void closeAllWindows() override;
    // The cameras of the current view.
    void attachCameraInActiveView(GraphObject* object) override;
    void detachCameraInActiveView() override;
    void selectCameraMark(const char* name) override;
    void configureView(const DCoordinate3d& eye, double firstAngle, double secondAngle,
                       GraphObject* object) override;
    // Drawn by a view of its own, made and closed for the picture; the current view stays.
    std::unique_ptr<IconBitmap> getSceneBitmap(GraphObject* object, int width, int height,
                                               const DCoordinate3d* eye,
                                               const DCoordinate3d* anglesInDegrees) override;

    // Camera flights and video recordings of the active view.
    void animateCamera(const char* name, double time) override;
    void recordVideo(const char16_t* path) override;
    void pauseVideo() override;
    void finishVideo() override;

    // Rendering of the 3D views.
    void disableRenderingIn3DViews() override;
    void reenableRenderingIn3DViews() override;

    // Object files: objects of data older than 1.6.14.2 take their MU paths into their own
    // frames; the loaded library folder known by one of the paths is bound to the core's, the
    // loaded objects each to the core's object of its name.
    void doObjectLoadPostProcessing(GraphObject* object) override;
    void link2D3DObjectInMergeFolder(NwObj* folder, const std::vector<std::string>& paths) override;
    void link2D3DObjectsInMergeFolder(const std::vector<NwObj*>& objects) override;

    // Views: marked for redraw; captioned and drawn where needed after an animation pass; a
    // change of the model's settings renews their coverage thresholds and state colours.
    void updateViews() override;
    void refreshViews() override;
    void notifyModelSettingsChanged() override;

    // Walking geometry, in the frame each object belongs to.
    bool getWorldCoordinate(NwObj* object, FCoordinate3D& position) override;
    bool getFootpathWorldCoordinates(NwObj* footpath, std::vector<FCoordinate3D>& points) override;
    void getStairsPaths(NwObj* frame, std::vector<FCoordinate3DPair>& stairs) override;
    // The barred areas of the frame's floor at the level (centimetres): what stands in the two
    // metres above it, rings left around the given points that lie in that band.
    void computeBarredAreas(NwObj* frame, ContourVector& contours, std::int32_t level,
                            const std::vector<FCoordinate3D>& objects) override;

    // The barriers of the sensors on a conveyor or track; without `updateNow` the views keep
    // the redraw requests they had.
    void createSensor(NwObj* object, std::int32_t id, int laneCode, double position,
                      bool updateNow) override;
    void moveSensor(NwObj* object, std::int32_t id, int laneCode, double position,
                    bool updateNow) override;
    void deleteSensor(NwObj* object, std::int32_t id, int laneCode, bool updateNow) override;

private:
    // The bound objects below the object, last to first, descending into unbound ones.
    static void moveOutBoundDescendants(GraphObject& object);
    // Creating, deleting, naming and moving 3D objects: the units among the children go to the
    // Heap, the last first.
    static void parkUnitChildren(GraphObject& object);

    bool typesRegistered_ = false;
    bool* modelFlag_ = nullptr;
    // 3D part of model files.
    bool storedPartKept_ = false;
};

extern "C" KORVANT_3D_API Vantrix3dAPI* GetVantrix3dAPI();
