// A flow control's window opened from its frame: its strategy pages filled from the flow control,
// the kind picked on a page fitting the page, the values edited in the list the page opens, and
// Apply or Cancel deciding what the flow control keeps.
#include "KorvantCore/blocks/ui/FlowCtrlDialog.h"

#include "KorvantCore/blocks/Drain.h"
#include "KorvantCore/blocks/FlowCtrl.h"
#include "KorvantCore/lists/List.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/objects/ObjCommand.h"
#include "KorvantCore/objects/ui/ObjectDialogs.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantUI/framework/CDefaultButtons.h"
#include "KorvantUI/framework/CDialogMenu.h"
#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/objectdialogs/CFlowCtrlDialog.h"
#include "KorvantUI/objectdialogs/pages/CFlowControlEntry.h"
#include "KorvantUI/objectdialogs/pages/CFlowControlExit.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/objects/NwObjRequest.h"
#include "tests/KorvantCore/tableedit/ui/EditorWindowFixture.h"
#include "tests/support/ParamName.h"
#include "tests/support/ScopedSetting.h"

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QTabBar>

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

// Sets up a flow control with two drains behind it and works its window as a user would, through
// kind boxes, list buttons, Apply and Cancel. A page edit stays in the window until Apply, so the
// tests read the result by attribute name from the flow control and not from the page. The flow
// control also hands out the editors a list button opens, one value list for each side and one
// attribute table. The parameterised suite further down reuses the same fixture for several kinds.
class FlowCtrlDialogTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        flow = add<FlowCtrl>("Flow");
        // Two successors, which the percentage test needs for its rows 1 and 2.
        for (int i = 1; i <= 2; ++i)
            connect(flow, add<Drain>(("Drain" + std::to_string(i)).c_str()));
    }
    void TearDown() override {
        // Closing looks the window up by its object, so it has to happen while the flow control
        // still exists.
        ObjectDialogs::close(*flow);
        // The closed window goes as the event loop would let it, so that none counts as open.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ModelTest::TearDown();
    }

    // The window as a double click in the frame opens it.
    CFlowCtrlDialog* openByDoubleClick() {
        ObjCommand doubleClick;
        doubleClick.kind = ObjCommand::doubleClick;
        flow->executeCommand(doubleClick);
        // The cast gives null both when no dialog is registered and when it is of another class,
        // so callers assert the result before use.
        return dynamic_cast<CFlowCtrlDialog*>(ObjectDialogs::dialogOf(*flow));
    }
    // The window may be the dialog, for Apply and Cancel, or a page, for its list button. A failed
    // assertion leaves just this helper and the test runs on.
    static void click(const QWidget& window, int buttonId) {
        auto* button =
            qobject_cast<QAbstractButton*>(DialogTemplates::findControl(window, buttonId));
        ASSERT_NE(button, nullptr) << buttonId;
        button->click();
    }
    // The user picks a kind from the page's kind box.
    static void pick(ComboChCtrl& box, const char* name) {
        const int index = box.list().findText(name);
        // findText answers -1 for a kind the box does not offer.
        ASSERT_GE(index, 0) << name;
        box.list().setCurrentIndex(index);
        // Qt sends activated for a user's choice and not for setCurrentIndex, so it is emitted by
        // hand; without it the page would not react to the pick.
        Q_EMIT box.list().activated(index);
    }
    std::string member(const char* name) {
        NwObjRequest read(name);
        // EXPECT and not ASSERT, because ASSERT needs a function returning void. A null text
        // becomes an empty string, which std::string could not be built from otherwise.
        EXPECT_TRUE(read.call(*flow)) << name;
        const char* text = read.result().getString();
        return text ? text : "";
    }
    static void setShare(List& list, std::int32_t row, double share) {
        TransientObject cell;
        cell.setNumber(TransientObject::kindReal, share);
        // setCell takes the column before the row: the shares stand in column 1, with one row for
        // each successor.
        list.setCell(1, row, cell, false);
    }

    FlowCtrl* flow = nullptr;
};

