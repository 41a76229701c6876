#include "Fenstrel/contexts/GlyphBitmaps.h"

#include <gtest/gtest.h>

#include <bit>
#include <numeric>

namespace {

int setPixels(const GlyphBitmaps::Glyph& glyph) {
    return std::accumulate(glyph.rows.begin(), glyph.rows.end(), 0,
                           [](int sum, std::uint8_t byte) { return sum + std::popcount(byte); });
}

TEST(GlyphBitmaps, ACharacterIsABitmapOfTheSizeOnTheBaseline) {
    const auto font = GlyphBitmaps::render("DejaVu Sans Mono", 16, false, false);
    ASSERT_TRUE(font);
    EXPECT_NE(font->file().find("DejaVuSansMono"), std::string::npos);
    const GlyphBitmaps::Glyph& h = font->glyph('H');
    EXPECT_GT(h.width, 4);
    EXPECT_GT(h.height, 8);
    EXPECT_LE(h.height, 16);
    // A capital stands on the baseline.
    EXPECT_EQ(h.yOrigin, 0.0f);
    EXPECT_EQ(h.rows.size(), static_cast<std::size_t>((h.width + 7) / 8 * h.height));
    EXPECT_GT(setPixels(h), 20);
    // The bottom row of an H holds its two stems only, the middle its bar as well.
    const std::size_t rowBytes = (h.width + 7) / 8;
    const auto rowPixels = [&](int row) {
        int sum = 0;
        for (std::size_t b = 0; b < rowBytes; ++b)
            sum += std::popcount(h.rows[row * rowBytes + b]);
        return sum;
    };
    EXPECT_GT(rowPixels(h.height / 2), rowPixels(0));
    // A descender reaches below the baseline.
    EXPECT_GT(font->glyph('g').yOrigin, 0.0f);
    // A monospaced space is blank and advances as far as a letter.
    EXPECT_EQ(setPixels(font->glyph(' ')), 0);
    EXPECT_EQ(font->glyph(' ').advance, h.advance);
    EXPECT_GT(h.advance, 0.0f);
    // Latin-1 characters are there too.
    EXPECT_GT(setPixels(font->glyph(0xE9)), setPixels(font->glyph('e')));
}

TEST(GlyphBitmaps, BoldIsHeavierAndAnUnknownFamilyFindsTheNearestFont) {
    const auto regular = GlyphBitmaps::render("DejaVu Sans Mono", 24, false, false);
    const auto bold = GlyphBitmaps::render("DejaVu Sans Mono", 24, true, false);
    ASSERT_TRUE(regular && bold);
    EXPECT_GT(setPixels(bold->glyph('H')), setPixels(regular->glyph('H')));
    const auto fallback = GlyphBitmaps::render("Consolas", 16, false, false);
    ASSERT_TRUE(fallback);
    EXPECT_FALSE(fallback->file().empty());
    EXPECT_GT(setPixels(fallback->glyph('A')), 0);
}

} // namespace
