/*
 * Builds small meshes and sends them through the render context's drawing paths: the mesh itself,
 * a geometry state, group selection, and buffers filled by the fixture or by the object manager.
 * Results are judged mostly by reading pixels back from the 64 by 64 frame, helped by the GL
 * state, the draw counters and the kept error. The fixture turns lighting, depth test and culling
 * off, so a pixel shows the plain vertex colour. uploaded() fills the buffers before a geometry
 * state can draw from them, and fromStorage() switches the render mode around a single draw.
 */
#include "platform/jt/JtGAPIObjMgr.h"
#include "platform/jt/JtGeomState.h"
#include "platform/jt/JtLineStripTopoMesh.h"
#include "platform/jt/JtTriStripTopoMesh.h"
#include "tests/Glavern/context/GlRenderContext.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <vector>

namespace {

// Handles under which uploaded() files its data. The block handles go to the upload calls and the
// VBO handles go into the geometry state, so both sides have to use the same constants.
constexpr std::uint32_t meshVtxBlock = 3;
constexpr std::uint32_t meshIdxBlock = 4;
constexpr std::uint32_t meshVtxVBO = 2;
constexpr std::uint32_t meshIdxVBO = 2;
using Rgba = std::array<unsigned char, 4>;
constexpr Rgba green{0, 255, 0, 255};
constexpr Rgba black{0, 0, 0, 255};

// One strip of two triangles over the left half of the viewport, every vertex green (the
// current colour stays white).
template <class Mesh = JtTriStripTopoMesh> JtRef<Mesh> leftHalf() {
    auto mesh = makeJtRef<Mesh>();
    const auto writing = mesh->lockWrite();
    // The corners zigzag, so the strip 0, 1, 2, 3 gives triangles 0-1-2 and 1-2-3, which together
    // fill x from -1 to 0. In a 64 pixel wide viewport that is columns 0 to 31: column 16 is
    // covered and column 48 is not.
    for (const auto& xy : {std::array<float, 2>{-1, -1}, {0, -1}, {-1, 1}, {0, 1}}) {
        JtTopoMesh::Vertex vertex;
        vertex.position = {xy[0], xy[1], 0};
        vertex.color = 0x0000FF00u;
        mesh->addVertex(writing, vertex);
    }
    const std::array<std::int32_t, 4> strip{0, 1, 2, 3};
    mesh->addPrimitive(writing, strip);
    return mesh;
}

Rgba pixelAt(int x, int y) {
    // Starts with alpha 0, so a read that fails and writes nothing equals neither green nor black.
    Rgba rgba{};
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return rgba;
}

std::vector<unsigned char> wholeFrame() {
    // 64 * 64 * 4 = 16384 bytes. A row of 256 bytes is a multiple of four, so GL's default pack
    // alignment adds no padding that would overrun the vector.
    std::vector<unsigned char> rgba(64 * 64 * 4);
    glReadPixels(0, 0, 64, 64, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return rgba;
}

class Meshes : public GlRenderContextTest {
protected:
    void SetUp() override {
        GlRenderContextTest::SetUp();
        // With lighting on, the material would decide the colour instead of the vertices. With
        // culling off, the winding of the strip does not matter.
        rc().setLightingEnable(false);
        rc().setDepthEnable(false);
        rc().setHwCullEnable(false);
        clear();
    }
    void clear() {
        // Alpha 1 makes a cleared pixel read back as exactly the constant black.
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    // The mesh's records and indices in the group's buffers, and a state drawing them.
    JtRef<Jt::GeomState> uploaded(const JtTopoMesh& mesh, std::uint8_t primitive = 5) {
        mesh._ensureIndexStartPtrs();
        JtTopoMeshConstInternals internals;
        EXPECT_TRUE(mesh._acquireInternals(internals));
        JtTopoMeshConstPrimitives primitives;
        EXPECT_TRUE(mesh._acquirePrimitives(primitives));
        // The size is in bytes: the four indices of leftHalf() take 16. It is set for the same
        // block that receives the indices below.
        Jt::GAPIObjMgr::instance().setBackingIdxVBOSize(
            meshIdxBlock, std::uint32_t(primitives.indices.size() * 4));
        rc().setVtxVBOData(meshVtxBlock, meshVtxVBO, internals.vertices);
        rc().setIdxVBOData(meshIdxBlock, meshIdxVBO, primitives);
        auto state = makeJtRef<Jt::GeomState>();
        // The fourth argument is the first index and the sixth the index count, which the tests
        // below vary to get an empty or an overlong range.
        state->setState(meshIdxVBO, meshVtxVBO, 0, 0, internals.vertices.nRecords,
                        std::uint32_t(primitives.indices.size()), primitive, &mesh);
        // Released only here, because the vertex upload and the record count above still read from
        // internals.
        mesh._releaseInternals(internals);
        return state;
    }
    const JtBitField<2>& immediate() { return rc().immediateAttribMask(); }
    // Draws in render mode 3, from the object manager's buffers.
    void fromStorage(const std::function<void()>& draw) {
        // The mode goes back to 0 after the draw, so later draws in the same test take the
        // ordinary paths again.
        rc().setMeshRenderMode(DaRIRRenderContext::cMeshRenderModeVBO);
        draw();
        rc().setMeshRenderMode(0);
    }
};

} // namespace

TEST_F(Meshes, EveryPathDrawsTheStripInItsVertexColours) {
    const auto mesh = leftHalf();
    // Each entry names one way to draw the same mesh. The primitive code varies between 4 and 5
    // without changing the expected picture, since the mesh is a strip in either case.
    const struct {
        const char* name;
        std::function<void()> draw;
    } paths[] = {
        {"indexed", [&] { rc().renderIndexed(4, 0, mesh.get(), nullptr); }},
        {"indexed, optimised", [&] { rc().renderIndexedOpt(5, 0, mesh.get(), nullptr); }},
        {"smooth", [&] { rc().renderSmoothIndexed(5, 1, mesh.get(), nullptr); }},
        {"all groups", [&] { rc().render(5, 0, mesh.get(), immediate(), 0xFFFFFFFFu); }},
        {"group 0", [&] { rc().render(5, 0, mesh.get(), immediate(), 0); }},
        {"geometry state from buffers", [&] { rc().render(uploaded(*mesh).get(), immediate()); }},
        {"geometry state without buffers",
         [&] {
             // Nothing is uploaded under buffer handle 9 in this test, so the picture has to come
             // from the mesh given as the last argument.
             auto state = makeJtRef<Jt::GeomState>();
             state->setState(9, 9, 0, 0, 4, 4, 4, mesh.get());
             rc().render(state.get(), immediate());
         }},
        {"geometry state without a primitive",
         [&] { rc().render(uploaded(*mesh, 255).get(), immediate()); }},
        {"coloured groups",
         [&] {
             // Both number pairs share a bit (1 & 1, and 2 & 3 = 2), so the group is drawn; a pair
             // such as 1 and 2 shares none and draws nothing. The red is a material colour, which
             // unlit drawing does not show, so the strip stays green.
             rc()._renderOpenGLIndexed(5, mesh.get(), 1, {1}, 2, {3}, {1, 0, 0, 1});
         }},
        {"triangles from the manager's buffers",
         [&] { rc().renderTriangles(4, 0, mesh.get(), nullptr); }},
        {"indexed from the manager's buffers",
         [&] { fromStorage([&] { rc().renderIndexed(5, 0, mesh.get(), nullptr); }); }},
        {"all groups from the manager's buffers",
         [&] { fromStorage([&] { rc().render(5, 0, mesh.get(), immediate(), 0xFFFFFFFFu); }); }},
        {"group 0 from the manager's buffers",
         [&] { fromStorage([&] { rc().render(5, 0, mesh.get(), immediate(), 0); }); }},
    };
    // Holds the frame of the first path. Every later frame must match it byte for byte, which
    // catches differences at the edges that the two sampled pixels would miss.
    std::vector<unsigned char> first;
    for (const auto& path : paths) {
        SCOPED_TRACE(path.name);
        // Without this, a path that draws nothing would pass on the pixels left by the one before.
        clear();
        path.draw();
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
        EXPECT_EQ(pixelAt(16, 32), green);
        EXPECT_EQ(pixelAt(48, 32), black);
        const std::vector<unsigned char> frame = wholeFrame();
        if (first.empty())
            first = frame;
        EXPECT_EQ(frame, first);
        // Keeps vertex arrays enabled by one path from feeding the next.
        rc().disableAllVertexAttrs();
    }
}

TEST_F(Meshes, AGeometryStateDrawnFromBuffersIsCounted) {
    const auto mesh = leftHalf();
    const auto state = uploaded(*mesh);
    ASSERT_TRUE(rc().render(state.get(), immediate()));
    EXPECT_EQ(pixelAt(16, 32), green);
    EXPECT_EQ(rc().drawCalls(), 1u);
    EXPECT_EQ(rc().drawnIndices(), 4u);

    // No indices, no draw and no count.
    auto empty = makeJtRef<Jt::GeomState>();
    // Same buffers as before, but with an index count of 0. The call still returns true, so the
    // pixel and the unchanged counter are what show that nothing was drawn.
    empty->setState(meshIdxVBO, meshVtxVBO, 0, 0, 4, 0, 5, mesh.get());
    clear();
    EXPECT_TRUE(rc().render(empty.get(), immediate()));
    EXPECT_EQ(pixelAt(16, 32), black);
    EXPECT_EQ(rc().drawCalls(), 1u);
    // Drawn from the mesh: not counted.
    EXPECT_TRUE(rc().render(uploaded(*mesh, 255).get(), immediate()));
    EXPECT_EQ(rc().drawCalls(), 1u);
}

TEST_F(Meshes, IndicesPastTheIndexBufferAreRefused) {
    const auto mesh = leftHalf();
    const auto state = uploaded(*mesh);
    auto pastTheEnd = makeJtRef<Jt::GeomState>();
    // Starts at index 2 and asks for 4, so it needs 2 + 4 = 6 indices where the buffer holds 4.
    pastTheEnd->setState(meshIdxVBO, meshVtxVBO, 0, 2, 4, 4, 5, mesh.get());
    // While this object lives, a failed condition is kept for takeLastError() instead of being
    // thrown, so render() returns and the checks below can run. The return value is true even for
    // the refused draw.
    KeptErrors kept;
    EXPECT_TRUE(rc().render(pastTheEnd.get(), immediate()));
    const auto error = JtErrorState::takeLastError();
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->condition(), "uFirstIdx + nIdx <= nIdxCapacity");
    EXPECT_EQ(pixelAt(16, 32), black);
    EXPECT_EQ(rc().drawCalls(), 0u);
}

TEST_F(Meshes, NothingIsDrawnWithoutAMeshOrOutsideTheGroups) {
    const auto mesh = leftHalf();
    EXPECT_TRUE(rc().renderIndexed(5, 0, nullptr, nullptr));
    EXPECT_TRUE(rc().renderSmoothIndexed(5, 0, nullptr, nullptr));
    EXPECT_TRUE(rc().render(nullptr, immediate()));
    EXPECT_TRUE(rc().render(5, 0, nullptr, immediate(), 0));
    // The mesh has one group.
    EXPECT_TRUE(rc().render(5, 0, mesh.get(), immediate(), 1));
    // Neither group mask test may fail.
    EXPECT_TRUE(rc()._renderOpenGLIndexed(5, mesh.get(), 1, {2}, 1, {1}, {1, 0, 0, 1}));
    // The pair before this one fails the first test (1 and 2 share no bit), this one the second. A
    // group needs both to pass.
    EXPECT_TRUE(rc()._renderOpenGLIndexed(5, mesh.get(), 1, {1}, 1, {2}, {1, 0, 0, 1}));
    // One check serves all the calls above, since nothing clears the frame between them.
    EXPECT_EQ(pixelAt(16, 32), black);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));

    KeptErrors kept;
    // 8 is the first code outside the allowed range of 0 to 7. Errors are kept only from here on,
    // so one raised by the earlier calls would not go unnoticed.
    EXPECT_TRUE(rc().renderIndexed(8, 0, mesh.get(), nullptr));
    const auto error = JtErrorState::takeLastError();
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->condition(), "uPrimType < 8");
    EXPECT_EQ(pixelAt(16, 32), black);
}

