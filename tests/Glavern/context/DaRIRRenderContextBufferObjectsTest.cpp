/*
 * Drives the render context's buffer-object calls on a live GL context and compares what the
 * context recorded with what GL itself reports. A test takes a handle from the object manager, has
 * the context define a GL buffer under it, then fills, maps, copies, binds or deletes that buffer.
 * Handles index tables in the shared group, which hold the GL name, the type and the mapping
 * state. Deleting one buffer clears its table entry at once, while the GL name waits in a queue
 * until the pending deletes are processed. Refused calls are checked by the condition text and
 * code of the exception they raise.
 */
#include "Glavern/context/SharedGroupGAPIData.h"
#include "platform/jt/JtGAPIObjMgr.h"
#include "tests/Glavern/context/GlRenderContext.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <functional>
#include <vector>

namespace {

// Passes gl_Vertex through without a matrix, so the corners given to glVertex2f are already clip
// coordinates.
constexpr const char* uboVertex = "#version 330 compatibility\n"
                                  "void main() { gl_Position = gl_Vertex; }\n";
// Under std140 the vec4 takes bytes 0 to 15 and gain starts at byte 16. The C++ side packs its
// floats to this layout, so reordering the members breaks both the offset check and the painted
// colour.
constexpr const char* uboFragment = "#version 330 compatibility\n"
                                    "layout(std140) uniform Paint { vec4 tint; float gain; };\n"
                                    "out vec4 colour;\n"
                                    "void main() { colour = tint * gain; }\n";

class BufferObjects : public GlRenderContextTest {
protected:
    // The object manager is a single instance that outlives the test, so the references are given
    // back here, before the base fixture is torn down.
    void TearDown() override {
        for (std::uint32_t handle : handles_)
            Jt::GAPIObjMgr::instance().unrefHdl(Jt::GAPIObjKind::BufObj, handle);
        GlRenderContextTest::TearDown();
    }
    // Reserves a handle and nothing more: the context reports it as undefined, and it has no GL
    // name until a define call.
    std::uint32_t newBuffer() {
        handles_.push_back(Jt::GAPIObjMgr::instance().createHdl(Jt::GAPIObjKind::BufObj));
        return handles_.back();
    }
    // The name starts at 0, so a lookup that writes nothing reads as "no buffer".
    std::uint32_t glName(std::uint32_t handle) {
        std::uint32_t name = 0;
        rc().getOGLBufObjHdl(handle, name);
        return name;
    }
    // The length counts floats but the offset counts bytes: readBack(h, 4, 16) reads bytes 16 to
    // 31.
    std::vector<float> readBack(std::uint32_t handle, std::size_t floats,
                                std::uint32_t offset = 0) {
        std::vector<float> values(floats);
        rc().getBufferSubData(handle, offset, static_cast<std::uint32_t>(floats * sizeof(float)),
                              values.data());
        return values;
    }
    // Asks GL directly rather than the context, so it also shows state the context's own
    // bookkeeping would miss. It takes a binding query enum, not a buffer target.
    GLint bound(GLenum binding) {
        GLint name = 0;
        glGetIntegerv(binding, &name);
        return name;
    }
    // Passes when the call throws a StdException with exactly this condition text and code. The
    // text is the checked expression itself, so rewording a check in the context means changing
    // the string here too. In the cases below, code 1 goes with bad arguments and code 5 with a
    // buffer in the wrong state.
    static void expectRaised(const std::function<void()>& call, const char* condition,
                             std::int32_t code) {
        try {
            call();
            ADD_FAILURE() << "not refused: " << condition;
        } catch (const Jt::StdException& error) {
            EXPECT_EQ(error.condition(), condition);
            EXPECT_EQ(error.code(), code);
        }
    }

    std::vector<std::uint32_t> handles_;
};

} // namespace

