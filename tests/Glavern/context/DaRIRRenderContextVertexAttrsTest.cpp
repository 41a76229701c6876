/*
 * Uploads or points at one small green strip, binds it through a render context's vertex attribute
 * calls, and checks the outcome against what OpenGL itself reports as well as the context's own
 * masks and counters. The fixture fixes the drawing state first; a test then uploads the strip if
 * it needs buffers, makes a program active if it needs generic attributes, binds, and queries or
 * draws. Whether a program is active decides if a bind fills client arrays or generic attributes.
 * Disabling all attributes returns the context to a neutral state between binds.
 */
#include "platform/jt/JtGAPIObjMgr.h"
#include "platform/jt/JtTopoMeshConstInternals.h"
#include "platform/jt/JtTopoMeshConstPrimitives.h"
#include "tests/Glavern/context/GlRenderContext.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

constexpr std::uint32_t stripVtxBlock = 1;
constexpr std::uint32_t stripIdxBlock = 2;
// The vertex and index handles are both 1, so the tests rely on the two kinds of handle being
// numbered separately.
constexpr std::uint32_t stripVtxVBO = 1;
constexpr std::uint32_t stripIdxVBO = 1;
constexpr std::uint32_t program = 1;

// Two triangles as one strip over the left half of the viewport, every vertex green.
struct LeftHalfStrip {
    // Clip-space corners with x from -1 to 0, which on a frame 64 pixels wide covers columns 0 to
    // 31.
    std::array<float, 12> positions{-1, -1, 0, 0, -1, 0, -1, 1, 0, 0, 1, 0};
    std::array<float, 12> colors{0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0};
    std::array<std::uint32_t, 4> indices{0, 1, 2, 3};

    // The mesh is filled from pointers into this object's arrays, so the strip has to outlive
    // every use of the mesh. The indices are not part of it and are handed over separately.
    JtTopoMeshConstInternals mesh() const {
        JtTopoMeshConstInternals mesh;
        mesh.vertices.nRecords = 4;
        mesh.vertices.position = {positions.data(), 3};
        mesh.vertices.color = {colors.data(), 3};
        return mesh;
    }
};

// The inputs carry no explicit locations, yet the tests enable bits 0 and 3, so position and
// colour must end up at those locations in the linked program. No matrix is applied: the positions
// are clip coordinates already.
constexpr const char* vertexShader = "#version 130\n"
                                     "in vec3 i_vMCSVtxCoords;\n"
                                     "in vec3 i_vVtxColors;\n"
                                     "out vec3 colour;\n"
                                     "void main() {\n"
                                     "    gl_Position = vec4(i_vMCSVtxCoords, 1.0);\n"
                                     "    colour = i_vVtxColors;\n"
                                     "}\n";
constexpr const char* fragmentShader = "#version 130\n"
                                       "in vec3 colour;\n"
                                       "out vec4 fragColour;\n"
                                       "void main() { fragColour = vec4(colour, 1.0); }\n";

// Bit numbers are attribute bind points, so maskOf({0, 3}) asks for position and colour.
JtBitField<2> maskOf(std::initializer_list<unsigned> bits) {
    JtBitField<2> mask;
    for (unsigned bit : bits)
        mask.set(bit);
    return mask;
}

// Reads from whichever vertex array object is bound, so the same location can give another answer
// once an object is bound or left. A rejected query leaves -1, which is neither of the enable
// flag's values 0 and 1.
GLint attribInt(GLuint location, GLenum what) {
    GLint value = -1;
    glGetVertexAttribiv(location, what, &value);
    return value;
}

GLint glInt(GLenum what) {
    GLint value = -1;
    glGetIntegerv(what, &value);
    return value;
}

