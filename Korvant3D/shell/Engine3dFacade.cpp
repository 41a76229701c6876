/*
 * Carries the simulation core's calls into the 3D engine. A typical call finds the 3D object of a
 * core object or takes it directly, does nothing or answers a default when it is missing or of the
 * wrong kind, changes one setting and asks the views to draw. Settings go through ObjectSetting
 * handles, which test false when the object lacks the setting. The model's root, the record of a
 * kept stored part and one profile generator are shared between calls; answers given as pointers
 * or references to static buffers hold until the next call of the same function.
 */
#include "Korvant3D/shell/Engine3dFacade.h"

#include "Korvant3D/animation/AnimationContexts.h"
#include "Korvant3D/animation/CameraFlights.h"
#include "Korvant3D/animation/VisualAttributesList.h"
#include "Korvant3D/dialogs/CameraMarks.h"
#include "Korvant3D/dialogs/DlgEditSegmentTime.h"
#include "Korvant3D/dialogs/DlgGridSettings.h"
#include "Korvant3D/dialogs/DlgObjProperties.h"
#include "Korvant3D/dialogs/DlgStructure3D.h"
#include "Korvant3D/model/Attr.h"
#include "Korvant3D/model/AttrCameraDataArray.h"
#include "Korvant3D/model/AttrIndexedAnimations.h"
#include "Korvant3D/model/AttrObjectNamePairIndexedAnimations.h"
#include "Korvant3D/model/AttrStringArray.h"
#include "Korvant3D/model/Attribute.h"
#include "Korvant3D/model/Attribute_Bool.h"
#include "Korvant3D/model/Attribute_Coordinate.h"
#include "Korvant3D/model/Attribute_Int.h"
#include "Korvant3D/model/Attribute_ObjectLink.h"
#include "Korvant3D/model/Attribute_Real.h"
#include "Korvant3D/model/Attribute_Rotation.h"
#include "Korvant3D/model/Attribute_Vector.h"
#include "Korvant3D/model/Clipboard.h"
#include "Korvant3D/model/DisplayObject.h"
#include "Korvant3D/model/EngineStrings.h"
#include "Korvant3D/model/ExchangableObjectLink.h"
#include "Korvant3D/model/FlowObject.h"
#include "Korvant3D/model/GenObjLink.h"
#include "Korvant3D/model/GraphObject.h"
#include "Korvant3D/model/GraphicChangeScope.h"
#include "Korvant3D/model/GraphicDeletion.h"
#include "Korvant3D/model/GraphicGroupCreation.h"
#include "Korvant3D/model/GraphicGrouping.h"
#include "Korvant3D/model/GraphicOf.h"
#include "Korvant3D/model/GraphicsExchange.h"
#include "Korvant3D/model/MUAnimationAreaGeometry.h"
#include "Korvant3D/model/MUGraphicMeasure.h"
#include "Korvant3D/model/MUPlaceGrid.h"
#include "Korvant3D/model/ModelStorage3D.h"
#include "Korvant3D/model/MovableObject.h"
#include "Korvant3D/model/Network3D.h"
#include "Korvant3D/model/NwObjFolder3D.h"
#include "Korvant3D/model/ObjectBlockProgress.h"
#include "Korvant3D/model/ObjectClipboard.h"
#include "Korvant3D/model/ObjectFile3D.h"
#include "Korvant3D/model/ObjectSetting.h"
#include "Korvant3D/model/PrimitiveGraphics.h"
#include "Korvant3D/model/ResolveConflictsAfterReconnect.h"
#include "Korvant3D/model/RootObject.h"
#include "Korvant3D/model/SpecInterface.h"
#include "Korvant3D/model/StationaryObject.h"
#include "Korvant3D/model/ToolboxObject.h"
#include "Korvant3D/model/ViewpointTable.h"
#include "Korvant3D/objects/ClassFromScratch.h"
#include "Korvant3D/objects/Connector3D.h"
#include "Korvant3D/objects/CrossingObject.h"
#include "Korvant3D/objects/ExtrusionObject.h"
#include "Korvant3D/objects/Interface3D.h"
#include "Korvant3D/objects/ProfileContours.h"
#include "Korvant3D/objects/Robot.h"
#include "Korvant3D/objects/RobotMotion.h"
#include "Korvant3D/objects/Store.h"
#include "Korvant3D/objects/Worker.h"
#include "Korvant3D/pages/CPropPageExtrusion.h"
#include "Korvant3D/scene/GraphicGroups.h"
#include "Korvant3D/scene/GraphicSimplification.h"
#include "Korvant3D/scene/KvGraphic.h"
#include "Korvant3D/scene/KvGroupSimplifier.h"
#include "Korvant3D/scene/KvObject.h"
#include "Korvant3D/scene/KvPath.h"
#include "Korvant3D/scene/KvStructureSimplifier.h"
#include "Korvant3D/scene/KvTinyGraphicsSimplifier.h"
#include "Korvant3D/scene/KvVisibilitySimplifier.h"
#include "Korvant3D/scene/NodeMaterials.h"
#include "Korvant3D/scene/NodeNames.h"
#include "Korvant3D/scene/NodePropertyKeys.h"
#include "Korvant3D/scene/NodeTransforms.h"
#include "Korvant3D/scene/OptView.h"
#include "Korvant3D/scene/OptViewList.h"
#include "Korvant3D/scene/PictureGraphics.h"
#include "Korvant3D/scene/PointClouds.h"
#include "Korvant3D/scene/SankeyFlowRecords.h"
#include "Korvant3D/scene/SceneNodeFunctions.h"
#include "Korvant3D/scene/SceneNodeTypes.h"
#include "Korvant3D/scene/TextBoards.h"
#include "Korvant3D/scene/VectorArithmetic.h"
#include "Korvant3D/scene/VectorOperations.h"
#include "Korvant3D/shell/CVx3dFrm.h"
#include "Korvant3D/shell/GraphicImporter.h"
#include "Korvant3D/shell/VideoRecording.h"
#include "Korvant3D/shell/ViewPreviewImage.h"
#include "KorvantCore/api/GraphicPath.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantCore/api/VantrixAPI3D.h"
#include "KorvantCore/graphics/PolycurveData.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/units/TokenMeasurements.h"
#include "KorvantCore/util/NameCompare.h"
#include "KorvantCore/util/PathVar.h"
#include "platform/jt/JtStdException.h"
#include "platform/jt/JtString.h"

#include <QString>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// May run more than once: the flag keeps the node types from being registered twice, and a
// registration that failed is tried again on the next call.
void Engine3dFacade::doDelayedInitialization() {
    GraphObject::numberClasses();
    initPropertyKeys();
    if (!typesRegistered_)
        typesRegistered_ = registerSceneNodeTypes();
}

void Engine3dFacade::terminate3D() {
    delete currentSpec;
    SankeyFlowRecords::engineRecords().deleteAllFlowRecords();
    if (typesRegistered_)
        unregisterSceneNodeTypes();
    // Cleared so that a later doDelayedInitialization registers the types again.
    typesRegistered_ = false;
    // The keys go last: the scene nodes read them to the end.
    releasePropertyKeys();
}

// The first call for a model makes the root and remembers the caller's flag; while a root exists,
// a further call merely links it to the given folder. False means that no root could be made.
bool Engine3dFacade::initializeModel(NwObj* rootFolder, bool& modelFlag) {
    if (!currentRoot) {
        storedPartKept_ = false;
        modelFlag_ = &modelFlag;
        // The result is not kept here, since the later calls reach the interface through
        // currentSpec. It outlives the model: close3D leaves it and terminate3D deletes it.
        if (!currentSpec)
            new SpecInterface;
        RootObject::createRoot(false);
    }
    if (!currentRoot)
        return false;
    currentRoot->linkCoreObject(rootFolder, false);
    return true;
}

// Links the root once more to the core object it already has, now with the second argument true. A
// root that initializeModel has not linked is left alone.
void Engine3dFacade::connect3D() {
    if (currentRoot && currentRoot->coreObject())
        currentRoot->linkCoreObject(currentRoot->coreObject(), true);
}

void Engine3dFacade::rework3DModel() {
    if (currentRoot)
        currentRoot->repairTree();
}

// The order runs from what points at the model to the model itself: flow records, animation state,
// windows, then the root. Deleting the root earlier would leave windows showing objects that are
// gone.
void Engine3dFacade::close3D() {
    storedPartKept_ = false;
    if (!currentSpec)
        return;
    // The records point at the core's diagrams and lines, which close with the model.
    SankeyFlowRecords::engineRecords().deleteAllFlowRecords();
    AnimationContexts::clearDefaultContext();
    // No window shows the objects that go now: each closes, and goes at once rather than
    // later.
    closeAllWindows();
    // The list is copied because a frame's destructor takes it out of the list that frames()
    // answers; walking that list itself would lose its place.
    const std::vector<CVx3dFrm*> closing = CVx3dFrm::frames();
    for (CVx3dFrm* frame3d : closing)
        delete frame3d;
    delete currentRoot;
    // With the pointer cleared the next initializeModel makes a new root, and the camera marks
    // reloaded below find no model.
    currentRoot = nullptr;
    CameraMarks::engine().reload();
}

int Engine3dFacade::importGraphic(GraphObject* object, const char* groupName,
                                  const DCoordinate3d& basePoint, const char16_t* path,
                                  bool yUpToZUp, bool moveContentToZero) {
    // -1 answers a missing object or path; otherwise the answer is the importer's own.
    if (!object || !path)
        return -1;
    return GraphicImporter::importWithProgress(JtString(path).toUtf8(), *object, basePoint,
                                               yUpToZUp, moveContentToZero, groupName);
}

void Engine3dFacade::edit3DProperties(GraphObject* object) {
    DlgObjProperties::openPropertiesDialog(object);
}

void Engine3dFacade::showStructure(GraphObject* object) {
    DlgStructure3D::openStructureDialog(object);
}

void Engine3dFacade::resetClipboard() {
    if (Clipboard* clipboard = ObjectClipboard::clipboardOf(currentRoot))
        clipboard->clear();
}

void Engine3dFacade::notifyToolboxButtonChange() {
    ToolboxObject::takeCoreChoice();
}

void Engine3dFacade::blockProgressBar(bool block) {
    ObjectBlockProgress::block(block);
}

// Flow diagrams.
void Engine3dFacade::showSankeyFlows(NwObj* diagram, std::uint32_t color, const float* lines,
                                     std::int32_t count) {
    SankeyFlowRecords& records = SankeyFlowRecords::engineRecords();
    // Lines are added only when some are given. A call without them shows what is already recorded
    // for the diagram, so a change of colour needs no new lines.
    if (lines && count > 0)
        records.addFlowRecord(diagram, lines, count);
    records.showFlowRecord(diagram, color);
}

void Engine3dFacade::hideSankeyFlows(NwObj* diagram) {
    SankeyFlowRecords::engineRecords().hideFlowRecord(diagram);
}

void Engine3dFacade::deleteSankeyFlows(NwObj* diagram) {
    SankeyFlowRecords::engineRecords().deleteFlowRecord(diagram);
}

namespace {

// Answers false for null, so that callers can ask about a missing end without a test of their own.
bool isInterfaceObject(const GraphObject* object) {
    return object && object->isKindOf(Interface3D::myClass);
}

// The chain includes the object itself and ends with it; null gives an empty chain. It is
// collected upwards and then reversed, so that two chains can be compared from the top.
std::vector<GraphObject*> ancestorsFromTop(GraphObject* object) {
    std::vector<GraphObject*> chain;
    for (GraphObject* o = object; o; o = o->parent())
        chain.push_back(o);
    std::reverse(chain.begin(), chain.end());
    return chain;
}

// The chains root, A, B and root, A, C agree in two places, so A is answered. When one object lies
// above the other, it is itself the answer; objects under different tops have none.
GraphObject* deepestCommonAncestor(GraphObject* a, GraphObject* b) {
    const std::vector<GraphObject*> fromA = ancestorsFromTop(a);
    const std::vector<GraphObject*> fromB = ancestorsFromTop(b);
    GraphObject* common = nullptr;
    for (std::size_t i = 0; i < fromA.size() && i < fromB.size() && fromA[i] == fromB[i]; ++i)
        common = fromA[i];
    return common;
}

// An interface of a frame that hides its content stands for the frame: the flow meets what
// shows.
GraphObject* visibleEnd(GraphObject* end) {
    if (!isInterfaceObject(end))
        return end;
    GraphObject* frame = end->parent();
    const ObjectSetting<Attribute_Bool> shows(frame, GraphObject::showContentAttribute);
    // A frame that lacks the setting counts as hiding its content. An interface without a parent
    // stays the end itself.
    return frame && !(shows && shows.value()) ? frame : end;
}

// Looks at the direct children alone and compares names without regard to case; the first match is
// taken.
FlowObject* flowGroupIn(GraphObject& home, const std::string& name) {
    for (GraphObject* child = home.firstChild(); child; child = child->nextSibling())
        if (child->isKindOf(FlowObject::myClass) &&
            compareNamesNoCase(child->getName(), name.c_str()) == 0)
            return static_cast<FlowObject*>(child);
    return nullptr;
}

void removeFlowGroups(GraphObject& object, std::int32_t layer) {
    for (GraphObject* child = object.firstChild(); child;) {
        // The next sibling is read first, because the child may be deleted below. A matching group
        // goes whole, without a search inside it; any other child is searched in turn.
        GraphObject* next = child->nextSibling();
        if (child->isKindOf(FlowObject::myClass) &&
            FlowObject::nameHoldsLayer(child->getName(), layer))
            child->deleteObject();
        else
            removeFlowGroups(*child, layer);
        child = next;
    }
}

} // namespace

// Adds one flow between two ends to the flow group of its layer and colour, which is made when the
// chosen home does not hold it yet. False when an end has no 3D object or no home can be found.
bool Engine3dFacade::addFlowGraphic(NwObj* from, bool fromLane, double fromPosition, NwObj* to,
                                    bool toLane, double toPosition, double width,
                                    std::int32_t layer, std::uint32_t colour, double height) {
    // Written as a negation so that a width that is not a number is refused along with zero and
    // negative ones.
    if (!(width > 0) || !from || !to)
        return false;
    GraphObject* source = graphicOf(from);
    GraphObject* target = graphicOf(to);
    if (!source || !target)
        return false;
    GraphObject* a = source->parent();
    GraphObject* b = target->parent();
    GraphObject* home = nullptr;
    // With an end that is no interface, the flow lives beside that end; the source's parent wins
    // when neither is one. Ends in different places are then swapped for what shows of them. A
    // flow from an interface of frame F to a station in frame G thus lives in G and starts at F
    // itself if F hides its content.
    if (!isInterfaceObject(source) || !isInterfaceObject(target)) {
        home = isInterfaceObject(source) ? b : a;
        if (a != b) {
            source = visibleEnd(source);
            target = visibleEnd(target);
        }
    } else {
        // Two interfaces of one frame keep their flow in that frame; those of different frames
        // keep it in the deepest object that holds both frames.
        home = a == b ? a : deepestCommonAncestor(a, b);
    }
    if (!home)
        return false;
    // The name is the key of the group: flows of the same layer and colour in one home share it.
    // The height is used only when the group is made, so an existing group keeps its own.
    const std::string name = FlowObject::groupName(layer, colour);
    FlowObject* group = flowGroupIn(*home, name);
    if (!group)
        group = FlowObject::createFlowObject(home, name.c_str(), height, colour);
    return group->addFlow(width, source, fromLane, fromPosition, target, toLane, toPosition);
}

// Given a flow group of the layer, this removes just that group. Given any other object, it
// removes the layer's groups at any depth below it.
void Engine3dFacade::removeFlows(NwObj* object, std::int32_t layer) {
    GraphObject* graphic = graphicOf(object);
    if (!graphic)
        return;
    if (graphic->isKindOf(FlowObject::myClass) &&
        FlowObject::nameHoldsLayer(graphic->getName(), layer)) {
        graphic->deleteObject();
        return;
    }
    removeFlowGroups(*graphic, layer);
    OptViewList::requestFullRedraw();
}

bool Engine3dFacade::saveModel(const char16_t* path, const AES_Password& password) {
    if (!path)
        return false;
    // Rendering stays paused until the method returns, so that no view draws while the model is
    // being written.
    const OptViewList::RenderingPaused paused;
    // loadModel sets this when it could not read the stored part but it was kept. Writing now
    // would replace that part with a model that lacks its content, so the save ends here and still
    // reports success.
    if (storedPartKept_)
        return true;
    // The model remembers its open 3D windows.
    if (auto* root = dynamic_cast<RootObject*>(currentRoot))
        CVx3dFrm::storeOpenWindows(*root);
    return ModelStorage3D::saveModel3D(std::u16string(path), password);
}

void Engine3dFacade::savePreview(const char16_t* path) {
    if (path)
        ViewPreviewImage::writePreviewImage(std::u16string(path));
}

bool Engine3dFacade::loadModel(const char16_t* path, bool) {
    // Needs initializeModel to have run, as it is what makes the interface tested here.
    if (!path || !currentSpec)
        return false;
    const bool read = ModelStorage3D::loadModel3D(std::u16string(path));
    if (read) {
        resolveConflictsAfterReconnect();
        // Runs after the conflicts are resolved and only for a model that was read. The folder
        // test is what makes the cast below valid.
        if (ModelStorage3D::holdsArmFramedMUPaths() && NwObjFolder3D::isFolder(currentRoot))
            ModelStorage3D::takeMUPathsIntoOwnFrames(*static_cast<NwObjFolder3D*>(currentRoot));
    }
    // Set anew by each load that gets this far: a successful read clears it, so that the next save
    // writes again.
    storedPartKept_ = !read && ModelStorage3D::lastFound() == ModelStorage3D::Found::kept;
    CameraMarks::engine().reload();
    return read;
}

bool Engine3dFacade::saveObject(GraphObject* object, const char16_t* path) {
    return path && ObjectFile3D::saveObject3D(std::u16string(path), false, object);
}

void Engine3dFacade::editDefaultGridSettings(GridConfigurationData& grid) {
    DlgGridSettings::openGridSettingsDialog(&grid);
}

// Takes the same way as saveObject and differs in the second argument; a missing path gives false
// in both.
bool Engine3dFacade::exportAsS3D(GraphObject* object, const char16_t* path) {
    return path && ObjectFile3D::saveObject3D(std::u16string(path), true, object);
}

bool Engine3dFacade::loadObject(const char16_t* path) {
    return path && ObjectFile3D::loadObject3D(std::u16string(path));
}

bool Engine3dFacade::load3DBasicObj(const char16_t* path, NwObj* object, NwObj* target,
                                    const char* name) {
    return path && ObjectFile3D::loadBasicObject3D(std::u16string(path), object, target, name);
}

void Engine3dFacade::renameLoadedObject(const char* relativePath, const char* name) {
    ObjectFile3D::renameLoadedObject3D(relativePath, name);
}

void Engine3dFacade::adoptObjectsWithoutNameConflicts() {
    ObjectFile3D::adoptLoadedObjects3D();
}

void Engine3dFacade::mergeObject(const char* loadedPath, const char* targetPath, bool targetExists,
                                 bool replace) {
    ObjectFile3D::mergeLoadedObject3D(loadedPath, targetPath, targetExists, replace);
}

void Engine3dFacade::loadObjectFinished(bool succeeded) {
    ObjectFile3D::finishObjectLoad3D(succeeded);
    // The loaded objects may have renamed what the views show: the frames are captioned anew.
    for (OptView* view : OptViewList::views())
        view->clearCaptionSet();
}

