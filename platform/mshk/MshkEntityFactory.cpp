#include "platform/mshk/MshkEntityFactory.h"

#include "platform/jt/JtBrep.h"
#include "platform/jt/JtHierarchy.h"
#include "platform/jt/JtLib.h"
#include "platform/jt/JtLightSet.h"
#include "platform/jt/JtMaterial.h"
#include "platform/jt/JtPlatform.h"
#include "platform/jt/JtPrimitiveSet.h"
#include "platform/jt/JtTexImage.h"
#include "platform/jt/JtXform.h"
#include "platform/mshk/MshkAttribute.h"
#include "platform/mshk/MshkBrep.h"
#include "platform/mshk/MshkCADExporter.h"
#include "platform/mshk/MshkHierarchy.h"
#include "platform/mshk/MshkLight.h"
#include "platform/mshk/MshkProperty.h"
#include "platform/mshk/MshkPropertyFilter.h"
#include "platform/mshk/MshkShape.h"
#include "platform/mshk/MshkTraverser.h"

namespace {

constexpr char16_t defaultCleanse[] = u"\\/:*?\"<>|";

// The converter runs single-threaded: the set is the process's.
std::u16string& cleanse() {
    static std::u16string characters(defaultCleanse);
    return characters;
}

// The entity of a new object, with the caller's reference; null before init.
template <class Entity, class Object> Entity* adopt(Object* object) {
    JtRef<Object> held(object);
    auto* entity = MshkEntity::as<Entity>(object);
    if (entity)
        entity->ref();
    return entity;
}

template <class Set>
bool withBindings(Set& set, int normalBinding, int colorBinding, int textureBinding) {
    JtVertexShape::Bindings bindings;
    if (!JtVertexShape::bindingFromCode(normalBinding, bindings.normal) ||
        !JtVertexShape::bindingFromCode(colorBinding, bindings.color) ||
        !JtVertexShape::bindingFromCode(textureBinding, bindings.texture))
        return false;
    set.setBindings(bindings);
    return true;
}

template <class Entity, class Object>
Entity* createVertexShape(int normalBinding, int colorBinding, int textureBinding) {
    if (!JtLib::isRunning())
        return nullptr;
    JtRef<Object> set(new Object);
    if (!withBindings(*set, normalBinding, colorBinding, textureBinding))
        return nullptr;
    return adopt<Entity>(set.get());
}

template <class Entity, class Object> Entity* createNamed(const MshkString& name) {
    if (!JtLib::isRunning())
        return nullptr;
    Entity* entity = adopt<Entity>(new Object);
    entity->setName(name);
    return entity;
}

template <class Entity, class Object> Entity* createPlain() {
    return JtLib::isRunning() ? adopt<Entity>(new Object) : nullptr;
}

template <class T> T* countedNew(T* object) {
    object->ref();
    return object;
}

} // namespace

int MshkEntityFactory::init(int, int, const char*) {
    JtLib::init();
    return 1;
}

void MshkEntityFactory::fini() {
    JtLib::fini();
}

MshkAssembly* MshkEntityFactory::createAssembly(const MshkString& name, int, int) {
    return createNamed<MshkAssembly, JtAssemblyNode>(name);
}

MshkPart* MshkEntityFactory::createPart(const MshkString& name, int, int) {
    return createNamed<MshkPart, JtPartNode>(name);
}

MshkInstance* MshkEntityFactory::createInstance(MshkHierarchy* original, int) {
    if (!JtLib::isRunning() || !original)
        return nullptr;
    JtRef<JtInstanceNode> instance(new JtInstanceNode);
    if (!instance->setOriginal(&static_cast<JtNode&>(original->object())))
        return nullptr;
    instance->setUnits(original->getUnits());
    return adopt<MshkInstance>(instance.get());
}

MshkTriStripSet* MshkEntityFactory::createTriStripSet(int normalBinding, int colorBinding,
                                                      int textureBinding) {
    return createVertexShape<MshkTriStripSet, JtTriStripSet>(normalBinding, colorBinding,
                                                             textureBinding);
}

MshkPolygonSet* MshkEntityFactory::createPolygonSet(int normalBinding, int colorBinding,
                                                    int textureBinding) {
    return createVertexShape<MshkPolygonSet, JtPolygonSet>(normalBinding, colorBinding,
                                                           textureBinding);
}

MshkLineStripSet* MshkEntityFactory::createLineStripSet(int normalBinding, int colorBinding,
                                                        int textureBinding) {
    return createVertexShape<MshkLineStripSet, JtLineStripSet>(normalBinding, colorBinding,
                                                               textureBinding);
}

MshkPointSet* MshkEntityFactory::createPointSet(int normalBinding, int colorBinding) {
    return createVertexShape<MshkPointSet, JtPointSet>(normalBinding, colorBinding, 0);
}

namespace {
// Solid sets are made with their entity at once: the set's class is not told by its object.
template <class Entity>
Entity* createSolidSet(int colorBinding, int textureBinding, Entity* (*make)(JtAggPrimSet&)) {
    if (!JtLib::isRunning())
        return nullptr;
    JtRef<JtAggPrimSet> set(new JtAggPrimSet);
    if (!withBindings(*set, 0, colorBinding, textureBinding))
        return nullptr;
    Entity* entity = make(*set);
    set->setCompanion(entity);
    entity->ref();
    return entity;
}
} // namespace

