/*
 * Checks the lists a strip mesh derives from its vertices and strips: where each strip starts, how
 * the strips are grouped and, for triangle strips, a flat triangle list. A mesh is filled under a
 * write lock, `_ensureIndexStartPtrs` then builds the lists, and only after that can they be
 * acquired through the internals or the primitives struct. A later change, such as a new vertex,
 * puts them out of reach until they are built again.
 */
#include "platform/jt/JtErrorState.h"
#include "platform/jt/JtLineStripTopoMesh.h"
#include "platform/jt/JtTriStripTopoMesh.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

// Five vertices, two strips: 0 1 2 3 and 2 3 4; the second vertex red.
JtRef<JtTriStripTopoMesh> twoStrips() {
    auto mesh = makeJtRef<JtTriStripTopoMesh>();
    const auto writing = mesh->lockWrite();
    for (int i = 0; i < 5; ++i) {
        // The points zigzag upwards in two columns: (0,0), (1,0), (0,1), (1,1), (0,2). Red sits in
        // the lowest byte of the packed colour, so 0x000000FF reads back as 1, 0, 0.
        JtTopoMesh::Vertex vertex;
        vertex.position = {float(i % 2), float(i / 2), 0};
        vertex.color = i == 1 ? 0x000000FFu : 0x00FFFFFFu;
        mesh->addVertex(writing, vertex);
    }
    const std::array<std::int32_t, 4> first{0, 1, 2, 3};
    const std::array<std::int32_t, 3> second{2, 3, 4};
    mesh->addPrimitive(writing, first);
    mesh->addPrimitive(writing, second);
    return mesh;
}

template <class T> std::vector<T> values(const T* data, std::size_t n) {
    return std::vector<T>(data, data + n);
}

} // namespace

TEST(JtTopoMeshInternals, ShowTheStripsTheirFieldsAndTheTriangleList) {
    auto mesh = twoStrips();
    mesh->_ensureIndexStartPtrs();
    JtTopoMeshConstInternals internals;
    ASSERT_TRUE(mesh->_acquireInternals(internals));
    EXPECT_EQ(internals.vertices.nRecords, 5u);
    EXPECT_EQ(values(internals.vertices.position.data, 6), (std::vector<float>{0, 0, 0, 1, 0, 0}));
    EXPECT_EQ(values(internals.vertices.color.data + 3, 3), (std::vector<float>{1, 0, 0}));
    ASSERT_EQ(internals.nPrimitives, 2u);
    // The starts hold one entry more than there are strips: strip 0 takes indices 0 to 3, strip 1
    // takes 4 to 6, and 7 is the total.
    EXPECT_EQ(values(internals.primStarts, 3), (std::vector<std::uint32_t>{0, 4, 7}));
    EXPECT_EQ(internals.primIndices[1][0], 2u);
    ASSERT_EQ(internals.nGroups, 1u);
    // Group starts count strips, not indices: the one group runs from strip 0 up to, but not
    // including, 2.
    EXPECT_EQ(values(internals.groupStarts, 2), (std::vector<std::uint32_t>{0, 2}));
    // Every second strip triangle is turned back to the strip's winding.
    EXPECT_EQ(values(internals.triIndices, internals.nTriIndices),
              (std::vector<std::uint32_t>{0, 1, 2, 2, 1, 3, 2, 3, 4}));
    EXPECT_TRUE(mesh->_releaseInternals(internals));
    // Releasing also empties the caller's struct, so no stale count stays in it.
    EXPECT_EQ(internals.nPrimitives, 0u);

    JtTopoMeshConstPrimitives primitives;
    ASSERT_TRUE(mesh->_acquirePrimitives(primitives));
    EXPECT_EQ(primitives.indices.size(), 7u);
}

TEST(JtTopoMeshInternals, AreRefusedUntilMadeAndAfterEveryChange) {
    auto mesh = twoStrips();
    JtTopoMeshConstInternals internals;
    try {
        mesh->_acquireInternals(internals);
        ADD_FAILURE() << "acquired";
    } catch (const Jt::StdException& error) {
        // The exception names the call that has to come first.
        EXPECT_EQ(error.condition(), "_ensureIndexStartPtrs()");
    }
    mesh->_ensureIndexStartPtrs();
    EXPECT_TRUE(mesh->_acquireInternals(internals));
    {
        const auto writing = mesh->lockWrite();
        mesh->addVertex(writing, {});
    }
    JtTopoMeshConstPrimitives primitives;
    EXPECT_THROW(mesh->_acquirePrimitives(primitives), Jt::StdException);
    mesh->_ensureIndexStartPtrs();
    ASSERT_TRUE(mesh->_acquireInternals(internals));
    // The rebuilt lists count the sixth vertex although no strip uses it.
    EXPECT_EQ(internals.vertices.nRecords, 6u);
}

TEST(JtTopoMeshInternals, LineStripsTakeTwoIndicesAndMakeNoTriangles) {
    auto lines = makeJtRef<JtLineStripTopoMesh>();
    EXPECT_TRUE(lines->isA(JtTopoMesh::classType()));
    EXPECT_FALSE(lines->isA(JtTriStripTopoMesh::classType()));
    EXPECT_TRUE(twoStrips()->isA(JtTopoMesh::classType()));
    const std::array<std::int32_t, 2> segment{0, 1};
    {
        const auto writing = lines->lockWrite();
        lines->addVertex(writing, {});
        lines->addVertex(writing, {});
        EXPECT_TRUE(lines->addPrimitive(writing, segment));
    }
    lines->_ensureIndexStartPtrs();
    JtTopoMeshConstInternals internals;
    ASSERT_TRUE(lines->_acquireInternals(internals));
    EXPECT_EQ(internals.nPrimitives, 1u);
    EXPECT_EQ(internals.nTriIndices, 0u);
    auto triangles = makeJtRef<JtTriStripTopoMesh>();
    const auto writing = triangles->lockWrite();
    triangles->addVertex(writing, {});
    triangles->addVertex(writing, {});
    // Two indices make a line segment but no triangle, so the primitive the line mesh took is
    // refused here.
    EXPECT_FALSE(triangles->addPrimitive(writing, segment));
}