TEST_F(BufferObjects, ABufferIsDefinedFilledMappedAndReadBack) {
    const std::uint32_t h = newBuffer();
    EXPECT_FALSE(rc().isBufObjDefined(h));
    rc().defineBufObj(h, JT_BUFOBJTYPE_STORAGE, 64);
    ASSERT_TRUE(rc().isBufObjDefined(h));
    EXPECT_EQ(rc().bufObjType(h), JT_BUFOBJTYPE_STORAGE);
    const GLuint name = glName(h);
    EXPECT_TRUE(glIsBuffer(name));
    GLint size = 0;
    // This query reads whichever buffer is bound to the target, so it relies on defineBufObj
    // leaving the new buffer bound.
    glGetBufferParameteriv(GL_SHADER_STORAGE_BUFFER, GL_BUFFER_SIZE, &size);
    EXPECT_EQ(size, 64);
    EXPECT_EQ(bound(GL_SHADER_STORAGE_BUFFER_BINDING), static_cast<GLint>(name));

    const std::array<float, 4> values{1.5f, -2.0f, 3.25f, 8.0f};
    // Writes 16 bytes at byte offset 16, which fills floats 4 to 7 of the 64-byte buffer.
    rc().setBufObjData(h, JT_BUFOBJTYPE_STORAGE, values.data(), 16, sizeof values);
    EXPECT_EQ(rc().bufferUploadCount(), 1u);
    EXPECT_EQ(readBack(h, 4, 16), std::vector<float>(values.begin(), values.end()));

    void* mapped = nullptr;
    rc().mapBufObj(h, JT_MAP_READ | JT_MAP_WRITE, mapped);
    ASSERT_NE(mapped, nullptr);
    // The group records the kind of access, here 2 for read and write; a mapping for reading alone
    // gives 1 further down, and 0 means not mapped.
    EXPECT_EQ(rc().group()._vBufObjMapType[h], 2u);
    float* floats = static_cast<float*>(mapped);
    // Byte 16 is float 4, so float 5 is the second uploaded value.
    EXPECT_EQ(floats[5], -2.0f);
    floats[0] = 42.0f;
    // The write through the pointer may be read back only after this: GL refuses
    // glGetBufferSubData on a buffer with an ordinary mapping still open.
    rc().unmapBufObj(h);
    EXPECT_EQ(rc().group()._vBufObjMapType[h], 0u);
    EXPECT_EQ(readBack(h, 1), std::vector<float>{42.0f});

    rc().mapBufObjRange(h, JT_MAP_READ, 16, 8, mapped);
    ASSERT_NE(mapped, nullptr);
    EXPECT_EQ(rc().group()._vBufObjMapType[h], 1u);
    // The pointer of a range mapping starts at the range, not at the buffer: element 1 is byte 16
    // + 4 = 20, again the second uploaded value.
    EXPECT_EQ(static_cast<float*>(mapped)[1], -2.0f);
    rc().unmapBufObj(h);
}

TEST_F(BufferObjects, AMappingUploadReplacesTheRangeAndKeepsTheBinding) {
    const std::uint32_t h = newBuffer();
    rc().defineBufObj(h, JT_BUFOBJTYPE_UNIFORMS, 32);
    const std::array<float, 2> values{7.0f, 9.0f};
    // Eight bytes at offset 8 replace floats 2 and 3. The upload counter stays at 0, unlike after
    // setBufObjData, which raises it.
    rc().setBufObjDataRange(h, JT_BUFOBJTYPE_UNIFORMS, values.data(), 8, sizeof values);
    EXPECT_EQ(readBack(h, 2, 8), (std::vector<float>{7.0f, 9.0f}));
    EXPECT_EQ(bound(GL_UNIFORM_BUFFER_BINDING), static_cast<GLint>(glName(h)));
    EXPECT_EQ(rc().bufferUploadCount(), 0u);
}

