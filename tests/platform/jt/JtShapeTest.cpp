/*
 * Checks the shapes that carry geometry: strips kept in a mesh, measured solids in an aggregate
 * set, and lists of polygons and lines. Mesh edits go through a write lock that belongs to one
 * mesh, and input that does not fit is refused with a return value and leaves nothing behind. The
 * bounds and polygon counts read afterwards are worked out from what was accepted.
 */
#include "platform/jt/JtShape.h"

#include "platform/jt/JtLineStripTopoMesh.h"
#include "platform/jt/JtPrimitiveSet.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

TEST(JtTopoMesh, StripsNeedTheWriteLockOfTheirOwnMesh) {
    JtRef<JtTriStripSet> shape(new JtTriStripSet);
    JtRef<JtTriStripSet> other(new JtTriStripSet);
    JtTopoMesh& mesh = shape->mesh();
    {
        // The lock is scoped to this block, so it is released before the mesh is read and before
        // the second block takes the lock of another mesh.
        auto lock = mesh.lockWrite();
        for (float x : {0.f, 1.f, 0.f, 1.f})
            mesh.addVertex(lock, {{x, x > 0 ? 0.f : 2.f, 0}});
        const std::vector<std::int32_t> strip{0, 1, 2, 3};
        EXPECT_TRUE(mesh.addPrimitive(lock, strip));
        const std::vector<std::int32_t> tooShort{0, 1};
        EXPECT_FALSE(mesh.addPrimitive(lock, tooShort));
        // Four vertices have the indices 0 to 3, so 4 is the first one outside.
        const std::vector<std::int32_t> outside{0, 1, 4};
        EXPECT_FALSE(mesh.addPrimitive(lock, outside));
    }
    {
        // A lock is tied to its mesh: one held on another mesh gives -1 for a vertex and false for
        // a strip, even though the strip itself would be valid.
        auto foreign = other->mesh().lockWrite();
        EXPECT_EQ(mesh.addVertex(foreign, {}), -1);
        EXPECT_FALSE(mesh.addPrimitive(foreign, std::vector<std::int32_t>{0, 1, 2}));
    }
    // Four vertices and one strip remain, so the refused calls added nothing. Asking for a
    // primitive past the end gives an empty result.
    EXPECT_EQ(mesh.numVertices(), 4);
    ASSERT_EQ(mesh.numPrimitives(), 1);
    EXPECT_EQ(mesh.primitive(0).size(), 4u);
    EXPECT_TRUE(mesh.primitive(1).empty());
    const JtBBox box = shape->bBoxRaw();
    EXPECT_EQ(box.min, (JtBBox::Point{0, 0, 0}));
    EXPECT_EQ(box.max, (JtBBox::Point{1, 2, 0}));
}

TEST(JtTriStripSet, CloneSharesTheMesh) {
    JtRef<JtTriStripSet> shape(new JtTriStripSet);
    JtRef<JtTriStripSet> copy = jtClone(*shape);
    // The clone refers to the same mesh object, so an edit through one shape shows in the other. A
    // null mesh is refused, which keeps mesh() usable as a reference.
    EXPECT_EQ(&copy->mesh(), &shape->mesh());
    EXPECT_FALSE(copy->setMesh(nullptr));
}

