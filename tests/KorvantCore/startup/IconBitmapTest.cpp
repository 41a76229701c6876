// Icon pictures: their keyword block in its present and older forms, damaged blocks, the
// faded copy and picture files.
#include "KorvantCore/startup/IconBitmap.h"

#include "KorvantCore/graphics/ColorPalette.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "tests/KorvantCore/util/BoxesOff.h"
#include "tests/support/KeywordTextFile.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

// Six distinct colours, filled row by row: i % 3 is the column and i / 3 the row. Red is in the
// low byte, so 0x0000FF is red and 0x123456 has red 0x56, green 0x34 and blue 0x12.
std::unique_ptr<IconBitmap> sample() {
    std::unique_ptr<IconBitmap> bitmap = IconBitmap::create(3, 2);
    const std::uint32_t colors[] = {0x0000FF, 0x00FF00, 0xFF0000, 0x123456, 0xFFFFFF, 0x000000};
    for (int i = 0; i < 6; ++i)
        bitmap->setPixel(i % 3, i / 3, colors[i]);
    return bitmap;
}

// Reads a bitmap from the text, which must leave the keyword "next" behind it.
std::unique_ptr<IconBitmap> readBack(KeywordTextFile& file, const std::string& text) {
    file.write([&](ObjFileWriter& writer) { writer.writeRaw(text.data(), text.size()); });
    ObjFileReader& reader = file.read();
    std::unique_ptr<IconBitmap> bitmap = readIconBitmap(reader);
    // Peeking shows where the reader stopped: a block read too far or not far enough would leave
    // another keyword here.
    EXPECT_STREQ(reader.peekKeyword(), "next") << text;
    return bitmap;
}

using IconBitmapText = BoxesOff;

TEST_F(IconBitmapText, APictureIsWrittenAndReadBackAlike) {
    KeywordTextFile file;
    for (bool transparent : {true, false}) {
        std::unique_ptr<IconBitmap> written = sample();
        written->setTransparent(transparent);
        std::string text =
            file.write([&](ObjFileWriter& writer) { written->writeTo(writer); }) + "\nnext";
        // The keyword is written for an opaque picture alone; a block without it reads as
        // transparent, as the comparison below confirms.
        EXPECT_EQ(text.find("transparent False") != std::string::npos, !transparent);
        std::unique_ptr<IconBitmap> read = readBack(file, text);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(*read, *written);
    }
}

TEST_F(IconBitmapText, AnEmptyPictureKeepsItsSizesAndNoPixels) {
    KeywordTextFile file;
    std::unique_ptr<IconBitmap> written = IconBitmap::create(0, 5);
    std::string text = file.write([&](ObjFileWriter& writer) { written->writeTo(writer); });
    // With no pixels the block closes right behind the two sizes, and reading must accept that
    // rather than wait for rows.
    EXPECT_NE(text.find("data 0 5\n}"), std::string::npos) << text;
    std::unique_ptr<IconBitmap> read = readBack(file, text + "\nnext");
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->width(), 0);
    EXPECT_EQ(read->height(), 5);
}

TEST_F(IconBitmapText, OlderFormsReadTheSamePicture) {
    KeywordTextFile file;
    std::unique_ptr<IconBitmap> expected = sample();
    std::string present = file.write([&](ObjFileWriter& writer) { expected->writeTo(writer); });
    // Takes the rows out of the present form: "data 3 2 " is 9 characters long, and the six pixels
    // fill 24 characters, four each.
    const std::string rows = present.substr(present.find("data 3 2 ") + 9, 24);
    // Width and height apart, then the rows; and the oldest form: a block of hexadecimal rows,
    // top row first, behind two characters.
    const std::string older = "\ntolvaneBitMap {\nwidth 3\nheight 2\npix " + rows + "\n}\nnext";
    // The hexadecimal rows give red, green, blue in that order, so the pixel 0x123456 appears as
    // 563412.
    const std::string oldest = "\ntolvaneBitMap {\nwidth 3\nheight 2\npixels {\n"
                               "  ..FF000000FF000000FF\n  ..563412FFFFFF000000\n}\n}\nnext";
    for (const std::string& text : {older, oldest}) {
        std::unique_ptr<IconBitmap> read = readBack(file, text);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(*read, *expected) << text;
    }
}

