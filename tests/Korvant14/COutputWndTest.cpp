// The console pane: appends kept below 60,000 characters by dropping the oldest 6,000 at once,
// "Clear" restarting the count, output of other threads arriving through the core's mailbox in
// posting order, whole texts of any length, and a double click on an object path opening it.
#include "Korvant14/COutputWnd.h"

#include "Korvant14/CMainFrame.h"
#include "Korvant14/COutputEdit.h"
#include "Korvant14/MyViewerIF.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "platform/ui/UiMailbox.h"
#include "tests/Korvant14/MainWindowFixture.h"

#include <QApplication>
#include <QTest>
#include <QTextBlock>

#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using COutputWndTest = MainWindowFixture;

// A line of 99 characters that names its number; with its line end the console gets 100.
std::u16string numbered(int number) {
    // The number is padded to five digits: 12 gives "00012:" and then 93 times x, so every line is
    // equally long and the sums below come out in whole hundreds.
    std::u16string text =
        QStringLiteral("%1:").arg(number, 5, 10, QLatin1Char('0')).toStdU16String();
    text.resize(99, u'x');
    return text;
}

QString numberedLine(int number) {
    return QString::fromStdU16String(numbered(number)) + u'\n';
}

QString consoleText(const CMainFrame& frame) {
    return frame.outputWnd()->edit()->toPlainText();
}

TEST_F(COutputWndTest, LongRunsKeepTheNewestTextBelowTheThreshold) {
    IFrameWindowViewers& services = MyViewerIF::instance();
    for (int i = 1; i <= 700; ++i)
        services.WriteToOutput(numbered(i).c_str(), true);
    const QString text = consoleText(*frame);
    EXPECT_EQ(text.size(), 58000);
    EXPECT_EQ(frame->outputWnd()->characterCount(), 58000);
    EXPECT_TRUE(text.startsWith(numberedLine(121)));
    EXPECT_TRUE(text.endsWith(numberedLine(700)));
}

TEST_F(COutputWndTest, AfterClearTheCountStartsAgain) {
    IFrameWindowViewers& services = MyViewerIF::instance();
    // 30,000 characters, too few to drop anything. Were this count kept over the clearing, the
    // second run would lose text at its 300th line instead of its 600th.
    for (int i = 1; i <= 300; ++i)
        services.WriteToOutput(numbered(i).c_str(), true);
    // The console starts hidden, and a widget takes the keyboard focus only when visible in the
    // active window, so showing and activating come before setFocus.
    services.ShowOutputWindow(true);
    QApplication::setActiveWindow(frame.get());
    COutputEdit* edit = frame->outputWnd()->edit();
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_TRUE(consoleText(*frame).isEmpty());
    EXPECT_EQ(frame->outputWnd()->characterCount(), 0);
    // Nothing goes until 60,000 characters are reached again.
    for (int i = 1; i <= 599; ++i)
        services.WriteToOutput(numbered(i).c_str(), true);
    EXPECT_EQ(consoleText(*frame).size(), 59900);
    services.WriteToOutput(numbered(600).c_str(), true);
    EXPECT_EQ(consoleText(*frame).size(), 54000);
}

// "\n" and "\r\n" each give one line end, and the true passed with each text adds one after it, so
// "four" starts a line of its own.
TEST_F(COutputWndTest, LineEndsBecomeLinesOfTheConsole) {
    IFrameWindowViewers& services = MyViewerIF::instance();
    services.WriteToOutput(u"one\ntwo\r\nthree", true);
    services.WriteToOutputA("four", true);
    EXPECT_EQ(consoleText(*frame), QStringLiteral("one\ntwo\nthree\nfour\n"));
}

TEST_F(COutputWndTest, TheCoreReadsThePanesText) {
    IFrameWindowViewers& services = MyViewerIF::instance();
    services.WriteToOutput(u"one\ntwo", true);
    EXPECT_EQ(services.GetOutputText(), std::optional<std::u16string>(u"one\ntwo\n"));
}

TEST_F(COutputWndTest, ALongTextArrivesWhole) {
    // The last character differs from the rest, so a text cut short or losing its end cannot pass
    // for the whole.
    std::u16string text(10000, u'a');
    text.back() = u'z';
    MyViewerIF::instance().WriteToOutput(text.c_str(), true);
    EXPECT_EQ(consoleText(*frame), QString::fromStdU16String(text) + u'\n');
}

