/*
 * Fills the table of GL entry points on real headless contexts and compares the result with what
 * GL itself answers. Each test runs configure first, which settles the version, loads the pointers
 * and sets the extension flags; only then are the pointers called or the limits read. Most tests
 * share a fixture and its context, and the last makes a core profile context of its own.
 */
#include "Glavern/gl/OGLDriverAccess.h"
#include "Glavern/gl/OGLFcnPtrs.h"
#include "Glavern/gl/VBOIndexFormatSlot.h"
#include "tests/support/HeadlessGlContext.h"
#include "tests/support/ScopedEnvironmentVariable.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <memory>
#include <string>

namespace {

// Null, which GL answers where it has no such string, counts as naming nothing.
bool named(const char* extensions, const char* name) {
    return extensions && std::strstr(extensions, name);
}

class OGLFcnPtrsContextTest : public HeadlessGlTest {
protected:
    // A forced version of 0 leaves the choice to the driver's version.
    void configure(unsigned forced = 0) { ptrs_->configure(forced, extensions_.data()); }

    std::unique_ptr<Jt::OGLFcnPtrs> ptrs_ = std::make_unique<Jt::OGLFcnPtrs>();
    // One byte for each extension tag, zeroed so that a flag nobody sets reads as 0.
    std::array<unsigned char, Jt::OGLEXT_LAST_EXT> extensions_{};
};

} // namespace

TEST_F(OGLFcnPtrsContextTest, AMesaCompatibilityContextRunsAtItsFullVersion) {
    configure();
    GLint major = 0;
    GLint minor = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    glGetIntegerv(GL_MINOR_VERSION, &minor);
    // Versions are major × 100 + minor × 10: 4 and 5 give (4 × 10 + 5) × 10 = 450.
    const unsigned driverVersion = static_cast<unsigned>((major * 10 + minor) * 10);
    EXPECT_EQ(ptrs_->_iMaxOGLVersion, driverVersion);
    // The maximum keeps the driver's own version while the version in use stops at 450, so a 4.6
    // driver gives 460 and 450. A driver below 4.5 fails the next check.
    EXPECT_EQ(ptrs_->_iOGLVersion, std::min(driverVersion, 450u));
    EXPECT_TRUE(ptrs_->isOGL45());
    EXPECT_EQ(ptrs_->_iGLSLVersion, 440u); // 4.50 capped for a 4.x context
    // One entry point of each group, the last of the 4.5 group among them.
    EXPECT_NE(ptrs_->glBlendColor, nullptr);
    EXPECT_NE(ptrs_->glActiveTexture, nullptr);
    EXPECT_NE(ptrs_->glWindowPos3sv, nullptr);
    EXPECT_NE(ptrs_->glGenQueries, nullptr);
    EXPECT_NE(ptrs_->glCreateProgram, nullptr);
    EXPECT_NE(ptrs_->glUniformMatrix4x3fv, nullptr);
    EXPECT_NE(ptrs_->glGenVertexArrays, nullptr);
    EXPECT_NE(ptrs_->glUniformBlockBinding, nullptr);
    EXPECT_NE(ptrs_->glFenceSync, nullptr);
    EXPECT_NE(ptrs_->glVertexAttribP4uiv, nullptr);
    EXPECT_NE(ptrs_->glPatchParameteri, nullptr);
    EXPECT_NE(ptrs_->glViewportArrayv, nullptr);
    EXPECT_NE(ptrs_->glMemoryBarrier, nullptr);
    EXPECT_NE(ptrs_->glDispatchCompute, nullptr);
    EXPECT_NE(ptrs_->glBufferStorage, nullptr);
    EXPECT_NE(ptrs_->glTextureBarrier, nullptr);
}

TEST_F(OGLFcnPtrsContextTest, ExtensionFlagsFollowTheContextsExtensionString) {
    configure();
    const auto* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    ASSERT_NE(extensions, nullptr);
    // Comparing both sides as truth values covers a driver with the extension and one without it.
    EXPECT_EQ(extensions_[Jt::OGLEXT_GL_ARB_DEBUG_OUTPUT] == 1,
              named(extensions, "GL_ARB_debug_output"));
    EXPECT_EQ(extensions_[Jt::OGLEXT_GL_NV_FENCE] == 1, named(extensions, "GL_NV_fence"));
    // Tags from 2 on must stay 0 whatever the driver's string names.
    for (unsigned tag = 2; tag < Jt::OGLEXT_LAST_EXT; ++tag)
        EXPECT_EQ(extensions_[tag], 0) << tag;
}

