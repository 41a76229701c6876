#include "Korvant3D/shell/Engine3dFacade.h"

#include "Korvant3D/animation/AnimationContexts.h"
#include "Korvant3D/model/AttrStringArray.h"
#include "Korvant3D/model/Attribute_Bool.h"
#include "Korvant3D/model/Clipboard.h"
#include "Korvant3D/model/GenObjLink.h"
#include "Korvant3D/model/GraphObject.h"
#include "Korvant3D/model/MUGraphicMeasure.h"
#include "Korvant3D/model/ModelStorage3D.h"
#include "Korvant3D/model/MovableObject.h"
#include "Korvant3D/model/NwObjFolder3D.h"
#include "Korvant3D/model/ObjectBlockProgress.h"
#include "Korvant3D/model/RootObject.h"
#include "Korvant3D/model/SpecInterface.h"
#include "Korvant3D/objects/ExtrusionObject.h"
#include "Korvant3D/scene/NodePropertyKeys.h"
#include "Korvant3D/scene/OptViewList.h"
#include "Korvant3D/scene/SankeyFlowRecords.h"
#include "Korvant3D/scene/SceneNodeTypes.h"
#include "Korvant3D/shell/GraphicImportKind.h"
#include "Korvant3D/shell/GraphicImporter.h"
#include "Korvant3D/shell/SolidConversionWindow.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/startup/CommandLineOptions.h"
#include "platform/jt/JtString.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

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
    typesRegistered_ = false;
    // The keys go last: the scene nodes read them to the end.
    releasePropertyKeys();
}

bool Engine3dFacade::initializeModel(NwObj* rootFolder, bool& modelFlag) {
    if (!currentRoot) {
        storedPartKept_ = false;
        modelFlag_ = &modelFlag;
        if (!currentSpec)
            new SpecInterface;
        RootObject::createRoot(false);
    }
    if (!currentRoot)
        return false;
    currentRoot->linkCoreObject(rootFolder, false);
    return true;
}

void Engine3dFacade::connect3D() {
    if (currentRoot && currentRoot->coreObject())
        currentRoot->linkCoreObject(currentRoot->coreObject(), true);
}

void Engine3dFacade::close3D() {
    storedPartKept_ = false;
    if (!currentSpec)
        return;
    // The records point at the core's diagrams and lines, which close with the model.
    SankeyFlowRecords::engineRecords().deleteAllFlowRecords();
    AnimationContexts::clearDefaultContext();
    delete currentRoot;
    currentRoot = nullptr;
}

int Engine3dFacade::importGraphic(GraphObject* object, const char* groupName,
                                  const DCoordinate3d& basePoint, const char16_t* path,
                                  bool yUpToZUp, bool moveContentToZero) {
    if (!object || !path)
        return -1;
    const std::string file = JtString(path).toUtf8();
    // A solid conversion may take long: the user sees it and may cancel, unless nobody looks.
    std::optional<SolidConversionWindow> progress;
    if (GraphicImportKind::isSolid(GraphicImportKind::of(file)) &&
        !CommandLineOptions::noMessageBox())
        progress.emplace();
    return GraphicImporter(ConverterPrograms(), progress ? &*progress : nullptr)
        .importIntoObject(file, *object, basePoint, yUpToZUp, moveContentToZero, groupName);
}

void Engine3dFacade::blockProgressBar(bool block) {
    ObjectBlockProgress::block(block);
}

