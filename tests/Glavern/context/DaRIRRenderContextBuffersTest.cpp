/*
 * Checks how vertex pools and index lists become GL buffers, from the planned record layout to
 * deletion. The prototype calculation works out strides and offsets without touching GL, while the
 * upload calls store data in buffers whose names are kept in tables of the shared group. An upload
 * names a block and a buffer handle, and several blocks can share one buffer at different places.
 * A filled flag per block lets contexts of one group skip data that is already there. Layout and
 * backing sizes come from the object manager, so they have to be set before the upload that uses
 * them.
 */
#include "Glavern/context/SharedGroupGAPIData.h"
#include "platform/jt/JtGAPIObjMgr.h"
#include "platform/jt/JtTopoMeshConstPrimitives.h"
#include "platform/jt/JtVertexRecordPoolConstInternals.h"
#include "tests/Glavern/context/GlRenderContext.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

using Pool = JtVertexRecordPoolConstInternals;

// A single instance serves the whole process, so a layout or backing size set in one test is still
// there in the next.
Jt::GAPIObjMgr& manager() {
    return Jt::GAPIObjMgr::instance();
}

// Two records of position, colour and normal, each value three floats.
struct TwoRecords {
    std::array<float, 6> positions{1, 2, 3, 4, 5, 6};
    std::array<float, 6> colors{0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f};
    std::array<float, 6> normals{0, 0, 1, 0, 1, 0};

    // The pool is given pointers into this object's arrays, so the object has to outlive the
    // pool's use.
    Pool pool() const {
        Pool pool;
        pool.nRecords = 2;
        pool.position = {positions.data(), 3};
        pool.color = {colors.data(), 3};
        pool.normal = {normals.data(), 3};
        return pool;
    }
};

// The tag in byte 1 is what sets one GUID apart from another, so each tag makes a distinct field
// although all share one name.
Jt::AuxVtxField auxField(std::uint8_t tag, std::uint8_t bindPoint, std::uint8_t comps) {
    Jt::AuxVtxField field;
    field.name = "i_vAux";
    field.bindPoint = bindPoint;
    field.guid.bytes[0] = 0xB0;
    field.guid.bytes[1] = tag;
    field.comps = comps;
    return field;
}

// The length counts values of T, not bytes. The target is left with no buffer bound.
template <class T> std::vector<T> bufferContents(GLenum target, GLuint buffer, std::size_t n) {
    std::vector<T> values(n);
    glBindBuffer(target, buffer);
    glGetBufferSubData(target, 0, static_cast<GLsizeiptr>(n * sizeof(T)), values.data());
    glBindBuffer(target, 0);
    return values;
}

class Buffers : public GlRenderContextTest {
protected:
    // Puts the shared manager back to the interleaved layout, which tests that set no layout rely
    // on.
    void TearDown() override {
        manager().setVBOStorageLayout(Jt::VBO_LAYOUT_INTERLEAVED);
        GlRenderContextTest::TearDown();
    }
    // Returns a copy, so the GL names in it can still be checked after the handle is deleted. The
    // lookup answers vertex and index handles together; index handle 0 fills the place that is not
    // needed.
    Jt::OGLVtxVBOHandles record(std::uint32_t hVtxVBO) {
        Jt::OGLVtxVBOHandles vertices;
        Jt::OGLIdxVBOHandles indices;
        EXPECT_TRUE(rc().getOGLVBOHandle(hVtxVBO, 0, vertices, indices));
        return vertices;
    }
};

} // namespace

TEST(VtxVBOPrototype, PositionColourAndNormalInterleaveInOneRecord) {
    const TwoRecords data;
    const struct {
        Jt::VBOStorageLayout layout;
        std::array<std::uint8_t, 3> strides;
        std::array<std::uint8_t, 3> offsets;
    } cases[] = {
        {Jt::VBO_LAYOUT_SEPARATE, {12, 12, 12}, {0, 0, 0}},
        {Jt::VBO_LAYOUT_INTERLEAVED, {36, 36, 36}, {0, 12, 24}},
        {Jt::VBO_LAYOUT_INTERLEAVED_SHARED, {36, 36, 36}, {0, 12, 24}},
    };
    for (const auto& c : cases) {
        const Jt::OGLVtxVBOHandles record =
            DaRIRRenderContext::_calculateVtxVBOPrototype(c.layout, data.pool());
        ASSERT_EQ(record.nAttribs, 3) << c.layout;
        EXPECT_EQ(record.nVtxRecs, 2u);
        for (unsigned i = 0; i < 3; ++i) {
            EXPECT_EQ(record.auAttribStride[i], c.strides[i]) << c.layout << " " << i;
            EXPECT_EQ(record.aiAttribOffset[i], c.offsets[i]) << c.layout << " " << i;
            EXPECT_EQ(record.attribComps(i), 3);
            EXPECT_EQ(record.attribTargetType(i), 2);
            EXPECT_EQ(record.attribNativeType(i), 2);
            // The prototype is only a plan: no GL buffer exists yet, so the names are 0 and the
            // test needs no context.
            EXPECT_EQ(record.ahVtxAttribs[i], 0u);
        }
        // Attributes are listed in record order, not by bind point: colour (3) stands before
        // normal (2). Slots past the last attribute hold noBindPoint.
        EXPECT_EQ(record.aeAttribBindPoint[0], 0);
        EXPECT_EQ(record.aeAttribBindPoint[1], 3);
        EXPECT_EQ(record.aeAttribBindPoint[2], 2);
        EXPECT_EQ(record.aeAttribBindPoint[3], Jt::OGLVtxVBOHandles::noBindPoint);
    }
}

