#include "platform/mshk/MshkHierarchy.h"

#include "platform/jt/JtHierarchy.h"
#include "platform/jt/JtMaterial.h"
#include "platform/jt/JtTexImage.h"
#include "platform/jt/JtXform.h"
#include "platform/mshk/MshkAttribute.h"
#include "platform/mshk/MshkBrep.h"
#include "platform/mshk/MshkClientData.h"
#include "platform/mshk/MshkShape.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The attribute's entity as a T, counted; null when it is none.
template <class T> T* countedAs(JtAttribute* attribute) {
    T* entity = MshkEntity::as<T>(attribute);
    if (entity)
        entity->ref();
    return entity;
}

} // namespace

MshkHierarchy::MshkHierarchy(JtNode& node, JtUnitsHolder& units)
    : MshkEntity(node), units_(units) {}

MshkHierarchy::~MshkHierarchy() {
    if (clientData_)
        clientData_->unref();
}

JtNode& MshkHierarchy::node() const {
    return static_cast<JtNode&>(object());
}

int MshkHierarchy::setUnits(int units) {
    if (!units_.setUnits(units))
        return 0;
    node().setModifiedFlag(true);
    return 1;
}

int MshkHierarchy::getUnits() const {
    return units_.units();
}

int MshkHierarchy::addAttribute(MshkAttribute* attribute) {
    if (!attribute)
        return 0;
    // A node has one transform and one material: a new one takes the old one's place.
    const JtType* type = attribute->object().type();
    if (type == JtXform::classType() || type == JtMaterial::classType())
        return replaceAttributeOf(type, attribute);
    return node().appendAttribute(&static_cast<JtAttribute&>(attribute->object())) ? 1 : 0;
}

int MshkHierarchy::numAttributes(int typeCode) const {
    int count = 0;
    for (int i = 0; i < node().numAttributes(); ++i) {
        const MshkEntity* entity = MshkEntity::of(node().attribute(i));
        if (entity && entity->isOfType(typeCode))
            ++count;
    }
    return count;
}

int MshkHierarchy::getAttribute(int index, int typeCode, MshkAttribute*& attribute) const {
    attribute = nullptr;
    for (int i = 0, seen = 0; i < node().numAttributes(); ++i) {
        auto* entity = MshkEntity::as<MshkAttribute>(node().attribute(i));
        if (entity && entity->isOfType(typeCode) && seen++ == index) {
            attribute = counted(entity);
            return 1;
        }
    }
    return 0;
}

int MshkHierarchy::replaceAttributeOf(const JtType* type, MshkAttribute* attribute) {
    for (int i = node().numAttributes() - 1; i >= 0; --i)
        if (node().attribute(i)->type() == type)
            node().removeAttribute(node().attribute(i));
    if (attribute)
        node().appendAttribute(&static_cast<JtAttribute&>(attribute->object()));
    return 1;
}

int MshkHierarchy::setTransform(MshkTransform* transform) {
    return replaceAttributeOf(JtXform::classType(), transform);
}

int MshkHierarchy::getTransform(MshkTransform*& transform) const {
    transform = nullptr;
    for (int i = 0; i < node().numAttributes() && !transform; ++i)
        transform = countedAs<MshkTransform>(node().attribute(i));
    return transform ? 1 : 0;
}

int MshkHierarchy::addMaterial(MshkMaterial* material) {
    return replaceAttributeOf(JtMaterial::classType(), material);
}

int MshkHierarchy::getMaterial(MshkMaterial*& material) const {
    material = nullptr;
    for (int i = 0; i < node().numAttributes() && !material; ++i)
        material = countedAs<MshkMaterial>(node().attribute(i));
    return material ? 1 : 0;
}

JtPmiAttribute& MshkHierarchy::pmi() {
    for (int i = 0; i < node().numAttributes(); ++i)
        if (node().attribute(i)->type() == JtPmiAttribute::classType())
            return static_cast<JtPmiAttribute&>(*node().attribute(i));
    JtRef<JtPmiAttribute> made(new JtPmiAttribute);
    node().appendAttribute(made);
    return *made;
}

