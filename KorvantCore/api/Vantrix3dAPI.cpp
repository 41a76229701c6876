/*
 * Keeps the pointer to the installed 3D engine and gives the neutral answer to each engine call:
 * commands do nothing, and queries report false, zero, -1, an empty text or null, with the one
 * exception that a name counts as unique in 3D. Callers reach the engine through installed() or
 * startedForModel() and test the pointer before they use it. Apart from install, no setter stores
 * its value, so nothing set here can be read back or is replayed to an engine installed later.
 * Output parameters stay as the caller filled them, except where a body assigns them.
 */
#include "KorvantCore/api/Vantrix3dAPI.h"

#include "KorvantCore/api/GraphicPath.h"
#include "KorvantCore/graphics/PolycurveData.h"
#include "KorvantCore/objects/GraphObjectRecord.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/startup/IconBitmap.h"

namespace {

// A borrowed pointer: nothing here deletes what it points to, and install is its sole writer. The
// initialiser is a constant, so the pointer is already null while other static objects are being
// constructed, and an early call to installed() gets null.
Vantrix3dAPI* engine3D = nullptr;

} // namespace

// Destroying an engine does not reset engine3D. Whoever ends an installed engine first calls
// install with null or with another engine; otherwise installed() would go on handing out a
// pointer to a destroyed object.
Vantrix3dAPI::~Vantrix3dAPI() = default;

Vantrix3dAPI* Vantrix3dAPI::installed() {
    return engine3D;
}

// The engine installed before is neither notified nor deleted, it just stops being returned, and
// null means no engine from now on. Pointers fetched earlier through installed() do not follow the
// change, so callers fetch the pointer anew for each use, as TestAnimationClock::step does.
void Vantrix3dAPI::install(Vantrix3dAPI* engine) {
    engine3D = engine;
}

Vantrix3dAPI* Vantrix3dAPI::startedForModel() {
    const NwObjFolder* root = NwObjFolder::rootFolder();
    // The conditional operator binds more loosely than &&, so the whole chain is its condition.
    // The order matters too: the lookup runs only with a root folder that exists. With an engine
    // and a root folder but no graph record for that folder, installed() returns the engine while
    // this returns null.
    return engine3D && root && GraphObjectRecord::find(root) ? engine3D : nullptr;
}

void Vantrix3dAPI::doDelayedInitialization() {}

// The bool reference is not written. A caller that reads it after the false result must have given
// it a value before the call.
bool Vantrix3dAPI::initializeModel(NwObj*, bool&) {
    return false;
}

void Vantrix3dAPI::connect3D() {}

void Vantrix3dAPI::rework3DModel() {}

void Vantrix3dAPI::close3D() {}

void Vantrix3dAPI::terminate3D() {}

bool Vantrix3dAPI::loadModel(const char16_t*, bool) {
    return false;
}

void Vantrix3dAPI::openModelViews() {}

bool Vantrix3dAPI::loadObject(const char16_t*) {
    return false;
}

void Vantrix3dAPI::adoptObjectsWithoutNameConflicts() {}

void Vantrix3dAPI::mergeObject(const char*, const char*, bool, bool) {}

void Vantrix3dAPI::loadObjectFinished(bool) {}

void Vantrix3dAPI::doObjectLoadPostProcessing(GraphObject*) {}

void Vantrix3dAPI::link2D3DObjectInMergeFolder(NwObj*, const std::vector<std::string>&) {}

void Vantrix3dAPI::link2D3DObjectsInMergeFolder(const std::vector<NwObj*>&) {}

// False because no file is written; unlike the void commands around it, this one lets the caller
// notice. The password is not read.
bool Vantrix3dAPI::saveModel(const char16_t*, const AES_Password&) {
    return false;
}

bool Vantrix3dAPI::saveObject(GraphObject*, const char16_t*) {
    return false;
}

bool Vantrix3dAPI::exportAsS3D(GraphObject*, const char16_t*) {
    return false;
}

bool Vantrix3dAPI::load3DBasicObj(const char16_t*, NwObj*, NwObj*, const char*) {
    return false;
}

void Vantrix3dAPI::renameLoadedObject(const char*, const char*) {}

void Vantrix3dAPI::savePreview(const char16_t*) {}

void Vantrix3dAPI::editDefaultGridSettings(GridConfigurationData&) {}

void Vantrix3dAPI::applyAllMUMeasurements() {}

void Vantrix3dAPI::blockProgressBar(bool) {}

void Vantrix3dAPI::registerEventController(EventCtl*) {}

void Vantrix3dAPI::unregisterEventController(EventCtl*) {}

// Stays false even directly after registerEventController with the same controller, because
// registering keeps no list. Code that registers a controller when this says false will therefore
// do so on each pass.
bool Vantrix3dAPI::isEventControllerRegistered(const EventCtl*) {
    return false;
}

void Vantrix3dAPI::simulationReset(EventCtl*) {}

void Vantrix3dAPI::refreshAnimation(EventCtl*, int, int, double) {}

void Vantrix3dAPI::doAnimationStep(EventCtl*, double) {}

void Vantrix3dAPI::doAnimationSteps(bool) {}
// TestAnimationClock::step calls this through the installed engine with 0.04 seconds per timer
// tick, so 25 ticks make up one second of animation time. In this body the ticks pass without
// effect.
void Vantrix3dAPI::advanceTestAnimation(double) {}

void Vantrix3dAPI::captureVideoFrame(EventCtl*, double) {}

void Vantrix3dAPI::resetClipboard() {}

bool Vantrix3dAPI::hasOpenWindow() {
    return false;
}

// The widget is not looked at, so null gets the same answer as a real widget.
bool Vantrix3dAPI::Is3DView(const QWidget*) {
    return false;
}

bool Vantrix3dAPI::hasSelection() {
    return false;
}

void Vantrix3dAPI::refreshViews() {}

void Vantrix3dAPI::updateViews() {}

void Vantrix3dAPI::edit3DProperties(GraphObject*) {}

void Vantrix3dAPI::showStructure(GraphObject*) {}

void Vantrix3dAPI::notifyToolboxButtonChange() {}

void Vantrix3dAPI::notifyModelSettingsChanged() {}

bool Vantrix3dAPI::has3DObject(NwObj*) {
    return false;
}

void Vantrix3dAPI::refreshObject(NwObj*, bool) {}

// Creating, moving and deleting a sensor return nothing, so the caller cannot learn from them that
// no 3D sensor exists. The 2D side must not depend on a result here.
void Vantrix3dAPI::createSensor(NwObj*, std::int32_t, int, double, bool) {}

void Vantrix3dAPI::moveSensor(NwObj*, std::int32_t, int, double, bool) {}