// Flow diagrams.
void Engine3dFacade::showSankeyFlows(NwObj* diagram, std::uint32_t color, const float* lines,
                                     std::int32_t count) {
    SankeyFlowRecords& records = SankeyFlowRecords::engineRecords();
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

bool Engine3dFacade::saveModel(const char16_t* path, const AES_Password& password) {
    if (!path)
        return false;
    return storedPartKept_ || ModelStorage3D::saveModel3D(std::u16string(path), password);
}

bool Engine3dFacade::loadModel(const char16_t* path, bool) {
    if (!path || !currentSpec)
        return false;
    const bool read = ModelStorage3D::loadModel3D(std::u16string(path));
    storedPartKept_ = !read && ModelStorage3D::lastFound() == ModelStorage3D::Found::kept;
    return read;
}

// Animation.

namespace {

// Every unit instance hanging anywhere but in a folder moves under "Heap".
void parkAllUnits() {
    if (!currentRoot)
        return;
    std::vector<std::unique_ptr<GenObjLink<GraphObject>>> parked;
    GraphObject::visitChildren(
        currentRoot,
        [&](GraphObject* object) {
            if (object->isKindOf(MovableObject::myClass) && object->hasRealOrigin() &&
                object->parent() && !object->parent()->isKindOf(NwObjFolder3D::myClass))
                parked.push_back(std::make_unique<GenObjLink<GraphObject>>(object));
            return true;
        },
        false);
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

void Engine3dFacade::simulationReset(EventCtl* controller) {
    AnimationContexts::forController(controller).resetSelfQueues();
    OptViewList::requestRedraw();
}

void Engine3dFacade::refreshAnimation(EventCtl* controller, int unitChange, int iconChange,
                                      double time) {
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
        AnimationContexts::defaultContext().stepTo(AnimationContexts::realTime());
        return;
    }
    for (int slot = 0; slot < AnimationContexts::count(); ++slot) {
        AnimationContext& context = AnimationContexts::at(slot);
        context.stepTo(context.currentTime());
    }
}

// MU sizes.
bool Engine3dFacade::graphicsMeasures(NwObj* object, std::array<double, 3>& extents,
                                      std::array<double, 3>& bookingPoints) {
    const GraphObject* graphic = object ? VantrixAPI::Vantrix()->inqGraphObject(object) : nullptr;
    TokenMeasurements measures;
    if (!graphic || !MUGraphicMeasure::measure(*graphic, measures))
        return false;
    extents = {measures.length, measures.width, measures.height};
    bookingPoints = {measures.bookPntLRel, measures.bookPntWRel, measures.bookPntHRel};
    return true;
}

// Moving units.
void Engine3dFacade::createMovableInstance(const char* name, std::int32_t instanceNumber,
                                           NwObj* coreObject, NwObj* coreLocation, GraphObject*,
                                           GraphObject* source, int mode) {
    if (!source || !source->isKindOf(MovableObject::myClass))
        return;
    GraphObject* location =
        coreLocation ? VantrixAPI::Vantrix()->inqGraphObject(coreLocation) : nullptr;
    if (location && !VantrixAPI::IsMUAnimation() && !location->isKindOf(Clipboard::myClass))
        location = nullptr;
    if (!location)
        location = AnimationContexts::heapObject();
    if (!location)
        return;
    auto* instance = static_cast<MovableObject*>(source->duplicate(source->parent(), mode, 1));
    MovableObject::placeInstance(location, instance, coreObject, name, instanceNumber);
}

void Engine3dFacade::deleteObject(GraphObject* object, bool) {
    if (!object)
        return;
    object->unbindCoreObject();
    moveOutBoundDescendants(*object);
    object->deleteObject();
}

void Engine3dFacade::moveOutBoundDescendants(GraphObject& object) {
    GraphObject* child = object.lastChild();
    while (child) {
        GraphObject* before = child->prevSibling();
        if (!child->coreObject()) {
            moveOutBoundDescendants(*child);
        } else if (NwObj* corePlace = child->coreObject()->location()) {
            GraphObject* place = VantrixAPI::IsMUAnimation()
                                     ? VantrixAPI::Vantrix()->inqGraphObject(corePlace)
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

ExtrusionObject* extrusionObjectOf(NwObj* object) {
    GraphObject* graphic = object ? VantrixAPI::Vantrix()->inqGraphObject(object) : nullptr;
    return graphic && graphic->isKindOf(ExtrusionObject::myClass)
               ? static_cast<ExtrusionObject*>(graphic)
               : nullptr;
}

} // namespace

bool Engine3dFacade::isExtrusionObject(NwObj* object) {
    return extrusionObjectOf(object) != nullptr;
}

void Engine3dFacade::setPolycurve(NwObj* object, const PolycurveData& segments) {
    if (ExtrusionObject* extrusion = extrusionObjectOf(object))
        extrusion->setSegments(segments, object);
}

void Engine3dFacade::setWidth(NwObj* object, double width, bool) {
    if (ExtrusionObject* extrusion = extrusionObjectOf(object))
        extrusion->setWidth(width, object);
}

void Engine3dFacade::setBaseHeight(NwObj* object, double height, bool) {
    if (ExtrusionObject* extrusion = extrusionObjectOf(object))
        extrusion->setBaseHeight(height, object);
}

Vantrix3dAPI* GetVantrix3dAPI() {
    static Engine3dFacade facade;
    return &facade;
}