int MshkHierarchy::addDesignGroup(const PMIAttrDesignGroup& group, int id) {
    JtPmiDesignGroup record = group;
    record.id = id;
    pmi().addDesignGroup(record);
    return 1;
}

int MshkHierarchy::addModelView(const PMIAttrModelView& view, int id) {
    JtPmiModelView record = view;
    record.id = id;
    pmi().addModelView(record);
    return 1;
}

int MshkHierarchy::addAssociation(const std::int32_t* values, int first, int second, int third,
                                  int fourth) {
    if (!values)
        return 0;
    JtPmiAssociation association;
    std::copy_n(values, association.values.size(), association.values.begin());
    association.arguments = {first, second, third, fourth};
    pmi().addAssociation(association);
    return 1;
}

void MshkHierarchy::setClientData(MshkClientData* data) {
    if (data)
        data->ref();
    if (clientData_)
        clientData_->unref();
    clientData_ = data;
}

MshkAssembly::MshkAssembly(JtAssemblyNode& node) : MshkHierarchy(node, node) {}

int MshkAssembly::addChild(MshkHierarchy* child) {
    if (!child)
        return 0;
    auto& group = static_cast<JtAssemblyNode&>(object());
    auto* node = &static_cast<JtNode&>(child->object());
    if (group.findChild(node) >= 0)
        return 1;
    return group.appendChild(node) ? 1 : 0;
}

int MshkAssembly::removeChild(MshkHierarchy* child) {
    if (!child)
        return 0;
    auto& group = static_cast<JtAssemblyNode&>(object());
    return group.removeChild(&static_cast<JtNode&>(child->object())) ? 1 : 0;
}

int MshkAssembly::numChildren() const {
    return static_cast<const JtAssemblyNode&>(object()).numChildren();
}

int MshkAssembly::getChild(int index, MshkHierarchy*& child) const {
    child = counted(
        MshkEntity::as<MshkHierarchy>(static_cast<const JtAssemblyNode&>(object()).child(index)));
    return child ? 1 : 0;
}

MshkPart::MshkPart(JtPartNode& node) : MshkHierarchy(node, node) {}

int MshkPart::addShapeAt(MshkShape* shape, int level) {
    return shape && static_cast<JtPartNode&>(object()).addShape(
                        &static_cast<JtShape&>(shape->object()), level)
               ? 1
               : 0;
}

int MshkPart::addShape(MshkVertexShape* shape, int level) {
    return addShapeAt(shape, level);
}

int MshkPart::addPrimSet(MshkPrimSet* set, int level) {
    return addShapeAt(set, level);
}

int MshkPart::addTexImage(MshkTexImage* image) {
    return image && node().appendAttribute(&static_cast<JtTexImage&>(image->object())) ? 1 : 0;
}

void MshkPart::setSmoothShading() {
    static_cast<JtPartNode&>(object()).setShading(JtPartNode::Shading::Smooth);
}

void MshkPart::setFlatShading() {
    static_cast<JtPartNode&>(object()).setShading(JtPartNode::Shading::Flat);
}

int MshkPart::setBrep(MshkBrep* brep) {
    static_cast<JtPartNode&>(object()).setBrep(brep ? &static_cast<JtBrep&>(brep->object())
                                                    : nullptr);
    return 1;
}

int MshkPart::getBrep(MshkBrep*& brep) const {
    brep = counted(MshkEntity::as<MshkBrep>(static_cast<const JtPartNode&>(object()).brep()));
    return brep ? 1 : 0;
}

int MshkPart::numShapes() const {
    return static_cast<const JtPartNode&>(object()).numShapes();
}

int MshkPart::getShape(int index, MshkShape*& shape, int& level) const {
    const JtPartNode::LevelShape held = static_cast<const JtPartNode&>(object()).shape(index);
    shape = counted(MshkEntity::as<MshkShape>(held.shape.get()));
    level = shape ? held.level : 0;
    return shape ? 1 : 0;
}

MshkInstance::MshkInstance(JtInstanceNode& node) : MshkHierarchy(node, node) {}

int MshkInstance::getOriginal(MshkHierarchy*& original) const {
    original = counted(
        MshkEntity::as<MshkHierarchy>(static_cast<const JtInstanceNode&>(object()).original()));
    return original ? 1 : 0;
}
