/*
 * Checks how texture images move into and out of GL: uploads, read-back, proxy size queries,
 * copies from the frame buffer, and the conditions under which bad arguments are refused. A
 * JtImageDescriptor only points at its pixels, so the tests keep the buffers alive across the
 * calls. After an upload they compare two views, what GL reports for the bound texture and the
 * size that the group records under the texture's handle. Tests of the size limit set
 * JT_MAX_TEXTURESIZE first and then make a context of their own on the same GL context, so plain
 * GL calls see its textures too.
 */
#include "Glavern/context/SharedGroupGAPIData.h"
#include "platform/jt/JtImage.h"
#include "tests/Glavern/context/GlRenderContext.h"
#include "tests/support/ScopedEnvironmentVariable.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr JtTexType texImages1D{1};
constexpr JtTexType texImages2D{2};
constexpr JtTexType texImages3D{3};
constexpr JtTexType texImagesCube{5};
constexpr JtTexType texImagesDepth{6};
// setTexImage refuses this type as invalid, and the test of bad arguments relies on that.
constexpr JtTexType texImagesBuffer{42};
constexpr JtTexIntCompression texImagesUnsized{0};
constexpr JtTexBorderMode texImagesNoBorder{0};
// Passed as the buffer to copy from, and expected back unchanged from readBufferWord after a copy.
constexpr std::uint32_t texImagesBackColor = JT_BUFFER_BACK | JT_BUFFER_COLOR;

// Describes an image of one level. The pixels stay the caller's and must outlive the use of the
// layout. Null gives a layout without data, which is enough for a proxy query or for asking
// levelBytes how large the pixels have to be.
JtImageDescriptor texImageLayout(JtPixelFormat format, JtPixelDataType type, std::uint16_t width,
                                 std::uint16_t height, const void* pixels = nullptr) {
    JtImageDescriptor layout;
    layout.ePxlFmt = format;
    layout.eDataType = type;
    layout.width = width;
    layout.height = height;
    layout.nLevels = 1;
    layout.apLevelData[0] = pixels;
    return layout;
}

// The condition of the toolkit error the call raises, empty when it raises none.
template <class Call> std::string raisedCondition(Call call) {
    // An empty result means that nothing was raised and so equals none of the expected conditions.
    // Exceptions of other types pass through and fail the test by themselves.
    try {
        call();
    } catch (const Jt::StdException& error) {
        return error.condition();
    }
    return {};
}

class TexImages : public GlRenderContextTest {
protected:
    // Reads level 0 of a 2-D texture into an image of the given format, type and size, which must
    // match the texture's size because getTexImage refuses any other. The bytes are copied out,
    // since the image ends with the function.
    std::vector<std::byte> readBack(std::uint32_t handle, JtPixelFormat format,
                                    JtPixelDataType type, std::uint16_t width,
                                    std::uint16_t height) {
        JtImage image;
        EXPECT_TRUE(image.allocateImage(format, type, width, height));
        rc().getTexImage(handle, texImages2D, image);
        const auto* bytes = static_cast<const std::byte*>(image.levelBuffer(0));
        return {bytes, bytes + image.levelBufferBytes(0)};
    }
    // Asks about the texture bound to the target on the active unit, so it has to follow a call
    // that bound the texture there. GL reports 0 for a level without storage, and the tests use a
    // width of 0 to show that a level was not uploaded.
    GLint levelParameter(GLenum target, GLint level, GLenum name) {
        GLint value = 0;
        glGetTexLevelParameteriv(target, level, name, &value);
        return value;
    }
    DaRIRRenderContext::SharedGroupGAPIData::TexSize recordedSize(std::uint32_t handle) {
        return rc().group()._vvTexSize.at(handle);
    }
};

// The bytes of width × height pixels that every format of the case stores exactly.
struct RoundTripCase {
    const char* name;
    JtPixelFormat format;
    JtPixelDataType type;
    // The argument is the number of bytes in the level, not of pixels; the generators divide it by
    // the size of their element.
    std::vector<std::byte> (*pixels)(std::size_t count);
};

// Copies the values in the host's byte order, which is how GL reads client memory by default. T
// must be trivially copyable.
template <typename T> std::vector<std::byte> asBytes(const std::vector<T>& values) {
    std::vector<std::byte> bytes(values.size() * sizeof(T));
    std::memcpy(bytes.data(), values.data(), bytes.size());
    return bytes;
}

// The step of 37 is odd, so the bytes run through all 256 values before one repeats: 11, 48, 85,
// and at i = 7 the sum 270 wraps to 14. Swapped, shifted or lost bytes therefore show up in a
// comparison.
std::vector<std::byte> patternBytes(std::size_t count) {
    std::vector<std::byte> bytes(count);
    for (std::size_t i = 0; i < count; ++i)
        bytes[i] = static_cast<std::byte>(i * 37 + 11);
    return bytes;
}

// Runs from -0.25 to 0.75 in steps of 1/8, so i = 3 gives 0.125. These values are exact in binary
// floating point and survive storage at lower precision, and the negative ones would reveal a
// clamp to the range 0 to 1.
std::vector<std::byte> eighths(std::size_t count) {
    std::vector<float> values(count / sizeof(float));
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = static_cast<float>(i % 9) / 8.0f - 0.25f;
    return asBytes(values);
}