TEST_F(COutputWndTest, OtherThreadsTextsArriveThroughTheMailboxInTheirOrder) {
    std::thread worker([] {
        for (int i = 1; i <= 50; ++i)
            MyViewerIF::instance().WriteToOutputA(std::to_string(i).c_str(), true);
    });
    // After the join all 50 calls have returned, yet the console is still empty: a call from
    // another thread only posts its text. It is written when this thread drains the mailbox.
    worker.join();
    EXPECT_TRUE(consoleText(*frame).isEmpty());
    UiMailbox::drain();
    QString expected;
    for (int i = 1; i <= 50; ++i)
        expected += QString::number(i) + u'\n';
    EXPECT_EQ(consoleText(*frame), expected);
}

TEST_F(COutputWndTest, AFilterEntryInvertsItsFilterAlone) {
    VantrixAPI* core = VantrixAPI::Vantrix();
    bool before[4] = {};
    core->GetConsoleFilter(before[0], before[1], before[2], before[3]);
    for (int which = 0; which < 4; ++which) {
        SCOPED_TRACE(which);
        COutputEdit::toggleFilter(which);
        bool after[4] = {};
        core->GetConsoleFilter(after[0], after[1], after[2], after[3]);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(after[i], i == which ? !before[i] : before[i]);
        // Toggling again restores the filter, so each round can compare with the same `before` and
        // the core's setting is left as it was found.
        COutputEdit::toggleFilter(which);
    }
}

struct DoubleClickCase {
    const char* name;
    const char16_t* line;
    // Counted from 0 within the line. In the line starting "Error in ", the path begins at column
    // 9, so 12 hits it and 3 does not.
    int column;
    bool control;
    // The calls expected, as "open <path> <line>" or "show <path>"; empty when the click must ask
    // for nothing.
    std::vector<std::string> asked;
};

// What a double click at the column of the line asks of the core.
const DoubleClickCase doubleClickCases[] = {
    {"a method and its line",
     u".Models.Frame.Method(12)",
     5,
     false,
     {"open .Models.Frame.Method 12"}},
    {"an error naming the line",
     u"Error in .Models.Frame.Method line 12: x",
     12,
     false,
     {"open .Models.Frame.Method 12"}},
    {"with Ctrl held", u".Models.Frame.Method(12)", 5, true, {"show .Models.Frame.Method"}},
    {"a number", u".5 units", 1, false, {}},
    {"beside the path", u"Error in .Models.Frame.Method line 12: x", 3, false, {}},
};

class DoubleClickTest : public COutputWndTest,
                        public testing::WithParamInterface<DoubleClickCase> {};

TEST_P(DoubleClickTest, ADoubleClickOpensWhatTheLineNames) {
    const DoubleClickCase& test = GetParam();
    COutputEdit* edit = frame->outputWnd()->edit();
    std::vector<std::string> asked;
    // Stand in for the real actions and only note what was asked, so the paths need not exist; no
    // model is open here.
    edit->setPathActions(
        {[&](const QString& path, int line) {
             asked.push_back("open " + path.toStdString() + " " + std::to_string(line));
         },
         [&](const QString& path) { asked.push_back("show " + path.toStdString()); }});
    frame->outputWnd()->show();
    // The neighbouring lines make the tested one block 1, so a click that reads the wrong line is
    // noticed.
    frame->outputWnd()->append(QStringLiteral("before\n") + QString::fromUtf16(test.line) +
                               QStringLiteral("\nafter\n"));
    QTextCursor cursor(edit->document()->findBlockByNumber(1));
    // The new cursor stands at the block's start, so adding the column gives a position in the
    // whole document: "before" and its line end take 7, and column 5 becomes 12.
    cursor.setPosition(cursor.position() + test.column);
    const QRect place = edit->cursorRect(cursor);
    // One pixel right of the cursor's edge lands on the character after it, not on the border with
    // the one before.
    QTest::mouseDClick(edit->viewport(), Qt::LeftButton,
                       test.control ? Qt::ControlModifier : Qt::NoModifier,
                       QPoint(place.left() + 1, place.center().y()));
    EXPECT_EQ(asked, test.asked);
}

INSTANTIATE_TEST_SUITE_P(Lines, DoubleClickTest, testing::ValuesIn(doubleClickCases),
                         [](const testing::TestParamInfo<DoubleClickCase>& info) {
                             // Test names may hold only letters, digits and underscores: "with
                             // Ctrl held" becomes "with_Ctrl_held". Names must still differ after
                             // that. The cast below keeps isalnum from getting a negative value.
                             std::string name = info.param.name;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name;
                         });

} // namespace
