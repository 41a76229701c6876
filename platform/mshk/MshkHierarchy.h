// The product structure of the toolkit interface: assemblies hold parts, instances and further
// assemblies; a part holds shapes at levels of detail, its materials and texture images; an
// instance places a part or an assembly once more. Each carries its length unit, properties,
// a transform and attributes such as lights. A node added to a parent belongs to the parent:
// the caller may give up its own reference at once.
#pragma once

#include "platform/jt/JtPmi.h"
#include "platform/mshk/MshkEntity.h"

// The product-manufacturing records a node takes, field by field in their order (the id is
// given beside the record).
using PMIAttrDesignGroup = JtPmiDesignGroup;
using PMIAttrModelView = JtPmiModelView;

class JtNode;
class JtUnitsHolder;
class MshkAttribute;
class MshkBrep;
class MshkClientData;
class MshkMaterial;
class MshkPrimSet;
class MshkShape;
class MshkTexImage;
class MshkTransform;
class MshkVertexShape;

class MSHK_API MshkHierarchy : public MshkEntity {
public:
    ~MshkHierarchy() override;

    // A unit code 0 to 11 (5 metres; see JtUnitsHolder); 0 for any other, which changes nothing.
    int setUnits(int units);
    int getUnits() const;

    // An attribute such as a light; 0 for none or one the node carries already. A transform or
    // a material takes the place of the node's own, as through setTransform and addMaterial.
    int addAttribute(MshkAttribute* attribute);
    // The node's attributes of that type code (or one derived from it).
    int numAttributes(int typeCode) const;
    // The index-th of them, counted; 0 (and null) when there is none.
    int getAttribute(int index, int typeCode, MshkAttribute*& attribute) const;

    // Takes the place of the node's transform; null removes it. 1 on success.
    int setTransform(MshkTransform* transform);
    // 1 and a counted reference when the node has a transform, else 0 and null.
    int getTransform(MshkTransform*& transform) const;
    // Takes the place of the node's material; null removes it. 1 on success.
    int addMaterial(MshkMaterial* material);
    int getMaterial(MshkMaterial*& material) const;

    // Product-manufacturing information, kept in the order given. 1.
    int addDesignGroup(const PMIAttrDesignGroup& group, int id);
    int addModelView(const PMIAttrModelView& view, int id);
    // Twelve values and the four further arguments; 0 for no values.
    int addAssociation(const std::int32_t* values, int first, int second, int third, int fourth);

    // The node keeps a counted reference to the caller's data while it lives; null drops it.
    void setClientData(MshkClientData* data);
    MshkClientData* getClientData() const { return clientData_; }

protected:
    MshkHierarchy(JtNode& node, JtUnitsHolder& units);
    JtNode& node() const;

private:
    int replaceAttributeOf(const JtType* type, MshkAttribute* attribute);
    // The node's product-manufacturing attribute, made on first use.
    JtPmiAttribute& pmi();

    JtUnitsHolder& units_;
    MshkClientData* clientData_ = nullptr;
};

class MSHK_API MshkAssembly : public MshkHierarchy {
public:
    int typeCode() const override { return ASSEMBLY; }

    // 1 when the node is a child afterwards: a node that is a child already is not added a
    // second time. 0 for none, and for a node that holds this assembly, directly or through
    // instances and what they place.
    int addChild(MshkHierarchy* child);
    // The child's first place; 0 when it is no child.
    int removeChild(MshkHierarchy* child);
    int numChildren() const;
    // Counted; 0 (and null) outside the children.
    int getChild(int index, MshkHierarchy*& child) const;

private:
    friend class MshkEntity;
    explicit MshkAssembly(class JtAssemblyNode& node);
};

class MSHK_API MshkPart : public MshkHierarchy {
public:
    int typeCode() const override { return PART; }

    // A shape at a level of detail (0 the finest, at most 255). 0 for none, a level outside,
    // or a shape already at that level.
    int addShape(MshkVertexShape* shape, int level);
    int addPrimSet(MshkPrimSet* set, int level);
    // 0 for none or an image the part carries already.
    int addTexImage(MshkTexImage* image);
    // What the shapes' normals are drawn with; the last request holds.
    void setSmoothShading();
    void setFlatShading();
    // The part's exact boundary beside its shapes; null removes it. 1.
    int setBrep(MshkBrep* brep);
    // Counted; 0 (and null) when the part has none.
    int getBrep(MshkBrep*& brep) const;

    int numShapes() const;
    // Counted, with its level; 0 (and null) outside the shapes.
    int getShape(int index, MshkShape*& shape, int& level) const;

private:
    friend class MshkEntity;
    explicit MshkPart(class JtPartNode& node);
    int addShapeAt(MshkShape* shape, int level);
};

class MSHK_API MshkInstance : public MshkHierarchy {
public:
    int typeCode() const override { return INSTANCE; }
    // Counted; 0 (and null) when the instance places nothing.
    int getOriginal(MshkHierarchy*& original) const;

private:
    friend class MshkEntity;
    explicit MshkInstance(class JtInstanceNode& node);
};
