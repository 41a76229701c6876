/*
 * Checks the texture image: its pixels and mipmap levels, its coordinate transform and sampling
 * settings, and the texture handle that render contexts use for it. The handle is made on request
 * and registered with the object manager; a change of the picture either releases it or, for a
 * kept texture, marks the picture as outdated so that it is loaded again under the same handle.
 * Image descriptors point into the texture's own pixels, so the tests compare addresses as well as
 * sizes. The size and type have to be set before the pixels, because the byte count is checked
 * against them.
 */
#include "platform/jt/JtTexImage.h"

#include "platform/jt/JtGAPIObjMgr.h"
#include "platform/jt/JtImageDescriptor.h"
#include "tests/platform/jt/PlainRenderContext.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

constexpr JtTexType texImage2D{2};

// Asks the program-wide object manager whether a texture handle is still registered, which is how
// the tests see that one was released.
bool texHandleHeld(std::uint32_t handle) {
    return Jt::GAPIObjMgr::instance().isValidHdl(Jt::GAPIObjKind::TexObj, handle);
}

// Builds an image from tightly packed bytes, three per pixel, so a picture of 2 by 1 takes 6. The
// size must come first.
JtRef<JtTexImage> picture(std::span<const std::uint8_t> rgb, int width, int height) {
    auto image = makeJtRef<JtTexImage>();
    image->setSize(width, height);
    image->setPixels(rgb);
    return image;
}

// Sends a texture coordinate through the transform as the row vector (s, t, 0, 1); the final 1
// lets the translation act.
std::array<float, 2> throughTransform(const JtTexImage& image, float s, float t) {
    const auto row = image.transform().multVecLeft({s, t, 0, 1});
    return {row[0], row[1]};
}

} // namespace

TEST(JtTexImage, ThePictureKeepsOneTextureHandleUntilItChanges) {
    const std::array<std::uint8_t, 6> rgb{1, 2, 3, 4, 5, 6};
    auto image = picture(rgb, 2, 1);
    // Zero means that no handle exists yet; reading it does not create one, while the ensure call
    // does and then returns the same one again.
    EXPECT_EQ(image->sharedTexObjHdl(), 0u);
    const std::uint32_t handle = image->_ensureSharedTexObjHdl();
    ASSERT_NE(handle, 0u);
    EXPECT_EQ(image->_ensureSharedTexObjHdl(), handle);
    EXPECT_TRUE(texHandleHeld(handle));
    // A copy is a texture of its own.
    const JtRef<JtBase> copy = image->_virtualClone();
    EXPECT_EQ(static_cast<const JtTexImage&>(*copy).sharedTexObjHdl(), 0u);

    const std::array<std::uint8_t, 6> other{9, 8, 7, 6, 5, 4};
    // This image does not keep its texture, so new pixels drop the handle and release it in the
    // manager.
    EXPECT_TRUE(image->setPixels(other));
    EXPECT_EQ(image->sharedTexObjHdl(), 0u);
    EXPECT_FALSE(texHandleHeld(handle));
}

TEST(JtTexImage, ALetGoTextureIsDeletedByTheBoundContexts) {
    auto context = makeJtRef<PlainRenderContext>();
    context->bind();
    const std::array<std::uint8_t, 3> rgb{1, 2, 3};
    std::uint32_t handle = 0;
    {
        // The image goes out of scope at the end of this block while its texture is bound to unit
        // 0. Its end must release the handle and also clear the unit in the bound context, which
        // would otherwise refer to a deleted texture.
        auto image = picture(rgb, 1, 1);
        handle = image->_ensureSharedTexObjHdl();
        context->bindTexObj(0, handle, texImage2D);
        ASSERT_EQ(context->boundTexObj(0), handle);
    }
    EXPECT_FALSE(texHandleHeld(handle));
    EXPECT_EQ(context->boundTexObj(0), 0u);
    // The context was bound by hand and must be unbound so that it does not stay current for the
    // tests that follow.
    context->unbind();
}

TEST(JtTexImage, TheTextureDataAreThePicturesBytesInUnpaddedRows) {
    JtImageDescriptor image;
    // An image without pixels has no data to describe and answers false.
    EXPECT_FALSE(JtTexImage().getImageData(image));

    const std::vector<std::uint8_t> rgba(3 * 2 * 4, 7);
    auto texture = makeJtRef<JtTexImage>();
    texture->setPixelFormat(JtTexImage::PixelFormat::Rgba);
    texture->setSize(3, 2);
    ASSERT_TRUE(texture->setPixels(rgba));
    ASSERT_TRUE(texture->getImageData(image));
    EXPECT_EQ(image.ePxlFmt, JT_PXLFMT_RGBA);
    EXPECT_EQ(image.eDataType, JT_PXLDATA_TYPE_UNSIGNED_BYTE);
    EXPECT_EQ(image.width, 3);
    EXPECT_EQ(image.height, 2);
    EXPECT_EQ(image.rowAlignment, 1);
    EXPECT_EQ(image.nLevels, 1);
    // The descriptor refers to the texture's own bytes without a copy, so it can be used only as
    // long as the texture keeps those pixels.
    EXPECT_EQ(image.apLevelData[0], texture->pixels().data());
    EXPECT_EQ(image.levelBytes(0), rgba.size());
}

