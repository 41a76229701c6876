/*
 * Encodes a small picture as PNG and decodes it again, expecting the same size and pixels, then
 * feeds the decoder bytes that are no picture. A failed decode must return false and leave the
 * caller's picture untouched.
 */
#include "platform/ui/ImageFile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

TEST(ImageFileTest, AnEncodedPictureDecodesToTheSamePixels) {
    ImageFile::Picture picture{3, 2, false, {}};
    // Six pixels fill the 3 by 2 picture, each opaque and of its own colour, so swapped pixels or
    // channels would show; i = 1 gives 0xFF102030.
    for (std::uint32_t i = 0; i < 6; ++i)
        picture.argb.push_back(0xFF000000u | (i * 0x102030u));
    const std::vector<unsigned char> png = ImageFile::encode("png", picture);
    ASSERT_FALSE(png.empty());
    ImageFile::Picture decoded;
    ASSERT_TRUE(ImageFile::decode(png, decoded));
    EXPECT_EQ(decoded.width, 3);
    EXPECT_EQ(decoded.height, 2);
    EXPECT_EQ(decoded.argb, picture.argb);
}

TEST(ImageFileTest, BytesOfNoPictureDecodeToNothing) {
    ImageFile::Picture decoded{7, 7, false, {1}};
    const std::vector<unsigned char> none;
    const std::vector<unsigned char> text = {'n', 'o', ' ', 'p', 'n', 'g'};
    EXPECT_FALSE(ImageFile::decode(none, decoded));
    EXPECT_FALSE(ImageFile::decode(text, decoded));
    EXPECT_EQ(decoded.width, 7) << "the picture stays as it was";
}

} // namespace
