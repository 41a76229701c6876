/*
 * Checks occlusion queries, query objects kept under handles, time stamps and their deletion on a
 * live GL, comparing sample counts with pixel areas worked out by hand. The fixture sets identity
 * matrices, a 64 x 64 viewport and a less-than depth test over a cleared frame, so a wall at depth
 * 0 hides or shows boxes predictably. The expected counts take one sample per pixel. A second
 * fixture asks for older GL versions, to see which calls then do nothing or report that they are
 * not capable.
 */
#include "Glavern/context/SharedGroupGAPIData.h"
#include "platform/jt/JtGAPIObjMgr.h"
#include "tests/Glavern/context/GlRenderContext.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

constexpr JtQueryObjType samplesPassed{0};
constexpr JtQueryObjType anySamplesPassed{1};
constexpr JtQueryObjType timeElapsed{5};

class Queries : public GlRenderContextTest {
protected:
    void SetUp() override {
        GlRenderContextTest::SetUp();
        glViewport(0, 0, 64, 64);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glEnable(GL_DEPTH_TEST);
        // Equal depth fails under GL_LESS, so a wall drawn a second time at the same depth passes
        // no sample.
        glDepthFunc(GL_LESS);
        rc().clearBuffers(JT_BUFFER_COLOR | JT_BUFFER_DEPTH, {0.0f, 0.0f, 0.0f, 1.0f});
    }
    void TearDown() override {
        for (std::uint32_t handle : handles_)
            Jt::GAPIObjMgr::instance().unrefHdl(Jt::GAPIObjKind::QueryObj, handle);
        GlRenderContextTest::TearDown();
    }
    std::uint32_t newQuery() {
        handles_.push_back(Jt::GAPIObjMgr::instance().createHdl(Jt::GAPIObjKind::QueryObj));
        return handles_.back();
    }
    // An axis-aligned box at depth z (normalised device coordinates) over the square from lo
    // to hi.
    static void drawBox(float lo, float hi, float zNear, float zFar) {
        const std::array<std::array<float, 3>, 8> c{{{lo, lo, zNear},
                                                     {hi, lo, zNear},
                                                     {hi, hi, zNear},
                                                     {lo, hi, zNear},
                                                     {lo, lo, zFar},
                                                     {hi, lo, zFar},
                                                     {hi, hi, zFar},
                                                     {lo, hi, zFar}}};
        // Faces by corner number. The first two are the near and far squares; seen head-on, the
        // other four cover no pixels.
        constexpr std::array<std::array<int, 4>, 6> faces{
            {{0, 1, 2, 3}, {4, 5, 6, 7}, {0, 1, 5, 4}, {2, 3, 7, 6}, {0, 3, 7, 4}, {1, 2, 6, 5}}};
        glBegin(GL_QUADS);
        for (const auto& face : faces) {
            for (int corner : face)
                glVertex3fv(c[corner].data());
        }
        glEnd();
    }
    // The samples of a box drawn inside an occlusion query behind a wall at depth 0.
    std::uint32_t samplesOfBox(float lo, float hi, float zNear, float zFar) {
        std::uint32_t name = 0;
        rc().genOccQueries(1, &name);
        rc().beginOccQuery(name);
        // With both masks closed the box is tested against the wall but leaves no colour or depth
        // that later counts could meet. The masks are opened again straight after the draw.
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        glDepthMask(GL_FALSE);
        drawBox(lo, hi, zNear, zFar);
        glDepthMask(GL_TRUE);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        rc().endOccQuery();
        std::uint32_t samples = 0;
        rc().getOccQuery(name, samples);
        // The result has been fetched by now, so the query has to report that it is ready.
        EXPECT_TRUE(rc().isOccQueryReady(name));
        // Starts at -1, so a signed overload that left it untouched would fail the comparison.
        std::int32_t signedSamples = -1;
        rc().getOccQuery(name, signedSamples);
        EXPECT_EQ(static_cast<std::uint32_t>(signedSamples), samples);
        rc().delOccQueries(1, &name);
        EXPECT_FALSE(glIsQuery(name));
        return samples;
    }
    static void drawWall() {
        glBegin(GL_QUADS);
        // From -0.5 to 0.5 is half of the 64-pixel frame each way, so the wall covers 32 x 32
        // pixels.
        glVertex3f(-0.5f, -0.5f, 0.0f);
        glVertex3f(0.5f, -0.5f, 0.0f);
        glVertex3f(0.5f, 0.5f, 0.0f);
        glVertex3f(-0.5f, 0.5f, 0.0f);
        glEnd();
    }

    std::vector<std::uint32_t> handles_;
};

} // namespace

