/*
 * Drives the framebuffer and renderbuffer calls of the render context against a live GL context
 * and compares GL's own answers with the tables kept in the context's group. Each test works with
 * small handles that index those tables, defines objects under them, attaches, binds or deletes,
 * and then asks both sides. The fixture supplies textures whose size is already recorded, because
 * attaching copies or compares that size. Refused calls are checked by the text and code of the
 * exception they raise.
 */
#include "Glavern/context/SharedGroupGAPIData.h"
#include "tests/Glavern/context/GlRenderContext.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <vector>

namespace {

using Size = JtFixedVec<std::int32_t, 2>;
using FboViewport = JtRenderContext::Viewport;
constexpr auto drawAndRead = DaRIRRenderContext::JT_FBO_READ_DRAW;

// The queries go to GL directly and not to the context, so a record that has drifted from the real
// binding shows up as a difference.
class Framebuffers : public GlRenderContextTest {
protected:
    // A 2D RGBA texture of that size on the handle, recorded with its size as the texture
    // operations record it.
    void makeTexture(std::uint32_t handle, int width, int height) {
        // The GL calls below bypass the context, so nothing else would note the size.
        // attach2DTexToFBO reads it from the table: a framebuffer without a size takes it over,
        // one with a size must match it.
        const std::uint32_t name = texture(handle);
        glBindTexture(GL_TEXTURE_2D, name);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     nullptr);
        // The default minifying filter expects mipmap levels. Only level 0 exists here, so without
        // this the texture would be incomplete for sampling.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        auto& sizes = rc().group()._vvTexSize;
        // Handles are plain indices, so the table must reach the handle before the slot is
        // written: handle 3 needs four entries.
        if (handle >= sizes.size())
            sizes.resize(handle + 1);
        sizes[handle] = {width, height};
    }
    // Passes only if the call raises Jt::StdException with exactly this text and code. The text is
    // the failed check as written, so rewording a check means changing the expectations here. A
    // call that returns is recorded as a failure and the test goes on; another exception type
    // leaves the helper and fails the test.
    static void expectRaised(const std::function<void()>& call, const char* condition,
                             std::int32_t code) {
        try {
            call();
            ADD_FAILURE() << "not refused: " << condition;
        } catch (const Jt::StdException& error) {
            EXPECT_EQ(error.condition(), condition);
            EXPECT_EQ(error.code(), code);
        }
    }
    // Asks about the framebuffer that is bound for drawing, so the one under test has to be bound
    // first. The attach calls leave theirs bound, which is why the tests can ask straight after
    // them.
    GLint attachedName(GLenum attachment) {
        GLint name = 0;
        glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, attachment,
                                              GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME, &name);
        return name;
    }
    // The default asks for the drawing side only, as GL_FRAMEBUFFER_BINDING and
    // GL_DRAW_FRAMEBUFFER_BINDING are one and the same query. The reading side has to be named.
    GLint boundFramebuffer(GLenum binding = GL_FRAMEBUFFER_BINDING) {
        GLint name = 0;
        glGetIntegerv(binding, &name);
        return name;
    }
};

} // namespace