void Vantrix3dAPI::deleteSensor(NwObj*, std::int32_t, int, bool) {}

// Both arrays keep their old content. A local std::array of doubles declared without an
// initialiser holds indeterminate values, so the caller checks the result before reading the
// measures or initialises the arrays with empty braces.
bool Vantrix3dAPI::graphicsMeasures(NwObj*, std::array<double, 3>&, std::array<double, 3>&) {
    return false;
}

// There is a second overload for GraphObject pointers, and setPolycurve, setWidth and
// setBaseHeight come in the same two forms. A literal nullptr as the object fits both and does not
// compile; a typed pointer selects the form.
bool Vantrix3dAPI::isExtrusionObject(NwObj*) {
    return false;
}

void Vantrix3dAPI::setPolycurve(NwObj*, const PolycurveData&) {}

bool Vantrix3dAPI::isExtrusionObject(GraphObject*) {
    return false;
}

void Vantrix3dAPI::setPolycurve(GraphObject*, const PolycurveData&) {}

void Vantrix3dAPI::inheritPolycurve(NwObj*) {}

void Vantrix3dAPI::setRotationCenter(NwObj*, const DCoordinate3d&) {}

void Vantrix3dAPI::setWidth(NwObj*, double, bool) {}

void Vantrix3dAPI::inheritWidth(NwObj*) {}

void Vantrix3dAPI::setBaseHeight(NwObj*, double, bool) {}

void Vantrix3dAPI::inheritBaseHeight(NwObj*) {}

// The result is a reference, so it needs an object that outlives the call: one constant,
// default-constructed PolycurveData shared by all callers and made on the first call. Being const,
// it cannot be filled through the reference by accident, which would change the answer for every
// other object.
const PolycurveData& Vantrix3dAPI::getExtSegments(const GraphObject*) {
    static const PolycurveData none;
    return none;
}

void Vantrix3dAPI::setExtSegments(GraphObject*, const PolycurveData&) {}

// Only an engine hands out links, so none comes here.
void Vantrix3dAPI::setExtSegments(ExchangableObjectLink*, const PolycurveData&, bool) {}

// The seven outputs from the polycurve data to the final int stay as passed, and no return value
// says so. The caller has to start them with values it can live with.
void Vantrix3dAPI::getPolycurveData(ExchangableObjectLink*, PolycurveData&, DCoordinate3d&, double&,
                                    double&, DCoordinate3d&, DCoordinate3d&, int&) {}

void Vantrix3dAPI::touchPolycurve(GraphObject*) {}

// The pointer is neither filled nor reset: null stays null, and a time the caller already holds
// stays in place and remains the caller's. Only a caller that passes null can tell that no time
// was defined.
void Vantrix3dAPI::defineSegmentTime(QWidget*, double, std::unique_ptr<double>&) {}

// A first point that really lies at height 0 gives the same number, so this value alone does not
// show whether there is a polycurve.
double Vantrix3dAPI::getZOfFirstPoint(const GraphObject*) {
    return 0;
}

void Vantrix3dAPI::defineShanksAndPlate(GraphObject*,
                                        const std::vector<std::array<DCoordinate3d, 2>>&,
                                        const std::array<DCoordinate3d, 4>&) {}

void Vantrix3dAPI::deleteLastPolycurvePoint() {}

void Vantrix3dAPI::finishPolycurve() {}

void Vantrix3dAPI::abortPolycurve() {}

// The false result is the only sign that the coordinate was not written; its fields must not be
// used then.
bool Vantrix3dAPI::getWorldCoordinate(NwObj*, FCoordinate3D&) {
    return false;
}

// The vector is not cleared. If it comes in with 2 pairs it goes out with 2 pairs, so a loop over
// several objects needs an emptied vector for each one, or the paths of one object would be taken
// for those of the next.
void Vantrix3dAPI::getStairsPaths(NwObj*, std::vector<FCoordinate3DPair>&) {}

void Vantrix3dAPI::showSankeyFlows(NwObj*, std::uint32_t, const float*, std::int32_t) {}

void Vantrix3dAPI::hideSankeyFlows(NwObj*) {}

void Vantrix3dAPI::deleteSankeyFlows(NwObj*) {}

// After false there is no flow graphic to keep track of. Calling removeFlows afterwards is allowed
// all the same, since it does nothing.
bool Vantrix3dAPI::addFlowGraphic(NwObj*, bool, double, NwObj*, bool, double, double, std::int32_t,
                                  std::uint32_t, double) {
    return false;
}

void Vantrix3dAPI::removeFlows(NwObj*, std::int32_t) {}

// Nothing reports back that no 3D object came about. has3DObject is the question to ask
// afterwards, and it answers false here for each object.
void Vantrix3dAPI::createMovableInstance(const char*, std::int32_t, NwObj*, NwObj*, GraphObject*,
                                         GraphObject*, int) {}

void Vantrix3dAPI::deleteObject(GraphObject*, bool) {}

void Vantrix3dAPI::createConnectorInstance(const char*, NwObj*, const NwArcParam&, GraphObject*,
                                           GraphObject*, GraphObject*, int) {}

void Vantrix3dAPI::updateConnector(GraphObject*, const NwArcParam&) {}

void Vantrix3dAPI::updateConnectorPosition(GraphObject*, GraphObject*) {}

void Vantrix3dAPI::redrawConnector(GraphObject*) {}
// Creating, deleting, naming and moving 3D objects.
void Vantrix3dAPI::createObject(const char*, NwObj*, GraphObject*, GraphObject*, GraphObject*,
                                int) {}

void Vantrix3dAPI::createFolder(const char*, NwObj*, GraphObject*) {}

void Vantrix3dAPI::deleteOnly3DObject(GraphObject*) {}

void Vantrix3dAPI::moveObject(GraphObject*, const char*) {}

void Vantrix3dAPI::rename(GraphObject*, const char*) {}

void Vantrix3dAPI::invalidateLabel(GraphObject*, bool) {}

void Vantrix3dAPI::invalidateBasicAutoGraphic(GraphObject*, bool) {}

void Vantrix3dAPI::invalidateEntireAutoGraphic(GraphObject*, bool) {}

// An empty text rather than null, so the result can go straight into a std::string or a
// comparison. getGraphicName keeps to the same rule, but the path queries do not.
const char* Vantrix3dAPI::getName(const GraphObject*) {
    return "";
}

bool Vantrix3dAPI::isNameOwned(const GraphObject*) {
    return false;
}

// The only bool query in these bodies that answers true. With no 3D objects there is no name to
// collide with, so a caller that checks a new name here may go ahead; false would block naming
// altogether, and a search for a free name would never end.
bool Vantrix3dAPI::isNameUniqueIn3D(NwObj*, const char*) {
    return true;
}