TEST_F(BufferObjects, DefiningAgainKeepsTheNameAndANewTypeResetsTheMapping) {
    const std::uint32_t h = newBuffer();
    rc().defineBufObj(h, JT_BUFOBJTYPE_UNIFORMS, 16);
    const GLuint name = glName(h);
    // A second define with the same type gives the existing GL name new storage, here growing from
    // 16 to 48 bytes, so a name fetched earlier stays valid.
    rc().defineBufObj(h, JT_BUFOBJTYPE_UNIFORMS, 48);
    EXPECT_EQ(glName(h), name);
    GLint size = 0;
    glGetBufferParameteriv(GL_UNIFORM_BUFFER, GL_BUFFER_SIZE, &size);
    EXPECT_EQ(size, 48);
    // Set by hand, with no real mapping behind it, so that the reset caused by the change of type
    // can be observed.
    rc().group()._vBufObjMapType[h] = 1;
    rc().defineBufObj(h, JT_BUFOBJTYPE_TEXTURE, 16);
    EXPECT_EQ(glName(h), name);
    EXPECT_EQ(rc().bufObjType(h), JT_BUFOBJTYPE_TEXTURE);
    EXPECT_EQ(rc().group()._vBufObjMapType[h], 0u);
}

TEST_F(BufferObjects, AnImmutableStorageTakesTheStorageBits) {
    const std::uint32_t h = newBuffer();
    // The mask is translated, not passed through: 16 has to come back as GL_DYNAMIC_STORAGE_BIT,
    // whose value in GL is 0x0100.
    rc().defineImmutableBufObj(h, JT_BUFOBJTYPE_STORAGE, 32, 1 | 2 | 16);
    GLint immutable = 0;
    GLint flags = 0;
    glGetBufferParameteriv(GL_SHADER_STORAGE_BUFFER, GL_BUFFER_IMMUTABLE_STORAGE, &immutable);
    glGetBufferParameteriv(GL_SHADER_STORAGE_BUFFER, GL_BUFFER_STORAGE_FLAGS, &flags);
    EXPECT_EQ(immutable, GL_TRUE);
    EXPECT_EQ(flags, GL_MAP_READ_BIT | GL_MAP_WRITE_BIT | GL_DYNAMIC_STORAGE_BIT);
}

TEST_F(BufferObjects, CopiesGoBetweenBuffersAndThroughAStagingBuffer) {
    const std::uint32_t source = newBuffer();
    const std::uint32_t destination = newBuffer();
    const std::uint32_t staging = newBuffer();
    rc().defineBufObj(source, JT_BUFOBJTYPE_STORAGE, 16);
    rc().defineBufObj(destination, JT_BUFOBJTYPE_STORAGE, 16);
    rc().defineBufObj(staging, JT_BUFOBJTYPE_ARRAY, 32);
    const std::array<float, 4> values{1.0f, 2.0f, 3.0f, 4.0f};
    rc().setBufObjData(source, JT_BUFOBJTYPE_STORAGE, values.data(), 0, sizeof values);

    // Arguments run source, source offset, destination, destination offset, size, all in bytes.
    // Bytes 4 to 11 of the source are 2.0 and 3.0, and they land at byte 8.
    rc().copyBufferSubData(source, 4, destination, 8, 8);
    EXPECT_EQ(readBack(destination, 2, 8), (std::vector<float>{2.0f, 3.0f}));

    std::array<float, 3> staged{};
    // Twelve bytes from source byte 4 go to byte 16 of the staging buffer and from there to client
    // memory. The staging buffer keeps its copy, and 16 + 12 = 28 fits its 32 bytes.
    rc().getBufferSubData(source, 4, staging, 16, 12, staged.data());
    EXPECT_EQ(staged, (std::array<float, 3>{2.0f, 3.0f, 4.0f}));
    EXPECT_EQ(readBack(staging, 3, 16), (std::vector<float>{2.0f, 3.0f, 4.0f}));

    // A handle that was never defined resolves to GL name 0, which is what the condition tests.
    const std::uint32_t undefined = newBuffer();
    expectRaised([&] { rc().copyBufferSubData(source, 0, undefined, 0, 4); },
                 "(hSrcGLBuf != 0) && (hDstGLBuf != 0)", 5);
}