TEST_F(Queries, ABoxBehindTheWallIsHiddenAndOneInFrontIsSeen) {
    drawWall();
    // Window depth is (z + 1) / 2, so the near face at 0.2 lies at 0.6, behind the wall's 0.5. A
    // width of 0.5 makes 16 pixels.
    EXPECT_EQ(samplesOfBox(-0.25f, 0.25f, 0.2f, 0.6f), 0u);
    // A 16 × 16 square in front of the wall, counted for its front and back faces; the sides
    // are edge-on.
    EXPECT_EQ(samplesOfBox(-0.25f, 0.25f, -0.6f, -0.2f), 2u * 16u * 16u);
    // Behind the wall but wider than it: the rim is seen.
    EXPECT_GT(samplesOfBox(-0.75f, 0.75f, 0.2f, 0.6f), 0u);
}

TEST_F(Queries, TheBoxTestCountsTheSamplesOfABoxInFrontOfTheWall) {
    drawWall();
    const auto centrePixel = [] {
        std::array<unsigned char, 4> rgba{};
        glReadPixels(32, 32, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        return rgba;
    };
    const std::array<unsigned char, 4> wall = centrePixel();
    // A box that wrote colour would show in red.
    glColor3f(1, 0, 0);
    const auto samplesOfTestedBox = [this](float zNear, float zFar) {
        std::uint32_t name = 0;
        rc().genOccQueries(1, &name);
        EXPECT_TRUE(
            rc().testBBoxOcc(name, JtBox3<float>({-0.25f, -0.25f, zNear}, {0.25f, 0.25f, zFar})));
        std::uint32_t samples = 0;
        rc().getOccQuery(name, samples);
        rc().delOccQueries(1, &name);
        return samples;
    };
    EXPECT_EQ(samplesOfTestedBox(0.2f, 0.6f), 0u);
    EXPECT_EQ(samplesOfTestedBox(-0.6f, -0.2f), 2u * 16u * 16u);
    // Behind that box but in front of the wall: the first box left no depth.
    EXPECT_EQ(samplesOfTestedBox(-0.15f, -0.1f), 2u * 16u * 16u);
    // The box wrote neither colour nor depth, and both masks are open again.
    EXPECT_EQ(centrePixel(), wall);
    GLboolean depthMask = GL_FALSE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask);
    EXPECT_EQ(depthMask, GL_TRUE);
    std::array<GLboolean, 4> colorMask{};
    glGetBooleanv(GL_COLOR_WRITEMASK, colorMask.data());
    EXPECT_EQ(colorMask, (std::array<GLboolean, 4>{GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE}));
}

TEST_F(Queries, AQueryObjectCountsSamplesUnderItsHandle) {
    const std::uint32_t h = newQuery();
    EXPECT_FALSE(rc().isQueryObjDefined(h));
    // An undefined handle is harmless to ask about: it yields a result of 0 and is not ready,
    // whereas beginQuery throws for one.
    EXPECT_EQ(rc().ensureQuery(h), 0u);
    EXPECT_FALSE(rc().isQueryReady(h));
    rc().defineQueryObj(h);
    ASSERT_TRUE(rc().isQueryObjDefined(h));
    rc().beginQuery(h, samplesPassed);
    drawWall();
    rc().endQuery(samplesPassed);
    // The whole wall passes over the cleared depth, which makes 1024 samples.
    EXPECT_EQ(rc().ensureQuery(h), 32u * 32u);
    EXPECT_TRUE(rc().isQueryReady(h));

    // A GL query keeps the kind it was first begun with: another kind needs another handle.
    const std::uint32_t any = newQuery();
    rc().defineQueryObj(any);
    rc().beginQuery(any, anySamplesPassed);
    drawWall();
    rc().endQuery(anySamplesPassed);
    EXPECT_EQ(rc().ensureQuery(any), 0u) << "the wall is behind itself now";
}

TEST_F(Queries, ATimeStampDefinesTheHandle) {
    const std::uint32_t h = newQuery();
    // Nothing has defined the handle yet, so queryTime has to give it a GL query name itself.
    rc().queryTime(h);
    ASSERT_TRUE(rc().isQueryObjDefined(h));
    EXPECT_TRUE(glIsQuery(rc().queryObjID(h)));
    const std::uint64_t first = rc().ensureQuery(h);
    EXPECT_GT(first, 0u);
    rc().queryTime(h);
    // The second stamp goes to the same handle and replaces the first. Equal values are allowed,
    // as two calls can fall within one tick of the clock.
    EXPECT_GE(rc().ensureQuery(h), first);
}

TEST_F(Queries, CapabilityFollowsTheVersionAndStatisticsAreNeverCapable) {
    EXPECT_TRUE(rc().isQueryObjCapable(samplesPassed));
    EXPECT_TRUE(rc().isQueryObjCapable(timeElapsed));
    EXPECT_TRUE(rc().isQueryObjCapable(JtQueryObjType{2}));
    for (std::uint16_t type = 7; type <= 17; ++type)
        EXPECT_FALSE(rc().isQueryObjCapable(JtQueryObjType{type})) << type;
}

