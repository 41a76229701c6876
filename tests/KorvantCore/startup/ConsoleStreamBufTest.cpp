/*
 * Text written to standard C++ streams is followed through the console stream buffers to the
 * output window. The fixture sets the console filter and then installs a recorder as that window;
 * each test writes to a stream, flushes it and compares the recorded pieces. Narrow and wide text
 * land in separate lists, so a test can tell which way the text came.
 */
#include "KorvantCore/api/IFrameWindowViewers.h"
#include "KorvantCore/startup/ConsoleStreamBufA.h"
#include "KorvantCore/startup/ConsoleStreamBufW.h"
#include "KorvantCore/startup/CoreEntry.h"
#include "KorvantCore/util/Console.h"
#include "tests/support/ScopedSetting.h"

#include <gtest/gtest.h>

#include <iostream>
#include <ostream>
#include <string>
#include <vector>

namespace {

// The console writer's pieces as the output window receives them, debug output shown.
class PieceRecorder : public IFrameWindowViewers {
public:
    PieceRecorder() {
        IFrameWindowViewers::install(this);
        setConsoleVisible(true);
    }
    // Undoes the constructor in reverse, replacing the pointer to this recorder before the object
    // is gone.
    ~PieceRecorder() override {
        setConsoleVisible(false);
        IFrameWindowViewers::install(nullptr);
    }
    void WriteToOutputA(const char* text, bool) override { pieces.emplace_back(text); }
    void WriteToOutput(const char16_t* text, bool) override { widePieces.emplace_back(text); }

    std::vector<std::string> pieces;
    std::vector<std::u16string> widePieces;
};

// The letters repeat after 26 characters, which does not divide 1024, so pieces of that size begin
// differently: index 1024 holds 'k' (1024 % 26 = 10) and index 2048 holds 'u'. Swapped pieces
// would show in the comparison.
std::string alphabetRun(std::size_t length) {
    std::string text;
    for (std::size_t i = 0; i < length; ++i)
        text.push_back(static_cast<char>('a' + i % 26));
    return text;
}

class ConsoleStreamBufTest : public testing::Test {
protected:
    ScopedSetting filter{setConsoleFilter, consolePrint | consoleDebug, getConsoleFilter()};
    PieceRecorder output;
};

TEST_F(ConsoleStreamBufTest, LongTextsArriveInPiecesOfTheBuffersSize) {
    ConsoleStreamBufA buffer;
    std::ostream out(&buffer);
    std::string text = alphabetRun(3000);
    out << text;
    out.flush();
    // 3000 characters make 1024 + 1024 + 952, the remainder leaving with the flush. The assertion
    // ends the test before a missing piece is indexed.
    ASSERT_EQ(output.pieces.size(), 3u);
    EXPECT_EQ(output.pieces[0].size(), 1024u);
    EXPECT_EQ(output.pieces[1].size(), 1024u);
    EXPECT_EQ(output.pieces[2].size(), 952u);
    EXPECT_EQ(output.pieces[0] + output.pieces[1] + output.pieces[2], text);
}

TEST_F(ConsoleStreamBufTest, AttachedTheStandardStreamsWriteToTheConsoleUntilDetach) {
    std::streambuf* coutBefore = std::cout.rdbuf();
    std::streambuf* cerrBefore = std::cerr.rdbuf();
    std::wstreambuf* wcoutBefore = std::wcout.rdbuf();
    const char* arguments[] = {"Korvant14"};
    CoreEntry::attach(&output, 1, arguments);
    std::string text = alphabetRun(3000);
    std::cout << text << std::flush;
    std::cerr << "E" << std::flush;
    std::wcout << L"w" << std::flush;
    // Detaching comes before the assertion on the piece count, which returns early on failure and
    // would leave the streams attached.
    CoreEntry::detach();
    EXPECT_EQ(std::cout.rdbuf(), coutBefore);
    EXPECT_EQ(std::cerr.rdbuf(), cerrBefore);
    EXPECT_EQ(std::wcout.rdbuf(), wcoutBefore);
    ASSERT_EQ(output.pieces.size(), 4u);
    EXPECT_EQ(output.pieces[0].size(), 1024u);
    EXPECT_EQ(output.pieces[1].size(), 1024u);
    EXPECT_EQ(output.pieces[2].size(), 952u);
    EXPECT_EQ(output.pieces[0] + output.pieces[1] + output.pieces[2], text);
    EXPECT_EQ(output.pieces[3], "E");
    EXPECT_EQ(output.widePieces, std::vector<std::u16string>{u"w"});
}

TEST_F(ConsoleStreamBufTest, AnEmptyFlushWritesNothing) {
    ConsoleStreamBufA buffer;
    std::ostream out(&buffer);
    out.flush();
    out << "line\n" << std::flush;
    out.flush();
    EXPECT_EQ(output.pieces, std::vector<std::string>{"line\n"});
}

TEST_F(ConsoleStreamBufTest, DebugOutputFollowsTheFilter) {
    // Only the debug bit is dropped from the fixture's filter, so stream text must count as debug
    // output to vanish here.
    setConsoleFilter(consolePrint);
    ConsoleStreamBufA buffer;
    std::ostream out(&buffer);
    out << "hidden" << std::flush;
    EXPECT_TRUE(output.pieces.empty());
}

TEST_F(ConsoleStreamBufTest, WideTextBecomesUtf16) {
    ConsoleStreamBufW buffer;
    std::wostream out(&buffer);
    // Where wchar_t has 32 bits these are three characters, but the recorded text has four units,
    // since U+1F600 needs a surrogate pair in UTF-16.
    out << L"x\u00e4\U0001F600" << std::flush;
    ASSERT_EQ(output.widePieces.size(), 1u);
    EXPECT_EQ(output.widePieces[0], u"x\u00e4\U0001F600");
}

} // namespace