TEST_F(BufferObjects, ClearingFillsTheBufferWithTheValue) {
    const std::uint32_t h = newBuffer();
    rc().defineBufObj(h, JT_BUFOBJTYPE_UNIFORMS, 32);
    const std::array<float, 4> value{0.5f, 1.0f, -1.0f, 2.0f};
    // One RGBA float texel is 16 bytes, so the 32-byte buffer takes the value twice.
    rc().clearBuffer(h, JT_PXLFMT_RGBA, JT_PXLDATA_TYPE_FLOAT, value.data());
    EXPECT_EQ(readBack(h, 8),
              (std::vector<float>{0.5f, 1.0f, -1.0f, 2.0f, 0.5f, 1.0f, -1.0f, 2.0f}));
}

TEST_F(BufferObjects, AUniformBufferBoundToABlockSlotPaintsTheFrame) {
    constexpr std::uint32_t shader = 5;
    rc().defineShader(shader, Jt::VtxShader, uboVertex);
    rc().defineShader(shader, Jt::FragShader, uboFragment);
    bool attached = false;
    // Slot 2 is the meeting point: the block is tied to it here and the buffer is bound to it
    // below. The two numbers must agree for the shader to see the data.
    rc().attachUniformBlockToSlot(shader, "Paint", 2, attached);
    ASSERT_TRUE(attached);
    const GLuint program = rc().activeGLSLProgram();
    GLint binding = -1;
    glGetActiveUniformBlockiv(program, glGetUniformBlockIndex(program, "Paint"),
                              GL_UNIFORM_BLOCK_BINDING, &binding);
    EXPECT_EQ(binding, 2);

    std::uint32_t index = 0;
    std::int32_t offset = -1;
    std::int32_t size = 0;
    // The offset is in bytes, but the size is not: a single float answers 1 rather than 4.
    rc().obtainUniformOffset(shader, "gain", index, offset, size);
    EXPECT_NE(index, GL_INVALID_INDEX);
    EXPECT_EQ(offset, 16);
    EXPECT_EQ(size, 1);

    const std::uint32_t h = newBuffer();
    rc().defineBufObj(h, JT_BUFOBJTYPE_UNIFORMS, 32);
    // Four floats of tint and then gain make 20 bytes with no padding between them. The buffer has
    // 32, which is 20 rounded up to a multiple of 16.
    const std::array<float, 5> paint{0.25f, 0.5f, 1.0f, 1.0f, 0.8f};
    rc().setBufObjData(h, JT_BUFOBJTYPE_UNIFORMS, paint.data(), 0, sizeof paint);
    rc().bindBuffer(h, JT_BUFOBJTYPE_UNIFORMS, 2, 0, 0);
    GLint indexed = 0;
    glGetIntegeri_v(GL_UNIFORM_BUFFER_BINDING, 2, &indexed);
    EXPECT_EQ(indexed, static_cast<GLint>(glName(h)));

    rc().clearBuffers(JT_BUFFER_COLOR | JT_BUFFER_DEPTH, {0.0f, 0.0f, 0.0f, 1.0f});
    // The quad spans clip space from -1 to 1 on both axes and so covers the whole viewport,
    // including the pixel read back.
    glBegin(GL_QUADS);
    glVertex2f(-1, -1);
    glVertex2f(1, -1);
    glVertex2f(1, 1);
    glVertex2f(-1, 1);
    glEnd();
    std::array<std::uint8_t, 4> pixel{};
    glReadPixels(32, 32, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel.data());
    // Each channel is tint times gain times 255: 0.25 * 0.8 gives 51, 0.5 * 0.8 gives 102 and 1.0
    // * 0.8 gives 204. The tolerance of 1 allows for rounding in the framebuffer.
    EXPECT_NEAR(pixel[0], 51, 1);
    EXPECT_NEAR(pixel[1], 102, 1);
    EXPECT_NEAR(pixel[2], 204, 1);

    // Starts as true so that the check proves the call writes false for an unknown block name; the
    // call itself raises nothing.
    bool missing = true;
    rc().attachUniformBlockToSlot(shader, "NoSuchBlock", 3, missing);
    EXPECT_FALSE(missing);
}