TEST_F(Queries, BadHandlesAreRefused) {
    const std::uint32_t h = newQuery();
    try {
        // h + 40 lies beyond the table of query names, so the bounds check answers with code 1.
        rc().beginQuery(h + 40, samplesPassed);
        FAIL() << "a handle outside the table began a query";
    } catch (const Jt::StdException& error) {
        EXPECT_EQ(error.condition(), "_vQueryObjID.isInBounds(hLqzQO)");
        EXPECT_EQ(error.code(), 1);
    }
    rc().defineQueryObj(h);
    // Deleting clears the GL name but keeps the slot in the table. The handle therefore passes the
    // bounds check and fails on the zero name, with a different condition and code 5.
    rc().deleteQueryObj(h);
    try {
        rc().beginQuery(h, samplesPassed);
        FAIL() << "a deleted handle began a query";
    } catch (const Jt::StdException& error) {
        EXPECT_EQ(error.condition(), "eOGLID != 0");
        EXPECT_EQ(error.code(), 5);
    }
    try {
        // Handle 0 is turned down by the handle manager's own validity check, not by the table's
        // bounds.
        rc().defineQueryObj(0);
        FAIL() << "handle 0 was defined";
    } catch (const Jt::StdException& error) {
        EXPECT_EQ(error.condition(), "GAPIObjMgr::Instance()->isValidQueryObjHdl(hLqzQO)");
        EXPECT_EQ(error.code(), 1);
    }
}

TEST_F(Queries, DeletedQueriesGoInThisContextsPendingRun) {
    const std::uint32_t a = newQuery();
    const std::uint32_t b = newQuery();
    rc().queryTime(a);
    rc().queryTime(b);
    const GLuint nameA = rc().queryObjID(a);
    const GLuint nameB = rc().queryObjID(b);
    ASSERT_TRUE(glIsQuery(nameA));
    // Deletion takes two steps: the handle loses its definition at once, while the GL query lives
    // on until processPendingDeletes runs. The query under b is there to show that neither step
    // touches its neighbours.
    rc().deleteQueryObj(a);
    EXPECT_FALSE(rc().isQueryObjDefined(a));
    EXPECT_TRUE(rc().isQueryObjDefined(b));
    EXPECT_TRUE(rc().group()._bDeletesPending);
    EXPECT_TRUE(glIsQuery(nameA));
    rc().processPendingDeletes();
    EXPECT_FALSE(glIsQuery(nameA));
    EXPECT_TRUE(glIsQuery(nameB));

    // Whatever the version, every query goes.
    EXPECT_TRUE(rc().deleteAllGAPIObjects(Jt::GAPI_VER_OPENGL_MAX));
    EXPECT_FALSE(rc().isQueryObjDefined(b));
    // Here the GL query is already gone when the call returns, without a separate
    // processPendingDeletes.
    EXPECT_FALSE(glIsQuery(nameB));
}

namespace {

// Contexts that ask for an older GL on the same driver.
class OlderQueries : public GlRenderContextTest {};

} // namespace

TEST_F(OlderQueries, ElapsedTimeNeedsGL33) {
    // Timer queries came into core GL with 3.3 and occlusion queries with 1.5. A context at 3.2
    // therefore has only the second kind, and one at 1.4 neither.
    EXPECT_FALSE(older(320)->isQueryObjCapable(timeElapsed));
    EXPECT_TRUE(older(320)->isQueryObjCapable(samplesPassed));
    EXPECT_TRUE(older(330)->isQueryObjCapable(timeElapsed));
    EXPECT_FALSE(older(140)->isQueryObjCapable(samplesPassed));
}

TEST_F(OlderQueries, BelowGL15TheOcclusionCallsDoNothing) {
    auto gl14 = older(140);
    std::uint32_t name = 0;
    EXPECT_TRUE(gl14->genOccQueries(1, &name));
    // The calls report success and the name stays 0, so a caller needs no branch for old versions.
    // The query also counts as ready at once, so a loop that waits for it would end.
    EXPECT_EQ(name, 0u);
    EXPECT_TRUE(gl14->beginOccQuery(name));
    EXPECT_TRUE(gl14->isOccQueryReady(name));
    EXPECT_TRUE(gl14->endOccQuery());
    // Beginning a query named 0 is an error in GL, so a clean error state shows that the name was
    // not passed on.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(OlderQueries, WithoutUniformPixelOrTextureBuffersNoBufferObjectIsDeleted) {
    auto gl14 = older(140);
    auto& group = *gl14->sharedGAPIData();
    // Written straight into the table: slot 0 is empty, and slot 1 holds the name 5, which no call
    // here generated. The table must come through deleteAllBufObj unchanged, with nothing queued
    // for deletion.
    group._vBufObjID = {0, 5};
    gl14->deleteAllBufObj();
    EXPECT_EQ(group._vBufObjID, (std::vector<std::uint32_t>{0, 5}));
    EXPECT_TRUE(group._vBufObjsToDelete.empty());
    // Emptied by hand, so that no later clean-up takes 5 for a buffer of this context.
    group._vBufObjID.clear();
}