std::vector<unsigned char> readFrame() {
    std::vector<unsigned char> rgba(64 * 64 * 4);
    // Rows arrive bottom first, and each takes 64 * 4 = 256 bytes, so the default pack alignment
    // of 4 adds no padding.
    glReadPixels(0, 0, 64, 64, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return rgba;
}

// Pixel (16, 32) starts at byte (32 * 64 + 16) * 4 = 8256. Nothing checks the range, so x and y
// must lie in 0 to 63.
std::array<unsigned char, 4> framePixel(const std::vector<unsigned char>& frame, int x, int y) {
    const std::size_t at = (std::size_t(y) * 64 + std::size_t(x)) * 4;
    return {frame[at], frame[at + 1], frame[at + 2], frame[at + 3]};
}

class VertexAttrs : public GlRenderContextTest {
protected:
    void SetUp() override {
        GlRenderContextTest::SetUp();
        // Without lighting the vertex colours reach the frame unchanged, without depth testing
        // repeated draws at z = 0 all land, and without culling the winding does not matter.
        rc().setLightingEnable(false);
        rc().setDepthEnable(false);
        rc().setHwCullEnable(false);
        // Four 32-bit indices need 16 bytes. The size is set before any test fills the index
        // block.
        Jt::GAPIObjMgr::instance().setBackingIdxVBOSize(stripIdxBlock, 4 * 4);
    }
    // Tests that bind the strip's buffers call this first. Repeating it with the same handles is
    // allowed, as the drawing test does for each buffer path.
    void uploadStrip() {
        const JtTopoMeshConstInternals mesh = strip_.mesh();
        rc().setVtxVBOData(stripVtxBlock, stripVtxVBO, mesh.vertices);
        rc().setIdxVBOData(stripIdxBlock, stripIdxVBO, JtTopoMeshConstPrimitives{strip_.indices});
    }
    // The assertion needs a void function, and when it fails it ends only this helper, not the
    // calling test.
    void useProgram() {
        rc().defineShader(program, Jt::VtxShader, vertexShader);
        rc().defineShader(program, Jt::FragShader, fragmentShader);
        rc().bindShader(program);
        ASSERT_TRUE(rc().isShaderActive());
    }

    LeftHalfStrip strip_;
};

} // namespace

TEST_F(VertexAttrs, EveryPathDrawsTheStripInItsVertexColours) {
    const JtBitField<2> positionAndColor = maskOf({0, 3});
    enum class Path { ClientArrays, ClientGeneric, Buffers, BuffersGeneric, VertexArrayObject };
    const struct {
        Path path;
        const char* name;
    } paths[] = {
        {Path::ClientArrays, "client arrays"},
        {Path::ClientGeneric, "client memory, generic attributes"},
        {Path::Buffers, "buffers, client arrays"},
        {Path::BuffersGeneric, "buffers, generic attributes"},
        {Path::VertexArrayObject, "vertex array object"},
    };
    std::vector<unsigned char> first;
    for (const auto& entry : paths) {
        SCOPED_TRACE(entry.name);
        // The vertex array object path counts as generic because such a bind is made with a
        // program active.
        const bool generic = entry.path == Path::ClientGeneric ||
                             entry.path == Path::BuffersGeneric ||
                             entry.path == Path::VertexArrayObject;
        if (generic)
            useProgram();
        else
            rc().bindShader(0);
        // Opaque black wipes the previous path's pixels, so a path that draws nothing cannot pass
        // on the last one's result.
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        const JtTopoMeshConstInternals mesh = strip_.mesh();
        if (entry.path == Path::ClientArrays || entry.path == Path::ClientGeneric) {
            ASSERT_TRUE(rc().bindFFPVertexAttrs(&mesh, positionAndColor));
            // No element buffer is bound here, so the last argument is the address of the indices.
            // In the buffer branch the null is byte offset 0 into the bound list.
            glDrawElements(GL_TRIANGLE_STRIP, 4, GL_UNSIGNED_INT, strip_.indices.data());
        } else {
            uploadStrip();
            const bool bound =
                entry.path == Path::VertexArrayObject
                    ? rc().bindVAOVertexAttrs(stripIdxVBO, stripVtxVBO, positionAndColor, 0)
                    : rc().bindVBOVertexAttrs(stripIdxVBO, stripVtxVBO, positionAndColor, 0);
            ASSERT_TRUE(bound);
            glDrawElements(GL_TRIANGLE_STRIP, 4, GL_UNSIGNED_INT, nullptr);
        }
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
        const std::vector<unsigned char> frame = readFrame();
        // Column 16 lies inside the strip and must be green; column 48 lies in the uncovered right
        // half and keeps the clear colour.
        EXPECT_EQ(framePixel(frame, 16, 32), (std::array<unsigned char, 4>{0, 255, 0, 255}));
        EXPECT_EQ(framePixel(frame, 48, 32), (std::array<unsigned char, 4>{0, 0, 0, 255}));
        // The client array frame becomes the reference. The first pass compares it with itself;
        // the later four must match it in every byte.
        if (first.empty())
            first = frame;
        EXPECT_EQ(frame, first);
        // Buffers left bound would make the next path's client pointers read as buffer offsets.
        rc().disableAllVertexAttrs();
    }
}

