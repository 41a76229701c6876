#include "platform/jt/JtTexImage.h"

#include "platform/jt/JtGAPIObjMgr.h"
#include "platform/jt/JtImageDescriptor.h"
#include "tests/platform/jt/PlainRenderContext.h"

#include <gtest/gtest.h>

#include <array>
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
    EXPECT_FALSE(JtTexImage().getTextureData(image));

    const std::vector<std::uint8_t> rgba(3 * 2 * 4, 7);
    auto texture = makeJtRef<JtTexImage>();
    texture->setPixelFormat(JtTexImage::PixelFormat::Rgba);
    texture->setSize(3, 2);
    ASSERT_TRUE(texture->setPixels(rgba));
    ASSERT_TRUE(texture->getTextureData(image));
    EXPECT_EQ(image.ePxlFmt, JT_PXLFMT_RGBA);
    EXPECT_EQ(image.eDataType, JT_PXLDATA_TYPE_UNSIGNED_BYTE);
    EXPECT_EQ(image.width, 3);
    EXPECT_EQ(image.height, 2);
    EXPECT_EQ(image.rowAlignment, 1);
    EXPECT_EQ(image.nLevels, 1);
    EXPECT_EQ(image.apLevelData[0], texture->pixels().data());
    EXPECT_EQ(image.levelBytes(0), rgba.size());
}