void Vantrix3dAPI::redefineInheritance(GraphObject*, GraphObject*) {}

// Null stands for no path, so the caller must test it before building a std::string from it.
// getLocationPath, getPointCloudPath, getAnimationObject and getAnimationName answer with null in
// the same way.
const char* Vantrix3dAPI::getOriginPath(const GraphObject*) {
    return nullptr;
}

// The negative number marks that nothing was created, since 0 could be taken for the index of a
// first element. Callers test for a negative result before they use it as an index.
int Vantrix3dAPI::createAnimatableObject(const char*, GraphObject*) {
    return -1;
}

void Vantrix3dAPI::deleteAnimatableObject(GraphObject*) {}

void Vantrix3dAPI::updateObjectVisibility(GraphObject*) {}

// Like the other creating calls that return an int, this one answers -1 when no graphic was added.
// The value must not be put into a graphic path as an index.
int Vantrix3dAPI::importGraphic(GraphObject*, const char*, const DCoordinate3d&, const char16_t*,
                                bool, bool) {
    return -1;
}

// Robots.

void Vantrix3dAPI::animateRobotPickup(GraphObject*, NwObj*, GraphObject*, GraphObject*, int, int,
                                      std::uint64_t, double, double, double) {}

void Vantrix3dAPI::animateRobotCarrying(GraphObject*, NwObj*, GraphObject*, GraphObject*, int, int,
                                        std::uint64_t, double, double, double, double, double) {}

void Vantrix3dAPI::animateRobotByAngle(GraphObject*, double, double, double, double) {}

void Vantrix3dAPI::rotateRobotInitiallyToDefaultAngle(GraphObject*, double) {}

void Vantrix3dAPI::parkRobot(GraphObject*, NwObj*, double, double, double, double) {}

void Vantrix3dAPI::pauseRobotAnimation(GraphObject*, double) {}

void Vantrix3dAPI::resumeRobotAnimation(GraphObject*) {}
void Vantrix3dAPI::exchangeStationsOfRobot(GraphObject*, const OldToNewPair*, unsigned) {}

// On false the vector still holds whatever the caller put there. The vector that
// computeBarredAreas takes to fill is likewise left alone, and that function has no result to show
// it.
bool Vantrix3dAPI::getFootpathWorldCoordinates(NwObj*, std::vector<FCoordinate3D>&) {
    return false;
}

void Vantrix3dAPI::computeBarredAreas(NwObj*, ContourVector&, std::int32_t,
                                      const std::vector<FCoordinate3D>&) {}

// Placement and owned or inherited settings.
void Vantrix3dAPI::setCoord(GraphObject*, const DCoordinate3d&, bool, bool) {}

// No coordinate is written and nothing signals it, so the variable needs a starting value. The
// same goes for the rotation, scale, bounding box and transformation getters below.
void Vantrix3dAPI::getCoord(const GraphObject*, DCoordinate3d&) {}

void Vantrix3dAPI::inheritPosition(GraphObject*) {}

// Ownership queries in these bodies answer false without exception, even right after the matching
// setter has run. Code that copies only owned settings from one object to another therefore copies
// none.
bool Vantrix3dAPI::isPositionOwned(const GraphObject*) {
    return false;
}

void Vantrix3dAPI::getMUInstanceCoord(GraphObject*, DCoordinate3d&) {}

void Vantrix3dAPI::getObjectPositionRelativeToAnotherObject(GraphObject*, GraphObject*,
                                                            DCoordinate3d&) {}

void Vantrix3dAPI::getBoundingBox(const GraphObject*, DCoordinate3d&, DCoordinate3d&) {}

bool Vantrix3dAPI::setRotation(GraphObject*, const std::vector<double>&, bool) {
    return false;
}

// A plain number picks this overload, because a vector is not made implicitly from a size. A list
// of one element, such as {90.0}, also lands here rather than in the vector form, since conversion
// to double ranks better; a list of four numbers goes to the vector form. setPointCloudRotation,
// setAnimationAreaMURotation and setCaptionRotation have the same pair of overloads.
bool Vantrix3dAPI::setRotation(GraphObject*, double, bool) {
    return false;
}

void Vantrix3dAPI::getRotation(const GraphObject*, std::vector<double>&) {}

void Vantrix3dAPI::inheritRotation(GraphObject*, bool) {}

bool Vantrix3dAPI::isRotationOwned(const GraphObject*) {
    return false;
}

void Vantrix3dAPI::setScale(GraphObject*, const DCoordinate3d&) {}

// A caller that goes on to multiply by the scale should start with 1, 1, 1 in the coordinate: it
// comes back unchanged, and a zero start would shrink everything to nothing.
void Vantrix3dAPI::getScale(const GraphObject*, DCoordinate3d&) {}

bool Vantrix3dAPI::isScaleOwned(const GraphObject*) {
    return false;
}

void Vantrix3dAPI::setMirroring(GraphObject*, int) {}

int Vantrix3dAPI::getMirroring(const GraphObject*) {
    return 0;
}

void Vantrix3dAPI::inheritMirroring(GraphObject*, bool) {}

bool Vantrix3dAPI::isMirroringOwned(const GraphObject*) {
    return false;
}

bool Vantrix3dAPI::setObjectTransformation(GraphObject*, const std::vector<double>&) {
    return false;
}

void Vantrix3dAPI::getObjectTransformation(const GraphObject*, std::vector<double>&) {}

bool Vantrix3dAPI::canInheritRotation(const GraphObject*) {
    return false;
}

bool Vantrix3dAPI::canInheritMirroring(const GraphObject*) {
    return false;
}

// Answers on its own, without calling the two separate queries above. A change to the answer of
// one of them has to be carried over to this one by hand.
bool Vantrix3dAPI::canInheritRotationAndMirroring(const GraphObject*) {
    return false;
}

void Vantrix3dAPI::configureObjectDataConnection(GraphObject*, int, int) {}

void Vantrix3dAPI::addLengthOrientation(GraphObject*, TransientObject*) {}

void Vantrix3dAPI::removeLengthOrientation(GraphObject*, TransientObject*) {}

bool Vantrix3dAPI::arePositionsConnected(const GraphObject*) {
    return false;
}

bool Vantrix3dAPI::areRotationsConnected(const GraphObject*) {
    return false;
}

// The result vector is neither cleared nor written, so the caller must look at the return value
// before using it; an old rotation left in a reused vector would otherwise pass for the product of
// the two inputs.
int Vantrix3dAPI::concatenateRotations(const std::vector<double>&, const std::vector<double>&,
                                       std::vector<double>&) {
    return -1; // nothing concatenated without an engine
}