TEST(JtTexImage, TheTransformMovesThenScalesAndTurnsAboutTheCentre) {
    JtTexImage image;
    EXPECT_TRUE(image.transform().isIdentity());
    image.setCenter({0.5f, 0.5f});
    image.setRotation(std::numbers::pi_v<float> / 2);
    image.setScale({2, 1});
    // The centre stays; a point right of it is stretched along s and turned to above it.
    EXPECT_NEAR(throughTransform(image, 0.5f, 0.5f)[0], 0.5f, 1e-6);
    EXPECT_NEAR(throughTransform(image, 0.5f, 0.5f)[1], 0.5f, 1e-6);
    // The point (1, 0.5) lies (0.5, 0) from the centre. Scaling makes that (1, 0), the quarter
    // turn (0, 1), and adding the centre back gives (0.5, 1.5).
    const auto turned = throughTransform(image, 1, 0.5f);
    EXPECT_NEAR(turned[0], 0.5f, 1e-6);
    EXPECT_NEAR(turned[1], 1.5f, 1e-6);
    // The offset (0, 0.5) keeps its length, as t is scaled by 1, and turns to (-0.5, 0), which
    // ends at (0, 0.5). Turning before scaling would stretch it to -1 instead.
    const auto above = throughTransform(image, 0.5f, 1);
    EXPECT_NEAR(above[0], 0.0f, 1e-6);
    EXPECT_NEAR(above[1], 0.5f, 1e-6);
    // The translation acts first.
    image.setTranslation({0.5f, 0});
    // The centre is first moved to (1, 0.5) and from there goes the way of the point traced above.
    // A translation applied last would end at (1, 0.5).
    const auto moved = throughTransform(image, 0.5f, 0.5f);
    EXPECT_NEAR(moved[0], 0.5f, 1e-6);
    EXPECT_NEAR(moved[1], 1.5f, 1e-6);
}

TEST(JtTexImage, ACubeMapHoldsSixFacesOfItsSize) {
    JtTexImage image;
    ASSERT_TRUE(image.setSize(2, 3));
    JtImageDescriptor data;
    // The call fails for want of pixels, yet it fills in width and height, so the size can be read
    // from a texture that has no picture.
    EXPECT_FALSE(image.getImageData(data));
    EXPECT_EQ(data.width, 2);
    EXPECT_EQ(data.height, 3);
    std::array<JtImageDescriptor, JtTexImage::cubeMapFaces> faces;
    EXPECT_FALSE(image.getCubeMapImageData(faces));

    EXPECT_FALSE(image.setTextureType(JtTexType{3}));
    ASSERT_TRUE(image.setTextureType(JtTexImage::texTypeCubeMap));
    // One face takes 2 * 3 pixels of 3 bytes, 18 in all. A cube map needs six times that, 108, so
    // the pixels of a single face are refused.
    const std::size_t face = 2 * 3 * 3;
    EXPECT_FALSE(image.setPixels(std::vector<std::uint8_t>(face, 1)));
    std::vector<std::uint8_t> pixels(6 * face);
    // Every byte holds the number of its face: bytes 0 to 17 are 0, 18 to 35 are 1, and so on. The
    // first byte at a face's address therefore tells whether the address is right.
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<std::uint8_t>(i / face);
    ASSERT_TRUE(image.setPixels(pixels));
    ASSERT_TRUE(image.getCubeMapImageData(faces));
    for (int f = 0; f < JtTexImage::cubeMapFaces; ++f) {
        EXPECT_EQ(faces[f].width, 2) << f;
        EXPECT_EQ(faces[f].height, 3) << f;
        EXPECT_EQ(faces[f].ePxlFmt, JT_PXLFMT_RGB) << f;
        EXPECT_EQ(faces[f].eDataType, JT_PXLDATA_TYPE_UNSIGNED_BYTE) << f;
        ASSERT_EQ(faces[f].nLevels, 1) << f;
        EXPECT_EQ(*static_cast<const std::uint8_t*>(faces[f].apLevelData[0]), f) << f;
        // Three-byte rows lie unpadded, as the pixels are kept.
        EXPECT_EQ(faces[f].levelBytes(0), face) << f;
    }
    // Asked for a single image, a cube map describes its first face.
    ASSERT_TRUE(image.getImageData(data));
    EXPECT_EQ(data.apLevelData[0], faces[0].apLevelData[0]);
    // A new type drops the pixels.
    ASSERT_TRUE(image.setTextureType(JtTexImage::texType2D));
    EXPECT_TRUE(image.pixels().empty());
}