TEST(VtxVBOPrototype, NoMoreThanNineAttributes) {
    const TwoRecords data;
    Pool pool = data.pool();
    for (auto& set : pool.texCoords)
        set = {data.positions.data(), 2};
    // Eight bytes per field are enough for two records of one float each.
    std::array<std::array<std::uint8_t, 8>, 3> auxValues{};
    for (std::uint8_t tag = 1; tag <= 3; ++tag) {
        const Jt::AuxVtxField field = auxField(tag, static_cast<std::uint8_t>(4 + tag), 1);
        // The pool entry carries just the GUID and the data, so the component count and bind point
        // must be registered with the manager beforehand.
        manager().registerAuxVtxField(field);
        pool.auxFields.push_back({field.guid, auxValues[tag - 1].data()});
    }
    const Jt::OGLVtxVBOHandles record =
        DaRIRRenderContext::_calculateVtxVBOPrototype(Jt::VBO_LAYOUT_INTERLEAVED, pool);
    // Position, colour, normal and the texture coordinate sets fill attributes 0 to 6. That leaves
    // room for two of the three auxiliary fields, and the third, with bind point 7, is dropped
    // without an error.
    EXPECT_EQ(record.nAttribs, 9);
    EXPECT_EQ(record.aeAttribBindPoint[7], 5); // the first two auxiliary fields made it
    EXPECT_EQ(record.aeAttribBindPoint[8], 6);
    // Not a core field: its own stride of one float.
    EXPECT_EQ(record.auAttribStride[8], 4);
    // Core fields share the stride of the whole core record.
    EXPECT_EQ(record.auAttribStride[6], Jt::coreVtxRecSize(pool));
}