// The four profile generators return nothing and do not touch their output vector. A caller can
// tell that no profile was made only if the vector was empty before the call; a reused one still
// shows the previous outline.
void Vantrix3dAPI::generateProfile_Ellipse(const std::array<double, 2>&, double, double, double,
                                           std::vector<double>&) {}

void Vantrix3dAPI::generateProfile_Rectangle(const std::array<double, 2>&, double, double,
                                             std::vector<double>&) {}

void Vantrix3dAPI::generateProfile_HollowEllipse(const std::array<double, 2>&, double, double,
                                                 double, double, std::vector<double>&) {}

void Vantrix3dAPI::generateProfile_HollowRectangle(const std::array<double, 2>&, double, double,
                                                   double, std::vector<double>&) {}

// Per-object settings: kind, location, background, material, point cloud, view options,
// automatic graphics.
VantrixAPI3D::GraphObjectType Vantrix3dAPI::getGraphObjectType(GraphObject*) {
    // The enumeration belongs to VantrixAPI3D, a name spelled differently from this class, so the
    // two are easily confused. A switch over the object type needs a branch for otherType, because
    // no other kind is reported here.
    return VantrixAPI3D::otherType;
}

const char* Vantrix3dAPI::getLocationPath(GraphObject*) {
    return nullptr;
}

// Any 32-bit number can be passed to the setter, so 0 is not set apart as a mark for no colour.
// The material colours below share this, and a comparison with 0 does not tell a missing setting
// from a real one.
std::uint32_t Vantrix3dAPI::getBackgroundColor(GraphObject*) {
    return 0;
}

void Vantrix3dAPI::setBackgroundColor(GraphObject*, std::uint32_t) {}

std::int32_t Vantrix3dAPI::getBackgroundColorBrightnessMask(GraphObject*) {
    return 0;
}

void Vantrix3dAPI::setBackgroundColorBrightnessMask(GraphObject*, std::int32_t) {}

bool Vantrix3dAPI::isBackgroundColorOwned(GraphObject*) {
    return false;
}

void Vantrix3dAPI::activateMaterialWithColor(GraphObject*, std::uint32_t) {}

bool Vantrix3dAPI::hasOwnMaterial(GraphObject*) {
    return false;
}

void Vantrix3dAPI::setOwnMaterial(GraphObject*, bool) {}

double Vantrix3dAPI::getMaterialTransparency(GraphObject*) {
    return 0;
}

void Vantrix3dAPI::setMaterialTransparency(GraphObject*, double) {}

double Vantrix3dAPI::getMaterialShininess(GraphObject*) {
    return 0;
}

void Vantrix3dAPI::setMaterialShininess(GraphObject*, double) {}

std::uint32_t Vantrix3dAPI::getMaterialDiffuseColor(GraphObject*) {
    return 0;
}

void Vantrix3dAPI::setMaterialDiffuseColor(GraphObject*, std::uint32_t) {}

std::uint32_t Vantrix3dAPI::getMaterialAmbientColor(GraphObject*) {
    return 0;
}

void Vantrix3dAPI::setMaterialAmbientColor(GraphObject*, std::uint32_t) {}

std::uint32_t Vantrix3dAPI::getMaterialSpecularColor(GraphObject*) {
    return 0;
}

void Vantrix3dAPI::setMaterialSpecularColor(GraphObject*, std::uint32_t) {}

std::uint32_t Vantrix3dAPI::getMaterialEmissiveColor(GraphObject*) {
    return 0;
}

void Vantrix3dAPI::setMaterialEmissiveColor(GraphObject*, std::uint32_t) {}

bool Vantrix3dAPI::isMaterialOwned(GraphObject*) {
    return false;
}

const char* Vantrix3dAPI::getPointCloudPath(GraphObject*) {
    return nullptr;
}

void Vantrix3dAPI::setPointCloudPath(GraphObject*, const char*) {}

void Vantrix3dAPI::getPointCloudPosition(GraphObject*, DCoordinate3d&) {}

void Vantrix3dAPI::setPointCloudPosition(GraphObject*, const DCoordinate3d&) {}

void Vantrix3dAPI::getPointCloudRotation(GraphObject*, std::vector<double>&) {}

void Vantrix3dAPI::setPointCloudRotation(GraphObject*, double) {}

void Vantrix3dAPI::setPointCloudRotation(GraphObject*, const std::vector<double>&) {}

bool Vantrix3dAPI::isPointCloudOwned(GraphObject*) {
    return false;
}

// This and the other visibility queries down to the shadows stay false whatever the setters were
// given. A toggle written as setting the opposite of the current state thus passes true each time
// it runs and never gets to false.
bool Vantrix3dAPI::areConnectionsVisible(GraphObject*) {
    return false;
}

void Vantrix3dAPI::setConnectionsVisible(GraphObject*, bool) {}

bool Vantrix3dAPI::isGridVisible(GraphObject*) {
    return false;
}

void Vantrix3dAPI::setGridVisible(GraphObject*, bool) {}

bool Vantrix3dAPI::areExternalGraphicsVisible(GraphObject*) {
    return false;
}

void Vantrix3dAPI::setExternalGraphicsVisible(GraphObject*, bool) {}

bool Vantrix3dAPI::isPointCloudVisible(GraphObject*) {
    return false;
}

void Vantrix3dAPI::setPointCloudVisible(GraphObject*, bool) {}

bool Vantrix3dAPI::isPlanningView(GraphObject*) {
    return false;
}

void Vantrix3dAPI::setPlanningView(GraphObject*, bool) {}

bool Vantrix3dAPI::areNamesVisible(GraphObject*) {
    return false;
}

void Vantrix3dAPI::setNamesVisible(GraphObject*, bool) {}

bool Vantrix3dAPI::areLabelsVisible(GraphObject*) {
    return false;
}

void Vantrix3dAPI::setLabelsVisible(GraphObject*, bool) {}

bool Vantrix3dAPI::areShadowsVisible(GraphObject*) {
    return false;
}

void Vantrix3dAPI::setShadowsVisible(GraphObject*, bool) {}

bool Vantrix3dAPI::areViewOptionsOwned(GraphObject*) {
    return false;
}

bool Vantrix3dAPI::areAutographicsActive(GraphObject*) {
    return false;
}

void Vantrix3dAPI::setAutographicsActive(GraphObject*, bool) {}

bool Vantrix3dAPI::isAutographicsActivityOwned(GraphObject*) {
    return false;
}

// Per-object settings: automatic scaling, MU animation area, obstacles, captions, state
// display, selection.
void Vantrix3dAPI::setAutoScalingActive(GraphObject*, bool) {}

bool Vantrix3dAPI::isAutoScalingActive(GraphObject*) {
    return false;
}

bool Vantrix3dAPI::isAutoScalingOwned(GraphObject*) {
    return false;
}

