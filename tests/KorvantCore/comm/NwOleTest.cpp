// The COM client object on a system without COM: its settings, inheritance and keyword block
// work as anywhere; starting it and every call on the COM object fail with a clear error.
#include "KorvantCore/comm/NwOle.h"

#include "KorvantCore/lists/List.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/CommandLineOptions.h"
#include "platform/com/ComRuntime.h"
#include "platform/paths/ModuleFiles.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/support/ComputerAccessSwitch.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// The text of a column's header.
std::string headerText(Table& table, std::int32_t column) {
    TransientObject value;
    List::CellText cell;
    cell.column = column;
    // Row 0 is the header row of a column; data rows start at 1.
    cell.row = 0;
    table.getCellText(cell, false, value);
    // The text pointer can be null, from which a std::string must not be built. The text is copied
    // into the result before value and cell go out of scope.
    return cell.text ? cell.text : "";
}

std::string fileBytes(const fs::path& path) {
    // Binary mode keeps the bytes as they are on every platform. A file that cannot be opened
    // gives an empty string, not a failure.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Each byte as two letters 'A' + nibble, 40 bytes a line, as the block keeps a state.
std::string letterLines(const std::string& bytes) {
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // The line break goes in front of each run of 40 bytes, the first included, so a non-empty
        // result starts with one and does not end with one.
        if (i % 40 == 0)
            text += '\n';
        // Plain char may be signed, and shifting a negative value would give letters outside 'A'
        // to 'P'. As an example, byte 0x12 has the nibbles 1 and 2 and becomes "BC".
        const auto byte = static_cast<unsigned char>(bytes[i]);
        text += static_cast<char>('A' + (byte >> 4));
        text += static_cast<char>('A' + (byte & 0x0F));
    }
    return text;
}

class NwOleTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        // With message boxes off, what a failing start has to say arrives on the console, where
        // the tests read it, and no test waits for a click.
        CommandLineOptions::setNoMessageBox(true);
        ole = add<NwOle>("O");
    }
    void TearDown() override {
        // The model goes first, so anything reported while it is taken down still meets
        // switched-off boxes.
        ModelTest::TearDown();
        CommandLineOptions::setNoMessageBox(false);
    }
    // Writes the model, lets edit change the text, and reads it back. The text stays in written
    // for the checks. The reload replaces the object, so a caller has to assign the result to ole,
    // and it is null if no such object was read.
    NwOle* reread(const std::function<void(std::string&)>& edit = {}) {
        written = reload(edit);
        return dynamic_cast<NwOle*>(frame->findChild("O"));
    }

    ComputerAccessSwitch computerAccess;
    NwOle* ole = nullptr;
    std::string written;
};

TEST_F(NwOleTest, ANewObjectIsShownInsideTheNetworkWithTheDefaultWindowAndOwnsItsValues) {
    EXPECT_EQ(ole->ownMarks(), NwOle::ownAll);
    EXPECT_TRUE(ole->displayedInNetwork());
    EXPECT_TRUE(ole->callback().isVoid());
    EXPECT_EQ(ole->windowPosition(), (NwOle::WindowPosition{50, 50, 200, 200}));
    EXPECT_FALSE(ole->isActive());
    // DisplayInFrame and AnzeigeImNetzwerk are two names of one setting, so both print the same
    // value.
    EXPECT_EQ(runText("print .Model.O.ClassName, \"|\", .Model.O.DisplayInFrame, \"|\", "
                      ".Model.O.Active, \"|\", .Model.O.AnzeigeImNetzwerk"),
              Lines{"|true|false|true"});
    ole = reread();
    ASSERT_NE(ole, nullptr) << written;
    EXPECT_NE(written.find("OLEIf"), std::string::npos) << written;
    EXPECT_NE(written.find("insideNetwork True"), std::string::npos) << written;
    EXPECT_NE(written.find("windowPos 50 50 200 200"), std::string::npos) << written;
    // An inactive object writes no active key at all, not "active False".
    EXPECT_EQ(written.find("active"), std::string::npos) << written;
}

// Each of the four values is raised to at least 1 by itself: 0, -5 and 0 become 1 while 300 stays,
// and the call still reports success.
TEST_F(NwOleTest, TheWindowPositionTakesValuesBelowOneAsOne) {
    EXPECT_EQ(runText("print .Model.O.setWindowPosition(0, -5, 300, 0)"), Lines{"true"});
    EXPECT_EQ(ole->windowPosition(), (NwOle::WindowPosition{1, 1, 300, 1}));
}

