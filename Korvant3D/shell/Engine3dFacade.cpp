#include "Korvant3D/shell/Engine3dFacade.h"

#include "Korvant3D/model/AttrStringArray.h"
#include "Korvant3D/model/Attribute_Bool.h"
#include "Korvant3D/model/Clipboard.h"
#include "Korvant3D/model/GraphObject.h"
#include "Korvant3D/model/MUGraphicMeasure.h"
#include "Korvant3D/model/MovableObject.h"
#include "Korvant3D/model/NwObjFolder3D.h"
#include "Korvant3D/model/ObjectBlockProgress.h"
#include "Korvant3D/model/RootObject.h"
#include "Korvant3D/model/SpecInterface.h"
#include "Korvant3D/scene/NodePropertyKeys.h"
#include "Korvant3D/scene/SankeyFlowRecords.h"
#include "Korvant3D/scene/SceneNodeTypes.h"
#include "Korvant3D/shell/GraphicImportKind.h"
#include "Korvant3D/shell/GraphicImporter.h"
#include "Korvant3D/shell/SolidConversionWindow.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/startup/CommandLineOptions.h"
#include "platform/jt/JtString.h"

#include <optional>
#include <string>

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
    if (!currentSpec)
        return;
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
void Engine3dFacade::showSankeyFlows(NwObj* diagram, std::uint32_t, const float* lines,
                                     std::int32_t count) {
    SankeyFlowRecords& records = SankeyFlowRecords::engineRecords();
    if (lines && count > 0)
        records.addFlowRecord(diagram, lines, count);
    records.showFlowRecord(diagram);
}

void Engine3dFacade::hideSankeyFlows(NwObj* diagram) {
    SankeyFlowRecords::engineRecords().hideFlowRecord(diagram);
}

void Engine3dFacade::deleteSankeyFlows(NwObj* diagram) {
    SankeyFlowRecords::engineRecords().deleteFlowRecord(diagram);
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
        location = heap();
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
                                     : heap();
            if (place && place != &object) {
                child->parent()->removeChild(child);
                place->addChild(child, 1);
            }
        }
        child = before;
    }
}

GraphObject* Engine3dFacade::heap() {
    auto* root = currentRoot && currentRoot->isKindOf(NwObjFolder3D::myClass)
                     ? static_cast<NwObjFolder3D*>(currentRoot)
                     : nullptr;
    if (!root)
        return nullptr;
    if (GraphObject* existing = root->findChild(NwObjFolder3D::heapFolderName))
        return existing;
    NwObjFolder3D* heap = NwObjFolder3D::createFolderObject(nullptr, nullptr, 4);
    heap->setName(NwObjFolder3D::heapFolderName);
    static_cast<Attribute_Bool*>(heap->attribute(GraphObject::showContentAttribute))->set(false);
    static_cast<AttrStringArray*>(heap->attribute(GraphObject::visibleGraphicsAttribute))->set({});
    heap->setFlag(GraphObject::createdWithObject, false);
    root->addChild(heap, 0);
    return heap;
}

Vantrix3dAPI* GetVantrix3dAPI() {
    static Engine3dFacade facade;
    return &facade;
}