TEST(JtTexImage, TheBlendColourTakesComponentsOfZeroToOne) {
    JtTexImage image;
    EXPECT_EQ(image.blendColor(), (JtTexImage::Color{0, 0, 0, 0}));
    EXPECT_FALSE(image.setBlendColor({0, 1.5f, 0, 1}));
    // NaN has to be refused explicitly, as it is neither below 0 nor above 1.
    EXPECT_FALSE(image.setBlendColor({NAN, 0, 0, 1}));
    ASSERT_TRUE(image.setBlendColor({0.25f, 0, 1, 1}));
    JtTexImage copy;
    copy.copyImage(image);
    EXPECT_TRUE(copy.sameImage(image));
    EXPECT_EQ(copy.blendColor(), (JtTexImage::Color{0.25f, 0, 1, 1}));
}

TEST(JtTexImage, MipLevelsHalveDownToOnePixelAveragingTwoByTwo) {
    // 4 × 2 RGB, red only but for one blue.
    const std::array<std::uint8_t, 24> rgb{0,  0, 0, 100, 0, 0, 50, 0, 0,  10, 0, 0, //
                                           20, 0, 0, 41,  0, 0, 90, 0, 30, 30, 0, 0};
    // The levels are 4 by 2, 2 by 1 and 1 by 1. Each is made from the one before, so the rounding
    // of the second level carries into the third.
    auto image = picture(rgb, 4, 2);
    EXPECT_EQ(image->numLevels(), 1);
    ASSERT_TRUE(image->buildMipmaps());
    ASSERT_EQ(image->numLevels(), 3) << "4 × 2, 2 × 1, 1 × 1";
    JtImageDescriptor data;
    ASSERT_TRUE(image->getImageData(data));
    ASSERT_EQ(data.nLevels, 3);
    // Channel c of pixel x is at 3 * x + c, so index 3 is the red and index 5 the blue of the
    // second pixel.
    const auto* half = static_cast<const std::uint8_t*>(data.apLevelData[1]);
    // (0 + 100 + 20 + 41 + 2) / 4, rounded down: 40; (50 + 10 + 90 + 30 + 2) / 4: 45.
    EXPECT_EQ(half[0], 40);
    EXPECT_EQ(half[3], 45);
    EXPECT_EQ(half[5], 8) << "(0 + 0 + 30 + 0 + 2) / 4";
    // The one row counts twice: (40 + 45 + 40 + 45 + 2) / 4.
    EXPECT_EQ(static_cast<const std::uint8_t*>(data.apLevelData[2])[0], 43);

    auto wide = makeJtRef<JtTexImage>();
    wide->setSize(8, 2);
    wide->setPixels(std::vector<std::uint8_t>(8 * 2 * 3, 7));
    // A side that has reached 1 stays there while the longer one goes on halving, so the longer
    // side decides the number of levels.
    ASSERT_TRUE(wide->buildMipmaps());
    EXPECT_EQ(wide->numLevels(), 4) << "8 × 2, 4 × 1, 2 × 1, 1 × 1";

    const std::array<std::uint8_t, 24> other{};
    ASSERT_TRUE(image->setPixels(other));
    EXPECT_EQ(image->numLevels(), 1) << "the levels go with the pixels they were made of";
    EXPECT_FALSE(makeJtRef<JtTexImage>()->buildMipmaps()) << "no pixels";
    ASSERT_TRUE(image->setTextureType(JtTexImage::texTypeCubeMap));
    EXPECT_FALSE(image->buildMipmaps()) << "a cube map";
}

