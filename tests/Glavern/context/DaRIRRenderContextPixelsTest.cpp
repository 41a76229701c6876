/*
 * Clears, writes, reads, copies and blits pixels through a render context on a live GL, and checks
 * the framebuffer and the read and draw buffer selection afterwards. The fixture turns the depth
 * test off and sets a 64 x 64 viewport with a projection in which one unit is one pixel, so
 * positions handed to the context are window pixels. Calls that must fail run through
 * keptCondition, which returns the text of the broken condition. Several tests change GL state
 * directly before a call, to see whether the call overrides that state, restores it or leaves it
 * alone.
 */
#include "Glavern/context/SharedGroupGAPIData.h"
#include "tests/Glavern/context/GlRenderContext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace {

using PixelsViewport = JtRenderContext::Viewport;
constexpr JtAccBuffOp accumAdd{4};
constexpr JtAccBuffOp accumMult{5};
constexpr JtPixelFormat pixelsLum = JT_PXLFMT_LUM;

class Pixels : public GlRenderContextTest {
protected:
    void SetUp() override {
        GlRenderContextTest::SetUp();
        // Pixels written go through the depth test, which configuration switches on.
        rc().setDepthEnable(false);
        glDrawBuffer(GL_BACK);
        glReadBuffer(GL_BACK);
        glViewport(0, 0, 64, 64);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0, 64, 0, 64, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
    }
    // Reads with GL directly, from whatever framebuffer and read buffer are current, so that what
    // the context writes is judged without its own readPixels.
    std::array<std::uint8_t, 4> pixelAt(int x, int y) {
        std::array<std::uint8_t, 4> pixel{};
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel.data());
        return pixel;
    }
    GLint glInt(GLenum name) {
        GLint value = 0;
        glGetIntegerv(name, &value);
        return value;
    }
    // The condition of the report the call kept, empty when it kept none.
    template <class Call> std::string keptCondition(Call call) {
        KeptErrors kept;
        // The call has to return false as well as leave a report, so a check that reports but lets
        // the call succeed fails here.
        EXPECT_FALSE(call());
        const auto error = JtErrorState::takeLastError();
        return error ? error->condition() : std::string();
    }
};

} // namespace