TEST_F(IconBitmapText, DamagedBlocksAreReportedAndReadingGoesOn) {
    KeywordTextFile file;
    // A rows block that does not end after its last row.
    std::unique_ptr<IconBitmap> read =
        readBack(file, "\ntolvaneBitMap {\nwidth 1\nheight 1\npixels {\n  ..FFFFFF\n  ..000000\n}"
                       "\ntransparent False\n}\nnext");
    // The block announces a height of 1 but carries two rows. That is reported, yet a bitmap is
    // still returned and the reader finds its way to the keywords that follow.
    ASSERT_NE(read, nullptr);
    EXPECT_NE(console.output.find("Icon is corrupt.\n"), std::string::npos);
    EXPECT_FALSE(read->transparent()) << "the keywords behind the rows are read";

    // Sizes no icon has are not taken: no memory is asked for them.
    console.output.clear();
    // 100000 x 100000 is 10,000,000,000 pixels, more than 32 bits can count. The bitmap comes back
    // empty with a message, and the rest of the block is passed over so that "next" is still
    // found.
    read = readBack(file, "\ntolvaneBitMap {\ndata 100000 100000 0000\n}\nnext");
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->width(), 0);
    EXPECT_NE(console.output.find("A picture of 100000 x 100000 pixels is skipped."),
              std::string::npos);

    EXPECT_EQ(readBack(file, "\nnext"), nullptr) << "no picture block: nothing read";
}

// A grey pixel has the same value in its three channels. It is a weighted sum of the source
// channels less 116, kept to one byte, so bright colours wrap round from below zero to light
// greys.
TEST(IconBitmap, TheFadedCopyIsGreyAndTransparentPixelsLight) {
    std::unique_ptr<IconBitmap> source = IconBitmap::create(2, 1);
    source->setPixel(0, 0, 0xFFFFFF);
    source->setPixel(1, 0, IconBitmap::transparentColor);
    std::unique_ptr<IconBitmap> faded = IconBitmap::makeGrayCopy(*source, 2, 1);
    // trunc(0.1 * (1.2 * 255 + 1.1 * 255 + 255)) - 116 = -32, modulo 256: 224
    EXPECT_EQ(faded->pixel(0, 0), 0xE0E0E0u);
    EXPECT_EQ(faded->pixel(1, 0), 0xD6D6D6u);

    // The same pixel now goes through the formula instead of taking the fixed light grey 0xD6.
    source->setTransparent(false);
    faded = IconBitmap::makeGrayCopy(*source, 2, 1);
    // trunc(0.1 * (1.2 * 128 + 128)) - 116 = -88, modulo 256: 168
    EXPECT_EQ(faded->pixel(1, 0), 0xA8A8A8u) << "without transparency the colour counts";
}

TEST(IconBitmap, PictureFilesKeepPixelsAndTransparency) {
    TempFolder folder;
    std::unique_ptr<IconBitmap> written = sample();
    written->setPixel(0, 0, IconBitmap::transparentColor);
    ASSERT_TRUE(written->saveImageFile(folder / "icon.png"));
    IconBitmap read;
    // Starts from the opposite value, so the comparison can succeed only if loading sets the flag
    // itself.
    read.setTransparent(false);
    ASSERT_TRUE(read.loadImageFile(folder / "icon.png"));
    EXPECT_EQ(read, *written) << "transparent because its top-left pixel is";

    written->setTransparent(false);
    // A name without an extension is saved and loaded as well.
    ASSERT_TRUE(written->saveImageFile(folder / "opaque"));
    IconBitmap opaque;
    ASSERT_TRUE(opaque.loadImageFile(folder / "opaque"));
    EXPECT_EQ(opaque.pixel(0, 0), IconBitmap::transparentColor) << "a plain colour here";
    EXPECT_FALSE(IconBitmap().loadImageFile(folder / "missing.png"));
    TempFolder::write(folder / "drawing.emf", "not a picture");
    EXPECT_FALSE(IconBitmap().loadImageFile(folder / "drawing.emf"));
}

