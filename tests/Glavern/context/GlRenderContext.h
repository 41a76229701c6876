// A render context on the test's headless GL context, as a window-system class binds one to a
// surface: making it current makes the headless context current. It opens the protected
// operations and state to the tests.
#pragma once

#include "Glavern/context/DaRIRLib.h"
#include "Glavern/context/DaRIRRenderContext.h"
#include "Glavern/context/SharedGroupGAPIData.h"
#include "platform/jt/JtErrorState.h"
#include "tests/support/HeadlessGlContext.h"

#include <GL/gl.h>
#include <array>
#include <vector>

class GlRenderContext : public DaRIRRenderContext {
public:
    // Configured on the GL context at 64 × 64.
    explicit GlRenderContext(const HeadlessGlContext& gl) : GlRenderContext(gl, Unconfigured{}) {
        setSize(64, 64);
        _configureCtxImpl();
    }
    // For a test that sets the context up before it configures it.
    struct Unconfigured {};
    GlRenderContext(const HeadlessGlContext& gl, Unconfigured)
        : DaRIRRenderContext(1030, 976, -1), gl_(gl) {}

    bool swapBuffers() override { return true; }
    std::uint32_t numCurrentMultisamples() const override { return 0; }
    bool activateContext() override {
        gl_.context().makeCurrent(gl_.surface());
        return isContextActive();
    }
    bool deactivateContext() override {
        gl_.context().release();
        return true;
    }
    bool isContextActive() const override { return gl_.context().isCurrent(); }

    void bind() { _registerGOM(true); }
    SharedGroupGAPIData& group() const { return *sharedGAPIData(); }
    using DaRIRRenderContext::_configureCtxImpl;
    using DaRIRRenderContext::_renderOpenGLIndexed;
    using DaRIRRenderContext::_renderState;
    using DaRIRRenderContext::_setBoundFBO;
    using DaRIRRenderContext::setGAPIExtension;
    using JtRenderContext::setBufferConfig;

private:
    const HeadlessGlContext& gl_;
};

// A configured render context on a fresh headless GL context for each test.
class GlRenderContextTest : public HeadlessGlTest {
protected:
    void SetUp() override {
        HeadlessGlTest::SetUp();
        DaRIR::DaRIRLib::init();
        rc_ = makeJtRef<GlRenderContext>(gl());
    }
    void TearDown() override {
        rc_ = nullptr;
        DaRIR::DaRIRLib::fini();
        HeadlessGlTest::TearDown();
    }

    GlRenderContext& rc() { return *rc_; }
    std::uint32_t texture(std::uint32_t handle) {
        std::uint32_t name = 0;
        EXPECT_TRUE(rc().getGAPITexObjID(handle, name));
        return name;
    }
    // A 64 × 64 context on the same GL context configured for an older GL of the same driver.
    JtRef<GlRenderContext> older(unsigned version) {
        auto context = makeJtRef<GlRenderContext>(gl(), GlRenderContext::Unconfigured{});
        context->setSize(64, 64);
        context->setGAPIVersionTag(static_cast<Jt::GAPIVersionTag>(version));
        context->_configureCtxImpl();
        EXPECT_EQ(context->GAPIPtrs()._iOGLVersion, version);
        return context;
    }

    static std::vector<double> integers(GLenum name, int count = 1) {
        std::vector<GLint> values(count);
        glGetIntegerv(name, values.data());
        return {values.begin(), values.end()};
    }
    static std::vector<double> floats(GLenum name, int count = 1) {
        std::vector<GLfloat> values(count);
        glGetFloatv(name, values.data());
        return {values.begin(), values.end()};
    }
    static std::vector<double> enabled(GLenum capability) {
        return {glIsEnabled(capability) ? 1.0 : 0.0};
    }
    // The 16 elements of a GL matrix, as glLoadMatrix takes them.
    static std::array<double, 16> matrix(GLenum name) {
        std::array<double, 16> values{};
        glGetDoublev(name, values.data());
        return values;
    }

    JtRef<GlRenderContext> rc_;
};

// While it lives, failed checks are kept for the test to read instead of raised.
class KeptErrors {
public:
    KeptErrors() { JtErrorState::setKeepErrors(true); }
    KeptErrors(const KeptErrors&) = delete;
    KeptErrors& operator=(const KeptErrors&) = delete;
    ~KeptErrors() {
        JtErrorState::setKeepErrors(false);
        JtErrorState::takeLastError();
    }
};
