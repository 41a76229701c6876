// Shapes of the toolkit interface. Vertex shapes take primitives given as arrays: xyz float
// triples of vertices and normals, rgb float triples of colours and uv pairs, each with its
// count, which must match the set's bindings (0 none, 1 per vertex, 2 per facet, 3 per
// primitive; data of a binding 0 is not kept, and bound data left out, with a count of 0,
// stands for the defaults). A tri-strip set's primitive is one strip of
// triangles, a polygon set's one polygon, a line-strip set's one polyline and a point set's a
// run of points. Primitive sets hold solids given by their measures.
#pragma once

#include "platform/mshk/MshkEntity.h"

class JtAggPrimSet;
class JtPrimitiveSet;
class JtTriStripSet;
class JtVertexShape;
class MshkMaterial;

class MSHK_API MshkShape : public MshkEntity {
public:
    // Takes the place of the shape's material; null removes it. 1 on success.
    int setMaterial(MshkMaterial* material);
    // Counted; 0 (and null) when the shape has none.
    int getMaterial(MshkMaterial*& material) const;
    // The normal, texture and colour binding codes (the colour's last, as callers of the older
    // interface read it); 1.
    int getBinding(int& normal, int& texture, int& color) const;

protected:
    explicit MshkShape(JtVertexShape& shape);
    JtVertexShape& shape() const;
};

class MSHK_API MshkVertexShape : public MshkShape {
public:
    // 1 on success; 0, and nothing is added, for too few vertices (3 for strips and polygons,
    // 1 for polylines and points), counts that do not match the bindings, a null array with a
    // count, or a value that is not finite.
    virtual int addPrimitive(const float* vertices, int numVertices, const float* normals,
                             int numNormals, const float* colors, int numColors,
                             const float* textureCoords, int numTextureCoords) = 0;
    virtual int numPrimitives() const = 0;

protected:
    using MshkShape::MshkShape;
};

class MSHK_API MshkTriStripSet : public MshkVertexShape {
public:
    int typeCode() const override { return TRI_STRIP_SET; }
    // Per-facet and per-primitive data is given to the vertices it covers (a strip's facet k
    // is its triangle of vertices k to k + 2; a vertex takes the first facet it is in).
    int addPrimitive(const float* vertices, int numVertices, const float* normals, int numNormals,
                     const float* colors, int numColors, const float* textureCoords,
                     int numTextureCoords) override;
    int numPrimitives() const override;
    // Called after the last strip: vertices that are equal in every datum are merged, so the
    // strips share them. 1.
    int finish();

private:
    friend class MshkEntity;
    explicit MshkTriStripSet(JtTriStripSet& set);
    JtTriStripSet& set() const;
};

// Polygon, line-strip and point sets: the primitives are kept as given.
class MSHK_API MshkPrimitiveListSet : public MshkVertexShape {
public:
    int addPrimitive(const float* vertices, int numVertices, const float* normals, int numNormals,
                     const float* colors, int numColors, const float* textureCoords,
                     int numTextureCoords) override;
    int numPrimitives() const override;

protected:
    explicit MshkPrimitiveListSet(JtPrimitiveSet& set);
    JtPrimitiveSet& set() const;
};

class MSHK_API MshkPolygonSet : public MshkPrimitiveListSet {
public:
    int typeCode() const override { return POLYGON_SET; }

private:
    friend class MshkEntity;
    using MshkPrimitiveListSet::MshkPrimitiveListSet;
};

class MSHK_API MshkLineStripSet : public MshkPrimitiveListSet {
public:
    int typeCode() const override { return LINE_STRIP_SET; }

private:
    friend class MshkEntity;
    using MshkPrimitiveListSet::MshkPrimitiveListSet;
};

class MSHK_API MshkPointSet : public MshkPrimitiveListSet {
public:
    int typeCode() const override { return POINT_SET; }

private:
    friend class MshkEntity;
    using MshkPrimitiveListSet::MshkPrimitiveListSet;
};

// Solids given by their measures; each carries one rgb colour unless its colour binding is 0
// (then white). A set read from a file shows as this class, whichever solids it holds.
class MSHK_API MshkPrimSet : public MshkShape {
public:
    int typeCode() const override { return PRIM_SET; }
    int numPrimitives() const;

protected:
    friend class MshkEntity;
    explicit MshkPrimSet(JtAggPrimSet& set);
    JtAggPrimSet& set() const;
    // 0x00BBGGRR of an rgb triple (or rgba, alpha dropped); white without a colour binding.
    bool colorOf(const float* color, int numColor, std::uint32_t& packed) const;
};

class MSHK_API MshkCylinderSet : public MshkPrimSet {
public:
    int typeCode() const override { return CYLINDER_SET; }
    // The origin (3 values) is the bottom's centre; the five values are the axis to the top's
    // centre (3) and the bottom and top radii (a cone has a top radius of 0); the colour rgb
    // (3) or rgba (4). 1 on success; 0 for other counts, a zero axis, a negative radius, both
    // radii 0 or values that are not finite.
    int addCylinder(const float* origin, int numOrigin, const float* axisAndRadii,
                    int numAxisAndRadii, const float* color, int numColor);

private:
    friend class MshkEntityFactory;
    using MshkPrimSet::MshkPrimSet;
};

class MSHK_API MshkSphereSet : public MshkPrimSet {
public:
    int typeCode() const override { return SPHERE_SET; }
    // Centre (3), radius (1, above 0), colour (3 or 4). 1 on success.
    int addSphere(const float* centre, int numCentre, const float* radius, int numRadius,
                  const float* color, int numColor);

private:
    friend class MshkEntityFactory;
    using MshkPrimSet::MshkPrimSet;
};