TEST_F(BufferObjects, AnIndexedBindingIsIssuedOnceUntilABufferIsDeleted) {
    const std::uint32_t h = newBuffer();
    const std::uint32_t other = newBuffer();
    // 256 bytes leave room for the range bound near the end, which runs from byte 128 to 192.
    rc().defineBufObj(h, JT_BUFOBJTYPE_UNIFORMS, 256);
    rc().defineBufObj(other, JT_BUFOBJTYPE_UNIFORMS, 16);
    rc().bindBuffer(h, JT_BUFOBJTYPE_UNIFORMS, 2, 0, 0);
    // Repeats the call above exactly, so it is answered from the cache and the count of issued
    // binds stays at 1.
    rc().bindBuffer(h, JT_BUFOBJTYPE_UNIFORMS, 2, 0, 0);
    EXPECT_EQ(rc().bufferBindCount(), 1u);
    EXPECT_EQ(rc().indexedBufferBinding(2).hBufObj, h);

    // GL changed behind the cache: the cache keeps the call away.
    glBindBufferBase(GL_UNIFORM_BUFFER, 2, 0);
    rc().bindBuffer(h, JT_BUFOBJTYPE_UNIFORMS, 2, 0, 0);
    GLint indexed = -1;
    glGetIntegeri_v(GL_UNIFORM_BUFFER_BINDING, 2, &indexed);
    EXPECT_EQ(indexed, 0);

    // Slot 2 holds h, not the deleted buffer, yet its cached entry is dropped as well. The next
    // bind of h is therefore issued to GL again and repairs the binding zeroed above.
    rc().deleteBufObj(other);
    EXPECT_EQ(rc().indexedBufferBinding(2).hBufObj, 0u);
    rc().bindBuffer(h, JT_BUFOBJTYPE_UNIFORMS, 2, 0, 0);
    EXPECT_EQ(rc().bufferBindCount(), 2u);
    glGetIntegeri_v(GL_UNIFORM_BUFFER_BINDING, 2, &indexed);
    EXPECT_EQ(indexed, static_cast<GLint>(glName(h)));

    GLint alignment = 0;
    glGetIntegerv(GL_UNIFORM_BUFFER_OFFSET_ALIGNMENT, &alignment);
    // GL takes a uniform range only at a multiple of this alignment, so the test stops here on a
    // driver whose alignment is larger than the offset 128 used next.
    ASSERT_LE(alignment, 128);
    rc().bindBuffer(h, JT_BUFOBJTYPE_UNIFORMS, 3, 128, 64);
    GLint64 start = 0;
    GLint64 size = 0;
    glGetInteger64i_v(GL_UNIFORM_BUFFER_START, 3, &start);
    glGetInteger64i_v(GL_UNIFORM_BUFFER_SIZE, 3, &size);
    EXPECT_EQ(start, 128);
    EXPECT_EQ(size, 64);

    // A size of 0 is accepted only together with offset 0; a range that starts further in has to
    // state its length.
    expectRaised([&] { rc().bindBuffer(h, JT_BUFOBJTYPE_UNIFORMS, 4, 64, 0); },
                 "iOffset == 0 || iOffset > 0 && nBytes > 0", 1);
    expectRaised([&] { rc().bindBuffer(h, JT_BUFOBJTYPE_QUERY, 4, 0, 0); },
                 "eBufType == JT_BUFOBJTYPE_UNIFORMS || eBufType == JT_BUFOBJTYPE_ATOMIC_COUNTER "
                 "|| eBufType == JT_BUFOBJTYPE_DRAW_INDIRECT || eBufType == JT_BUFOBJTYPE_TEXTURE "
                 "|| eBufType == JT_BUFOBJTYPE_STORAGE || eBufType == JT_BUFOBJTYPE_ARRAY",
                 1);
}