void Vantrix3dAPI::setAnimationAreaEnabled(GraphObject*, bool) {}

bool Vantrix3dAPI::isAnimationAreaEnabled(GraphObject*) {
    return false;
}

void Vantrix3dAPI::setAnimationAreaRelativeCenter(GraphObject*, const DCoordinate3d&) {}

// Centre, size and rotation of the area are three separate getters without a result, each leaving
// its output as it was. Their values are worth reading only if the caller initialised them.
void Vantrix3dAPI::getAnimationAreaRelativeCenter(GraphObject*, DCoordinate3d&) {}

void Vantrix3dAPI::setAnimationAreaRelativeSize(GraphObject*, const std::array<double, 2>&) {}

void Vantrix3dAPI::getAnimationAreaRelativeSize(GraphObject*, std::array<double, 2>&) {}

void Vantrix3dAPI::setAnimationAreaMURotation(GraphObject*, double) {}

void Vantrix3dAPI::setAnimationAreaMURotation(GraphObject*, const std::vector<double>&) {}

void Vantrix3dAPI::getAnimationAreaMURotation(GraphObject*, std::vector<double>&) {}

void Vantrix3dAPI::setAnimationAreaOrientation(GraphObject*, int) {}

int Vantrix3dAPI::getAnimationAreaOrientation(GraphObject*) {
    return 0;
}

bool Vantrix3dAPI::isAnimationAreaOwned(GraphObject*) {
    return false;
}

void Vantrix3dAPI::convertAnimationAreaToPaths(GraphObject*) {}

// This direction reports success or failure, while convertAnimationAreaToPaths returns nothing. A
// caller that converts to paths and back sees the failure only in this second step.
bool Vantrix3dAPI::createAnimationAreaFromPaths(GraphObject*) {
    return false;
}

// On false the point is not written; a loop over the points of the area has to skip such a point
// instead of using the coordinate left over from the previous round.
bool Vantrix3dAPI::getAnimationPointOnArea(const GraphObject*, unsigned int, unsigned int,
                                           DCoordinate3d&) {
    return false;
}

std::int32_t Vantrix3dAPI::getAttachedMUSide(const GraphObject*) {
    return 0;
}

void Vantrix3dAPI::setAttachedMUSide(GraphObject*, std::int32_t) {}

bool Vantrix3dAPI::isMUSideToAttachOwned(const GraphObject*) {
    return false;
}

const char* Vantrix3dAPI::getAnimationObject(const GraphObject*) {
    return nullptr;
}

void Vantrix3dAPI::setAnimationObject(GraphObject*, const char*) {}

bool Vantrix3dAPI::isAnimationObjectOwned(const GraphObject*) {
    return false;
}

double Vantrix3dAPI::getBaseHeight(const GraphObject*) {
    return 0;
}

void Vantrix3dAPI::setBaseHeight(GraphObject*, double, bool) {}

bool Vantrix3dAPI::isBaseHeightOwned(const GraphObject*) {
    return false;
}

// Setting and reading do not match up here: setWidth with 2.5 followed by this call gives 0, not
// 2.5. getBaseHeight behaves alike, so a dialog that reloads its fields after applying them shows
// 0.
double Vantrix3dAPI::getWidth(const GraphObject*) {
    return 0;
}

void Vantrix3dAPI::setWidth(GraphObject*, double, bool) {}

bool Vantrix3dAPI::isWidthOwned(const GraphObject*) {
    return false;
}

void Vantrix3dAPI::getAnimationOffset(const GraphObject*, DCoordinate3d&) {}

void Vantrix3dAPI::setAnimationOffset(GraphObject*, const DCoordinate3d&) {}

bool Vantrix3dAPI::isAnimationOffsetOwned(const GraphObject*) {
    return false;
}

bool Vantrix3dAPI::getGravityMode(const GraphObject*) {
    return false;
}

void Vantrix3dAPI::setGravityMode(GraphObject*, bool) {}

bool Vantrix3dAPI::isGravityModeOwned(const GraphObject*) {
    return false;
}

bool Vantrix3dAPI::doesShowSensors(const GraphObject*) {
    return false;
}

void Vantrix3dAPI::setShowSensors(GraphObject*, bool) {}

bool Vantrix3dAPI::isSensorVisibilityOwned(const GraphObject*) {
    return false;
}

std::int32_t Vantrix3dAPI::getObstacleSetting(GraphObject*) {
    return 0;
}

void Vantrix3dAPI::setObstacleSetting(GraphObject*, std::int32_t) {}

void Vantrix3dAPI::initializeObstacleSetting(GraphObject*, std::int32_t) {}

bool Vantrix3dAPI::isObstacleSettingOwned(GraphObject*) {
    return false;
}

bool Vantrix3dAPI::areCaptionsEnabled(GraphObject*) {
    return false;
}

void Vantrix3dAPI::setCaptionsEnabled(GraphObject*, bool) {}

void Vantrix3dAPI::getCaptionPosition(GraphObject*, DCoordinate3d&) {}

void Vantrix3dAPI::setCaptionPosition(GraphObject*, const DCoordinate3d&) {}

void Vantrix3dAPI::getCaptionRotation(GraphObject*, std::vector<double>&) {}

void Vantrix3dAPI::setCaptionRotation(GraphObject*, double) {}

void Vantrix3dAPI::setCaptionRotation(GraphObject*, const std::vector<double>&) {}

void Vantrix3dAPI::getCaptionScale(GraphObject*, DCoordinate3d&) {}

void Vantrix3dAPI::setCaptionScale(GraphObject*, const DCoordinate3d&) {}

void Vantrix3dAPI::initializeCaptionSettings(GraphObject*, bool) {}

bool Vantrix3dAPI::areCaptionSettingsOwned(GraphObject*) {
    return false;
}

int Vantrix3dAPI::getStatesType(GraphObject*) {
    return 0;
}

void Vantrix3dAPI::setStatesType(GraphObject*, int) {}

void Vantrix3dAPI::getStatesPosition(GraphObject*, DCoordinate3d&) {}

void Vantrix3dAPI::setStatesPosition(GraphObject*, const DCoordinate3d&) {}

void Vantrix3dAPI::getStatesScale(GraphObject*, DCoordinate3d&) {}

void Vantrix3dAPI::setStatesScale(GraphObject*, const DCoordinate3d&) {}

bool Vantrix3dAPI::areStateSettingsOwned(GraphObject*) {
    return false;
}

void Vantrix3dAPI::selectObject(GraphObject*, bool) {}

bool Vantrix3dAPI::isObjectSelected(GraphObject*) {
    return false;
}

void Vantrix3dAPI::setAutoGraphicActive(GraphObject*, bool) {}