TEST_F(Pixels, EachBufferBitClearsItsBufferWithTheColour) {
    // The starting values differ from those used below (depth 0.25 against 0.75, stencil 0 against
    // 1, transparent black against red), so the effect of each clear can be told apart.
    glClearDepth(0.25);
    glClearStencil(0);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    // Raised so that the depth-only clear has a flag to drop: that clear is given red, and
    // clearColorSent is expected to be false after it.
    rc().markClearColorSent();

    rc().setDepthClearValue(0.75f);
    // With a closed mask glClear would leave the stencil alone. The stencil clear has to open it,
    // and the write mask is then expected to read 1.
    glStencilMask(0);
    glClearStencil(1);
    rc().clearBuffers(JT_BUFFER_DEPTH, {1.0f, 0.0f, 0.0f, 1.0f});
    EXPECT_EQ(pixelAt(5, 5), (std::array<std::uint8_t, 4>{0, 0, 0, 0}));
    float depth = 0;
    glReadPixels(5, 5, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
    EXPECT_NEAR(depth, 0.75f, 1e-5f);
    EXPECT_FALSE(rc().clearColorSent());

    rc().clearBuffers(JT_BUFFER_STENCIL, {1.0f, 0.0f, 0.0f, 1.0f});
    std::uint8_t stencil = 0;
    glReadPixels(5, 5, 1, 1, GL_STENCIL_INDEX, GL_UNSIGNED_BYTE, &stencil);
    EXPECT_EQ(stencil, 1);
    EXPECT_EQ(glInt(GL_STENCIL_WRITEMASK), 1);

    // Colour writes are closed both in GL and in the context, yet the colour clear must still
    // land, and depth must stay at 0.75.
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    rc().setColorMask(false, false, false, false);
    rc().clearBuffers(JT_BUFFER_COLOR, {0.0f, 1.0f, 0.0f, 1.0f});
    EXPECT_EQ(pixelAt(5, 5), (std::array<std::uint8_t, 4>{0, 255, 0, 255}));
    glReadPixels(5, 5, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
    EXPECT_NEAR(depth, 0.75f, 1e-5f);

    // No buffer bit: the colour is set, nothing cleared.
    rc().clearBuffers(JT_BUFFER_BACK, {0.0f, 0.0f, 1.0f, 1.0f});
    EXPECT_EQ(pixelAt(5, 5), (std::array<std::uint8_t, 4>{0, 255, 0, 255}));
    std::array<float, 4> clearColor{};
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clearColor.data());
    EXPECT_EQ(clearColor, (std::array<float, 4>{0.0f, 0.0f, 1.0f, 1.0f}));
}

TEST_F(Pixels, PixelsWrittenInOneFormatAreReadInOthers) {
    rc().clearBuffers(JT_BUFFER_COLOR, {0.0f, 0.0f, 0.0f, 0.0f});
    // Rows run upwards as in GL: red and green at y = 20, then blue and (51, 102, 153, 204) at y =
    // 21. The single-pixel read at (11, 21) therefore gets the last of the four.
    const std::array<std::uint8_t, 2 * 2 * 4> rgba{255, 0, 0,   255, 0,  255, 0,   255,
                                                   0,   0, 255, 255, 51, 102, 153, 204};
    ASSERT_TRUE(rc().writePixels({10, 20, 0}, 2, 2, JT_BUFFER_BACK | JT_BUFFER_COLOR,
                                 JT_PXLFMT_RGBA, JT_PXLDATA_TYPE_UNSIGNED_BYTE, rgba.data()));
    EXPECT_EQ(rc().drawBufferWord(), JT_BUFFER_BACK | JT_BUFFER_COLOR);

    std::array<std::uint8_t, 2 * 2 * 4> bytes{};
    ASSERT_TRUE(rc().readPixels(10, 20, 2, 2, JT_BUFFER_BACK | JT_BUFFER_COLOR, JT_PXLFMT_RGBA,
                                JT_PXLDATA_TYPE_UNSIGNED_BYTE, bytes.data(), 16));
    EXPECT_EQ(bytes, rgba);
    EXPECT_EQ(glInt(GL_READ_BUFFER), GL_BACK);

    // The capacity passed to readPixels counts components, not bytes: 2 * 2 pixels of 3 floats
    // give 12, although they fill 48 bytes.
    std::array<float, 2 * 2 * 3> floats{};
    ASSERT_TRUE(rc().readPixels(10, 20, 2, 2, JT_BUFFER_BACK | JT_BUFFER_COLOR, JT_PXLFMT_RGB,
                                JT_PXLDATA_TYPE_FLOAT, floats.data(), 12));
    // Index 0 is the red of the first pixel and index 4 (3 + 1) the green of the second. Indices 9
    // and 11 are the red and blue of the fourth: 51 / 255 = 0.2 and 153 / 255 = 0.6.
    EXPECT_FLOAT_EQ(floats[0], 1.0f);
    EXPECT_FLOAT_EQ(floats[4], 1.0f);
    EXPECT_NEAR(floats[9], 0.2f, 1e-3f);
    EXPECT_NEAR(floats[11], 0.6f, 1e-3f);

    std::array<std::uint16_t, 4> shorts{};
    ASSERT_TRUE(rc().readPixels(11, 21, 1, 1, JT_BUFFER_BACK | JT_BUFFER_COLOR, JT_PXLFMT_RGBA,
                                JT_PXLDATA_TYPE_UNSIGNED_SHORT, shorts.data(), 4));
    // Widening from 8 to 16 bits multiplies by 65535 / 255 = 257, so 51 becomes 13107.
    EXPECT_EQ(shorts, (std::array<std::uint16_t, 4>{51 * 257, 102 * 257, 153 * 257, 204 * 257}));

    // Written as floats, read as bytes.
    const std::array<float, 3> white{1.0f, 1.0f, 1.0f};
    ASSERT_TRUE(rc().writePixels({30, 30, 0}, 1, 1, JT_BUFFER_BACK | JT_BUFFER_COLOR, JT_PXLFMT_RGB,
                                 JT_PXLDATA_TYPE_FLOAT, white.data()));
    EXPECT_EQ(pixelAt(30, 30), (std::array<std::uint8_t, 4>{255, 255, 255, 255}));
    std::uint8_t luminance = 0;
    ASSERT_TRUE(rc().readPixels(30, 30, 1, 1, JT_BUFFER_BACK | JT_BUFFER_COLOR, pixelsLum,
                                JT_PXLDATA_TYPE_UNSIGNED_BYTE, &luminance, 1));
    EXPECT_EQ(luminance, 255);
}

TEST_F(Pixels, RowsThatAreNoMultipleOfFourBytesFitAnExactlySizedBuffer) {
    // Five RGB pixels make rows of 15 bytes, which GL pads to 16 by default.
    rc().clearBuffers(JT_BUFFER_COLOR, {0.0f, 0.0f, 0.0f, 0.0f});
    const std::array<std::uint8_t, 5 * 2 * 3> rgb{
        10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120, 130, 140, 150, //
        15, 25, 35, 45, 55, 65, 75, 85, 95, 105, 115, 125, 135, 145, 155};
    // Tight rows are set by hand here, so that the upload is right whatever writePixels does about
    // alignment and the test turns on the read alone.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    ASSERT_TRUE(rc().writePixels({3, 4, 0}, 5, 2, JT_BUFFER_BACK | JT_BUFFER_COLOR, JT_PXLFMT_RGB,
                                 JT_PXLDATA_TYPE_UNSIGNED_BYTE, rgb.data()));
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // An alignment of 8 would start the second row at byte 16 instead of 15 and end it at byte 31,
    // past the capacity of 30. The read has to pack tightly and then put the 8 back, which the
    // last check confirms.
    glPixelStorei(GL_PACK_ALIGNMENT, 8);
    // The bytes past the capacity are a guard that must stay untouched.
    constexpr std::uint8_t guard = 0xA5;
    std::vector<std::uint8_t> buffer(rgb.size() + 8, guard);
    // The capacity passed is 30, the pixel bytes alone, while the vector holds 38.
    ASSERT_TRUE(rc().readPixels(3, 4, 5, 2, JT_BUFFER_BACK | JT_BUFFER_COLOR, JT_PXLFMT_RGB,
                                JT_PXLDATA_TYPE_UNSIGNED_BYTE, buffer.data(),
                                static_cast<std::int32_t>(rgb.size())));
    EXPECT_TRUE(std::equal(rgb.begin(), rgb.end(), buffer.begin()));
    EXPECT_EQ(std::count(buffer.begin() + rgb.size(), buffer.end(), guard), 8);
    EXPECT_EQ(glInt(GL_PACK_ALIGNMENT), 8);
}

