#pragma once

#include "Meshvert/parsers/vrml2/MshkHold.h"

#include <vector>

class MshkVertexShape;

namespace meshvert {

// The shapes one group's untextured faces go into: one per kind (triangle strips or polygons),
// material number (-1 for faces without a material) and colour binding, so that faces of one
// material share one shape.
class CollapseTree {
public:
    // Binding codes: data given per vertex, or once per face or polyline.
    static constexpr int kPerVertex = 1;
    static constexpr int kPerPrimitive = 3;

    struct Cached {
        bool strips;
        int materialNumber;
        bool colorPerVertex;
        MshkHold<MshkVertexShape> shape;
    };

    // The shape of that key, made on first use with one normal per face and colours per
    // vertex or per face; null when the toolkit makes none.
    MshkVertexShape* shapeFor(bool strips, int materialNumber, bool colorPerVertex);
    bool empty() const { return shapes_.empty(); }

    // The shapes in the order a part takes them: polygons of a material, strips of a material,
    // then polygons and strips without one, each in the order they were made.
    template <class Visit> void visitInPartOrder(Visit&& visit) const {
        for (const bool withMaterial : {true, false})
            for (const bool strips : {false, true})
                for (const Cached& cached : shapes_)
                    if (cached.strips == strips && (cached.materialNumber >= 0) == withMaterial)
                        visit(cached);
    }

private:
    std::vector<Cached> shapes_;
};

} // namespace meshvert
