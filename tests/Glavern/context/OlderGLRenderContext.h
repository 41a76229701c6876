// A render context on the test's GL context that is configured as for an older GL version
// than the driver's.
#pragma once

#include "tests/Glavern/context/GlRenderContext.h"

class OlderGLRenderContext : public GlRenderContext {
public:
    // version: major × 100 + minor × 10.
    OlderGLRenderContext(const HeadlessGlContext& gl, unsigned version) : GlRenderContext(gl) {
        setGAPIVersionTag(static_cast<Jt::GAPIVersionTag>(version));
        _configureCtxImpl();
    }
};