TEST_F(VertexAttrs, ClientArraysFollowTheMaskAndDropWhatLeavesIt) {
    const JtTopoMeshConstInternals mesh = strip_.mesh();
    ASSERT_TRUE(rc().bindFFPVertexAttrs(&mesh, maskOf({0, 3})));
    EXPECT_TRUE(glIsEnabled(GL_VERTEX_ARRAY));
    EXPECT_TRUE(glIsEnabled(GL_COLOR_ARRAY));
    EXPECT_FALSE(glIsEnabled(GL_NORMAL_ARRAY));
    // The mode reads 2 for client arrays, 1 for generic attributes and 0 once everything is
    // disabled.
    EXPECT_EQ(rc().vtxAttribMode(), 2u);

    // The narrower mask must actively switch the colour array off, or a later draw would still
    // read its old pointer.
    ASSERT_TRUE(rc().bindFFPVertexAttrs(&mesh, maskOf({0})));
    EXPECT_TRUE(glIsEnabled(GL_VERTEX_ARRAY));
    EXPECT_FALSE(glIsEnabled(GL_COLOR_ARRAY));
    EXPECT_EQ(rc().enabledVtxAttribs(), maskOf({0}));

    rc().disableAllVertexAttrs();
    EXPECT_FALSE(glIsEnabled(GL_VERTEX_ARRAY));
    EXPECT_TRUE(rc().enabledVtxAttribs().none());
    EXPECT_EQ(rc().vtxAttribMode(), 0u);
}

TEST_F(VertexAttrs, LeavingTheShaderDisablesTheGenericAttributesBeforeClientArrays) {
    useProgram();
    const JtTopoMeshConstInternals mesh = strip_.mesh();
    ASSERT_TRUE(rc().bindFFPVertexAttrs(&mesh, maskOf({0, 3})));
    EXPECT_EQ(attribInt(0, GL_VERTEX_ATTRIB_ARRAY_ENABLED), 1);
    EXPECT_EQ(attribInt(3, GL_VERTEX_ATTRIB_ARRAY_ENABLED), 1);
    EXPECT_EQ(attribInt(3, GL_VERTEX_ATTRIB_ARRAY_SIZE), 3);
    // Three floats of 4 bytes each give a stride of 12.
    EXPECT_EQ(attribInt(3, GL_VERTEX_ATTRIB_ARRAY_STRIDE), 12);
    EXPECT_FALSE(glIsEnabled(GL_COLOR_ARRAY));
    EXPECT_EQ(rc().vtxAttribMode(), 1u);

    // The mask stays the same across the next bind; only the mode changes from 1 to 2. A
    // comparison of masks alone would leave location 3 enabled.
    rc().bindShader(0);
    ASSERT_TRUE(rc().bindFFPVertexAttrs(&mesh, maskOf({0, 3})));
    EXPECT_EQ(attribInt(3, GL_VERTEX_ATTRIB_ARRAY_ENABLED), 0);
    EXPECT_TRUE(glIsEnabled(GL_COLOR_ARRAY));
    EXPECT_TRUE(glIsEnabled(GL_VERTEX_ARRAY));
    EXPECT_EQ(rc().vtxAttribMode(), 2u);
}

TEST_F(VertexAttrs, TheSameBuffersBoundAgainAreNotSentAgain) {
    uploadStrip();
    const JtBitField<2> mask = maskOf({0, 3});
    ASSERT_TRUE(rc().bindVBOVertexAttrs(stripIdxVBO, stripVtxVBO, mask, 0));
    // Handles, mask and offset all match the previous call, so both counters must stay at 1.
    ASSERT_TRUE(rc().bindVBOVertexAttrs(stripIdxVBO, stripVtxVBO, mask, 0));
    EXPECT_EQ(rc().attribRebinds(), 1u);
    EXPECT_EQ(rc().idxRebinds(), 1u);
    // From GL 3.2 the base vertex goes to the draw, not to the pointers.
    ASSERT_TRUE(rc().bindVBOVertexAttrs(stripIdxVBO, stripVtxVBO, mask, 2));
    EXPECT_EQ(rc().attribRebinds(), 1u);

    // Another index list alone rebinds only the element buffer.
    Jt::GAPIObjMgr::instance().setBackingIdxVBOSize(7, 4 * 4);
    rc().setIdxVBOData(7, 2, JtTopoMeshConstPrimitives{strip_.indices});
    ASSERT_TRUE(rc().bindVBOVertexAttrs(2, stripVtxVBO, mask, 0));
    EXPECT_EQ(rc().attribRebinds(), 1u);
    EXPECT_EQ(rc().idxRebinds(), 2u);
    // The context's handle 2 is not the GL buffer name, so the name is looked up before comparing
    // it with the binding.
    std::uint32_t secondList = 0;
    rc().getOGLVBOHandle(2, secondList);
    EXPECT_EQ(glInt(GL_ELEMENT_ARRAY_BUFFER_BINDING), GLint(secondList));
}

