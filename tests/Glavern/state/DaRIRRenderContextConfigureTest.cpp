/*
 * Runs the render context's configuration against a real GL driver and compares what the context
 * recorded with what GL itself reports. The fixture supplies a context that is already configured;
 * tests about settings made beforehand create an unconfigured one on the same GL, prepare it and
 * then call _configureCtxImpl(). The expected numbers assume a driver that offers at least 4.5.
 * Since GL state and the context's cached state are separate copies, several tests read both.
 */
#include "tests/Glavern/context/GlRenderContext.h"
#include "tests/support/ScopedEnvironmentVariable.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class Configuring : public GlRenderContextTest {};

// Counts the baseline steps that configuration takes through the virtual table.
class CountingRenderContext : public GlRenderContext {
public:
    using GlRenderContext::GlRenderContext;
    // Notes the call and then forwards it, so the baseline state is still set and calls holds the
    // steps in the order they were entered.
    bool setLightingEnable(bool on) override {
        calls += "lighting ";
        return GlRenderContext::setLightingEnable(on);
    }
    bool setDepthFunc(JtDepthFunc function) override {
        calls += "depth-function ";
        return GlRenderContext::setDepthFunc(function);
    }
    bool setDepthEnable(bool on) override {
        calls += "depth ";
        return GlRenderContext::setDepthEnable(on);
    }
    // The text has no trailing space because this is the last step; a recorded step running after
    // it would change the compared string.
    bool initializeLQZGAPIState() override {
        calls += "matrices";
        return GlRenderContext::initializeLQZGAPIState();
    }

    std::string calls;
};

// The value starts at 0, which is what remains if GL rejects the name and writes nothing.
int driverInteger(GLenum name) {
    GLint value = 0;
    glGetIntegerv(name, &value);
    return value;
}

// Needs a current GL context, since glGetString() returns null without one and a std::string can't
// be made from that.
std::string driverString(GLenum name) {
    return reinterpret_cast<const char*>(glGetString(name));
}

TEST_F(Configuring, RecordsTheVersionStringsAndLimitsOfTheDriver) {
    const JtRenderContext::GAPIInfo& info = rc().gapiInfo();
    EXPECT_EQ(rc().GAPIPtrs()._iOGLVersion, 450u);
    EXPECT_EQ(info.versionTag, static_cast<Jt::GAPIVersionTag>(450));
    EXPECT_EQ(info.glslVersion, 440u);
    EXPECT_EQ(info.vendor.toUtf8(), driverString(GL_VENDOR));
    EXPECT_EQ(info.renderer.toUtf8(), driverString(GL_RENDERER));
    EXPECT_EQ(info.extensions.toUtf8(), driverString(GL_EXTENSIONS));
    EXPECT_EQ(info.maxLights, driverInteger(GL_MAX_LIGHTS));
    EXPECT_EQ(info.maxClipPlanes, driverInteger(GL_MAX_CLIP_PLANES));
    EXPECT_EQ(rc().maxTextureSize(), driverInteger(GL_MAX_TEXTURE_SIZE));
    EXPECT_EQ(info.fixedFunctionTextureUnits, driverInteger(GL_MAX_TEXTURE_UNITS));
    // The context uses at most 8 coordinate sets, however many the driver offers.
    EXPECT_EQ(info.textureCoordSets, std::min(driverInteger(GL_MAX_TEXTURE_COORDS), 8));
    EXPECT_EQ(info.textureUnits, driverInteger(GL_MAX_TEXTURE_IMAGE_UNITS));
    EXPECT_EQ(info.texImageUnits, driverInteger(GL_MAX_IMAGE_UNITS));
    // One function from the lowest group and one from the highest, 4.5, show that the loading went
    // all the way up.
    EXPECT_NE(rc().GAPIPtrs().glEnable, nullptr);
    EXPECT_NE(rc().GAPIPtrs().glTextureBarrier, nullptr);
}

// A tag set before configuring acts as the forced version. The same driver that gives 450 by
// default then runs at 330, and the groups above it stay empty.
TEST_F(Configuring, TheVersionTagAsksForAVersion) {
    auto older = makeJtRef<GlRenderContext>(gl(), GlRenderContext::Unconfigured{});
    older->setGAPIVersionTag(static_cast<Jt::GAPIVersionTag>(330));
    older->_configureCtxImpl();
    EXPECT_EQ(older->GAPIPtrs()._iOGLVersion, 330u);
    EXPECT_EQ(older->gapiInfo().versionTag, static_cast<Jt::GAPIVersionTag>(330));
    EXPECT_EQ(older->gapiInfo().texImageUnits, 0); // image units come with GL 4.2
    EXPECT_EQ(older->GAPIPtrs().glTextureBarrier, nullptr);
}

TEST_F(Configuring, TheTextureSizeSwitchHolds) {
    // Has to be in place before _configureCtxImpl() runs, as the limit is read during
    // configuration.
    ScopedEnvironmentVariable size("JT_MAX_TEXTURESIZE", "512");
    auto limited = makeJtRef<GlRenderContext>(gl(), GlRenderContext::Unconfigured{});
    limited->_configureCtxImpl();
    EXPECT_EQ(limited->maxTextureSize(), 512);
}