TEST_F(Pixels, RowsThatAreNoMultipleOfFourBytesAreWrittenFromAnExactlySizedBuffer) {
    // Five RGB pixels make rows of 15 bytes; GL's default unpack alignment would read 16.
    rc().clearBuffers(JT_BUFFER_COLOR, {0.0f, 0.0f, 0.0f, 0.0f});
    const std::array<std::uint8_t, 5 * 2 * 3> rgb{
        10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120, 130, 140, 150, //
        15, 25, 35, 45, 55, 65, 75, 85, 95, 105, 115, 125, 135, 145, 155};
    // With this alignment GL would take the second row from byte 16, shifting its values by one
    // and reading past the 30-byte array. The write must unpack tightly and still leave the
    // caller's 4 in place.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    ASSERT_TRUE(rc().writePixels({3, 4, 0}, 5, 2, JT_BUFFER_BACK | JT_BUFFER_COLOR, JT_PXLFMT_RGB,
                                 JT_PXLDATA_TYPE_UNSIGNED_BYTE, rgb.data()));
    EXPECT_EQ(glInt(GL_UNPACK_ALIGNMENT), 4);
    std::array<std::uint8_t, 5 * 2 * 3> read{};
    ASSERT_TRUE(rc().readPixels(3, 4, 5, 2, JT_BUFFER_BACK | JT_BUFFER_COLOR, JT_PXLFMT_RGB,
                                JT_PXLDATA_TYPE_UNSIGNED_BYTE, read.data(),
                                static_cast<std::int32_t>(read.size())));
    EXPECT_EQ(read, rgb);
}