TEST_F(Meshes, ALineMeshBehindUnboundBuffersIsDrawnAsLineStrips) {
    auto lines = makeJtRef<JtLineStripTopoMesh>();
    {
        const auto writing = lines->lockWrite();
        for (float x : {-1.0f, 0.0f, 1.0f}) {
            JtTopoMesh::Vertex vertex;
            // Gives the points (-1, 0), (0, 1) and (1, 0): a roof whose ends lie at half height
            // and whose peak touches the top edge.
            vertex.position = {x, x == 0.0f ? 1.0f : 0.0f, 0};
            vertex.color = 0x0000FF00u;
            lines->addVertex(writing, vertex);
        }
        const std::array<std::int32_t, 3> strip{0, 1, 2};
        lines->addPrimitive(writing, strip);
    }
    auto state = makeJtRef<Jt::GeomState>();
    // Points as the state's own code: the line mesh still draws line strips.
    state->setState(9, 9, 0, 0, 3, 3, 0, lines.get());
    ASSERT_TRUE(rc().render(state.get(), immediate()));
    // Half way up the first segment.
    EXPECT_EQ(pixelAt(16, 48), green);
    EXPECT_EQ(pixelAt(32, 16), black);
}

TEST_F(Meshes, SmoothingBlendsAndAlphaTestsOnlyWhileDrawing) {
    const auto mesh = leftHalf<JtLineStripTopoMesh>();
    rc().setSmoothing(0x1002);
    ASSERT_TRUE(rc().renderSmoothIndexed(3, 0, mesh.get(), nullptr));
    // Blending and alpha test are off again after the draw, while the blend function and the hint
    // stay set. GL starts with GL_ONE and GL_DONT_CARE for these two, so the values read below
    // show that smoothing was really set up.
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_FALSE(glIsEnabled(GL_ALPHA_TEST));
    GLint source = 0;
    glGetIntegerv(GL_BLEND_SRC_RGB, &source);
    EXPECT_EQ(source, GL_SRC_ALPHA);
    GLint hint = 0;
    glGetIntegerv(GL_POINT_SMOOTH_HINT, &hint);
    EXPECT_EQ(hint, GL_NICEST);
}

