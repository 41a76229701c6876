// Icons saved on their own and read back: the text written again from an icon read is the text
// read, links stay behind, and a file that is no icon file or is damaged is refused with a
// message that says so.
#include "KorvantCore/graphics/IconFile.h"

#include "KorvantCore/startup/IconBitmap.h"
#include "tests/KorvantCore/objects/ObjectModelFixture.h"
#include "tests/support/KeywordTextFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using Points = std::vector<AniObject::Point>;

// A 12 x 8 opaque picture with a different colour at every pixel, so that a row or column out
// of place shows.
TolvaneImage sampleIcon() {
    TolvaneImage icon;
    std::shared_ptr<IconBitmap> picture = IconBitmap::create(12, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 12; ++x)
            picture->setPixel(x, y, std::uint32_t(x * 20 + (y * 30 << 8) + (x * y << 16)));
    picture->setTransparent(false);
    icon.setBitmap(std::move(picture));
    icon.name.assign("waiting");
    icon.refX = 3;
    icon.refY = 4;
    icon.numEvents = 7;
    icon.numEventsSet = true;
    icon.structures.emplace_back(Points{{2, 2}});
    icon.structures.emplace_back(Points{{0, 1}, {11, 7}, {5, 5}});
    return icon;
}

const char* const header = "Tolvane-Image\nVersion: 18.0.2.1258\n";

class IconFileTest : public ObjectModelTest {
protected:
    std::optional<TolvaneImage> readBack() {
        error.clear();
        return IconFile::read(file.path(), error);
    }
    KeywordTextFile file;
    std::string error;
};

TEST_F(IconFileTest, AnIconReadBackIsWrittenAsTheSameText) {
    const TolvaneImage written = sampleIcon();
    ASSERT_TRUE(IconFile::write(written, file.path()));
    const std::string first = file.text();
    EXPECT_EQ(first.rfind("Tolvane-Image\nVersion: ", 0), 0u) << first;
    EXPECT_NE(first.find("\nTolvaneImage {\nnr_evs 7\nimage {\nident \"waiting\"\nref_point (3,4)"),
              std::string::npos)
        << first;

    std::optional<TolvaneImage> read = readBack();
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->width, 12);
    EXPECT_EQ(read->height, 8);
    EXPECT_FALSE(read->transparent);
    ASSERT_TRUE(read->bitmap);
    EXPECT_EQ(*read->bitmap, *written.bitmap);
    EXPECT_STREQ(read->name.getText(), "waiting");
    EXPECT_EQ(read->refX, 3);
    EXPECT_EQ(read->refY, 4);
    EXPECT_EQ(read->numEvents, 7);
    EXPECT_TRUE(read->numEventsSet);
    ASSERT_EQ(read->structures.size(), 2u);
    EXPECT_EQ(read->structures[0].points(), (Points{{2, 2}}));
    EXPECT_EQ(read->structures[1].points(), (Points{{0, 1}, {11, 7}, {5, 5}}));
    EXPECT_EQ(read->numInherited, 0);

    ASSERT_TRUE(IconFile::write(*read, file.path()));
    EXPECT_EQ(file.text(), first);
}

TEST_F(IconFileTest, TheLinksOfTheStructuresStayBehind) {
    TolvaneImage icon = sampleIcon();
    icon.structures[1].setLink(object(root, "Machine"), 2);
    ASSERT_TRUE(IconFile::write(icon, file.path()));
    EXPECT_NE(file.text().find("aniLink"), std::string::npos) << "written as the model has it";
    std::optional<TolvaneImage> read = readBack();
    ASSERT_TRUE(read) << error;
    ASSERT_EQ(read->structures.size(), 2u);
    EXPECT_EQ(read->structures[1].link(), nullptr);
    EXPECT_EQ(read->structures[1].linkIndex(), -1);
    EXPECT_FALSE(read->structures[1].awaitsLink());
}

TEST_F(IconFileTest, AnIconInAListOfOneIsReadAndPointsBeyondThePictureComeOntoIt) {
    IconFile::write(sampleIcon(), file.path());
    std::string body = file.body();
    const std::size_t block = body.find("\nTolvaneImage {");
    ASSERT_NE(block, std::string::npos);
    body.insert(block, "\nimg_vec 1 {");
    // A point beyond the picture's corner, and a reference point beyond it as well.
    body.replace(body.find("ref_point (3,4)"), 15, "ref_point (30,-4)");
    body.replace(body.find("coords (2,2)"), 12, "coords (40,9)");
    file.writeText(header + body + "\n}\n");
    std::optional<TolvaneImage> read = readBack();
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->refX, 11);
    EXPECT_EQ(read->refY, 0);
    EXPECT_EQ(read->structures[0].points(), (Points{{11, 7}}));
}