// Null also for an empty index list, where one might expect the object itself back. The caller
// tests the result before it goes further down the tree.
GraphObject* Vantrix3dAPI::getIndexed3DDescendant(GraphObject*, const std::vector<int>&) {
    return nullptr;
}

// -1 instead of 0, because 0 would name the first child. It fits countChildren below, which
// reports no children.
int Vantrix3dAPI::getIndexOfNamedChild(GraphObject*, const char*) {
    return -1;
}

// Zero makes a loop that runs from 0 up to the count end before its first round, so
// getIndexed3DDescendant is not asked for children that do not exist.
int Vantrix3dAPI::countChildren(GraphObject*) {
    return 0;
}

// Returned by reference from one shared, constant, empty vector that lives until the program ends.
// The caller may keep the reference, unlike a local vector, which would be gone on return.
const std::vector<std::u16string>& Vantrix3dAPI::getGraphicGroupNames(GraphObject*) {
    static const std::vector<std::u16string> none;
    return none;
}

void Vantrix3dAPI::setInternalGraphicGroups(GraphObject*, const std::vector<std::string>&) {}

// In contrast to the group names above, the names go into the caller's vector, which is not
// emptied here. Given a vector holding two names, this leaves those two in it, so callers pass an
// empty one. The getters for locked, visible, carrying and empty graphics follow the same rule.
void Vantrix3dAPI::getInternalGraphicGroups(GraphObject*, std::vector<std::string>&) {}

void Vantrix3dAPI::setLockedGraphicGroups(GraphObject*, const std::vector<std::string>&) {}

void Vantrix3dAPI::getLockedGraphicGroups(GraphObject*, std::vector<std::string>&) {}

void Vantrix3dAPI::setVisibleGraphicGroups(GraphObject*, const std::vector<std::string>&) {}

void Vantrix3dAPI::getVisibleGraphicGroups(GraphObject*, std::vector<std::string>&) {}

void Vantrix3dAPI::setGraphicsWhenCarrying(GraphObject*, const std::vector<std::string>&) {}

void Vantrix3dAPI::getGraphicsWhenCarrying(GraphObject*, std::vector<std::string>&) {}

bool Vantrix3dAPI::areGraphicsWhenCarryingOwned(GraphObject*) {
    return false;
}

void Vantrix3dAPI::setGraphicsWhenEmpty(GraphObject*, const std::vector<std::string>&) {}

void Vantrix3dAPI::getGraphicsWhenEmpty(GraphObject*, std::vector<std::string>&) {}

bool Vantrix3dAPI::areGraphicsWhenEmptyOwned(GraphObject*) {
    return false;
}

// Also false right after createGraphicGroup with the same name, because that creates nothing. A
// loop that creates a group until it exists would never end, so creation is tried once and the
// outcome then checked.
bool Vantrix3dAPI::existsGraphicGroup(GraphObject*, const char*) {
    return false;
}

bool Vantrix3dAPI::isGraphicGroupModifiable(GraphObject*, const char*) {
    return false;
}

void Vantrix3dAPI::createGraphicGroup(GraphObject*, const char*, bool, bool, bool) {}

void Vantrix3dAPI::deleteGraphicGroup(GraphObject*, const char*) {}

void Vantrix3dAPI::renameGraphicGroup(GraphObject*, const char*, const char*) {}

void Vantrix3dAPI::setGraphicGroupVisible(GraphObject*, const char*, bool) {}

bool Vantrix3dAPI::isGraphicGroupVisible(GraphObject*, const char*) {
    return false;
}

void Vantrix3dAPI::switchVisibleGraphicGroups(GraphObject*, const char*, const char*, bool) {}

void Vantrix3dAPI::setGraphicGroupInternal(GraphObject*, const char*, bool) {}

bool Vantrix3dAPI::isGraphicGroupInternal(GraphObject*, const char*) {
    return false;
}

void Vantrix3dAPI::setGraphicGroupLocked(GraphObject*, const char*, bool) {}

bool Vantrix3dAPI::isGraphicGroupLocked(GraphObject*, const char*) {
    return false;
}

bool Vantrix3dAPI::isGraphicGroupGenerated(GraphObject*, const char*) {
    return false;
}

// Null is the answer for any group name, including one just passed to createGraphicGroup, so the
// pointer needs a test before it is dereferenced.
KvGraphic* Vantrix3dAPI::getGraphicGroup(GraphObject*, const char*) {
    return nullptr;
}

// The names are not resolved. The caller gets a path that carries the requested group and the
// notFound error, and must check the error before passing the path on as the address of a graphic.
const GraphicPath& Vantrix3dAPI::getGraphicPath(GraphObject*, const std::vector<std::string>&,
                                                const char* group) {
    // Static because a reference is returned, and not const because each call rewrites it. A
    // second call changes what the first caller still refers to: after asking for group a and then
    // for group b, both references show b. Copy the path if it has to outlast the next call.
    static GraphicPath path;
    path.groupName = group;
    path.setError(GraphicPath::notFound);
    return path;
}

const GraphicPath& Vantrix3dAPI::getGraphicPath(GraphObject*, const std::vector<int>&,
                                                const char* group) {
    // A separate object from the one in the overload for names, so a lookup by index leaves the
    // result of a lookup by name alone. Two lookups by index in a row still share this one. An
    // empty braced list as the second argument fits both overloads and does not compile.
    static GraphicPath path;
    path.groupName = group;
    path.setError(GraphicPath::notFound);
    return path;
}

const char* Vantrix3dAPI::getGraphicName(GraphObject*, const GraphicPath&) {
    return "";
}

void Vantrix3dAPI::setGraphicName(GraphObject*, const GraphicPath&, const char*) {}

int Vantrix3dAPI::getGraphicIndex(GraphObject*, const GraphicPath&) {
    return -1;
}

// Not 0, which would mean that the graphic was found and has no parts; the negative number fits
// the notFound path. A signed loop up to -1 does not run at all, but converted to a 32-bit
// unsigned number the count becomes 4294967295, so it is tested for a negative value first.
int Vantrix3dAPI::countGraphics(GraphObject*, const GraphicPath&) {
    return -1;
}

void Vantrix3dAPI::deleteGraphic(GraphObject*, const GraphicPath&) {}

void Vantrix3dAPI::setGraphicMaterial(GraphObject*, const GraphicPath&, std::uint32_t,
                                      std::uint32_t, std::uint32_t, std::uint32_t, double, double) {
}

void Vantrix3dAPI::removeGraphicMaterial(GraphObject*, const GraphicPath&) {}

void Vantrix3dAPI::getGraphicPosition(GraphObject*, const GraphicPath&, DCoordinate3d&) {}

void Vantrix3dAPI::setGraphicPosition(GraphObject*, const GraphicPath&, const DCoordinate3d&) {}