TEST_F(Pixels, ReadingChecksItsArgumentsInOrder) {
    std::vector<std::uint8_t> buffer(300);
    const std::uint32_t back = JT_BUFFER_BACK | JT_BUFFER_COLOR;
    // 10 * 10 RGB pixels need 300 components, so 299 is refused and 300, in the call after this
    // one, is accepted.
    EXPECT_EQ(keptCondition([&] {
                  return rc().readPixels(0, 0, 10, 10, back, JT_PXLFMT_RGB,
                                         JT_PXLDATA_TYPE_UNSIGNED_BYTE, buffer.data(), 299);
              }),
              "( uPixelFormat!=JT_PXLFMT_RGB || cImageBufferSize>=nPixels*3 ) && ( "
              "uPixelFormat!=JT_PXLFMT_RGBA || cImageBufferSize>=nPixels*4 ) && ( "
              "uPixelFormat!=JT_PXLFMT_LUMA || cImageBufferSize>=nPixels*2 ) && ( "
              "cImageBufferSize>=nPixels )");
    EXPECT_TRUE(rc().readPixels(0, 0, 10, 10, back, JT_PXLFMT_RGB, JT_PXLDATA_TYPE_UNSIGNED_BYTE,
                                buffer.data(), 300));
    EXPECT_EQ(keptCondition([&] {
                  return rc().readPixels(0, 0, 1, 1, back, JT_PXLFMT_RGB,
                                         JT_PXLDATA_TYPE_UNSIGNED_BYTE, nullptr, 3);
              }),
              "pImage != 0");
    // Front and back together are refused, because a read has a single source buffer.
    EXPECT_EQ(keptCondition([&] {
                  return rc().readPixels(0, 0, 1, 1, JT_BUFFER_FRONT | JT_BUFFER_BACK | 0x10,
                                         JT_PXLFMT_RGB, JT_PXLDATA_TYPE_UNSIGNED_BYTE,
                                         buffer.data(), 3);
              }),
              "(uBufferType & (JT_BUFFER_FRONT | JT_BUFFER_BACK)) != (JT_BUFFER_FRONT | "
              "JT_BUFFER_BACK)");
    // The word names a side but no colour, depth, stencil or accumulation bit, so there is nothing
    // to read.
    EXPECT_EQ(keptCondition([&] {
                  return rc().readPixels(0, 0, 1, 1, JT_BUFFER_BACK, JT_PXLFMT_RGB,
                                         JT_PXLDATA_TYPE_UNSIGNED_BYTE, buffer.data(), 3);
              }),
              "(uBufferType & (JT_BUFFER_COLOR_MASK | JT_BUFFER_DEPTH | JT_BUFFER_STENCIL | "
              "JT_BUFFER_ACCUM)) != 0");
    // 0x0500 is GL_INVALID_ENUM. A format or data type with no GL counterpart is turned into that
    // value, and the condition then stops the read before GL sees it. The data type call below
    // uses a valid format, so that the format check does not answer first.
    EXPECT_EQ(keptCondition([&] {
                  return rc().readPixels(0, 0, 1, 1, back, JtPixelFormat{99},
                                         JT_PXLDATA_TYPE_UNSIGNED_BYTE, buffer.data(), 3);
              }),
              "GLpixelFormat != 0x0500");
    EXPECT_EQ(keptCondition([&] {
                  return rc().readPixels(0, 0, 1, 1, back, JT_PXLFMT_RGB, JtPixelDataType{42},
                                         buffer.data(), 3);
              }),
              "GLpixelDataType != 0x0500");
    // A negative size is no way around the capacity.
    EXPECT_NE(keptCondition([&] {
                  // Multiplied out, -10 * 10 * 3 gives -300, which would pass a plain comparison
                  // with the capacity of 3. Any reported condition will do here, so the test does
                  // not fix which check refuses the size.
                  return rc().readPixels(0, 0, -10, 10, back, JT_PXLFMT_RGB,
                                         JT_PXLDATA_TYPE_UNSIGNED_BYTE, buffer.data(), 3);
              }),
              "");
}

TEST_F(Pixels, TheReadBufferMustFitTheDrawablesConfiguration) {
    // The test's drawable is double-buffered mono.
    EXPECT_TRUE(rc().setReadBuffer(JT_BUFFER_BACK | JT_BUFFER_COLOR));
    EXPECT_EQ(glInt(GL_READ_BUFFER), GL_BACK);
    // On a mono drawable the left bit is refused: the side must be front alone or back alone.
    EXPECT_EQ(keptCondition([&] {
                  return rc().setReadBuffer(JT_BUFFER_BACK | JT_BUFFER_LEFT | JT_BUFFER_COLOR);
              }),
              "(uBuffers0 == JT_BUFFER_FRONT) || (uBuffers0 == JT_BUFFER_BACK )");
    // Naming a side without the colour bit is refused as well, unlike in setDrawBuffer, which
    // remembers such a word.
    EXPECT_EQ(keptCondition([&] { return rc().setReadBuffer(JT_BUFFER_FRONT); }),
              "(uBuffers & (JT_BUFFER_FRONT | JT_BUFFER_BACK | JT_BUFFER_LEFT | JT_BUFFER_RIGHT "
              ")) == 0");
    // Refused words are not remembered, so the word of the first, accepted call still stands.
    EXPECT_EQ(rc().readBufferWord(), JT_BUFFER_BACK | JT_BUFFER_COLOR);
}