// Animation.

namespace {

// A unit instance hanging anywhere but in a folder.
bool isUnitInstanceOutsideFolders(const GraphObject& object) {
    // A real origin tells an instance from a class. An object without a parent is not counted,
    // since it hangs nowhere.
    return object.isKindOf(MovableObject::myClass) && object.hasRealOrigin() && object.parent() &&
           !object.parent()->isKindOf(NwObjFolder3D::myClass);
}

// Every unit instance hanging anywhere but in a folder moves under "Heap".
void parkAllUnits() {
    if (!currentRoot)
        return;
    // The units are gathered first and moved after the walk, because moving one changes the tree
    // being walked. They are held through links, and a link whose unit is gone by then answers
    // null and is passed over.
    std::vector<std::unique_ptr<GenObjLink<GraphObject>>> parked;
    GraphObject::visitChildren(
        currentRoot,
        [&](GraphObject* object) {
            if (isUnitInstanceOutsideFolders(*object))
                parked.push_back(std::make_unique<GenObjLink<GraphObject>>(object));
            return true;
        },
        false);
    // The heap is asked for only when there is something to park, and units that already lie in it
    // are left where they are.
    GraphObject* heap = parked.empty() ? nullptr : AnimationContexts::heapObject();
    for (const auto& link : parked)
        if (GraphObject* unit = link->object(); unit && heap && unit->parent() != heap)
            unit->setParent(heap);
    OptViewList::requestRedraw();
}

// The units under "Heap" forget where they were, so that the next pass places them afresh.
void refreshContext(AnimationContext& context, double time) {
    if (const GraphObject* heap = AnimationContexts::findHeapObject())
        for (int i = 0; i < context.unitCount(); ++i)
            if (UnitAnimationRecord* record = context.unitRecord(i); record->unit->parent() == heap)
                record->forgetLocation();
    // Also runs without a heap; then no unit forgets its place and the context just goes to the
    // time.
    context.stepTo(time);
}

} // namespace

void Engine3dFacade::registerEventController(EventCtl* controller) {
    AnimationContexts::registerEventController(controller);
}

void Engine3dFacade::unregisterEventController(EventCtl* controller) {
    AnimationContexts::unregisterEventController(controller);
}

bool Engine3dFacade::isEventControllerRegistered(const EventCtl* controller) {
    return AnimationContexts::isEventControllerRegistered(controller);
}

// Clears the context of this one controller: its queues, its camera animations and the chains of
// them. The scene itself stays as it is apart from the redraw.
void Engine3dFacade::simulationReset(EventCtl* controller) {
    AnimationContext& context = AnimationContexts::forController(controller);
    context.resetSelfQueues();
    context.cameraAnimations().clear();
    context.cameraChains().clear();
    OptViewList::requestRedraw();
}

void Engine3dFacade::refreshAnimation(EventCtl* controller, int unitChange, int iconChange,
                                      double time) {
    // A unit change of 1 parks the units; a 2 for units or icons places them afresh. With 1 and 2
    // together both run in this order, so the refresh already finds the parked units in the heap
    // and makes them forget their places.
    if (unitChange == 1)
        parkAllUnits();
    if (unitChange == 2 || iconChange == 2)
        refreshContext(AnimationContexts::forController(controller), time);
}

void Engine3dFacade::doAnimationStep(EventCtl* controller, double time) {
    AnimationContexts::forController(controller).stepTo(time);
}

void Engine3dFacade::doAnimationSteps(bool allContexts) {
    if (!allContexts) {
        // The default context belongs to no controller and so runs by real time rather than by a
        // simulation's clock.
        AnimationContexts::defaultContext().stepTo(AnimationContexts::realTime());
        return;
    }
    for (int slot = 0; slot < AnimationContexts::count(); ++slot) {
        // Each context is stepped to the time it already has: its objects are placed again without
        // the time moving on.
        AnimationContext& context = AnimationContexts::at(slot);
        context.stepTo(context.currentTime());
    }
}

void Engine3dFacade::advanceTestAnimation(double seconds) {
    CameraFlights::engine().advance(seconds);
}

void Engine3dFacade::captureVideoFrame(EventCtl* controller, double time) {
    if (!VideoRecording::recording())
        return;
    // With a controller the scene is first brought to the frame's time and the views refreshed, so
    // that the picture shows that moment. Without one the frame takes what the views show now.
    if (controller) {
        AnimationContexts::forController(controller).stepTo(time);
        refreshViews();
    }
    VideoRecording::writeFrame(time);
}

// MU sizes.
bool Engine3dFacade::graphicsMeasures(NwObj* object, std::array<double, 3>& extents,
                                      std::array<double, 3>& bookingPoints) {
    // The two answers are written only on success; on false they keep what the caller had in them.
    GraphObject* graphic = graphicOf(object);
    TokenMeasurements measures;
    if (!graphic || !MUGraphicMeasure::measureGraphicAsMU(*graphic, measures))
        return false;
    extents = {measures.length, measures.width, measures.height};
    bookingPoints = {measures.bookPntLRel, measures.bookPntWRel, measures.bookPntHRel};
    return true;
}

void Engine3dFacade::applyAllMUMeasurements() {
    if (!currentRoot)
        return;
    // Instances show their class's graphic; the class speaks for them.
    GraphObject::visitChildren(
        currentRoot,
        [](GraphObject* object) {
            if (object->isKindOf(MovableObject::myClass) && object->coreObject() &&
                !static_cast<MovableObject*>(object)->isPlacedInstance())
                MUGraphicMeasure::remeasureIfStale(*object);
            return true;
        },
        false);
}

// Moving units.
void Engine3dFacade::createMovableInstance(const char* name, std::int32_t instanceNumber,
                                           NwObj* coreObject, NwObj* coreLocation, GraphObject*,
                                           GraphObject* source, int mode) {
    if (!source || !source->isKindOf(MovableObject::myClass))
        return;
    // Units that are not animated have no place in the shown scene, so the core's location is
    // dropped for the heap, unless it is the clipboard. A location without a 3D object leads to
    // the heap too, and without a heap no instance is made.
    GraphObject* location = graphicOf(coreLocation);
    if (location && !VantrixAPI::IsMUAnimation() && !location->isKindOf(Clipboard::myClass))
        location = nullptr;
    if (!location)
        location = AnimationContexts::heapObject();
    if (!location)
        return;
    // The copy is made beside its source and then moved by placeInstance to its real location,
    // together with its core object, name and number.
    auto* instance = static_cast<MovableObject*>(source->duplicate(source->parent(), mode, 1));
    MovableObject::placeInstance(location, instance, coreObject, name, instanceNumber);
}

void Engine3dFacade::deleteObject(GraphObject* object, bool redraw) {
    if (!object)
        return;
    object->unbindCoreObject();
    if (!redraw) {
        // While this object lives, the views' redraw requests are kept as they were, so the
        // changes made by the deletion add none.
        const OptViewList::KeptRedrawRequests kept;
        moveOutBoundDescendants(*object);
        object->deleteObject();
        return;
    }
    // Objects that the core places elsewhere are moved out first, because what still hangs below
    // the object goes with it. The redraw is requested before the deletion, as the test for it
    // reads the object's origin and parent.
    moveOutBoundDescendants(*object);
    // A unit leaves the scene alone; anything else may change what the views keep of it.
    if (isUnitInstanceOutsideFolders(*object))
        OptViewList::requestRedraw();
    else
        OptViewList::requestFullRedraw();
    object->deleteObject();
}

// Connectors.
namespace {

// Null for anything that is not a connector, so the connector calls below quietly ignore other
// objects.
Connector3D* asConnector(GraphObject* object) {
    return object && object->isKindOf(Connector3D::myClass) ? static_cast<Connector3D*>(object)
                                                            : nullptr;
}

} // namespace

void Engine3dFacade::createConnectorInstance(const char* name, NwObj* coreObject,
                                             const NwArcParam& arc, GraphObject* network,
                                             GraphObject* origin, GraphObject* source, int mode) {
    // A missing source is allowed and starts a new class, but a source of another kind is refused,
    // as is a parent that is not a frame.
    if ((source && !asConnector(source)) || !network || !network->isKindOf(Network3D::myClass))
        return;
    // Without a class to copy the connector starts a connector class of its own.
    auto* connector =
        source ? static_cast<Connector3D*>(source->duplicate(source->parent(), mode, 1))
               : static_cast<Connector3D*>(ClassFromScratch::create(VantrixAPI3D::connectorType));
    if (!connector)
        return;
    connector->sceneNode()->setGraphicsLoaded(true);
    // The copy takes another origin only when one is given that differs from the source and is a
    // connector; otherwise it keeps the one it got by copying.
    if (origin && origin != source && origin->isKindOf(Connector3D::myClass))
        GraphObject::changeOrigin(connector, origin, false);
    // A connector takes its course from the arc, so its position and rotation must not follow the
    // core object's.
    for (const int index : {GraphObject::positionAttribute, GraphObject::rotationAttribute})
        if (Attribute* setting = connector->attribute(index))
            setting->setFlag(Attribute::connected, false);
    // The course comes last, when the connector already hangs in its frame and is linked to its
    // core object.
    Network3D::placeInNetwork(*static_cast<Network3D*>(network), connector, name);
    connector->linkCoreObject(coreObject, false);
    connector->updateFromArc(arc);
}

void Engine3dFacade::updateConnector(GraphObject* connector, const NwArcParam& arc) {
    if (Connector3D* updated = asConnector(connector))
        updated->updateFromArc(arc);
}

void Engine3dFacade::updateConnectorPosition(GraphObject* connector, GraphObject* movedObject) {
    if (Connector3D* following = asConnector(connector))
        following->followMovedObject(movedObject);
}

void Engine3dFacade::redrawConnector(GraphObject* connector) {
    if (Connector3D* redrawn = asConnector(connector))
        redrawn->redraw();
}

// Saves from a deletion those descendants whose core objects live on somewhere else. A child
// without core object is searched in turn; one with a core object and a core location moves to
// that location's 3D object while units are animated, else to the heap. A child whose core object
// has no location stays and goes with the object, as does one whose place is the object itself.
void Engine3dFacade::moveOutBoundDescendants(GraphObject& object) {
    GraphObject* child = object.lastChild();
    while (child) {
        // Walking from the last child with the previous one read ahead keeps the walk going when
        // the child leaves the list.
        GraphObject* before = child->prevSibling();
        if (!child->coreObject()) {
            moveOutBoundDescendants(*child);
        } else if (NwObj* corePlace = child->coreObject()->location()) {
            GraphObject* place = VantrixAPI::IsMUAnimation() ? graphicOf(corePlace)
                                                             : AnimationContexts::heapObject();
            if (place && place != &object) {
                child->parent()->removeChild(child);
                place->addChild(child, 1);
            }
        }
        child = before;
    }
}

// Extrusion objects.
namespace {

// An editor showing the old segments would write them back.
void closeSegmentEditors(const ExtrusionObject& extrusion) {
    if (VisualAttributesList* editors = VisualAttributesList::current())
        editors->removeAllFor(&extrusion);
}

} // namespace

bool Engine3dFacade::isExtrusionObject(NwObj* object) {
    return isExtrusionObject(graphicOf(object));
}

void Engine3dFacade::setPolycurve(NwObj* object, const PolycurveData& segments) {
    setPolycurve(graphicOf(object), segments);
}

// Asks for exactly this class, while setPolycurve also takes classes derived from it.
bool Engine3dFacade::isExtrusionObject(GraphObject* object) {
    return object && object->isMemberOf(ExtrusionObject::myClass);
}

void Engine3dFacade::setPolycurve(GraphObject* object, const PolycurveData& segments) {
    if (!object || !object->isKindOf(ExtrusionObject::myClass))
        return;
    const Attribute* position = object->attribute(GraphObject::positionAttribute);
    // Only an object whose position is connected takes its course from the core; one placed freely
    // keeps its own segments.
    if (!position || !position->hasFlag(Attribute::connected))
        return;
    auto* extrusion = static_cast<ExtrusionObject*>(object);
    // The core echoes what the object wrote back to it, maybe from the very editor writing.
    if (extrusion->attribute(ExtrusionObject::extSegmentsAttribute)->hasFlag(Attribute::owned) &&
        extrusion->segments() == segments)
        return;
    // The editors close before the new segments arrive. The core object is passed along as the one
    // who made the change, so that it is not reported back to it.
    closeSegmentEditors(*extrusion);
    extrusion->setSegments(segments, extrusion->coreObject());
    CPropPageExtrusion::onPolycurveChanged(*extrusion);
    OptViewList::requestFullRedraw();
}

void Engine3dFacade::setWidth(NwObj* object, double width, bool) {
    // Passing the core object names it as the source of the change, in the same way as for the
    // segments. setBaseHeight does the same.
    if (ExtrusionObject* extrusion = graphicOf<ExtrusionObject>(object))
        extrusion->setWidth(width, object);
}

void Engine3dFacade::setBaseHeight(NwObj* object, double height, bool) {
    if (ExtrusionObject* extrusion = graphicOf<ExtrusionObject>(object))
        extrusion->setBaseHeight(height, object);
}

namespace {

// The origin's value again, announced as the core's change so that the object does not report
// it back as one of its own.
void inheritAsCore(GraphObject* object, int index, NwObj* core) {
    Attribute* setting = object ? object->attribute(index) : nullptr;
    if (!setting || !object->getOrigin())
        return;
    // Only an attached setting announces its change. The two notices are given by hand around a
    // quiet reinherit, because the second one must name the core as the source; they have to stay
    // a pair.
    const bool announce = setting->hasFlag(Attribute::attached);
    if (announce)
        setting->notifyBeforeChange();
    setting->reinherit(false, 0);
    if (announce)
        setting->notifyAfterChange(core);
}

} // namespace

void Engine3dFacade::inheritPolycurve(NwObj* object) {
    ExtrusionObject* extrusion = graphicOf<ExtrusionObject>(object);
    if (!extrusion)
        return;
    // The same steps as in setPolycurve: editors first, then the change in the core's name, then
    // the property page and the views.
    closeSegmentEditors(*extrusion);
    inheritAsCore(extrusion, ExtrusionObject::extSegmentsAttribute, object);
    CPropPageExtrusion::onPolycurveChanged(*extrusion);
    OptViewList::requestFullRedraw();
}

void Engine3dFacade::inheritWidth(NwObj* object) {
    inheritAsCore(graphicOf<ExtrusionObject>(object), ExtrusionObject::widthAttribute, object);
}

void Engine3dFacade::inheritBaseHeight(NwObj* object) {
    inheritAsCore(graphicOf<ExtrusionObject>(object), ExtrusionObject::baseHeightAttribute, object);
}

void Engine3dFacade::setRotationCenter(NwObj* object, const DCoordinate3d& centre) {
    StationaryObject* graphic = graphicOf<StationaryObject>(object);
    if (!graphic)
        return;
    const ObjectSetting<Attribute_Coordinate> setting(graphic,
                                                      StationaryObject::aniRotationCenterAttribute);
    // The core object goes along as the source of the change; an object without the setting is
    // left alone.
    if (setting)
        setting.attribute()->set(centre, object);
}

// One facade serves the whole program and is made on the first call.
Engine3dFacade& Engine3dFacade::instance() {
    static Engine3dFacade facade;
    return facade;
}

Vantrix3dAPI* GetVantrix3dAPI() {
    return &Engine3dFacade::instance();
}

// Per-object settings: kind, location, background, material, point cloud, view options,
// automatic graphics.

namespace {

using BoolSetting = ObjectSetting<Attribute_Bool>;
using BackgroundSetting = ObjectSetting<Attr<BackgroundColor>>;
using PointCloudSetting = ObjectSetting<Attr<PointCloudConfigurationData>>;
using ViewOptionsSetting = ObjectSetting<Attribute_NetworkViewOptions>;

// Folders (and so the root) keep their background at the same place as frames.
static_assert(NwObjFolder3D::backgroundColorAttribute == Network3D::backgroundColorAttribute);
constexpr int backgroundAttribute = Network3D::backgroundColorAttribute;

// Tested in this order: the class itself, or the class and every class derived from it.
struct ObjectTypeTest {
    // One row of the table below. With derivedToo false just the class itself matches, so a class
    // derived from it goes on to the later rows.
    const XQHRuntimeClass* record;
    bool derivedToo;
    VantrixAPI3D::GraphObjectType type;
};
// The first match wins, so the order is part of the meaning: the root is itself a folder and would
// be answered as one if its row came after the folder's. For the same reason the broad rows for
// stationary and movable objects follow the exact ones they might swallow.
const ObjectTypeTest objectTypeTests[] = {
    {&RootObject::myClass, false, VantrixAPI3D::rootObjectType},
    {&NwObjFolder3D::myClass, true, VantrixAPI3D::folderType},
    {&Network3D::myClass, false, VantrixAPI3D::networkType},
    {&ExtrusionObject::myClass, false, VantrixAPI3D::extrusionObjectType},
    {&CrossingObject::myClass, false, VantrixAPI3D::crossingObjectType},
    {&Store::myClass, false, VantrixAPI3D::storeType},
    {&Robot::myClass, false, VantrixAPI3D::robotType},
    {&Worker::myClass, false, VantrixAPI3D::workerType},
    {&StationaryObject::myClass, true, VantrixAPI3D::stationaryObjectType},
    {&MovableObject::myClass, true, VantrixAPI3D::movableObjectType},
    {&Connector3D::myClass, false, VantrixAPI3D::connectorType},
};

// The vector leads with the angle, while AxisRotation leads with the axis. Four numbers are read
// without a test, so callers ask isRotation first.
AxisRotation rotationOf(const std::vector<double>& rotation) {
    return {{rotation[1], rotation[2], rotation[3]}, rotation[0]};
}

// The reverse of rotationOf: what was in the vector before is replaced by exactly four numbers.
void answerRotation(const AxisRotation& rotation, std::vector<double>& out) {
    out.assign({rotation.angle, rotation.axis.x, rotation.axis.y, rotation.axis.z});
}

// A rotation given as (angle, axis x, y, z); a shorter vector gives none.
bool isRotation(const std::vector<double>& rotation) {
    return rotation.size() >= 4;
}

// An object without view options answers false for each of them.
bool viewOption(GraphObject* object, NetworkViewOptions::Bit bit) {
    const ViewOptionsSetting options(object, Network3D::viewOptionsAttribute);
    return options && options.value().has(bit);
}

// The change works on the whole set of options and touches one bit, so the others keep their
// state. Without the setting nothing happens.
void setViewOption(GraphObject* object, NetworkViewOptions::Bit bit, bool on) {
    ViewOptionsSetting(object, Network3D::viewOptionsAttribute)
        .change([&](NetworkViewOptions& options) { options.set(bit, on); });
}

} // namespace

// Robots.

namespace {

// Takes classes derived from Robot too, unlike the robot row of the type table.
Robot* asRobot(GraphObject* object) {
    return object && object->isKindOf(Robot::myClass) ? static_cast<Robot*>(object) : nullptr;
}

} // namespace

VantrixAPI3D::GraphObjectType Engine3dFacade::getGraphObjectType(GraphObject* object) {
    if (!object)
        return VantrixAPI3D::otherType;
    for (const ObjectTypeTest& test : objectTypeTests)
        if (test.derivedToo ? object->isKindOf(*test.record) : object->isMemberOf(*test.record))
            return test.type;
    return VantrixAPI3D::otherType;
}