// Neither the number nor the coordinate is written. Feeding them back into setGraphicRotation
// makes sense only if the caller initialised both.
void Vantrix3dAPI::getGraphicRotation(GraphObject*, const GraphicPath&, double&, DCoordinate3d&) {}

void Vantrix3dAPI::setGraphicRotation(GraphObject*, const GraphicPath&, double,
                                      const DCoordinate3d&, const DCoordinate3d&) {}

void Vantrix3dAPI::getGraphicScale(GraphObject*, const GraphicPath&, DCoordinate3d&) {}

void Vantrix3dAPI::setGraphicScale(GraphObject*, const GraphicPath&, const DCoordinate3d&) {}

// The vector form can refuse and says so with its result. The form that takes the parts one by one
// returns nothing, so code that has to know whether the change took place uses this one.
bool Vantrix3dAPI::setGraphicTransformation(GraphObject*, const GraphicPath&,
                                            const std::vector<double>&) {
    return false;
}

void Vantrix3dAPI::setGraphicTransformation(GraphObject*, const GraphicPath&, const DCoordinate3d&,
                                            double, const DCoordinate3d&, const DCoordinate3d&,
                                            const DCoordinate3d&) {}

void Vantrix3dAPI::addGraphicTransformation(GraphObject*, const GraphicPath&, const DCoordinate3d&,
                                            double, const DCoordinate3d&, const DCoordinate3d&,
                                            const DCoordinate3d&) {}

int Vantrix3dAPI::findGraphicIndex(GraphObject*, const GraphicPath&, const JtNode*) {
    return -1;
}

// Zero rather than the -1 of countGraphics: the object simply has no animations of the kind. It
// agrees with hasAnimation, which is false, and with getAnimationName, which gives null for index
// 0 as well.
int Vantrix3dAPI::countAnimations(GraphObject*, int) {
    return 0;
}

bool Vantrix3dAPI::createAnimation(GraphObject*, int, int, const char*) {
    return false;
}

bool Vantrix3dAPI::createMUAnimationPoint(GraphObject*, int, int, const DCoordinate3d&) {
    return false;
}

bool Vantrix3dAPI::deleteAnimation(GraphObject*, int, const char*) {
    return false;
}

bool Vantrix3dAPI::renameAnimation(GraphObject*, int, const char*, const char*) {
    return false;
}

bool Vantrix3dAPI::hasAnimation(GraphObject*, int, const char*) {
    return false;
}

const char* Vantrix3dAPI::getAnimationName(GraphObject*, int, int) {
    return nullptr;
}

// A negative number lies outside the values a caller would switch over from 0 upwards, so it falls
// into the default branch instead of passing for a real data type.
int Vantrix3dAPI::getAnimationDataType(GraphObject*, int, const char*) {
    return -1;
}

bool Vantrix3dAPI::isMUAnimationGenerated(GraphObject*, const char*) {
    return false;
}

bool Vantrix3dAPI::isMUAnimationPoint(GraphObject*, const char*) {
    return false;
}

bool Vantrix3dAPI::isMUAnimationRedirected(GraphObject*, const char*) {
    return false;
}

bool Vantrix3dAPI::redirectMUAnimation(GraphObject*, const char*, const char*) {
    return false;
}

bool Vantrix3dAPI::cancelMUAnimationRedirection(GraphObject*, const char*) {
    return false;
}

void Vantrix3dAPI::listAnimations(std::vector<AnimationInfo>& animations, GraphObject*, int) {
    // This output is emptied, unlike the group name vectors above. A list filled for one object
    // therefore never shows up as the animations of the next, and an empty vector reliably means
    // that there are none.
    animations.clear();
}

void Vantrix3dAPI::getLastViewpoints(TransientObject*) {}

// The table keeps its rows, so old rows are still there after the call. A caller that wants an
// empty table for an object without animations clears it first.
void Vantrix3dAPI::readAnimations(GraphObject*, int, Table*) {}

void Vantrix3dAPI::readAnimation(GraphObject*, int, const char*, Table*) {}

void Vantrix3dAPI::writeAnimations(GraphObject*, int, Table*, TransientObject*) {}

void Vantrix3dAPI::writeAnimation(GraphObject*, int, const char*, Table*, TransientObject*) {}

void Vantrix3dAPI::getAniRotAxis(GraphObject*, DCoordinate3d& axis) {
    // The axis is given a fresh default value, so the caller needs no starting value here. The
    // rotation centre is treated alike, but the position, scale and caption getters write nothing.
    axis = {};
}

void Vantrix3dAPI::setAniRotAxis(GraphObject*, const DCoordinate3d&) {}

bool Vantrix3dAPI::isAniRotAxisOwned(GraphObject*) {
    return false;
}

void Vantrix3dAPI::getAniRotCenter(GraphObject*, DCoordinate3d& centre) {
    centre = {};
}

void Vantrix3dAPI::setAniRotCenter(GraphObject*, const DCoordinate3d&) {}

bool Vantrix3dAPI::isAniRotCenterOwned(GraphObject*) {
    return false;
}

bool Vantrix3dAPI::areSelfAnimationsOwned(GraphObject*) {
    return false;
}

bool Vantrix3dAPI::areCameraAnimationsOwned(GraphObject*) {
    return false;
}

// Zero with no sign of failure: the number does not show whether an animation of that name exists.
// hasAnimation answers that question.
double Vantrix3dAPI::scheduleCameraAnimation(GraphObject*, const char*, bool) {
    return 0;
}

double Vantrix3dAPI::scheduleSelfAnimation(GraphObject*, const char*, bool) {
    return 0;
}

void Vantrix3dAPI::scheduleRotation(GraphObject*, int, double, double, double) {}

void Vantrix3dAPI::scheduleTranslation(GraphObject*, int, const DCoordinate3d&,
                                       const DCoordinate3d&, double) {}

bool Vantrix3dAPI::startNextSelfAnimationBlock(GraphObject*) {
    return false;
}

// False ends a loop that deletes blocks for as long as one was deleted; with true such a loop
// would never stop. deleteAllAnimationBlocks gives the same answer, as there is nothing to delete.
bool Vantrix3dAPI::deleteNextAnimationBlock(GraphObject*, int) {
    return false;
}

bool Vantrix3dAPI::deleteAllAnimationBlocks(GraphObject*, int) {
    return false;
}

// Negative so that it cannot be mistaken for a duration; 0 would read as an animation that is over
// at once. A caller that adds up times must leave this value out, or a sum of 5 and 3 seconds
// would drop from 8 to 7.
double Vantrix3dAPI::calculateEstimatedAnimationTime(GraphObject*, int, bool) {
    return -1;
}

bool Vantrix3dAPI::playAnimations(GraphObject*, int) {
    return false;
}