TEST_F(FlowCtrlDialogTest, TheWindowShowsTheExitAndEntryStrategiesFromTheFlowControl) {
    // Set before the window opens, so the entry page can get it just by being filled. The exit
    // side is left alone and still shows Cyclic.
    flow->setKind(FlowCtrl::entrySide, FlowStrategy::inWaitingOrder);
    CFlowCtrlDialog* dialog = openByDoubleClick();
    ASSERT_NE(dialog, nullptr);
    const QTabBar* tabs = dialog->GetTabControl();
    ASSERT_NE(tabs, nullptr);
    ASSERT_EQ(tabs->count(), 3);
    EXPECT_EQ(tabs->tabText(0), "Exit Strategy");
    EXPECT_EQ(tabs->tabText(1), "Entry Strategy");
    EXPECT_EQ(tabs->tabText(2), "User-defined");
    CFlowControlExit* exit = dialog->GetFlowControlExitPage();
    CFlowControlEntry* entry = dialog->GetFlowControlEntryPage();
    ASSERT_NE(exit, nullptr);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(exit->strategy.list().currentText(), "Cyclic");
    EXPECT_EQ(entry->strategy.list().currentText(), "InWaitingOrder");
    EXPECT_FALSE(entry->blocking.checkBox().isEnabled()) << "waiting order never blocks";
    // Properties that stand for kinds of their own have no row.
    EXPECT_EQ(exit->property.list().findText("ByMethod"), -1);
    EXPECT_EQ(exit->property.list().findText("LeastRecentlyUsed"), -1);
    EXPECT_EQ(exit->property.list().findText("MostRecentlyUsed"), -1);
    // Shows that the list is filled at all; the three lookups above would also give -1 on an empty
    // one.
    EXPECT_GE(exit->property.list().findText("MinContents"), 0);
}

TEST_F(FlowCtrlDialogTest, ApplyGivesTheFlowControlThePercentagesPickedAndTheSharesEdited) {
    CFlowCtrlDialog* dialog = openByDoubleClick();
    ASSERT_NE(dialog, nullptr);
    CFlowControlExit* exit = dialog->GetFlowControlExitPage();
    ASSERT_NE(exit, nullptr);
    // Pins the kind at the start, so that Percentage further down is known to come from the Apply.
    ASSERT_EQ(member("ExitBehavior"), "Cyclic");

    pick(exit->strategy, "Percentage");
    EXPECT_TRUE(exit->isShown(CFlowControlExit::exitIds.openListId));
    EXPECT_FALSE(exit->isShown(CFlowControlExit::exitIds.distributionId));
    click(*exit, CFlowControlExit::exitIds.openListId);
    // The list opened by the click belongs to the exit side; the shares are written straight into
    // it in place of typing.
    List* shares = flow->valueListEditor(FlowCtrl::exitSide);
    ASSERT_NE(shares, nullptr);
    setShare(*shares, 1, 1);
    // Shares need not add up to 100: 1 and 3 are read back below as 1 and 3, not as 25 and 75.
    setShare(*shares, 2, 3);
    click(*dialog, CDefaultButtons::applyId);

    EXPECT_EQ(member("ExitBehavior"), "Percentage");
    // Created without an owner and released the same way after the comparison. The call below
    // fills it with the flow control's list.
    auto* read = new Table(nullptr, List::copyMode);
    NwObjRequest exitList("getExitList");
    ASSERT_TRUE(exitList.list(read).call(*flow));
    EXPECT_EQ(FlowCtrl::toPercentages(*read), (FlowStrategy::Percentages{1, 3}));
    read->releaseFrom(nullptr);
    EXPECT_EQ(exit->strategy.list().currentText(), "Percentage") << "the page shows what it took";
}

TEST_F(FlowCtrlDialogTest, CancelLeavesTheFlowControlAsItWas) {
    CFlowCtrlDialog* dialog = openByDoubleClick();
    ASSERT_NE(dialog, nullptr);
    CFlowControlExit* exit = dialog->GetFlowControlExitPage();
    ASSERT_NE(exit, nullptr);
    pick(exit->strategy, "Percentage");
    click(*exit, CFlowControlExit::exitIds.openListId);
    ASSERT_NE(flow->valueListEditor(FlowCtrl::exitSide), nullptr);
    // A second pending edit, this one on the page itself, so that Cancel has to drop both a page
    // value and an opened list.
    exit->blocking.checkBox().click();
    click(*dialog, CDefaultButtons::cancelId);

    EXPECT_EQ(member("ExitBehavior"), "Cyclic");
    NwObjRequest blocking("ExitBlocking");
    ASSERT_TRUE(blocking.call(*flow));
    EXPECT_FALSE(blocking.result().getBoolean());
    EXPECT_EQ(ObjectDialogs::dialogOf(*flow), nullptr);
    EXPECT_EQ(flow->valueListEditor(FlowCtrl::exitSide), nullptr) << "the editor goes with it";
}

