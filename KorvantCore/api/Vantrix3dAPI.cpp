#include "KorvantCore/api/Vantrix3dAPI.h"

#include "KorvantCore/objects/GraphObjectRecord.h"
#include "KorvantCore/objects/NwObjFolder.h"

namespace {

Vantrix3dAPI* engine3D = nullptr;

} // namespace

Vantrix3dAPI::~Vantrix3dAPI() = default;

Vantrix3dAPI* Vantrix3dAPI::installed() {
    return engine3D;
}

void Vantrix3dAPI::install(Vantrix3dAPI* engine) {
    engine3D = engine;
}

Vantrix3dAPI* Vantrix3dAPI::startedForModel() {
    const NwObjFolder* root = NwObjFolder::rootFolder();
    return engine3D && root && GraphObjectRecord::find(root) ? engine3D : nullptr;
}

void Vantrix3dAPI::doDelayedInitialization() {}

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

void Vantrix3dAPI::link2D3DObjectsInMergeFolder(NwObj**, int) {}

bool Vantrix3dAPI::saveModel(const char16_t*, const AES_Password&) {
    return false;
}

bool Vantrix3dAPI::saveObject(GraphObject*, const char16_t*) {
    return false;
}

void Vantrix3dAPI::savePreview(const char16_t*) {}

void Vantrix3dAPI::applyAllMUMeasurements() {}

void Vantrix3dAPI::blockProgressBar(bool) {}

void Vantrix3dAPI::registerEventController(EventCtl*) {}

void Vantrix3dAPI::unregisterEventController(EventCtl*) {}

bool Vantrix3dAPI::isEventControllerRegistered(const EventCtl*) {
    return false;
}

void Vantrix3dAPI::simulationReset(EventCtl*) {}

void Vantrix3dAPI::refreshAnimation(EventCtl*, int, int, double) {}

void Vantrix3dAPI::doAnimationStep(EventCtl*, double) {}

void Vantrix3dAPI::doAnimationSteps(bool) {}

void Vantrix3dAPI::captureVideoFrame(EventCtl*, double) {}

void Vantrix3dAPI::resetClipboard() {}

bool Vantrix3dAPI::hasOpenWindow() {
    return false;
}

void Vantrix3dAPI::closeWindows() {}

bool Vantrix3dAPI::canOpenNewWindow() {
    return false;
}

void Vantrix3dAPI::refreshViews() {}

void Vantrix3dAPI::updateViews() {}

void Vantrix3dAPI::notifyToolboxButtonChange() {}

void Vantrix3dAPI::notifyModelSettingsChanged() {}

bool Vantrix3dAPI::has3DObject(NwObj*) {
    return false;
}

void Vantrix3dAPI::refreshObject(NwObj*, bool) {}

void Vantrix3dAPI::renameObject(NwObj*) {}

void Vantrix3dAPI::createSensor(NwObj*, std::int32_t, int, double, bool) {}

void Vantrix3dAPI::moveSensor(NwObj*, std::int32_t, int, double, bool) {}

void Vantrix3dAPI::deleteSensor(NwObj*, std::int32_t, int, bool) {}

bool Vantrix3dAPI::graphicsMeasures(NwObj*, std::array<double, 3>&, std::array<double, 3>&) {
    return false;
}

bool Vantrix3dAPI::isExtrusionObject(NwObj*) {
    return false;
}

void Vantrix3dAPI::setPolycurve(NwObj*, const PolycurveData&) {}

void Vantrix3dAPI::inheritPolycurve(NwObj*) {}

void Vantrix3dAPI::setRotationCenter(NwObj*, const DCoordinate3d&) {}

void Vantrix3dAPI::setWidth(NwObj*, double, bool) {}

void Vantrix3dAPI::inheritWidth(NwObj*) {}

void Vantrix3dAPI::setBaseHeight(NwObj*, double, bool) {}

void Vantrix3dAPI::inheritBaseHeight(NwObj*) {}

bool Vantrix3dAPI::getWorldCoordinate(NwObj*, FCoordinate3D&) {
    return false;
}

void Vantrix3dAPI::getStairsPaths(NwObj*, std::vector<FCoordinate3DPair>&) {}

void Vantrix3dAPI::showSankeyFlows(NwObj*, std::uint32_t, const float*, std::int32_t) {}

void Vantrix3dAPI::hideSankeyFlows(NwObj*) {}

void Vantrix3dAPI::deleteSankeyFlows(NwObj*) {}

void Vantrix3dAPI::removeFlows(NwObj*, std::int32_t) {}

void Vantrix3dAPI::createMovableInstance(const char*, std::int32_t, NwObj*, NwObj*, GraphObject*,
                                         GraphObject*, int) {}

void Vantrix3dAPI::deleteObject(GraphObject*, bool) {}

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

bool Vantrix3dAPI::getFootpathWorldCoordinates(NwObj*, std::vector<FCoordinate3D>&) {
    return false;
}

void Vantrix3dAPI::computeBarredAreas(NwObj*, ContourVector&, std::int32_t,
                                      const std::vector<FCoordinate3D>&) {}