TEST_F(Buffers, AnInterleavedPoolIsUploadedIntoOneBuffer) {
    EXPECT_TRUE(rc().isVBOCapable());
    const TwoRecords data;
    EXPECT_FALSE(rc().isVtxVBODefined(3));
    // The first argument is the block, the second the buffer handle; the checks below look up
    // handle 3.
    rc().setVtxVBOData(1, 3, data.pool());
    ASSERT_TRUE(rc().isVtxVBODefined(3));
    const Jt::OGLVtxVBOHandles uploaded = record(3);
    EXPECT_EQ(uploaded.ahVtxAttribs[1], uploaded.ahVtxAttribs[0]);
    EXPECT_EQ(uploaded.ahVtxAttribs[2], uploaded.ahVtxAttribs[0]);
    // 18 floats are two records of nine, each holding position, colour and normal in turn.
    EXPECT_EQ(bufferContents<float>(GL_ARRAY_BUFFER, uploaded.ahVtxAttribs[0], 18),
              (std::vector<float>{1, 2, 3, 0.1f, 0.2f, 0.3f, 0, 0, 1, 4, 5, 6, 0.4f, 0.5f, 0.6f, 0,
                                  1, 0}));
    GLint bound = -1;
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &bound);
    EXPECT_EQ(bound, 0);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(Buffers, SeparateBuffersHoldOneFieldEach) {
    // The layout is read at upload time, so it has to be changed first.
    manager().setVBOStorageLayout(Jt::VBO_LAYOUT_SEPARATE);
    const TwoRecords data;
    rc().setVtxVBOData(1, 2, data.pool());
    const Jt::OGLVtxVBOHandles uploaded = record(2);
    ASSERT_EQ(uploaded.nAttribs, 3);
    EXPECT_NE(uploaded.ahVtxAttribs[1], uploaded.ahVtxAttribs[0]);
    EXPECT_EQ(bufferContents<float>(GL_ARRAY_BUFFER, uploaded.ahVtxAttribs[0], 6),
              (std::vector<float>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(bufferContents<float>(GL_ARRAY_BUFFER, uploaded.ahVtxAttribs[2], 6),
              (std::vector<float>{0, 0, 1, 0, 1, 0}));
}

TEST_F(Buffers, TwoPoolsShareABackingBufferAtTheirOwnPlaces) {
    manager().setVBOStorageLayout(Jt::VBO_LAYOUT_INTERLEAVED_SHARED);
    // Room for four records of 36 bytes. Both blocks go into buffer 6, so both name the same total
    // size.
    manager().setBackingVtxVBOSize(4, 4 * 36);
    manager().setBackingVtxVBOSize(5, 4 * 36);
    const TwoRecords first;
    TwoRecords second;
    second.positions = {7, 8, 9, 10, 11, 12};
    rc().setVtxVBOData(4, 6, 0, first.pool());
    // The third argument is the first record to write. Record 2 begins at float 2 * 9 = 18, where
    // the second pool's 7 is expected; its next record begins at 27 with 10. Float 9 still holds
    // the 4 of the first pool.
    rc().setVtxVBOData(5, 6, 2, second.pool());
    const std::vector<float> contents =
        bufferContents<float>(GL_ARRAY_BUFFER, record(6).ahVtxAttribs[0], 36);
    EXPECT_EQ(contents[9], 4);
    EXPECT_EQ(contents[18], 7);
    EXPECT_EQ(contents[27], 10);
}

TEST_F(Buffers, ABlockFilledInTheGroupIsNotUploadedAgainByAnotherContext) {
    const TwoRecords data;
    rc().setVtxVBOData(1, 3, data.pool());
    auto other = makeJtRef<GlRenderContext>(gl());
    // Joins the second context to the first one's group, which is how it sees the filled flags and
    // the buffers.
    other->setPipeMaster(&rc());
    TwoRecords changed;
    // Different data makes a second upload visible: the first float would become 99 instead of
    // staying 1.
    changed.positions.fill(99);
    other->setVtxVBOData(1, 3, changed.pool());
    EXPECT_EQ(bufferContents<float>(GL_ARRAY_BUFFER, record(3).ahVtxAttribs[0], 1)[0], 1.0f);

    // With the group's flag cleared, the same call from the other context does upload, into the
    // buffer that already exists.
    rc()._markVtxVBOFilled(1, false);
    EXPECT_FALSE(rc().group()._vbVtxVBOFilled[1]);
    other->setVtxVBOData(1, 3, changed.pool());
    EXPECT_EQ(bufferContents<float>(GL_ARRAY_BUFFER, record(3).ahVtxAttribs[0], 1)[0], 99.0f);
    rc()._invalidateAllVtxVBOFilled();
    EXPECT_FALSE(rc().group()._vbVtxVBOFilled[1]);
}

TEST_F(Buffers, AnIndexListIsUploadedIntoItsBlockOfTheBuffer) {
    manager().setBackingIdxVBOSize(7, 8 * 4);
    manager().setBackingIdxVBOSize(8, 8 * 4);
    const std::array<std::uint32_t, 3> firstBlock{0, 1, 2};
    const std::array<std::uint32_t, 3> secondBlock{2, 1, 3};
    EXPECT_FALSE(rc().isIdxVBODefined(2));
    rc().setIdxVBOData(7, 2, {firstBlock});
    // The offset counts indices, not bytes: the second list starts at element 4 of the eight that
    // the 32-byte backing size provides.
    rc().setIdxVBOData(8, 2, 4, {secondBlock});
    std::uint32_t name = 0;
    EXPECT_TRUE(rc().getOGLVBOHandle(2, name));
    ASSERT_NE(name, 0u);
    EXPECT_TRUE(rc().isIdxVBODefined(2));
    EXPECT_EQ(rc().group()._vIdxVBOID[2].nIdxCapacity, 8u);
    EXPECT_EQ(bufferContents<std::uint32_t>(GL_ELEMENT_ARRAY_BUFFER, name, 7),
              (std::vector<std::uint32_t>{0, 1, 2, 0, 2, 1, 3}));
    // The block that made the buffer counts for the group, the second only for this context.
    EXPECT_TRUE(rc().group()._vbIdxVBOFilled.at(7));
    // The size is tested first because the flag table may be too short to have an entry 8.
    EXPECT_FALSE(rc().group()._vbIdxVBOFilled.size() > 8 && rc().group()._vbIdxVBOFilled[8]);
}

TEST_F(Buffers, AnIndexListPastTheBackingBufferIsRefusedAndMakesNothing) {
    // Two indices of four bytes give 8 bytes, while the three uploaded below need 12, so the
    // bounds condition fails.
    manager().setBackingIdxVBOSize(9, 2 * 4);
    manager().setBackingIdxVBOSize(10, 2 * 4);
    const std::array<std::uint32_t, 3> indices{0, 1, 2};
    try {
        rc().setIdxVBOData(9, 4, {indices});
        FAIL() << "three indices went into a buffer of two";
    } catch (const Jt::StdException& error) {
        EXPECT_EQ(error.condition(), "iByteOffset + nBytes <= cVBOSize");
        EXPECT_EQ(error.code(), 1);
    }
    // The bounds are checked before the buffer is made, so the refusal leaves the handle
    // undefined.
    EXPECT_FALSE(rc().isIdxVBODefined(4));
    // A later block of a buffer made earlier stays inside it as well.
    const std::array<std::uint32_t, 2> two{0, 1};
    rc().setIdxVBOData(10, 4, {two});
    ASSERT_TRUE(rc().isIdxVBODefined(4));
    // Starting at index 1, two indices end at byte 4 + 8 = 12, past the 8 bytes that block 10
    // created.
    EXPECT_THROW(rc().setIdxVBOData(11, 4, 1, {two}), Jt::StdException);
    // The refusals come from the context's own checks, so no bad call reached GL.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    try {
        rc().setIdxVBOData(9, 0, {indices});
        FAIL() << "handle 0 took indices";
    } catch (const Jt::StdException& error) {
        EXPECT_EQ(error.condition(), "hLQZIdxVBO != 0");
    }
}

TEST_F(Buffers, DeletedBuffersAreQueuedAndGoneAfterThePass) {
    const TwoRecords data;
    manager().setBackingIdxVBOSize(2, 3 * 4);
    const std::array<std::uint32_t, 3> indices{0, 1, 0};
    rc().setVtxVBOData(1, 3, data.pool());
    rc().setIdxVBOData(2, 5, {indices});
    const GLuint vertices = record(3).ahVtxAttribs[0];
    std::uint32_t index = 0;
    rc().getOGLVBOHandle(5, index);
    rc().deleteVtxVBO(3);
    rc().deleteIdxVBO(5);
    EXPECT_FALSE(rc().isVtxVBODefined(3));
    EXPECT_FALSE(rc().isIdxVBODefined(5));
    // Deleting clears the handles at once but only queues the GL names, which stay alive until the
    // pass below.
    EXPECT_TRUE(glIsBuffer(vertices));
    EXPECT_TRUE(glIsBuffer(index));
    rc().processPendingDeletes();
    EXPECT_FALSE(glIsBuffer(vertices));
    EXPECT_FALSE(glIsBuffer(index));
    EXPECT_TRUE(rc().group()._vBufObjsToDelete.empty());
    // Deleting an empty handle or one outside the table changes nothing.
    EXPECT_TRUE(rc().deleteVtxVBO(3));
    EXPECT_TRUE(rc().deleteVtxVBO(40));
    EXPECT_FALSE(rc().group()._bDeletesPending);
}

TEST_F(Buffers, AHandleOutsideTheTablesAnswersAnAllZeroRecord) {
    Jt::OGLVtxVBOHandles vertices;
    // Both records start with values that are not zero, so the check proves the lookup overwrites
    // them.
    vertices.nAttribs = 5;
    Jt::OGLIdxVBOHandles indices{7, 7};
    EXPECT_TRUE(rc().getOGLVBOHandle(30, 31, vertices, indices));
    Jt::OGLVtxVBOHandles zero;
    // A default record marks its unused bind points with noBindPoint, whereas the answer for an
    // unknown handle has 0 there too, so the expected record is adjusted.
    zero.aeAttribBindPoint.fill(0);
    EXPECT_EQ(vertices, zero);
    EXPECT_EQ(indices, Jt::OGLIdxVBOHandles{});
}

TEST_F(Buffers, DeletingAllBuffersEmptiesTheTables) {
    const TwoRecords data;
    rc().setVtxVBOData(1, 1, data.pool());
    rc().setVtxVBOData(2, 2, data.pool());
    const GLuint first = record(1).ahVtxAttribs[0];
    const GLuint second = record(2).ahVtxAttribs[0];
    // Unlike deleteVtxVBO, this removes the GL buffers before it returns, with no separate call to
    // process pending deletes.
    EXPECT_TRUE(rc().deleteAllVtxVBO());
    EXPECT_FALSE(glIsBuffer(first));
    EXPECT_FALSE(glIsBuffer(second));
    EXPECT_FALSE(rc().isVtxVBODefined(1));
}
