// Text boards: their sizes by lines and row units, where they are placed, the row of labels
// sharing one running offset, the walls joined labels leave out and the reduction of long texts.
#include "Korvant3D/scene/TextBoards.h"

#include "Korvant3D/scene/NodeMaterials.h"
#include "platform/jt/JtGroup.h"
#include "platform/jt/JtShape.h"
#include "platform/jt/JtTexImage.h"
#include "platform/jt/JtXform.h"
#include "platform/ui/UiApplication.h"
#include "tests/Korvant3D/scene/MatrixExpectations.h"
#include "tests/Korvant3D/scene/PrimitiveExpectations.h"

#include <QString>

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <sys/resource.h>

namespace {

constexpr std::uint32_t black = 0x000000;
constexpr std::uint32_t white = 0xFFFFFF;

class TextBoards : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so no board is drawn without the
    // application.
    void SetUp() override { ASSERT_TRUE(UiApplication::ensure()); }

    // The picture's quad: the board itself without a depth, on top of the body with one.
    static const JtNode& face(const JtNode& board) {
        return board.isA(JtGroup::classType()) ? *static_cast<const JtGroup&>(board).child(0)
                                               : board;
    }
    static const JtNode& body(const JtNode& board) {
        // Just for boards made with a depth: the cast is unchecked, and a board without one is no
        // group.
        return *static_cast<const JtGroup&>(board).child(1);
    }
    static std::array<double, 2> sizeOf(const JtNode& board) {
        const JtBBox box = shapeMesh(face(board)).bounds();
        return {box.max[0] - box.min[0], box.max[1] - box.min[1]};
    }
    // Whether any pixel of the board's picture is not the background colour.
    static bool hasText(const JtNode& board, std::uint32_t background) {
        // ASSERT macros cannot be used in a function that returns a value, so a missing texture is
        // recorded here and answered with false. The test then fails even where the caller expects
        // no text.
        const JtTexImage* texture = findTexImage(face(board));
        EXPECT_NE(texture, nullptr);
        if (!texture)
            return false;
        const auto& pixels = texture->pixels();
        // Stepping by whole pixels leaves a fourth byte, if there is one, out of the comparison.
        // The background's lowest byte is compared with the first channel.
        const std::size_t step = static_cast<std::size_t>(texture->bytesPerPixel());
        for (std::size_t i = 0; i + 2 < pixels.size(); i += step)
            for (int channel = 0; channel < 3; ++channel)
                if (pixels[i + channel] != ((background >> (8 * channel)) & 0xFF))
                    return true;
        return false;
    }
};

TEST_F(TextBoards, AOneLineBoardOfAutomaticWidthIsHalfAMetreHighEachLineMore) {
    const JtRef<JtNode> one = createTextBoard(QStringLiteral("Hall 1"), black, white, 0, -1, 0.005);
    ASSERT_TRUE(one);
    EXPECT_NEAR(sizeOf(*one)[1], 0.5, 1e-6);
    const JtRef<JtNode> three =
        createTextBoard(QStringLiteral("Hall 1\nEntrance\nExit"), black, white, 0, -1, 0);
    ASSERT_TRUE(three);
    EXPECT_NEAR(sizeOf(*three)[1], 1.5, 1e-6);
    // A given width scales the height with it: if the automatic board were 1.2 by 0.5, a width of
    // 3 would give 3 * 0.5 / 1.2 = 1.25.
    const JtRef<JtNode> wide = createTextBoard(QStringLiteral("Hall 1"), black, white, 0, 3, 0.005);
    EXPECT_NEAR(sizeOf(*wide)[0], 3, 1e-6);
    EXPECT_NEAR(sizeOf(*wide)[1], 3 * sizeOf(*one)[1] / sizeOf(*one)[0], 1e-6)
        << "the height follows the picture's proportion";
}