// Sixteenths from 0 to 1, so i = 8 gives 0.5. They stay within the range of depth values, where
// clamping changes nothing, and are exact in binary.
std::vector<std::byte> depths(std::size_t count) {
    std::vector<float> values(count / sizeof(float));
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = static_cast<float>(i % 17) / 16.0f;
    return asBytes(values);
}

std::vector<std::byte> halfEighths(std::size_t count) {
    // 0, 1/8, ... 1 as half floats.
    constexpr std::array<std::uint16_t, 9> halves = {0x0000, 0x3000, 0x3400, 0x3600, 0x3800,
                                                     0x3900, 0x3A00, 0x3B00, 0x3C00};
    // A half float has 5 exponent bits, biased by 15, above 10 bits of fraction. 0x3600 has
    // exponent 13 and a fraction of one half, so it is 1.5 / 4 = 3/8, the fourth entry.
    std::vector<std::uint16_t> values(count / 2);
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = halves[i % halves.size()];
    return asBytes(values);
}

// A float depth, then 24 unused bits below 8 bits of stencil.
std::vector<std::byte> floatDepthStencil(std::size_t count) {
    std::vector<std::uint32_t> words(count / 4);
    // Each pixel takes two words, so i is even: the depths run 0, 0.5, 1, 0.25, 0.75 for i = 0, 2,
    // 4, 6, 8. The condition on i + 1 keeps an odd word count from writing past the end.
    for (std::size_t i = 0; i + 1 < words.size(); i += 2) {
        const float depth = static_cast<float>(i % 5) / 4.0f;
        std::memcpy(&words[i], &depth, sizeof depth);
        // The stencil value stays below 256, so the upper 24 bits are 0. They have to come back as
        // 0 too, because whole words are compared.
        words[i + 1] = static_cast<std::uint32_t>(i * 13 % 256);
    }
    return asBytes(words);
}

} // namespace

TEST_F(TexImages, EachFormatOfTheConversionTableComesBackByteForByte) {
    const RoundTripCase cases[] = {
        {"RGB bytes", JT_PXLFMT_RGB, JT_PXLDATA_TYPE_UNSIGNED_BYTE, patternBytes},
        {"RGBA bytes", JT_PXLFMT_RGBA, JT_PXLDATA_TYPE_UNSIGNED_BYTE, patternBytes},
        {"luminance bytes", JT_PXLFMT_LUM, JT_PXLDATA_TYPE_UNSIGNED_BYTE, patternBytes},
        {"luminance-alpha bytes", JT_PXLFMT_LUMA, JT_PXLDATA_TYPE_UNSIGNED_BYTE, patternBytes},
        {"RGBA shorts", JT_PXLFMT_RGBA, JT_PXLDATA_TYPE_UNSIGNED_SHORT, patternBytes},
        {"RGB floats", JT_PXLFMT_RGB, JT_PXLDATA_TYPE_FLOAT, eighths},
        {"RGBA floats", JT_PXLFMT_RGBA, JT_PXLDATA_TYPE_FLOAT, eighths},
        {"RGBA half floats", JT_PXLFMT_RGBA, JT_PXLDATA_TYPE_HALF_FLOAT, halfEighths},
        {"RGB half floats", JT_PXLFMT_RGB, JT_PXLDATA_TYPE_HALF_FLOAT, halfEighths},
        {"16-bit depth", JT_PXLFMT_DEPTH_COMPONENT, JT_PXLDATA_TYPE_UNSIGNED_SHORT, patternBytes},
        {"float depth", JT_PXLFMT_DEPTH_COMPONENT, JT_PXLDATA_TYPE_FLOAT, depths},
        {"packed depth and stencil", JT_PXLFMT_DEPTH_AND_STENCIL, JT_PXLDATA_TYPE_UNSIGNED_INT,
         patternBytes},
        {"float depth and stencil", JT_PXLFMT_DEPTH_AND_STENCIL, JT_PXLDATA_TYPE_FLOAT,
         floatDepthStencil},
        {"red bytes", JtPixelFormat{7}, JT_PXLDATA_TYPE_UNSIGNED_BYTE, patternBytes},
        {"alpha bytes", JtPixelFormat{10}, JT_PXLDATA_TYPE_UNSIGNED_BYTE, patternBytes},
        {"one integer channel of bytes", JtPixelFormat{14}, JT_PXLDATA_TYPE_UNSIGNED_BYTE,
         patternBytes},
        {"two integer channels of shorts", JtPixelFormat{15}, JT_PXLDATA_TYPE_SHORT, patternBytes},
        {"two float channels", JtPixelFormat{15}, JT_PXLDATA_TYPE_FLOAT, eighths},
        {"three integer channels of ints", JtPixelFormat{16}, JT_PXLDATA_TYPE_UNSIGNED_INT,
         patternBytes},
        {"four integer channels of ints", JtPixelFormat{17}, JT_PXLDATA_TYPE_INT, patternBytes},
    };
    // A handle for each case keeps the storage and the recorded size of one case from passing for
    // those of the next.
    std::uint32_t handle = 1;
    for (const RoundTripCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The layout is made without pixels first, because it tells how many bytes the level
        // needs: 4 × 2 RGBA bytes take 32. The pixels are generated to that length and then
        // attached.
        JtImageDescriptor layout = texImageLayout(c.format, c.type, 4, 2);
        const std::vector<std::byte> pixels = c.pixels(layout.levelBytes(0));
        layout.apLevelData[0] = pixels.data();
        rc().setTexImage(0, handle, texImages2D, layout, texImagesUnsized, 0, 0);
        // Checked before reading back, so an error of the upload is not taken for one of the read.
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        EXPECT_EQ(readBack(handle, c.format, c.type, 4, 2), pixels);
        EXPECT_EQ(recordedSize(handle), (DaRIRRenderContext::SharedGroupGAPIData::TexSize{4, 2}));
        ++handle;
    }
}

