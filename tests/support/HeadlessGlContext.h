// A headless OpenGL 4.5 compatibility context, current on a small pbuffer for the life of the
// object, for the tests of code that calls OpenGL. HeadlessGlTest makes one for each test.
#pragma once

#include "platform/gl/GlConfigChooser.h"
#include "platform/gl/GlContext.h"
#include "platform/gl/GlDisplay.h"
#include "platform/gl/GlSurface.h"

#include <gtest/gtest.h>

#include <optional>

class HeadlessGlContext {
public:
    static GlBufferRequest defaultBuffers() {
        GlBufferRequest request;
        request.alphaBits = 8;
        request.depthBits = 24;
        request.stencilBits = 8;
        return request;
    }

    explicit HeadlessGlContext(int width = 64, int height = 64,
                               const GlBufferRequest& buffers = defaultBuffers(),
                               const GlContextRequest& version = {})
        : config_(GlConfigChooser::choose(GlDisplay::headless(), buffers)),
          surface_(GlSurface::pbuffer(config_, width, height)), context_(config_, version) {
        context_.makeCurrent(surface_);
    }

    const GlConfig& config() const { return config_; }
    const GlSurface& surface() const { return surface_; }
    const GlContext& context() const { return context_; }

private:
    GlConfig config_;
    GlSurface surface_;
    GlContext context_;
};

class HeadlessGlTest : public ::testing::Test {
protected:
    void SetUp() override { gl_.emplace(); }
    void TearDown() override { gl_.reset(); }

    HeadlessGlContext& gl() { return *gl_; }

private:
    std::optional<HeadlessGlContext> gl_;
};