TEST_F(TextBoards, TheAlignmentPlacesTheBoardBesideTheOriginAndOnTheFloor) {
    struct Case {
        int alignment;
        double xPerWidth;
    };
    // The translation moves the board's centre. At a width of 2, alignment 0 puts it at x = 1, so
    // the board spans 0 to 2; alignment 2 puts it at -1, spanning -2 to 0. Half the depth of 0.01
    // lifts the underside to the floor.
    for (const Case c : {Case{0, 0.5}, Case{1, 0}, Case{2, -0.5}}) {
        const JtRef<JtNode> board =
            createTextBoard(QStringLiteral("Dock"), black, white, c.alignment, 2, 0.01);
        ASSERT_TRUE(board);
        expectNear(partTranslation(*board), {c.xPerWidth * 2, 0, 0.005}, 1e-12);
        EXPECT_TRUE(hasText(*board, white)) << c.alignment;
    }
    const JtRef<JtNode> unaligned =
        createTextBoard(QStringLiteral("Dock"), black, white, 3, 2, 0.01);
    ASSERT_TRUE(unaligned);
    EXPECT_FALSE(hasText(*unaligned, white)) << "another alignment draws no line";
    const JtMaterial* frame = findUserMaterial(body(*unaligned));
    ASSERT_NE(frame, nullptr) << "the background colour frames the board";
    EXPECT_FLOAT_EQ(frame->diffuseColor()[2], 1);
}

TEST_F(TextBoards, AWidthThatIsNeitherPositiveNorAutomaticGivesNoBoard) {
    // The automatic width is the value -1 and not any negative number, so -2 and -0.5 are refused.
    // NaN needs its own case because it fails every ordering comparison.
    for (double width : {0.0, -2.0, -0.5, double(NAN)})
        EXPECT_FALSE(createTextBoard(QStringLiteral("Dock"), black, white, 0, width, 0)) << width;
}

TEST_F(TextBoards, ACaptionIsAFifthOfAMetreARowUnitLessATenthAndHangsFromTheOrigin) {
    struct Case {
        const char16_t* text;
        std::uint8_t rowUnits;
        double height;
    };
    // The height is lines * row units * 0.2 - 0.1, so two lines of two units give 4 * 0.2 - 0.1 =
    // 0.7.
    for (const Case c :
         {Case{u"Drill", 1, 0.1}, Case{u"Drill", 2, 0.3}, Case{u"Drill\nBusy", 2, 0.7}}) {
        TextureSlot slot;
        const JtRef<JtNode> caption = createCaptionBoard(&slot, QString::fromUtf16(c.text), black,
                                                         white, 0x00FF00, c.rowUnits, 0.01);
        ASSERT_TRUE(caption);
        const auto [width, height] = sizeOf(*caption);
        EXPECT_NEAR(height, c.height, 1e-6) << int(c.rowUnits);
        expectNear(partTranslation(*caption), {width / 2, -height / 2, 0.005}, 1e-6);
        EXPECT_EQ(findTexImage(face(*caption)), slot.get()) << "the owner's texture";
        const JtTexImage& picture = *slot;
        // A cell is the picture's height divided by the row units. With 2 units and 64 pixels it
        // would be 32, and the width would have to be a multiple of 32.
        EXPECT_EQ(picture.height() % c.rowUnits, 0);
        EXPECT_EQ(picture.width() % (picture.height() / c.rowUnits), 0) << "whole cells";
        // A text seen from afar is minified between its mip levels, not sampled to flicker.
        EXPECT_EQ(picture.minificationFilter(), JtTexImage::filterLinearMipmapLinear);
        EXPECT_GT(picture.numLevels(), 1);
    }
    TextureSlot slot;
    // No row units would mean a negative height, 0 * 0.2 - 0.1, and cells divided by zero.
    EXPECT_FALSE(createCaptionBoard(&slot, QStringLiteral("Drill"), black, white, 0, 0, 0.01));
}