// Null for a missing object and for one at the top of the tree.
const char* Engine3dFacade::getLocationPath(GraphObject* object) {
    return object && object->parent() ? object->parent()->getPath() : nullptr;
}

std::uint32_t Engine3dFacade::getBackgroundColor(GraphObject* object) {
    const BackgroundSetting background(object, backgroundAttribute);
    // 0 also answers an object that has no background setting.
    return background ? background.value().color : 0;
}

void Engine3dFacade::setBackgroundColor(GraphObject* object, std::uint32_t color) {
    // Colour and brightness mask share one setting. Changing it through a function leaves the mask
    // as it was; the mask's setter spares the colour in the same way.
    BackgroundSetting(object, backgroundAttribute).change([color](BackgroundColor& background) {
        background.color = color;
    });
}

std::int32_t Engine3dFacade::getBackgroundColorBrightnessMask(GraphObject* object) {
    const BackgroundSetting background(object, backgroundAttribute);
    return background ? background.value().brightnessMask : 0;
}

void Engine3dFacade::setBackgroundColorBrightnessMask(GraphObject* object, std::int32_t mask) {
    BackgroundSetting(object, backgroundAttribute).change([mask](BackgroundColor& background) {
        background.brightnessMask = mask;
    });
}

bool Engine3dFacade::isBackgroundColorOwned(GraphObject* object) {
    // Owned means that the object holds its own value instead of its origin's. It covers colour
    // and mask together, as they are one setting.
    return BackgroundSetting(object, backgroundAttribute).isOwned();
}

namespace {

using MaterialSetting = ObjectSetting<Attr<Material>>;

// The one way to the material for the calls below. An object without this setting gives an empty
// handle: reading then answers the default and changing does nothing.
MaterialSetting autographicMaterial(GraphObject* object) {
    return {object, MovableObject::autographicMaterialAttribute};
}

// The member pointer picks one of the material's four colour words. The word is read through
// colourOf rather than directly, so that just its colour is answered.
std::uint32_t materialColour(GraphObject* object, std::uint32_t Material::*word) {
    const MaterialSetting material = autographicMaterial(object);
    return material ? Material::colourOf(material.value().*word) : 0;
}

// setColour is used instead of a plain assignment, so that writing matches the way materialColour
// reads the word.
void setMaterialColour(GraphObject* object, std::uint32_t Material::*word, std::uint32_t colour) {
    autographicMaterial(object).change(
        [&](Material& material) { Material::setColour(material.*word, colour); });
}

} // namespace

void Engine3dFacade::activateMaterialWithColor(GraphObject* object, std::uint32_t color) {
    // The colour and the switch to the material go into one change of the setting rather than two.
    autographicMaterial(object).change(
        [color](Material& material) { material.activateWithColour(color); });
}

bool Engine3dFacade::hasOwnMaterial(GraphObject* object) {
    // This reads a flag inside the material's value. It is another question than isMaterialOwned,
    // which asks whether the setting as a whole is the object's own or inherited.
    const MaterialSetting material = autographicMaterial(object);
    return material && material.value().isOwn();
}

void Engine3dFacade::setOwnMaterial(GraphObject* object, bool own) {
    autographicMaterial(object).change([own](Material& material) { material.setOwn(own); });
}

double Engine3dFacade::getMaterialTransparency(GraphObject* object) {
    const MaterialSetting material = autographicMaterial(object);
    // 0 answers both a fully opaque material and an object without one.
    return material ? material.value().transparency() : 0;
}

void Engine3dFacade::setMaterialTransparency(GraphObject* object, double transparency) {
    autographicMaterial(object).change(
        [transparency](Material& material) { material.setTransparency(transparency); });
}

double Engine3dFacade::getMaterialShininess(GraphObject* object) {
    const MaterialSetting material = autographicMaterial(object);
    return material ? material.value().shininess() : 0;
}

void Engine3dFacade::setMaterialShininess(GraphObject* object, double shininess) {
    autographicMaterial(object).change(
        [shininess](Material& material) { material.setShininess(shininess); });
}

std::uint32_t Engine3dFacade::getMaterialDiffuseColor(GraphObject* object) {
    return materialColour(object, &Material::diffuse);
}

void Engine3dFacade::setMaterialDiffuseColor(GraphObject* object, std::uint32_t color) {
    setMaterialColour(object, &Material::diffuse, color);
}

std::uint32_t Engine3dFacade::getMaterialAmbientColor(GraphObject* object) {
    return materialColour(object, &Material::ambient);
}

void Engine3dFacade::setMaterialAmbientColor(GraphObject* object, std::uint32_t color) {
    setMaterialColour(object, &Material::ambient, color);
}

std::uint32_t Engine3dFacade::getMaterialSpecularColor(GraphObject* object) {
    return materialColour(object, &Material::specular);
}

void Engine3dFacade::setMaterialSpecularColor(GraphObject* object, std::uint32_t color) {
    setMaterialColour(object, &Material::specular, color);
}

std::uint32_t Engine3dFacade::getMaterialEmissiveColor(GraphObject* object) {
    return materialColour(object, &Material::emissive);
}

void Engine3dFacade::setMaterialEmissiveColor(GraphObject* object, std::uint32_t color) {
    setMaterialColour(object, &Material::emissive, color);
}

bool Engine3dFacade::isMaterialOwned(GraphObject* object) {
    return autographicMaterial(object).isOwned();
}

const char* Engine3dFacade::getPointCloudPath(GraphObject* object) {
    // The text lives here because the caller gets a bare pointer; the next call overwrites it,
    // whatever object it asks about.
    static std::string answered;
    const PointCloudSetting cloud(object, Network3D::pointCloudConfigurationAttribute);
    if (!cloud)
        return nullptr;
    answered = JtString(cloud.value().path).toUtf8();
    return answered.c_str();
}

void Engine3dFacade::setPointCloudPath(GraphObject* object, const char* path) {
    // A null path counts as an empty one and so takes the cloud's path away.
    const std::u16string wide = JtString::fromUtf8(path ? path : "").text();
    PointCloudSetting(object, Network3D::pointCloudConfigurationAttribute)
        .change([&wide](PointCloudConfigurationData& cloud) { cloud.path = wide; });
    // The frame's views follow its new cloud.
    if (object && object->isKindOf(Network3D::myClass))
        PointClouds::updateFrameCloud(*static_cast<const Network3D*>(object));
}

void Engine3dFacade::getPointCloudPosition(GraphObject* object, DCoordinate3d& position) {
    // Without the setting the caller's position stays unchanged, so callers should give it a value
    // beforehand.
    if (const PointCloudSetting cloud(object, Network3D::pointCloudConfigurationAttribute); cloud)
        position = cloud.value().position;
}

void Engine3dFacade::setPointCloudPosition(GraphObject* object, const DCoordinate3d& position) {
    PointCloudSetting(object, Network3D::pointCloudConfigurationAttribute)
        .change([&position](PointCloudConfigurationData& cloud) { cloud.position = position; });
}

void Engine3dFacade::getPointCloudRotation(GraphObject* object, std::vector<double>& rotation) {
    if (const PointCloudSetting cloud(object, Network3D::pointCloudConfigurationAttribute); cloud)
        answerRotation(cloud.value().rotation, rotation);
}

void Engine3dFacade::setPointCloudRotation(GraphObject* object, double angle) {
    // The angle alone turns about the default axis; the whole rotation is replaced, including an
    // axis set earlier.
    PointCloudSetting(object, Network3D::pointCloudConfigurationAttribute)
        .change([angle](PointCloudConfigurationData& cloud) {
            cloud.rotation = {AxisRotation::defaultAxis, angle};
        });
}

void Engine3dFacade::setPointCloudRotation(GraphObject* object,
                                           const std::vector<double>& rotation) {
    // A vector that is too short is ignored instead of being filled up, and the cloud keeps its
    // rotation.
    if (!isRotation(rotation))
        return;
    PointCloudSetting(object, Network3D::pointCloudConfigurationAttribute)
        .change([&rotation](PointCloudConfigurationData& cloud) {
            cloud.rotation = rotationOf(rotation);
        });
}

bool Engine3dFacade::isPointCloudOwned(GraphObject* object) {
    return PointCloudSetting(object, Network3D::pointCloudConfigurationAttribute).isOwned();
}

bool Engine3dFacade::areConnectionsVisible(GraphObject* object) {
    return viewOption(object, NetworkViewOptions::connectionsVisible);
}

void Engine3dFacade::setConnectionsVisible(GraphObject* object, bool on) {
    setViewOption(object, NetworkViewOptions::connectionsVisible, on);
}

bool Engine3dFacade::isGridVisible(GraphObject* object) {
    return viewOption(object, NetworkViewOptions::gridVisible);
}

void Engine3dFacade::setGridVisible(GraphObject* object, bool on) {
    setViewOption(object, NetworkViewOptions::gridVisible, on);
}

bool Engine3dFacade::areExternalGraphicsVisible(GraphObject* object) {
    return viewOption(object, NetworkViewOptions::externalGraphicsVisible);
}

void Engine3dFacade::setExternalGraphicsVisible(GraphObject* object, bool on) {
    setViewOption(object, NetworkViewOptions::externalGraphicsVisible, on);
}

bool Engine3dFacade::isPointCloudVisible(GraphObject* object) {
    return viewOption(object, NetworkViewOptions::pointCloudVisible);
}

void Engine3dFacade::setPointCloudVisible(GraphObject* object, bool on) {
    setViewOption(object, NetworkViewOptions::pointCloudVisible, on);
}

bool Engine3dFacade::isPlanningView(GraphObject* object) {
    return viewOption(object, NetworkViewOptions::planningView);
}

void Engine3dFacade::setPlanningView(GraphObject* object, bool on) {
    setViewOption(object, NetworkViewOptions::planningView, on);
}

bool Engine3dFacade::areNamesVisible(GraphObject* object) {
    return viewOption(object, NetworkViewOptions::namesVisible);
}

void Engine3dFacade::setNamesVisible(GraphObject* object, bool on) {
    setViewOption(object, NetworkViewOptions::namesVisible, on);
}

bool Engine3dFacade::areLabelsVisible(GraphObject* object) {
    return viewOption(object, NetworkViewOptions::labelsVisible);
}

void Engine3dFacade::setLabelsVisible(GraphObject* object, bool on) {
    setViewOption(object, NetworkViewOptions::labelsVisible, on);
}

bool Engine3dFacade::areShadowsVisible(GraphObject* object) {
    return viewOption(object, NetworkViewOptions::shadowsVisible);
}

void Engine3dFacade::setShadowsVisible(GraphObject* object, bool on) {
    setViewOption(object, NetworkViewOptions::shadowsVisible, on);
}

bool Engine3dFacade::areViewOptionsOwned(GraphObject* object) {
    // The view options share one setting, so this single answer holds for the grid, names, labels,
    // shadows and the others alike.
    return ViewOptionsSetting(object, Network3D::viewOptionsAttribute).isOwned();
}

bool Engine3dFacade::areAutographicsActive(GraphObject* object) {
    const BoolSetting active(object, GraphObject::autoGraphicsActiveAttribute);
    return active && active.value();
}

// Switches the generated graphics of an object on or off. Where that parts it from its class, the
// object first takes the graphics as its own.
void Engine3dFacade::setAutographicsActive(GraphObject* object, bool on) {
    const BoolSetting active(object, GraphObject::autoGraphicsActiveAttribute);
    if (!active)
        return;
    // Graphics generated otherwise than the class's must not change the class's graphics.
    const BoolSetting classActive(object->hasRealOrigin() ? object->originLink() : nullptr,
                                  GraphObject::autoGraphicsActiveAttribute);
    Attribute* graphics = object->attribute(GraphObject::graphicSettingsAttribute);
    // Needed when the class is set the other way and the object still uses the class's graphics.
    // If the class generates its graphics and this instance is switched off, the switch below
    // would otherwise act on graphics that both share.
    if (classActive && classActive.value() != on && graphics &&
        !graphics->hasFlag(Attribute::owned)) {
        graphics->makeOwn(true);
        // The internal and locked lists name groups of those graphics, so they become the object's
        // own together with them.
        for (int quiet :
             {GraphObject::internalGraphicsAttribute, GraphObject::lockedGraphicsAttribute})
            if (Attribute* list = object->attribute(quiet))
                list->makeOwn(false);
    }
    // Comes last: by now the graphics it affects belong to the object.
    active.set(on);
}

bool Engine3dFacade::isAutographicsActivityOwned(GraphObject* object) {
    return BoolSetting(object, GraphObject::autoGraphicsActiveAttribute).isOwned();
}

// Per-object settings: automatic scaling, MU animation area, obstacles, captions, state
// display, selection.

namespace {

using AreaSetting = ObjectSetting<Attr<MUAnimationArea>>;
using StatesSetting = ObjectSetting<Attr<StateSettings>>;

// A unit (not a worker) whose 3D object takes its size from the unit's measurements.
// The place counts of the carrier the object stands for: its core object's or, without one, its
// nearest bound ancestor's.
void carrierGrid(const GraphObject& object, int& columns, int& rows) {
    // Both counts start at 0 and stay so when neither the object nor anything above it has a core
    // object.
    columns = rows = 0;
    if (NwObj* core = object.nearestCoreObject())
        VantrixAPI::Vantrix()->GetDimensionOfArrayCarrier(core, columns, rows);
}

// The slot may hold another kind of attribute, so its class is compared before the cast; a
// different kind counts as no paths.
AttrIndexedAnimations* muPathsOf(const GraphObject& object) {
    Attribute* paths = object.attribute(GraphObject::muAniPathsAttribute);
    return paths && paths->getMetaClass() == &AttrIndexedAnimations::myClass
               ? static_cast<AttrIndexedAnimations*>(paths)
               : nullptr;
}

// Generated places are known by a mark in their names. Dropping just those keeps the paths a user
// made, in their order.
std::vector<NamedPointList> withoutGeneratedPlaces(const std::vector<NamedPointList>& paths) {
    std::vector<NamedPointList> kept;
    std::copy_if(paths.begin(), paths.end(), std::back_inserter(kept),
                 [](const NamedPointList& path) { return !hasPlaceMark(path.name); });
    return kept;
}

// The form of an anchor row by its length: 0 line, 1 poly-curve, 2 spline.
int pointFormOf(const std::vector<double>& row) {
    // A row of neither known length counts as a point of a line.
    if (row.size() == AnimationData::splineRowSize)
        return 2;
    return row.size() == AnimationData::polycurveRowSize ? 1 : 0;
}

using ObstacleSetting = ObjectSetting<Attribute_Int>;
using IntSetting = ObjectSetting<Attribute_Int>;
using LinkSetting = ObjectSetting<Attribute_ObjectLink>;
using RealSetting = ObjectSetting<Attribute_Real>;
using VectorSetting = ObjectSetting<Attribute_Vector>;

// The settings of the path exist only for extrusion objects; others' slots hold other kinds.
ExtrusionObject* extrusionOf(const GraphObject* object) {
    return object && object->isKindOf(ExtrusionObject::myClass)
               ? const_cast<ExtrusionObject*>(static_cast<const ExtrusionObject*>(object))
               : nullptr;
}
using CaptionSetting = ObjectSetting<Attr<CaptionSettings>>;

// Only extrusion objects stand in the way as extrusions; others do with their parts.
constexpr std::int32_t extrusionObstacleSetting = 4;
constexpr std::int32_t partsObstacleSetting = 3;

// The display chosen for a position or scale: the one in use, else the second.
void chooseStateDisplay(StateSettings& states) {
    // Positions and scales are stored per display kind and found by type minus one, so with type 0
    // there would be no entry to write to.
    if (states.type == 0)
        states.setType(StateSettings::displayKinds);
}

} // namespace

void Engine3dFacade::setAutoScalingActive(GraphObject* object, bool on) {
    const BoolSetting scaling(object, MovableObject::scaleAutomaticallyAttribute);
    if (!scaling)
        return;
    // Switching changes the measure from which the animation area is worked out. Running the
    // switch inside keepAreaInPlace lets the area be fitted to the new measure.
    keepAreaInPlace(*object, [&] { scaling.set(on); });
}

bool Engine3dFacade::isAutoScalingActive(GraphObject* object) {
    // Asks the area's measure rather than the setting, so the answer is the one the area
    // calculations go by.
    return object && AreaOwnerMeasure::scalesWithMeasurements(*object);
}

bool Engine3dFacade::isAutoScalingOwned(GraphObject* object) {
    return BoolSetting(object, MovableObject::scaleAutomaticallyAttribute).isOwned();
}

void Engine3dFacade::setAnimationAreaEnabled(GraphObject* object, bool on) {
    AreaSetting(object, GraphObject::muAniAreaAttribute).change([on](MUAnimationArea& area) {
        // The area's numbers stay when it is switched off, so switching it on again brings the
        // same area back.
        area.enabled = on;
    });
}

bool Engine3dFacade::isAnimationAreaEnabled(GraphObject* object) {
    const AreaSetting area(object, GraphObject::muAniAreaAttribute);
    return area && area.value().enabled;
}

void Engine3dFacade::setAnimationAreaRelativeCenter(GraphObject* object,
                                                    const DCoordinate3d& centre) {
    const AreaSetting area(object, GraphObject::muAniAreaAttribute);
    if (!area)
        return;
    // The area is given relative to the object's size, so its owner's measure is needed to turn
    // the centre into the numbers that are stored. It is taken before the change begins.
    const AreaOwnerMeasure measure = AreaOwnerMeasure::of(*object);
    area.change([&](MUAnimationArea& value) {
        MUAnimationAreaGeometry(value, measure).setRelativeCenter(centre);
    });
}

void Engine3dFacade::getAnimationAreaRelativeCenter(GraphObject* object, DCoordinate3d& centre) {
    const AreaSetting area(object, GraphObject::muAniAreaAttribute);
    if (!area)
        return;
    // The geometry helper works on an area it may change, so it gets a copy and the stored one
    // stays untouched.
    MUAnimationArea value = area.value();
    centre = MUAnimationAreaGeometry(value, AreaOwnerMeasure::of(*object)).getRelativeCenter();
}

void Engine3dFacade::setAnimationAreaRelativeSize(GraphObject* object,
                                                  const std::array<double, 2>& size) {
    const AreaSetting area(object, GraphObject::muAniAreaAttribute);
    if (!area)
        return;
    const AreaOwnerMeasure measure = AreaOwnerMeasure::of(*object);
    area.change([&](MUAnimationArea& value) {
        MUAnimationAreaGeometry(value, measure).setRelativeSize({size[0], size[1]});
    });
}

void Engine3dFacade::getAnimationAreaRelativeSize(GraphObject* object,
                                                  std::array<double, 2>& size) {
    const AreaSetting area(object, GraphObject::muAniAreaAttribute);
    if (!area)
        return;
    // A copy again, for the same reason as with the centre.
    MUAnimationArea value = area.value();
    const DCoordinate2d relative =
        MUAnimationAreaGeometry(value, AreaOwnerMeasure::of(*object)).getRelativeSize();
    size = {relative.x, relative.y};
}

void Engine3dFacade::setAnimationAreaMURotation(GraphObject* object, double angle) {
    AreaSetting(object, GraphObject::muAniAreaAttribute).change([angle](MUAnimationArea& area) {
        area.muRotation = {AxisRotation::defaultAxis, angle};
    });
}