TEST(IconBitmap, AFormatNamedOverridesTheExtensionAndAnUnknownOneLeavesTheFile) {
    TempFolder folder;
    std::unique_ptr<IconBitmap> written = sample();
    written->setTransparent(false);
    // The format named in the second argument decides, since ".dat" says nothing about a picture.
    ASSERT_TRUE(written->saveImageFile(folder / "icon.dat", "PNG"));
    IconBitmap read;
    ASSERT_TRUE(read.loadImageFile(folder / "icon.dat")) << "found a picture by its content";
    EXPECT_EQ(read.pixel(2, 1), written->pixel(2, 1));

    // The unknown format has to be refused before the target is opened for writing, or the picture
    // saved above would be lost.
    EXPECT_FALSE(written->saveImageFile(folder / "icon.dat", "nothing"));
    EXPECT_TRUE(IconBitmap().loadImageFile(folder / "icon.dat")) << "the picture is still there";
}

TEST(IconBitmap, TheClipboardCarriesThePictureOpaque) {
    std::unique_ptr<IconBitmap> copied = sample();
    copied->setPixel(1, 1, IconBitmap::transparentColor);
    ASSERT_TRUE(copied->copyToClipboard());
    IconBitmap pasted;
    ASSERT_TRUE(pasted.pasteFromClipboard());
    // The flag does not travel with the picture, so it is aligned first and the comparison rests
    // on sizes and pixels.
    copied->setTransparent(pasted.transparent());
    EXPECT_EQ(pasted, *copied) << "the transparent colour goes as a plain colour";
}

TEST(IconBitmap, CharacterGridsTakeTheCurrentPaletteAndWhiteIsTransparent) {
    // A reference into the palette shared by the whole process; the old entry is kept and put back
    // at the end so that other tests see it unchanged. A character's entry is its distance from
    // firstCharacter.
    ColorPalette::Entry& extra = ColorPalette::current().entry('~' - ColorPalette::firstCharacter);
    const ColorPalette::Entry kept = extra;
    extra = ColorPalette::Entry{0x12, 0x34, 0x56, false};
    // ' ' is the first entry (red), '0' the one of white, '3' black, '~' the one set above.
    const std::string grid = " 0~3~ ";
    for (bool transparent : {true, false}) {
        std::unique_ptr<IconBitmap> bitmap = IconBitmap::create(3, 2);
        bitmap->setTransparent(transparent);
        ASSERT_TRUE(bitmap->fromCharacterGrid(grid));
        EXPECT_EQ(bitmap->pixel(0, 0), 0x0000FFu);
        // White becomes the transparent colour if the bitmap is transparent and stays white
        // otherwise, so the flag has to be set before the grid is read.
        EXPECT_EQ(bitmap->pixel(1, 0), transparent ? IconBitmap::transparentColor : 0xFFFFFFu);
        EXPECT_EQ(bitmap->pixel(2, 0), 0x563412u);
        EXPECT_EQ(bitmap->pixel(0, 1), 0x000000u);
        EXPECT_EQ(bitmap->pixel(2, 1), 0x0000FFu);
    }
    std::unique_ptr<IconBitmap> bitmap = sample();
    const IconBitmap before = *bitmap;
    // Three characters are given where 3 x 2 = 6 are needed.
    EXPECT_FALSE(bitmap->fromCharacterGrid("   "));
    EXPECT_EQ(*bitmap, before) << "a short text changes nothing";
    extra = kept;
}

