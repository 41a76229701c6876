// The model file's block of open windows.
#include "KorvantCore/startup/WinState.h"

#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "tests/KorvantCore/util/BoxesOff.h"
#include "tests/support/KeywordTextFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using WinStateTest = BoxesOff;

TEST_F(WinStateTest, AProcessWithoutWindowsWritesAnEmptyBlock) {
    KeywordTextFile file;
    EXPECT_EQ(file.write([](ObjFileWriter& writer) { WinState::write(writer); }),
              "\nWinState {\n}\n");
}

TEST_F(WinStateTest, EntriesAreReadAndWindowsOutOfSightComeBackIntoIt) {
    KeywordTextFile file;
    file.write([](ObjFileWriter& writer) {
        const std::string body = "\nWinState {\n3dStarted True\nNW_Ptr 1a -20 30 400 300 5 7"
                                 "\nToolbox 1 2 3 4 True\nSmpObjPtr 2b -5000 200 250 180"
                                 "\nBBL 1 2 3 4\nMaximized 3 10 10 640 480\nTabOrder 2 1 0"
                                 "\nfuture 1\n}\nnext";
        writer.writeRaw(body.data(), body.size());
    });
    ObjFileReader& reader = file.read();
    WinState::read(reader);
    EXPECT_STREQ(reader.peekKeyword(), "next");

    using E = WinState::Entry;
    const std::vector<E> expected = {
        E{0x1a, -20, 30, 400, 300, 5, 7, WinState::normalWindow},
        // No monitor shows (-5000, 200): |left| mod 700, |top| mod 500.
        E{0x2b, 100, 200, 250, 180, 0, 0, WinState::dialogWindow},
        E{0x3, 10, 10, 640, 480, 0, 0, WinState::maximizedWindow},
    };
    EXPECT_EQ(WinState::entries(), expected);
    EXPECT_EQ(WinState::tabOrder(), (std::vector<std::int32_t>{1, 0}));
    EXPECT_TRUE(WinState::started3D());
    EXPECT_EQ(console.output, "Keyword future skipped.\n") << "retired entries pass quietly";

    file.write([](ObjFileWriter& writer) { writer.writeKeyword("next"); });
    WinState::read(file.read());
    EXPECT_TRUE(WinState::entries().empty()) << "no block: the last file's windows are gone";
}

} // namespace