// Goes the whole way once: define, attach, validate, bind, draw, read back and return to the
// window.
TEST_F(Framebuffers, AColourTextureAndADepthRenderbufferAreDrawnIntoAndReadBack) {
    makeTexture(3, 32, 16);
    rc().defineFBO(1);
    rc().defineRBO(2, JT_PXLFMT_DEPTH_COMPONENT, JT_PXLDATA_TYPE_UNSIGNED_INT, Size{32, 16}, 0);
    EXPECT_TRUE(rc().isFBODefined(1));
    EXPECT_TRUE(rc().isRBODefined(2));
    GLint depthFormat = 0;
    // GL answers for the renderbuffer bound now, so this relies on defineRBO leaving its new one
    // bound.
    glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_INTERNAL_FORMAT, &depthFormat);
    EXPECT_EQ(depthFormat, GL_DEPTH_COMPONENT24);
    // A new framebuffer has no size. The first attachment gives it one, here 32 x 16 from the
    // texture.
    EXPECT_EQ(rc().group()._vvFBOSize.at(1), (Size{0, 0}));

    rc().attach2DTexToFBO(1, 3, JT_BUFFER_COLOR_ATTACHMENT0, 0);
    EXPECT_EQ(rc().group()._vvFBOSize.at(1), (Size{32, 16}));
    rc().attachRBOToFBO(1, 2, JT_BUFFER_DEPTH);
    const GLuint fboName = rc().group()._vFBOID.at(1);
    EXPECT_EQ(boundFramebuffer(), static_cast<GLint>(fboName));
    EXPECT_EQ(rc().boundFBO(), 1u);
    EXPECT_EQ(attachedName(GL_COLOR_ATTACHMENT0),
              static_cast<GLint>(rc().group()._vTexObjID.at(3)));
    EXPECT_EQ(attachedName(GL_DEPTH_ATTACHMENT), static_cast<GLint>(rc().group()._vRBOID.at(2)));
    rc().validateFBO(1);

    rc().bindFBO(1, FboViewport{0, 0, 32, 16}, drawAndRead);
    EXPECT_EQ(rc().width(), 32u);
    EXPECT_EQ(rc().height(), 16u);
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 32);
    // Cleared to blue, so a draw that missed the framebuffer would read back as neither red nor
    // green.
    rc().clearBuffers(JT_BUFFER_COLOR | JT_BUFFER_DEPTH, {0.0f, 0.0f, 1.0f, 1.0f});
    // A red triangle in front over the left half, a green one behind over everything: the
    // depth buffer keeps the red one.
    rc().setLightingEnable(false);
    // The red quad is drawn first. Without a working depth attachment the later green one would
    // cover it, and the pixel at x = 8 would be green.
    glBegin(GL_QUADS);
    glColor3f(1, 0, 0);
    for (auto [x, y] : {std::array{-1.0f, -1.0f}, {0.0f, -1.0f}, {0.0f, 1.0f}, {-1.0f, 1.0f}})
        glVertex3f(x, y, -0.5f);
    glColor3f(0, 1, 0);
    for (auto [x, y] : {std::array{-1.0f, -1.0f}, {1.0f, -1.0f}, {1.0f, 1.0f}, {-1.0f, 1.0f}})
        glVertex3f(x, y, 0.5f);
    glEnd();
    std::array<std::uint8_t, 8> pixels{};
    // Of the 32 columns, 8 lies in the left half and 24 in the right. The first read fills bytes 0
    // to 3 and the second bytes 4 to 7, so one comparison covers both.
    ASSERT_TRUE(rc().readPixels(8, 8, 1, 1, JT_BUFFER_BACK | JT_BUFFER_COLOR, JT_PXLFMT_RGBA,
                                JT_PXLDATA_TYPE_UNSIGNED_BYTE, pixels.data(), 4));
    ASSERT_TRUE(rc().readPixels(24, 8, 1, 1, JT_BUFFER_BACK | JT_BUFFER_COLOR, JT_PXLFMT_RGBA,
                                JT_PXLDATA_TYPE_UNSIGNED_BYTE, pixels.data() + 4, 4));
    EXPECT_EQ(pixels, (std::array<std::uint8_t, 8>{255, 0, 0, 255, 0, 255, 0, 255}));

    rc().bindFBO(0, FboViewport{0, 0, 64, 64}, drawAndRead);
    EXPECT_EQ(boundFramebuffer(), 0);
    EXPECT_EQ(rc().boundFBO(), 0u);
}

// Three different refusals: framebuffer 4 exists but has nothing attached, so its status is not
// complete; handle 0 is turned away before any lookup; handle 5 was not defined, so the lookup of
// its GL name gives 0.
TEST_F(Framebuffers, AnIncompleteFramebufferIsRefused) {
    rc().defineFBO(4);
    expectRaised([&] { rc().validateFBO(4); }, "status == 0x8CD5", 5);
    expectRaised([&] { rc().validateFBO(0); }, "hLqzFBO != 0", 1);
    expectRaised([&] { rc().validateFBO(5); }, "(uGLFBOID = pSGD->queryFBOID(hLqzFBO)) != 0", 5);
}

TEST_F(Framebuffers, AttachmentsKeepTheFirstSizeAndTheirTargets) {
    rc().defineFBO(1);
    rc().defineRBO(1, JT_PXLFMT_RGBA, JT_PXLDATA_TYPE_UNSIGNED_BYTE, Size{512, 512}, 0);
    makeTexture(2, 256, 256);
    // Colour attachments are consecutive bits, so shifting the first by 7 names attachment 7. The
    // framebuffer has no size yet and takes 512 x 512 from the renderbuffer.
    rc().attachRBOToFBO(1, 1, JT_BUFFER_COLOR_ATTACHMENT0 << 7);
    EXPECT_EQ(rc().group()._vvFBOSize.at(1), (Size{512, 512}));
    EXPECT_EQ(attachedName(GL_COLOR_ATTACHMENT7), static_cast<GLint>(rc().group()._vRBOID[1]));
    // The texture is 256 x 256 and the framebuffer already 512 x 512, so the sizes clash even
    // though attachment 0 is free.
    expectRaised([&] { rc().attach2DTexToFBO(1, 2, JT_BUFFER_COLOR_ATTACHMENT0, 0); },
                 "pSGD->_vvFBOSize[hLqzFBO] == pSGD->_vvTexSize[hTexObj]", 1);
    // 12288 translates to no GL attachment point, and that is refused although both handles are
    // good.
    expectRaised([&] { rc().attachRBOToFBO(1, 1, 12288); }, "eGLAttachPoint != 0", 1);
    expectRaised([&] { rc().attachRBOToFBO(1, 9, JT_BUFFER_DEPTH); },
                 "JtInt32(hLqzRBO) < pSGD->_vRBOID.length()", 1);
    expectRaised([&] { rc().attachCubemapTexToFBO(1, 2, JT_BUFFER_DEPTH, 0, 0); },
                 "(eBufTarg & JT_BUFFER_DEPTH ) == 0", 1);
    // Handle 0 detaches and resets the size, so another size fits afterwards.
    rc().attachRBOToFBO(1, 0, JT_BUFFER_COLOR_ATTACHMENT0 << 7);
    EXPECT_EQ(rc().group()._vvFBOSize.at(1), (Size{0, 0}));
    // This same call was refused above. With the size back at 0 x 0 the texture is the first
    // attachment again and sets 256 x 256.
    rc().attach2DTexToFBO(1, 2, JT_BUFFER_COLOR_ATTACHMENT0, 0);
    EXPECT_EQ(rc().group()._vvFBOSize.at(1), (Size{256, 256}));
}