TEST_F(TexImages, AnImageWithinTheLimitIsUploadedWithAllItsLevelsOnTheUnit) {
    const std::vector<std::byte> level0 = patternBytes(8 * 4 * 4), level1 = patternBytes(4 * 2 * 4);
    JtImageDescriptor layout =
        texImageLayout(JT_PXLFMT_RGBA, JT_PXLDATA_TYPE_UNSIGNED_BYTE, 8, 4, level0.data());
    layout.nLevels = 2;
    layout.apLevelData[1] = level1.data();
    // 8 differs from GL's initial alignment of 4, so the value read from GL below must come from
    // the layout. The rows of 32 and 16 bytes are multiples of 8 and need no padding.
    layout.rowAlignment = 8;
    rc().setTexImage(3, 6, texImages2D, layout, texImagesUnsized, 0, 0);
    GLint active = 0;
    glGetIntegerv(GL_ACTIVE_TEXTURE, &active);
    EXPECT_EQ(active, GL_TEXTURE3);
    // The context's own record of the binding must agree with what was asked of GL.
    EXPECT_EQ(rc().boundTexObj(3), 6u);
    GLint alignment = 0;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    EXPECT_EQ(alignment, 8);
    EXPECT_EQ(levelParameter(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH), 8);
    EXPECT_EQ(levelParameter(GL_TEXTURE_2D, 1, GL_TEXTURE_WIDTH), 4);
    EXPECT_EQ(levelParameter(GL_TEXTURE_2D, 1, GL_TEXTURE_HEIGHT), 2);
    // Two levels were given, so the third must not exist: the upload does not generate further
    // levels.
    EXPECT_EQ(levelParameter(GL_TEXTURE_2D, 2, GL_TEXTURE_WIDTH), 0);
    std::vector<std::byte> second(level1.size());
    glGetTexImage(GL_TEXTURE_2D, 1, GL_RGBA, GL_UNSIGNED_BYTE, second.data());
    EXPECT_EQ(second, level1);
}

TEST_F(TexImages, AnImageOfOneLevelAboveTheLimitIsResampledToIt) {
    // The variable has to be in place before the context is made, since that is when the context
    // takes its limit.
    ScopedEnvironmentVariable limit("JT_MAX_TEXTURESIZE", "16");
    JtRef<GlRenderContext> limited = makeJtRef<GlRenderContext>(gl());
    ASSERT_EQ(limited->maxTextureSize(), 16);
    // Each 2 × 2 block holds v and v + 2 on alternate pixels: the block averages to v + 1.
    std::vector<std::uint8_t> pixels(32 * 64 * 4);
    // The largest value is 15 + 93 + 120 + 2 = 230, so it fits a byte and the modulo never wraps.
    // That keeps the gradient linear, which the expected averages below depend on.
    for (std::size_t y = 0; y < 64; ++y)
        for (std::size_t x = 0; x < 32; ++x)
            for (std::size_t c = 0; c < 4; ++c)
                pixels[(y * 32 + x) * 4 + c] =
                    static_cast<std::uint8_t>((x / 2 + y / 2 * 3 + c * 40) % 250 + (x + y) % 2 * 2);
    const JtImageDescriptor layout =
        texImageLayout(JT_PXLFMT_RGBA, JT_PXLDATA_TYPE_UNSIGNED_BYTE, 32, 64, pixels.data());
    limited->setTexImage(0, 2, texImages2D, layout, texImagesUnsized, 0, 0);

    // The longer side decides: 64 must shrink by 4 to reach 16, and the same factor takes 32 to 8,
    // so the proportions are kept.
    EXPECT_EQ(limited->group()._vvTexSize.at(2),
              (DaRIRRenderContext::SharedGroupGAPIData::TexSize{8, 16}));
    EXPECT_EQ(levelParameter(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH), 8);
    EXPECT_EQ(levelParameter(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT), 16);
    std::vector<std::uint8_t> reduced(8 * 16 * 4);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, reduced.data());
    // A quarter of each side, sampled bilinearly: each pixel is the mean of the four pixels
    // around its centre, one from each of four 2 × 2 blocks, whose alternation adds 1.
    for (std::size_t y = 0; y < 16; ++y)
        for (std::size_t x = 0; x < 8; ++x)
            for (std::size_t c = 0; c < 4; ++c) {
                // For the first channel of pixel 0, 0 the four blocks average 1, 2, 4 and 5, so
                // the sum is 12 and the expected value 3.
                double sum = 0;
                for (std::size_t by = 0; by < 2; ++by)
                    for (std::size_t bx = 0; bx < 2; ++bx)
                        sum += ((x * 2 + bx) + (y * 2 + by) * 3 + c * 40) % 250 + 1;
                // The expected mean is 2x + 6y + 40c + 3, a whole number, so with a tolerance of
                // 0.5 only that exact byte passes.
                EXPECT_NEAR(reduced[(y * 8 + x) * 4 + c], sum / 4, 0.5) << x << "," << y;
            }
}