TEST(JtAggPrimSet, TakesMeasuredPrimitivesAndBoundsThem) {
    JtRef<JtAggPrimSet> set(new JtAggPrimSet);
    EXPECT_TRUE(set->addBox({-1, -1, 0}, {1, 1, 2}, 0xFF));
    EXPECT_TRUE(set->addCylinder({0, 0, 0}, {0, 0, 5}, 0.5, 0));
    EXPECT_TRUE(set->addSphere({3, 0, 0}, 1, 0));
    // Refused in turn: a box whose minimum x of 1 exceeds its maximum of 0, a cylinder without
    // length, a sphere without radius, a centre that is not a number and an infinite radius.
    EXPECT_FALSE(set->addBox({1, 0, 0}, {0, 1, 1}, 0));
    EXPECT_FALSE(set->addCylinder({0, 0, 0}, {0, 0, 0}, 1, 0));
    EXPECT_FALSE(set->addSphere({0, 0, 0}, 0, 0));
    EXPECT_FALSE(set->addSphere({NAN, 0, 0}, 1, 0));
    EXPECT_FALSE(set->addSphere({0, 0, 0}, INFINITY, 0));
    ASSERT_EQ(set->numPrimitives(), 3);
    EXPECT_EQ(set->primitive(1).kind, JtAggPrimSet::Kind::Cylinder);
    // The cylinder's ends are widened by its radius along the axis too, so z reaches 5 + 0.5 =
    // 5.5. The sphere at x = 3 with radius 1 gives the largest x, 4, and the smallest z, -1.
    const JtBBox box = set->bBoxRaw();
    EXPECT_EQ(box.min, (JtBBox::Point{-1, -1, -1}));
    EXPECT_EQ(box.max, (JtBBox::Point{4, 1, 5.5}));
}

// What the statistics of a view count.
TEST(JtShape, CountsThePolygonsItDraws) {
    JtRef<JtTriStripSet> strips(new JtTriStripSet);
    EXPECT_EQ(strips->numPolygons(), 0u);
    {
        JtTopoMesh& mesh = strips->mesh();
        auto lock = mesh.lockWrite();
        for (int i = 0; i < 6; ++i)
            mesh.addVertex(lock, {{float(i), float(i % 2), 0}});
        EXPECT_TRUE(mesh.addPrimitive(lock, std::vector<std::int32_t>{0, 1, 2, 3, 4, 5}));
        EXPECT_TRUE(mesh.addPrimitive(lock, std::vector<std::int32_t>{0, 1, 2}));
    }
    // A strip of n vertices draws n - 2 triangles, here 6 - 2 = 4 and 3 - 2 = 1.
    EXPECT_EQ(strips->numPolygons(), 5u) << "four triangles and one";

    JtRef<JtTriStripSet> lines(new JtTriStripSet);
    // With a line strip mesh the same shape class has no polygons to count, so the count depends
    // on the mesh and not on the shape alone.
    lines->setMesh(JtRef<JtTopoMesh>(new JtLineStripTopoMesh));
    {
        auto lock = lines->mesh().lockWrite();
        for (int i = 0; i < 3; ++i)
            lines->mesh().addVertex(lock, {{float(i), 0, 0}});
        EXPECT_TRUE(lines->mesh().addPrimitive(lock, std::vector<std::int32_t>{0, 1, 2}));
    }
    EXPECT_EQ(lines->numPolygons(), 0u);

    JtRef<JtPolygonSet> polygons(new JtPolygonSet);
    const std::vector<JtPrimitiveList::Triple> square{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    EXPECT_TRUE(polygons->addPrimitive({square, {}, {}, {}}));
    EXPECT_TRUE(polygons->addPrimitive({square, {}, {}, {}}));
    EXPECT_EQ(polygons->numPolygons(), 2u);
    JtRef<JtLineStripSet> polyline(new JtLineStripSet);
    EXPECT_TRUE(polyline->addPrimitive({square, {}, {}, {}}));
    EXPECT_EQ(polyline->numPolygons(), 0u);

    JtRef<JtAggPrimSet> solids(new JtAggPrimSet);
    EXPECT_TRUE(solids->addBox({0, 0, 0}, {1, 1, 1}, 0));
    EXPECT_TRUE(solids->addSphere({0, 0, 0}, 1, 0));
    EXPECT_TRUE(solids->addBox({2, 0, 0}, {3, 1, 1}, 0));
    // Two boxes with six faces each make 12; the sphere adds nothing to the count.
    EXPECT_EQ(solids->numPolygons(), 12u);
}

} // namespace
