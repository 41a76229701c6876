/*
 * Checks ResMessage, which loads a text by number, puts arguments in place of its % signs from
 * left to right, and returns or shows the result in UTF-8 or UTF-16. Messages draw their entries
 * from one ring of ringSize places, so a message holds its entry only until the ring comes round
 * again. The first tests cover loading, arguments and that ring. The later ones run on the
 * BoxesOff fixture, where a box answers by itself and its text can be read back from the console.
 */
#include "KorvantCore/util/ResMessage.h"

#include "KorvantBase/TickSource.h"
#include "KorvantCore/util/MessageBox.h"
#include "tests/KorvantCore/util/BoxesOff.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

namespace {

// 8174: "Incompatible types in %, argument %: expecting % or %."
constexpr std::uint32_t fourPlaceholders = 8174;

TEST(ResMessage, FillsArgumentsInOrder) {
    EXPECT_STREQ(ResMessage::loadUtf8With3(8040, MsgArg::fromString("move"), MsgArg::fromInt(3),
                                           MsgArg::fromUnsigned(2))
                     .formatUtf8(),
                 "Wrong number of parameters in move: 3 passed, 2 expected.");
    EXPECT_EQ(std::u16string(ResMessage::loadWith2(8369, MsgArg::fromWideString(u"Ü.txt"),
                                                   MsgArg::fromString("denied"))
                                 .formatWide()),
              u"Cannot open the file \"Ü.txt\": denied");
}

TEST(ResMessage, FourArgumentsStayDistinctWhileFiveMessagesLive) {
    std::vector<ResMessage> messages;
    for (int i = 0; i < ResMessage::ringSize; ++i) {
        std::string n = std::to_string(i);
        // The temporary strings end with this statement, but the texts are formatted only in the
        // next loop, so the messages must not depend on them any longer. The digit made from u'0'
        // + i is right only while ringSize is at most ten.
        messages.push_back(ResMessage::loadUtf8With4(
            fourPlaceholders, MsgArg::fromString(("m" + n + "a").c_str()),
            MsgArg::fromString(("m" + n + "b").c_str()), MsgArg::fromInt(i * 10),
            MsgArg::fromWideString(std::u16string(u"w" + std::u16string(1, u'0' + i)).c_str())));
    }
    // Formatting starts once all entries are taken; an entry or argument area shared by two
    // messages would show up as a wrong text.
    for (int i = 0; i < ResMessage::ringSize; ++i) {
        std::string n = std::to_string(i);
        EXPECT_EQ(std::string(messages[i].formatUtf8()),
                  "Incompatible types in m" + n + "a, argument m" + n + "b: expecting " +
                      std::to_string(i * 10) + " or w" + n + ".");
    }
}

TEST(ResMessage, SixthMessageReusesTheFirstEntry) {
    ResMessage first = ResMessage::load(8861);
    // Together with the first message these loads use up the ring, so the next load comes back to
    // the first entry.
    for (int i = 1; i < ResMessage::ringSize; ++i)
        EXPECT_NE(ResMessage::load(8861).getEntry(), first.getEntry());
    EXPECT_EQ(ResMessage::loadUtf8(9174).getEntry(), first.getEntry());
    // The text loaders take entries of the same ring.
    loadResourceStringW(8861);
    EXPECT_NE(ResMessage::load(8861).getEntry(), first.getEntry());
}

TEST(ResMessage, AddedArgumentsTakeTheFreePlacesAndAFifthIsDropped) {
    // Each add call takes the next free place, whatever its type, and returns a message to chain
    // on. The text has four places, so the fifth argument changes nothing.
    ResMessage message = ResMessage::loadUtf8(fourPlaceholders)
                             .addString("a")
                             .addWideString(u"b")
                             .addDouble(0.25)
                             .addInt(-4)
                             .addString("dropped");
    EXPECT_STREQ(message.formatUtf8(),
                 "Incompatible types in a, argument b: expecting 0.25 or -4.");
}

TEST(ResMessage, AddedTexts) {
    const char text[] = "abcdef";
    // The length counts from the start of the range, so 3 gives "abc". The source array must come
    // out unchanged.
    EXPECT_STREQ(ResMessage::loadUtf8(9174).addCharRange(text, 3).formatUtf8(),
                 "Unknown identifier abc");
    EXPECT_STREQ(text, "abcdef");
    EXPECT_STREQ(ResMessage::loadUtf8(9174).addResourceString(8861).formatUtf8(),
                 "Unknown identifier No model loaded");
    // The inner message is formatted with its own argument first, and the finished text then fills
    // the single place of the outer one.
    EXPECT_STREQ(ResMessage::loadUtf8(9174)
                     .addMessage(ResMessage::loadWith1(8333, MsgArg::fromString("1x")))
                     .formatUtf8(),
                 "Unknown identifier Illegal identifier \"1x\".");
    EXPECT_STREQ(ResMessage::loadUtf8(9174)
                     .addMessageUtf8(ResMessage::loadUtf8(8333).addUnsigned(7))
                     .formatUtf8(),
                 "Unknown identifier Illegal identifier \"7\".");
    // A null reference counts as an empty argument: the % sign is still replaced, by nothing.
    EXPECT_STREQ(ResMessage::loadUtf8(9174).addTableStringRef(nullptr).formatUtf8(),
                 "Unknown identifier ");
}

TEST(ResMessage, LastErrorTextFollowsTheGivenText) {
    // Set right before the call, because the error text is taken from errno. The path fills the
    // first place of text 8369 and the error text the second.
    errno = ENOENT;
    EXPECT_STREQ(ResMessage::loadUtf8(8369).addLastErrorText(u"/no/such.log").formatUtf8(),
                 "Cannot open the file \"/no/such.log\": No such file or directory");
}

TEST(ResMessage, FormsConvertBetweenEachOther) {
    // A message loaded in one form can be formatted in the other.
    EXPECT_EQ(std::u16string(ResMessage::loadUtf8With1(9174, MsgArg::fromString("ä")).formatWide()),
              u"Unknown identifier ä");
    EXPECT_STREQ(ResMessage::loadWith1(9174, MsgArg::fromWideString(u"ö")).formatUtf8(),
                 "Unknown identifier ö");
}

TEST(ResMessage, LongArgumentsEnlargeTheText) {
    // Each euro sign is one UTF-16 unit but three UTF-8 bytes. With the 19 characters in front,
    // the results are 619 units and 1819 bytes long.
    std::u16string argument(600, u'€');
    std::string expected = "Unknown identifier ";
    for (int i = 0; i < 600; ++i)
        expected += "€";
    EXPECT_EQ(
        std::string(
            ResMessage::loadUtf8With1(9174, MsgArg::fromWideString(argument.c_str())).formatUtf8()),
        expected);
    EXPECT_EQ(
        std::u16string(
            ResMessage::loadWith1(9174, MsgArg::fromWideString(argument.c_str())).formatWide()),
        u"Unknown identifier " + argument);
}

TEST(ResMessage, LoadedTextsStayWithinTheirAreas) {
    EXPECT_STREQ(loadResourceStringUtf8(8861), "No model loaded");
    EXPECT_EQ(std::u16string(loadResourceStringW(8861)), u"No model loaded");
    // The loaders fill in no arguments, so the % sign stays in the text.
    EXPECT_STREQ(loadResourceStringAsUtf8(8602), "%\nDo you want to stop the simulation?");
}

using ResMessageShown = BoxesOff;

// With boxes off, a yes/no question counts as no, an error box as OK, and an abort/retry/ignore
// box as ignore.
TEST_F(ResMessageShown, QuestionsAnswerTheirDefaults) {
    EXPECT_FALSE(ResMessage::load(8378).addString("init").askYesNo());
    EXPECT_FALSE(ResMessage::loadUtf8(8378).askYesNoUtf8());
    EXPECT_EQ(ResMessage::load(8861).showError(), answerOk);
    EXPECT_EQ(ResMessage::loadUtf8(8861).showBoxUtf8(buttonsAbortRetryIgnore, iconWarning),
              answerIgnore);
    // Text 8378 holds a line break, so the first question alone makes the first two console lines.
    EXPECT_EQ(console.lines()[0],
              "Formatting the method 'init' will overwrite the existing source code.");
    EXPECT_EQ(console.lines()[1], "Would you like to format the method anyway?");
}

TEST_F(ResMessageShown, PrintWritesAConsoleLineUnderTheCategory) {
    ResMessage::loadWith1(9174, MsgArg::fromString("x")).print(consoleInfo);
    ResMessage::loadUtf8With1(9174, MsgArg::fromString("y")).printUtf8(consoleDebug);
    // Only the info line arrives; the debug line is filtered out under the fixture's settings.
    EXPECT_EQ(console.output, "Unknown identifier x\n");
}

// With a pointer to fill, the text is handed over and nothing is shown. With null it is shown
// instead, and the result is null.
TEST_F(ResMessageShown, TakeTextOrShow) {
    const char* text = nullptr;
    EXPECT_STREQ(ResMessage::loadUtf8(8861).takeTextOrShowUtf8(&text), "No model loaded");
    EXPECT_STREQ(text, "No model loaded");
    EXPECT_TRUE(console.output.empty());
    EXPECT_EQ(ResMessage::loadUtf8(8861).takeTextOrShowUtf8(nullptr), nullptr);
    EXPECT_EQ(console.lines(), (std::vector<std::string>{"No model loaded"}));
}

// At namespace scope, because the tick function given to TickSource is a lambda without captures.
std::uint32_t manualTicks = 0;

TEST_F(ResMessageShown, ErrorReportsOutsideARunShowAtMostOneBoxIn100Ms) {
    manualTicks = 5000;
    BaseDLL::TickSource::install([] { return manualTicks; });
    setConsoleFilter(consoleMessage); // the box's line alone, not the print and info lines
    // At tick 5000 "a" is shown and "b" is held back, and neither report returns true.
    EXPECT_FALSE(ResMessage::loadUtf8With1(9174, MsgArg::fromString("a")).reportErrorUtf8());
    EXPECT_FALSE(ResMessage::loadUtf8With1(9174, MsgArg::fromString("b")).reportErrorUtf8());
    // The wide form keeps its own time.
    EXPECT_FALSE(ResMessage::loadWith1(9174, MsgArg::fromString("c")).reportError());
    EXPECT_FALSE(ResMessage::loadWith1(9174, MsgArg::fromString("d")).reportError());
    manualTicks += 100; // not more than 100 ms later: still throttled
    EXPECT_FALSE(ResMessage::loadUtf8With1(9174, MsgArg::fromString("e")).reportErrorUtf8());
    // The ticks now stand at 5101, which is 101 after "a", so "f" is shown. "e" came at exactly
    // 100 and did not restart the wait.
    manualTicks += 1;
    EXPECT_FALSE(ResMessage::loadUtf8With1(9174, MsgArg::fromString("f")).reportErrorUtf8());
    // Takes the manual clock out again, so that later tests do not run on ticks that stand still.
    BaseDLL::TickSource::install(nullptr);
    EXPECT_EQ(console.lines(),
              (std::vector<std::string>{"Unknown identifier a", "Unknown identifier c",
                                        "Unknown identifier f"}));
}

} // namespace