TEST_F(NwOleTest, StartingSaysTheControlCouldNotBeStartedAndLeavesTheObjectInactive) {
    // The failed start writes its text without the "error: " prefix and does not end the method,
    // so the print after it still runs and shows false.
    const Lines started = runText(".Model.O.ClassName := \"Excel.Application\"\n"
                                  ".Model.O.Active := true\nprint .Model.O.Active");
    EXPECT_EQ(started, (Lines{NwOle::notStartedText, "false"}));
    EXPECT_EQ(ole->className(), "Excel.Application");
    EXPECT_FALSE(ole->isActive());
    EXPECT_EQ(runText("print .Model.O.load(\"state.stg\")"),
              (Lines{NwOle::notStartedText, "false"}));
    // Switching off what is not running is silent, and so is saving: the call answers false
    // without a message. The print joins its two values without a separator.
    EXPECT_EQ(runText(".Model.O.Active := false\nprint .Model.O.Active, .Model.O.save(\"x.stg\")"),
              Lines{"falsefalse"});
}

TEST_F(NwOleTest, CallsOnTheComObjectFailWithAClearErrorAndBadCallsAreRefused) {
    const std::string unavailable = std::string("error: ") + ComRuntime::unavailableText;
    struct Case {
        const char* call;
        // Other lines may come before it, so the loop compares the last one alone.
        std::string last; // the last console line
    };
    const Case cases[] = {
        {"print .Model.O.invoke(\"Open\", \"book.xlsx\")", unavailable},
        {"print .Model.O.invoke(7)", unavailable},
        {"print .Model.O.putParam(\"Visible\", true)", unavailable},
        {"print .Model.O.getParam(\"Visible\")", unavailable},
        {"print .Model.O.holeParameter(\"Visible\", 1, 2)", unavailable},
        // A member named by neither an id nor a name, and too many arguments, call nothing.
        {"print .Model.O.invoke(1.5)", "false"},
        {"print .Model.O.invoke(\"F\", 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14)", "false"},
        {"print .Model.O.invoke", "false"},
    };
    for (const Case& c : cases) {
        const Lines lines = runText(c.call);
        ASSERT_FALSE(lines.empty()) << c.call;
        EXPECT_EQ(lines.back(), c.last) << c.call;
    }
    // Thirteen arguments after the name are still accepted and get as far as the missing COM. With
    // fourteen, as in the case above, the call is refused first, so this pins the limit from both
    // sides.
    EXPECT_EQ(
        runText("print .Model.O.invoke(\"F\", 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13)").back(),
        unavailable);
}

TEST_F(NwOleTest, TheTablesShowNoTypeInformationAndNoRegisteredControls) {
    // Both tables have no rows here, and the two zeros are printed side by side. Their headers are
    // present all the same, as the checks below show.
    EXPECT_EQ(runText("print .Model.O.TypeInfo.YDim, .Model.O.Overview.YDim"), Lines{"00"});
    Table& typeInfo = ole->typeInfoTable();
    EXPECT_EQ(headerText(typeInfo, 1), "Attribute/Method");
    EXPECT_EQ(headerText(typeInfo, 5), "Parameters");
    Table& overview = NwOle::overview();
    EXPECT_EQ(headerText(overview, 1), "Name");
    EXPECT_EQ(headerText(overview, 3), "Server");
}

TEST_F(NwOleTest, RegisteringAControlNeedsItsLibraryAndItsEntry) {
    // The address of a function in the core finds the file of the library that contains it: a
    // library that exists and loads, but lacks the entry a control needs. This separates that
    // refusal from the missing file and the relative path below.
    const fs::path core = ModuleFiles::containing(reinterpret_cast<const void*>(&NwOle::overview));
    const std::string withoutEntry = "print .Model.O.registerControl(\"" + core.string() + "\")";
    EXPECT_EQ(runText(withoutEntry), Lines{"false"});
    EXPECT_EQ(runText("print .Model.O.controlAbmelden(\"/no/such/control.so\")"), Lines{"false"});
    EXPECT_EQ(runText("print .Model.O.registerControl(\"relative.so\")"), Lines{"false"});
}

TEST_F(NwOleTest, WithoutComputerAccessAMethodCannotStartLoadOrRegister) {
    // It stays in force to the end of the test and covers each call in the loop.
    ComputerAccessSwitch prohibited(true);
    for (const char* call : {".Model.O.Active := true", "print .Model.O.load(\"s.stg\")",
                             "print .Model.O.registerControl(\"/no/such/control.so\")"}) {
        const Lines lines = runText(call);
        ASSERT_FALSE(lines.empty()) << call;
        // With access, a failed start writes a plain message and a failed registration prints
        // false. Here the line has to begin with "error: ", which shows that the prohibition
        // stopped the call earlier.
        EXPECT_EQ(lines.back().rfind("error: ", 0), 0u) << call << ": " << lines.back();
    }
}

