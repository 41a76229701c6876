#include "platform/jt/JtFactory.h"

#include "platform/jt/JtBase.h"
#include "platform/jt/JtBrep.h"
#include "platform/jt/JtGroup.h"
#include "platform/jt/JtHierarchy.h"
#include "platform/jt/JtInstance.h"
#include "platform/jt/JtLightSet.h"
#include "platform/jt/JtMaterial.h"
#include "platform/jt/JtModelContext.h"
#include "platform/jt/JtPartition.h"
#include "platform/jt/JtPmi.h"
#include "platform/jt/JtPrimitiveSet.h"
#include "platform/jt/JtProperty.h"
#include "platform/jt/JtRenderContext.h"
#include "platform/jt/JtShape.h"
#include "platform/jt/JtSimplifier.h"
#include "platform/jt/JtTexImage.h"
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

    TypeRegister() {
        types = {JtBase::classType(),           JtNotifyBase::classType(),
                 JtPropBase::classType(),       JtNode::classType(),
                 JtGroup::classType(),          JtPropAtom::classType(),
                 JtStringPropAtom::classType(), JtInt32PropAtom::classType(),
                 JtAttribute::classType(),      JtXform::classType(),
                 JtMaterial::classType(),       JtLight::classType(),
                 JtInfiniteLight::classType(),  JtLightSet::classType(),
                 JtShape::classType(),          JtVertexShape::classType(),
                 JtTriStripSet::classType(),    JtAggPrimSet::classType(),
                 Jt::ModelContext::classType(), JtAssemblyNode::classType(),
                 JtPartNode::classType(),       JtInstanceNode::classType(),
                 JtPrimitiveSet::classType(),   JtPolygonSet::classType(),
                 JtLineStripSet::classType(),   JtPointSet::classType(),
                 JtTexImage::classType(),       JtPointLight::classType(),
                 JtNurbsCurve::classType(),     JtNurbsSurface::classType(),
                 JtBrepEdge::classType(),       JtBrepCoedge::classType(),
                 JtBrepLoop::classType(),       JtBrepFace::classType(),
                 JtBrepShell::classType(),      JtBrepRegion::classType(),
                 JtBrep::classType(),           JtPmiAttribute::classType(),
                 JtPartition::classType(),      JtInstance::classType(),
                 VisMetaDataNode::classType(),  JtRenderContext::classType()};
        // The base of the simplifier libraries' types.
        types.push_back(JtSimplifier::classType());
    }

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
