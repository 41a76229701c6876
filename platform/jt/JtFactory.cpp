#include "platform/jt/JtFactory.h"

#include "platform/jt/JtAsyncView.h"
#include "platform/jt/JtBase.h"
#include "platform/jt/JtBasicView.h"
#include "platform/jt/JtBasicViewConfigurator.h"
#include "platform/jt/JtBrep.h"
#include "platform/jt/JtCullAgent.h"
#include "platform/jt/JtDrawStyle.h"
#include "platform/jt/JtFog.h"
#include "platform/jt/JtGroup.h"
#include "platform/jt/JtHierarchy.h"
#include "platform/jt/JtInstance.h"
#include "platform/jt/JtLightSet.h"
#include "platform/jt/JtLineStripTopoMesh.h"
#include "platform/jt/JtMaterial.h"
#include "platform/jt/JtModelContext.h"
#include "platform/jt/JtMultiPassView.h"
#include "platform/jt/JtOrthographicPinholeCamera.h"
#include "platform/jt/JtPartition.h"
#include "platform/jt/JtPerspectivePinholeCamera.h"
#include "platform/jt/JtPmi.h"
#include "platform/jt/JtPrimitiveSet.h"
#include "platform/jt/JtProperty.h"
#include "platform/jt/JtRangeLOD.h"
#include "platform/jt/JtRangeLODAgent.h"
#include "platform/jt/JtRenderContext.h"
#include "platform/jt/JtRenderList.h"
#include "platform/jt/JtRenderListAgent.h"
#include "platform/jt/JtShaderEffects.h"
#include "platform/jt/JtShape.h"
#include "platform/jt/JtSimplifier.h"
#include "platform/jt/JtStrategy.h"
#include "platform/jt/JtStrategyAgent.h"
#include "platform/jt/JtTexImage.h"
#include "platform/jt/JtTriStripTopoMesh.h"
#include "platform/jt/JtView.h"
#include "platform/jt/JtViewConfigurator.h"
#include "platform/jt/JtViewFrustumCullAgent.h"
#include "platform/jt/JtViewingPlatform.h"
#include "platform/jt/JtViewpoint.h"
#include "platform/jt/JtXform.h"
#include "platform/jt/VisMetaDataNode.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace {

// Readers on storage threads look types up while the main thread may register them.
struct TypeRegister {
    std::mutex mutex;
    std::vector<const JtType*> types;

    // Every class of the toolkit, each after its base, so that applications can derive from
    // any of them and files name any of them.
    TypeRegister()
        : types{// Objects, properties and nodes.
                JtBase::classType(), JtNotifyBase::classType(), JtPropBase::classType(),
                JtNode::classType(), JtGroup::classType(), JtPropAtom::classType(),
                JtStringPropAtom::classType(), JtInt32PropAtom::classType(),
                // Attributes.
                JtAttribute::classType(), JtXform::classType(), JtMaterial::classType(),
                JtLight::classType(), JtInfiniteLight::classType(), JtLightSet::classType(),
                JtTexImage::classType(), JtPointLight::classType(), JtPmiAttribute::classType(),
                JtDrawStyle::classType(), JtFog::classType(), JtShaderEffects::classType(),
                // Shapes and their meshes.
                JtShape::classType(), JtVertexShape::classType(), JtTriStripSet::classType(),
                JtAggPrimSet::classType(), JtPrimitiveSet::classType(), JtPolygonSet::classType(),
                JtLineStripSet::classType(), JtPointSet::classType(), JtTopoMesh::classType(),
                JtTriStripTopoMesh::classType(), JtLineStripTopoMesh::classType(),
                // The product structure.
                Jt::ModelContext::classType(), JtAssemblyNode::classType(), JtPartNode::classType(),
                JtInstanceNode::classType(), JtPartition::classType(), JtInstance::classType(),
                VisMetaDataNode::classType(), JtRangeLOD::classType(),
                // B-reps.
                JtNurbsCurve::classType(), JtNurbsSurface::classType(), JtBrepEdge::classType(),
                JtBrepCoedge::classType(), JtBrepLoop::classType(), JtBrepFace::classType(),
                JtBrepShell::classType(), JtBrepRegion::classType(), JtBrep::classType(),
                // Cameras, views and their traversals.
                JtRenderContext::classType(), JtViewpoint::classType(),
                JtViewingPlatform::classType(), JtPerspectivePinholeCamera::classType(),
                JtOrthographicPinholeCamera::classType(), JtRenderList::classType(),
                JtStrategyAgent::classType(), JtViewFrustumCullAgent::classType(),
                JtCullAgent::classType(), JtRangeLODAgent::classType(),
                JtRenderListAgent::classType(), JtStrategy::classType(), JtView::classType(),
                Jt::BasicView::classType(), Jt::MultiPassView::classType(),
                JtAsyncView::classType(), Jt::ViewConfigurator::classType(),
                Jt::BasicViewConfigurator::classType(),
                // The base of the simplifier libraries' types.
                JtSimplifier::classType()} {}

    const JtType* find(const JtTypeId& id) const {
        auto found = std::find_if(types.begin(), types.end(),
                                  [&](const JtType* type) { return type->id() == id; });
        return found == types.end() ? nullptr : *found;
    }
    const JtType* find(std::string_view name) const {
        auto found = std::find_if(types.begin(), types.end(),
                                  [&](const JtType* type) { return type->name() == name; });
        return found == types.end() ? nullptr : *found;
    }
};

TypeRegister& typeRegister() {
    static TypeRegister instance;
    return instance;
}

} // namespace

bool JtFactory::addType(const JtType* type) {
    TypeRegister& reg = typeRegister();
    std::lock_guard lock(reg.mutex);
    if (!type || reg.find(type->id()) || reg.find(type->name()))
        return false;
    if (type->base() &&
        std::find(reg.types.begin(), reg.types.end(), type->base()) == reg.types.end())
        return false;
    reg.types.push_back(type);
    return true;
}

bool JtFactory::removeType(const JtType* type) {
    TypeRegister& reg = typeRegister();
    std::lock_guard lock(reg.mutex);
    auto found = std::find(reg.types.begin(), reg.types.end(), type);
    if (found == reg.types.end())
        return false;
    if (std::any_of(reg.types.begin(), reg.types.end(),
                    [&](const JtType* other) { return other->base() == type; }))
        return false;
    reg.types.erase(found);
    return true;
}

const JtType* JtFactory::findType(const JtTypeId& id) {
    TypeRegister& reg = typeRegister();
    std::lock_guard lock(reg.mutex);
    return reg.find(id);
}

const JtType* JtFactory::findType(std::string_view name) {
    TypeRegister& reg = typeRegister();
    std::lock_guard lock(reg.mutex);
    return reg.find(name);
}

JtRef<JtBase> JtFactory::create(const JtTypeId& id) {
    const JtType* type = findType(id);
    return type ? type->create() : nullptr;
}