TEST(JtTexImage, FiltersAndBlendTypesOutsideTheToolkitsAreRefused) {
    auto image = makeJtRef<JtTexImage>();
    EXPECT_EQ(image->magnificationFilter(), JtTexImage::filterLinear);
    EXPECT_EQ(image->minificationFilter(), JtTexImage::filterLinear);
    EXPECT_EQ(image->blendType(), JtTexImage::blendModulate);
    struct Case {
        int magnification;
        int minification;
        bool taken;
    };
    // Magnification takes 1 and 2, minification 1 to 6. The last two rows pair a valid
    // magnification with an invalid minification, and then neither value may change.
    const Case cases[] = {{1, 6, true},  {2, 3, true},  {3, 2, false}, {6, 6, false},
                          {0, 2, false}, {2, 0, false}, {2, 7, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.magnification << ", " << c.minification);
        // Both filters are set back to nearest, whose value is 1, before each case, so a refusal
        // must leave 1 and not the values of the case before.
        image->setFilters(JtTexImage::filterNearest, JtTexImage::filterNearest);
        EXPECT_EQ(
            image->setFilters(JtTexFilterType{c.magnification}, JtTexFilterType{c.minification}),
            c.taken);
        EXPECT_EQ(image->magnificationFilter(), c.taken ? c.magnification : 1);
        EXPECT_EQ(image->minificationFilter(), c.taken ? c.minification : 1);
    }
    EXPECT_TRUE(image->setBlendType(JtTexImage::blendDecal));
    EXPECT_FALSE(image->setBlendType(JtTexBlendType{0}));
    // 0 and 7 are refused, and the decal type set before them stays.
    EXPECT_FALSE(image->setBlendType(JtTexBlendType{7}));
    EXPECT_EQ(image->blendType(), JtTexImage::blendDecal);
}

// A kept texture takes a new picture into the contexts' texture of the old one; any other lets
// its texture go, and the contexts delete it.
TEST(JtTexImage, AKeptTextureKeepsItsHandleOverANewPictureWhichTheContextsLoadAnew) {
    const std::array<std::uint8_t, 3> rgb{1, 2, 3};
    const std::array<std::uint8_t, 3> other{4, 5, 6};
    for (const bool keeps : {true, false}) {
        SCOPED_TRACE(keeps ? "kept" : "not kept");
        auto image = picture(rgb, 1, 1);
        image->setKeepsTexture(keeps);
        const std::uint32_t handle = image->_ensureSharedTexObjHdl();
        EXPECT_FALSE(image->pictureOutdated());
        // The old picture counted as loaded, so new pixels make a kept texture outdated under its
        // old handle. Without keeping, the handle is gone, and with it anything to call outdated.
        ASSERT_TRUE(image->setPixels(other));
        EXPECT_EQ(image->sharedTexObjHdl(), keeps ? handle : 0u);
        EXPECT_EQ(texHandleHeld(handle), keeps);
        EXPECT_EQ(image->pictureOutdated(), keeps);
        // Clears the outdated mark as a context would after loading. Without this the next check
        // could pass on the mark left by setPixels.
        image->_pictureLoaded();
        // So do a new compression and new filters.
        image->setCompressed(true);
        EXPECT_EQ(image->pictureOutdated(), keeps);
        // The texture that is not kept has no handle at this point and gets a new one, so that the
        // filter change has something to release. The kept one returns the handle it has.
        image->_ensureSharedTexObjHdl();
        image->_pictureLoaded();
        const std::uint32_t compressedHandle = image->sharedTexObjHdl();
        ASSERT_TRUE(image->setFilters(JtTexImage::filterNearest, JtTexImage::filterNearest));
        EXPECT_EQ(image->sharedTexObjHdl(), keeps ? compressedHandle : 0u);
    }
}

TEST(JtTexImage, TheSamplingBlendingAndLevelsAreCopiedAndCompared) {
    const std::array<std::uint8_t, 12> rgb{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    auto image = picture(rgb, 2, 2);
    auto copy = picture(rgb, 2, 2);
    // Two separate images built from equal bytes compare as the same, so the comparison goes by
    // content and not by identity.
    ASSERT_TRUE(copy->sameImage(*image));
    ASSERT_TRUE(image->buildMipmaps());
    EXPECT_FALSE(copy->sameImage(*image)) << "the levels";
    ASSERT_TRUE(image->setFilters(JtTexImage::filterNearest, JtTexImage::filterLinearMipmapLinear));
    ASSERT_TRUE(image->setBlendType(JtTexImage::blendDecal));
    image->setCompressed(true);
    // The copy takes over the levels, filters, blend type and compression at once. A 2 by 2
    // picture has two levels, itself and a single pixel.
    copy->copyImage(*image);
    EXPECT_TRUE(copy->sameImage(*image));
    EXPECT_EQ(copy->numLevels(), 2);
    EXPECT_EQ(copy->minificationFilter(), JtTexImage::filterLinearMipmapLinear);
    EXPECT_EQ(copy->blendType(), JtTexImage::blendDecal);
    EXPECT_TRUE(copy->compressed());
    // Everything else is now equal, so the difference found next comes from the compression alone.
    copy->setCompressed(false);
    EXPECT_FALSE(copy->sameImage(*image));
}