TEST_F(BufferObjects, BadRequestsAreRefusedWithTheirConditions) {
    // The handle stays undefined until the valid define further down, because several of the
    // refusals depend on it having no GL name.
    const std::uint32_t h = newBuffer();
    const std::array<float, 1> value{1.0f};
    expectRaised([&] { rc().defineBufObj(0, JT_BUFOBJTYPE_UNIFORMS, 16); },
                 "GAPIObjMgr::Instance()->isValidBufObjHdl(hLQZBufObj)", 1);
    expectRaised([&] { rc().defineBufObj(h, JT_BUFOBJTYPE_UNIFORMS, 0); }, "nBytes > 0", 1);
    expectRaised([&] { rc().defineBufObj(h, JT_BUFOBJTYPE_ELEMENT_ARRAY, 16); },
                 "eBufType == JT_BUFOBJTYPE_UNIFORMS || eBufType == JT_BUFOBJTYPE_TEXTURE || "
                 "eBufType == JT_BUFOBJTYPE_ATOMIC_COUNTER || eBufType == "
                 "JT_BUFOBJTYPE_DRAW_INDIRECT || eBufType == JT_BUFOBJTYPE_STORAGE || eBufType == "
                 "JT_BUFOBJTYPE_ARRAY",
                 1);
    expectRaised([&] { rc().setBufObjData(h, JT_BUFOBJTYPE_UNIFORMS, value.data(), 0, 4); },
                 "uOGLBufID != 0", 5);
    // The buffer is still undefined, yet the null pointer is what gets reported: the data argument
    // is checked before the GL name.
    expectRaised([&] { rc().setBufObjData(h, JT_BUFOBJTYPE_UNIFORMS, nullptr, 0, 4); },
                 "pData != 0", 1);
    // None of the refused defines left a buffer behind.
    EXPECT_FALSE(rc().isBufObjDefined(h));

    rc().defineBufObj(h, JT_BUFOBJTYPE_UNIFORMS, 16);
    void* mapped = nullptr;
    // 0 asks for no access at all and 4 lies outside the accepted masks; both are refused before
    // any mapping is recorded.
    for (std::uint32_t flags : {0u, 4u})
        expectRaised([&] { rc().mapBufObj(h, flags, mapped); },
                     "uMapFlags == JT_MAP_READ || uMapFlags == JT_MAP_WRITE || uMapFlags == "
                     "(JT_MAP_READ | JT_MAP_WRITE)",
                     1);
    expectRaised([&] { rc().unmapBufObj(h); }, "pSGD->_vBufObjMapType[hLQZBufObj] != 0", 5);
    rc().mapBufObj(h, JT_MAP_WRITE, mapped);
    // Mapping and deleting share this precondition: the buffer must not be mapped. A refused
    // delete leaves the buffer defined, as checked below.
    const char* mappedAlready = "!pSGD->_vBufObjMapType.isInBounds(hLQZBufObj) || "
                                "pSGD->_vBufObjMapType[hLQZBufObj] == 0";
    expectRaised([&] { rc().mapBufObj(h, JT_MAP_READ, mapped); }, mappedAlready, 5);
    expectRaised([&] { rc().deleteBufObj(h); }, mappedAlready, 5);
    EXPECT_TRUE(rc().isBufObjDefined(h));
    rc().unmapBufObj(h);
}

TEST_F(BufferObjects, DeletedBuffersGoInThePendingRunAndDeleteAllEmptiesTheTables) {
    const std::uint32_t a = newBuffer();
    const std::uint32_t b = newBuffer();
    rc().defineBufObj(a, JT_BUFOBJTYPE_UNIFORMS, 16);
    rc().defineBufObj(b, JT_BUFOBJTYPE_STORAGE, 16);
    const GLuint nameA = glName(a);
    const GLuint nameB = glName(b);
    rc().deleteBufObj(a);
    // The second delete finds an empty entry and does nothing, so the name is queued once and not
    // twice.
    rc().deleteBufObj(a);
    EXPECT_FALSE(rc().isBufObjDefined(a));
    EXPECT_EQ(rc().group()._vBufObjsToDelete, std::vector<std::uint32_t>{nameA});
    // The handle is already undefined, but the GL object lives until processPendingDeletes runs.
    EXPECT_TRUE(glIsBuffer(nameA));
    rc().processPendingDeletes();
    EXPECT_FALSE(glIsBuffer(nameA));

    rc().bindBuffer(b, JT_BUFOBJTYPE_STORAGE, 1, 0, 0);
    rc().deleteAllBufObj();
    // One element remains in each table: entry 0, for the handle that never names a buffer.
    EXPECT_EQ(rc().group()._vBufObjID, std::vector<std::uint32_t>{0});
    EXPECT_EQ(rc().group()._vBufObjType.size(), 1u);
    EXPECT_EQ(rc().indexedBufferBinding(1).hBufObj, 0u);
    rc().processPendingDeletes();
    EXPECT_FALSE(glIsBuffer(nameB));
}

