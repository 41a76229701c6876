/*
 * Checks how a render context maps small handles to GL names kept in data that its group shares,
 * and when the objects behind them are destroyed. A name is made on first use; deleting a texture
 * or display list only queues its name, and processPendingDeletes() later removes the object from
 * GL. Contexts joined through setPipeMaster() work on the same tables, and unbinding the last
 * bound one deletes the group's objects. The tests compare these tables with what GL itself
 * reports through its glIs queries.
 */
#include "Glavern/context/SharedGroupGAPIData.h"
#include "Glavern/gl/OGLDriverAccess.h"
#include "Glavern/gl/VBOIndexFormatSlot.h"
#include "platform/jt/JtErrorState.h"
#include "platform/jt/JtGAPIObjMgr.h"
#include "tests/Glavern/context/GlRenderContext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <stdexcept>

namespace {

class ObjectIds : public GlRenderContextTest {
protected:
    std::uint32_t dspList(std::uint32_t handle) {
        std::uint32_t name = 0;
        EXPECT_TRUE(rc().getGAPIDspListID(handle, name));
        return name;
    }
    // Draws a red quad over the whole pbuffer, or into the list being compiled.
    // Unlit and without depth test, whatever the configured context's baseline state is.
    void drawRedQuad() {
        // While a list is being compiled, these state changes are recorded with the quad, so
        // calling the list also switches lighting and depth test off.
        glDisable(GL_LIGHTING);
        glDisable(GL_DEPTH_TEST);
        glColor3f(1, 0, 0);
        glBegin(GL_QUADS);
        glVertex2f(-1, -1);
        glVertex2f(1, -1);
        glVertex2f(1, 1);
        glVertex2f(-1, 1);
        glEnd();
    }
    std::array<unsigned char, 4> centrePixel() {
        // Stays all zero if the read fails, which matches none of the opaque colours expected.
        std::array<unsigned char, 4> pixel{};
        glReadPixels(32, 32, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel.data());
        return pixel;
    }
};

// A context whose display lists cannot be deleted.
class ListDeletionRaises : public GlRenderContext {
public:
    using GlRenderContext::GlRenderContext;
    bool deleteAllDspLists() override { throw std::runtime_error("display lists lost"); }
};

} // namespace

TEST_F(ObjectIds, AHandleGetsItsGLNameOnFirstUseAndKeepsIt) {
    EXPECT_FALSE(rc().isDspListDefined(3));
    const std::uint32_t list = dspList(3);
    EXPECT_NE(list, 0u);
    EXPECT_TRUE(glIsList(list));
    EXPECT_TRUE(rc().isDspListDefined(3));
    EXPECT_EQ(dspList(3), list);
    // The table is indexed by handle, so asking for handle 3 grows it to slots 0 to 3.
    EXPECT_EQ(rc().group()._vDspListID.size(), 4u);

    EXPECT_FALSE(rc().isTexObjDefined(2));
    const std::uint32_t tex = texture(2);
    EXPECT_NE(tex, 0u);
    EXPECT_EQ(texture(2), tex);
    EXPECT_TRUE(rc().isTexObjDefined(2));
    EXPECT_NE(texture(5), tex);
}

TEST_F(ObjectIds, TextureHandleZeroIsRefused) {
    std::uint32_t name = 7;
    // Without a KeptErrors object the failed condition is thrown; with one, further down, the same
    // call returns false and leaves the error to be taken.
    try {
        rc().getGAPITexObjID(0, name);
        FAIL() << "handle 0 got a name";
    } catch (const Jt::StdException& error) {
        EXPECT_EQ(error.condition(), "hLQZTexObj > 0");
        EXPECT_EQ(error.code(), 1);
    }
    KeptErrors keeping;
    EXPECT_FALSE(rc().getGAPITexObjID(0, name));
    EXPECT_EQ(JtErrorState::takeLastError()->condition(), "hLQZTexObj > 0");
    // The refusal comes before the table grows, so neither attempt leaves a slot behind.
    EXPECT_TRUE(rc().group()._vTexObjID.empty());
}

