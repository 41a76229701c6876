// The kind of a texture file from its first 16 bytes, else from its extension.
#include "Meshvert/parsers/images/ImageKind.h"

#include "tests/Meshvert/parsers/images/TestPictures.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace meshvert {
namespace {

// The literal's bytes, zero bytes included, filled up to 16.
template <std::size_t size> std::string padded(const char (&header)[size]) {
    std::string bytes(header, size - 1);
    bytes.resize(16, 'x');
    return bytes;
}

TEST(ImageKind, TheFirstBytesMarkTheKindBeforeTheExtension) {
    struct Case {
        std::string bytes;
        const char* name;
        ImageKind kind;
    };
    const Case cases[] = {
        {padded("\xFF\xD8\xFF\xE0\x00\x10JFIF"), "a.bin", jpegImage},
        {padded("\x89PNG\r\n\x1A\n"), "a.gif", pngImage},
        {padded("GIF89a"), "a.png", gifImage},
        {padded("GIF87a"), "a", gifImage},
        {padded("\x01\xDA\x01\x01"), "a.jpg", sgiImage},
        {padded("II*"), "a.png", tiffImage},
        // An Exif file has no JFIF marker: its extension decides, in any letter case.
        {padded("\xFF\xD8\xFF\xE1\x00\x10"
                "Exif"),
         "photo.jpg", jpegImage},
        {padded("\xFF\xD8\xFF\xE1\x00\x10"
                "Exif"),
         "photo.JPEG", jpegImage},
        {padded("\xFF\xD8\xFF\xE1\x00\x10"
                "Exif"),
         "photo.dat", unknownImage},
        // A big-endian TIFF file is known by no marker and no extension.
        {padded("MM\x00*"), "scan.tif", unknownImage},
        {padded("MM\x00*"), "scan.tiff", unknownImage},
        {padded("plain text"), "wood.Rgb", sgiImage},
        {padded("plain text"), "wood.GIF", gifImage},
        {padded("plain text"), "wood.png.txt", unknownImage},
        // Fewer than 16 bytes are no image whatever the name says.
        {"\x89PNG\r\n\x1A\n15 byte", "short.png", unknownImage},
        {"", "empty.jpg", unknownImage},
    };
    TempFolder folder;
    for (const Case& c : cases) {
        test::writeFile(folder / c.name, c.bytes);
        EXPECT_EQ(imageKindOf((folder / c.name).string()), c.kind) << c.name;
    }
    EXPECT_EQ(imageKindOf((folder / "missing.png").string()), unknownImage);
}

TEST(ImageKind, AWindowsNameFindsItsFile) {
    TempFolder folder;
    std::filesystem::create_directory(folder / "maps");
    test::writeFile(folder / "maps" / "wood.gif", padded("GIF89a"));
    EXPECT_EQ(imageKindOf(folder.path().string() + "\\maps\\wood.gif"), gifImage);
}

TEST(ImageKind, ExtensionsAreKnownWithoutRegardToCase) {
    const std::pair<const char*, ImageKind> cases[] = {
        {"jpeg", jpegImage},    {"JPG", jpegImage},    {"Png", pngImage},     {"gif", gifImage},
        {"RGB", sgiImage},      {"tif", unknownImage}, {"bmp", unknownImage}, {"", unknownImage},
        {"jpgx", unknownImage}, {"pn", unknownImage},
    };
    for (const auto& [extension, kind] : cases)
        EXPECT_EQ(imageKindOfExtension(extension), kind) << extension;
}

TEST(ImageKind, TheExtensionIsTheTextAfterTheLastFullStop) {
    const std::pair<const char*, const char*> cases[] = {
        {"wood.jpg", "jpg"}, {"a.b.png", "png"},        {"noextension", ""},
        {"trailing.", ""},   {"maps.d/wood", "d/wood"}, {"http://host/t.gif", "gif"},
    };
    for (const auto& [name, extension] : cases)
        EXPECT_EQ(fileExtension(name), extension) << name;
}

} // namespace
} // namespace meshvert
