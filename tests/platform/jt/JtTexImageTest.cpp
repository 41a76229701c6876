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

bool texHandleHeld(std::uint32_t handle) {
    return Jt::GAPIObjMgr::instance().isValidHdl(Jt::GAPIObjKind::TexObj, handle);
}

JtRef<JtTexImage> picture(std::span<const std::uint8_t> rgb, int width, int height) {
    auto image = makeJtRef<JtTexImage>();
    image->setSize(width, height);
    image->setPixels(rgb);
    return image;
}

std::array<float, 2> throughTransform(const JtTexImage& image, float s, float t) {
    const auto row = image.transform().multVecLeft({s, t, 0, 1});
    return {row[0], row[1]};
}

} // namespace

TEST(JtTexImage, ThePictureKeepsOneTextureHandleUntilItChanges) {
    const std::array<std::uint8_t, 6> rgb{1, 2, 3, 4, 5, 6};
    auto image = picture(rgb, 2, 1);
    EXPECT_EQ(image->sharedTexObjHdl(), 0u);
    const std::uint32_t handle = image->_ensureSharedTexObjHdl();
    ASSERT_NE(handle, 0u);
    EXPECT_EQ(image->_ensureSharedTexObjHdl(), handle);
    EXPECT_TRUE(texHandleHeld(handle));
    // A copy is a texture of its own.
    const JtRef<JtBase> copy = image->_virtualClone();
    EXPECT_EQ(static_cast<const JtTexImage&>(*copy).sharedTexObjHdl(), 0u);

    const std::array<std::uint8_t, 6> other{9, 8, 7, 6, 5, 4};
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
        auto image = picture(rgb, 1, 1);
        handle = image->_ensureSharedTexObjHdl();
        context->bindTexObj(0, handle, texImage2D);
        ASSERT_EQ(context->boundTexObj(0), handle);
    }
    EXPECT_FALSE(texHandleHeld(handle));
    EXPECT_EQ(context->boundTexObj(0), 0u);
    context->unbind();
}

TEST(JtTexImage, TheTextureDataAreThePicturesBytesInUnpaddedRows) {
    JtImageDescriptor image;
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
    const auto turned = throughTransform(image, 1, 0.5f);
    EXPECT_NEAR(turned[0], 0.5f, 1e-6);
    EXPECT_NEAR(turned[1], 1.5f, 1e-6);
    const auto above = throughTransform(image, 0.5f, 1);
    EXPECT_NEAR(above[0], 0.0f, 1e-6);
    EXPECT_NEAR(above[1], 0.5f, 1e-6);
    // The translation acts first.
    image.setTranslation({0.5f, 0});
    const auto moved = throughTransform(image, 0.5f, 0.5f);
    EXPECT_NEAR(moved[0], 0.5f, 1e-6);
    EXPECT_NEAR(moved[1], 1.5f, 1e-6);
}

TEST(JtTexImage, ACubeMapHoldsSixFacesOfItsSize) {
    JtTexImage image;
    ASSERT_TRUE(image.setSize(2, 3));
    JtImageDescriptor data;
    EXPECT_FALSE(image.getImageData(data));
    EXPECT_EQ(data.width, 2);
    EXPECT_EQ(data.height, 3);
    std::array<JtImageDescriptor, JtTexImage::cubeMapFaces> faces;
    EXPECT_FALSE(image.getCubeMapImageData(faces));

    EXPECT_FALSE(image.setTextureType(JtTexType{3}));
    ASSERT_TRUE(image.setTextureType(JtTexImage::texTypeCubeMap));
    const std::size_t face = 2 * 3 * 3;
    EXPECT_FALSE(image.setPixels(std::vector<std::uint8_t>(face, 1)));
    std::vector<std::uint8_t> pixels(6 * face);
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
    EXPECT_FALSE(image.setBlendColor({NAN, 0, 0, 1}));
    ASSERT_TRUE(image.setBlendColor({0.25f, 0, 1, 1}));
    JtTexImage copy;
    copy.copyImage(image);
    EXPECT_TRUE(copy.sameImage(image));
    EXPECT_EQ(copy.blendColor(), (JtTexImage::Color{0.25f, 0, 1, 1}));
}