TEST_F(IconFileTest, AFileThatIsNoReadableIconFileIsRefusedWithItsMessage) {
    const std::string cannotRead = "Cannot read the file.";
    const std::string unknown = "The format of file \"" + file.path().string() + "\" is unknown.";
    IconFile::write(sampleIcon(), file.path());
    const std::string body = file.body();
    const std::vector<std::uint8_t> valid = readFileBytes(file.path());
    std::string longCoords = "\nAniObjects 1 {\naniObject {\ncoords";
    for (int i = 0; i < 300; ++i)
        longCoords += " (1,1)";
    longCoords += "\n}\n}";
    // The picture's block as written, closed.
    const std::size_t imageStart = body.find("\nimage {");
    const std::string imageBlock = body.substr(imageStart, body.find("\nAniObjects") - imageStart);
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes; // used when the text is empty
        std::string text;
        std::string message;
    };
    std::vector<std::uint8_t> flipped = valid;
    flipped[flipped.size() / 2] ^= 0x55;
    const std::vector<std::uint8_t> halved(valid.begin(), valid.begin() + valid.size() / 2);
    const std::string plain = "TolvaneImage {\n}";
    const Case cases[] = {
        {"a text that is not compressed", {plain.begin(), plain.end()}, {}, unknown},
        {"no more than the compressed stream's header",
         {valid.begin(), valid.begin() + 10},
         {},
         unknown},
        {"a damaged compressed stream", flipped, {}, cannotRead},
        {"a stream that breaks off", halved, {}, cannotRead},
        {"a model's text", {}, "Tolvane\nVersion: 18.0.2.1258\n" + body, unknown},
        {"a text of an old format",
         {},
         "Tolvane-Image\nVersion: 7.0.0.30\n" + body,
         "The file was saved in Tolvane 7.0 and is too old to be loaded."},
        {"no icon block", {}, std::string(header) + "\nimage {\n}", unknown},
        {"an icon without a picture",
         {},
         std::string(header) + "\nTolvaneImage {\nimage {\nident \"x\"\n}\n}",
         unknown},
        {"a structure of more points than one holds",
         {},
         std::string(header) + "\nTolvaneImage {" + imageBlock + longCoords + "\n}",
         cannotRead},
        {"more text behind the icon",
         {},
         std::string(header) + body + "\nTolvaneImage {\n}",
         cannotRead},
    };
    for (const Case& test : cases) {
        if (test.text.empty())
            writeFileBytes(file.path(), test.bytes);
        else
            file.writeText(test.text);
        console.output.clear();
        EXPECT_FALSE(readBack()) << test.what;
        EXPECT_EQ(error, test.message) << test.what;
    }
    file.writeText(std::string(header) + "\nimage {\n}");
    console.output.clear();
    readBack();
    EXPECT_NE(console.output.find("TolvaneImage expected."), std::string::npos) << console.output;

    const std::filesystem::path missing = file.path().parent_path() / "missing.icn";
    EXPECT_FALSE(IconFile::read(missing, error));
    EXPECT_EQ(error,
              "Cannot open the file \"" + missing.string() + "\": No such file or directory");
}

// The fuzz target's saved inputs: the icons it starts from are read, the others refused.
TEST_F(IconFileTest, TheSavedIconFilesAreReadOrRefusedAsTheirNamesSay) {
    struct Case {
        const char* file;
        bool read;
        std::size_t structures;
    };
    const Case cases[] = {
        {"icon.txt", true, 2},
        {"listed.txt", true, 1},
        {"too-old.txt", false, 0},
        {"no-picture.txt", false, 0},
        {"not-an-icon-file.txt", false, 0},
    };
    for (const Case& test : cases) {
        std::ifstream saved(std::filesystem::path(KORVANT_FIXTURES) / "iconfile" / test.file,
                            std::ios::binary);
        file.writeText({std::istreambuf_iterator<char>(saved), {}});
        const std::optional<TolvaneImage> read = readBack();
        ASSERT_EQ(read.has_value(), test.read) << test.file << ": " << error;
        if (read)
            EXPECT_EQ(read->structures.size(), test.structures) << test.file;
    }
}

TEST_F(IconFileTest, AFileThatCannotBeMadeIsNotWritten) {
    EXPECT_FALSE(IconFile::write(sampleIcon(), file.path().parent_path() / "no" / "such.icn"));
}

} // namespace