// Each page's list button opens the editor its kind edits in.
struct ListButtonCase {
    // Becomes part of the test's name, so it has to be unique and without blanks or punctuation.
    const char* name;
    bool entry;
    const char* kind;
    // True for a kind edited in the attribute table, which is asked for without a side; false for
    // one edited in the value list of its side.
    bool attributeTable;
};

class FlowCtrlListButtonTest : public FlowCtrlDialogTest,
                               public testing::WithParamInterface<ListButtonCase> {};

TEST_P(FlowCtrlListButtonTest, OpensTheEditorOfTheKindPicked) {
    const ListButtonCase& c = GetParam();
    CFlowCtrlDialog* dialog = openByDoubleClick();
    ASSERT_NE(dialog, nullptr);
    // The two pages are of different classes, so one is cast to the common base to give the
    // conditional a single type.
    CFlowControlBase* page = c.entry
                                 ? static_cast<CFlowControlBase*>(dialog->GetFlowControlEntryPage())
                                 : dialog->GetFlowControlExitPage();
    ASSERT_NE(page, nullptr);
    pick(page->strategy, c.kind);
    // ids() answers with the page's own control numbers, which lets the same line serve the entry
    // and the exit page.
    click(*page, page->ids().openListId);

    const FlowCtrl::Side side = c.entry ? FlowCtrl::entrySide : FlowCtrl::exitSide;
    // Both editors are checked in either branch, so a button that opened the wrong one, or both,
    // fails.
    if (c.attributeTable) {
        EXPECT_NE(flow->attributeTableEditor(), nullptr);
        EXPECT_EQ(flow->valueListEditor(side), nullptr);
    } else {
        EXPECT_NE(flow->valueListEditor(side), nullptr);
        EXPECT_EQ(flow->attributeTableEditor(), nullptr);
    }
}

const ListButtonCase listButtonCases[] = {
    {"EntrySequence", true, "Sequence", false},
    {"ExitPercentage", false, "Percentage", false},
    {"ExitByUnitName", false, "ByUnitName", true},
};

INSTANTIATE_TEST_SUITE_P(Pages, FlowCtrlListButtonTest, testing::ValuesIn(listButtonCases),
                         ParamName<&ListButtonCase::name>());

TEST_F(FlowCtrlDialogTest, ANegativeDefaultSuccessorReadsMinusOneWhenTheFieldIsLeft) {
    CFlowCtrlDialog* dialog = openByDoubleClick();
    ASSERT_NE(dialog, nullptr);
    CFlowControlExit* exit = dialog->GetFlowControlExitPage();
    ASSERT_NE(exit, nullptr);
    // -7 has to turn into -1, while 0 has to stay, which shows that zero does not count as
    // negative.
    for (const auto& [typed, shown] : {std::pair{-7, -1}, std::pair{0, 0}}) {
        exit->defaultSuccessor.WriteBoxNumber(typed);
        QFocusEvent left(QEvent::FocusOut);
        // The correction runs when the field loses focus. The event is sent to it directly, so the
        // test does not depend on a window really holding the focus.
        QCoreApplication::sendEvent(&exit->defaultSuccessor.field(), &left);
        EXPECT_EQ(exit->defaultSuccessor.ReadBoxInt(), shown) << typed;
    }
}

TEST_F(FlowCtrlDialogTest, ForwardBlockingListInTheViewMenuOpensTheBlockingTable) {
    // Switches the setting off for this test; the last argument is the former value, to be put
    // back when the guard goes.
    ScopedSetting boxes(CommandLineOptions::setNoMessageBox, false,
                        CommandLineOptions::noMessageBox());
    EditorShell shell;
    // Kept to be put back as the last step, because shell is a local that ends with the test.
    IFrameWindowViewers* services = DialogIF::shellServices();
    DialogIF::setShellServices(&shell);
    CFlowCtrlDialog* dialog = openByDoubleClick();
    ASSERT_NE(dialog, nullptr);
    CDialogMenu* menu = dialog->GetDlgMenu();
    ASSERT_NE(menu, nullptr);
    QAction* blocking = menu->findCommand(3398);
    ASSERT_NE(blocking, nullptr);
    // Ties the command number to the entry meant; the ampersand marks the shortcut letter.
    EXPECT_EQ(blocking->text(), "&Forward Blocking List");
    // Counted relative to what is open now, so that other editors do not matter.
    const std::size_t before = ListEditor::openCount();
    blocking->trigger();
    EXPECT_EQ(ListEditor::openCount(), before + 1) << "the table opens in a window of its own";
    ListEditor::closeAll();
    // Runs the deletions still queued while the test's shell is in place, before the former
    // services return.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    DialogIF::setShellServices(services);
}

} // namespace