TEST_F(TextBoards, LabelsInARowShareTheRunningOffsetAndJoinWithoutTheWallsBetween) {
    const char16_t* texts[] = {u"Drill", u"Busy", u"42%"};
    double offset = 0;
    double widths[3]{};
    // Bottom and rims and walls: without the right wall, without both, without the left.
    const int primitives[] = {7, 5, 7};
    for (int k = 0; k < 3; ++k) {
        // The call moves the offset on by the label's width, so the value that placed this label
        // has to be kept beforehand.
        const double before = offset;
        TextureSlot slot;
        const JtRef<JtNode> label = createLabelBoard(&slot, QString::fromUtf16(texts[k]), black,
                                                     white, 0x0000FF, 2, 0.01, offset, k == 2);
        ASSERT_TRUE(label);
        const auto [width, height] = sizeOf(*label);
        widths[k] = width;
        EXPECT_NEAR(height, 0.3, 1e-6);
        expectNear(partTranslation(*label), {width / 2 + before, -height / 2, 0.005}, 1e-6);
        // Leaving out one more wall takes two primitives away, 7 to 5. The first two calls differ
        // in text, slot and offset alone, so an offset of zero is what marks the start of the row.
        EXPECT_EQ(shapeMesh(body(*label)).numPrimitives(), primitives[k]) << k;
    }
    EXPECT_NEAR(offset, widths[0] + widths[1], 1e-6) << "the closing label adds nothing";
}

TEST_F(TextBoards, AFittedBoardHasTheGivenSizeNoPlacementAndDrawsOnlyTheThreeAlignments) {
    TextureSlot slot;
    const JtRef<JtNode> fitted =
        createFittedTextBoard(&slot, QStringLiteral("OK"), black, white, 1, {0.4, 0.1, 0.02});
    ASSERT_TRUE(fitted);
    const auto [width, height] = sizeOf(*fitted);
    EXPECT_NEAR(width, 0.4, 1e-6);
    EXPECT_NEAR(height, 0.1, 1e-6);
    EXPECT_EQ(fitted->findAttribute(JtXform::classType()), -1) << "no placement";
    EXPECT_TRUE(hasText(*fitted, white));
    ASSERT_TRUE(slot);
    EXPECT_NEAR(static_cast<double>(slot->width()) / slot->height(), 4, 0.1);
    // The slot already holds the picture with text from the call above. If that were reused for
    // the blank board, the check for text would find it.
    const JtRef<JtNode> blank =
        createFittedTextBoard(&slot, QStringLiteral("OK"), black, white, 7, {0.4, 0.1, 0.02});
    ASSERT_TRUE(blank);
    EXPECT_FALSE(hasText(*blank, white));
    for (const DCoordinate3d& size :
         {DCoordinate3d{0.4, 0, 0}, DCoordinate3d{0, 0.1, 0}, DCoordinate3d{NAN, 0.1, 0}})
        EXPECT_FALSE(createFittedTextBoard(&slot, QStringLiteral("OK"), black, white, 0, size));
}

TEST_F(TextBoards, ALongTextIsReducedTo2048PixelsKeepingItsProportion) {
    const JtRef<JtNode> board = createTextBoard(QString(120, u'W'), black, white, 0, -1, 0.005);
    ASSERT_TRUE(board);
    const JtTexImage* texture = findTexImage(face(*board));
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width(), 2048);
    const auto [width, height] = sizeOf(*board);
    // A board 64 m wide and 0.5 high would get 2048 * 0.5 / 64 = 16 rows; one pixel is allowed for
    // rounding.
    EXPECT_NEAR(texture->height(), 2048 * height / width, 1);
    EXPECT_TRUE(hasText(*board, white)) << "the text shows on the reduced picture";
}

TEST_F(TextBoards, ATextWiderThanAnyPictureCouldBeStillGivesAReducedBoard) {
    // Drawn at its full width the picture would need more than 2 GB; it is made reduced, so the
    // process's peak memory hardly grows.
    const auto peakKilobytes = [] {
        // On Linux ru_maxrss is in kilobytes and is a high-water mark that does not fall when
        // memory is freed. Even a large picture released before the call returns therefore shows
        // in the difference, which may reach 256 MB.
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        return usage.ru_maxrss;
    };
    const long before = peakKilobytes();
    TextureSlot slot;
    const JtRef<JtNode> caption =
        createCaptionBoard(&slot, QString(400000, u'W'), black, white, 0, 1, 0.01);
    ASSERT_TRUE(caption);
    EXPECT_LT(peakKilobytes() - before, 256 * 1024);
    const JtTexImage* texture = findTexImage(face(*caption));
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width(), 2048);
    // Each letter gets about 2048 / 400000 = 0.005 of a pixel in width, so a height in proportion
    // would round to zero. At least one row has to remain.
    EXPECT_GE(texture->height(), 1);
}

} // namespace
