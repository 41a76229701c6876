#include "KorvantCore/util/LoadProtocol.h"

#include "KorvantCore/util/Console.h"
#include "tests/KorvantCore/util/BoxesOff.h"
#include "tests/support/FileText.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace {

namespace fs = std::filesystem;

const char message[] = "Inconsistencies occurred while loading the model.";

// The temporary folder is a folder of the test's own, and message boxes are off.
class LoadProtocolTest : public BoxesOff {
protected:
    void SetUp() override {
        BoxesOff::SetUp();
        if (const char* value = std::getenv("TMPDIR"))
            savedTemporary = value;
        setenv("TMPDIR", folder.path().c_str(), 1);
    }
    void TearDown() override {
        if (savedTemporary)
            setenv("TMPDIR", savedTemporary->c_str(), 1);
        else
            unsetenv("TMPDIR");
        BoxesOff::TearDown();
    }
    // Something of another's under the protocol's name.
    void plantLink() {
        std::ofstream(kept) << "kept";
        fs::create_symlink(kept, protocol);
    }

    TempFolder folder;
    std::optional<std::string> savedTemporary;
    fs::path protocol = folder.path() / LoadProtocol::fileName;
    fs::path kept = folder.path() / "kept.txt";
};

// The printed notes of a load, narrow and wide, even those the console's filter hides; no
// other text, and nothing printed before or after the load.
TEST_F(LoadProtocolTest, OnlyThePrintedNotesOfALoadAreKept) {
    consoleWriteLine("Before the load.", consolePrint);
    {
        LoadProtocol::Load load(false);
        EXPECT_TRUE(LoadProtocol::armed());
        consoleWriteLine("Load model: m.tolv", consoleInfo);
        consoleWrite("Keyword a skipped.\n", consolePrint);
        setConsoleFilter(consoleInfo);
        consoleWriteLineW(u"Read error. Last Keyword was sing_carr", consolePrint);
    }
    EXPECT_FALSE(LoadProtocol::armed());
    consoleWriteLine("After the load.", consolePrint);
    EXPECT_EQ(fileText(protocol), "\xEF\xBB\xBF"
                                  "Keyword a skipped.\n"
                                  "Read error. Last Keyword was sing_carr\n");
    EXPECT_EQ(console.output.find(message), std::string::npos) << "not to be told";
}

TEST_F(LoadProtocolTest, AProtocolThatCannotBeOpenedIsTriedAgainAtTheNextNote) {
    plantLink();
    {
        LoadProtocol::Load load(true);
        consoleWriteLine("First note.", consolePrint);
        EXPECT_EQ(console.output, "First note.\n");
        fs::remove(protocol);
        consoleWriteLine("Second note.", consolePrint);
    }
    EXPECT_EQ(fileText(kept), "kept");
    EXPECT_EQ(fileText(protocol), "\xEF\xBB\xBFSecond note.\n");
    EXPECT_NE(console.output.find(message), std::string::npos) << console.output;
}

// A load within another, as of a library the model reads, keeps the outer one's protocol.
TEST_F(LoadProtocolTest, ALoadWithinAnotherIsPartOfIt) {
    {
        LoadProtocol::Load outer(true);
        consoleWriteLine("Outer note.", consolePrint);
        { LoadProtocol::Load inner(true); }
        EXPECT_TRUE(LoadProtocol::armed());
        EXPECT_EQ(console.output.find(message), std::string::npos) << console.output;
        consoleWriteLine("Second outer note.", consolePrint);
    }
    EXPECT_EQ(fileText(protocol), "\xEF\xBB\xBFOuter note.\nSecond outer note.\n");
    EXPECT_NE(console.output.find(message), std::string::npos) << console.output;
}

// Neither a load without notes nor one whose protocol never opened tells of a protocol.
TEST_F(LoadProtocolTest, WithoutAProtocolNothingIsTold) {
    { LoadProtocol::Load load(true); }
    EXPECT_FALSE(fs::exists(protocol));
    plantLink();
    {
        LoadProtocol::Load load(true);
        consoleWriteLine("A note.", consolePrint);
    }
    EXPECT_EQ(console.output, "A note.\n");
    EXPECT_EQ(fileText(kept), "kept");
}

} // namespace