void Engine3dFacade::setAnimationAreaMURotation(GraphObject* object,
                                                const std::vector<double>& rotation) {
    // Too short a vector leaves the rotation as it is; the overload with an angle turns about the
    // default axis instead.
    if (!isRotation(rotation))
        return;
    AreaSetting(object, GraphObject::muAniAreaAttribute).change([&rotation](MUAnimationArea& area) {
        area.muRotation = rotationOf(rotation);
    });
}

void Engine3dFacade::getAnimationAreaMURotation(GraphObject* object,
                                                std::vector<double>& rotation) {
    if (const AreaSetting area(object, GraphObject::muAniAreaAttribute); area)
        answerRotation(area.value().muRotation, rotation);
}

void Engine3dFacade::setAnimationAreaOrientation(GraphObject* object, int orientation) {
    // A plane the area does not know would make the stored text unreadable.
    if (orientation < 0 || orientation > MUAnimationArea::floor)
        return;
    AreaSetting(object, GraphObject::muAniAreaAttribute)
        .change([orientation](MUAnimationArea& area) {
            area.orientation = static_cast<std::uint8_t>(orientation);
        });
}

int Engine3dFacade::getAnimationAreaOrientation(GraphObject* object) {
    const AreaSetting area(object, GraphObject::muAniAreaAttribute);
    return area ? area.value().orientation : 0;
}

bool Engine3dFacade::isAnimationAreaOwned(GraphObject* object) {
    return AreaSetting(object, GraphObject::muAniAreaAttribute).isOwned();
}

// Writes the places of the area into the object's path list as ordinary paths, where they can be
// edited one by one. createAnimationAreaFromPaths goes the other way.
void Engine3dFacade::convertAnimationAreaToPaths(GraphObject* object) {
    const AreaSetting area(object, GraphObject::muAniAreaAttribute);
    AttrIndexedAnimations* paths = object ? muPathsOf(*object) : nullptr;
    if (!area || !paths)
        return;
    MUAnimationArea value = area.value();
    const AreaOwnerMeasure measure = AreaOwnerMeasure::of(*object);
    int columns = 0;
    int rows = 0;
    // Columns and rows come from the core's carrier, so the number of places matches what it can
    // hold.
    carrierGrid(*object, columns, rows);
    std::vector<MUPlace> places;
    appendGeneratedPlaces(placesCentre(value, measure), placesSize(value, measure),
                          value.orientation, columns, rows, places);
    // Places generated earlier are dropped before the new ones are added, so converting twice does
    // not pile them up. The user's paths stay at the front.
    std::vector<NamedPointList> converted = withoutGeneratedPlaces(paths->value());
    for (MUPlace& place : places)
        converted.push_back({std::move(place.name), {std::move(place.point)}});
    paths->setAnimations(converted);
}

// Finds the area whose places match the marked paths, stores it and takes those paths out of the
// list. False means that nothing was changed.
bool Engine3dFacade::createAnimationAreaFromPaths(GraphObject* object) {
    const AreaSetting area(object, GraphObject::muAniAreaAttribute);
    AttrIndexedAnimations* paths = object ? muPathsOf(*object) : nullptr;
    if (!area || !paths)
        return false;
    std::vector<MUPlace> places;
    // The first marked path that has a point decides how the rows of numbers are read; without one
    // they are read as points of a line.
    std::optional<int> form;
    for (const NamedPointList& path : paths->value()) {
        // A path without points is passed on with an empty row, so its name is still seen.
        places.push_back({path.name, path.points.empty() ? std::vector<double>{} : path.points[0]});
        if (!form && hasPlaceMark(path.name) && !path.points.empty())
            form = pointFormOf(path.points[0]);
    }
    int columns = 0;
    int rows = 0;
    carrierGrid(*object, columns, rows);
    // The search needs the carrier's grid to know which places should be there.
    const std::optional<PlacedArea> found = areaFromPlaces(places, form.value_or(0), columns, rows);
    if (!found)
        return false;
    // The area is stored before the paths are removed, so the places are not lost in between.
    area.set(areaRecordFromPlaces(*found, AreaOwnerMeasure::of(*object)));
    const std::vector<NamedPointList> kept = withoutGeneratedPlaces(paths->value());
    // Without its generated places the list may be the class's again.
    const AttrIndexedAnimations* classPaths =
        object->hasRealOrigin() ? muPathsOf(*object->originLink()) : nullptr;
    // When the remaining paths are the same as the class's, the list is inherited again and later
    // changes of the class reach the object. Otherwise the object keeps a list of its own.
    if (classPaths && classPaths->value() == kept)
        paths->reinherit(true, 0);
    else
        paths->setAnimations(kept);
    return true;
}

// The place at a column and row, both counted from 1, worked out afresh from the area. False when
// the area is off or the carrier has no such place.
bool Engine3dFacade::getAnimationPointOnArea(const GraphObject* object, unsigned int x,
                                             unsigned int y, DCoordinate3d& point) {
    const AreaSetting area(object, GraphObject::muAniAreaAttribute);
    if (!area || !area.value().enabled)
        return false;
    int columns = 0;
    int rows = 0;
    carrierGrid(*object, columns, rows);
    // This test also guards the subscript below. With an empty grid both counts are 0 and any x
    // and y are refused.
    if (x < 1 || y < 1 || x > static_cast<unsigned>(columns) || y > static_cast<unsigned>(rows))
        return false;
    MUAnimationArea value = area.value();
    const AreaOwnerMeasure measure = AreaOwnerMeasure::of(*object);
    std::vector<MUPlace> places;
    appendGeneratedPlaces(placesCentre(value, measure), placesSize(value, measure),
                          value.orientation, columns, rows, places);
    // Places are generated column by column. With 3 columns and 2 rows, x = 2 and y = 1 give (2 -
    // 1) * 2 + 0 = 2, the third place.
    const std::vector<double>& at = places[(x - 1) * static_cast<unsigned>(rows) + (y - 1)].point;
    point = {at[0], at[1], at[2]};
    return true;
}

std::int32_t Engine3dFacade::getAttachedMUSide(const GraphObject* object) {
    const IntSetting side(object, GraphObject::muSideToAttachAttribute);
    return side ? side.value() : 0;
}

void Engine3dFacade::setAttachedMUSide(GraphObject* object, std::int32_t side) {
    IntSetting(object, GraphObject::muSideToAttachAttribute).set(side);
}

bool Engine3dFacade::isMUSideToAttachOwned(const GraphObject* object) {
    return IntSetting(object, GraphObject::muSideToAttachAttribute).isOwned();
}

const char* Engine3dFacade::getAnimationObject(const GraphObject* object) {
    // Kept here for the caller's pointer and overwritten by the next call. An object without a
    // link gets null, not an empty text.
    static std::string answered;
    const LinkSetting link(object, GraphObject::animationObjectAttribute);
    if (!link || !link.value())
        return nullptr;
    answered = *link.value();
    return answered.c_str();
}

void Engine3dFacade::setAnimationObject(GraphObject* object, const char* path) {
    const LinkSetting link(object, GraphObject::animationObjectAttribute);
    // An empty path clears the link just as null does, so an empty text is not stored as a path.
    if (link)
        link.set(path && *path ? std::optional<std::string>(path) : std::nullopt);
}

bool Engine3dFacade::isAnimationObjectOwned(const GraphObject* object) {
    return LinkSetting(object, GraphObject::animationObjectAttribute).isOwned();
}

double Engine3dFacade::getBaseHeight(const GraphObject* object) {
    // For anything but an extrusion object the handle gets no object at all and the answer is 0.
    const RealSetting height(extrusionOf(object), ExtrusionObject::baseHeightAttribute);
    return height ? height.value() : 0;
}

void Engine3dFacade::setBaseHeight(GraphObject* object, double height, bool fromCore) {
    // The core object is named as the source only when the core made the change. Otherwise no
    // source is given and the change counts as the object's own, which is then reported to the
    // core.
    if (ExtrusionObject* extrusion = extrusionOf(object))
        extrusion->setBaseHeight(height, fromCore ? extrusion->coreObject() : nullptr);
}

bool Engine3dFacade::isBaseHeightOwned(const GraphObject* object) {
    return RealSetting(extrusionOf(object), ExtrusionObject::baseHeightAttribute).isOwned();
}

double Engine3dFacade::getWidth(const GraphObject* object) {
    const RealSetting width(extrusionOf(object), ExtrusionObject::widthAttribute);
    return width ? width.value() : 0;
}

void Engine3dFacade::setWidth(GraphObject* object, double width, bool fromCore) {
    if (ExtrusionObject* extrusion = extrusionOf(object))
        extrusion->setWidth(width, fromCore ? extrusion->coreObject() : nullptr);
}

bool Engine3dFacade::isWidthOwned(const GraphObject* object) {
    return RealSetting(extrusionOf(object), ExtrusionObject::widthAttribute).isOwned();
}

const PolycurveData& Engine3dFacade::getExtSegments(const GraphObject* object) {
    if (const ExtrusionObject* extrusion = extrusionOf(object))
        return extrusion->segments();
    // A reference must be answered even for objects without segments; the base interface provides
    // it.
    return Vantrix3dAPI::getExtSegments(object);
}

void Engine3dFacade::setExtSegments(GraphObject* object, const PolycurveData& segments) {
    if (ExtrusionObject* extrusion = extrusionOf(object))
        extrusion->setSegments(segments);
}

void Engine3dFacade::setExtSegments(ExchangableObjectLink* link, const PolycurveData& segments,
                                    bool deleteLink) {
    if (!link)
        return;
    // The link may have outlived its object; then nothing is set. With deleteLink the link is
    // freed all the same, so the caller must not use it afterwards.
    if (GraphObject* object = link->object())
        setExtSegments(object, segments);
    if (deleteLink)
        delete link;
}

void Engine3dFacade::getPolycurveData(ExchangableObjectLink* link, PolycurveData& segments,
                                      DCoordinate3d& position, double& baseHeight, double& angle,
                                      DCoordinate3d& axis, DCoordinate3d& scale, int& mirror) {
    // When the link or its object is gone, the outputs keep the caller's values. A caller that
    // must know this has to fill them beforehand.
    const GraphObject* object = link ? link->object() : nullptr;
    if (!object)
        return;
    segments = getExtSegments(object);
    getCoord(object, position);
    baseHeight = getBaseHeight(object);
    std::vector<double> rotation;
    getRotation(object, rotation);
    // The rotation vector is split here into an angle and an axis, which the caller takes
    // separately.
    if (rotation.size() == 4) {
        angle = rotation[0];
        axis = {rotation[1], rotation[2], rotation[3]};
    }
    getScale(object, scale);
    mirror = getMirroring(object);
}

void Engine3dFacade::defineSegmentTime(QWidget* parent, double segmentLength,
                                       std::unique_ptr<double>& time) {
    DlgEditSegmentTime::editSegmentTime(parent, segmentLength, time);
}

void Engine3dFacade::touchPolycurve(GraphObject* object) {
    Attribute* segments =
        extrusionOf(object) ? object->attribute(ExtrusionObject::extSegmentsAttribute) : nullptr;
    if (!segments)
        return;
    // Announces a change without making one, so that whatever depends on the segments is worked
    // out again. The two notices belong together; the null says that the core is not the source.
    segments->notifyBeforeChange();
    segments->notifyAfterChange(nullptr);
    OptViewList::requestFullRedraw();
}

double Engine3dFacade::getZOfFirstPoint(const GraphObject* object) {
    const ExtrusionObject* extrusion = extrusionOf(object);
    if (!extrusion)
        return 0;
    // The start record leads to the first point.
    const std::vector<PolycurveSegment>& segments = extrusion->segments().segments();
    // With a base height of 1 and a first height difference of 0.5 the first point lies at 1.5.
    // Without segments the base height alone is answered.
    return extrusion->baseHeight() + (segments.empty() ? 0 : segments.front().heightDelta);
}

