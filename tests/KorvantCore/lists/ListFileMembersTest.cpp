// The list-file members and the print and text options of a table, as a method calls them.
#include "KorvantCore/lists/ListFormat.h"
#include "KorvantCore/lists/ListTextFile.h"
#include "KorvantCore/startup/CommandLineOptions.h"
#include "KorvantCore/startup/ModelState.h"
#include "tests/KorvantCore/lists/PlanTableTest.h"
#include "tests/KorvantCore/util/ConsoleRecorder.h"
#include "tests/support/ScopedSetting.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using ListFileMembersTest = PlanTableTest;

TEST_F(ListFileMembersTest, OptionsAreReadAndWrittenByTheirNames) {
    struct Case {
        const char* member;
        const char* before; // read first
        const char* written;
        const char* after; // read back, or "error N" of the write
    };
    const Case cases[] = {
        {"ColumnSeparator", "Tab", "space", "Space"},
        {"SpaltenTrennzeichen", "Space", "Comma", "error 8634"},
        {"DecimalSeparator", ".", ",", ","},
        {"DezimalTrennzeichen", ",", ",,", "error 8634"},
        {"TimeFormat", "D:H:M:S", "m:s", "M:S"},
        {"ZeitFormat", "M:S", "hours", "error 8634"},
        // Kept for old methods: the answer stays whatever is written.
        {"lineSeparator", "CR/LF", "LF", "CR/LF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.member);
        EXPECT_EQ(read(c.member), c.before);
        const std::uint32_t error = Call(c.member).assignText(table, c.written);
        EXPECT_EQ(error ? "error " + std::to_string(error) : read(c.member), c.after);
    }
}

TEST_F(ListFileMembersTest, PrintAndDisplaySwitchesAreBitsOfTheList) {
    for (const char* member :
         {"PrintRowNumber", "DruckeSpaltennummer", "PrintDataType", "RepeatRowIndex",
          "WiederholeSpaltenIndex", "PrintInternalLists", "GenerateColumnWidth"}) {
        SCOPED_TRACE(member);
        for (bool value : {true, false, true}) {
            EXPECT_EQ(Call(member).assignFlag(table, value), 0u);
            EXPECT_EQ(read(member), value ? "true" : "false");
        }
    }
    EXPECT_EQ(read("ShowToolbar"), "true");
    EXPECT_EQ(Call("ZeigeStandardmenüs").assignFlag(table, false), 0u);
    EXPECT_EQ(read("ShowStandardMenus"), "true") << "a write changes nothing";
}

TEST_F(ListFileMembersTest, AListFileIsReadIntoTheTableAndWrittenOnlyByMethods) {
    TempFolder files;
    const std::string file = (files / "plan.lst").string();
    put(1, 1, 7);
    put(2, 3, 9);
    Value written;
    ASSERT_TRUE(table.writeObjectFile(file, &written, false));

    Table other{nullptr, List::copyMode};
    other.setDataType(ldtInteger);
    // A file outside the model's folder is read only where the model may reach the computer.
    EXPECT_EQ(Call("readFile").text(file.c_str()).on(other), 9679u);
    EXPECT_EQ(cellText(other, 1, 1), "void") << "nothing read";
    ModelState::setPath(files.path() / "model.spp", true);
    EXPECT_EQ(answer(Call("readFile").text(file.c_str()), other), "true");
    EXPECT_EQ(cellText(other, 1, 1), "7");
    EXPECT_EQ(cellText(other, 2, 3), "9");
    EXPECT_EQ(Call("leseDatei").text((files / "none.lst").string().c_str()).on(other), 8369u);
    EXPECT_EQ(
        answer(Call("readFile").text((files / "none.lst").string().c_str()).flag(true), other),
        "false")
        << "NoDebugger: false instead of the error";

    ModelState::setPath({}, false);

    // Outside a method a list writes no file.
    const std::string refused = (files / "refused.lst").string();
    EXPECT_EQ(Call("writeObjectFile").text(refused.c_str()).on(table), 9679u);
    EXPECT_FALSE(std::filesystem::exists(refused));
}

// A text file larger than the table's fixed size is read as far as the table reaches.
TEST_F(ListFileMembersTest, ATextFileBeyondAFixedSizeIsReadUpToIt) {
    TempFolder files;
    const std::filesystem::path file = files / "plan.txt";
    TempFolder::write(file, "\tA\tB\tC\n1\t11\t12\t13\n2\t21\t22\t23\n3\t31\t32\t33\n");
    table.format()->setMaxColumn(2);
    table.format()->setMaxRow(2);
    // A refusal is written to the console instead of waiting in a box.
    ScopedSetting boxes(CommandLineOptions::setNoMessageBox, true,
                        CommandLineOptions::noMessageBox());
    ConsoleRecorder console;
    EXPECT_TRUE(ListTextFile::read(table, file.u16string().c_str(), 65001));
    EXPECT_EQ(area(2, 2), (std::vector<std::string>{"11", "12", "21", "22"}));
    EXPECT_EQ(console.output, "");
}

} // namespace
