// The clipboard as methods reach it: texts in and out, model objects copied as a selection is
// copied, and the data exchange of other systems, which this one cannot offer.
#include "KorvantBase/TextConversion.h"
#include "KorvantCore/blocks/Drain.h"
#include "KorvantCore/blocks/NwSource.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/objects/Palete.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/util/ResMessage.h"
#include "platform/clipboard/ClipboardProvider.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/support/ComputerAccessSwitch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Clipboard folder and system clipboard outlast a single test, so the fixture empties both after
// each one.
class ClipboardBuiltinsTest : public ModelTest {
protected:
    void SetUp() override {
        // The folder must exist before a test runs, because clipboardNames and TearDown
        // dereference it without asking.
        Palete::ensureClipboardFolder();
        ModelTest::SetUp();
    }
    void TearDown() override {
        NwObjFolder& folder = *Palete::clipboardFolder();
        // Takes the last child each time, so no index shifts under the loop. It ends only because
        // destroyNow removes the child from the folder at once.
        while (folder.childCount() > 0)
            folder.childAt(folder.childCount() - 1)->destroyNow();
        ClipboardProvider::current().setText(u"");
        ModelTest::TearDown();
    }

    static std::vector<std::string> clipboardNames() {
        std::vector<std::string> names;
        const NwObjFolder& folder = *Palete::clipboardFolder();
        for (std::int32_t i = 0; i < folder.childCount(); ++i)
            names.push_back(folder.childAt(i)->getName());
        return names;
    }
    static std::string clipboardText() {
        // A clipboard without text and one with empty text both read as "".
        return BaseDLL::toUtf8String(ClipboardProvider::current().text().value_or(u""));
    }
    ComputerAccessSwitch computerAccess;
};

TEST_F(ClipboardBuiltinsTest, TextGoesOntoTheClipboardAndComesBack) {
    EXPECT_EQ(evaluate("copyTextToClipboard(\"Grüße, zwei\")", frame).error, "");
    EXPECT_EQ(clipboardText(), "Grüße, zwei");
    // The text is set past the script, so the read below cannot be answered from what the script
    // itself copied before.
    ClipboardProvider::current().setText(u"von außen");
    EXPECT_EQ(evaluate("-> string\nreturn getTextFromClipboard", frame).text, "von außen");
}

// Objects and paths of an array are taken alike, connectors first; the copies join the
// clipboard folder in place of what it held, and their paths go onto the clipboard.
TEST_F(ClipboardBuiltinsTest, ObjectsOfAnArrayAreCopiedAsASelectionIs) {
    NwArc* connector = connect(add<NwSource>("Source"), add<Drain>("Drain"));
    // The script below refers to the connector by this name, so the renaming has to succeed first.
    ASSERT_TRUE(connector->setName("Link", 1));
    // This first copy leaves something in the folder, so that the next one can show that it
    // replaces and does not add.
    ASSERT_EQ(evaluate("copyObjectsToClipboard(Drain)", frame).error, "");
    EXPECT_EQ(clipboardNames(), std::vector<std::string>{"Drain"});

    // Source is given as a path text, the other two as objects.
    ASSERT_EQ(evaluate("copyObjectsToClipboard(makeArray(\"Source\", Drain, Link))", frame).error,
              "");
    EXPECT_EQ(clipboardNames(), (std::vector<std::string>{"Source", "Drain", "Link"}));
    const std::string paths = clipboardText();
    EXPECT_NE(paths.find("Source"), std::string::npos) << paths;
    // Three copied objects give two line breaks, so the breaks stand between the paths and do not
    // end each one.
    EXPECT_EQ(std::count(paths.begin(), paths.end(), '\n'), 2) << paths;
    EXPECT_EQ(connector->getLocation(), frame) << "the originals stay where they were";
}

