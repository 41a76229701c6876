// A render context on the test's headless GL context: it counts as current while that GL
// context is, and it is configured on it.
#pragma once

#include "Glavern/context/DaRIRLib.h"
#include "Glavern/context/DaRIRRenderContext.h"
#include "Glavern/context/SharedGroupGAPIData.h"
#include "platform/jt/JtErrorState.h"
#include "tests/support/HeadlessGlContext.h"

#include <array>

class GlRenderContext : public DaRIRRenderContext {
public:
    explicit GlRenderContext(const HeadlessGlContext& gl)
        : DaRIRRenderContext(1030, 976, -1), gl_(gl) {
        setSize(64, 64);
        _configureCtxImpl();
    }

    bool swapBuffers() override { return true; }
    std::uint32_t numCurrentMultisamples() const override { return 0; }
    bool activateContext() override {
        gl_.context().makeCurrent(gl_.surface());
        return isContextActive();
    }
    bool deactivateContext() override { return true; }
    bool isContextActive() const override { return gl_.context().isCurrent(); }

    void bind() { _registerGOM(true); }
    using DaRIRRenderContext::_renderOpenGLIndexed;
    SharedGroupGAPIData& group() const { return *sharedGAPIData(); }

private:
    const HeadlessGlContext& gl_;
};

// A render context on a fresh headless GL context for each test.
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
