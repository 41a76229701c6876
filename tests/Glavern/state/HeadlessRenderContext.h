// A render context on a headless GL context, as a window-system class binds one to a surface:
// making it current makes the headless context current. It opens the protected state to tests.
#pragma once

#include "Glavern/context/DaRIRRenderContext.h"
#include "tests/support/HeadlessGlContext.h"

#include <GL/gl.h>
#include <array>
#include <vector>

class HeadlessRenderContext : public DaRIRRenderContext {
public:
    explicit HeadlessRenderContext(const HeadlessGlContext& gl)
        : DaRIRRenderContext(1030, 976, -1), gl_(gl) {}

    bool swapBuffers() override { return true; }
    std::uint32_t numCurrentMultisamples() const override { return 0; }
    bool activateContext() override {
        gl_.context().makeCurrent(gl_.surface());
        return true;
    }
    bool deactivateContext() override {
        gl_.context().release();
        return true;
    }
    bool isContextActive() const override { return gl_.context().isCurrent(); }

    using DaRIRRenderContext::_configureCtxImpl;
    using DaRIRRenderContext::_renderState;
    using DaRIRRenderContext::_setBoundFBO;

private:
    const HeadlessGlContext& gl_;
};

// A configured context on its own 64 × 64 headless GL context for each test.
class HeadlessRenderContextTest : public HeadlessGlTest {
protected:
    void SetUp() override {
        HeadlessGlTest::SetUp();
        context_ = makeJtRef<HeadlessRenderContext>(gl());
        context_->setSize(64, 64);
        context_->_configureCtxImpl();
    }
    void TearDown() override {
        context_ = nullptr;
        HeadlessGlTest::TearDown();
    }

    HeadlessRenderContext& context() { return *context_; }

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

private:
    JtRef<HeadlessRenderContext> context_;
};