TEST(IconBitmap, APlatformPictureIsCopiedWithoutItsAlpha) {
    // Platform pixels hold alpha, red, green, blue from the high byte down, while the bitmap keeps
    // red lowest: 0x112233 becomes 0x332211.
    ImageFile::Picture picture{2, 1, true, {0x00112233u, 0xFF445566u}};
    IconBitmap bitmap;
    bitmap.setTransparent(false);
    ASSERT_TRUE(bitmap.fromHandle(picture));
    EXPECT_EQ(bitmap.pixel(0, 0), 0x332211u) << "no alpha in 24 bits: the colour stays";
    EXPECT_EQ(bitmap.pixel(1, 0), 0x665544u);
    EXPECT_FALSE(bitmap.transparent());
    // One pixel is left for a size of 2 x 1, so the copy is refused.
    picture.argb.pop_back();
    EXPECT_FALSE(bitmap.fromHandle(picture)) << "fewer pixels than its size";
}

TEST(IconBitmap, TheIconMasksTheTransparentColourAndKeepsItsSize) {
    std::unique_ptr<IconBitmap> bitmap = sample();
    bitmap->setTransparent(false);
    bitmap->setPixel(1, 0, IconBitmap::transparentColor);
    // The icon is cut to size, not scaled: two columns of the three are taken. Its pixels run row
    // by row, so index 2 is the start of the second row. The mask applies although the bitmap
    // itself is set to opaque.
    const ImageFile::Picture icon = bitmap->toIcon(2);
    ASSERT_EQ(icon.width, 2);
    ASSERT_EQ(icon.height, 2);
    EXPECT_TRUE(icon.hasAlpha);
    EXPECT_EQ(icon.argb[0], 0xFFFF0000u) << "top-left, red";
    EXPECT_EQ(icon.argb[1] >> 24, 0u) << "the transparent colour is masked";
    EXPECT_EQ(icon.argb[2], 0xFF563412u) << "the second row";
    const ImageFile::Picture larger = bitmap->toIcon(4, 3);
    ASSERT_EQ(larger.argb.size(), 12u);
    // Index 3 is column 3 of the first row and index 11 the last pixel of the third row; both lie
    // outside the 3 x 2 picture and have alpha 0.
    EXPECT_EQ(larger.argb[3] >> 24, 0u) << "beyond the picture nothing shows";
    EXPECT_EQ(larger.argb[11] >> 24, 0u);
}