TEST_F(Meshes, AGroupColourIsNotMistakenForTheMaterialSetBefore) {
    const auto mesh = leftHalf();
    // Hides the byte constant of the same name, because setMaterial() takes float components.
    const DaRIRRenderContext::Color green{0, 1, 0, 1};
    rc().setMaterial(JtMtlComponent{2}, JtMtlMode{3}, green);
    ASSERT_TRUE(rc()._renderOpenGLIndexed(5, mesh.get(), 1, {1}, 1, {1}, {1, 0, 0, 1}));
    // The group draw above has put red into GL's material. If the context still took green as
    // current and skipped this repeated call, the diffuse colour read below would be red.
    rc().setMaterial(JtMtlComponent{2}, JtMtlMode{3}, green);
    std::array<GLfloat, 4> diffuse{};
    glGetMaterialfv(GL_FRONT, GL_DIFFUSE, diffuse.data());
    EXPECT_EQ(diffuse, (std::array<GLfloat, 4>{0, 1, 0, 1}));
}

TEST_F(Meshes, RenderMode3DrawsFromTheMeshsBlocksAndUploadsThemOnce) {
    const auto mesh = leftHalf();
    Jt::GAPIObjMgr& manager = Jt::GAPIObjMgr::instance();
    fromStorage([&] { rc().renderIndexed(5, 0, mesh.get(), nullptr); });
    // The draw itself gave the mesh its blocks; the test uploads nothing. A handle of 0 would mean
    // there is none.
    const std::uint32_t hIdxBlock = manager.vboBlockHdl(mesh.get(), Jt::GAPIObjKind::IdxVBOBlock);
    const std::uint32_t hVtxBlock = manager.vboBlockHdl(mesh.get(), Jt::GAPIObjKind::VtxVBOBlock);
    ASSERT_NE(hIdxBlock, 0u);
    // Only the mesh holds its blocks once the draw is done.
    EXPECT_EQ(manager.hdlRefCount(Jt::GAPIObjKind::IdxVBOBlock, hIdxBlock), 1);
    EXPECT_EQ(manager.hdlRefCount(Jt::GAPIObjKind::VtxVBOBlock, hVtxBlock), 1);
    EXPECT_TRUE(rc().isIdxVBOFilled(hIdxBlock));
    Jt::GAPIObjMgr::VBOBlockMetrics metrics;
    ASSERT_TRUE(manager.getVBOBlockMetrics(hVtxBlock, hIdxBlock, metrics));
    std::uint32_t indexBuffer = 0;
    rc().getOGLVBOHandle(metrics.hIdxVBO, indexBuffer);
    // Gives back the buffer references that come with the metrics, once the GL name has been
    // looked up.
    manager.unrefLQZIdxVBOHdl(metrics.hIdxVBO);
    manager.unrefLQZVtxVBOHdl(metrics.hVtxVBO);
    GLint bound = 0;
    glGetIntegerv(GL_ELEMENT_ARRAY_BUFFER_BINDING, &bound);
    // Needed beside the next check: if both values were 0, they would be equal without any buffer
    // having been used.
    EXPECT_NE(indexBuffer, 0u);
    EXPECT_EQ(GLuint(bound), indexBuffer);
    EXPECT_EQ(pixelAt(16, 32), green);

    // The second draw finds the blocks filled: no upload rebinds the index buffer to 0.
    clear();
    fromStorage([&] { rc().renderIndexed(5, 0, mesh.get(), nullptr); });
    EXPECT_EQ(pixelAt(16, 32), green);
    // The same handle as after the first draw, so the mesh kept its block instead of getting
    // another.
    EXPECT_EQ(manager.vboBlockHdl(mesh.get(), Jt::GAPIObjKind::IdxVBOBlock), hIdxBlock);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(Meshes, FromTheManagersBuffersAGroupPastTheLastDrawsNothing) {
    const auto mesh = leftHalf();
    fromStorage([&] { rc().render(5, 0, mesh.get(), immediate(), 1); });
    EXPECT_EQ(pixelAt(16, 32), black);
    // The mesh has one group, so group 1 selects nothing, yet the draw still gives the mesh its
    // blocks.
    EXPECT_NE(Jt::GAPIObjMgr::instance().vboBlockHdl(mesh.get(), Jt::GAPIObjKind::IdxVBOBlock), 0u);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(Meshes, ALineMeshFromTheManagersBuffersIsDrawnAsItsSegments) {
    auto lines = makeJtRef<JtLineStripTopoMesh>();
    {
        const auto writing = lines->lockWrite();
        for (float x : {-1.0f, 0.0f, 1.0f}) {
            JtTopoMesh::Vertex vertex;
            vertex.position = {x, x == 0.0f ? 1.0f : 0.0f, 0};
            vertex.color = 0x0000FF00u;
            lines->addVertex(writing, vertex);
        }
        const std::array<std::int32_t, 3> strip{0, 1, 2};
        lines->addPrimitive(writing, strip);
    }
    fromStorage([&] { rc().renderIndexed(3, 0, lines.get(), nullptr); });
    // Half way up the first segment and down the second; nothing joins the two ends.
    EXPECT_EQ(pixelAt(16, 48), green);
    // The second segment runs from (32, 64) to (64, 32) in pixels, where x + y = 96. The centre of
    // pixel (47, 48) is (47.5, 48.5), which lies exactly on it; column 48 would be just off.
    EXPECT_EQ(pixelAt(47, 48), green);
    EXPECT_EQ(pixelAt(32, 32), black);
}
