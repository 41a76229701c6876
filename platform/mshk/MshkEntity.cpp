/*
 * Shows objects of the layer below as toolkit entities and implements what all entities share. An
 * entity holds no data of its own here: reference counts, the name and properties are all kept on
 * the object. MshkEntity::of is the way from an object to its entity; it returns the companion
 * already attached, or makes one by the object's exact class and attaches it, so later calls find
 * the same entity. Type questions are answered from a table of codes and parents, starting at the
 * entity's typeCode.
 */
#include "platform/mshk/MshkEntity.h"

#include "platform/jt/JtBrep.h"
#include "platform/jt/JtHierarchy.h"
#include "platform/jt/JtLightSet.h"
#include "platform/jt/JtMaterial.h"
#include "platform/jt/JtPrimitiveSet.h"
#include "platform/jt/JtTexImage.h"
#include "platform/jt/JtXform.h"
#include "platform/mshk/MshkAttribute.h"
#include "platform/mshk/MshkBrep.h"
#include "platform/mshk/MshkHierarchy.h"
#include "platform/mshk/MshkLight.h"
#include "platform/mshk/MshkProperty.h"
#include "platform/mshk/MshkShape.h"

#include <string>

namespace {

// One step of the type hierarchy; following parent from entry to entry leads to a root type, whose
// parent is 0.
struct TypeParent {
    int code;
    int parent;
};

// Each type code and the code of the type it derives from (0 for none).
constexpr TypeParent typeParents[] = {
    {MshkEntity::HIERARCHY, 0},
    {MshkEntity::ASSEMBLY, MshkEntity::HIERARCHY},
    {MshkEntity::PART, MshkEntity::HIERARCHY},
    {MshkEntity::INSTANCE, MshkEntity::HIERARCHY},
    {MshkEntity::SHAPE, 0},
    {MshkEntity::VERTEX_SHAPE, MshkEntity::SHAPE},
    {MshkEntity::TRI_STRIP_SET, MshkEntity::VERTEX_SHAPE},
    {MshkEntity::POLYGON_SET, MshkEntity::VERTEX_SHAPE},
    {MshkEntity::LINE_STRIP_SET, MshkEntity::VERTEX_SHAPE},
    {MshkEntity::POINT_SET, MshkEntity::VERTEX_SHAPE},
    {MshkEntity::PRIM_SET, MshkEntity::SHAPE},
    {MshkEntity::CYLINDER_SET, MshkEntity::PRIM_SET},
    {MshkEntity::SPHERE_SET, MshkEntity::PRIM_SET},
    {MshkEntity::ATTRIBUTE, 0},
    {MshkEntity::MATERIAL, MshkEntity::ATTRIBUTE},
    {MshkEntity::TRANSFORM, MshkEntity::ATTRIBUTE},
    {MshkEntity::TEX_IMAGE, MshkEntity::ATTRIBUTE},
    {MshkEntity::LIGHT, MshkEntity::ATTRIBUTE},
    {MshkEntity::INFINITE_LIGHT, MshkEntity::LIGHT},
    {MshkEntity::POINT_LIGHT, MshkEntity::LIGHT},
    {MshkEntity::BREP, 0},
    {MshkEntity::REGION, 0},
    {MshkEntity::SHELL, 0},
    {MshkEntity::FACE, 0},
    {MshkEntity::LOOP, 0},
    {MshkEntity::COEDGE, 0},
    {MshkEntity::EDGE, 0},
    {MshkEntity::NURBS_SURFACE, 0},
    {MshkEntity::CURVE, 0},
    {MshkEntity::XYZ_CURVE, MshkEntity::CURVE},
    {MshkEntity::UV_CURVE, MshkEntity::CURVE},
};

// A code missing from the table gives 0 just as a root type does, so a new type code needs its own
// entry or isOfType will not see its base types.
int parentOf(int code) {
    for (const TypeParent& entry : typeParents)
        if (entry.code == code)
            return entry.parent;
    return 0;
}

} // namespace

namespace {
// The entity that shows an object of the layer below, by the object's exact class.
struct EntityMaker {
    // A function rather than its result, so the JtType is fetched when objects are compared, not
    // when the table is built.
    const JtType* (*type)();
    MshkEntity* (*make)(JtPropBase& object);
};
} // namespace

// A member of MshkEntity because the entity constructors are private and name MshkEntity as
// friend. The cast is unchecked, so Object must be the object's class or a base of it; of ensures
// this by comparing types first.
template <class Entity, class Object> MshkEntity* MshkEntity::make(JtPropBase& object) {
    return new Entity(static_cast<Object&>(object));
}

// Counting on the object gives entity and object one common count, whichever of the two a
// reference is taken through.
void MshkEntity::ref() const {
    object_.ref();
}

void MshkEntity::unref() const {
    object_.unref();
}

std::int32_t MshkEntity::useCount() const {
    return object_.useCount();
}

int MshkEntity::isOfType(int code) const {
    // Climbs from the entity's own type: a CYLINDER_SET is compared as CYLINDER_SET, PRIM_SET and
    // SHAPE, then the 0 parent ends the loop. Asking for code 0 therefore gives 0.
    for (int type = typeCode(); type != 0; type = parentOf(type))
        if (type == code)
            return 1;
    return 0;
}