TEST_F(Configuring, LeavesTheBaselineState) {
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    EXPECT_EQ(driverInteger(GL_LIGHT_MODEL_LOCAL_VIEWER), 1);
    // Written as float literals because the values read back are floats widened to double; a plain
    // 0.2 would not compare equal.
    EXPECT_EQ(floats(GL_LIGHT_MODEL_AMBIENT, 4), (std::vector<double>{0.2f, 0.2f, 0.2f, 1.0f}));
    EXPECT_EQ(driverInteger(GL_DEPTH_FUNC), GL_LESS);
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_EQ(driverInteger(GL_COLOR_MATERIAL_FACE), GL_FRONT_AND_BACK);
    EXPECT_EQ(driverInteger(GL_COLOR_MATERIAL_PARAMETER), GL_AMBIENT_AND_DIFFUSE);
    EXPECT_EQ(driverInteger(GL_PERSPECTIVE_CORRECTION_HINT), GL_NICEST);
    EXPECT_EQ(driverInteger(GL_ACTIVE_TEXTURE), GL_TEXTURE0);
    EXPECT_EQ(driverInteger(GL_MATRIX_MODE), GL_MODELVIEW);
    // A depth of 2 means that configuration left one matrix pushed above the bottom of the stack.
    EXPECT_EQ(driverInteger(GL_MODELVIEW_STACK_DEPTH), 2);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    // The caches agree with GL.
    EXPECT_NE(rc().renderState().byteA & JtRenderState::A_LIGHTING, 0);
    EXPECT_NE(rc().renderState().byteA & JtRenderState::A_DEPTH_TEST, 0);
    // The cache has its own numbering, in which 3 stands for GL_LESS.
    EXPECT_EQ(rc().renderState().depthFunc, 3);
}

// Configuration must go through the virtual setters, in this order. Calling the base versions
// directly would leave the string empty.
TEST_F(Configuring, TheBaselineStepsReachASubclasssOverrides) {
    auto counting = makeJtRef<CountingRenderContext>(gl(), GlRenderContext::Unconfigured{});
    counting->_configureCtxImpl();
    EXPECT_EQ(counting->calls, "lighting depth-function depth matrices");
}

TEST_F(Configuring, AViewerAtInfinityHasNoLocalViewer) {
    auto infinite = makeJtRef<GlRenderContext>(gl(), GlRenderContext::Unconfigured{});
    // The qualified name bypasses the override and only stores the eye type, leaving it to
    // configuration to carry it to GL.
    infinite->JtRenderContext::setEyeType(JtRenderContext::JtEyeType{2});
    infinite->setAmbientLightColor({0.5f, 0.5f, 0.5f, 1});
    infinite->_configureCtxImpl();
    EXPECT_EQ(driverInteger(GL_LIGHT_MODEL_LOCAL_VIEWER), 0);
    EXPECT_EQ(floats(GL_LIGHT_MODEL_AMBIENT, 4), (std::vector<double>{0.5, 0.5, 0.5, 1}));
}

// Here the setters go through the overrides while nothing is configured yet. They must still
// succeed and keep their values, which then replace the defaults: the ambient light arrives as
// 0.25 and not 0.2.
TEST_F(Configuring, SettingsBeforeConfigurationAreKeptForIt) {
    auto fresh = makeJtRef<GlRenderContext>(gl(), GlRenderContext::Unconfigured{});
    EXPECT_TRUE(fresh->setEyeType(JtRenderContext::JtEyeType{2}));
    EXPECT_TRUE(fresh->setAmbientLightColor({0.25f, 0.25f, 0.25f, 1}));
    EXPECT_TRUE(fresh->setViewport({0, 0, 16, 16}));
    EXPECT_EQ(fresh->viewport(), (JtRenderContext::Viewport{0, 0, 16, 16}));
    fresh->_configureCtxImpl();
    EXPECT_EQ(driverInteger(GL_LIGHT_MODEL_LOCAL_VIEWER), 0);
    EXPECT_EQ(floats(GL_LIGHT_MODEL_AMBIENT, 4), (std::vector<double>{0.25, 0.25, 0.25, 1}));
}

// A second configuration puts depth testing back to its baseline in GL. The cull mode isn't part
// of the baseline, so 2 stays in the cache and must still match GL_FRONT in the driver.
TEST_F(Configuring, ConfiguringAgainKeepsTheCachesInStepWithGL) {
    rc().setDepthFunc(JtDepthFunc{7});
    rc().setDepthEnable(false);
    rc().setHwCullMode(JtHwCullMode{2});
    rc()._configureCtxImpl();
    EXPECT_EQ(driverInteger(GL_DEPTH_FUNC), GL_LESS);
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_EQ(rc().renderState().cullMode, 2);
    EXPECT_EQ(driverInteger(GL_CULL_FACE_MODE), GL_FRONT);
}

} // namespace