TEST_F(TexImages, AnImageOfSeveralLevelsAboveTheLimitDropsLevels) {
    ScopedEnvironmentVariable limit("JT_MAX_TEXTURESIZE", "16");
    JtRef<GlRenderContext> limited = makeJtRef<GlRenderContext>(gl());
    // 32 × 8 with six levels down to 1 × 1; each level's pixels are its number.
    std::array<std::vector<std::uint8_t>, 6> levels;
    JtImageDescriptor layout =
        texImageLayout(JT_PXLFMT_RGBA, JT_PXLDATA_TYPE_UNSIGNED_BYTE, 32, 8, nullptr);
    layout.nLevels = 6;
    // Sides halve from level to level and stop at 1: 32 × 8, 16 × 4, 8 × 2, 4 × 1, 2 × 1, 1 × 1.
    // levelBytes follows this, so level 3 gets 16 bytes of value 3.
    for (std::size_t l = 0; l < levels.size(); ++l) {
        levels[l].assign(layout.levelBytes(static_cast<int>(l)), static_cast<std::uint8_t>(l));
        layout.apLevelData[l] = levels[l].data();
    }
    limited->setTexImage(0, 1, texImages2D, layout, texImagesUnsized, 0, 0);

    // Leaving out the first level is enough to meet the limit of 16, so the given 16 × 4 level
    // becomes GL's level 0. Five levels remain, numbered 0 to 4, and nothing is resampled.
    EXPECT_EQ(limited->group()._vvTexSize.at(1),
              (DaRIRRenderContext::SharedGroupGAPIData::TexSize{16, 4}));
    EXPECT_EQ(levelParameter(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH), 16);
    EXPECT_EQ(levelParameter(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT), 4);
    EXPECT_EQ(levelParameter(GL_TEXTURE_2D, 4, GL_TEXTURE_WIDTH), 1);
    EXPECT_EQ(levelParameter(GL_TEXTURE_2D, 5, GL_TEXTURE_WIDTH), 0);
    for (GLint l = 0; l < 5; ++l) {
        // The buffer starts with 0xFF, which is no level's number, so a read that writes nothing
        // cannot pass. GL's level 2, for example, must hold the given level 3.
        std::vector<std::uint8_t> level(levels[l + 1].size(), 0xFF);
        glGetTexImage(GL_TEXTURE_2D, l, GL_RGBA, GL_UNSIGNED_BYTE, level.data());
        EXPECT_EQ(level, levels[l + 1]) << "level " << l;
    }
    // The layout was reduced on a copy: the caller's stays as it was.
    EXPECT_EQ(layout.width, 32);
    EXPECT_EQ(layout.nLevels, 6);
}