int MshkEntity::setName(const MshkString& name) {
    // The name is a string property under the key jtPropName, the same one getName looks up.
    object_.addProp(Jt::jtPropName(), JtRef<JtPropAtom>(new JtStringPropAtom(name.jtString())));
    return 1;
}

MshkString MshkEntity::getName() const {
    const JtPropAtom* value = object_.propValue(Jt::jtPropName().get());
    // The type must be known before the cast below; a name property that is not a string reads as
    // an empty name, like a missing one.
    if (!value || value->type() != JtStringPropAtom::classType())
        return {};
    return MshkString(static_cast<const JtStringPropAtom&>(*value).value());
}

int MshkEntity::addProperty(const MshkProperty* property) {
    return property && object_.addProp(property->key(), property->value()) ? 1 : 0;
}

int MshkEntity::getProperty(const MshkString& key, MshkString& value) const {
    const JtStringPropAtom lookup(key.jtString());
    const JtPropAtom* found = object_.propValue(&lookup);
    if (!found)
        return 0;
    // Strings are returned as they are and integers as decimal text, so 42 gives "42". For a
    // missing key or another value type the result is 0 and value keeps what it held.
    if (found->type() == JtStringPropAtom::classType())
        value = MshkString(static_cast<const JtStringPropAtom&>(*found).value());
    else if (found->type() == JtInt32PropAtom::classType())
        value =
            MshkString(std::to_string(static_cast<const JtInt32PropAtom&>(*found).value()).c_str());
    else
        return 0;
    return 1;
}

MshkEntity* MshkEntity::of(JtPropBase* object) {
    if (!object)
        return nullptr;
    // Reusing the companion keeps one entity to an object, so pointers from repeated calls compare
    // equal. A companion of another kind fails the dynamic_cast and counts as none.
    if (auto* known = dynamic_cast<MshkEntity*>(object->companion()))
        return known;
    // Cylinder and sphere sets are made as such by the factory; a solid set met otherwise
    // (read from a file) shows as a plain primitive set.
    static const EntityMaker makers[] = {
        {JtAssemblyNode::classType, make<MshkAssembly, JtAssemblyNode>},
        {JtPartNode::classType, make<MshkPart, JtPartNode>},
        {JtInstanceNode::classType, make<MshkInstance, JtInstanceNode>},
        {JtTriStripSet::classType, make<MshkTriStripSet, JtTriStripSet>},
        {JtPolygonSet::classType, make<MshkPolygonSet, JtPrimitiveSet>},
        {JtLineStripSet::classType, make<MshkLineStripSet, JtPrimitiveSet>},
        {JtPointSet::classType, make<MshkPointSet, JtPrimitiveSet>},
        {JtAggPrimSet::classType, make<MshkPrimSet, JtAggPrimSet>},
        {JtMaterial::classType, make<MshkMaterial, JtMaterial>},
        {JtXform::classType, make<MshkTransform, JtXform>},
        {JtTexImage::classType, make<MshkTexImage, JtTexImage>},
        {JtInfiniteLight::classType, make<MshkInfiniteLight, JtInfiniteLight>},
        {JtPointLight::classType, make<MshkPointLight, JtPointLight>},
        {JtNurbsSurface::classType, make<MshkNURBSSurface, JtNurbsSurface>},
        {JtBrepEdge::classType, make<MshkEdge, JtBrepEdge>},
        {JtBrepCoedge::classType, make<MshkCoedge, JtBrepCoedge>},
        {JtBrepLoop::classType, make<MshkLoop, JtBrepLoop>},
        {JtBrepFace::classType, make<MshkFace, JtBrepFace>},
        {JtBrepShell::classType, make<MshkShell, JtBrepShell>},
        {JtBrepRegion::classType, make<MshkRegion, JtBrepRegion>},
        {JtBrep::classType, make<MshkBrep, JtBrep>},
    };
    // A curve shows as one in space or in a plane by its dimension.
    if (object->type() == JtNurbsCurve::classType()) {
        auto& curve = static_cast<JtNurbsCurve&>(*object);
        // Curves are handled apart from the table because one object class maps to two entity
        // classes: 4 values a point means a curve in space, anything else one in the parameter
        // plane.
        MshkEntity* entity = curve.dimension() == 4 ? make<MshkXYZCurve, JtNurbsCurve>(curve)
                                                    : make<MshkUVCurve, JtNurbsCurve>(curve);
        object->setCompanion(entity);
        return entity;
    }
    for (const EntityMaker& maker : makers) {
        // Compares for the very same type, not for descent: an object of a class derived from a
        // listed one finds no maker unless it has its own row.
        if (object->type() == maker.type()) {
            MshkEntity* entity = maker.make(*object);
            // Attaching the entity is what lets the next call return it from the companion test
            // above.
            object->setCompanion(entity);
            return entity;
        }
    }
    // A class without a maker has no entity, so callers must expect null for a non-null object
    // too.
    return nullptr;
}