TEST_F(Pixels, ADrawBufferWithoutColourIsOnlyRemembered) {
    // GL is pointed at the front buffer directly, so a setDrawBuffer call that reached it would
    // show as GL_BACK.
    glDrawBuffer(GL_FRONT);
    rc().setDrawBuffer(JT_BUFFER_BACK);
    EXPECT_EQ(glInt(GL_DRAW_BUFFER), GL_FRONT);
    EXPECT_EQ(rc().drawBufferWord(), JT_BUFFER_BACK);
    rc().setDrawBuffer(JT_BUFFER_BACK | JT_BUFFER_COLOR);
    EXPECT_EQ(glInt(GL_DRAW_BUFFER), GL_BACK);
}

TEST_F(Pixels, SeveralDrawBuffersGoToTheirAttachments) {
    // No bindFBO call follows, so the draw buffer checks rest on framebuffer 1 being bound once
    // the renderbuffer is attached.
    rc().defineFBO(1);
    rc().defineRBO(1, JT_PXLFMT_RGBA, JT_PXLDATA_TYPE_UNSIGNED_BYTE, {8, 8}, 0);
    rc().attachRBOToFBO(1, 1, JT_BUFFER_COLOR_ATTACHMENT0);
    // Each attachment has its own bit: 0x1000 selects attachment 0 and 0x4000, two bits higher,
    // attachment 2. The word 0x10 names no attachment and its slot becomes GL_NONE.
    const std::array<std::uint32_t, 3> words{0x1000, 0x4000, 0x10};
    rc().setDrawBuffers(3, words.data());
    EXPECT_EQ(glInt(GL_DRAW_BUFFER0), GL_COLOR_ATTACHMENT0);
    EXPECT_EQ(glInt(GL_DRAW_BUFFER1), GL_COLOR_ATTACHMENT2);
    EXPECT_EQ(glInt(GL_DRAW_BUFFER2), GL_NONE);
    // After a list, the single draw buffer word reads 0 rather than one of the three words.
    EXPECT_EQ(rc().drawBufferWord(), 0u);
}

TEST_F(Pixels, ABlitScalesTheSourceFramebufferIntoTheWindow) {
    rc().defineFBO(1);
    rc().defineRBO(1, JT_PXLFMT_RGBA, JT_PXLDATA_TYPE_UNSIGNED_BYTE, {4, 4}, 0);
    rc().attachRBOToFBO(1, 1, JT_BUFFER_COLOR_ATTACHMENT0);
    // Framebuffer 1 is bound for reading and drawing to be filled with magenta. The window then
    // replaces it for drawing only, which leaves it as the source of the blit.
    rc().bindFBO(1, PixelsViewport{0, 0, 4, 4}, DaRIRRenderContext::JT_FBO_READ_DRAW);
    rc().clearBuffers(JT_BUFFER_COLOR, {1.0f, 0.0f, 1.0f, 1.0f});
    rc().bindFBO(0, PixelsViewport{0, 0, 64, 64}, DaRIRRenderContext::JT_FBO_DRAW);
    rc().clearBuffers(JT_BUFFER_COLOR, {0.0f, 0.0f, 0.0f, 1.0f});
    // _vFBOID is indexed by the context's own handle and holds the GL name, so binding 1 need not
    // mean GL framebuffer 1.
    ASSERT_EQ(glInt(GL_READ_FRAMEBUFFER_BINDING), static_cast<GLint>(rc().group()._vFBOID[1]));

    // The target rectangle comes before the source: 4 x 4 pixels are stretched to 16 x 16 at (16,
    // 16).
    ASSERT_TRUE(rc().blitPixels(16, 16, 16, 16, 0, 0, 4, 4, JT_BUFFER_COLOR));
    // pixelAt reads the bound read framebuffer, which is still the blit's source, so the window
    // has to be bound first.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // The target spans pixels 16 to 31 both ways: (20, 30) lies inside, while (33, 20) is past its
    // right edge and keeps the black of the clear.
    EXPECT_EQ(pixelAt(20, 30), (std::array<std::uint8_t, 4>{255, 0, 255, 255}));
    EXPECT_EQ(pixelAt(33, 20), (std::array<std::uint8_t, 4>{0, 0, 0, 255}));

    // Two separate refusals: a bit outside the supported set, and a word with no supported bit in
    // it.
    EXPECT_EQ(
        keptCondition([&] { return rc().blitPixels(0, 0, 1, 1, 0, 0, 1, 1, JT_BUFFER_ACCUM); }),
        "(uBufferType & ~uSupportedTypes) == 0");
    EXPECT_EQ(keptCondition([&] { return rc().blitPixels(0, 0, 1, 1, 0, 0, 1, 1, 0); }),
              "(uBufferType & uSupportedTypes) != 0");
}

