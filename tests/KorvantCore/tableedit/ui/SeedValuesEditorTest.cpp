// The seed-values table opened through the facade: one editor, applied when it closes, closed
// with the model.
#include "KorvantBase/ObjLink.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantCore/events/RandomStreamPool.h"
#include "KorvantCore/lists/List.h"
#include "KorvantCore/objects/Palete.h"
#include "KorvantCore/startup/CommandLineOptions.h"
#include "KorvantCore/startup/ModelClose.h"
#include "KorvantCore/tableedit/ListEditor.h"
#include "KorvantCore/tableedit/ui/ListEditorFrame.h"
#include "KorvantUI/grid/CListViewFrame.h"
#include "tests/KorvantCore/events/StreamNumbers.h"
#include "tests/KorvantCore/lists/CellText.h"
#include "tests/KorvantCore/tableedit/ui/EditorWindowFixture.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>

#include <gtest/gtest.h>

#include <vector>

namespace {

// A loaded model with a new pool of numbered streams, and message boxes on.
class SeedValuesEditorTest : public EditorWindowTest {
protected:
    // The pool is one global object that outlives the tests, so it is reset here as well as in
    // TearDown. The variant is a static too and is fixed at 1, because the numbers a seed gives
    // depend on it.
    void SetUp() override {
        EditorWindowTest::SetUp();
        pool.reset();
        RandomStreamPool::globalVariant = 1;
        Palete::setModelState(Palete::modelLoaded);
    }
    void TearDown() override {
        // Closing a seed-values editor writes its table into the pool, so the editors go first and
        // the pool is reset after them.
        closeEditors();
        ModelClose::finishCloseModel();
        Palete::setModelState(Palete::modelEmpty);
        pool.reset();
        EditorWindowTest::TearDown();
    }

    // The editor of the table the facade opened.
    ListEditor* shownEditor() {
        // Null means either that the pool shows no table or that its table has no editor.
        List* shown = pool.shownSeedValuesTable();
        return shown ? ListEditor::findForList(shown) : nullptr;
    }

    VantrixAPI& api = *VantrixAPI::Vantrix();
    RandomStreamPool& pool = RandomStreamPool::global();
};

TEST_F(SeedValuesEditorTest, OneEditorShowsTheTableAndItsCloseAppliesTheSeeds) {
    VantrixAPI::OpenSeedValuesTable();
    ListEditor* editor = shownEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_STREQ(editor->list()->name(), "Seed Values for Random Number Streams");
    EXPECT_TRUE(editor->isRowShown(0)) << "the column names show as row 0";
    EXPECT_EQ(cellText(*editor->list(), 1, 0), "Seed");
    EXPECT_EQ(cellText(*editor->list(), 2, 0), "Info");
    EXPECT_EQ(editor->editText(), u"1") << "the current cell's text is in the edit line";
    EXPECT_EQ(ListEditorFrame::of(*editor)->mdiArea(), shell->area);

    // Hiding is not closing: the editor still counts as open, and the second call has to show its
    // window again instead of making another.
    ListEditorFrame::of(*editor)->hide();
    VantrixAPI::OpenSeedValuesTable();
    EXPECT_EQ(shownEditor(), editor) << "the second call brings the open editor forward";
    EXPECT_EQ(ListEditor::openCount(), 1u);
    EXPECT_TRUE(ListEditorFrame::of(*editor)->isVisible());

    // The links outlast the editor and the table, so that after the close the test can ask whether
    // the table has gone. Each is given back with forgetIt.
    ObjLink* link = editor->getObjLink();
    ObjLink* tableLink = editor->list()->getObjLink();
    // The column comes before the row: (1, 1) is the seed of stream 1, (2, 1) its info text and
    // (1, 2) the seed of stream 2.
    api.SelectListCell(link, 1, 1);
    api.SetCurrentBoxValue(link, u"17");
    api.SelectListCell(link, 2, 1);
    api.SetCurrentBoxValue(link, u"the first");
    api.SelectListCell(link, 1, 2);
    api.SetCurrentBoxValue(link, u"abc");
    api.SelectListCell(link, 2, 2);
    EXPECT_EQ(pool.record(1).seedNumber, 1) << "the table takes effect when its editor closes";

    QPointer<CListViewFrame> window = ListEditorFrame::of(*editor);
    // The close applies the table and removes the editor at once, while the window itself waits
    // for the deferred deletion delivered below.
    window->close();
    EXPECT_EQ(ListEditor::openCount(), 0u);
    EXPECT_EQ(pool.capacity(), 3);
    EXPECT_EQ(pool.record(1).seedNumber, 17);
    EXPECT_STREQ(pool.infoText(1), "the first");
    EXPECT_EQ(pool.record(2).seedNumber, 0) << "a text that is no number gives 0";
    EXPECT_EQ(pool.shownSeedValuesTable(), nullptr);
    EXPECT_EQ(tableLink->getOLObject(), nullptr) << "the table lived for its editor only";
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
    link->forgetIt();
    tableLink->forgetIt();

    // The same seed gives the same numbers.
    pool.restart(1);
    int message = 0;
    RandomStream expected;
    // A stream seeded directly with 17 under the same variant is the yardstick: the pool's stream
    // 1 must give the same first ten numbers.
    expected.seedFromGlobalVariant(17);
    EXPECT_EQ(uniforms(pool.getNumberedRandomStream(1, message), 10), uniforms(expected, 10));
}

TEST_F(SeedValuesEditorTest, ClosingTheModelClosesTheEditorWithoutApplyingIt) {
    VantrixAPI::OpenSeedValuesTable();
    ListEditor* editor = shownEditor();
    ASSERT_NE(editor, nullptr);
    QPointer<CListViewFrame> window = ListEditorFrame::of(*editor);
    ObjLink* link = editor->getObjLink();
    // No cell is selected first: the editor opens on cell (1, 1), the seed of stream 1.
    api.SetCurrentBoxValue(link, u"23");
    link->forgetIt();

    ModelClose::closeModel();
    EXPECT_EQ(ListEditor::openCount(), 0u);
    // The window has gone by the time closeModel returns, with no deferred deletion left to
    // deliver as after a plain close.
    EXPECT_TRUE(window.isNull());
    EXPECT_EQ(pool.shownSeedValuesTable(), nullptr);
    // The 23 is dropped and the seed keeps its value from the reset.
    EXPECT_EQ(pool.record(1).seedNumber, 1);

    Palete::setModelState(Palete::modelLoaded);
    VantrixAPI::OpenSeedValuesTable();
    ASSERT_NE(shownEditor(), nullptr) << "a new table opens";
    // The new table is filled from the pool, so it shows 1 and nothing of the text typed into the
    // old one.
    EXPECT_EQ(cellText(*shownEditor()->list(), 1, 1), "1");
}

TEST_F(SeedValuesEditorTest, WithoutBoxesNothingOpensAndNoTableIsKept) {
    CommandLineOptions::setNoMessageBox(true);
    VantrixAPI::OpenSeedValuesTable();
    EXPECT_EQ(ListEditor::openCount(), 0u);
    // A table still registered without an editor would make the pool report one that nobody can
    // see or close.
    EXPECT_EQ(pool.shownSeedValuesTable(), nullptr);
}

} // namespace