bool Vantrix3dAPI::pauseAnimations(GraphObject*, int, double) {
    return false;
}

void Vantrix3dAPI::resetAnimations(GraphObject*, int) {}
bool Vantrix3dAPI::doesShowContent(GraphObject*) {
    return false;
}

bool Vantrix3dAPI::isContentShowingOwned(GraphObject*) {
    return false;
}

void Vantrix3dAPI::showContent(GraphObject*, bool) {}

bool Vantrix3dAPI::isObjectInternalityOwned(GraphObject*) {
    return false;
}

bool Vantrix3dAPI::getGraphicSettingsInheritance(GraphObject*) {
    return false;
}

void Vantrix3dAPI::setGraphicSettingsInheritance(GraphObject*, bool) {}

bool Vantrix3dAPI::getVisibleGraphicsInheritance(GraphObject*) {
    return false;
}

void Vantrix3dAPI::setVisibleGraphicsInheritance(GraphObject*, bool) {}

// The functions that create basic shapes answer alike with -1, which is what getGraphicIndex
// reports too. The caller tests it before it gives the new graphic a material or a position.
int Vantrix3dAPI::createPGCuboid(GraphObject*, const char*, const DCoordinate3d&,
                                 const DCoordinate3d&) {
    return -1;
}

int Vantrix3dAPI::createPGBox(GraphObject*, const char*, const DCoordinate3d&,
                              const DCoordinate3d&) {
    return -1;
}

int Vantrix3dAPI::createPGFrustum(GraphObject*, const char*, const DCoordinate3d&, double, double,
                                  double, double) {
    return -1;
}

int Vantrix3dAPI::createPGSphere(GraphObject*, const char*, const DCoordinate3d&, double) {
    return -1;
}

int Vantrix3dAPI::createPGText(GraphObject*, const char*, const DCoordinate3d&, const char*,
                               double) {
    return -1;
}

int Vantrix3dAPI::createPGTexturedPlate(GraphObject*, const char*, const DCoordinate3d&,
                                        const char16_t*, int, const std::array<double, 2>&, double,
                                        bool, const std::array<double, 2>&) {
    return -1;
}

int Vantrix3dAPI::createIndexedFaceSet(GraphObject*, const char*, const DCoordinate3d&,
                                       const std::vector<DCoordinate3d>&,
                                       const std::vector<std::vector<std::int32_t>>&,
                                       std::uint32_t) {
    return -1;
}

// Differs from the form above only in the last argument, a vector of 32-bit values in place of a
// single one. A plain number selects the single form, because a vector is not made implicitly from
// a size.
int Vantrix3dAPI::createIndexedFaceSet(GraphObject*, const char*, const DCoordinate3d&,
                                       const std::vector<DCoordinate3d>&,
                                       const std::vector<std::vector<std::int32_t>>&,
                                       const std::vector<std::uint32_t>&) {
    return -1;
}

int Vantrix3dAPI::createIndexedLineSet(GraphObject*, const char*, const DCoordinate3d&,
                                       const std::vector<DCoordinate3d>&,
                                       const std::vector<std::vector<std::int32_t>>&,
                                       std::uint32_t) {
    return -1;
}

void Vantrix3dAPI::deletePlainGraphics(GraphObject*) {}

// The string stays as the caller passed it, so a message built from it after a false result is
// empty unless the caller wrote something there before.
bool Vantrix3dAPI::exchangeGraphics(GraphObject*, const char16_t*, bool, std::string&) {
    return false;
}

void Vantrix3dAPI::flattenGraph(GraphObject*) {}

void Vantrix3dAPI::pruneTinyGraphics(GraphObject*, double) {}

// Takes the members by index; the form below takes them by name. An empty braced list fits both
// and does not compile, so an empty selection has to be passed as a typed vector. The -1 says that
// no group was made and there is no index to go on with.
int Vantrix3dAPI::groupGraphics(GraphObject*, const GraphicPath&, const std::vector<int>&) {
    return -1;
}

int Vantrix3dAPI::groupGraphics(GraphObject*, const GraphicPath&, const std::vector<std::string>&) {
    return -1;
}

// Zero instead of -1, in contrast to groupGraphics. A caller that tests only for a negative result
// will not notice here that nothing was ungrouped.
int Vantrix3dAPI::ungroupGraphic(GraphObject*, const GraphicPath&) {
    return 0;
}

void Vantrix3dAPI::optimizeGraphic_flattenStructure(GraphObject*, const GraphicPath&) {}

void Vantrix3dAPI::optimizeGraphic_pruneTinyGraphics(GraphObject*, const GraphicPath&, double) {}

void Vantrix3dAPI::optimizeGraphic_VisibilityFilter(GraphObject*, const GraphicPath&, int, int,
                                                    bool) {}

void Vantrix3dAPI::optimizeGraphic_reduceGroupLevels(GraphObject*, const GraphicPath&) {}

void Vantrix3dAPI::attachCameraInActiveView(GraphObject*) {}

void Vantrix3dAPI::detachCameraInActiveView() {}

void Vantrix3dAPI::openObjectInNewWindow(GraphObject*) {}

void Vantrix3dAPI::openObjectInNewWindow(GraphObject*, const std::vector<GraphObject*>&, bool) {}

// Asked before openObjectInNewWindow, which returns nothing and so cannot report that no window
// appeared. It fits hasOpenWindow, which is false as well, and a command tied to this answer stays
// disabled.
bool Vantrix3dAPI::canOpenNewWindow() {
    return false;
}

void Vantrix3dAPI::closeWindow(NwObj*) {}

void Vantrix3dAPI::closeAllWindows() {}

void Vantrix3dAPI::selectCameraMark(const char*) {}

void Vantrix3dAPI::configureView(const DCoordinate3d&, double, double, GraphObject*) {}

// A bitmap would belong to the caller through the unique_ptr; null means that no picture could be
// made. The caller tests the pointer before saving or drawing, and the requested size and the two
// optional coordinates are not looked at.
std::unique_ptr<IconBitmap>
Vantrix3dAPI::getSceneBitmap(GraphObject*, int, int, const DCoordinate3d*, const DCoordinate3d*) {
    return nullptr;
}

void Vantrix3dAPI::animateCamera(const char*, double) {}

void Vantrix3dAPI::recordVideo(const char16_t*) {}

void Vantrix3dAPI::pauseVideo() {}

void Vantrix3dAPI::finishVideo() {}

// Switching rendering off and on again keeps no counter or flag here. Callers still pair the two
// calls on each path out of their work, including early returns, because an installed engine may
// act on them.
void Vantrix3dAPI::disableRenderingIn3DViews() {}

void Vantrix3dAPI::reenableRenderingIn3DViews() {}