TEST_F(Framebuffers, RenderbufferDefinitionsAreChecked) {
    // 16384 is still allowed and 16385 is not. The other axis may be as small as 1, but a negative
    // value is refused.
    rc().defineRBO(1, JT_PXLFMT_RGBA, JT_PXLDATA_TYPE_UNSIGNED_BYTE, Size{16384, 1}, 0);
    EXPECT_EQ(rc().group()._vvRBOSize.at(1), (Size{16384, 1}));
    expectRaised(
        [&] {
            rc().defineRBO(2, JT_PXLFMT_RGBA, JT_PXLDATA_TYPE_UNSIGNED_BYTE, Size{16385, 1}, 0);
        },
        "vSize[0] >= 0 && vSize[0] <= 16384", 1);
    expectRaised(
        [&] {
            rc().defineRBO(2, JT_PXLFMT_RGBA, JT_PXLDATA_TYPE_UNSIGNED_BYTE, Size{1, -1}, 0);
        },
        "vSize[1] >= 0 && vSize[1] <= 16384", 1);
    expectRaised(
        [&] {
            // The pair of format and type decides: depth with unsigned int is accepted in the
            // first test, depth with unsigned byte has no GL format.
            rc().defineRBO(2, JT_PXLFMT_DEPTH_COMPONENT, JT_PXLDATA_TYPE_UNSIGNED_BYTE, Size{4, 4},
                           0);
        },
        "eGLIntFmt != 0 && \"Unsupported OGL type/format combination\"", 1);
    expectRaised(
        [&] {
            // Handle 1 is taken by the definition at the top. A second definition is refused and
            // does not replace the first.
            rc().defineRBO(1, JT_PXLFMT_RGBA, JT_PXLDATA_TYPE_UNSIGNED_BYTE, Size{4, 4}, 0);
        },
        "pWSGD->queryRBOID(hLqzRBO) == 0", 5);
    expectRaised([&] { rc().defineFBO(0); }, "hLqzFBO > 0", 1);
    // The refused definitions for handle 2 have left no entry behind.
    EXPECT_FALSE(rc().isRBODefined(2));

    rc().defineRBO(3, JT_PXLFMT_DEPTH_AND_STENCIL, JT_PXLDATA_TYPE_UNSIGNED_INT, Size{8, 8}, 4);
    GLint samples = 0;
    GLint format = 0;
    glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_SAMPLES, &samples);
    glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_INTERNAL_FORMAT, &format);
    // GL may give more samples than the 4 asked for, so equality would depend on the driver.
    EXPECT_GE(samples, 4);
    EXPECT_EQ(format, GL_DEPTH24_STENCIL8);
}