MshkCylinderSet* MshkEntityFactory::createCylinderSet(int colorBinding, int textureBinding) {
    return createSolidSet<MshkCylinderSet>(
        colorBinding, textureBinding, [](JtAggPrimSet& set) { return new MshkCylinderSet(set); });
}

MshkSphereSet* MshkEntityFactory::createSphereSet(int colorBinding, int textureBinding) {
    return createSolidSet<MshkSphereSet>(colorBinding, textureBinding,
                                         [](JtAggPrimSet& set) { return new MshkSphereSet(set); });
}

MshkMaterial* MshkEntityFactory::createMaterial() {
    return createPlain<MshkMaterial, JtMaterial>();
}

MshkTransform* MshkEntityFactory::createTransform(const float* values) {
    if (!values)
        return nullptr;
    MshkTransform* transform = createPlain<MshkTransform, JtXform>();
    if (transform)
        transform->setMatrix(values);
    return transform;
}

MshkTexImage* MshkEntityFactory::createTexImage(int) {
    return createPlain<MshkTexImage, JtTexImage>();
}

MshkInfiniteLight* MshkEntityFactory::createInfiniteLight() {
    return createPlain<MshkInfiniteLight, JtInfiniteLight>();
}

MshkPointLight* MshkEntityFactory::createPointLight() {
    return createPlain<MshkPointLight, JtPointLight>();
}

MshkBrep* MshkEntityFactory::createBrep(int) {
    return createPlain<MshkBrep, JtBrep>();
}

MshkRegion* MshkEntityFactory::createRegion(int) {
    return createPlain<MshkRegion, JtBrepRegion>();
}

MshkShell* MshkEntityFactory::createShell(int) {
    return createPlain<MshkShell, JtBrepShell>();
}

MshkFace* MshkEntityFactory::createFace(int) {
    return createPlain<MshkFace, JtBrepFace>();
}

MshkLoop* MshkEntityFactory::createLoop(int) {
    return createPlain<MshkLoop, JtBrepLoop>();
}

MshkCoedge* MshkEntityFactory::createCoedge(int) {
    return createPlain<MshkCoedge, JtBrepCoedge>();
}

MshkEdge* MshkEntityFactory::createEdge(int) {
    return createPlain<MshkEdge, JtBrepEdge>();
}

MshkNURBSSurface* MshkEntityFactory::createNURBSSurface(int uDegree, int vDegree, int uCount,
                                                        int vCount) {
    if (!JtLib::isRunning() || uCount < 0 || vCount < 0)
        return nullptr;
    JtRef<JtNurbsSurface> surface(new JtNurbsSurface);
    if (!surface->setShape(uDegree, vDegree, uCount, vCount))
        return nullptr;
    return adopt<MshkNURBSSurface>(surface.get());
}

namespace {
template <class Entity> Entity* createCurve(int degree, int count, int dimension) {
    if (!JtLib::isRunning() || count < 0)
        return nullptr;
    JtRef<JtNurbsCurve> curve(new JtNurbsCurve);
    if (!curve->setShape(degree, count, dimension))
        return nullptr;
    return adopt<Entity>(curve.get());
}
} // namespace

MshkXYZCurve* MshkEntityFactory::createXYZCurve(int degree, int count) {
    return createCurve<MshkXYZCurve>(degree, count, 4);
}

MshkUVCurve* MshkEntityFactory::createUVCurve(int degree, int count) {
    return createCurve<MshkUVCurve>(degree, count, 3);
}

MshkProperty* MshkEntityFactory::createProperty(const MshkString& key, int value, int, int) {
    if (!JtLib::isRunning() || key.isEmpty())
        return nullptr;
    return countedNew(new MshkProperty(key, JtRef<JtPropAtom>(new JtInt32PropAtom(value))));
}

MshkProperty* MshkEntityFactory::createProperty(const MshkString& key, const MshkString& value, int,
                                                int) {
    if (!JtLib::isRunning() || key.isEmpty())
        return nullptr;
    return countedNew(
        new MshkProperty(key, JtRef<JtPropAtom>(new JtStringPropAtom(value.jtString()))));
}

MshkPropertyFilter* MshkEntityFactory::createPropertyFilter() {
    return JtLib::isRunning() ? countedNew(new MshkPropertyFilter) : nullptr;
}

MshkTraverser* MshkEntityFactory::createTraverser() {
    return JtLib::isRunning() ? countedNew(new MshkTraverser) : nullptr;
}

MshkCADExporter* MshkEntityFactory::createCADExporter() {
    return JtLib::isRunning() ? countedNew(new MshkCADExporter) : nullptr;
}

void MshkEntityFactory::deleteMemory(void* block) {
    JtPlatform::dealloc(block);
}

int MshkEntityFactory::getCleanseString(MshkString& characters) {
    characters = MshkString(JtString(cleanse()));
    return 1;
}

int MshkEntityFactory::setCleanseString(const MshkString& characters) {
    cleanse() = characters.jtString().text();
    return 1;
}

std::u16string MshkEntityFactory::cleanseCharacters() {
    return cleanse();
}