TEST_F(ObjectIds, ADeletedTextureLivesInGLUntilThePendingDeletesRun) {
    const std::uint32_t name = texture(4);
    glBindTexture(GL_TEXTURE_2D, name); // a generated name is a texture once bound
    glBindTexture(GL_TEXTURE_2D, 0);
    ASSERT_TRUE(glIsTexture(name));
    // The handle loses its name at once, but the GL texture lives on until the queue is worked
    // off. The pending flag tells that there is something queued.
    rc().deleteTexObj(4);
    EXPECT_FALSE(rc().isTexObjDefined(4));
    EXPECT_TRUE(rc().group()._bDeletesPending);
    EXPECT_TRUE(glIsTexture(name));
    EXPECT_TRUE(rc().processPendingDeletes());
    EXPECT_FALSE(glIsTexture(name));
    EXPECT_FALSE(rc().group()._bDeletesPending);
    EXPECT_TRUE(rc().group()._vTexObjsToDelete.empty());
    // A new request makes a new name.
    EXPECT_NE(texture(4), 0u);
}

TEST_F(ObjectIds, QueuedDisplayListsAreDeletedByRanges) {
    std::array<std::uint32_t, 6> names{};
    for (std::uint32_t handle = 1; handle <= names.size(); ++handle)
        names[handle - 1] = dspList(handle);
    // The expected queue and the ranges depend on consecutive names, so the test stops here if the
    // driver hands out others.
    for (std::size_t i = 1; i < names.size(); ++i)
        ASSERT_EQ(names[i], names[0] + i) << "the driver made no consecutive names";
    for (std::uint32_t handle : {1u, 2u, 3u, 5u})
        rc().deleteDspList(handle);
    const std::vector<bool>& queued = rc().group()._vbDspListsToDelete;
    // The queue has one bit per GL name, not per handle, and reaches up to the highest queued
    // name. If the first name were 1, handles 1, 2, 3 and 5 would set bits 1, 2, 3 and 5 in a
    // vector of size 6.
    ASSERT_EQ(queued.size(), names[4] + 1);
    EXPECT_EQ(std::count(queued.begin(), queued.end(), true), 4);
    EXPECT_TRUE(glIsList(names[0]));
    rc().processPendingDeletes();
    // Handles 4 and 6 were not queued. List 4 lies between two deleted ranges, so a single range
    // from the first to the last queued name would wrongly take it too.
    const std::array<bool, 6> left{false, false, false, true, false, true};
    for (std::size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(glIsList(names[i]) == GL_TRUE, left[i]) << "list " << i + 1;
    EXPECT_TRUE(rc().group()._vbDspListsToDelete.empty());
}

TEST_F(ObjectIds, ACompiledListDrawsWhenCalled) {
    EXPECT_FALSE(rc().ifDefinedExeDspList(6));
    ASSERT_TRUE(rc().beginDspList(6));
    EXPECT_TRUE(rc().isGeneratingDspList());
    drawRedQuad();
    rc().endDspList(6);
    EXPECT_FALSE(rc().isGeneratingDspList());
    // Blue differs from the quad's red, so the pixel shows whether the list has been run or only
    // compiled.
    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // Compiling drew nothing.
    EXPECT_EQ(centrePixel(), (std::array<unsigned char, 4>{0, 0, 255, 255}));
    EXPECT_TRUE(rc().ifDefinedExeDspList(6));
    EXPECT_EQ(centrePixel(), (std::array<unsigned char, 4>{255, 0, 0, 255}));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(ObjectIds, TheListBeingCompiledCannotBeDeleted) {
    rc().beginDspList(2);
    const std::uint32_t name = rc().group()._vDspListID[2];
    // Deleting the one list is silently ignored while it is being compiled: its name stays and
    // nothing is queued. Deleting all lists in the same state raises an error instead.
    rc().deleteDspList(2);
    EXPECT_EQ(rc().group()._vDspListID[2], name);
    EXPECT_FALSE(rc().group()._bDeletesPending);
    try {
        rc().deleteAllDspLists();
        FAIL() << "deleted while compiling";
    } catch (const Jt::StdException& error) {
        EXPECT_EQ(error.condition(), "sharedGAPIData()->_hCompilingLQZDlist == 0");
        EXPECT_EQ(error.code(), 5);
    }
    rc().endDspList(2);
    EXPECT_TRUE(rc().deleteAllDspLists());
    EXPECT_FALSE(glIsList(name));
    // The table shrinks back to the single unused slot 0.
    EXPECT_EQ(rc().group()._vDspListID, std::vector<std::uint32_t>{0});
}

TEST_F(ObjectIds, SwappingTwoNamelessTexturesMakesAndExchangesTwoNames) {
    rc().swapGAPITexObjIDs(1, 3);
    const std::uint32_t first = rc().group()._vTexObjID[1];
    const std::uint32_t third = rc().group()._vTexObjID[3];
    EXPECT_NE(first, 0u);
    EXPECT_NE(third, 0u);
    EXPECT_NE(first, third);
    // After the first swap both names are new, so it cannot show an exchange. This second one can:
    // handle 1 must now have the name that handle 3 had, and the reverse.
    rc().swapGAPITexObjIDs(1, 3);
    EXPECT_EQ(texture(1), third);
    EXPECT_EQ(texture(3), first);
}

TEST_F(ObjectIds, FramebuffersQueuedBelowGL30WaitForAContextThatHasThem) {
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    // A generated name becomes a framebuffer object only once it has been bound; until then
    // glIsFramebuffer() would report false.
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    auto old = makeJtRef<GlRenderContext>(gl());
    std::array<unsigned char, Jt::OGLEXT_LAST_EXT> extensions{};
    Jt::VBOIndexFormatSlot indexFormat;
    // Sets old up as a context below GL 3.0 with no extensions, although it runs on the same GL
    // context as rc().
    old->GAPIPtrs().configure(210, extensions.data(), Jt::OGLDriverAccess::current(), indexFormat);
    // Joins old to rc's group, so both see the queue filled below.
    old->setPipeMaster(&rc());
    rc().group()._vFBOsToDelete.push_back(framebuffer);
    rc().group()._bDeletesPending = true;

    old->processPendingDeletes();
    EXPECT_FALSE(rc().group()._bDeletesPending);
    EXPECT_EQ(rc().group()._vFBOsToDelete.size(), 1u);
    EXPECT_TRUE(glIsFramebuffer(framebuffer));

    // The first run cleared the flag while the framebuffer was still queued, so it is raised by
    // hand before rc() gets its turn.
    rc().group()._bDeletesPending = true;
    rc().processPendingDeletes();
    EXPECT_TRUE(rc().group()._vFBOsToDelete.empty());
    EXPECT_FALSE(glIsFramebuffer(framebuffer));
}

TEST_F(ObjectIds, DroppingBelowALevelDeletesItsObjects) {
    const std::uint32_t list = dspList(1);
    const std::uint32_t tex = texture(1);
    rc().defineShader(1, Jt::VtxShader, "void main() { gl_Position = vec4(0.0); }");
    ASSERT_TRUE(rc().isShaderDefined(1));

    // The argument is the level to fall back to: at 150 the shader goes while the display list and
    // the texture stay. The undefined version further down takes those two as well.
    EXPECT_TRUE(rc().deleteAllGAPIObjects(static_cast<Jt::GAPIVersionTag>(150)));
    EXPECT_FALSE(rc().isShaderDefined(1));
    EXPECT_TRUE(rc().isDspListDefined(1));
    EXPECT_TRUE(rc().isTexObjDefined(1));

    EXPECT_TRUE(rc().deleteAllGAPIObjects(Jt::GAPI_VER_UNDEFINED));
    EXPECT_FALSE(rc().isDspListDefined(1));
    EXPECT_FALSE(rc().isTexObjDefined(1));
    EXPECT_FALSE(glIsList(list));
    EXPECT_FALSE(glIsTexture(tex));
}

TEST_F(ObjectIds, TheCapabilitiesFollowTheVersionAndTheSwitches) {
    EXPECT_TRUE(rc().isDspListCapable());
    EXPECT_TRUE(rc().isTexObjCapable());
    EXPECT_TRUE(rc().lockSharedData(true));
    // Compared with the switch itself instead of a fixed value, so the test holds whichever way
    // the switch is set.
    EXPECT_EQ(rc().isMDEICapable(), DaRIRRenderContext::isMDEIAllowed());
    EXPECT_FALSE(rc().isCommandStreamCapable());
    EXPECT_TRUE(rc().isFBOCapable());
}

TEST_F(ObjectIds, UnbindingTheGroupsLastContextDeletesItsObjects) {
    auto other = makeJtRef<GlRenderContext>(gl());
    other->setPipeMaster(&rc());
    other->bind();
    const std::uint32_t list = dspList(1);
    const std::uint32_t tex = texture(1);
    // Binding turns the generated name into a real texture; without it glIsTexture() would be
    // false from the start and the checks below would prove nothing.
    glBindTexture(GL_TEXTURE_2D, tex);
    glBindTexture(GL_TEXTURE_2D, 0);
    rc().bind();

    other->unbind(); // the group is still rc's
    EXPECT_TRUE(glIsList(list));
    EXPECT_TRUE(glIsTexture(tex));
    other = nullptr;

    rc().unbind();
    EXPECT_FALSE(glIsList(list));
    EXPECT_FALSE(glIsTexture(tex));
    // The buffer tables end up with only slot 0, as the display list table does after deleting all
    // lists.
    EXPECT_EQ(rc().group()._vVtxVBOID.size(), 1u);
    EXPECT_EQ(rc().group()._vIdxVBOID.size(), 1u);
}

TEST_F(ObjectIds, UnbindingTheGroupsLastContextDeletesEveryKindOfGLObject) {
    Jt::GAPIObjMgr& manager = Jt::GAPIObjMgr::instance();
    // Buffer and query handles come from the object manager and are given back at the end of the
    // test, while the framebuffer and renderbuffer use plain numbers.
    const std::uint32_t buffer = manager.createHdl(Jt::GAPIObjKind::BufObj);
    const std::uint32_t query = manager.createHdl(Jt::GAPIObjKind::QueryObj);
    rc().defineFBO(1);
    rc().defineRBO(2, JT_PXLFMT_RGBA, JT_PXLDATA_TYPE_UNSIGNED_BYTE,
                   JtFixedVec<std::int32_t, 2>{16, 16}, 0);
    rc().attachRBOToFBO(1, 2, JT_BUFFER_COLOR_ATTACHMENT0);
    rc().defineBufObj(buffer, JT_BUFOBJTYPE_UNIFORMS, 16);
    rc().defineQueryObj(query);
    // GL counts a query name as a query object only after it has been begun, so without this pair
    // glIsQuery() would be false before anything is deleted.
    rc().beginQuery(query, JtQueryObjType{0});
    rc().endQuery(JtQueryObjType{0});
    // The GL names are saved now because the tables no longer give them once the objects are
    // deleted.
    const GLuint framebuffer = rc().group()._vFBOID.at(1);
    const GLuint renderbuffer = rc().group()._vRBOID.at(2);
    std::uint32_t bufferName = 0;
    rc().getOGLBufObjHdl(buffer, bufferName);
    const GLuint queryName = rc().queryObjID(query);
    // Asks GL itself about the saved names, in the order framebuffer, renderbuffer, buffer, query.
    // It runs before and after the unbind, so the second result is known to be a change.
    const auto alive = [&] {
        return std::array<bool, 4>{
            glIsFramebuffer(framebuffer) == GL_TRUE, glIsRenderbuffer(renderbuffer) == GL_TRUE,
            glIsBuffer(bufferName) == GL_TRUE, glIsQuery(queryName) == GL_TRUE};
    };
    ASSERT_EQ(alive(), (std::array<bool, 4>{true, true, true, true}));

    rc().bind();
    rc().unbind(); // the GL context outlives the group's last context
    EXPECT_EQ(alive(), (std::array<bool, 4>{false, false, false, false}));
    EXPECT_FALSE(rc().isFBODefined(1));
    EXPECT_FALSE(rc().isBufObjDefined(buffer));
    EXPECT_FALSE(rc().isQueryObjDefined(query));
    manager.unrefHdl(Jt::GAPIObjKind::BufObj, buffer);
    manager.unrefHdl(Jt::GAPIObjKind::QueryObj, query);
}

TEST_F(ObjectIds, AKindWhoseDeletionRaisesLeavesTheOthersToTheirs) {
    auto raising = makeJtRef<ListDeletionRaises>(gl());
    Jt::GAPIObjMgr& manager = Jt::GAPIObjMgr::instance();
    const std::uint32_t buffer = manager.createHdl(Jt::GAPIObjKind::BufObj);
    raising->defineBufObj(buffer, JT_BUFOBJTYPE_UNIFORMS, 16);
    std::uint32_t bufferName = 0;
    raising->getOGLBufObjHdl(buffer, bufferName);
    ASSERT_EQ(glIsBuffer(bufferName), GLboolean(GL_TRUE));

    raising->bind();
    // Deleting the display lists throws inside this call. The exception must not come out of
    // unbind(), nor keep the buffer from being deleted and its handle from becoming undefined.
    raising->unbind();
    EXPECT_EQ(glIsBuffer(bufferName), GLboolean(GL_FALSE));
    EXPECT_FALSE(raising->isBufObjDefined(buffer));
    manager.unrefHdl(Jt::GAPIObjKind::BufObj, buffer);
}
