/*
 * Draws meshes, skinned meshes, quads and full-screen passes and judges them by the pixels of a
 * frame of 64 x 64, green on black. One fixture uses a context at the driver's own GL version, the
 * other configures contexts that take the driver for an older one and so follow the fallback
 * paths. Buffers come from the process-wide object manager, whose handles are counted, so the
 * tests also check who still holds what and give back what they were handed.
 */
#include "platform/jt/JtGAPIObjMgr.h"
#include "platform/jt/JtGeomState.h"
#include "platform/jt/JtMultiRenderList.h"
#include "platform/jt/JtTriStripTopoMesh.h"
#include "tests/Glavern/context/GlRenderContext.h"

#include <gtest/gtest.h>

#include <array>
#include <stdexcept>
#include <vector>

namespace {

using StorageRgba = std::array<unsigned char, 4>;
constexpr StorageRgba storageGreen{0, 255, 0, 255};
constexpr StorageRgba storageBlack{0, 0, 0, 255};

// Reads from the framebuffer bound for reading. x = 16 stands for the left half of the frame and x
// = 48 for the right half.
StorageRgba storagePixel(int x, int y) {
    StorageRgba rgba{};
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return rgba;
}

// Strips over x from left to right, the whole height, every vertex green.
void addColumn(JtTopoMesh& mesh, const JtTopoMesh::WriteLock& writing, float left, float right) {
    // Taken before the vertices are added, so the strip refers to its own four: a second column
    // gets 4 to 7.
    const std::int32_t first = mesh.numVertices();
    // The order is bottom left, bottom right, top left, top right. A strip then makes the
    // triangles 0 1 2 and 1 2 3, which fill the rectangle.
    for (const auto& xy : {std::array<float, 2>{left, -1}, {right, -1}, {left, 1}, {right, 1}}) {
        JtTopoMesh::Vertex vertex;
        vertex.position = {xy[0], xy[1], 0};
        vertex.color = 0x0000FF00u;
        mesh.addVertex(writing, vertex);
    }
    const std::array<std::int32_t, 4> strip{first, first + 1, first + 2, first + 3};
    mesh.addPrimitive(writing, strip);
}

// Green wherever it draws; positions from location 0, skinned by bones[] where asked.
constexpr const char* greenFragment = "#version 130\n"
                                      "out vec4 colour;\n"
                                      "void main() { colour = vec4(0.0, 1.0, 0.0, 1.0); }\n";
// Takes x and y as clip coordinates, so no matrix of the context can move the result.
constexpr const char* flatVertex =
    "#version 130\n"
    "in vec4 i_vMCSVtxCoords;\n"
    "void main() { gl_Position = vec4(i_vMCSVtxCoords.xy, 0, 1); }\n";
// The two skin arrays are read at the fixed locations 5 and 6. Each vertex is the sum of its four
// weights times the matrices of the bones they belong to.
constexpr const char* skinnedVertex = "#version 330 compatibility\n"
                                      "in vec4 i_vMCSVtxCoords;\n"
                                      "layout(location = 5) in vec4 bones;\n"
                                      "layout(location = 6) in vec4 weights;\n"
                                      "uniform mat4 pose[2];\n"
                                      "void main() {\n"
                                      "    vec4 p = vec4(i_vMCSVtxCoords.xyz, 1.0);\n"
                                      "    vec4 moved = vec4(0.0);\n"
                                      "    for (int i = 0; i < 4; ++i)\n"
                                      "        moved += weights[i] * (pose[int(bones[i])] * p);\n"
                                      "    gl_Position = vec4(moved.xy, 0.0, 1.0);\n"
                                      "}\n";

// The skin renderer only checks that a state is there.
const JtState* anyState() {
    static const std::array<std::uint64_t, 1> storage{};
    return reinterpret_cast<const JtState*>(storage.data());
}

class MeshStorage : public GlRenderContextTest {
protected:
    void SetUp() override {
        GlRenderContextTest::SetUp();
        // Lighting would change the vertex colours, the depth test could reject a second draw at
        // the same depth, and culling would make the result depend on the winding.
        rc().setLightingEnable(false);
        rc().setDepthEnable(false);
        rc().setHwCullEnable(false);
        clear();
    }
    void clear() {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    void useProgram(const char* vertex) {
        rc().defineShader(7, Jt::VtxShader, vertex);
        rc().defineShader(7, Jt::FragShader, greenFragment);
        rc().bindShader(7);
        // A shader that failed to compile or link would otherwise only show as a black frame.
        ASSERT_NE(rc().activeGLSLProgram(), 0u);
    }
    // The skinning program, with the matrices of bones 0 and 1.
    void useSkinning(const std::array<float, 32>& pose) {
        // The program has to be bound before its uniform is set, as glUniformMatrix4fv writes to
        // the one in use. The matrices are given by columns, so the offset of each is in its
        // elements 12 to 14.
        useProgram(skinnedVertex);
        glUniformMatrix4fv(glGetUniformLocation(rc().activeGLSLProgram(), "pose"), 2, GL_FALSE,
                           pose.data());
    }
    // Compares all 4096 pixels, alpha included, so a gap at an edge is noticed where single
    // samples would miss it.
    bool wholeFrameIs(const StorageRgba& colour) {
        std::vector<unsigned char> rgba(64 * 64 * 4);
        glReadPixels(0, 0, 64, 64, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        for (std::size_t i = 0; i < rgba.size(); i += 4)
            if (!std::equal(colour.begin(), colour.end(), rgba.begin() + i))
                return false;
        return true;
    }
};

// A context that takes the driver for an older GL than it is.
class OlderMeshStorage : public HeadlessGlTest {
protected:
    void SetUp() override {
        HeadlessGlTest::SetUp();
        // This fixture makes no context up front, so it starts and ends the library itself, around
        // the contexts of its tests.
        DaRIR::DaRIRLib::init();
    }
    void TearDown() override {
        DaRIR::DaRIRLib::fini();
        HeadlessGlTest::TearDown();
    }
    template <class Context = GlRenderContext> JtRef<Context> older(unsigned version) {
        // Left unconfigured at first, because the version tag and the size have to be in place
        // when _configureCtxImpl runs. The tag is the version times 100, so 140 stands for GL 1.4.
        auto context = makeJtRef<Context>(gl(), GlRenderContext::Unconfigured{});
        context->setGAPIVersionTag(static_cast<Jt::GAPIVersionTag>(version));
        context->setSize(64, 64);
        context->_configureCtxImpl();
        // Makes sure the context took the version over; otherwise the newer path would be tested
        // and might pass just as well.
        EXPECT_EQ(context->GAPIPtrs()._iOGLVersion, version);
        context->setLightingEnable(false);
        context->setDepthEnable(false);
        context->setHwCullEnable(false);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        return context;
    }
};

// The process agrees on one index format, which a GL 2.0 context next to newer ones cannot
// share: a GL 1.4 context stands in for it, with a program made past it as the active one.
class PassContext : public GlRenderContext {
public:
    using GlRenderContext::GlRenderContext;
    // Only fills in the record of an active shader, which a full-screen pass asks for. The GL
    // program itself must already be in use.
    void programMadeOutside(std::uint32_t hShader) { _uActShader = hShader; }
};

// A context whose first index upload raises, as a driver out of memory would.
class IndexUploadRaisesOnce : public GlRenderContext {
public:
    using GlRenderContext::GlRenderContext;
    void setIdxVBOData(std::uint32_t hIdxBlock, std::uint32_t hIdxVBO, std::uint32_t first,
                       const JtTopoMeshConstPrimitives& primitives) override {
        // The flag is set before the throw, so the next upload goes through to the real one.
        if (!raised_) {
            raised_ = true;
            throw std::runtime_error("out of buffer memory");
        }
        GlRenderContext::setIdxVBOData(hIdxBlock, hIdxVBO, first, primitives);
    }

private:
    bool raised_ = false;
};

GLuint compiled(GLenum stage, const char* source) {
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
}

// The texture coordinates as red and green.
constexpr const char* texCoordVertex = "#version 110\n"
                                       "void main() {\n"
                                       "    gl_Position = ftransform();\n"
                                       "    gl_TexCoord[0] = gl_MultiTexCoord0;\n"
                                       "}\n";
constexpr const char* texCoordFragment =
    "#version 110\n"
    "void main() { gl_FragColor = vec4(gl_TexCoord[0].st, 0.0, 1.0); }\n";

} // namespace

TEST_F(OlderMeshStorage, BelowGL15RenderMode3DrawsFromClientMemoryAndQuadsAreRefused) {
    auto context = older(140);
    auto mesh = makeJtRef<JtTriStripTopoMesh>();
    {
        const auto writing = mesh->lockWrite();
        addColumn(*mesh, writing, -1, 0);
    }
    context->setMeshRenderMode(DaRIRRenderContext::cMeshRenderModeVBO);
    ASSERT_TRUE(context->renderIndexed(5, 0, mesh.get(), nullptr));
    ASSERT_TRUE(context->renderTriangles(5, 0, mesh.get(), nullptr));
    EXPECT_EQ(storagePixel(16, 32), storageGreen);
    EXPECT_EQ(storagePixel(48, 32), storageBlack);
    // No index block was made for the mesh although buffers were asked for, so both draws took the
    // vertices and indices from client memory.
    EXPECT_EQ(Jt::GAPIObjMgr::instance().vboBlockHdl(mesh.get(), Jt::GAPIObjKind::IdxVBOBlock), 0u);
    // A quad has no such fallback and is refused with the version check as the reason.
    try {
        context->drawQuad({-1, -1, 1, 1}, {0, 0, 1, 1});
        ADD_FAILURE() << "a quad drawn below GL 1.5";
    } catch (const Jt::StdException& error) {
        EXPECT_EQ(error.condition(), "isOGL15()");
    }
}

TEST_F(OlderMeshStorage, BelowGL20ASkinnedMeshIsDrawnWithoutItsSkin) {
    auto context = older(140);
    auto mesh = makeJtRef<JtTriStripTopoMesh>();
    {
        const auto writing = mesh->lockWrite();
        addColumn(*mesh, writing, -1, 0);
        // A skin is really there, so the plain drawing below is due to the GL version and not to
        // missing data.
        for (int vertex = 0; vertex < 4; ++vertex)
            ASSERT_TRUE(mesh->setSkin(writing, vertex, {1, 0, 0, 0}, {1, 0, 0, 0}));
    }
    const JtState* state = anyState();
    ASSERT_TRUE(context->renderSkin(5, 0, mesh.get(), state));
    EXPECT_EQ(storagePixel(16, 32), storageGreen);
    EXPECT_EQ(storagePixel(48, 32), storageBlack);
}

TEST_F(OlderMeshStorage, BelowGL21TheFullScreenPassMapsTheTextureRectangle) {
    auto context = older<PassContext>(140);
    const GLuint program = glCreateProgram();
    const GLuint vertex = compiled(GL_VERTEX_SHADER, texCoordVertex);
    const GLuint fragment = compiled(GL_FRAGMENT_SHADER, texCoordFragment);
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    glUseProgram(program);
    // The handle only has to be non-zero; no shader is defined under it.
    context->programMadeOutside(3);
    GLint depthBefore = 0;
    glGetIntegerv(GL_PROJECTION_STACK_DEPTH, &depthBefore);
    // The rectangle is an origin and a size, so the coordinates run from 0.25 to 0.25 + 0.5 =
    // 0.75.
    context->fullScreenQuad({0.25f, 0.25f, 0.5f, 0.5f});
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    // Texture coordinates from a quarter to three quarters over the frame.
    const StorageRgba low = storagePixel(0, 0);
    const StorageRgba high = storagePixel(63, 63);
    // 0.25 * 255 is about 64 and 0.75 * 255 about 191. Pixel centres lie half a pixel inside the
    // frame, which shifts each by less than 1, well within the 3 allowed.
    EXPECT_NEAR(low[0], 64, 3);
    EXPECT_NEAR(low[1], 64, 3);
    EXPECT_NEAR(high[0], 191, 3);
    EXPECT_NEAR(high[1], 191, 3);
    GLint depthAfter = 0;
    glGetIntegerv(GL_PROJECTION_STACK_DEPTH, &depthAfter);
    // The pass may change the projection for itself but must leave the stack as deep as it was, or
    // repeated passes would overflow it.
    EXPECT_EQ(depthAfter, depthBefore);
    GLint mode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    EXPECT_EQ(mode, GL_MODELVIEW);
    // A program in use is only marked by glDeleteProgram, so it is taken out of use first.
    glUseProgram(0);
    for (GLuint shader : {vertex, fragment})
        glDeleteShader(shader);
    glDeleteProgram(program);
}

TEST_F(MeshStorage, AMultiDrawListDrawsEachOfItsGroups) {
    auto mesh = makeJtRef<JtTriStripTopoMesh>();
    {
        const auto writing = mesh->lockWrite();
        addColumn(*mesh, writing, -1, 0);
        addColumn(*mesh, writing, 0, 1);
    }
    Jt::GAPIObjMgr& manager = Jt::GAPIObjMgr::instance();
    std::uint32_t hIdxBlock = 0;
    std::uint32_t hVtxBlock = 0;
    // The storage is made by hand here, because the draw commands below need to know where in the
    // shared buffers the mesh has landed.
    ASSERT_TRUE(manager.allocateVBOStorage(mesh.get(), hIdxBlock, hVtxBlock));
    ASSERT_TRUE(manager.fillVBOStorage(mesh.get(), hIdxBlock, hVtxBlock, &rc()));
    Jt::GAPIObjMgr::VBOBlockMetrics metrics;
    ASSERT_TRUE(manager.getVBOBlockMetrics(hVtxBlock, hIdxBlock, metrics));
    // Two strips of two triangles each, stored as separate triangles: 4 * 3 = 12 indices.
    ASSERT_EQ(metrics.nIndices, 12u);
    auto state = makeJtRef<Jt::GeomState>();
    state->setState(metrics.hIdxVBO, metrics.hVtxVBO, 0, 0, 8, 12, 4, mesh.get());

    // Group 0 draws the left column's triangles, group 1 the right one's.
    const std::array<std::uint32_t, 10> commands{
        6, 1, metrics.firstIndex,     metrics.baseVertex, 0,
        6, 1, metrics.firstIndex + 6, metrics.baseVertex, 0};
    GLuint indirect = 0;
    glGenBuffers(1, &indirect);
    // Stays bound for the draws, which read their commands from the buffer bound here.
    glBindBuffer(GL_DRAW_INDIRECT_BUFFER, indirect);
    glBufferData(GL_DRAW_INDIRECT_BUFFER, sizeof commands, commands.data(), GL_STATIC_DRAW);
    const std::uint32_t hInstances = manager.createHdl(Jt::GAPIObjKind::BufObj);
    const float package = 1;
    rc().defineBufObj(hInstances, JT_BUFOBJTYPE_ARRAY, sizeof package);
    rc().setBufObjData(hInstances, JT_BUFOBJTYPE_ARRAY, &package, 0, sizeof package);
    auto list = makeJtRef<Jt::MultiRenderList>();
    list->instanceBufObj = hInstances;
    // A group names its first command, the number of commands and the indices they draw, so group
    // 1 uses the second row above.
    list->group(1) = {1, 1, 6};
    list->group(0) = {0, 1, 6};

    const std::uint32_t bindsBefore = rc().bufferBindCount();
    ASSERT_TRUE(rc().render(state.get(), list, 0, rc().immediateAttribMask()));
    // Only the left half is green after group 0, which shows that a draw stops at its own group's
    // commands.
    EXPECT_EQ(storagePixel(16, 32), storageGreen);
    EXPECT_EQ(storagePixel(48, 32), storageBlack);
    ASSERT_TRUE(rc().render(state.get(), list, 1, rc().immediateAttribMask()));
    EXPECT_EQ(storagePixel(48, 32), storageGreen);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    EXPECT_EQ(rc().drawCalls(), 2u);
    EXPECT_EQ(rc().drawnIndices(), 12u);
    // The package numbers were pointed at once for both draws.
    EXPECT_EQ(rc().instanceBufObj(), hInstances);
    EXPECT_EQ(rc().bufferBindCount(), bindsBefore + 1);
    GLint divisor = 0;
    // A divisor of 1 moves attribute 1 on once per instance and not per vertex.
    glGetVertexAttribiv(1, GL_VERTEX_ATTRIB_ARRAY_DIVISOR, &divisor);
    EXPECT_EQ(divisor, 1);

    // A group past the list's end is an empty one: nothing drawn, the list grown.
    clear();
    ASSERT_TRUE(rc().render(state.get(), list, 3, rc().immediateAttribMask()));
    EXPECT_EQ(list->groups.size(), 4u);
    EXPECT_TRUE(wholeFrameIs(storageBlack));

    // The metrics call handed out its own references to the two buffers, so they are given back
    // here, as are the blocks from the allocation. Missing one would keep the storage alive past
    // the test.
    glDeleteBuffers(1, &indirect);
    manager.unrefHdl(Jt::GAPIObjKind::BufObj, hInstances);
    manager.unrefLQZIdxVBOHdl(metrics.hIdxVBO);
    manager.unrefLQZVtxVBOHdl(metrics.hVtxVBO);
    manager.unrefLQZIdxVBOBlockHdl(hIdxBlock);
    manager.unrefLQZVtxVBOBlockHdl(hVtxBlock);
}

TEST_F(MeshStorage, ASkinnedStripFollowsItsBones) {
    auto mesh = makeJtRef<JtTriStripTopoMesh>();
    {
        const auto writing = mesh->lockWrite();
        addColumn(*mesh, writing, -1, 0);
        // The left edge hangs on bone 0, the right edge on bone 1.
        for (int vertex = 0; vertex < 4; ++vertex)
            ASSERT_TRUE(mesh->setSkin(writing, vertex, {vertex % 2, 0, 0, 0}, {1, 0, 0, 0}));
    }
    // Bone 0 stays; bone 1 moves one to the right: the strip spans the whole frame.
    useSkinning({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1,
                 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1, 0, 0, 1});
    const JtState* state = anyState();
    ASSERT_TRUE(rc().renderSkin(5, 0, mesh.get(), state));
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    // Bone 1 carries the right edge from x = 0 to 1 while the left edge stays at -1.
    EXPECT_TRUE(wholeFrameIs(storageGreen));
    GLint enabled = 1;
    // Left enabled, the array would be read by the next draw, which may have no skin.
    glGetVertexAttribiv(5, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &enabled);
    EXPECT_EQ(enabled, 0);

    // Half way: the right edge halfway to its bone's pose.
    clear();
    {
        // The mesh was already drawn once, so this also shows that a changed skin reaches GL
        // again.
        const auto writing = mesh->lockWrite();
        for (int vertex : {1, 3})
            ASSERT_TRUE(mesh->setSkin(writing, vertex, {0, 1, 0, 0}, {0.5f, 0.5f, 0, 0}));
    }
    ASSERT_TRUE(rc().renderSkin(5, 0, mesh.get(), state));
    // The right edge is now at 0.5 * 0 + 0.5 * 1 = 0.5, which is pixel 48: 40 is inside the strip
    // and 56 outside.
    EXPECT_EQ(storagePixel(40, 32), storageGreen);
    EXPECT_EQ(storagePixel(56, 32), storageBlack);

    // Without a mesh or a state nothing is drawn.
    clear();
    // Having nothing to draw counts as success, not as a failure.
    EXPECT_TRUE(rc().renderSkin(5, 0, mesh.get(), nullptr));
    EXPECT_TRUE(rc().renderSkin(5, 0, nullptr, state));
    EXPECT_TRUE(wholeFrameIs(storageBlack));
}

TEST_F(MeshStorage, AMeshWithoutSkinIsDrawnAsItIs) {
    auto mesh = makeJtRef<JtTriStripTopoMesh>();
    {
        const auto writing = mesh->lockWrite();
        addColumn(*mesh, writing, -1, 0);
    }
    // A skinning program: without skin arrays it reads the attributes' constant values.
    useSkinning({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1,
                 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1});
    const JtState* state = anyState();
    // The constant value of an attribute is 0, 0, 0, 1 unless set. Read as bones and weights it
    // gives the full weight to bone 1, so both matrices above are the identity and the strip stays
    // where it is.
    ASSERT_TRUE(rc().renderSkin(5, 0, mesh.get(), state));
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    EXPECT_EQ(storagePixel(16, 32), storageGreen);
    EXPECT_EQ(storagePixel(48, 32), storageBlack);
    for (GLuint attribute : {5u, 6u}) {
        GLint enabled = 1;
        glGetVertexAttribiv(attribute, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &enabled);
        EXPECT_EQ(enabled, 0) << attribute;
    }
}

TEST_F(MeshStorage, TheFullScreenQuadFillsTheFrameAndAQuadOnlyItsRectangle) {
    useProgram(flatVertex);
    // Here the rectangle is two opposite corners, unlike the origin and size of the full-screen
    // pass, so -1 to 0 in x is the left half.
    rc().drawQuad({-1, -1, 0, 1}, {0, 0, 1, 1});
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    EXPECT_EQ(storagePixel(16, 32), storageGreen);
    EXPECT_EQ(storagePixel(48, 32), storageBlack);
    clear();
    rc().fullScreenQuad({0, 0, 1, 1});
    EXPECT_TRUE(wholeFrameIs(storageGreen));
    // Once the big triangle is in place, the next pass draws it as it is.
    clear();
    rc().fullScreenQuad({0, 0, 1, 1});
    EXPECT_TRUE(wholeFrameIs(storageGreen));

    // A full-screen pass has no shader of its own and raises when none is bound.
    rc().bindShader(0);
    EXPECT_THROW(rc().fullScreenQuad({0, 0, 1, 1}), Jt::StdException);
}

TEST_F(MeshStorage, HandingGLBackLeavesNothingBound) {
    auto mesh = makeJtRef<JtTriStripTopoMesh>();
    {
        const auto writing = mesh->lockWrite();
        addColumn(*mesh, writing, -1, 0);
    }
    useProgram(flatVertex);
    rc().setMeshRenderMode(DaRIRRenderContext::cMeshRenderModeVBO);
    ASSERT_TRUE(rc().renderIndexed(5, 0, mesh.get(), nullptr));
    GLuint vao = 0;
    glGenVertexArrays(1, &vao);
    // Bound behind the context's back, as other code sharing the GL context may do. The reset has
    // to clear this as well, not only what the context bound itself.
    glBindVertexArray(vao);
    rc().defineFBO(1);
    rc().defineRBO(2, JT_PXLFMT_DEPTH_COMPONENT, JT_PXLDATA_TYPE_UNSIGNED_INT,
                   JtFixedVec<std::int32_t, 2>{32, 16}, 0);
    rc().attachRBOToFBO(1, 2, JT_BUFFER_DEPTH);
    rc().bindFBO(1, JtRenderContext::Viewport{0, 0, 32, 16}, DaRIRRenderContext::JT_FBO_READ_DRAW);
    const auto bound = [](GLenum binding) {
        GLint name = -1;
        glGetIntegerv(binding, &name);
        return name;
    };
    // Something must be bound beforehand, or the zeros after the reset would prove nothing.
    ASSERT_NE(bound(GL_CURRENT_PROGRAM), 0);
    ASSERT_NE(bound(GL_FRAMEBUFFER_BINDING), 0);

    ASSERT_TRUE(rc().resetLQZGAPIState());
    for (GLenum binding :
         {GL_CURRENT_PROGRAM, GL_ARRAY_BUFFER_BINDING, GL_ELEMENT_ARRAY_BUFFER_BINDING,
          GL_VERTEX_ARRAY_BINDING, GL_DRAW_FRAMEBUFFER_BINDING, GL_READ_FRAMEBUFFER_BINDING,
          GL_UNIFORM_BUFFER_BINDING}) {
        SCOPED_TRACE(binding);
        EXPECT_EQ(bound(binding), 0);
    }
    // The context's own records have to follow, or it would later skip a bind it believes is still
    // in place.
    EXPECT_EQ(rc().activeShader(), 0u);
    EXPECT_EQ(rc().boundFBO(), 0u);
    EXPECT_TRUE(rc().enabledVtxAttribs().none());
    glDeleteVertexArrays(1, &vao);
}

TEST_F(MeshStorage, AFailedUploadLetsGoOfEverythingTheDrawHeld) {
    auto mesh = makeJtRef<JtTriStripTopoMesh>();
    {
        const auto writing = mesh->lockWrite();
        addColumn(*mesh, writing, -1, 0);
    }
    Jt::GAPIObjMgr& manager = Jt::GAPIObjMgr::instance();
    const Jt::VBOStorageLayout layout = manager.vboStorageLayout();
    // A layout that does not exist makes the upload raise at a point where the draw already holds
    // its blocks and buffers. The old value is put back right after, because the manager serves
    // the whole process.
    manager.setVBOStorageLayout(static_cast<Jt::VBOStorageLayout>(7));
    rc().setMeshRenderMode(DaRIRRenderContext::cMeshRenderModeVBO);
    EXPECT_THROW(rc().renderIndexed(5, 0, mesh.get(), nullptr), Jt::StdException);
    manager.setVBOStorageLayout(layout);

    // Only the mesh holds its blocks, and only the blocks their buffers.
    const std::uint32_t hIdxBlock = manager.vboBlockHdl(mesh.get(), Jt::GAPIObjKind::IdxVBOBlock);
    const std::uint32_t hVtxBlock = manager.vboBlockHdl(mesh.get(), Jt::GAPIObjKind::VtxVBOBlock);
    // A count of 1 is the mesh's own hold. A reference kept by the failed draw would make it 2,
    // and the blocks would outlive the mesh.
    EXPECT_EQ(manager.hdlRefCount(Jt::GAPIObjKind::IdxVBOBlock, hIdxBlock), 1);
    EXPECT_EQ(manager.hdlRefCount(Jt::GAPIObjKind::VtxVBOBlock, hVtxBlock), 1);
    Jt::GAPIObjMgr::VBOBlockMetrics metrics;
    ASSERT_TRUE(manager.getVBOBlockMetrics(hVtxBlock, hIdxBlock, metrics));
    // One reference belongs to the block and the other came with the metrics call just above; that
    // one is returned below.
    EXPECT_EQ(manager.hdlRefCount(Jt::GAPIObjKind::VtxVBO, metrics.hVtxVBO), 2);
    manager.unrefLQZVtxVBOHdl(metrics.hVtxVBO);
    manager.unrefLQZIdxVBOHdl(metrics.hIdxVBO);
}

TEST_F(OlderMeshStorage, AQuadWhoseFirstUploadRaisedIsSetUpAgainOnTheNextDraw) {
    auto context = older<IndexUploadRaisesOnce>(330);
    context->defineShader(7, Jt::VtxShader, flatVertex);
    context->defineShader(7, Jt::FragShader, greenFragment);
    context->bindShader(7);
    ASSERT_NE(context->activeGLSLProgram(), 0u);
    // The first draw of a quad sets up its buffers and fails half way. Were the quad marked as
    // ready regardless, the second draw would use an index buffer without its data.
    EXPECT_THROW(context->drawQuad({-1, -1, 0, 1}, {0, 0, 1, 1}), std::runtime_error);

    // The same call again, with no cleaning up in between: the upload now succeeds and the left
    // half is drawn.
    context->drawQuad({-1, -1, 0, 1}, {0, 0, 1, 1});
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    EXPECT_EQ(storagePixel(16, 32), storageGreen);
    EXPECT_EQ(storagePixel(48, 32), storageBlack);
}