TEST_F(Framebuffers, DeletionQueuesOnceAndDeleteAllStartsAfresh) {
    rc().defineFBO(2);
    rc().defineRBO(1, JT_PXLFMT_RGBA, JT_PXLDATA_TYPE_UNSIGNED_BYTE, Size{8, 8}, 0);
    rc().attachRBOToFBO(2, 1, JT_BUFFER_COLOR_ATTACHMENT0);
    // The GL names are noted now, because deleting clears the handles' slots and they are needed
    // to ask GL afterwards.
    const GLuint fboName = rc().group()._vFBOID[2];
    const GLuint rboName = rc().group()._vRBOID[1];
    rc().deleteFBO(2);
    // The second call must not queue the name again. GL may hand a deleted name out anew, and a
    // repeated delete would then hit another object.
    rc().deleteFBO(2);
    EXPECT_EQ(rc().group()._vFBOsToDelete, std::vector<std::uint32_t>{fboName});
    EXPECT_EQ(rc().group()._vvFBOSize[2], (Size{0, 0}));
    // Deletion only takes the framebuffer out of the tables; the GL object goes here.
    rc().processPendingDeletes();
    EXPECT_FALSE(glIsFramebuffer(fboName));

    rc().defineFBO(2);
    rc().attachRBOToFBO(2, 1, JT_BUFFER_COLOR_ATTACHMENT0);
    const GLuint second = rc().group()._vFBOID[2];
    // The attach call has left framebuffer 2 bound. Without that, the check of the record after
    // the deletion would prove nothing.
    ASSERT_EQ(rc().boundFBO(), 2u);
    // Unlike deleteFBO this deletes in GL at once, with no pending pass in between, and cuts the
    // table back to slot 0.
    rc().deleteAllFBO();
    EXPECT_FALSE(glIsFramebuffer(second));
    // GL fell back to the window's buffers, and so does the record.
    EXPECT_EQ(rc().boundFBO(), 0u);
    EXPECT_EQ(rc().group()._vFBOID, std::vector<std::uint32_t>{0});
    rc().defineFBO(2);
    EXPECT_EQ(rc().group()._vvFBOSize.at(2), (Size{0, 0}));

    // Renderbuffers differ: deleting them all empties the table at once but only queues the names,
    // so GL still knows this one until the pending deletes are processed.
    rc().deleteAllRBO();
    EXPECT_EQ(rc().group()._vRBOID, std::vector<std::uint32_t>{0});
    EXPECT_TRUE(glIsRenderbuffer(rboName));
    rc().processPendingDeletes();
    EXPECT_FALSE(glIsRenderbuffer(rboName));
}

TEST_F(Framebuffers, BindingSelectsTheTargetAndTheDefaultFramebuffer) {
    rc().defineFBO(1);
    rc().defineRBO(1, JT_PXLFMT_RGBA, JT_PXLDATA_TYPE_UNSIGNED_BYTE, Size{20, 10}, 0);
    rc().attachRBOToFBO(1, 1, JT_BUFFER_COLOR_ATTACHMENT0);
    // Attaching left framebuffer 1 bound. Going back to the window first makes sure the drawing
    // side is 0 when only the reading side is bound next.
    rc().bindFBO(0, FboViewport{0, 0, 64, 64}, drawAndRead);
    const GLint name = static_cast<GLint>(rc().group()._vFBOID[1]);

    rc().bindFBO(1, FboViewport{0, 0, 20, 10}, DaRIRRenderContext::JT_FBO_READ);
    EXPECT_EQ(boundFramebuffer(GL_READ_FRAMEBUFFER_BINDING), name);
    EXPECT_EQ(boundFramebuffer(GL_DRAW_FRAMEBUFFER_BINDING), 0);
    rc().bindFBO(1, FboViewport{0, 0, 20, 10}, DaRIRRenderContext::JT_FBO_DRAW);
    EXPECT_EQ(boundFramebuffer(GL_DRAW_FRAMEBUFFER_BINDING), name);

    // With a default framebuffer object, handle 0 binds it with its size.
    rc().bindFBO(0, FboViewport{0, 0, 64, 64}, drawAndRead);
    // From here on handle 0 stands for framebuffer 1, and the record says 1, not 0. Setting it
    // back to 0 below gives handle 0 its usual meaning.
    rc().setDefaultFBO(1);
    rc().bindFBO(0, FboViewport{0, 0, 20, 10}, drawAndRead);
    EXPECT_EQ(boundFramebuffer(), name);
    EXPECT_EQ(rc().boundFBO(), 1u);
    EXPECT_EQ(rc().width(), 20u);
    rc().setDefaultFBO(0);

    // Framebuffer 2 is defined but has no attachment, so its size is still 0 x 0 and binding it is
    // refused.
    rc().defineFBO(2);
    expectRaised(
        [&] {
            rc().bindFBO(2, FboViewport{0, 0, 1, 1}, drawAndRead);
        },
        "vSize[0] != 0", 5);
}

TEST_F(Framebuffers, BindingTheWindowBeforeAnyFramebufferTakesTheContextsSize) {
    // A viewport other than the expected one, so that the 64 read below can only come from the
    // bind.
    rc().setViewport(FboViewport{0, 0, 8, 8});
    rc().bindFBO(0, FboViewport{0, 0, 64, 64}, drawAndRead);
    EXPECT_EQ(rc().boundFBO(), 0u);
    EXPECT_EQ(rc().width(), 64u);
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[3], 64);
    // A handle past the table binds nothing.
    rc().bindFBO(7, FboViewport{0, 0, 1, 1}, drawAndRead);
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[3], 64);
}