TEST_F(VertexAttrs, MissingBuffersAreRefusedWithoutAnError) {
    KeptErrors kept;
    // Handles 5 and 6 were never filled. The call returns false but records no error, unlike a
    // collision of bind points.
    EXPECT_FALSE(rc().bindVBOVertexAttrs(5, 6, maskOf({0}), 0));
    EXPECT_FALSE(JtErrorState::takeLastError().has_value());
    useProgram();
    EXPECT_FALSE(rc().bindVAOVertexAttrs(5, 6, maskOf({0}), 0));
    // A refused bind must not leave a vertex array object behind for the handle.
    EXPECT_EQ(rc().vaoOf(6), 0u);
}

TEST_F(VertexAttrs, TwoBindPointsOfOneGenericLocationCollide) {
    uploadStrip();
    KeptErrors kept;
    // Bits 2 and 18 are 16 apart and share one generic location. The strip supplies data for
    // neither, so the refusal comes from the mask itself.
    EXPECT_FALSE(rc().bindVBOVertexAttrs(stripIdxVBO, stripVtxVBO, maskOf({2, 18}), 0));
    const auto error = JtErrorState::takeLastError();
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->condition(), "Bind point collision");
    EXPECT_EQ(error->code(), 1);
}

TEST_F(VertexAttrs, DisablingAfterABufferBindEndsPrimitiveRestart) {
    uploadStrip();
    ASSERT_TRUE(rc().bindVBOVertexAttrs(stripIdxVBO, stripVtxVBO, maskOf({0}), 0));
    EXPECT_TRUE(rc().isVBOAttribMode());
    EXPECT_TRUE(glIsEnabled(GL_PRIMITIVE_RESTART));
    // The restart index is read as a signed integer, so a value with all 32 bits set comes back as
    // -1.
    EXPECT_EQ(glInt(GL_PRIMITIVE_RESTART_INDEX), -1);
    EXPECT_NE(glInt(GL_ELEMENT_ARRAY_BUFFER_BINDING), 0);

    // Restart was switched on by the buffer bind, so it has to end here together with both buffer
    // bindings.
    rc().disableAllVertexAttrs();
    EXPECT_FALSE(glIsEnabled(GL_PRIMITIVE_RESTART));
    EXPECT_FALSE(rc().isVBOAttribMode());
    EXPECT_FALSE(glIsEnabled(GL_VERTEX_ARRAY));
    EXPECT_EQ(glInt(GL_ELEMENT_ARRAY_BUFFER_BINDING), 0);
    EXPECT_EQ(glInt(GL_ARRAY_BUFFER_BINDING), 0);
}

