// The visibility filter on the window-system library's off-screen context: what the cameras
// around a graphic cannot see goes, an empty graphic is refused, and the lone triangles go
// when the filter is asked to remove them.
#include "Korvant3D/scene/KvVisibilitySimplifier.h"
#include "platform/jt/JtGroup.h"
#include "platform/jt/JtRenderContext.h"
#include "platform/jt/JtShape.h"
#include "tests/platform/jt/BoxShape.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

namespace {

using Simplifier = KvVisibilitySimplifier;

std::vector<JtRef<JtShape>> shapesOf(JtNode& root) {
    std::vector<JtRef<JtShape>> shapes;
    std::vector<JtPath> paths;
    JtSimplifier::findShapes(root, shapes, paths);
    return shapes;
}

// Triangles of a flat mesh at the height facing +z: each strip's corners as (x, y).
JtRef<JtTriStripSet> flatShape(const std::vector<std::vector<std::array<float, 2>>>& strips,
                               float height) {
    auto shape = makeJtRef<JtTriStripSet>();
    JtTopoMesh& mesh = shape->mesh();
    const auto writing = mesh.lockWrite();
    std::vector<std::array<float, 2>> corners;
    for (const auto& strip : strips) {
        std::vector<std::int32_t> indices;
        for (const std::array<float, 2>& corner : strip) {
            // Corners at the same place are one vertex: strips that meet share their edge.
            std::int32_t index = -1;
            for (std::size_t i = 0; i < corners.size(); ++i)
                if (corners[i] == corner)
                    index = static_cast<std::int32_t>(i);
            if (index < 0) {
                JtTopoMesh::Vertex vertex;
                vertex.position = {corner[0], corner[1], height};
                index = mesh.addVertex(writing, vertex);
                corners.push_back(corner);
            }
            indices.push_back(index);
        }
        mesh.addPrimitive(writing, indices);
    }
    return shape;
}

TEST(KvVisibilitySimplifierGlTest, TakesItsSettingsAndRendersAtItsOwnSize) {
    const JtRef<Simplifier> simplifier(new Simplifier(Simplifier::JT_VISCULL_TRIANGLE, 2, true));
    EXPECT_EQ(simplifier->cullMode(), Simplifier::JT_VISCULL_TRIANGLE);
    EXPECT_EQ(simplifier->cameraLevel(), 2);
    EXPECT_TRUE(simplifier->removesLoneTriangles());
    EXPECT_EQ(simplifier->renderContext(), nullptr) << "made on the first run";

    const auto scene = makeJtRef<JtGroup>();
    scene->appendChild(boxShape({-2, -2, -2}, {2, 2, 2}));
    JtRef<JtNode> result;
    ASSERT_TRUE(simplifier->apply(*scene, result));
    ASSERT_NE(simplifier->renderContext(), nullptr);
    const JtRenderContext::Viewport& viewport = simplifier->renderContext()->viewport();
    EXPECT_EQ(viewport[2], Simplifier::renderSize);
    EXPECT_EQ(viewport[3], Simplifier::renderSize);
    EXPECT_EQ(simplifier->lod(), 0);
    EXPECT_TRUE(simplifier->origTSShapeReuse());
    EXPECT_GT(simplifier->numCullingCameras(), 0);
}

TEST(KvVisibilitySimplifierGlTest, ABoxInsideAnotherGoesAndAnEmptyGraphicIsRefused) {
    const auto outer = boxShape({-2, -2, -2}, {2, 2, 2});
    const auto inner = boxShape({-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f});
    const auto scene = makeJtRef<JtGroup>();
    scene->appendChild(outer);
    scene->appendChild(inner);
    const JtRef<Simplifier> simplifier(new Simplifier(Simplifier::JT_VISCULL_SHAPE, 1, false));
    JtRef<JtNode> result;
    ASSERT_TRUE(simplifier->apply(*scene, result));
    const std::vector<JtRef<JtShape>> shapes = shapesOf(*result);
    ASSERT_EQ(shapes.size(), 1u);
    EXPECT_EQ(static_cast<JtTriStripSet&>(*shapes[0]).mesh().bounds().min[0], -2);
    EXPECT_EQ(scene->numChildren(), 2) << "the input stays as it was";

    const auto empty = makeJtRef<JtGroup>();
    EXPECT_FALSE(simplifier->apply(*empty, result));
    EXPECT_EQ(result, nullptr);
}

TEST(KvVisibilitySimplifierGlTest, ALoneTriangleGoesAndOneSharingAnEdgeStays) {
    // Just above a box's top, facing up, one shape: two triangles meeting along the edge from
    // (0, 0) to (1, 1), and apart from them one on its own.
    const std::vector<std::vector<std::array<float, 2>>> triangles = {
        {{0, 0}, {1, 0}, {1, 1}},
        {{0, 0}, {1, 1}, {0, 1}},
        {{-1.5f, -1.5f}, {-0.5f, -1.5f}, {-1.5f, -0.5f}},
    };
    for (bool remove : {false, true}) {
        const auto scene = makeJtRef<JtGroup>();
        scene->appendChild(boxShape({-2, -2, -2}, {2, 2, 2}));
        scene->appendChild(flatShape(triangles, 2.05f));
        const JtRef<Simplifier> simplifier(new Simplifier(Simplifier::JT_VISCULL_SHAPE, 1, remove));
        JtRef<JtNode> result;
        ASSERT_TRUE(simplifier->apply(*scene, result));
        const std::vector<JtRef<JtShape>> shapes = shapesOf(*result);
        ASSERT_EQ(shapes.size(), 2u);
        const JtTopoMesh& flat = static_cast<JtTriStripSet&>(*shapes[1]).mesh();
        ASSERT_EQ(flat.numPrimitives(), remove ? 2 : 3) << remove;
        EXPECT_GE(flat.bounds().min[0], remove ? 0 : -1.5) << "the lone triangle went";
        EXPECT_EQ(static_cast<JtTriStripSet&>(*shapes[0]).mesh().numPrimitives(), 6)
            << "the box's faces are strips of two triangles each";
    }
}

} // namespace
