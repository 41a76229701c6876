/*
 * Turns sets of boxes, cylinders, cones and spheres into triangle strips and checks the geometry
 * that comes out. The facing() helper walks the strips, rebuilds their triangles and compares the
 * way they turn with the normals stored at their vertices. The later tests look at exact positions
 * and at how a JtAggPrimSet keeps its mesh until it changes. The meshes are held by JtRef, so they
 * outlive a replacement inside the set.
 */
#include "platform/jt/JtAggPrimTessellator.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

using Vec3 = std::array<float, 3>;

Vec3 minus(const Vec3& a, const Vec3& b) {
    return {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
}
double dot(const Vec3& a, const Vec3& b) {
    // Widened to double before multiplying, so that very small areas can still be compared with
    // the limit in facing().
    return double(a[0]) * b[0] + double(a[1]) * b[1] + double(a[2]) * b[2];
}
Vec3 cross(const Vec3& a, const Vec3& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

struct Facing {
    // Counts triangles with an area; empty ones are left out.
    int triangles = 0;
    int wrongWay = 0;
    // Counts vertices, not triangles: one triangle can add up to 3, and a vertex shared by several
    // triangles is counted for each of them.
    int colourless = 0;
};

// Every triangle of the strips, in the order a strip turns them, against its vertices' normals.
Facing facing(const JtTopoMesh& mesh, std::uint32_t colour) {
    Facing result;
    for (int p = 0; p < mesh.numPrimitives(); ++p) {
        const auto strip = mesh.primitive(p);
        // A strip of n vertices holds n - 2 triangles. Adding to i instead of subtracting from the
        // unsigned size keeps a strip of fewer than 3 vertices from wrapping around.
        for (std::size_t i = 0; i + 2 < strip.size(); ++i) {
            // Odd triangles of a strip turn the other way, so their first two vertices are
            // swapped. Vertices 0, 1, 2, 3 give the triangles (0, 1, 2) and (2, 1, 3).
            const auto& a = mesh.vertex(strip[i % 2 ? i + 1 : i]);
            const auto& b = mesh.vertex(strip[i % 2 ? i : i + 1]);
            const auto& c = mesh.vertex(strip[i + 2]);
            const Vec3 turned = cross(minus(b.position, a.position), minus(c.position, a.position));
            // The squared length of the cross product is four times the squared area, so this
            // tests for no area without a square root.
            if (dot(turned, turned) < 1e-12)
                continue; // a pole's or a cone tip's empty triangle
            ++result.triangles;
            const Vec3 normals{a.normal[0] + b.normal[0] + c.normal[0],
                               a.normal[1] + b.normal[1] + c.normal[1],
                               a.normal[2] + b.normal[2] + c.normal[2]};
            // The sum of the three normals stands for the outward direction, and its length does
            // not matter as the sign alone is used. A right angle counts as wrong too.
            if (dot(turned, normals) <= 0)
                ++result.wrongWay;
            for (const auto* v : {&a, &b, &c})
                result.colourless += v->color != colour;
        }
    }
    return result;
}

struct Case {
    const char* what;
    // A plain function pointer is enough because the lambdas below capture nothing.
    void (*add)(JtAggPrimSet&);
    int strips;
};

TEST(JtAggPrimTessellator, EachPrimitiveTurnsItsTrianglesOutwardsInItsColour) {
    const Case cases[] = {
        {"box",
         [](JtAggPrimSet& s) {
             s.addBox({-1, 0, 2}, {1, 3, 4}, 0x123456);
         },
         6},
        {"cylinder",
         [](JtAggPrimSet& s) {
             s.addCylinder({1, 1, 1}, {2, 3, -1}, 0.5, 0x123456);
         },
         3},
        {"cone",
         [](JtAggPrimSet& s) {
             s.addCone({0, 0, 0}, {0, 0, 2}, 1, 0, 0x123456);
         },
         2},
        {"sphere",
         [](JtAggPrimSet& s) {
             s.addSphere({5, -1, 0}, 2, 0x123456);
         },
         JtAggPrimTessellator::sphereBands},
    };
    for (const Case& c : cases) {
        JtRef<JtAggPrimSet> set(new JtAggPrimSet);
        c.add(*set);
        const JtRef<JtTopoMesh> mesh = JtAggPrimTessellator::tessellate(*set);
        EXPECT_EQ(mesh->numPrimitives(), c.strips) << c.what;
        const Facing found = facing(*mesh, 0x123456);
        // The box sets this limit: six strips of four vertices give 6 * 2 = 12 triangles. It also
        // keeps an empty mesh from passing the two zero checks that follow.
        EXPECT_GE(found.triangles, 12) << c.what;
        EXPECT_EQ(found.wrongWay, 0) << c.what;
        EXPECT_EQ(found.colourless, 0) << c.what;
        // The strips fill the set's box and no more.
        const JtBBox bounds = mesh->bounds();
        const JtBBox box = set->bBoxRaw();
        for (int k = 0; k < 3; ++k) {
            // The small margin allows for float rounding of points on curved surfaces.
            EXPECT_GE(bounds.min[k], box.min[k] - 1e-6) << c.what;
            EXPECT_LE(bounds.max[k], box.max[k] + 1e-6) << c.what;
        }
    }
}

TEST(JtAggPrimTessellator, ABoxIsItsCornersAndASphereLiesOnItsRadius) {
    JtRef<JtAggPrimSet> set(new JtAggPrimSet);
    set->addBox({-1, 0, 2}, {1, 3, 4}, 0);
    set->addSphere({5, -1, 0}, 2, 0);
    const JtRef<JtTopoMesh> mesh = JtAggPrimTessellator::tessellate(*set);
    const JtBBox boxBounds = [&] {
        JtBBox b;
        // The box was added first and takes the first 6 * 4 = 24 vertices, four per face. The
        // sphere's vertices start at 24, so this test depends on the mesh keeping the order of the
        // set.
        for (int v = 0; v < 24; ++v) {
            const auto& p = mesh->vertex(v).position;
            b.extend({p[0], p[1], p[2]});
        }
        return b;
    }();
    EXPECT_EQ(boxBounds.min, (JtBBox::Point{-1, 0, 2}));
    EXPECT_EQ(boxBounds.max, (JtBBox::Point{1, 3, 4}));
    for (int v = 24; v < mesh->numVertices(); ++v) {
        const Vec3 out = minus(mesh->vertex(v).position, {5, -1, 0});
        // Compares squared distances: a radius of 2 gives 4.
        EXPECT_NEAR(dot(out, out), 4, 1e-4) << v;
    }
}

TEST(JtAggPrimSet, TheStripsAreMadeOnceAndAgainAfterAChange) {
    JtRef<JtAggPrimSet> set(new JtAggPrimSet);
    ASSERT_TRUE(set->addBox({0, 0, 0}, {1, 1, 1}, 0));
    const JtRef<JtTopoMesh> first = set->tessellation();
    // Asking again without a change must return the same mesh, not an equal new one.
    EXPECT_EQ(set->tessellation(), first);
    EXPECT_EQ(first->numPrimitives(), 6);
    ASSERT_TRUE(set->addSphere({3, 0, 0}, 1, 0));
    // As first still holds the old mesh, its memory cannot be reused for the new one, and the
    // comparison below cannot match by accident.
    const JtRef<JtTopoMesh> second = set->tessellation();
    EXPECT_FALSE(second == first);
    EXPECT_EQ(second->numPrimitives(), 6 + JtAggPrimTessellator::sphereBands);
    // A copy makes strips of its own.
    const JtRef<JtBase> copy = set->_virtualClone();
    EXPECT_FALSE(static_cast<const JtAggPrimSet&>(*copy).tessellation() == second);
}

} // namespace
