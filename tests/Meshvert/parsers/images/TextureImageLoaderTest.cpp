// The texture loader: how a url candidate is rewritten and where its picture is looked for,
// local files in the working folder and the document's folder, and remote ones fetched.
#include "Meshvert/parsers/images/TextureImageLoader.h"

#include "Meshvert/parsers/images/ImageRecord.h"
#include "tests/Meshvert/parsers/images/LoopbackHttpServer.h"
#include "tests/Meshvert/parsers/images/TestPictures.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WorkingFolder.h"

#include <gtest/gtest.h>

namespace meshvert {
namespace {

using test::LoopbackHttpServer;
using test::Picture;

class TextureImageLoaderTest : public testing::Test {
protected:
    TextureImageLoaderTest() : working(folder.path() / "work") {}

    static std::filesystem::path made(const std::filesystem::path& folder) {
        std::filesystem::create_directories(folder);
        return folder;
    }
    std::string document() const { return (folder / "models" / "scene.wrl").string(); }
    void writePng(const std::filesystem::path& path, const Picture& picture) {
        std::filesystem::create_directories(path.parent_path());
        test::writePngFile(path, test::pngOf(picture));
    }

    TempFolder folder;
    const std::filesystem::path workFolder = made(folder.path() / "work");
    const std::filesystem::path modelFolder = made(folder.path() / "models");
    WorkingFolder working;
};

TEST_F(TextureImageLoaderTest, CandidatesAreRewrittenAndNameTheirFiles) {
    const std::string cwd = workFolder.string();
    struct Case {
        std::string candidate;
        std::string document;
        std::string rewritten;
        bool remote;
        std::string first;
        std::optional<std::string> second;
    };
    const Case cases[] = {
        {"wood.jpg", "/models/scene.wrl", "wood.jpg", false, cwd + "\\wood.jpg",
         "/models/wood.jpg"},
        {"\"wood.jpg\"", "/models/scene.wrl", "wood.jpg", false, cwd + "\\wood.jpg",
         "/models/\"wood.jpg\""},
        {" my wood .jpg ", "scene.wrl", "mywood.jpg", false, cwd + "\\mywood.jpg",
         " my wood .jpg "},
        {"a\"b\"c\"d.png", "C:\\models\\scene.wrl", "ab\"cd.png", false, cwd + "\\ab\"cd.png",
         "C:\\models\\a\"b\"c\"d.png"},
        {"maps\\wood.jpg", "C:\\models\\scene.wrl", "maps/wood.jpg", false,
         cwd + "\\maps\\wood.jpg", "C:\\models\\maps\\wood.jpg"},
        {"maps\\wood.jpg", "D:/vr/x\\scene.wrl", "maps/wood.jpg", false, cwd + "\\maps\\wood.jpg",
         "D:/vr/maps\\wood.jpg"},
        {"file:///C:/maps/wood.gif", "/models/scene.wrl", "file:///C:/maps/wood.gif", false,
         "C:/maps/wood.gif", std::nullopt},
        {"file:/C:\\maps\\wood.gif", "/m/s.wrl", "file:/C:/maps/wood.gif", false,
         "C:\\maps\\wood.gif", std::nullopt},
        {"file:////srv/tex/a.png", "/m/s.wrl", "file:////srv/tex/a.png", false, "///srv/tex/a.png",
         std::nullopt},
        {"C:/tex/a.png", "/m/s.wrl", "C:/tex/a.png", false, "C:/tex/a.png", std::nullopt},
        {"http://host/tex/a.png", "/m/s.wrl", "http://host/tex/a.png", true, "iTemp.png",
         std::nullopt},
        {"\"http://host/tex\\a.GIF\"", "/m/s.wrl", "http://host/tex/a.GIF", true, "iTemp.GIF",
         std::nullopt},
    };
    for (const Case& c : cases) {
        std::string candidate = c.candidate;
        const TextureFileNames names = textureFileNames(candidate, c.document);
        EXPECT_EQ(candidate, c.rewritten) << c.candidate;
        EXPECT_EQ(names.remote, c.remote) << c.candidate;
        EXPECT_EQ(names.first, c.first) << c.candidate;
        EXPECT_EQ(names.second, c.second) << c.candidate;
    }
    std::string remote = "\"http://host/tex\\a.GIF\"";
    EXPECT_EQ(textureFileNames(remote, "").url, "http://host/tex\\a.GIF");
}

TEST_F(TextureImageLoaderTest, ARelativeNameIsFoundInTheWorkingFolderFirst) {
    const Picture here = test::patternPicture(4, 4, 3);
    const Picture there = test::patternPicture(2, 2, 3);
    writePng(workFolder / "wood.png", here);
    writePng(modelFolder / "wood.png", there);
    std::string candidate = "wood.png";
    ImageRecord record;
    ASSERT_EQ(loadTextureImage(candidate, record, document()), 0);
    test::expectRecordShows(record, here, 3);
    EXPECT_EQ(candidate, "wood.png");
}

TEST_F(TextureImageLoaderTest, ARelativeNameIsFoundInTheDocumentsFolderWhenTheWorkingOneLacksIt) {
    const Picture picture = test::patternPicture(5, 3, 3);
    writePng(modelFolder / "wood.png", picture);
    std::string candidate = "wood.png";
    ImageRecord record;
    ASSERT_EQ(loadTextureImage(candidate, record, document()), 0);
    EXPECT_EQ(record.textureWidth, 8);
    EXPECT_EQ(record.textureHeight, 4);
    test::expectRecordShows(record, picture, 3);
}

TEST_F(TextureImageLoaderTest, AFileThatFailsInTheWorkingFolderIsReadFromTheDocumentsFolder) {
    const Picture picture = test::patternPicture(3, 3, 4);
    test::writeFile(workFolder / "wood.png", "\x89PNG\r\n\x1A\n and then nothing of a picture");
    writePng(modelFolder / "wood.png", picture);
    std::string candidate = "wood.png";
    ImageRecord record;
    ASSERT_EQ(loadTextureImage(candidate, record, document()), 0);
    test::expectRecordShows(record, picture, 4);
}

TEST_F(TextureImageLoaderTest, AWindowsNameReadsItsFileAndComesBackWithSlashes) {
    const Picture picture = test::patternPicture(2, 4, 3);
    writePng(workFolder / "maps" / "wood.png", picture);
    std::string candidate = "maps\\wood.png";
    ImageRecord record;
    ASSERT_EQ(loadTextureImage(candidate, record, document()), 0);
    test::expectRecordShows(record, picture, 3);
    EXPECT_EQ(candidate, "maps/wood.png");
}

TEST_F(TextureImageLoaderTest, EveryKindIsReadThroughItsReader) {
    const Picture picture = test::patternPicture(4, 2, 3);
    test::writePngFile(workFolder / "a.png", test::pngOf(picture));
    test::writeTiffFile(workFolder / "a.tif", picture);
    test::writeFile(workFolder / "a.rgb", test::sgiBytes(picture));
    test::writeJpegFile(workFolder / "a.jpg", test::quarterPicture(4, 2));
    test::GifFrame frame{4, 2, {0, 1, 2, 3, 3, 2, 1, 0}, false, {}, 2, true};
    test::writeFile(
        workFolder / "a.gif",
        test::gifBytes({"GIF89a", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, 0, "", {frame}, true}));
    const std::pair<const char*, int> cases[] = {
        {"a.png", 4}, {"a.tif", 4}, {"a.rgb", 8}, {"a.jpg", 4}, {"a.gif", 4}};
    for (const auto& [name, textureWidth] : cases) {
        std::string candidate = name;
        ImageRecord record;
        ASSERT_EQ(loadTextureImage(candidate, record, document()), 0) << name;
        EXPECT_EQ(record.textureWidth, textureWidth) << name;
    }
}

TEST_F(TextureImageLoaderTest, AFileAddressWithADriveLetterNamesItsPathFromTheDrive) {
    // Here the drive is a folder of the working folder; the header, not the name, says PNG.
    const Picture picture = test::patternPicture(3, 2, 3);
    writePng(workFolder / "C:" / "maps" / "wood.gif", picture);
    std::string candidate = "file:///C:/maps/wood.gif";
    ImageRecord record;
    ASSERT_EQ(loadTextureImage(candidate, record, document()), 0);
    test::expectRecordShows(record, picture, 3);
}

TEST_F(TextureImageLoaderTest, FilesWithoutAMarkerAreKnownByTheirExtensionAlone) {
    const Picture picture = test::quarterPicture(8, 8);
    test::writeJpegFile(workFolder / "photo.JPG", picture, false);
    test::writeJpegFile(workFolder / "photo.jpeg", picture, false);
    test::writeJpegFile(workFolder / "photo.dat", picture, false);
    test::writeTiffFile(workFolder / "scan.tif", test::patternPicture(2, 2, 3), true);
    const std::pair<const char*, int> cases[] = {
        {"photo.JPG", 0}, {"photo.jpeg", 0}, {"photo.dat", -1}, {"scan.tif", -1}};
    for (const auto& [name, result] : cases) {
        std::string candidate = name;
        ImageRecord record;
        EXPECT_EQ(loadTextureImage(candidate, record, document()), result) << name;
    }
}

TEST_F(TextureImageLoaderTest, CandidatesWithoutAReadablePictureGiveMinusOne) {
    test::writeFile(workFolder / "notes.txt", "these are notes, no picture at all");
    test::writeFile(workFolder / "short.png", "\x89PNG");
    const std::string tooLong = std::string(508, 'a') + ".png";
    const std::string candidates[] = {"",          "missing.png", "notes.txt",
                                      "short.png", tooLong,       "C:/missing/wood.png"};
    for (const std::string& given : candidates) {
        std::string candidate = given;
        ImageRecord record;
        record.textureWidth = 99;
        record.pixelFormat = 1;
        EXPECT_EQ(loadTextureImage(candidate, record, document()), -1) << given;
        EXPECT_EQ(record.textureWidth, 0) << given;
        EXPECT_EQ(record.pixelFormat, 0) << given;
    }
    // A candidate beyond 511 characters is refused before it is rewritten.
    std::string spaced = " " + tooLong;
    ImageRecord record;
    EXPECT_EQ(loadTextureImage(spaced, record, document()), -1);
    EXPECT_EQ(spaced, " " + tooLong);
}

TEST_F(TextureImageLoaderTest, ARemotePictureIsFetchedReadAndItsCopyRemoved) {
    const Picture picture = test::patternPicture(6, 6, 3);
    test::writePngFile(folder / "served.png", test::pngOf(picture));
    LoopbackHttpServer server(LoopbackHttpServer::okReply(test::readFile(folder / "served.png")));
    std::string candidate = server.url("/tex/wood.png");
    ImageRecord record;
    ASSERT_EQ(loadTextureImage(candidate, record, document()), 0);
    test::expectRecordShows(record, picture, 3);
    EXPECT_EQ(server.request(), "GET " + server.url("/tex/wood.png") + " HTTP/1.0\r\n\r\n\r\n");
    EXPECT_FALSE(std::filesystem::exists(workFolder / "iTemp.png"));
}

TEST_F(TextureImageLoaderTest, ARemoteFetchThatFailsGivesMinusOne) {
    LoopbackHttpServer server("", true);
    std::string candidate = server.url("/wood.png");
    ImageRecord record;
    EXPECT_EQ(loadTextureImage(candidate, record, document(), {300, 5000, 1 << 20}), -1);
    EXPECT_EQ(server.connections(), 1);
}

TEST_F(TextureImageLoaderTest, ARemoteNameOfNoKnownKindIsNeitherFetchedNorReadNorRemoved) {
    // A file of the copy's name that was there before is no copy of the address.
    test::writePngFile(workFolder / "iTemp.bmp", test::pngOf(test::patternPicture(2, 2, 3)));
    LoopbackHttpServer server(LoopbackHttpServer::okReply("picture"));
    std::string candidate = server.url("/wood.bmp");
    ImageRecord record;
    EXPECT_EQ(loadTextureImage(candidate, record, document()), -1);
    EXPECT_TRUE(std::filesystem::exists(workFolder / "iTemp.bmp"));
    EXPECT_EQ(server.connections(), 0);
}

} // namespace
} // namespace meshvert
