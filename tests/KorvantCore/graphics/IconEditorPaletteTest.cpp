// The icon editor's palette in the model file's keyword text.
#include "KorvantCore/graphics/IconEditorPalette.h"

#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "tests/KorvantCore/util/BoxesOff.h"
#include "tests/support/KeywordTextFile.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class IconEditorPaletteTest : public BoxesOff {
protected:
    void TearDown() override {
        IconEditorPalette::global().reset();
        BoxesOff::TearDown();
    }
};

TEST_F(IconEditorPaletteTest, TheListGoesRowByRowLeftThenRightEntry) {
    IconEditorPalette palette;
    palette.setColor(0, 0x563412);  // red 12, green 34, blue 56
    palette.setColor(10, 0xABCDEF); // beside it in the right column
    KeywordTextFile file;
    const std::string text = file.write([&](ObjFileWriter& writer) { palette.writeTo(writer); });
    // Row 0: entry 0, then entry 10; row 1: entry 1 (255, 140, 0), then 11 (190, 142, 50).
    EXPECT_EQ(text.substr(0, 57), "\ncolorpalette {\ncolorpaletteList 123456efcdabff8c00be8e32")
        << text;
    EXPECT_EQ(text.size(), std::string("\ncolorpalette {\ncolorpaletteList \n}\n").size() + 120);
}

TEST_F(IconEditorPaletteTest, ASavedPaletteReadsBackAndTheWindowStateFollowsIt) {
    IconEditorPalette written;
    for (int entry = 0; entry < IconEditorPalette::size; ++entry)
        written.setColor(entry, 0x010203u * static_cast<std::uint32_t>(entry + 1));
    KeywordTextFile file;
    file.write([&](ObjFileWriter& writer) {
        written.writeTo(writer);
        writer.writeKeyword("WinState");
    });
    ObjFileReader& reader = file.read();
    IconEditorPalette& read = IconEditorPalette::global();
    read.readFrom(reader);
    for (int entry = 0; entry < IconEditorPalette::size; ++entry)
        EXPECT_EQ(read.color(entry), written.color(entry)) << entry;
    EXPECT_STREQ(reader.peekKeyword(), "WinState");
}

TEST_F(IconEditorPaletteTest, DamagedOrMissingListsLeaveThePaletteAlone) {
    struct Case {
        const char* body;
        const char* console;
    };
    const Case cases[] = {
        {"\ncolorpalette {\ncolorpaletteList 00ff\n}\nnext",
         "The icon editor's palette is incomplete and was not read.\n"},
        {"\ncolorpalette {\nother 1\n}\nnext", "Keyword other skipped.\n"},
        {"\nnext", ""},
    };
    for (const Case& c : cases) {
        console.output.clear();
        IconEditorPalette& palette = IconEditorPalette::global();
        palette.setColor(0, 0x123456);
        KeywordTextFile file;
        file.writeText(KeywordTextFile::header("18.0.2") + c.body);
        ObjFileReader& reader = file.read();
        palette.readFrom(reader);
        EXPECT_EQ(palette.color(0), 0x123456u) << c.body;
        EXPECT_EQ(console.output, c.console) << c.body;
        EXPECT_STREQ(reader.peekKeyword(), "next") << c.body;
    }
}

TEST_F(IconEditorPaletteTest, FilesOlderThanThePaletteGetTheBuiltInColours) {
    IconEditorPalette& palette = IconEditorPalette::global();
    palette.setColor(19, 0x123456);
    KeywordTextFile file;
    file.writeText("Tolvane\nVersion: 7.0.0.33\n\nnext");
    palette.readFrom(file.read());
    EXPECT_EQ(palette.color(19), 0x000000u);
    EXPECT_EQ(palette.color(0), 0x0000FFu);
}

} // namespace