TEST_F(NwOleTest, ADerivedObjectFollowsItsOriginUntilItSetsItsOwnValues) {
    runText(".Model.O.ClassName := \"Forms.Label\"\n.Model.O.DisplayInFrame := false");
    auto* derived = static_cast<NwOle*>(ole->cloneObject(NwObj::modeDerive));
    place(derived, "D");
    EXPECT_EQ(derived->ownMarks(), 0);
    EXPECT_EQ(derived->className(), "Forms.Label");
    // The origin's new class name shows in the derived object at once, with no propagation called
    // by the test.
    runText(".Model.O.ClassName := \"Forms.Image\"");
    EXPECT_EQ(derived->className(), "Forms.Image");
    // D sets its server first and O changes afterwards. D keeps "far", and its marks name the
    // server alone, so the other values go on following O.
    runText(".Model.D.OLEServer := \"far\"\n.Model.O.OLEServer := \"near\"");
    EXPECT_EQ(derived->serverName(), "far");
    EXPECT_EQ(derived->ownMarks(), NwOle::ownServerName);
    EXPECT_FALSE(derived->displayedInNetwork());

    reload();
    // The old pointer ended with the reload. The object read back has to show inherited and own
    // values as before.
    derived = dynamic_cast<NwOle*>(frame->findChild("D"));
    ASSERT_NE(derived, nullptr);
    EXPECT_EQ(derived->className(), "Forms.Image");
    EXPECT_EQ(derived->serverName(), "far");
    EXPECT_FALSE(derived->displayedInNetwork());
}

// The state a saved model brings waits for the next start; here, where none starts, it is
// written again as it was read.
TEST_F(NwOleTest, ASavedStateIsReadIntoAFileAndWrittenBackTheSame) {
    // The 90 bytes run through low and high values, such as 4 * 37 = 148, so a sign error would
    // show. They fill two lines of 40 bytes and a last one of 10.
    std::string state;
    for (int i = 0; i < 90; ++i)
        state += static_cast<char>((i * 37) & 0xFF);
    runText(".Model.O.ClassName := \"Forms.Label\"\n"
            ".Model.O.Callback := \".Model.React\"\n.Model.O.DisplayInFrame := false");
    ole = reread([&](std::string& text) {
        const std::string position = "windowPos 50 50 200 200";
        const std::size_t at = text.find(position);
        // A failed ASSERT in the lambda leaves just the lambda. The text then stays unedited, and
        // the checks after the reload report it.
        ASSERT_NE(at, std::string::npos) << text;
        text.insert(at + position.size(),
                    "\nactive True\npersistData {" + letterLines(state) + "\n}");
    });
    ASSERT_NE(ole, nullptr) << written;
    EXPECT_TRUE(ole->isStateWaiting());
    EXPECT_FALSE(ole->isActive()) << "the start failed and the state still waits";
    ASSERT_FALSE(ole->stateFile().empty());
    // The letters were turned back into the original bytes, and the file holds nothing else.
    EXPECT_EQ(fileBytes(ole->stateFile()), state);
    const fs::path firstFile = ole->stateFile();

    ole = reread();
    ASSERT_NE(ole, nullptr);
    // This text was written by the object that had read the state, so it is the first one with the
    // object's own output of it. The next reload has to write the same again.
    const std::string first = written;
    EXPECT_FALSE(fs::exists(firstFile)) << "the object that went took its state file along";
    ole = reread();
    ASSERT_NE(ole, nullptr);
    EXPECT_EQ(written, first);
    EXPECT_EQ(fileBytes(ole->stateFile()), state);
    EXPECT_NE(first.find("active True\npersistData {" + letterLines(state) + "\n}"),
              std::string::npos)
        << first;
    EXPECT_NE(first.find("oleClassName \"Forms.Label\""), std::string::npos) << first;
    EXPECT_NE(first.find("insideNetwork False"), std::string::npos) << first;
    EXPECT_NE(first.find("callback"), std::string::npos) << first;
}

TEST_F(NwOleTest, AChangedClassNameDropsTheWaitingState) {
    ole = reread([](std::string& text) {
        const std::size_t at = text.find("windowPos 50 50 200 200");
        ASSERT_NE(at, std::string::npos) << text;
        // By the two-letter form, "BCDE" stands for the bytes 0x12 and 0x34.
        text.insert(at, "active True\npersistData {\nBCDE\n}\n");
    });
    ASSERT_NE(ole, nullptr) << written;
    ASSERT_TRUE(ole->isStateWaiting());
    // The path is copied first because the object forgets it with the state. A state fits the
    // class that saved it, so a new class name discards the state and deletes its file.
    const fs::path file = ole->stateFile();
    EXPECT_EQ(fileBytes(file), "\x12\x34");
    runText(".Model.O.ClassName := \"Other.Class\"");
    EXPECT_FALSE(ole->isStateWaiting());
    EXPECT_TRUE(ole->stateFile().empty());
    EXPECT_FALSE(fs::exists(file));
}

} // namespace