TEST_F(VertexAttrs, AVertexArrayObjectIsMadeReusedAndDeletedInThePendingRun) {
    uploadStrip();
    useProgram();
    const JtBitField<2> mask = maskOf({0, 3});
    ASSERT_TRUE(rc().bindVAOVertexAttrs(stripIdxVBO, stripVtxVBO, mask, 0));
    // The object is looked up by the vertex handle, not the index handle.
    const std::uint32_t vao = rc().vaoOf(stripVtxVBO);
    ASSERT_NE(vao, 0u);
    EXPECT_EQ(glInt(GL_VERTEX_ARRAY_BINDING), GLint(vao));
    EXPECT_EQ(attribInt(0, GL_VERTEX_ATTRIB_ARRAY_ENABLED), 1);
    EXPECT_EQ(attribInt(3, GL_VERTEX_ATTRIB_ARRAY_ENABLED), 1);
    // The element buffer binding belongs to the vertex array object, so this reads the list
    // attached to it.
    EXPECT_NE(glInt(GL_ELEMENT_ARRAY_BUFFER_BINDING), 0);
    // The default object is untouched: nothing is marked enabled there.
    EXPECT_TRUE(rc().enabledVtxAttribs().none());

    // Leaving and coming back binds the same object.
    rc().disableAllVertexAttrs();
    EXPECT_EQ(glInt(GL_VERTEX_ARRAY_BINDING), 0);
    // The query now reads the default object, where location 0 was never enabled.
    EXPECT_EQ(attribInt(0, GL_VERTEX_ATTRIB_ARRAY_ENABLED), 0);
    ASSERT_TRUE(rc().bindVAOVertexAttrs(stripIdxVBO, stripVtxVBO, mask, 0));
    EXPECT_EQ(rc().vaoOf(stripVtxVBO), vao);
    EXPECT_EQ(glInt(GL_VERTEX_ARRAY_BINDING), GLint(vao));
    EXPECT_EQ(attribInt(0, GL_VERTEX_ATTRIB_ARRAY_ENABLED), 1);

    // Deletion has two stages: the handle loses its object at once, while the GL object lives on
    // until the pending deletes are processed.
    rc().deleteVtxVBO(stripVtxVBO);
    EXPECT_EQ(rc().vaoOf(stripVtxVBO), 0u);
    EXPECT_TRUE(glIsVertexArray(vao));
    rc().processPendingDeletes();
    EXPECT_FALSE(glIsVertexArray(vao));
    EXPECT_EQ(glInt(GL_VERTEX_ARRAY_BINDING), 0);
}

TEST_F(VertexAttrs, ASixteenComponentAttributeTakesFourLocations) {
    Jt::AuxVtxField field;
    field.name = "i_mAuxMatrix";
    // One bind point is registered, but 16 components at four per location occupy locations 4 to
    // 7.
    field.bindPoint = 4;
    field.guid.bytes[0] = 0xC4;
    field.guid.bytes[1] = 16;
    field.comps = 16;
    Jt::GAPIObjMgr::instance().registerAuxVtxField(field);
    // Four vertices with 16 floats each make 64 values.
    std::vector<float> matrices(4 * 16, 0.5f);
    JtTopoMeshConstInternals mesh = strip_.mesh();
    // The guid ties this data to the field registered above, so the two must be identical.
    mesh.vertices.auxFields.push_back({field.guid, matrices.data()});
    rc().setVtxVBOData(stripVtxBlock, stripVtxVBO, mesh.vertices);
    rc().setIdxVBOData(stripIdxBlock, stripIdxVBO, JtTopoMeshConstPrimitives{strip_.indices});
    useProgram();

    ASSERT_TRUE(rc().bindVBOVertexAttrs(stripIdxVBO, stripVtxVBO, maskOf({0, 4}), 0));
    for (GLuint j = 0; j < 4; ++j) {
        SCOPED_TRACE(j);
        EXPECT_EQ(attribInt(4 + j, GL_VERTEX_ATTRIB_ARRAY_ENABLED), 1);
        EXPECT_EQ(attribInt(4 + j, GL_VERTEX_ATTRIB_ARRAY_SIZE), 4);
        void* offset = nullptr;
        glGetVertexAttribPointerv(4 + j, GL_VERTEX_ATTRIB_ARRAY_POINTER, &offset);
        // Each location starts four floats after the one before it, giving byte offsets 0, 16, 32
        // and 48.
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(offset), 16u * j);
    }
    // The mask asked for bit 4 only; the context records the expanded locations so that disabling
    // later reaches 5, 6 and 7 too.
    EXPECT_EQ(rc().enabledVtxAttribs(), maskOf({0, 4, 5, 6, 7}));
    rc().disableAllVertexAttrs();
    EXPECT_EQ(attribInt(7, GL_VERTEX_ATTRIB_ARRAY_ENABLED), 0);
}

