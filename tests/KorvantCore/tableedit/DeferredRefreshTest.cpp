// A list that changes while its table window is open asks its editor for a refresh: requests
// before it is handled count once, and while an editor is busy it waits 100 ms at a time on
// the clock of the tick source.
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/script/TransientObject.h"
#include "platform/ui/UiMailbox.h"
#include "tests/KorvantCore/tableedit/TableEditorFixture.h"

#include <algorithm>
#include <cstdint>

namespace {

// Each test changes a cell of an open list, lets the mailbox deliver what was posted and counts
// the repaints the recording window has seen. Time passes only when a test raises ticks and fires
// the timer.
class DeferredRefreshTest : public TableEditorTest {
protected:
    void SetUp() override {
        TableEditorTest::SetUp();
        table = std::make_unique<Table>(nullptr, List::copyMode);
        table->setDataType(ldtInteger);
        setCell(1, 1, 1);
    }
    // Messages still waiting are handled while editor and table exist, so none is left over for
    // the next test.
    void TearDown() override {
        UiMailbox::drain();
        TableEditorTest::TearDown();
        table.reset();
    }

    // Passes true as the last argument; the tests rely on such a write asking the open editor for
    // a refresh.
    void setCell(std::int32_t column, std::int32_t row, std::int32_t number) {
        TransientObject value;
        value.setInteger(number);
        table->setCell(column, row, value, true);
    }
    // Repaints of the whole grid since the last look.
    static long wholeRepaints(RecordingListWindow& window) {
        const long count =
            std::count(window.repaints.begin(), window.repaints.end(), TableViewRect{});
        window.repaints.clear();
        return count;
    }
    // Draining afterwards lets a refresh that the timer posts run before the caller counts
    // repaints.
    static void fireRetryTimer() {
        fireTimer("listRefreshRetry");
        UiMailbox::drain();
    }

    std::unique_ptr<Table> table;
};

TEST_F(DeferredRefreshTest, TwoChangesAtOncePostOneRefresh) {
    ListEditor& editor = openEditor(*table);
    RecordingListWindow& window = windowOf(editor);
    window.repaints.clear();
    setCell(1, 2, 2);
    setCell(1, 3, 3);
    EXPECT_TRUE(editor.state() & ListEditor::refreshPostedState);
    EXPECT_EQ(wholeRepaints(window), 0) << "nothing before the message is handled";
    UiMailbox::drain();
    EXPECT_EQ(wholeRepaints(window), 1);
    EXPECT_FALSE(editor.state() & ListEditor::refreshPostedState);
    setCell(1, 4, 4);
    UiMailbox::drain();
    EXPECT_EQ(wholeRepaints(window), 1) << "a later change asks again";
}

TEST_F(DeferredRefreshTest, ARefreshAskedWhileBusyRunsOnce100MillisecondsLater) {
    ListEditor& editor = openEditor(*table);
    RecordingListWindow& window = windowOf(editor);
    {
        // The mailbox is drained while this guard lives, so the request is met by a busy editor
        // and put off. The end of the block lifts the busy state.
        const ListEditor::Busy busy;
        setCell(1, 2, 2);
        UiMailbox::drain();
    }
    EXPECT_EQ(wholeRepaints(window), 0) << "it waits while the editor was busy";
    // Firing the timer is not enough: the tick count decides, and an early call must keep the
    // request waiting for the next one.
    ticks += 99;
    fireRetryTimer();
    EXPECT_EQ(wholeRepaints(window), 0) << "99 ms are not yet 100";
    ticks += 1;
    fireRetryTimer();
    EXPECT_EQ(wholeRepaints(window), 1);
    EXPECT_FALSE(editor.state() & ListEditor::refreshPostedState);
}

TEST_F(DeferredRefreshTest, ARefreshWhoseEditorWentOnlyLetsItsLinkGo) {
    ListEditor& editor = openEditor(*table);
    setCell(1, 2, 2);
    // The request is still in the mailbox when its editor goes, so handling it must not reach for
    // that editor.
    ListEditor::discard(&editor);
    UiMailbox::drain();
    EXPECT_EQ(ListEditor::openCount(), 0u);
}

} // namespace
