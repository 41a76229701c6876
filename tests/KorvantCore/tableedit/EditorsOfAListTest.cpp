// The editors a change of a list reaches: a repaint goes to every editor showing the same
// cells, a new layout to every editor sharing the list's format, and Korscript's changes of
// widths and display switches reach them.
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/ListFormat.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/script/TransientObject.h"
#include "tests/KorvantCore/lists/MemberCall.h"
#include "tests/KorvantCore/tableedit/TableEditorFixture.h"

#include <algorithm>
#include <memory>

namespace {

// Integers in the first 20 columns of row 1.
class EditorsOfAListTest : public TableEditorTest {
protected:
    // The base fixture is set up first, then the three tables. Origin and other are both made in
    // copyMode without a parent, so nothing links them; derived alone is made from origin.
    void SetUp() override {
        TableEditorTest::SetUp();
        origin = std::make_unique<Table>(nullptr, List::copyMode);
        origin->setDataType(ldtInteger);
        // Each column is 10 wide, which the editor draws as 80 pixels. The scroll bar numbers
        // expected by the tests rest on this width and on the 20 filled columns.
        for (std::int32_t column = 1; column <= 20; ++column) {
            origin->setColumnWidth(column, 10);
            TransientObject value;
            value.setInteger(column);
            origin->setCell(column, 1, value, false);
        }
        derived = std::make_unique<Table>(origin.get(), List::derived);
        other = std::make_unique<Table>(nullptr, List::copyMode);
    }
    // The base fixture is torn down while the tables still exist. Derived then goes before origin,
    // because it was constructed from origin's raw pointer.
    void TearDown() override {
        TableEditorTest::TearDown();
        derived.reset();
        other.reset();
        origin.reset();
    }

    // A default-constructed rectangle in the recorded repaints counts as a repaint of the whole
    // window. A repaint of some smaller rectangle does not satisfy this check.
    static bool repaintedWhole(const ListEditor& editor) {
        const std::vector<TableViewRect>& repaints = windowOf(editor).repaints;
        return std::find(repaints.begin(), repaints.end(), TableViewRect{}) != repaints.end();
    }

    std::unique_ptr<Table> origin;
    std::unique_ptr<Table> derived;
    std::unique_ptr<Table> other;
};

TEST_F(EditorsOfAListTest, InvalidatingRepaintsTheEditorsThatShowTheSameCellsOnly) {
    const ListEditor& originEditor = openEditor(*origin);
    const ListEditor& derivedEditor = openEditor(*derived);
    const ListEditor& otherEditor = openEditor(*other);
    // Drops whatever opening the editors recorded, so that the checks below see the effect of
    // invalidateEditors alone.
    for (const ListEditor* editor : {&originEditor, &derivedEditor, &otherEditor})
        windowOf(*editor).repaints.clear();
    origin->invalidateEditors();
    EXPECT_TRUE(repaintedWhole(originEditor));
    EXPECT_TRUE(repaintedWhole(derivedEditor)) << "it shares the origin's store";
    // Stricter than the checks above: the unrelated editor may not have been asked for even a
    // partial repaint.
    EXPECT_TRUE(windowOf(otherEditor).repaints.empty());
}

TEST_F(EditorsOfAListTest, ARelayoutGivesAnEditorSharingTheFormatItsNewScrollBar) {
    const ListEditor& derivedEditor = openEditor(*derived);
    const ListEditor& otherEditor = openEditor(*other);
    // 400 pixels hold the row numbers and four columns of 80 pixels.
    EXPECT_EQ(windowOf(derivedEditor).horizontalBar, (RecordingListWindow::ScrollBar{20, 4, 1}));
    // Kept as a copy, not a reference, so that the later comparison is with the bar as it was
    // before the relayout.
    const RecordingListWindow::ScrollBar otherBar = windowOf(otherEditor).horizontalBar;
    // The widths go straight into origin's format, and relayoutEditors is then called on origin,
    // yet the bar that is checked belongs to derived's editor.
    for (std::int32_t column = 1; column <= 20; ++column)
        origin->format()->setColumnWidth(column, 5);
    windowOf(otherEditor).repaints.clear();
    origin->relayoutEditors();
    // Columns of 40 pixels: nine fit.
    EXPECT_EQ(windowOf(derivedEditor).horizontalBar, (RecordingListWindow::ScrollBar{20, 9, 1}));
    EXPECT_TRUE(repaintedWhole(derivedEditor));
    EXPECT_EQ(windowOf(otherEditor).horizontalBar, otherBar);
    EXPECT_TRUE(windowOf(otherEditor).repaints.empty());
}

TEST_F(EditorsOfAListTest, ARelayoutShowsTheCommentAgain) {
    const ListEditor& editor = openEditor(*origin);
    origin->setOwnComment("Orders of the day");
    // Setting the comment does not touch the open window by itself; only the relayout below brings
    // the text there.
    EXPECT_TRUE(windowOf(editor).comment.empty());
    origin->relayoutEditors();
    EXPECT_EQ(windowOf(editor).comment, u"Orders of the day");
}

TEST_F(EditorsOfAListTest, KorscriptsWidthsAndDisplaySwitchesReachTheEditors) {
    const ListEditor& derivedEditor = openEditor(*derived);
    // The script call changes all 20 columns at once and, unlike the direct change of the format
    // above, needs no separate relayoutEditors. Width 5 again gives nine visible columns.
    EXPECT_EQ(MemberCall("setColumnWidth").range(1, 1, 20, 1).integer(5).on(*origin), 0u);
    EXPECT_EQ(windowOf(derivedEditor).horizontalBar, (RecordingListWindow::ScrollBar{20, 9, 1}));
    windowOf(derivedEditor).repaints.clear();
    EXPECT_EQ(MemberCall("ShowVoid").assignFlag(*derived, true), 0u);
    EXPECT_TRUE(repaintedWhole(derivedEditor)) << "void cells";
    // The comment is set before the switch is turned on, so the text must arrive in the window
    // with the ShowComment call.
    derived->setOwnComment("Shown now");
    EXPECT_EQ(MemberCall("ShowComment").assignFlag(*derived, true), 0u);
    EXPECT_EQ(windowOf(derivedEditor).comment, u"Shown now");
}

} // namespace
