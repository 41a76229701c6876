/*
 * Tests how two contexts in one pipe come to share the master's object data, how the multisample
 * switch reaches GL, and which range of GL versions a context reports for a given driver version.
 * The fixture takes buffer handles from the singleton handle manager and unreferences them when a
 * test ends. The pipe test depends on order: the master defines its buffer first, then both
 * contexts are bound and updated in turn, master first, and the sharing is checked after that.
 */
#include "platform/jt/JtGAPIObjMgr.h"
#include "tests/Glavern/context/GlRenderContext.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class Pipe : public GlRenderContextTest {
protected:
    // The handles go back before the base TearDown, while what the base fixture set up still
    // stands.
    void TearDown() override {
        for (std::uint32_t handle : handles_)
            Jt::GAPIObjMgr::instance().unrefHdl(Jt::GAPIObjKind::BufObj, handle);
        GlRenderContextTest::TearDown();
    }
    std::uint32_t newBuffer() {
        handles_.push_back(Jt::GAPIObjMgr::instance().createHdl(Jt::GAPIObjKind::BufObj));
        return handles_.back();
    }

    std::vector<std::uint32_t> handles_;
};

// Opens the pipe update that the window-system classes run when they bind a context.
class PipeMember : public GlRenderContext {
public:
    using GlRenderContext::_updatePipeID;
    using GlRenderContext::GlRenderContext;
};

} // namespace

TEST_F(Pipe, AMemberOfAPipeSeesTheBuffersOfItsMaster) {
    auto master = makeJtRef<PipeMember>(gl());
    auto member = makeJtRef<PipeMember>(gl());
    const std::uint32_t buffer = newBuffer();
    master->defineBufObj(buffer, JT_BUFOBJTYPE_UNIFORMS, 16);
    std::uint32_t masterName = 0;
    master->getOGLBufObjHdl(buffer, masterName);
    ASSERT_NE(masterName, 0u);
    // Before the pipe update the two contexts hold separate data, so a handle defined in the
    // master means nothing to the member.
    EXPECT_FALSE(member->isBufObjDefined(buffer));

    // Both contexts carry the same display name, which puts them in one pipe. The one updated
    // first becomes the master and the second takes over its data, so the order of this list
    // matters.
    for (PipeMember* context : {master.get(), member.get()}) {
        context->setDispName("glmisc:pipe-sharing");
        context->bind();
        ASSERT_TRUE(context->_updatePipeID());
    }
    EXPECT_TRUE(master->_isPipeMaster());
    EXPECT_FALSE(member->_isPipeMaster());
    EXPECT_EQ(member->sharedGAPIData(), master->sharedGAPIData());
    EXPECT_TRUE(member->isBufObjDefined(buffer));
    std::uint32_t memberName = 0;
    member->getOGLBufObjHdl(buffer, memberName);
    EXPECT_EQ(memberName, masterName);
    EXPECT_TRUE(glIsBuffer(memberName));
    member->unbind();
    master->unbind();
}

TEST_F(Pipe, TheMultisampleSwitchReachesGL) {
    EXPECT_TRUE(rc().setMultiSampleAAEnable(false, true));
    EXPECT_FALSE(glIsEnabled(GL_MULTISAMPLE));
    EXPECT_FALSE(rc().multiSampleAAEnable());
    EXPECT_TRUE(rc().setMultiSampleAAEnable(true, false));
    EXPECT_TRUE(glIsEnabled(GL_MULTISAMPLE));
    EXPECT_TRUE(rc().multiSampleAAEnable());
}

TEST_F(Pipe, BelowGL13TheMultisampleSwitchIsOnlyKept) {
    auto gl12 = older(120);
    // Switched off in GL first, so that a call that reached the driver would show in the last
    // check.
    glDisable(GL_MULTISAMPLE);
    EXPECT_TRUE(gl12->setMultiSampleAAEnable(true, false));
    EXPECT_TRUE(gl12->multiSampleAAEnable());
    EXPECT_FALSE(glIsEnabled(GL_MULTISAMPLE));
}

TEST_F(Pipe, TheVersionRangeReachesTheHighestSupportedVersionTheDriverHas) {
    // Kept to be put back after the loop, which overwrites the field the range is worked out from.
    const unsigned driverVersion = rc().GAPIPtrs()._iMaxOGLVersion;
    // Versions are major * 100 + minor * 10. A driver version between two supported ones falls to
    // the lower: 445 gives 440 and 250 gives 210. A driver at 100, below the minimum, still gives
    // 110.
    const struct {
        unsigned driver;
        unsigned highest;
    } cases[] = {{460, 450}, {450, 450}, {445, 440}, {340, 330},
                 {250, 210}, {200, 200}, {110, 110}, {100, 110}};
    for (const auto& range : cases) {
        rc().GAPIPtrs()._iMaxOGLVersion = range.driver;
        Jt::GAPIVersionTag lowest{};
        Jt::GAPIVersionTag highest{};
        rc().availGAPIVersionRange(lowest, highest);
        EXPECT_EQ(lowest, Jt::GAPI_VER_OPENGL_MIN) << range.driver;
        EXPECT_EQ(static_cast<unsigned>(highest), range.highest) << range.driver;
    }
    rc().GAPIPtrs()._iMaxOGLVersion = driverVersion;
}

TEST_F(Pipe, ThisDriversContextsRangeFromGL11ToGL45) {
    GLint major = 0;
    GLint minor = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    glGetIntegerv(GL_MINOR_VERSION, &minor);
    // GL 4.5 makes 4 * 100 + 5 * 10 = 450. A newer driver passes too, as the highest version
    // reported stops at 450.
    ASSERT_GE(major * 100 + minor * 10, 450) << "the tests' GL context is 4.5";
    Jt::GAPIVersionTag lowest{};
    Jt::GAPIVersionTag highest{};
    rc().availGAPIVersionRange(lowest, highest);
    EXPECT_EQ(lowest, static_cast<Jt::GAPIVersionTag>(110));
    EXPECT_EQ(highest, static_cast<Jt::GAPIVersionTag>(450));
    // A plain OpenGL context makes no prototype off-screen context of any size.
    EXPECT_EQ(rc()._createProtoOffscreenRC(4, 4), nullptr);
    EXPECT_EQ(rc()._createProtoOffscreenRC(640, 480), nullptr);
}