void Engine3dFacade::defineShanksAndPlate(GraphObject* crossing,
                                          const std::vector<std::array<DCoordinate3d, 2>>& shanks,
                                          const std::array<DCoordinate3d, 4>& plate) {
    if (!crossing || !crossing->isKindOf(CrossingObject::myClass))
        return;
    const auto entry = [](const DCoordinate3d& point) {
        return std::vector<double>{point.x, point.y, point.z};
    };
    // The path across the plate runs between the middles of two opposite edges. Corners (0, 0, 0)
    // and (0, 2, 0) give the end (0, 1, 0).
    const auto middle = [&entry](const DCoordinate3d& a, const DCoordinate3d& b) {
        return entry({(a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2});
    };
    // The plate's path comes first and the shanks follow in the caller's order, each from its
    // first to its second point. The old paths are replaced as a whole.
    CrossingObject::Paths paths{{middle(plate[0], plate[1]), middle(plate[2], plate[3])}};
    for (const std::array<DCoordinate3d, 2>& shank : shanks)
        paths.push_back({entry(shank[0]), entry(shank[1])});
    static_cast<CrossingObject*>(crossing)->setPaths(paths);
}

void Engine3dFacade::deleteLastPolycurvePoint() {
    if (VisualAttributesList* registry = VisualAttributesList::current())
        registry->deleteLastPolycurvePoint();
}

void Engine3dFacade::finishPolycurve() {
    // Finishing is the current view's task, while removing the last point and aborting go to the
    // registry of editors.
    if (OptView* view = OptViewList::currentView())
        view->finishPathCreation();
}

void Engine3dFacade::abortPolycurve() {
    if (VisualAttributesList* registry = VisualAttributesList::current())
        registry->abortPolycurve();
}

void Engine3dFacade::getAnimationOffset(const GraphObject* object, DCoordinate3d& offset) {
    const VectorSetting vector(extrusionOf(object), ExtrusionObject::animationOffsetAttribute);
    if (!vector)
        return;
    // Missing numbers count as 0: a stored vector with the single value 3 answers (3, 0, 0).
    const std::vector<double>& values = vector.value();
    offset = {values.size() > 0 ? values[0] : 0, values.size() > 1 ? values[1] : 0,
              values.size() > 2 ? values[2] : 0};
}

void Engine3dFacade::setAnimationOffset(GraphObject* object, const DCoordinate3d& offset) {
    // Three numbers are written, whatever length the vector had before. Objects that are not
    // extrusions are passed as null and stay as they are.
    VectorSetting(extrusionOf(object), ExtrusionObject::animationOffsetAttribute)
        .set({offset.x, offset.y, offset.z});
}

bool Engine3dFacade::isAnimationOffsetOwned(const GraphObject* object) {
    return VectorSetting(extrusionOf(object), ExtrusionObject::animationOffsetAttribute).isOwned();
}

bool Engine3dFacade::getGravityMode(const GraphObject* object) {
    const BoolSetting gravity(extrusionOf(object), ExtrusionObject::aniGravityModeAttribute);
    return gravity && gravity.value();
}

void Engine3dFacade::setGravityMode(GraphObject* object, bool on) {
    BoolSetting(extrusionOf(object), ExtrusionObject::aniGravityModeAttribute).set(on);
}

bool Engine3dFacade::isGravityModeOwned(const GraphObject* object) {
    return BoolSetting(extrusionOf(object), ExtrusionObject::aniGravityModeAttribute).isOwned();
}

bool Engine3dFacade::doesShowSensors(const GraphObject* object) {
    const BoolSetting sensors(extrusionOf(object), ExtrusionObject::showSensorsAttribute);
    return sensors && sensors.value();
}

void Engine3dFacade::setShowSensors(GraphObject* object, bool on) {
    BoolSetting(extrusionOf(object), ExtrusionObject::showSensorsAttribute).set(on);
}

bool Engine3dFacade::isSensorVisibilityOwned(const GraphObject* object) {
    return BoolSetting(extrusionOf(object), ExtrusionObject::showSensorsAttribute).isOwned();
}

std::int32_t Engine3dFacade::getObstacleSetting(GraphObject* object) {
    const ObstacleSetting obstacle(object, StationaryObject::obstacleForWorkerAttribute);
    return obstacle ? obstacle.value() : 0;
}

void Engine3dFacade::setObstacleSetting(GraphObject* object, std::int32_t setting) {
    ObstacleSetting(object, StationaryObject::obstacleForWorkerAttribute).set(setting);
}

void Engine3dFacade::initializeObstacleSetting(GraphObject* object, std::int32_t setting) {
    if (setting == extrusionObstacleSetting)
        setting = partsObstacleSetting;
    ObstacleSetting(object, StationaryObject::obstacleForWorkerAttribute).set(setting);
}

bool Engine3dFacade::isObstacleSettingOwned(GraphObject* object) {
    return ObstacleSetting(object, StationaryObject::obstacleForWorkerAttribute).isOwned();
}

bool Engine3dFacade::areCaptionsEnabled(GraphObject* object) {
    const CaptionSetting captions(object, StationaryObject::captionSettingsAttribute);
    return captions && captions.value().enabled;
}

void Engine3dFacade::setCaptionsEnabled(GraphObject* object, bool on) {
    CaptionSetting(object, StationaryObject::captionSettingsAttribute)
        .change([on](CaptionSettings& captions) { captions.enabled = on; });
}

void Engine3dFacade::getCaptionPosition(GraphObject* object, DCoordinate3d& position) {
    if (const CaptionSetting captions(object, StationaryObject::captionSettingsAttribute); captions)
        position = captions.value().position;
}

void Engine3dFacade::setCaptionPosition(GraphObject* object, const DCoordinate3d& position) {
    CaptionSetting(object, StationaryObject::captionSettingsAttribute)
        .change([&position](CaptionSettings& captions) { captions.position = position; });
}

void Engine3dFacade::getCaptionRotation(GraphObject* object, std::vector<double>& rotation) {
    if (const CaptionSetting captions(object, StationaryObject::captionSettingsAttribute); captions)
        answerRotation(captions.value().rotation, rotation);
}

void Engine3dFacade::setCaptionRotation(GraphObject* object, double angle) {
    CaptionSetting(object, StationaryObject::captionSettingsAttribute)
        .change([angle](CaptionSettings& captions) {
            captions.rotation = {AxisRotation::defaultAxis, angle};
        });
}

void Engine3dFacade::setCaptionRotation(GraphObject* object, const std::vector<double>& rotation) {
    if (!isRotation(rotation))
        return;
    CaptionSetting(object, StationaryObject::captionSettingsAttribute)
        .change(
            [&rotation](CaptionSettings& captions) { captions.rotation = rotationOf(rotation); });
}

void Engine3dFacade::getCaptionScale(GraphObject* object, DCoordinate3d& scale) {
    if (const CaptionSetting captions(object, StationaryObject::captionSettingsAttribute); captions)
        scale = captions.value().scale;
}

void Engine3dFacade::setCaptionScale(GraphObject* object, const DCoordinate3d& scale) {
    CaptionSetting(object, StationaryObject::captionSettingsAttribute)
        .change([&scale](CaptionSettings& captions) { captions.scale = scale; });
}

// Sets the switch and the starting position of the caption in a single change of the setting.
void Engine3dFacade::initializeCaptionSettings(GraphObject* object, bool enabled) {
    const CaptionSetting captions(object, StationaryObject::captionSettingsAttribute);
    if (!captions)
        return;
    DCoordinate3d corner;
    // The position is worked out before the change starts. When the object has none to offer, the
    // present one stays and just the switch changes.
    const bool cornerFound = object->getStandardCaptionPosition(corner);
    captions.change([&](CaptionSettings& value) {
        value.enabled = enabled;
        if (cornerFound)
            value.position = corner;
    });
}

bool Engine3dFacade::areCaptionSettingsOwned(GraphObject* object) {
    return CaptionSetting(object, StationaryObject::captionSettingsAttribute).isOwned();
}

int Engine3dFacade::getStatesType(GraphObject* object) {
    const StatesSetting states(object, GraphObject::stateSettingsAttribute);
    return states ? states.value().type : 0;
}

void Engine3dFacade::setStatesType(GraphObject* object, int type) {
    // 0 switches the display off and is written directly, which leaves the stored positions and
    // scales for later. Other types go through setType.
    StatesSetting(object, GraphObject::stateSettingsAttribute)
        .change([type](StateSettings& states) {
            if (type == 0)
                states.type = 0;
            else
                states.setType(type);
        });
}

void Engine3dFacade::getStatesPosition(GraphObject* object, DCoordinate3d& position) {
    if (const StatesSetting states(object, GraphObject::stateSettingsAttribute); states)
        position = states.value().position();
}

// Writes the position of the display in use, switching to one when none is chosen, so that the
// position has a display to belong to.
void Engine3dFacade::setStatesPosition(GraphObject* object, const DCoordinate3d& position) {
    StatesSetting(object, GraphObject::stateSettingsAttribute)
        .change([&position](StateSettings& states) {
            chooseStateDisplay(states);
            // Type 2 writes positions[1]. A type beyond the stored positions changes nothing.
            if (std::size_t(states.type) <= states.positions.size())
                states.positions[states.type - 1u] = position;
        });
}

void Engine3dFacade::getStatesScale(GraphObject* object, DCoordinate3d& scale) {
    if (const StatesSetting states(object, GraphObject::stateSettingsAttribute); states)
        scale = states.value().scale();
}

void Engine3dFacade::setStatesScale(GraphObject* object, const DCoordinate3d& scale) {
    StatesSetting(object, GraphObject::stateSettingsAttribute)
        .change([&scale](StateSettings& states) {
            chooseStateDisplay(states);
            // The same range test as for positions, against the list of scales.
            if (std::size_t(states.type) <= states.scales.size())
                states.scales[states.type - 1u] = scale;
        });
}

bool Engine3dFacade::areStateSettingsOwned(GraphObject* object) {
    return StatesSetting(object, GraphObject::stateSettingsAttribute).isOwned();
}

void Engine3dFacade::selectObject(GraphObject* object, bool on) {
    if (!object)
        return;
    bool shown = false;
    for (OptView* view : OptViewList::views()) {
        GraphObject* viewed = view->object();
        bool showsObject = false;
        // The walk up from the object stops as soon as it meets what the view shows; a view of an
        // unrelated object is not redrawn.
        GraphObject::visitAncestors(
            object,
            [&](GraphObject* ancestor) {
                showsObject = ancestor == viewed;
                return !showsObject;
            },
            false);
        if (showsObject) {
            view->requestRedraw();
            shown = true;
        }
    }
    // An object that is in no open view is neither selected nor deselected, so no selection arises
    // that a user could not see.
    if (shown)
        on ? object->select() : object->deselect();
}

bool Engine3dFacade::isObjectSelected(GraphObject* object) {
    return object && object->isSelected();
}

void Engine3dFacade::setAutoGraphicActive(GraphObject* object, bool on) {
    const BoolSetting active(object, GraphObject::autoGraphicsActiveAttribute);
    if (!active)
        return;
    active.set(on);
    // Switching on also reduces the visible groups to the default one. Switching off leaves the
    // list as it stands.
    if (on)
        ObjectSetting<AttrStringArray>(object, GraphObject::visibleGraphicsAttribute)
            .set({"default"});
}

void Engine3dFacade::animateRobotPickup(GraphObject* robot, NwObj* currentStation,
                                        GraphObject* station, GraphObject* unit, int placeIndex,
                                        int placeType, std::uint64_t placeId, double blockedAngle,
                                        double startTime, double duration) {
    if (Robot* target = asRobot(robot); target && station)
        RobotMotion(*target).animatePickOrCarry(graphicOf(currentStation), *station, unit,
                                                placeIndex, placeType, placeId, std::nullopt,
                                                blockedAngle, startTime, duration);
}

void Engine3dFacade::animateRobotCarrying(GraphObject* robot, NwObj* currentStation,
                                          GraphObject* station, GraphObject* unit, int placeIndex,
                                          int placeType, std::uint64_t placeId, double position,
                                          double, double blockedAngle, double startTime,
                                          double duration) {
    if (Robot* target = asRobot(robot); target && station)
        RobotMotion(*target).animatePickOrCarry(graphicOf(currentStation), *station, unit,
                                                placeIndex, placeType, placeId, position,
                                                blockedAngle, startTime, duration);
}

void Engine3dFacade::animateRobotByAngle(GraphObject* robot, double angle, double blockedAngle,
                                         double startTime, double duration) {
    if (Robot* target = asRobot(robot))
        RobotMotion(*target).turnToAngle(angle, blockedAngle, startTime, duration);
}

void Engine3dFacade::rotateRobotInitiallyToDefaultAngle(GraphObject* robot, double angle) {
    if (Robot* target = asRobot(robot))
        RobotMotion(*target).turnToAngle(angle, -1, 0, 0);
}

void Engine3dFacade::parkRobot(GraphObject* robot, NwObj* currentStation, double parkAngle,
                               double blockedAngle, double startTime, double duration) {
    if (Robot* target = asRobot(robot))
        RobotMotion(*target).park(graphicOf(currentStation), parkAngle, blockedAngle, startTime,
                                  duration);
}

void Engine3dFacade::pauseRobotAnimation(GraphObject* robot, double time) {
    if (Robot* target = asRobot(robot))
        RobotMotion(*target).pauseMotion(time);
}

void Engine3dFacade::resumeRobotAnimation(GraphObject* robot) {
    if (Robot* target = asRobot(robot))
        RobotMotion(*target).resumeMotion();
}

void Engine3dFacade::exchangeStationsOfRobot(GraphObject* robot, const OldToNewPair* pairs,
                                             unsigned count) {
    Robot* target = asRobot(robot);
    // Inherited arm animations are the origin's, named for the origin's stations.
    if (!target || !pairs || !target->parent() || !target->parent()->coreObject() ||
        !target->armAnimations().hasFlag(Attribute::owned))
        return;
    // The work is done on a copy, which is compared with the original at the end.
    ArmPathList paths = target->armAnimations().value();
    for (unsigned k = 0; k < count; ++k) {
        // A pair may lack its new station. Null is then passed on, which is not the same as an
        // empty path.
        const std::optional<std::string> station =
            pairs[k].newStation ? pairs[k].newStation->getPath() : std::nullopt;
        for (auto path = paths.rbegin(); path != paths.rend(); ++path)
            path->exchangeStation(pairs[k].oldPath, station ? station->c_str() : nullptr);
    }
    // Stored only when a path really changed, so that an exchange which concerns none of them
    // announces nothing.
    if (paths != target->armAnimations().value())
        target->armAnimations().set(paths);
}

// Creating, deleting, naming and moving 3D objects.

namespace {

bool isFolderObject(const GraphObject* object) {
    return object && object->isKindOf(NwObjFolder3D::myClass);
}

// Unlike isUnitInstanceOutsideFolders this counts a unit without a parent as outside too, because
// a null parent is no folder.
bool isUnitInstanceOutsideFolder(const GraphObject* object) {
    return object->isKindOf(MovableObject::myClass) && object->hasRealOrigin() &&
           !isFolderObject(object->parent());
}

// A frame's names are shared with the frames derived from it, where its children show too.
bool isNameTakenInFrame(const GraphObject* parent, const char* name) {
    // False for parents that are not frames; the names in folders are checked elsewhere.
    return parent && parent->isKindOf(Network3D::myClass) &&
           !Network3D::isNameFreeInNetworkAndHeirs(*static_cast<const Network3D*>(parent), name);
}

void announceNameChange(GraphObject& object) {
    object.setPendingOriginPath({});
}

} // namespace

void Engine3dFacade::createObject(const char* name, NwObj* coreObject, GraphObject* parent,
                                  GraphObject* origin, GraphObject* source, int mode) {
    // Needs a parent and something to start from: a source to copy, or a core object that tells
    // the kind of class to make.
    if (!parent || (!source && !coreObject))
        return;
    // With nothing to copy the object starts a class of the kind its core object needs.
    GraphObject* copy = source ? source->duplicate(source->parent(), mode, 1)
                               : ClassFromScratch::createFor(*coreObject);
    if (!copy)
        return;
    if (name)
        copy->setName(name);
    if (coreObject)
        copy->linkCoreObject(coreObject, false);
    // A changed origin matters only for a copy; a class made from scratch has none to exchange.
    if (source && origin && origin != source) {
        // The copy's place is the core's, whatever the new origin holds.
        Attribute* position = copy->attribute(GraphObject::positionAttribute);
        // The connected flag is noted before the origin changes and put back afterwards, since
        // redefining the inheritance can bring in the new origin's settings.
        const bool connected = position && position->hasFlag(Attribute::connected);
        GraphObject::redefineInheritance(copy, origin);
        if (position)
            position->setConnected(connected);
    }
    // Folders and the clipboard take the object by adoption; a frame places it in its network.
    if (parent->isKindOf(Clipboard::myClass) || isFolderObject(parent))
        NwObjFolder3D::adoptObject(parent, copy, name);
    else if (parent->isKindOf(Network3D::myClass))
        Network3D::placeInNetwork(*static_cast<Network3D*>(parent), copy, name);
    copy->setFlag(GraphObject::createdWithObject, false);
    // Comes after the placing, because what shows depends on where the object hangs. The walk
    // takes in the copy with its whole subtree.
    GraphObject::visitChildren(
        copy,
        [](GraphObject* object) {
            object->updateViewVisibility();
            return true;
        },
        true);
}

void Engine3dFacade::createFolder(const char* name, NwObj* coreFolder, GraphObject* parent) {
    if (!parent)
        return;
    NwObjFolder3D* folder = NwObjFolder3D::createFolderObject(nullptr, nullptr, 4);
    folder->setUniqueName(name);
    // Folders and frames keep an index of their children, so they must be told through their own
    // method; a plain addChild serves other parents.
    if (isFolderObject(parent))
        static_cast<NwObjFolder3D*>(parent)->addIndexedChild(folder, true);
    else if (parent->isKindOf(Network3D::myClass))
        static_cast<Network3D*>(parent)->addIndexedChild(folder, true);
    else
        parent->addChild(folder, 1);
    folder->setFlag(GraphObject::createdWithObject, false);
    if (coreFolder)
        folder->linkCoreObject(coreFolder, false);
}

void Engine3dFacade::deleteOnly3DObject(GraphObject* object) {
    if (!object)
        return;
    object->unbindCoreObject();
    // Units are moved out before the object goes, as they are not its own and would be deleted
    // with it.
    parkUnitChildren(*object);
    if (isUnitInstanceOutsideFolder(object))
        OptViewList::requestFullRedraw();
    else
        OptViewList::requestRedraw();
    object->deleteObject();
}

// The units it holds are not its own: they wait in the Heap for their next place.
void Engine3dFacade::parkUnitChildren(GraphObject& object) {
    // Looks at direct children alone, from the last one back, with the previous sibling read
    // before the child leaves. The comparison with the object covers the case that the heap itself
    // is given.
    for (GraphObject* child = object.lastChild(); child;) {
        GraphObject* before = child->prevSibling();
        if (child->isKindOf(MovableObject::myClass))
            if (GraphObject* heap = AnimationContexts::heapObject(); heap && heap != &object)
                child->setParent(heap);
        child = before;
    }
}

// Makes an empty stationary object without a core object and answers its place, counted from 0,
// among such children of the parent. -1 when it does not turn up there.
int Engine3dFacade::createAnimatableObject(const char* name, GraphObject* parent) {
    if (!parent)
        return -1;
    auto* object = GraphObject::create<StationaryObject>(nullptr, nullptr, 4);
    // The default graphic is taken away, so that the object starts empty.
    object->clearDefaultGraphic();
    GraphObject::insertObject(parent, object, name, false);
    object->setFlag(GraphObject::createdWithObject, false);
    int index = 0;
    // The comparison comes before the count, so the new object does not count itself. After two
    // earlier children of this sort the answer is 2; children with a core object are passed over.
    for (GraphObject* child = parent->firstChild(); child; child = child->nextSibling()) {
        if (child == object)
            return index;
        if (child->isKindOf(StationaryObject::myClass) && !child->coreObject())
            ++index;
    }
    return -1;
}

void Engine3dFacade::deleteAnimatableObject(GraphObject* object) {
    if (!object)
        return;
    parkUnitChildren(*object);
    OptViewList::requestRedraw();
    object->deleteObject();
}

void Engine3dFacade::updateObjectVisibility(GraphObject* object) {
    if (object)
        object->updateViewVisibility();
}

bool Engine3dFacade::has3DObject(NwObj* object) {
    return graphicOf(object) != nullptr;
}

void Engine3dFacade::moveObject(GraphObject* object, const char* targetPath) {
    if (!object || !targetPath)
        return;
    // The path is looked up from the root of the tree, not from the object's present parent.
    GraphObject* target = object->root()->findByPath(targetPath);
    // canAdopt refuses the object itself and every object below it.
    if (!target || target == object->parent() || !target->canAdopt(object))
        return;
    object->setParent(target);
}

void Engine3dFacade::invalidateLabel(GraphObject* object, bool fullRedraw) {
    if (!object || !object->isKindOf(StationaryObject::myClass))
        return;
    if (fullRedraw)
        OptViewList::requestFullRedraw();
    auto* stationary = static_cast<StationaryObject*>(object);
    // A hidden caption needs no rebuilding. The full redraw above is requested whether or not the
    // caption shows.
    if (stationary->captionsShown())
        stationary->invalidateLabelCaption();
}

namespace {

// At once the graphic is built now and the views drawn; else the next draw builds it, as the
// run's animation steps draw the views anyway.
void rebuildDisplayGraphic(GraphObject* object, bool now, bool entire) {
    if (!object || !object->isKindOf(DisplayObject::myClass))
        return;
    auto* display = static_cast<DisplayObject*>(object);
    display->invalidateAutoGraphic(entire);
    if (!now)
        return;
    display->ensureDefaultGraphics();
    OptViewList::requestRedraw();
}

} // namespace

void Engine3dFacade::invalidateBasicAutoGraphic(GraphObject* object, bool now) {
    rebuildDisplayGraphic(object, now, false);
}

void Engine3dFacade::invalidateEntireAutoGraphic(GraphObject* object, bool now) {
    rebuildDisplayGraphic(object, now, true);
}

void Engine3dFacade::rename(GraphObject* object, const char* name) {
    if (!object)
        return;
    // Giving an object the name it already shows is not without effect: an inherited name becomes
    // its own.
    if (name && std::string_view(name) == object->getName()) {
        // The name stays, but no longer follows the origin's renames.
        if (!object->hasOwnName())
            object->attribute(GraphObject::nameAttribute)->makeOwn(true);
        return;
    }
    if (name) {
        // A name that is taken is refused without a message; the caller can compare the name
        // afterwards or ask isNameUniqueIn3D before.
        if (isNameTakenInFrame(object->parent(), name))
            return;
        object->setName(name);
    } else {
        // Null asks for the inherited name. That needs a name of its own to give up and an origin
        // whose name is free in the frame.
        GraphObject* origin = object->hasOwnName() ? object->getOrigin() : nullptr;
        if (!origin || isNameTakenInFrame(object->parent(), origin->getName()))
            return;
        object->setName(nullptr);
    }
    announceNameChange(*object);
}

const char* Engine3dFacade::getName(const GraphObject* object) {
    return object ? object->getName() : "";
}

bool Engine3dFacade::isNameOwned(const GraphObject* object) {
    return object && object->hasOwnName();
}

bool Engine3dFacade::isNameUniqueIn3D(NwObj* coreParent, const char* name) {
    const GraphObject* parent = graphicOf(coreParent);
    // A parent without 3D object, a missing name and the clipboard do not restrict names, so the
    // answer is true.
    if (!parent || !name || parent->isKindOf(Clipboard::myClass))
        return true;
    if (parent->isKindOf(Network3D::myClass))
        return !isNameTakenInFrame(parent, name);
    // Folders look among their own children only, while frames above also take in the frames
    // derived from them.
    if (isFolderObject(parent))
        return !static_cast<const NwObjFolder3D*>(parent)->findChild(name);
    return true;
}

void Engine3dFacade::redefineInheritance(GraphObject* object, GraphObject* newOrigin) {
    // An object cannot become its own origin; a null origin is passed on.
    if (object && newOrigin != object)
        GraphObject::redefineInheritance(object, newOrigin);
}

const char* Engine3dFacade::getOriginPath(const GraphObject* object) {
    return object && object->hasRealOrigin() ? object->originLink()->getPath() : nullptr;
}

// Placement and owned or inherited settings.

namespace {

using CoordinateSetting = ObjectSetting<Attribute_Coordinate>;
using RotationSetting = ObjectSetting<Attribute_Rotation>;
using MirrorSetting = ObjectSetting<Attribute_Int>;

constexpr std::uint32_t changeDerivedTypeText = 5772;

// Connectors follow their ends and the root stays where the model is.
bool isPlaceable(const GraphObject* object) {
    return object && !object->isKindOf(RootObject::myClass);
}

// Connected means that the setting follows the core object's value. A missing object or setting
// counts as not connected.
bool isConnected(const GraphObject* object, int index) {
    const Attribute* setting = object ? object->attribute(index) : nullptr;
    return setting && setting->hasFlag(Attribute::connected);
}

// A derived object keeps its class: its class object is the one to change.
void changeClassOrRefuse(GraphObject* object, const XQHRuntimeClass& target,
                         TransientObject* error) {
    if (!object)
        return;
    // The object is left unchanged, and a caller that passed an error object finds the message
    // there.
    if (object->hasRealOrigin()) {
        if (error)
            error->setError(EngineStrings::utf8(changeDerivedTypeText).c_str());
        return;
    }
    object->changeClass(target);
}

bool isOwned(const GraphObject* object, int index) {
    const Attribute* setting = object ? object->attribute(index) : nullptr;
    return setting && setting->hasFlag(Attribute::owned);
}

// The origin's value again; a class whose origin waits as a path looks it up first.
void inheritSetting(GraphObject* object, int index) {
    Attribute* setting = object ? object->attribute(index) : nullptr;
    if (setting && object->getOrigin())
        setting->reinherit(true, 0);
}

DCoordinate3d coordinateOf(const GraphObject* object, int index) {
    const CoordinateSetting setting(object, index);
    return setting ? setting.value() : Attribute_Coordinate::defaultValue();
}

AxisRotation rotationOf(const GraphObject* object) {
    const RotationSetting setting(object, GraphObject::rotationAttribute);
    return setting ? setting.value() : AxisRotation{};
}

int mirrorOf(const GraphObject* object) {
    const MirrorSetting setting(object, GraphObject::mirrorAttribute);
    return setting ? setting.value() : 0;
}

// Compares the squared length of the difference, so axes may be apart by less than 1e-6. Opposite
// axes do not agree: (0, 0, 1) and (0, 0, -1) give 4.
bool rotationAxesAgree(const GraphObject* object, const GraphObject* origin) {
    const DCoordinate3d a = rotationOf(object).axis;
    const DCoordinate3d b = rotationOf(origin).axis;
    const double dx = a.x - b.x;
    const double dy = a.y - b.y;
    const double dz = a.z - b.z;
    return dx * dx + dy * dy + dz * dz < 1e-12;
}

// Only y and z: x mirroring can be inherited whatever the two say.
bool mirroringAgrees(const GraphObject* object, const GraphObject* origin) {
    constexpr int yAndZ = 2 | 4;
    // Values 1 and 0 agree, as they differ in the x bit alone; 3 and 1 do not, because masking
    // leaves 2 and 0.
    return (mirrorOf(object) & yAndZ) == (mirrorOf(origin) & yAndZ);
}

// NaN counts as a change.
bool differs(const DCoordinate3d& a, const DCoordinate3d& b) {
    return !(a.x == b.x && a.y == b.y && a.z == b.z);
}

// Reads entries 1 to 3, so the caller must have made sure that the vector holds four numbers. An
// axis shorter than 1e-6 counts as none.
bool isZeroAxis(const std::vector<double>& rotation) {
    return rotation[1] * rotation[1] + rotation[2] * rotation[2] + rotation[3] * rotation[3] <
           1e-12;
}

// The engine's one profile generator: what a caller leaves set, the next call finds.
ProfileContours& profileGenerator() {
    static ProfileContours generator;
    return generator;
}

void generateFlatProfile(int kind, const std::array<double, 2>& centre, double width, double height,
                         std::vector<double>& out) {
    // The contour belongs to the shared generator, so its points are copied out before anything
    // else can use it.
    const ProfileContour& contour =
        profileGenerator().generate(kind, width, height, {centre[0], centre[1]});
    // The points lie one after another as x and y: a contour of four points gives eight numbers.
    // Earlier contents of the vector are replaced.
    out.resize(contour.size() * 2);
    for (std::size_t i = 0; i < contour.size(); ++i) {
        out[2 * i] = contour[i].x;
        out[2 * i + 1] = contour[i].y;
    }
}

// The segment length holds for the one call.
void generateEllipticProfile(int kind, const std::array<double, 2>& centre, double width,
                             double height, double segmentLength, std::vector<double>& out) {
    double& step = profileGenerator().parameters().arcStep;
    // The step belongs to the shared generator and is put back afterwards, so that the next caller
    // finds the usual value.
    const double saved = step;
    step = segmentLength;
    generateFlatProfile(kind, centre, width, height, out);
    step = saved;
}

// Rounding noise goes, a real fraction of a millimetre stays; -0 becomes 0.
double snappedToMillimetres(double value) {
    // Infinite values become the largest finite ones. A value that is not a number passes through
    // and is answered as it is by the test below.
    const double finite =
        std::clamp(value, -std::numeric_limits<double>::max(), std::numeric_limits<double>::max());
    // 1.2000000001 becomes 1.2, since the two are less than 1e-6 apart; 1.20005 is a real fraction
    // and stays. Lengths are in metres here, hence the factor 1000.
    const double rounded = std::round(finite * 1000) / 1000;
    if (!(std::abs(rounded - finite) < 1e-6))
        return finite;
    return rounded == 0 ? 0.0 : rounded;
}

// Laplace expansion along the first row.
double determinantOf(const Matrix4d& m) {
    // The minor leaves out the first row and one column. With skip = 1 the columns 0, 2 and 3 are
    // gathered in c, and their 3 by 3 determinant is taken in the same manner.
    const auto minor3 = [&m](std::size_t skip) {
        std::size_t c[3];
        for (std::size_t i = 0, k = 0; i < 4; ++i)
            if (i != skip)
                c[k++] = i;
        return m(1, c[0]) * (m(2, c[1]) * m(3, c[2]) - m(2, c[2]) * m(3, c[1])) -
               m(1, c[1]) * (m(2, c[0]) * m(3, c[2]) - m(2, c[2]) * m(3, c[0])) +
               m(1, c[2]) * (m(2, c[0]) * m(3, c[1]) - m(2, c[1]) * m(3, c[0]));
    };
    // The signs alternate along the row.
    return m(0, 0) * minor3(0) - m(0, 1) * minor3(1) + m(0, 2) * minor3(2) - m(0, 3) * minor3(3);
}

Matrix4d rotationInDegrees(const std::vector<double>& rotation) {
    // Callers pass the angle in degrees, the matrix functions take radians: 90 becomes about
    // 1.5708. The vector must hold four numbers.
    Matrix4d matrix;
    rotateMatrix(matrix, {rotation[1], rotation[2], rotation[3]},
                 rotation[0] * std::numbers::pi / 180);
    return matrix;
}

} // namespace

// Sets the position unless the object is the root. force lifts that one refusal; onlyIfConnected
// additionally asks that the position follow the core, and force does not lift it.
void Engine3dFacade::setCoord(GraphObject* object, const DCoordinate3d& position,
                              bool onlyIfConnected, bool force) {
    if (!object || (!force && !isPlaceable(object)))
        return;
    if (onlyIfConnected && !isConnected(object, GraphObject::positionAttribute))
        return;
    const CoordinateSetting setting(object, GraphObject::positionAttribute);
    if (!setting)
        return;
    setting.set(position);
    // The object's move can change more than the moving units that a plain redraw covers, so the
    // whole scene is asked for.
    OptViewList::requestFullRedraw();
}

void Engine3dFacade::getCoord(const GraphObject* object, DCoordinate3d& position) {
    if (object)
        position = coordinateOf(object, GraphObject::positionAttribute);
}

void Engine3dFacade::inheritPosition(GraphObject* object) {
    if (!object)
        return;
    // The redraw is requested even when there is no origin and nothing could be inherited.
    inheritSetting(object, GraphObject::positionAttribute);
    OptViewList::requestFullRedraw();
}

bool Engine3dFacade::isPositionOwned(const GraphObject* object) {
    return isOwned(object, GraphObject::positionAttribute);
}

void Engine3dFacade::getMUInstanceCoord(GraphObject* object, DCoordinate3d& position) {
    if (!object)
        return;
    // The position comes from the world matrix and so includes the places of the objects above.
    // Matrices act on row vectors, which puts the translation into row 3.
    GraphObject::Matrix4 world;
    object->getWorldMatrix(world);
    position = {world(3, 0), world(3, 1), world(3, 2)};
}

// Answers one object's position as seen from another, and puts units that the question brought
// into the tree back into the heap.
void Engine3dFacade::getObjectPositionRelativeToAnotherObject(GraphObject* object,
                                                              GraphObject* reference,
                                                              DCoordinate3d& position) {
    if (!object || !reference)
        return;
    // Taken first, while the units still hang where the question found them; the clean-up below
    // would change the result.
    position = object->getPositionRelativeTo(reference);
    if (VantrixAPI::IsMUAnimation())
        return;
    // Not animated, units have no place in the shown tree: asking moved none into it.
    GraphObject* heap = AnimationContexts::heapObject();
    // The units above both ends are gathered before one is moved, because the walk upwards follows
    // the very parent links that moving changes.
    std::vector<GraphObject*> units;
    for (GraphObject* end : {object, reference})
        GraphObject::visitAncestors(
            end,
            [&units, heap](GraphObject* above) {
                if (above->isKindOf(MovableObject::myClass) && above->parent() != heap)
                    units.push_back(above);
                return true;
            },
            true);
    // The parent is tested again, since a unit above both ends is in the list twice and has
    // already moved at its second turn.
    for (GraphObject* unit : units)
        if (heap && unit->parent() != heap)
            unit->setParent(heap);
}

void Engine3dFacade::getBoundingBox(const GraphObject* object, DCoordinate3d& minimum,
                                    DCoordinate3d& maximum) {
    if (!object)
        return;
    // An empty box has no meaningful limits, so an object without graphics answers zero for both
    // corners instead.
    const JtBBox& box = object->getBoundingBox(false);
    if (box.isEmpty()) {
        minimum = maximum = {0, 0, 0};
        return;
    }
    // Snapping takes the rounding noise of the transforms away, so that a size of 1.2 is not
    // answered as 1.2000000001.
    minimum = {snappedToMillimetres(box.min[0]), snappedToMillimetres(box.min[1]),
               snappedToMillimetres(box.min[2])};
    maximum = {snappedToMillimetres(box.max[0]), snappedToMillimetres(box.max[1]),
               snappedToMillimetres(box.max[2])};
}

bool Engine3dFacade::setRotation(GraphObject* object, const std::vector<double>& rotation,
                                 bool onlyIfConnected) {
    if (!isPlaceable(object) || rotation.size() < 4)
        return false;
    if (!onlyIfConnected && !isConnected(object, GraphObject::rotationAttribute))
        return false;
    const RotationSetting setting(object, GraphObject::rotationAttribute);
    if (!setting)
        return false;
    setting.set(AxisRotation{{rotation[1], rotation[2], rotation[3]}, rotation[0]});
    OptViewList::requestFullRedraw();
    return true;
}

bool Engine3dFacade::setRotation(GraphObject* object, double angle, bool onlyIfConnected) {
    // Builds the four numbers of the other form with the default axis and leaves the tests to it.
    const DCoordinate3d& axis = AxisRotation::defaultAxis;
    return setRotation(object, {angle, axis.x, axis.y, axis.z}, onlyIfConnected);
}

void Engine3dFacade::getRotation(const GraphObject* object, std::vector<double>& rotation) {
    if (!object)
        return;
    const AxisRotation turn = rotationOf(object);
    // Angle first, then the axis: the same order that setRotation takes, so an answer can be
    // handed back as it is.
    rotation = {turn.angle, turn.axis.x, turn.axis.y, turn.axis.z};
}

void Engine3dFacade::inheritRotation(GraphObject* object, bool redraw) {
    if (!object)
        return;
    if (redraw)
        OptViewList::requestFullRedraw();
    inheritSetting(object, GraphObject::rotationAttribute);
}

bool Engine3dFacade::isRotationOwned(const GraphObject* object) {
    return isOwned(object, GraphObject::rotationAttribute);
}

void Engine3dFacade::setScale(GraphObject* object, const DCoordinate3d& scale) {
    // The root is passed as null, which makes the handle empty and so refuses the change without a
    // separate test. setMirroring uses the same means.
    const CoordinateSetting setting(isPlaceable(object) ? object : nullptr,
                                    GraphObject::scaleAttribute);
    if (!setting)
        return;
    setting.set(scale);
    OptViewList::requestFullRedraw();
}

void Engine3dFacade::getScale(const GraphObject* object, DCoordinate3d& scale) {
    if (object)
        scale = coordinateOf(object, GraphObject::scaleAttribute);
}

bool Engine3dFacade::isScaleOwned(const GraphObject* object) {
    return isOwned(object, GraphObject::scaleAttribute);
}

void Engine3dFacade::setMirroring(GraphObject* object, int mirror) {
    const MirrorSetting setting(isPlaceable(object) ? object : nullptr,
                                GraphObject::mirrorAttribute);
    if (!setting)
        return;
    setting.set(mirror);
    OptViewList::requestFullRedraw();
}

int Engine3dFacade::getMirroring(const GraphObject* object) {
    return mirrorOf(object);
}

void Engine3dFacade::inheritMirroring(GraphObject* object, bool redraw) {
    if (!object)
        return;
    if (redraw)
        OptViewList::requestFullRedraw();
    inheritSetting(object, GraphObject::mirrorAttribute);
}

bool Engine3dFacade::isMirroringOwned(const GraphObject* object) {
    return isOwned(object, GraphObject::mirrorAttribute);
}

// Splits a matrix of 16 numbers into position, rotation, scale and mirroring, and sets the parts
// that differ from the present ones. False, with nothing changed, when the matrix cannot be split
// or the object cannot be placed.
bool Engine3dFacade::setObjectTransformation(GraphObject* object,
                                             const std::vector<double>& values) {
    // Exactly 16 numbers are asked for here, while the matrix form for graphics accepts longer
    // vectors.
    if (!isPlaceable(object) || values.size() != 16)
        return false;
    Matrix4d matrix;
    for (std::size_t i = 0; i < values.size(); ++i)
        matrix[i] = values[i];
    // A determinant near 0 means a matrix that flattens the object and has no usable scale or
    // rotation. The negated form refuses values that are not numbers as well.
    if (!(std::abs(determinantOf(matrix)) >= 1e-6))
        return false;
    // The present scale and mirroring decide the signs the matrix leaves open.
    DCoordinate3d translation;
    DCoordinate3d scale = coordinateOf(object, GraphObject::scaleAttribute);
    int mirror = mirrorOf(object);
    Matrix4d rotation;
    if (!decomposeMatrixWithFlags(matrix, translation, rotation, scale, mirror))
        return false;
    // Starts from the present rotation, so that its axis is there for a matrix that does not turn
    // and so leaves the axis open.
    AxisRotation turn = rotationOf(object);
    if (!getMatrixAxisAngle(rotation, turn.axis, turn.angle))
        return false;
    // Each part is compared first, so that one that stays the same is not set and announces no
    // change. Splitting is complete by now, so no half of a refused matrix is stored.
    if (differs(translation, coordinateOf(object, GraphObject::positionAttribute)))
        CoordinateSetting(object, GraphObject::positionAttribute).set(translation);
    const AxisRotation present = rotationOf(object);
    if (differs(turn.axis, present.axis) || !(turn.angle == present.angle))
        RotationSetting(object, GraphObject::rotationAttribute).set(turn);
    if (differs(scale, coordinateOf(object, GraphObject::scaleAttribute)))
        CoordinateSetting(object, GraphObject::scaleAttribute).set(scale);
    if (mirror != mirrorOf(object))
        MirrorSetting(object, GraphObject::mirrorAttribute).set(mirror);
    OptViewList::requestFullRedraw();
    return true;
}

void Engine3dFacade::getObjectTransformation(const GraphObject* object,
                                             std::vector<double>& values) {
    if (!object)
        return;
    // Puts the four settings together again; the result has the order of numbers that
    // setObjectTransformation reads.
    const Matrix4d matrix = makeScaledAxisAngleTransform(
        coordinateOf(object, GraphObject::positionAttribute), rotationOf(object),
        coordinateOf(object, GraphObject::scaleAttribute), mirrorOf(object));
    values.resize(16);
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = matrix[i];
}

bool Engine3dFacade::canInheritRotation(const GraphObject* object) {
    // Inheriting a rotation makes sense only if origin and object turn about the same axis; the
    // angles may differ. A rotation that does not follow the core cannot be inherited this way.
    return object && object->hasRealOrigin() &&
           isConnected(object, GraphObject::rotationAttribute) &&
           rotationAxesAgree(object, object->originLink());
}

bool Engine3dFacade::canInheritMirroring(const GraphObject* object) {
    return object && object->hasRealOrigin() && mirroringAgrees(object, object->originLink());
}

bool Engine3dFacade::canInheritRotationAndMirroring(const GraphObject* object) {
    return canInheritRotation(object) && canInheritMirroring(object);
}

void Engine3dFacade::configureObjectDataConnection(GraphObject* object, int position,
                                                   int rotation) {
    if (!object)
        return;
    // Above 0 connects, below 0 disconnects, 0 leaves as it is: the values 1 and -1 connect the
    // position and free the rotation.
    const std::pair<int, int> parts[] = {{GraphObject::positionAttribute, position},
                                         {GraphObject::rotationAttribute, rotation}};
    for (const auto& [index, change] : parts)
        if (Attribute* setting = change != 0 ? object->attribute(index) : nullptr)
            setting->setConnected(change > 0);
}

void Engine3dFacade::addLengthOrientation(GraphObject* object, TransientObject* error) {
    // Having a length is a matter of the class here: the object becomes an extrusion object, and
    // removing it turns it into a plain stationary one.
    changeClassOrRefuse(object, ExtrusionObject::myClass, error);
}

void Engine3dFacade::removeLengthOrientation(GraphObject* object, TransientObject* error) {
    changeClassOrRefuse(object, StationaryObject::myClass, error);
}

bool Engine3dFacade::arePositionsConnected(const GraphObject* object) {
    return isConnected(object, GraphObject::positionAttribute);
}

bool Engine3dFacade::areRotationsConnected(const GraphObject* object) {
    return isConnected(object, GraphObject::rotationAttribute);
}

int Engine3dFacade::concatenateRotations(const std::vector<double>& first,
                                         const std::vector<double>& second,
                                         std::vector<double>& out) {
    // The answer tells which rotation is at fault: 1 the first, 2 the second or a product without
    // a usable axis, 0 none. The length is tested before the axis, which reads four numbers. On
    // failure the output stays as it was.
    if (first.size() < 4 || isZeroAxis(first))
        return 1;
    if (second.size() < 4 || isZeroAxis(second))
        return 2;
    // Row vectors: the first rotation acts first.
    const Matrix4d product = multiplyMatrices(rotationInDegrees(first), rotationInDegrees(second));
    // The second rotation's axis is the starting value for the case that the product leaves the
    // axis open. For 30 and 60 degrees about z the result is 90 degrees about z.
    DCoordinate3d axis{second[1], second[2], second[3]};
    double angle = 0;
    if (!getMatrixAxisAngle(product, axis, angle))
        return 2;
    out = {angle * 180 / std::numbers::pi, axis.x, axis.y, axis.z};
    return 0;
}

void Engine3dFacade::generateProfile_Ellipse(const std::array<double, 2>& centre, double width,
                                             double height, double segmentLength,
                                             std::vector<double>& out) {
    generateEllipticProfile(ProfileContours::ellipse, centre, width, height, segmentLength, out);
}

void Engine3dFacade::generateProfile_Rectangle(const std::array<double, 2>& centre, double width,
                                               double height, std::vector<double>& out) {
    generateFlatProfile(ProfileContours::rectangle, centre, width, height, out);
}

void Engine3dFacade::generateProfile_HollowEllipse(const std::array<double, 2>& centre,
                                                   double width, double height,
                                                   double wallThickness, double segmentLength,
                                                   std::vector<double>& out) {
    // The solid shapes pass no wall thickness, and the value stays in the shared generator. So it
    // is set here before the contour is made, and hollow rectangles do the same.
    profileGenerator().parameters().wallThickness = wallThickness;
    generateEllipticProfile(ProfileContours::ring, centre, width, height, segmentLength, out);
}

void Engine3dFacade::generateProfile_HollowRectangle(const std::array<double, 2>& centre,
                                                     double width, double height,
                                                     double wallThickness,
                                                     std::vector<double>& out) {
    profileGenerator().parameters().wallThickness = wallThickness;
    generateFlatProfile(ProfileContours::frame, centre, width, height, out);
}

// Graphic groups and free 3D children.
namespace {

// The group by its UTF-8 name; null names the default group.
KvGraphic* findGroup(const GraphObject* object, const char* name) {
    // A missing object, or one without a scene node, has no groups; callers see it as a group that
    // was not found.
    const KvObject* node = object ? object->sceneNode() : nullptr;
    if (!node)
        return nullptr;
    return name ? findGraphicGroup(*node, JtString(name)) : getDefaultGraphicGroup(*node);
}

bool groupHasFlag(const GraphObject* object, const char* name, KvGraphic::GraphicFlag flag) {
    // A group that does not exist answers false for each flag, just like one whose flag is off.
    const KvGraphic* group = findGroup(object, name);
    return group && group->hasGraphicFlag(flag);
}

// Sets the flag, shows or hides the group as it now should be, and rebuilds the list of the flag.
void setGroupFlag(GraphObject* object, const char* name, KvGraphic::GraphicFlag flag, bool on) {
    // The internal and locked lists make the graphics the object's own, which copies the class's
    // groups with the class's flags: copied first, the new flag is not lost.
    if (object && flag != KvGraphic::visible && findGroup(object, name) &&
        !object->hasOwnGraphics())
        object->takeOwnGraphics();
    // Looked up again, because taking over the graphics may have put the object's own copies in
    // the place of the groups found before.
    KvGraphic* group = findGroup(object, name);
    if (!group)
        return;
    group->setGraphicFlag(flag, on);
    // Locking does not change what is seen, so the views hear only of the other two flags.
    if (flag == KvGraphic::visible || flag == KvGraphic::internal)
        updateGraphicGroupInViews(*group, on);
    // The object's list of names is rebuilt from the groups' flags. A list left behind would
    // contradict the groups the next time it is read.
    if (flag == KvGraphic::visible)
        object->syncVisibleGraphicGroups();
    else if (flag == KvGraphic::internal)
        object->syncInternalGraphicGroups();
    else if (flag == KvGraphic::locked)
        object->syncLockedGraphicGroups();
}

using NameList = ObjectSetting<AttrStringArray>;

void readNames(const GraphObject* object, int index, std::vector<std::string>& names) {
    // Without the setting the caller's names stay as they are.
    if (const NameList list(object, index); list)
        names = list.value();
}

// A child the core knows nothing of that is a plain stationary or extrusion object.
bool isFree3DChild(const GraphObject& child) {
    // Asks for exactly these two classes; objects of classes derived from them do not count.
    return !child.coreObject() && (child.isMemberOf(StationaryObject::myClass) ||
                                   child.isMemberOf(ExtrusionObject::myClass));
}

} // namespace

// Follows one index per level down the free children, each counted from 0. An empty list of
// indexes answers the object itself, a missing child null.
GraphObject* Engine3dFacade::getIndexed3DDescendant(GraphObject* object,
                                                    const std::vector<int>& indexes) {
    GraphObject* current = object;
    for (const int index : indexes) {
        if (!current || index < 0)
            return nullptr;
        // Only free children raise the count. Among a child with a core object and then B and C,
        // both free, index 1 leads to C.
        int count = 0;
        GraphObject* child = current->firstChild();
        for (; child; child = child->nextSibling())
            if (isFree3DChild(*child) && count++ == index)
                break;
        // Null when the children ran out; the next round, or the return, answers that.
        current = child;
    }
    return current;
}

int Engine3dFacade::getIndexOfNamedChild(GraphObject* object, const char* name) {
    if (!object || !name)
        return -1;
    // Counts free children from 1, while getIndexed3DDescendant counts from 0: a child found at 2
    // here has index 1 there. Names are compared without regard to case.
    int position = 0;
    for (GraphObject* child = object->firstChild(); child; child = child->nextSibling()) {
        if (!isFree3DChild(*child))
            continue;
        ++position;
        if (compareNamesNoCase(child->getName(), name) == 0)
            return position;
    }
    return -1;
}

int Engine3dFacade::countChildren(GraphObject* object) {
    // Counts the children without core object of whatever class, so the number can be greater than
    // that of the free children which the two index methods see.
    int count = 0;
    for (GraphObject* child = object ? object->firstChild() : nullptr; child;
         child = child->nextSibling())
        if (!child->coreObject())
            ++count;
    return count;
}

const std::vector<std::u16string>& Engine3dFacade::getGraphicGroupNames(GraphObject* object) {
    // One list serves the calls for all objects, so it must be read or copied before the next
    // call. It is empty for an object without a scene node.
    static std::vector<std::u16string> names;
    names.clear();
    if (const KvObject* node = object ? object->sceneNode() : nullptr)
        for (int i = 0; const KvGraphic* group = graphicGroupAt(*node, i); ++i)
            names.push_back(getJtNodeName(*group).text());
    return names;
}

void Engine3dFacade::setInternalGraphicGroups(GraphObject* object,
                                              const std::vector<std::string>& names) {
    NameList(object, GraphObject::internalGraphicsAttribute).set(names);
}

void Engine3dFacade::getInternalGraphicGroups(GraphObject* object,
                                              std::vector<std::string>& names) {
    readNames(object, GraphObject::internalGraphicsAttribute, names);
}

void Engine3dFacade::setLockedGraphicGroups(GraphObject* object,
                                            const std::vector<std::string>& names) {
    NameList(object, GraphObject::lockedGraphicsAttribute).set(names);
}

void Engine3dFacade::getLockedGraphicGroups(GraphObject* object, std::vector<std::string>& names) {
    readNames(object, GraphObject::lockedGraphicsAttribute, names);
}

void Engine3dFacade::setVisibleGraphicGroups(GraphObject* object,
                                             const std::vector<std::string>& names) {
    NameList(object, GraphObject::visibleGraphicsAttribute).set(names);
}

void Engine3dFacade::getVisibleGraphicGroups(GraphObject* object, std::vector<std::string>& names) {
    readNames(object, GraphObject::visibleGraphicsAttribute, names);
}

void Engine3dFacade::setGraphicsWhenCarrying(GraphObject* object,
                                             const std::vector<std::string>& names) {
    NameList(object, Worker::graphicsWhenCarryingAttribute).set(names);
}

void Engine3dFacade::getGraphicsWhenCarrying(GraphObject* object, std::vector<std::string>& names) {
    readNames(object, Worker::graphicsWhenCarryingAttribute, names);
}

bool Engine3dFacade::areGraphicsWhenCarryingOwned(GraphObject* object) {
    return NameList(object, Worker::graphicsWhenCarryingAttribute).isOwned();
}

void Engine3dFacade::setGraphicsWhenEmpty(GraphObject* object,
                                          const std::vector<std::string>& names) {
    NameList(object, Worker::graphicsWhenEmptyAttribute).set(names);
}

void Engine3dFacade::getGraphicsWhenEmpty(GraphObject* object, std::vector<std::string>& names) {
    readNames(object, Worker::graphicsWhenEmptyAttribute, names);
}

bool Engine3dFacade::areGraphicsWhenEmptyOwned(GraphObject* object) {
    return NameList(object, Worker::graphicsWhenEmptyAttribute).isOwned();
}

bool Engine3dFacade::existsGraphicGroup(GraphObject* object, const char* group) {
    return findGroup(object, group) != nullptr;
}

bool Engine3dFacade::isGraphicGroupModifiable(GraphObject* object, const char* group) {
    const KvGraphic* found = findGroup(object, group);
    // Generated groups are made anew by the program and the default group must stay, so neither
    // may be changed. The scene node is there, since a group was found in it.
    return found && !found->hasGraphicFlag(KvGraphic::generated) &&
           found != getDefaultGraphicGroup(*object->sceneNode());
}

void Engine3dFacade::createGraphicGroup(GraphObject* object, const char* group, bool visible,
                                        bool internal, bool locked) {
    if (object && object->sceneNode())
        createFlaggedGraphicGroup(*object, *object->sceneNode(), JtString(group), visible, internal,
                                  locked);
}

void Engine3dFacade::deleteGraphicGroup(GraphObject* object, const char* group) {
    // The reference keeps the group alive while the deletion takes it out of the tree.
    const JtRef<KvGraphic> found(findGroup(object, group));
    if (!found)
        return;
    // The path leads from the object's node to the group, the form in which the deletion expects a
    // graphic.
    KvPath path;
    path.append(JtRef<JtNode>(object->sceneNode()));
    path.append(JtRef<JtNode>(found.get()));
    GraphicDeletion::deleteGraphicAtPath(path);
}

void Engine3dFacade::renameGraphicGroup(GraphObject* object, const char* oldName,
                                        const char* newName) {
    // Nothing to do for the same name. A null old name passes this test and means the default
    // group.
    if (oldName && newName && std::strcmp(oldName, newName) == 0)
        return;
    KvGraphic* found = findGroup(object, oldName);
    if (!found)
        return;
    KvPath path;
    path.append(JtRef<JtNode>(object->sceneNode()));
    path.append(JtRef<JtNode>(found));
    // The scope may make the graphics the object's own and lead the path to the copy. From here on
    // the group must be taken from the path, since the one found before can still be the class's.
    const GraphicChangeScope scope(path);
    // The group's own rename brings the object's lists along.
    static_cast<KvGraphic*>(path.last())->setName(JtString(newName));
}

void Engine3dFacade::setGraphicGroupVisible(GraphObject* object, const char* group, bool on) {
    setGroupFlag(object, group, KvGraphic::visible, on);
}

bool Engine3dFacade::isGraphicGroupVisible(GraphObject* object, const char* group) {
    return groupHasFlag(object, group, KvGraphic::visible);
}

// Shows one group and hides another in one step. A null name means that there is no group on that
// side, not the default group as elsewhere.
void Engine3dFacade::switchVisibleGraphicGroups(GraphObject* object, const char* show,
                                                const char* hide, bool makeOwn) {
    if (!object || !object->sceneNode())
        return;
    KvGraphic* shown = show ? findGroup(object, show) : nullptr;
    KvGraphic* hidden = hide ? findGroup(object, hide) : nullptr;
    // Both names are checked before anything changes, so a wrong one does not leave the object
    // with both groups shown or both hidden.
    if ((show && !shown) || (hide && !hidden))
        return;
    if (Attribute* list = object->attribute(GraphObject::visibleGraphicsAttribute); list && makeOwn)
        list->makeOwn(true);
    if (shown) {
        shown->setGraphicFlag(KvGraphic::visible, true);
        updateGraphicGroupInViews(*shown, true);
    }
    if (hidden) {
        hidden->setGraphicFlag(KvGraphic::visible, false);
        updateGraphicGroupInViews(*hidden, false);
    }
    // The list is rebuilt once, after both flags are set, and so does not pass through a state in
    // between.
    object->syncVisibleGraphicGroups();
}

void Engine3dFacade::setGraphicGroupInternal(GraphObject* object, const char* group, bool on) {
    setGroupFlag(object, group, KvGraphic::internal, on);
}

bool Engine3dFacade::isGraphicGroupInternal(GraphObject* object, const char* group) {
    return groupHasFlag(object, group, KvGraphic::internal);
}

void Engine3dFacade::setGraphicGroupLocked(GraphObject* object, const char* group, bool on) {
    setGroupFlag(object, group, KvGraphic::locked, on);
}

bool Engine3dFacade::isGraphicGroupLocked(GraphObject* object, const char* group) {
    return groupHasFlag(object, group, KvGraphic::locked);
}

bool Engine3dFacade::isGraphicGroupGenerated(GraphObject* object, const char* group) {
    return groupHasFlag(object, group, KvGraphic::generated);
}

KvGraphic* Engine3dFacade::getGraphicGroup(GraphObject* object, const char* group) {
    return findGroup(object, group);
}

// Graphic paths.
namespace {

JtNode* childAt(const JtNode& node, int index) {
    // The range test also makes the cast valid, as only a node that has children gets past it.
    return index >= 0 && index < numChildrenOf(node)
               ? static_cast<const JtGroup&>(node).child(index)
               : nullptr;
}

// The nodes the path leads through: the object's node, the group, then one child per index;
// empty for a path that leads nowhere.
KvPath graphicContext(const GraphObject* object, const GraphicPath& path) {
    KvPath context;
    // A null group name leads to the default group here too, since findGroup decides.
    KvGraphic* group = path.isError() ? nullptr : findGroup(object, path.groupName);
    if (!group)
        return context;
    context.append(JtRef<JtNode>(object->sceneNode()));
    context.append(JtRef<JtNode>(group));
    for (const std::int32_t index : path.indexes) {
        // One index that leads nowhere empties the whole path, so that callers have just the
        // length to test and do not work on a node halfway.
        JtNode* child = childAt(*context.last(), index);
        if (!child || !context.append(JtRef<JtNode>(child))) {
            context.clear();
            break;
        }
    }
    return context;
}

// The change on the graphic at the path, inside a change scope that first makes the graphics the
// object's own (and the context lead to that copy); false for a path that leads nowhere.
template <class Change>
bool changeGraphic(GraphObject* object, const GraphicPath& path, Change&& change) {
    // The path is looked up before the scope opens, so a wrong path does not make the graphics the
    // object's own.
    KvPath context = graphicContext(object, path);
    if (context.length() == 0)
        return false;
    const GraphicChangeScope scope(context);
    change(context);
    return true;
}

// The path grows by the child at the 1-based index, which becomes the current node.
bool extendGraphicPath(GraphicPath& path, JtNode*& current, int index) {
    // Indexes count from 1 for the caller and from 0 inside the path: 3 is stored as 2. On failure
    // path and node stay as they were.
    JtNode* child = childAt(*current, index - 1);
    if (!child)
        return false;
    current = child;
    path.indexes.push_back(index - 1);
    return true;
}

bool extendGraphicPath(GraphicPath& path, JtNode*& current, const std::string& name) {
    // A name that is not found gives -1, which becomes 0 here and -1 again in the call, where it
    // is refused.
    return extendGraphicPath(path, current, findChildByName(*current, name.c_str()) + 1);
}

// The path's first node is the group of that name; false, the path an error, without one.
bool startGraphicPath(GraphicPath& path, const GraphObject* object, const char* group,
                      JtNode*& current) {
    // The callers use one static path again and again, so the indexes of the last question have to
    // go first.
    path.indexes.clear();
    path.groupName = group;
    current = findGroup(object, group);
    if (!current)
        path.setError(GraphicPath::notFound);
    return current != nullptr;
}

Matrix4d scaling(const DCoordinate3d& scale) {
    Matrix4d matrix;
    // Just the three scale factors on the diagonal are written; the rest stays as a new matrix has
    // it.
    matrix(0, 0) = scale.x;
    matrix(1, 1) = scale.y;
    matrix(2, 2) = scale.z;
    return matrix;
}

void setTranslation(Matrix4d& matrix, const DCoordinate3d& translation) {
    // Row 3 holds the translation, because points are multiplied from the left as rows.
    matrix(3, 0) = translation.x;
    matrix(3, 1) = translation.y;
    matrix(3, 2) = translation.z;
}

// Scaled, then turned by the angle in degrees, then moved.
Matrix4d composedTransform(const DCoordinate3d& position, double angle, const DCoordinate3d& axis,
                           const DCoordinate3d& centre, const DCoordinate3d& scale) {
    Matrix4d matrix = scaling(scale);
    rotateMatrix(matrix, axis, angle * std::numbers::pi / 180);
    // The centre is added to the position: (1, 0, 0) and (0, 2, 0) give a translation of (1, 2,
    // 0). It is set last, so the turn does not move it.
    setTranslation(matrix, VectorArithmetic::plus(position, centre));
    return matrix;
}

struct NodeTransformParts {
    DCoordinate3d translation;
    Matrix4d rotation;
    DCoordinate3d scale;
};

NodeTransformParts decomposedTransform(JtNode& node) {
    NodeTransformParts parts;
    // The parts can be changed one at a time and put together again in the order scale, rotation,
    // translation.
    decomposeMatrix(getNodeTransform(node), parts.translation, parts.rotation, parts.scale);
    return parts;
}

} // namespace

const GraphicPath& Engine3dFacade::getGraphicPath(GraphObject* object,
                                                  const std::vector<std::string>& names,
                                                  const char* group) {
    // The answer is a reference to this one path, which the next call of this overload overwrites.
    static GraphicPath path;
    JtNode* current = nullptr;
    if (!startGraphicPath(path, object, group, current))
        return path;
    // Each name is looked for among the children of the node before it, so the names describe the
    // way down and not a search of the whole group.
    for (const std::string& name : names)
        if (!extendGraphicPath(path, current, name)) {
            path.setError(GraphicPath::notFound);
            break;
        }
    return path;
}

const GraphicPath& Engine3dFacade::getGraphicPath(GraphObject* object,
                                                  const std::vector<int>& indexes,
                                                  const char* group) {
    static GraphicPath path;
    JtNode* current = nullptr;
    if (!startGraphicPath(path, object, group, current))
        return path;
    for (const int index : indexes) {
        // An index below 1 gets an error of its own, apart from one that is merely past the last
        // child.
        if (index <= 0) {
            path.setError(GraphicPath::indexTooSmall);
            break;
        }
        if (!extendGraphicPath(path, current, index)) {
            path.setError(GraphicPath::notFound);
            break;
        }
    }
    return path;
}

const char* Engine3dFacade::getGraphicName(GraphObject* object, const GraphicPath& path) {
    // Kept for the caller's pointer until the next call; a path that leads nowhere gives an empty
    // name.
    static std::string name;
    const KvPath context = graphicContext(object, path);
    name = context.length() > 0 ? getJtNodeNameUtf8(*context.last()) : std::string();
    return name.c_str();
}

void Engine3dFacade::setGraphicName(GraphObject* object, const GraphicPath& path,
                                    const char* name) {
    changeGraphic(object, path,
                  [name](KvPath& context) { setJtNodeName(*context.last(), JtString(name)); });
}

int Engine3dFacade::getGraphicIndex(GraphObject*, const GraphicPath& path) {
    // The group itself has no place among graphics.
    return path.isError() || path.indexes.empty() ? -1 : path.indexes.back() + 1;
}

int Engine3dFacade::countGraphics(GraphObject* object, const GraphicPath& path) {
    const KvPath context = graphicContext(object, path);
    // -1 tells a path that leads nowhere from a graphic without children, which gives 0.
    return context.length() > 0 ? numChildrenOf(*context.last()) : -1;
}

void Engine3dFacade::deleteGraphic(GraphObject* object, const GraphicPath& path) {
    // An empty path names the group itself, which deleteGraphicGroup removes.
    if (path.indexes.empty())
        return;
    changeGraphic(object, path, [](KvPath& context) {
        // The reference keeps the node alive until it is out of its parent.
        const JtRef<JtNode> removed(context.last());
        // The node before the last is the parent. For a graphic directly in the group the path
        // holds the object's node, the group and the graphic, and node(1) is the group.
        static_cast<JtGroup*>(context.node(context.length() - 2))->removeChild(removed.get());
    });
}

void Engine3dFacade::setGraphicMaterial(GraphObject* object, const GraphicPath& path,
                                        std::uint32_t diffuse, std::uint32_t ambient,
                                        std::uint32_t specular, std::uint32_t emissive,
                                        double transparency, double shininess) {
    // The six values travel as one record, from which a single material is made for the node.
    const NodeMaterialRecord record{diffuse,      ambient,   specular, emissive,
                                    transparency, shininess, true};
    changeGraphic(object, path, [&record](KvPath& context) {
        setNodeMaterial(*context.last(), createJtMaterial(record).get());
    });
}

void Engine3dFacade::removeGraphicMaterial(GraphObject* object, const GraphicPath& path) {
    changeGraphic(object, path, [](KvPath& context) { removeUserMaterials(*context.last()); });
}

void Engine3dFacade::getGraphicPosition(GraphObject* object, const GraphicPath& path,
                                        DCoordinate3d& position) {
    const KvPath context = graphicContext(object, path);
    // The position is read from the node's own transform and so is relative to its parent, not to
    // the object.
    if (context.length() > 0)
        position = decomposedTransform(*context.last()).translation;
}

void Engine3dFacade::setGraphicPosition(GraphObject* object, const GraphicPath& path,
                                        const DCoordinate3d& position) {
    OptViewList::requestFullRedraw();
    changeGraphic(object, path,
                  [&position](KvPath& context) { setNodePosition(*context.last(), position); });
}

void Engine3dFacade::getGraphicRotation(GraphObject* object, const GraphicPath& path, double& angle,
                                        DCoordinate3d& axis) {
    const KvPath context = graphicContext(object, path);
    if (context.length() == 0)
        return;
    // Starts from a zero axis, which is what the caller gets if the matrix yields none. The angle
    // is turned from radians into degrees.
    DCoordinate3d turnAxis{0, 0, 0};
    double turnAngle = 0;
    getMatrixAxisAngle(decomposedTransform(*context.last()).rotation, turnAxis, turnAngle);
    angle = turnAngle * 180 / std::numbers::pi;
    axis = turnAxis;
}

void Engine3dFacade::setGraphicRotation(GraphObject* object, const GraphicPath& path, double angle,
                                        const DCoordinate3d& axis, const DCoordinate3d& centre) {
    OptViewList::requestFullRedraw();
    changeGraphic(object, path, [&](KvPath& context) {
        // The transform is taken apart and built anew: the present scale stays, the old rotation
        // is replaced and not added to, and the centre is added to the present translation.
        const NodeTransformParts parts = decomposedTransform(*context.last());
        Matrix4d matrix = scaling(parts.scale);
        rotateMatrix(matrix, axis, angle * std::numbers::pi / 180);
        setTranslation(matrix, VectorArithmetic::plus(parts.translation, centre));
        setNodeTransform(*context.last(), matrix);
    });
}

void Engine3dFacade::getGraphicScale(GraphObject* object, const GraphicPath& path,
                                     DCoordinate3d& scale) {
    const KvPath context = graphicContext(object, path);
    if (context.length() > 0)
        scale = decomposedTransform(*context.last()).scale;
}

void Engine3dFacade::setGraphicScale(GraphObject* object, const GraphicPath& path,
                                     const DCoordinate3d& scale) {
    OptViewList::requestFullRedraw();
    changeGraphic(object, path, [&scale](KvPath& context) {
        const NodeTransformParts parts = decomposedTransform(*context.last());
        // The new scale stands in front of the present rotation, so it acts along the graphic's
        // own axes before it is turned. The translation is put back unchanged.
        Matrix4d matrix = multiplyMatrices(scaling(scale), parts.rotation);
        setTranslation(matrix, parts.translation);
        setNodeTransform(*context.last(), matrix);
    });
}

bool Engine3dFacade::setGraphicTransformation(GraphObject* object, const GraphicPath& path,
                                              const std::vector<double>& values) {
    // Longer vectors are accepted and just the first 16 numbers are read.
    if (values.size() < 16)
        return false;
    Matrix4d matrix;
    for (std::size_t i = 0; i < 16; ++i)
        matrix[i] = values[i];
    // Refuses a matrix that flattens the graphic, and one with values that are not numbers, by the
    // same limit as for whole objects.
    if (!(std::abs(determinantOf(matrix)) >= 1e-6))
        return false;
    OptViewList::requestFullRedraw();
    changeGraphic(object, path,
                  [&matrix](KvPath& context) { setNodeTransform(*context.last(), matrix); });
    return true;
}

void Engine3dFacade::setGraphicTransformation(GraphObject* object, const GraphicPath& path,
                                              const DCoordinate3d& position, double angle,
                                              const DCoordinate3d& axis,
                                              const DCoordinate3d& centre,
                                              const DCoordinate3d& scale) {
    OptViewList::requestFullRedraw();
    // The matrix is put together before the change and replaces the node's transform entirely;
    // addGraphicTransformation adds it to the present one instead.
    const Matrix4d matrix = composedTransform(position, angle, axis, centre, scale);
    changeGraphic(object, path,
                  [&matrix](KvPath& context) { setNodeTransform(*context.last(), matrix); });
}

void Engine3dFacade::addGraphicTransformation(GraphObject* object, const GraphicPath& path,
                                              const DCoordinate3d& position, double angle,
                                              const DCoordinate3d& axis,
                                              const DCoordinate3d& centre,
                                              const DCoordinate3d& scale) {
    OptViewList::requestFullRedraw();
    const Matrix4d matrix = composedTransform(position, angle, axis, centre, scale);
    changeGraphic(object, path, [&matrix](KvPath& context) {
        JtNode& node = *context.last();
        // The present transform stands first and so acts first; the new one moves and turns its
        // result in the parent's space.
        setNodeTransform(node, multiplyMatrices(getNodeTransform(node), matrix));
    });
}

int Engine3dFacade::findGraphicIndex(GraphObject* object, const GraphicPath& path,
                                     const JtNode* node) {
    const KvPath context = graphicContext(object, path);
    // The test for children comes before the cast, as a node without them need not be a group. The
    // answer counts from 1, -1 when the node is no direct child.
    if (context.length() == 0 || numChildrenOf(*context.last()) == 0)
        return -1;
    const int index = static_cast<const JtGroup*>(context.last())->findChild(node);
    return index < 0 ? -1 : index + 1;
}

// Graphics made, grouped and simplified.
namespace {

// The new graphic, moved to the base point, goes into the group (made own first); its 1-based
// place there.
int addToGroup(GraphObject* object, const char* group, const DCoordinate3d& base,
               const JtRef<JtNode>& graphic) {
    // Tested before anything is changed, so a null graphic from a maker that failed ends here, as
    // does a group that does not exist.
    if (!graphic || !object || !object->sceneNode() || !findGroup(object, group))
        return -1;
    // The move goes into the graphic's own transform before it joins the group, on top of what its
    // maker set.
    translateNode(*graphic, base);
    object->importGraphicNode(*graphic, group ? JtString(group) : JtString());
    OptViewList::requestFullRedraw();
    // Looked up again, since the import may have given the object its own copy of the group. The
    // place is searched for and not taken from the count of children.
    const KvGraphic* found = findGroup(object, group);
    const int index = found ? found->findChild(graphic.get()) : -1;
    return index < 0 ? -1 : index + 1;
}

// A plate lies on the floor; orientation 2 stands it up facing -y, 3 then turns it to face x.
void orientPlate(JtNode& plate, int orientation) {
    // Other orientations leave the plate lying as it was made.
    if (orientation != 2 && orientation != 3)
        return;
    Matrix4d matrix = getNodeTransform(plate);
    rotateMatrix(matrix, {1, 0, 0}, std::numbers::pi / 2);
    if (orientation == 3)
        rotateMatrix(matrix, {0, 0, 1}, std::numbers::pi / 2);
    setNodeTransform(plate, matrix);
}

// Each group the user may edit, simplified in place.
void simplifyGroups(GraphObject* object, JtSimplifier& simplifier) {
    KvObject* node = object ? object->sceneNode() : nullptr;
    if (!node)
        return;
    // The groups are gathered, with references that keep them alive, before the first one is
    // simplified, because that may exchange nodes under the object. The loop ends at the first
    // child that is not a group, so groups have to stand before the other children.
    std::vector<JtRef<KvGraphic>> groups;
    for (int i = 0; node->child(i) && node->child(i)->type() == KvGraphic::classType(); ++i)
        if (auto* group = static_cast<KvGraphic*>(node->child(i));
            !group->hasGraphicFlag(KvGraphic::generated))
            groups.emplace_back(group);
    for (const JtRef<KvGraphic>& group : groups) {
        KvPath path;
        path.append(JtRef<JtNode>(node));
        path.append(JtRef<JtNode>(group.get()));
        simplifyGraphicAtPath(path, simplifier);
    }
    OptViewList::requestFullRedraw();
}

void simplifyAtGraphicPath(GraphObject* object, const GraphicPath& path, JtSimplifier& simplifier) {
    KvPath context = graphicContext(object, path);
    // A path that leads nowhere leaves the graphics and the views alone.
    if (context.length() == 0)
        return;
    simplifyGraphicAtPath(context, simplifier);
    OptViewList::requestFullRedraw();
}

// The children of the parent's graphic at the 0-based places grouped; -1 for a missing one.
int groupChildren(GraphObject* object, const GraphicPath& parent, const std::vector<int>& places) {
    const KvPath base = graphicContext(object, parent);
    if (base.length() == 0 || places.empty())
        return -1;
    // All the paths are built before the grouping starts. One missing child ends the call with
    // nothing grouped.
    std::vector<KvPath> paths;
    for (const int place : places) {
        JtNode* child = childAt(*base.last(), place);
        if (!child)
            return -1;
        KvPath path = base;
        path.append(JtRef<JtNode>(child));
        paths.push_back(std::move(path));
    }
    const KvPath grouped = GraphicGrouping::groupGraphics(paths, base, false);
    OptViewList::requestFullRedraw();
    // The place is looked up in the new group's parent, so a path of fewer than two nodes has no
    // answer.
    if (grouped.length() < 2)
        return -1;
    const int index =
        static_cast<const JtGroup*>(grouped.node(grouped.length() - 2))->findChild(grouped.last());
    return index < 0 ? -1 : index + 1;
}

} // namespace

bool Engine3dFacade::doesShowContent(GraphObject* object) {
    const BoolSetting shows(object, GraphObject::showContentAttribute);
    // False both for an object that hides its content and for one without the setting.
    return shows && shows.value();
}

bool Engine3dFacade::isContentShowingOwned(GraphObject* object) {
    return BoolSetting(object, GraphObject::showContentAttribute).isOwned();
}

void Engine3dFacade::showContent(GraphObject* object, bool on) {
    BoolSetting(object, GraphObject::showContentAttribute).set(on);
}

bool Engine3dFacade::isObjectInternalityOwned(GraphObject* object) {
    return BoolSetting(object, GraphObject::internalAttribute).isOwned();
}

bool Engine3dFacade::getGraphicSettingsInheritance(GraphObject* object) {
    // Inheriting is the opposite of having graphics of its own; a missing object does neither and
    // gives false.
    return object && !object->hasOwnGraphics();
}

void Engine3dFacade::setGraphicSettingsInheritance(GraphObject* object, bool inherit) {
    if (object)
        object->setGraphicSettingsInheritance(inherit);
}

bool Engine3dFacade::getVisibleGraphicsInheritance(GraphObject* object) {
    const NameList list(object, GraphObject::visibleGraphicsAttribute);
    return list && !list.isOwned();
}

void Engine3dFacade::setVisibleGraphicsInheritance(GraphObject* object, bool inherit) {
    const NameList list(object, GraphObject::visibleGraphicsAttribute);
    // Goes on only if the state really changes. An owned list asked to inherit compares true with
    // true and passes; a list that inherits already compares true with false and returns.
    if (!list || inherit != list.isOwned())
        return;
    if (inherit)
        list.attribute()->reinherit(true, 0);
    else
        list.attribute()->makeOwn(true);
}

int Engine3dFacade::createPGCuboid(GraphObject* object, const char* group,
                                   const DCoordinate3d& base, const DCoordinate3d& size) {
    // Like the other makers of this family it answers the new graphic's place in the group,
    // counted from 1, or -1 when nothing was added.
    return addToGroup(object, group, base, PrimitiveGraphics::createPGCuboid(size));
}

int Engine3dFacade::createPGBox(GraphObject* object, const char* group, const DCoordinate3d& base,
                                const DCoordinate3d& size) {
    return addToGroup(object, group, base, PrimitiveGraphics::createPGBox(size));
}

int Engine3dFacade::createPGFrustum(GraphObject* object, const char* group,
                                    const DCoordinate3d& base, double topRadius,
                                    double bottomRadius, double height, double wallThickness) {
    return addToGroup(
        object, group, base,
        PrimitiveGraphics::createPGFrustum(bottomRadius, topRadius, height, wallThickness));
}

int Engine3dFacade::createPGSphere(GraphObject* object, const char* group,
                                   const DCoordinate3d& base, double radius) {
    return addToGroup(object, group, base, PrimitiveGraphics::createPGSphere(radius));
}

int Engine3dFacade::createPGText(GraphObject* object, const char* group, const DCoordinate3d& base,
                                 const char* text, double width) {
    if (!text)
        return -1;
    // Black letters, centred, on a white board 5 mm thick.
    return addToGroup(
        object, group, base,
        createTextBoard(QString::fromUtf8(text), 0x000000, 0xFFFFFF, 1, width, 0.005));
}

int Engine3dFacade::createPGTexturedPlate(GraphObject* object, const char* group,
                                          const DCoordinate3d& base, const char16_t* path,
                                          int orientation, const std::array<double, 2>& size,
                                          double thickness, bool bifacial,
                                          const std::array<double, 2>& tileSize) {
    if (!path)
        return -1;
    JtRef<JtNode> plate =
        createImageGraphicFromFile(QString::fromStdU16String(path), size[0], size[1], thickness,
                                   bifacial, tileSize[0], tileSize[1]);
    // The plate is turned before addToGroup moves it, so it turns about its own origin and not
    // about the base point.
    if (plate)
        orientPlate(*plate, orientation);
    return addToGroup(object, group, base, plate);
}

int Engine3dFacade::createIndexedFaceSet(GraphObject* object, const char* group,
                                         const DCoordinate3d& base,
                                         const std::vector<DCoordinate3d>& nodes,
                                         const std::vector<std::vector<std::int32_t>>& faces,
                                         std::uint32_t colour) {
    return addToGroup(
        object, group, base,
        PrimitiveGraphics::createIndexedFaceSet(nodes, faces, static_cast<std::int32_t>(colour)));
}

int Engine3dFacade::createIndexedFaceSet(GraphObject* object, const char* group,
                                         const DCoordinate3d& base,
                                         const std::vector<DCoordinate3d>& nodes,
                                         const std::vector<std::vector<std::int32_t>>& faces,
                                         const std::vector<std::uint32_t>& colours) {
    // The maker takes signed numbers. The conversion keeps the 32 bits of a colour as they are,
    // even when its highest bit is set.
    const std::vector<std::int32_t> packed(colours.begin(), colours.end());
    return addToGroup(object, group, base,
                      PrimitiveGraphics::createIndexedFaceSet(nodes, faces, packed));
}

int Engine3dFacade::createIndexedLineSet(GraphObject* object, const char* group,
                                         const DCoordinate3d& base,
                                         const std::vector<DCoordinate3d>& nodes,
                                         const std::vector<std::vector<std::int32_t>>& sequences,
                                         std::uint32_t colour) {
    return addToGroup(object, group, base,
                      PrimitiveGraphics::createIndexedLineSet(nodes, sequences, colour));
}

void Engine3dFacade::deletePlainGraphics(GraphObject* object) {
    // Without a scene node there is nothing to clear, and the views are not asked to draw.
    if (object && object->sceneNode()) {
        object->clearDefaultGraphic();
        OptViewList::requestFullRedraw();
    }
}

bool Engine3dFacade::exchangeGraphics(GraphObject* object, const char16_t* path,
                                      bool newMeasurements, std::string& message) {
    // Cleared first, so that a false without text means missing arguments and not an old message.
    message.clear();
    if (!object || !path)
        return false;
    // A method's exchange asks nothing and shows nothing: what it has to say goes to the caller.
    return GraphicsExchange::exchangeGraphicsFromFile(
        *object, std::u16string(path), {.quiet = true, .newMeasurements = newMeasurements},
        message);
}

void Engine3dFacade::flattenGraph(GraphObject* object) {
    // The reference frees the simplifier at the end. All the groups that are not generated are
    // worked on; optimizeGraphic_flattenStructure does the same for one graphic.
    const JtRef<KvStructureSimplifier> simplifier(new KvStructureSimplifier);
    simplifyGroups(object, *simplifier);
}

void Engine3dFacade::pruneTinyGraphics(GraphObject* object, double sideLength) {
    const JtRef<KvTinyGraphicsSimplifier> simplifier(new KvTinyGraphicsSimplifier(sideLength));
    simplifyGroups(object, *simplifier);
}

int Engine3dFacade::groupGraphics(GraphObject* object, const GraphicPath& parent,
                                  const std::vector<int>& children) {
    std::vector<int> places;
    for (const int child : children)
        places.push_back(child - 1);
    return groupChildren(object, parent, places);
}

int Engine3dFacade::groupGraphics(GraphObject* object, const GraphicPath& parent,
                                  const std::vector<std::string>& children) {
    const KvPath base = graphicContext(object, parent);
    if (base.length() == 0)
        return -1;
    // The names are turned into places first and then grouped like numbers. A name that is not
    // found gives -1, which refuses the whole call.
    std::vector<int> places;
    for (const std::string& child : children)
        places.push_back(findChildByName(*base.last(), child.c_str()));
    return groupChildren(object, parent, places);
}

int Engine3dFacade::ungroupGraphic(GraphObject* object, const GraphicPath& path) {
    // The group named by an empty path cannot be dissolved. The answer is the number that the
    // grouping reports as moved, 0 when nothing was done.
    if (path.indexes.empty())
        return 0;
    const KvPath context = graphicContext(object, path);
    if (context.length() == 0)
        return 0;
    const int moved = GraphicGrouping::ungroupGraphic(context);
    OptViewList::requestFullRedraw();
    return moved;
}

void Engine3dFacade::optimizeGraphic_flattenStructure(GraphObject* object,
                                                      const GraphicPath& path) {
    const JtRef<KvStructureSimplifier> simplifier(new KvStructureSimplifier);
    simplifyAtGraphicPath(object, path, *simplifier);
}

void Engine3dFacade::optimizeGraphic_pruneTinyGraphics(GraphObject* object, const GraphicPath& path,
                                                       double sideLength) {
    const JtRef<KvTinyGraphicsSimplifier> simplifier(new KvTinyGraphicsSimplifier(sideLength));
    simplifyAtGraphicPath(object, path, *simplifier);
}

void Engine3dFacade::optimizeGraphic_VisibilityFilter(GraphObject* object, const GraphicPath& path,
                                                      int cullGranularity, int reductionLevel,
                                                      bool removeLoneTriangles) {
    // The outdated form of the call passes its numbers on unchecked: a mode or level the filter
    // does not have leaves the graphic as it is.
    constexpr int finestGranularity = 3;
    // The highest reduction level is also the number the level is taken from below: level 0 passes
    // 3 to the filter and level 3 passes 0.
    constexpr int highestReduction = 3;
    if (cullGranularity < 0 || cullGranularity > finestGranularity || reductionLevel < 0 ||
        reductionLevel > highestReduction)
        return;
    // A higher reduction level stands fewer cameras around the graphic, so more is filtered.
    const JtRef<KvVisibilitySimplifier> simplifier(
        new KvVisibilitySimplifier(static_cast<JtVisibilitySimplifier::CullMode>(cullGranularity),
                                   3 - reductionLevel, removeLoneTriangles));
    // Where no off-screen rendering can be had, the toolkit refuses the run: the graphic stays.
    try {
        // The call stays inside the try, so that a refusal of the toolkit ends here and does not
        // reach the core.
        simplifyAtGraphicPath(object, path, *simplifier);
    } catch (const Jt::StdException&) {
    }
}

void Engine3dFacade::optimizeGraphic_reduceGroupLevels(GraphObject* object,
                                                       const GraphicPath& path) {
    const JtRef<KvGroupSimplifier> simplifier(new KvGroupSimplifier);
    simplifyAtGraphicPath(object, path, *simplifier);
}

void Engine3dFacade::disableRenderingIn3DViews() {
    // Concerns all the 3D views at once, not one window. The switch stays off until
    // reenableRenderingIn3DViews is called.
    OptViewList::setRenderingEnabled(false);
}

void Engine3dFacade::reenableRenderingIn3DViews() {
    OptViewList::setRenderingEnabled(true);
}

void Engine3dFacade::getLastViewpoints(TransientObject* result) {
    // The viewpoints belong to the model's root, so without a model the result is left as the
    // caller gave it.
    if (const auto* root = dynamic_cast<const RootObject*>(currentRoot))
        ViewpointTable::fill(static_cast<const AttrCameraDataArray*>(
                                 root->attribute(RootObject::lastViewpointAttribute))
                                 ->value(),
                             result);
}