TEST_F(ClipboardBuiltinsTest, ResettingTheClipboardDeletesItsObjects) {
    Drain* drain = add<Drain>("Drain");
    NwSource* source = add<NwSource>("Source");
    ASSERT_EQ(evaluate("copyObjectsToClipboard(makeArray(Drain, Source))", frame).error, "");
    ASSERT_EQ(clipboardNames().size(), 2u);
    // Reached here by its German name and called without parentheses.
    EXPECT_EQ(evaluate("zwischenablageRücksetzen", frame).error, "");
    EXPECT_TRUE(clipboardNames().empty());
    EXPECT_EQ(drain->getLocation(), frame) << "the originals stay";
    EXPECT_EQ(source->getLocation(), frame);
}

// Drain is copied first so that there is something to lose: after void and after the refused 3 it
// is still there, so neither call empties the folder.
TEST_F(ClipboardBuiltinsTest, VoidCopiesNothingAndOtherValuesAreRefused) {
    add<Drain>("Drain");
    ASSERT_EQ(evaluate("copyObjectsToClipboard(Drain)", frame).error, "");
    EXPECT_EQ(evaluate("copyObjectsToClipboard(void)", frame).error, "");
    EXPECT_EQ(clipboardNames(), std::vector<std::string>{"Drain"});
    EXPECT_EQ(evaluate("copyObjectsToClipboard(3)", frame).error,
              "Incompatible types in copyObjectsToClipboard, argument 1: expecting object or "
              "array.");
    EXPECT_EQ(clipboardNames(), std::vector<std::string>{"Drain"});
}

// No data-exchange conversation can start, so every number names none.
TEST_F(ClipboardBuiltinsTest, DataExchangeFailsAfterItsChecks) {
    const std::string invalidChannel = loadResourceStringUtf8(8857);
    // The result as text, the error raised and whether the invalid-channel message is written to
    // the console instead of being raised.
    struct Case {
        const char* call;
        std::string text;
        std::string error;
        bool consoleLine; // besides the line of an error
    };
    // DDErequest raises the message as an error, while the calls with number 1 answer -1 or false
    // and write it to the console. Of the two initDDE calls, the empty name succeeds and the other
    // answers false without that message.
    const Case cases[] = {
        {"DDEconnect(\"Excel\", \"Sheet1\")", "-1", "", false},
        {"initDDE(\"Korvant\")", "false", "", false},
        {"initDDE(\"\")", "true", "", false},
        {"DDErequest(0, \"R1C1\")", "", invalidChannel, false},
        {"DDEpoke(1, \"R1C1\", \"5\", 1000)", "-1", "", true},
        {"DDEexecute(1, \"[quit]\", 1000)", "-1", "", true},
        {"DDEadvise(1, \"R1C1\", \"m\")", "-1", "", true},
        {"DDEdisconnect(1)", "false", "", true},
        {"DDEunadvise(1)", "false", "", true},
    };
    for (const Case& c : cases) {
        // The console text gathers over calls, so a line left by the case before would be taken
        // for this one's.
        console.output.clear();
        Answer answer = evaluate(std::string("-> any\nreturn ") + c.call, frame);
        EXPECT_EQ(answer.text, c.text) << c.call;
        EXPECT_EQ(answer.error, c.error) << c.call;
        // For a raised error the console is not compared, since the error has a line of its own
        // there.
        if (c.error.empty()) {
            EXPECT_EQ(console.output.find(invalidChannel) != std::string::npos, c.consoleLine)
                << c.call << ": " << console.output;
        }
    }
    // Both succeed with no conversation open and no service to close.
    EXPECT_EQ(evaluate("DDEdisconnectAll\ncloseDDE", frame).error, "");
}

TEST_F(ClipboardBuiltinsTest, PublishingTheServiceNeedsAccessToTheComputer) {
    // With access, initDDE("") answers true, as the table above shows, so the error here comes
    // from the prohibition alone.
    Interpreter::setComputerAccessProhibited(true);
    EXPECT_EQ(evaluate("-> boolean\nreturn initDDE(\"\")", frame).error,
              "Error in 'initDDE':\n" + std::string(loadResourceStringUtf8(9811)));
}

} // namespace