TEST_F(VertexAttrs, TheBindlessEntryOnlyChecksItsArguments) {
    // Each row breaks a single condition, and the expected text must match the reported condition
    // character for character.
    const struct {
        std::uint32_t hIdxVBO, hVtxVBO;
        JtBitField<2> mask;
        std::int32_t recordOffset;
        const char* condition;
    } cases[] = {
        {0, 1, maskOf({0}), 0, "JtUInt32(hLQZIdxVBO) != 0 && JtUInt32(hLQZVtxVBO) != 0"},
        {1, 0, maskOf({0}), 0, "JtUInt32(hLQZIdxVBO) != 0 && JtUInt32(hLQZVtxVBO) != 0"},
        {1, 1, JtBitField<2>(), 0, "vbAttrEnableMask.anyBitSet()"},
        {1, 1, maskOf({0}), -1, "iVtxRecOff != -1"},
    };
    KeptErrors kept;
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.condition);
        EXPECT_FALSE(rc().bindBindlessVertexAttrs(entry.hIdxVBO, entry.hVtxVBO, entry.mask,
                                                  entry.recordOffset));
        const auto error = JtErrorState::takeLastError();
        ASSERT_TRUE(error.has_value());
        EXPECT_EQ(error->condition(), entry.condition);
        EXPECT_EQ(error->code(), 5);
    }
    // Nothing has been uploaded in this test, so success shows that the handles are checked for
    // being nonzero, not for having data.
    EXPECT_TRUE(rc().bindBindlessVertexAttrs(1, 1, maskOf({0}), 0));
    EXPECT_FALSE(JtErrorState::takeLastError().has_value());
}

TEST_F(VertexAttrs, ScalingChoosesBetweenRescalingAndNormalizing) {
    // Uniform scaling selects rescaling even when the scaled flag is off, since one factor
    // corrects every normal. Normalizing is chosen only for scaling that is not uniform, where
    // lengths change by direction.
    const struct {
        bool scaled, uniform, rescale, normalize;
    } cases[] = {
        {false, false, false, false},
        {true, false, false, true},
        {true, true, true, false},
        {false, true, true, false},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(std::to_string(entry.scaled) + std::to_string(entry.uniform));
        EXPECT_TRUE(rc().setScaling(entry.scaled, entry.uniform));
        EXPECT_EQ(glIsEnabled(GL_RESCALE_NORMAL) == GL_TRUE, entry.rescale);
        EXPECT_EQ(glIsEnabled(GL_NORMALIZE) == GL_TRUE, entry.normalize);
    }
    // The last row leaves normalizing off, so this call alone must turn it on.
    EXPECT_TRUE(rc().setNormalizeEnable(true));
    EXPECT_TRUE(glIsEnabled(GL_NORMALIZE));
    EXPECT_EQ(rc().maxLights(), glInt(GL_MAX_LIGHTS));
}

TEST_F(VertexAttrs, LeavingAVertexArrayObjectBindsTheIndexListAgain) {
    uploadStrip();
    Jt::GAPIObjMgr::instance().setBackingIdxVBOSize(7, 4 * 4);
    rc().setIdxVBOData(7, 2, JtTopoMeshConstPrimitives{strip_.indices});
    useProgram();
    const JtBitField<2> mask = maskOf({0, 3});
    // This puts the second list on the default object; the next call attaches the first list to
    // the vertex array object.
    ASSERT_TRUE(rc().bindVBOVertexAttrs(2, stripVtxVBO, mask, 0));
    ASSERT_TRUE(rc().bindVAOVertexAttrs(stripIdxVBO, stripVtxVBO, mask, 0));
    // The object held the first list; the default object still holds the second.
    ASSERT_TRUE(rc().bindVBOVertexAttrs(stripIdxVBO, stripVtxVBO, mask, 0));
    std::uint32_t firstList = 0;
    // The first list must be bound anew on the default object. Trusting the last list used would
    // leave the second one there, and draws would read the wrong indices.
    rc().getOGLVBOHandle(stripIdxVBO, firstList);
    EXPECT_EQ(glInt(GL_VERTEX_ARRAY_BINDING), 0);
    EXPECT_EQ(glInt(GL_ELEMENT_ARRAY_BUFFER_BINDING), GLint(firstList));
}

TEST_F(VertexAttrs, AfterForgettingTheGLStateTheNextBindDisablesEveryArray) {
    const JtTopoMeshConstInternals mesh = strip_.mesh();
    // Enabled behind the context's back.
    glEnableClientState(GL_NORMAL_ARRAY);
    // Location 9 and the normal array are in no mask the context has seen, so it could not know to
    // disable them.
    glEnableVertexAttribArray(9);
    // Dropping the remembered state makes the next bind clear all arrays instead of only those it
    // had enabled itself.
    rc().forgetGAPIState();
    ASSERT_TRUE(rc().bindFFPVertexAttrs(&mesh, maskOf({0})));
    EXPECT_FALSE(glIsEnabled(GL_NORMAL_ARRAY));
    EXPECT_EQ(attribInt(9, GL_VERTEX_ATTRIB_ARRAY_ENABLED), 0);
    EXPECT_TRUE(glIsEnabled(GL_VERTEX_ARRAY));
}
