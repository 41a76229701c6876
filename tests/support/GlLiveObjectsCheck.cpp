// Mesa's own leaks are suppressed by library (its frames carry no function names), which would
// hide a context or surface of ours that EGL never destroyed: the program fails instead when
// one is still alive at its end.
#include "platform/gl/GlContext.h"
#include "platform/gl/GlSurface.h"

#include <gtest/gtest.h>

namespace {

class GlLiveObjectsCheck : public ::testing::Environment {
public:
    void TearDown() override {
        EXPECT_EQ(GlContext::liveContexts(), 0) << "GL contexts never destroyed";
        EXPECT_EQ(GlSurface::liveSurfaces(), 0) << "GL surfaces never destroyed";
    }
};

[[maybe_unused]] ::testing::Environment* const check =
    ::testing::AddGlobalTestEnvironment(new GlLiveObjectsCheck);

} // namespace