TEST_F(Pixels, CopyingMovesPixelsAndRestoresTheMatrices) {
    rc().clearBuffers(JT_BUFFER_COLOR, {0.0f, 0.0f, 0.0f, 1.0f});
    const std::array<std::uint8_t, 4> green{0, 255, 0, 255};
    rc().writePixels({3, 4, 0}, 1, 1, JT_BUFFER_BACK | JT_BUFFER_COLOR, JT_PXLFMT_RGBA,
                     JT_PXLDATA_TYPE_UNSIGNED_BYTE, green.data());
    // The fixture's pixel projection is dropped and the model view shifted. Under these matrices
    // (40, 50) lies far outside the visible -1 to 1, so the copy has to use matrices of its own
    // and then bring these back.
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glTranslatef(0.5f, 0, 0);
    // As with the blit, the target position comes first and the source (3, 4) second.
    ASSERT_TRUE(rc().copyPixels(40, 50, 3, 4, 1, 1, JT_BUFFER_COLOR));
    EXPECT_EQ(pixelAt(40, 50), green);
    EXPECT_EQ(glInt(GL_MATRIX_MODE), GL_MODELVIEW);
    std::array<float, 16> modelView{};
    glGetFloatv(GL_MODELVIEW_MATRIX, modelView.data());
    // GL matrices are stored by column, so element 12 is the x translation set above.
    EXPECT_FLOAT_EQ(modelView[12], 0.5f);
}

TEST_F(Pixels, AccumulationChecksTheFactorOfAProduct) {
    EXPECT_EQ(keptCondition([&] { return rc().accum(accumMult, JT_BUFFER_ACCUM, 1.5f); }),
              "fParam >= -1.0f && fParam <= 1.0f");
    // The factor refused for the product passes for the sum, so the range of -1 to 1 does not bind
    // this operation.
    EXPECT_TRUE(rc().accum(accumAdd, JT_BUFFER_ACCUM, 1.5f));
    EXPECT_TRUE(rc().accum(JtAccBuffOp{9}, JT_BUFFER_ACCUM, 0.0f));
}

TEST_F(Pixels, TheBufferWordNamesColourAttachmentsWhileAFramebufferIsBound) {
    rc().setDrawBuffer(JT_BUFFER_BACK | JT_BUFFER_COLOR);
    EXPECT_EQ(glInt(GL_DRAW_BUFFER), GL_BACK);
    rc().defineFBO(1);
    rc().defineRBO(1, JT_PXLFMT_RGBA, JT_PXLDATA_TYPE_UNSIGNED_BYTE, {4, 4}, 0);
    rc().attachRBOToFBO(1, 1, JT_BUFFER_COLOR_ATTACHMENT0);
    // Attachment 0 is the default draw buffer of a new framebuffer object, so it is taken away
    // first; finding it again then shows that setDrawBuffer chose it.
    glDrawBuffer(GL_NONE);
    // Front and back are window buffers and mean nothing to a framebuffer object, so a word that
    // names the front buffer ends at attachment 0.
    rc().setDrawBuffer(JT_BUFFER_FRONT | JT_BUFFER_COLOR);
    EXPECT_EQ(glInt(GL_DRAW_BUFFER), GL_COLOR_ATTACHMENT0);
}