TEST_F(TexImages, AThreeDimensionalTypeUploadsNothingButRecordsItsSize) {
    const std::vector<std::byte> pixels = patternBytes(4 * 4 * 4);
    rc().setTexImage(
        0, 3, texImages3D,
        texImageLayout(JT_PXLFMT_RGBA, JT_PXLDATA_TYPE_UNSIGNED_BYTE, 4, 4, pixels.data()),
        texImagesUnsized, 0, 0);
    // The size is recorded although GL gets no storage, so a recorded size is no proof that the
    // texture has an image.
    EXPECT_EQ(recordedSize(3), (DaRIRRenderContext::SharedGroupGAPIData::TexSize{4, 4}));
    EXPECT_EQ(levelParameter(GL_TEXTURE_3D, 0, GL_TEXTURE_WIDTH), 0);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(TexImages, ACubeMapTakesTheImageOnTheFaceGiven) {
    const std::vector<std::byte> pixels = patternBytes(2 * 2 * 4);
    rc().setTexImage(
        1, 4, texImagesCube,
        texImageLayout(JT_PXLFMT_RGBA, JT_PXLDATA_TYPE_UNSIGNED_BYTE, 2, 2, pixels.data()),
        texImagesUnsized, 0, 4);
    // The toolkit numbers the faces in another order than GL: 4 is negative Y here, and 3 is
    // negative X in the copy test further down, while GL counts +X, -X, +Y, -Y, +Z, -Z. A face
    // number therefore has to be translated, not added to the first face's constant.
    EXPECT_EQ(levelParameter(GL_TEXTURE_CUBE_MAP_NEGATIVE_Y, 0, GL_TEXTURE_WIDTH), 2);
    EXPECT_EQ(levelParameter(GL_TEXTURE_CUBE_MAP_POSITIVE_X, 0, GL_TEXTURE_WIDTH), 0);
    std::vector<std::byte> face(pixels.size());
    glGetTexImage(GL_TEXTURE_CUBE_MAP_NEGATIVE_Y, 0, GL_RGBA, GL_UNSIGNED_BYTE, face.data());
    EXPECT_EQ(face, pixels);
}

TEST_F(TexImages, HalfFloatsArriveAsFloatsBeforeGL30) {
    // GL 1.4: from 1.5 on the process's index format, which the driver's version decided,
    // would not agree.
    JtRef<GlRenderContext> older = this->older(140);
    ASSERT_EQ(older->GAPIPtrs()._iOGLVersion, 140u);
    // 0, 1, 1, 0 and so on: values an unsized texture of the older version keeps exactly.
    const std::vector<std::uint16_t> halves = {0x0000, 0x3C00, 0x3C00, 0x0000, 0x3C00, 0x0000,
                                               0x0000, 0x3C00, 0x3C00, 0x3C00, 0x0000, 0x3C00,
                                               0x0000, 0x0000, 0x3C00, 0x3C00};
    older->setTexImage(
        0, 1, texImages2D,
        texImageLayout(JT_PXLFMT_RGBA, JT_PXLDATA_TYPE_HALF_FLOAT, 2, 2, halves.data()),
        texImagesUnsized, 0, 0);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    // The 16 floats are 2 × 2 pixels of four channels. They start at -1, which the image does not
    // contain, so values that GL did not write are noticed.
    std::vector<float> floats(16, -1.0f);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_FLOAT, floats.data());
    for (std::size_t i = 0; i < halves.size(); ++i)
        EXPECT_EQ(floats[i], halves[i] == 0 ? 0.0f : 1.0f) << i;
}

TEST_F(TexImages, TheProxyTellsWhetherGLTakesTheSize) {
    // The size is 0 × 0 because the query takes width and height as arguments of its own; the
    // layout supplies the format and type.
    const JtImageDescriptor layout =
        texImageLayout(JT_PXLFMT_RGBA, JT_PXLDATA_TYPE_UNSIGNED_BYTE, 0, 0);
    // Starts at a value that no answer below has, so an unwritten result would fail the first
    // check.
    std::int32_t width = -1;
    rc().queryProxyTexImage2D(0, 1, texImages2D, layout, texImagesUnsized, 64, 32, 0, &width);
    EXPECT_EQ(width, 64);
    GLint largest = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
    // Twice the largest side that GL reports cannot fit. The refusal arrives as a width of 0, not
    // as a raised error.
    rc().queryProxyTexImage2D(0, 1, texImages2D, layout, texImagesUnsized, largest * 2, 4, 0,
                              &width);
    EXPECT_EQ(width, 0);
    rc().queryProxyTexImage2D(0, 2, texImages1D, layout, texImagesUnsized, 16, 1, 0, &width);
    EXPECT_EQ(width, 16);
    // Clears an error that the queries may have left in GL, so it does not surface in a later
    // check.
    glGetError();
}

TEST_F(TexImages, ACopyFromTheFrameBufferAfterAClearHoldsTheClearColour) {
    // The texture starts out all zero, so texels that the copy must not touch can be told from
    // those it fills.
    const std::vector<std::uint8_t> zeros(8 * 8 * 4, 0);
    const JtImageDescriptor layout =
        texImageLayout(JT_PXLFMT_RGBA, JT_PXLDATA_TYPE_UNSIGNED_BYTE, 8, 8, zeros.data());
    rc().setTexImage(0, 1, texImages2D, layout, texImagesUnsized, 0, 0);
    // The clear has to land in the back buffer, because that is the buffer the copy below reads.
    glDrawBuffer(GL_BACK);
    rc().clearBuffers(JT_BUFFER_COLOR, {1.0f, 0.5f, 0.0f, 1.0f});

    // Copies 4 × 4 pixels from position 10, 10 of the frame buffer to offset 2, 3 of the texture,
    // so x from 2 to 5 and y from 3 to 6 change and the border around them stays zero.
    rc().copyTexImage2D(2, 1, texImages2D, layout, texImagesBackColor, texImagesUnsized,
                        texImagesNoBorder, 0, 2, 3, 10, 10, 4, 4);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    // The context remembers the buffer it selected for reading, in the toolkit's bits and not in
    // GL's.
    EXPECT_EQ(rc().readBufferWord(), texImagesBackColor);
    EXPECT_EQ(rc().boundTexObj(2), 1u);
    const std::vector<std::byte> copied =
        readBack(1, JT_PXLFMT_RGBA, JT_PXLDATA_TYPE_UNSIGNED_BYTE, 8, 8);
    for (std::size_t y = 0; y < 8; ++y)
        for (std::size_t x = 0; x < 8; ++x) {
            const bool inside = x >= 2 && x < 6 && y >= 3 && y < 7;
            const std::array<std::byte, 4> expected =
                inside ? std::array<std::byte, 4>{std::byte{255}, std::byte{128}, std::byte{0},
                                                  std::byte{255}}
                       : std::array<std::byte, 4>{};
            // Half of 255 is 127.5, which may be stored as 127 or 128, hence the tolerance of 1.
            for (std::size_t c = 0; c < 4; ++c)
                EXPECT_NEAR(static_cast<int>(copied[(y * 8 + x) * 4 + c]),
                            static_cast<int>(expected[c]), 1)
                    << x << "," << y;
        }
}