TEST(IconBitmap, DrawingLeavesTheTransparentColourOutAndFollowsThePlacement) {
    std::unique_ptr<IconBitmap> bitmap = sample();
    bitmap->setPixel(1, 0, IconBitmap::transparentColor);
    constexpr std::uint32_t white = 0xFFFFFFFFu;
    for (bool transparent : {true, false}) {
        bitmap->setTransparent(transparent);
        PictureCanvas canvas(5, 4, 0xFFFFFF);
        // The picture covers x 1 to 3 and y 1 to 2, so canvas pixel (2, 1) shows picture pixel (1,
        // 0). The corners (0, 0) and (4, 3) lie outside and must stay white.
        bitmap->draw(canvas, 1, 1, 3, 2, 0, 0);
        EXPECT_EQ(canvas.pixel(1, 1), 0xFFFF0000u);
        EXPECT_EQ(canvas.pixel(2, 1), transparent ? white : 0xFF008080u);
        EXPECT_EQ(canvas.pixel(3, 2), 0xFF000000u);
        EXPECT_EQ(canvas.pixel(0, 0), white);
        EXPECT_EQ(canvas.pixel(4, 3), white);
    }
    // Opaque from here on, so the pixel in the transparent colour shows up in the placements
    // below.
    bitmap->setTransparent(false);

    // Mirrored in x, the picture still starts at the drawing point: x becomes 2 - x.
    PictureCanvas mirrored(3, 2, 0xFFFFFF);
    const PictureCanvas::Placement mirror{-1.0f, 0.0f, 0.0f, 1.0f};
    bitmap->draw(mirrored, 0, 0, 3, 2, 0, 0, &mirror);
    EXPECT_EQ(mirrored.pixel(2, 0), 0xFFFF0000u);
    // Blue, the last pixel of the top row, now comes first.
    EXPECT_EQ(mirrored.pixel(0, 0), 0xFF0000FFu);
    EXPECT_EQ(mirrored.pixel(0, 1), 0xFF000000u);

    // Doubled, and only the part from (2, 0) of the doubled picture.
    PictureCanvas doubled(4, 4, 0xFFFFFF);
    const PictureCanvas::Placement twice{2.0f, 0.0f, 0.0f, 2.0f};
    // The doubled picture is 6 x 4. Starting at its column 2 skips the first source pixel, so
    // canvas column 2 is doubled column 4, source column 2, and canvas (3, 3) comes from source
    // (2, 1).
    bitmap->draw(doubled, 0, 0, 4, 4, 2, 0, &twice);
    EXPECT_EQ(doubled.pixel(0, 0), 0xFF008080u) << "the second pixel, twice as wide";
    EXPECT_EQ(doubled.pixel(1, 1), 0xFF008080u);
    EXPECT_EQ(doubled.pixel(2, 0), 0xFF0000FFu);
    EXPECT_EQ(doubled.pixel(3, 3), 0xFF000000u);

    // Turned a quarter: the left column becomes the top row, read from the bottom.
    PictureCanvas turned(2, 3, 0xFFFFFF);
    const PictureCanvas::Placement quarter{0.0f, -1.0f, 1.0f, 0.0f};
    bitmap->draw(turned, 0, 0, 2, 3, 0, 0, &quarter);
    // Picture pixel (x, y) lands at (1 - y, x): red from (0, 0) goes to (1, 0), and (0, 1) goes to
    // (0, 0).
    EXPECT_EQ(turned.pixel(1, 0), 0xFFFF0000u);
    EXPECT_EQ(turned.pixel(0, 0), 0xFF563412u);
}

using ImageImportTest = BoxesOff;

// Pictures import by their type; drawings name the plug-in this platform lacks.
TEST_F(ImageImportTest, PicturesImportByTypeAndDrawingsNameTheirMissingPlugIn) {
    TempFolder folder;
    ASSERT_TRUE(sample()->saveImageFile(folder / "icon.png"));
    ASSERT_TRUE(sample()->saveImageFile(folder / "plain"));
    // A valid picture under a text extension: the extension decides here, so it is not imported.
    // The drawings in the table are not created at all; they are answered by extension, in upper
    // or lower case.
    std::filesystem::copy_file(folder / "icon.png", folder / "icon.txt");
    struct Case {
        const char* file;
        bool imported;
        bool cancelled;
        const char* console;
    } const cases[] = {
        {"icon.png", true, false, ""},
        {"plain", true, false, ""},
        {"icon.txt", false, false, ""},
        {"missing.jpg", false, false, ""},
        {"plan.dxf", false, true, "Failed to load Sheetmoor.dll!\n"},
        {"plan.DWG", false, true, "Failed to load Sheetmoor.dll!\n"},
        {"plan.dgn", false, true, "Failed to load Sheetfall.dll!\n"},
    };
    for (const Case& test : cases) {
        console.output.clear();
        // Starts as the opposite of the expected value, so a call that leaves it unset fails the
        // test.
        bool cancelled = !test.cancelled;
        std::unique_ptr<IconBitmap> bitmap = importImageFile(folder / test.file, cancelled);
        EXPECT_EQ(bitmap != nullptr, test.imported) << test.file;
        if (bitmap) {
            EXPECT_EQ(bitmap->pixel(2, 0), 0xFF0000u) << test.file;
        }
        EXPECT_EQ(cancelled, test.cancelled) << test.file;
        EXPECT_EQ(console.output, test.console) << test.file;
    }
    bool cancelled = false;
    EXPECT_EQ(importImageFile({}, cancelled), nullptr);
    EXPECT_TRUE(cancelled) << "without boxes nobody chooses a file";
}

} // namespace