TEST_F(OGLFcnPtrsContextTest, CallsThroughTheTablesReachTheContext) {
    configure();
    GLuint buffer = 0;
    ptrs_->glGenBuffers(1, &buffer);
    // glGenBuffers only reserves the name; the first bind creates the buffer object. Without it
    // the glNamed calls below, which take the name instead of a target, would raise an error.
    ptrs_->glBindBuffer(GL_ARRAY_BUFFER, buffer);
    const std::array<float, 3> written{1.5f, 2.5f, 3.5f};
    ptrs_->glNamedBufferData(buffer, sizeof written, written.data(), GL_STATIC_DRAW);
    std::array<float, 3> read{};
    ptrs_->glGetNamedBufferSubData(buffer, 0, sizeof read, read.data());
    EXPECT_EQ(read, written);
    EXPECT_TRUE(ptrs_->glIsBuffer(buffer));

    // Components of 0 and 1 are stored as exactly 0 and 255, so the pixel can be compared without
    // a tolerance.
    ptrs_->glClearColor(0.0f, 1.0f, 0.0f, 1.0f);
    ptrs_->glClear(GL_COLOR_BUFFER_BIT);
    std::array<unsigned char, 4> pixel{};
    ptrs_->glReadPixels(3, 3, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel.data());
    EXPECT_EQ(pixel, (std::array<unsigned char, 4>{0, 255, 0, 255}));
    ptrs_->glDeleteBuffers(1, &buffer);
    // GL keeps an error until it is read, so this one check covers all the calls above.
    EXPECT_EQ(ptrs_->glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(OGLFcnPtrsContextTest, AForcedVersionLeavesTheHigherGroupsEmpty) {
    // Its own index format: the process's was fixed by a 4.5 context, which 3.0 would not meet.
    Jt::VBOIndexFormatSlot indexFormat;
    // The context itself is newer than 3.0, so the empty pointers below come from the forced
    // version and not from a driver that lacks them. Framebuffers belong to 3.0, uniform blocks to
    // 3.1 and the texture barrier to 4.5.
    ptrs_->configure(300, extensions_.data(), Jt::OGLDriverAccess::current(), indexFormat);
    EXPECT_EQ(ptrs_->_iOGLVersion, 300u);
    EXPECT_EQ(ptrs_->_iGLSLVersion, 130u);
    EXPECT_NE(ptrs_->glGenFramebuffers, nullptr);
    EXPECT_EQ(ptrs_->glUniformBlockBinding, nullptr);
    EXPECT_EQ(ptrs_->glTextureBarrier, nullptr);
}

TEST_F(OGLFcnPtrsContextTest, ContextLimitsAreTheDriversUnlessTheSwitchSetsTheTextureSize) {
    configure();
    GLint textureSize = 0;
    GLint imageUnits = 0;
    GLint lights = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &textureSize);
    glGetIntegerv(GL_MAX_IMAGE_UNITS, &imageUnits);
    glGetIntegerv(GL_MAX_LIGHTS, &lights);
    const Jt::OGLContextLimits limits = ptrs_->contextLimits();
    EXPECT_EQ(limits.versionTag, static_cast<Jt::GAPIVersionTag>(450));
    EXPECT_EQ(limits.vendor, reinterpret_cast<const char*>(glGetString(GL_VENDOR)));
    EXPECT_EQ(limits.maxTextureSize, textureSize);
    EXPECT_EQ(limits.textureImageUnits, imageUnits);
    EXPECT_EQ(limits.maxLights, lights);
    // Only an upper bound is checked here, not equality with a driver value.
    EXPECT_LE(limits.textureCoordSets, 8);

    // The variable is set after configure and after a first contextLimits call, so the limit has
    // to be worked out anew on each call. The comparison with the driver's size above needs the
    // variable to be unset.
    ScopedEnvironmentVariable size("JT_MAX_TEXTURESIZE", "1024");
    EXPECT_EQ(ptrs_->contextLimits().maxTextureSize, 1024);
}

TEST(OGLFcnPtrsCoreContextTest, ACoreContextWithoutAnExtensionStringSetsNoFlags) {
    GlBufferRequest buffers;
    buffers.depthBits = 24;
    HeadlessGlContext gl(16, 16, buffers, {3, 3, GlProfile::Core, false});
    Jt::OGLFcnPtrs ptrs;
    std::array<unsigned char, Jt::OGLEXT_LAST_EXT> extensions{};
    ptrs.configure(0, extensions.data());
    EXPECT_EQ(glGetString(GL_EXTENSIONS), nullptr); // core profiles list them one by one
    // Asking a core context for GL_EXTENSIONS raises an error as well as answering null; this
    // reads it away.
    glGetError();
    EXPECT_TRUE(ptrs.isOGL33());
    // The flag stays 0 even where the driver has the extension, since there is no single string to
    // find it in.
    EXPECT_EQ(extensions[Jt::OGLEXT_GL_ARB_DEBUG_OUTPUT], 0);
}