TEST_F(BufferObjects, ABufferTextureReadsTheBuffersTexels) {
    const std::uint32_t h = newBuffer();
    rc().defineBufObj(h, JT_BUFOBJTYPE_TEXTURE, 16);
    rc().attachBufferToTexture(9, h, JT_PXLFMT_RGBA, JT_PXLDATA_TYPE_FLOAT);
    const GLuint texture = rc().group()._vTexObjID.at(9);
    // Level queries read the bound texture, so the test binds it for the two queries and unbinds
    // it afterwards.
    glBindTexture(GL_TEXTURE_BUFFER, texture);
    GLint dataStore = 0;
    GLint format = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_BUFFER, 0, GL_TEXTURE_BUFFER_DATA_STORE_BINDING,
                             &dataStore);
    glGetTexLevelParameteriv(GL_TEXTURE_BUFFER, 0, GL_TEXTURE_INTERNAL_FORMAT, &format);
    glBindTexture(GL_TEXTURE_BUFFER, 0);
    EXPECT_EQ(dataStore, static_cast<GLint>(glName(h)));
    EXPECT_EQ(format, GL_RGBA32F);
    // The buffer binding of this target is separate from its texture binding, so glBindTexture
    // above does not affect it; the 0 is what the context left behind.
    EXPECT_EQ(bound(GL_TEXTURE_BUFFER_BINDING), 0);
}

TEST_F(BufferObjects, CapabilityFollowsTheVersionTable) {
    EXPECT_TRUE(rc().isBufObjCapable(JT_BUFOBJTYPE_UNIFORMS));
    EXPECT_TRUE(rc().isBufObjCapable(JT_BUFOBJTYPE_STORAGE));
    // A type outside the table answers false instead of raising.
    EXPECT_FALSE(rc().isBufObjCapable(JtBufObjType{16}));
    EXPECT_TRUE(rc().isUBOCapable());
    EXPECT_TRUE(rc().isPBOCapable());
    EXPECT_TRUE(rc().isTBOCapable());
}

TEST_F(BufferObjects, DroppingBelowGL31DeletesBuffersAndBelowGL30Framebuffers) {
    const std::uint32_t h = newBuffer();
    rc().defineBufObj(h, JT_BUFOBJTYPE_UNIFORMS, 16);
    // The GL names are copied out first, since the tables no longer hold them once the objects are
    // deleted.
    const GLuint buffer = glName(h);
    rc().defineFBO(1);
    rc().defineRBO(1, JT_PXLFMT_RGBA, JT_PXLDATA_TYPE_UNSIGNED_BYTE, {4, 4}, 0);
    const GLuint framebuffer = rc().group()._vFBOID[1];
    const GLuint renderbuffer = rc().group()._vRBOID[1];

    // At 300 the buffers go but framebuffers and renderbuffers stay; the second call, at 200,
    // removes those too. Here the GL names are gone on return, with no separate pass over the
    // pending deletes.
    EXPECT_TRUE(rc().deleteAllGAPIObjects(static_cast<Jt::GAPIVersionTag>(300)));
    EXPECT_FALSE(rc().isBufObjDefined(h));
    EXPECT_FALSE(glIsBuffer(buffer));
    EXPECT_TRUE(rc().isFBODefined(1));
    EXPECT_TRUE(rc().isRBODefined(1));

    EXPECT_TRUE(rc().deleteAllGAPIObjects(static_cast<Jt::GAPIVersionTag>(200)));
    EXPECT_FALSE(rc().isFBODefined(1));
    EXPECT_FALSE(rc().isRBODefined(1));
    EXPECT_FALSE(glIsFramebuffer(framebuffer));
    EXPECT_FALSE(glIsRenderbuffer(renderbuffer));
}