TEST_F(TexImages, ACopyReachesOneDimensionalTexturesAndCubeMapFaces) {
    const std::vector<std::uint8_t> zeros(4 * 4 * 4, 0);
    glDrawBuffer(GL_BACK);
    rc().clearBuffers(JT_BUFFER_COLOR, {0.0f, 0.0f, 1.0f, 1.0f});

    const JtImageDescriptor row =
        texImageLayout(JT_PXLFMT_RGBA, JT_PXLDATA_TYPE_UNSIGNED_BYTE, 4, 1, zeros.data());
    rc().setTexImage(0, 1, texImages1D, row, texImagesUnsized, 0, 0);
    // Two pixels go to offset 1 of a row of four, so texels 1 and 2 turn blue while 0 and 3 stay
    // zero.
    rc().copyTexImage2D(0, 1, texImages1D, row, texImagesBackColor, texImagesUnsized,
                        texImagesNoBorder, 0, 1, 0, 0, 0, 2, 1);
    glGetError(); // the first binding, to the 2-D target, does not fit a 1-D texture
    // Filled with 7, a value that is in neither the cleared colour nor the zeros, so a read that
    // fails is noticed.
    std::vector<std::uint8_t> texels(4 * 4, 7);
    glGetTexImage(GL_TEXTURE_1D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    EXPECT_EQ(texels,
              (std::vector<std::uint8_t>{0, 0, 0, 0, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 0, 0}));

    const JtImageDescriptor face =
        texImageLayout(JT_PXLFMT_RGBA, JT_PXLDATA_TYPE_UNSIGNED_BYTE, 4, 4, zeros.data());
    // All six faces get storage and zeros first: the copy replaces part of an existing image, and
    // one that went to the wrong face would show there.
    for (std::int32_t f = 0; f < 6; ++f)
        rc().setTexImage(0, 2, texImagesCube, face, texImagesUnsized, 0, f);
    // The copy leaves its texture bound on unit 1 and that unit active, which the direct
    // glGetTexImage calls below depend on.
    rc().copyCubeMapImage(1, 2, face, 3, texImagesBackColor, texImagesUnsized, texImagesNoBorder, 0,
                          0, 0, 0, 0, 4, 4);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    std::vector<std::uint8_t> copied(4 * 4 * 4, 7);
    glGetTexImage(GL_TEXTURE_CUBE_MAP_NEGATIVE_X, 0, GL_RGBA, GL_UNSIGNED_BYTE, copied.data());
    for (std::size_t p = 0; p < 16; ++p)
        EXPECT_EQ((std::array<std::uint8_t, 4>{copied[p * 4], copied[p * 4 + 1], copied[p * 4 + 2],
                                               copied[p * 4 + 3]}),
                  (std::array<std::uint8_t, 4>{0, 0, 255, 255}));
    // A face that the copy was not aimed at must still be zero.
    glGetTexImage(GL_TEXTURE_CUBE_MAP_POSITIVE_X, 0, GL_RGBA, GL_UNSIGNED_BYTE, copied.data());
    EXPECT_EQ(copied, zeros);
}

TEST_F(TexImages, BadArgumentsAreRefusedWithTheirConditions) {
    // Units count from 0, so the number of units is itself the first one out of range.
    const auto units = static_cast<std::uint32_t>(rc().gapiInfo().textureUnits);
    const std::vector<std::byte> pixels = patternBytes(64);
    const JtImageDescriptor rgba =
        texImageLayout(JT_PXLFMT_RGBA, JT_PXLDATA_TYPE_UNSIGNED_BYTE, 2, 2, pixels.data());
    std::int32_t width = 0;
    EXPECT_EQ(raisedCondition(
                  [&] { rc().setTexImage(units, 1, texImages2D, rgba, texImagesUnsized, 0, 0); }),
              "iTexUnit < _nTextureUnits");
    EXPECT_EQ(raisedCondition([&] {
                  rc().queryProxyTexImage2D(units, 1, texImages2D, rgba, texImagesUnsized, 2, 2, 0,
                                            &width);
              }),
              "iTexUnit < _nTextureUnits");
    EXPECT_EQ(raisedCondition([&] {
                  rc().queryProxyTexImage2D(0, 1, texImages2D, rgba, texImagesUnsized, 2, 2, 0,
                                            nullptr);
              }),
              "piProxyWidth");
    EXPECT_EQ(raisedCondition([&] {
                  rc().copyTexImage2D(units, 1, texImages2D, rgba, texImagesBackColor,
                                      texImagesUnsized, texImagesNoBorder, 0, 0, 0, 0, 0, 1, 1);
              }),
              "iTexUnit < _nTextureUnits");
    EXPECT_EQ(raisedCondition([&] {
                  rc().copyCubeMapImage(units, 1, rgba, 0, texImagesBackColor, texImagesUnsized,
                                        texImagesNoBorder, 0, 0, 0, 0, 0, 1, 1);
              }),
              "iTexUnit < _nTextureUnits");
    // 6 and, in the next check, -1 lie just outside the faces 0 to 5, so both ends of the range
    // are covered.
    EXPECT_EQ(raisedCondition([&] {
                  rc().copyCubeMapImage(0, 1, rgba, 6, texImagesBackColor, texImagesUnsized,
                                        texImagesNoBorder, 0, 0, 0, 0, 0, 1, 1);
              }),
              "iCubeFace >= 0 && iCubeFace < 6");
    EXPECT_EQ(raisedCondition([&] {
                  rc().copyCubeMapImage(0, 1, rgba, -1, texImagesBackColor, texImagesUnsized,
                                        texImagesNoBorder, 0, 0, 0, 0, 0, 1, 1);
              }),
              "iCubeFace >= 0 && iCubeFace < 6");
    // None of them reached GL: no texture got a name.
    EXPECT_TRUE(rc().group()._vTexObjID.empty());
    // The word is still 0, so the refused copies did not select a buffer to read either.
    EXPECT_EQ(rc().readBufferWord(), 0u);

    // The unit is valid from here on, and the refusals depend on the texture type and the format
    // together: a depth texture wants a depth layout.
    EXPECT_EQ(raisedCondition([&] {
                  rc().copyTexImage2D(0, 1, texImagesDepth, rgba, texImagesBackColor,
                                      texImagesUnsized, texImagesNoBorder, 0, 0, 0, 0, 0, 1, 1);
              }),
              "tImgDescr.ePxlFmt == JT_PXLFMT_DEPTH_COMPONENT");
    // A colour copy takes RGB or RGBA layouts, so luminance is refused although setTexImage
    // uploads it.
    const JtImageDescriptor luminance =
        texImageLayout(JT_PXLFMT_LUM, JT_PXLDATA_TYPE_UNSIGNED_BYTE, 2, 1, pixels.data());
    EXPECT_EQ(raisedCondition([&] {
                  rc().copyTexImage2D(0, 2, texImages1D, luminance, texImagesBackColor,
                                      texImagesUnsized, texImagesNoBorder, 0, 0, 0, 0, 0, 1, 1);
              }),
              "tImgDescr.ePxlFmt == JT_PXLFMT_RGB || tImgDescr.ePxlFmt == JT_PXLFMT_RGBA");
    EXPECT_EQ(raisedCondition(
                  [&] { rc().setTexImage(0, 3, texImagesBuffer, rgba, texImagesUnsized, 0, 0); }),
              "Invalid Texture Type Specified");
    // Leaves no GL error of the refused calls behind for a later check.
    glGetError();
}

TEST_F(TexImages, ImagesThatCannotBeMovedSafelyAreRefused) {
    // With a limit of 16 the 32 × 32 images below have to be resampled, which is the path that
    // reads the pixels in client memory itself instead of handing them to GL.
    ScopedEnvironmentVariable limit("JT_MAX_TEXTURESIZE", "16");
    JtRef<GlRenderContext> limited = makeJtRef<GlRenderContext>(gl());
    // Resampling needs the pixels and a format it knows.
    const JtImageDescriptor noPixels =
        texImageLayout(JT_PXLFMT_RGBA, JT_PXLDATA_TYPE_UNSIGNED_BYTE, 32, 32);
    EXPECT_EQ(raisedCondition([&] {
                  limited->setTexImage(0, 1, texImages2D, noPixels, texImagesUnsized, 0, 0);
              }),
              "tImage.setImageData(tImgDescr) && tImage.scaleImage(iWidth, iHeight)");
    const std::vector<std::byte> pixels = patternBytes(32 * 32 * 4);
    const JtImageDescriptor unknownFormat =
        texImageLayout(JtPixelFormat{40}, JT_PXLDATA_TYPE_UNSIGNED_BYTE, 32, 32, pixels.data());
    EXPECT_EQ(raisedCondition([&] {
                  limited->setTexImage(0, 1, texImages2D, unknownFormat, texImagesUnsized, 0, 0);
              }),
              "tImage.setImageData(tImgDescr) && tImage.scaleImage(iWidth, iHeight)");
    // A refused upload must not record a size, as later reads would take it for that of a real
    // image.
    EXPECT_EQ(limited->group()._vvTexSize.size(), 0u);

    // A level count past the table, and a row alignment GL does not take.
    JtImageDescriptor tooManyLevels =
        texImageLayout(JT_PXLFMT_RGBA, JT_PXLDATA_TYPE_UNSIGNED_BYTE, 2, 2, pixels.data());
    // The bound is inclusive, so 17 is the first count refused. Only level 0 has been filled in,
    // and the check has to come before the other levels are used.
    tooManyLevels.nLevels = 17;
    EXPECT_EQ(raisedCondition([&] {
                  rc().setTexImage(0, 1, texImages2D, tooManyLevels, texImagesUnsized, 0, 0);
              }),
              "tImgDescr.nLevels <= 16");
    JtImageDescriptor oddAlignment =
        texImageLayout(JT_PXLFMT_RGBA, JT_PXLDATA_TYPE_UNSIGNED_BYTE, 2, 2, pixels.data());
    // GL accepts row alignments of 1, 2, 4 and 8, so 3 is refused before it can become a GL error.
    oddAlignment.rowAlignment = 3;
    EXPECT_EQ(raisedCondition([&] {
                  rc().setTexImage(0, 1, texImages2D, oddAlignment, texImagesUnsized, 0, 0);
              }),
              "tImgDescr.rowAlignment == 1 || tImgDescr.rowAlignment == 2 || "
              "tImgDescr.rowAlignment == 4 || tImgDescr.rowAlignment == 8");
    EXPECT_TRUE(rc().group()._vvTexSize.empty());

    // An unknown format within the limit is GL's to refuse, and nothing breaks.
    rc().setTexImage(
        0, 1, texImages2D,
        texImageLayout(JtPixelFormat{40}, JT_PXLDATA_TYPE_UNSIGNED_BYTE, 2, 2, pixels.data()),
        texImagesUnsized, 0, 0);
    // Nothing is raised here, unlike in the resampling case above; reading the error also clears
    // it.
    EXPECT_NE(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(TexImages, ReadingBackNeedsAnImageOfTheTexturesSize) {
    const std::vector<std::byte> pixels = patternBytes(4 * 4 * 4);
    rc().setTexImage(
        0, 1, texImages2D,
        texImageLayout(JT_PXLFMT_RGBA, JT_PXLDATA_TYPE_UNSIGNED_BYTE, 4, 4, pixels.data()),
        texImagesUnsized, 0, 0);
    const std::string sizeCondition = "tImage holds level 0 of the texture's size";
    // glGetTexImage writes the whole level whatever the size of the buffer: 4 × 4 RGBA bytes are
    // 64, while this image holds 16. The size therefore has to be compared before GL writes.
    JtImage smaller;
    ASSERT_TRUE(smaller.allocateImage(JT_PXLFMT_RGBA, JT_PXLDATA_TYPE_UNSIGNED_BYTE, 2, 2));
    EXPECT_EQ(raisedCondition([&] { rc().getTexImage(1, texImages2D, smaller); }), sizeCondition);
    JtImage empty;
    EXPECT_EQ(raisedCondition([&] { rc().getTexImage(1, texImages2D, empty); }), sizeCondition);
    JtImage unknownFormat;
    ASSERT_TRUE(unknownFormat.allocateImage(JT_PXLFMT_RGBA, JT_PXLDATA_TYPE_UNSIGNED_BYTE, 4, 4));
    // Changed after the allocation, so the buffer itself is large enough and the format alone is
    // the reason for the refusal.
    unknownFormat.ePxlFmt = JtPixelFormat{40};
    EXPECT_EQ(raisedCondition([&] { rc().getTexImage(1, texImages2D, unknownFormat); }),
              sizeCondition);
    // A texture without storage has no size to match.
    JtImage image;
    ASSERT_TRUE(image.allocateImage(JT_PXLFMT_RGBA, JT_PXLDATA_TYPE_UNSIGNED_BYTE, 4, 4));
    EXPECT_EQ(raisedCondition([&] { rc().getTexImage(2, texImages2D, image); }), sizeCondition);
    // The refused reads must not leave a texture bound to the 2-D target.
    GLint bound = -1;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(bound, 0);

    // Rows padded to the image's alignment, whatever the pack alignment was.
    const std::vector<std::byte> rgb = patternBytes(3 * 3 * 3);
    JtImageDescriptor tight =
        texImageLayout(JT_PXLFMT_RGB, JT_PXLDATA_TYPE_UNSIGNED_BYTE, 3, 3, rgb.data());
    // A row of three RGB pixels is 9 bytes. With alignment 1 the rows follow each other directly,
    // 27 bytes in all, while alignment 4 would place them 12 bytes apart.
    tight.rowAlignment = 1;
    rc().setTexImage(0, 3, texImages2D, tight, texImagesUnsized, 0, 0);
    JtImage back;
    // The last argument is the row alignment, which has to match the tight rows for the bytes to
    // compare equal.
    ASSERT_TRUE(back.allocateImage(JT_PXLFMT_RGB, JT_PXLDATA_TYPE_UNSIGNED_BYTE, 3, 3, 1));
    rc().getTexImage(3, texImages2D, back);
    const auto* bytes = static_cast<const std::byte*>(back.levelBuffer(0));
    EXPECT_EQ(std::vector<std::byte>(bytes, bytes + back.levelBufferBytes(0)), rgb);
    // Reading needed a pack alignment of 1, yet GL is back at its initial 4 afterwards, so
    // getTexImage restores what it changes.
    GLint packAlignment = 0;
    glGetIntegerv(GL_PACK_ALIGNMENT, &packAlignment);
    EXPECT_EQ(packAlignment, 4);
}
