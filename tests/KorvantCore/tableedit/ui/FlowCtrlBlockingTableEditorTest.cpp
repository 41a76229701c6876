// The flow control dialog's blocking-list button opens the waiting objects in a table editor of
// their own, which takes the table with it when it closes.
#include "KorvantCore/blocks/FlowCtrl.h"
#include "KorvantCore/lists/List.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/objects/Palete.h"
#include "KorvantCore/startup/ModelClose.h"
#include "KorvantCore/tableedit/ListEditor.h"
#include "tests/KorvantCore/blocks/RecordingFlowCtrlPage.h"
#include "tests/KorvantCore/tableedit/ui/EditorWindowFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Sends a FlowCtrl node the dialog event of its blocking-list button and counts the list editors
// that come up. SetUp marks the model loaded and hangs the node under the "Models" folder, and the
// test then passes the event with recording pages that keep messages. TearDown works in a fixed
// order: editors are closed first, then the model close is finished, and the state goes back to
// empty before the base fixture ends.
class FlowCtrlBlockingTableEditorTest : public EditorWindowTest {
protected:
    void SetUp() override {
        EditorWindowTest::SetUp();
        Palete::setModelState(Palete::modelLoaded);
        flow = new FlowCtrl(nullptr, NwObj::modeDerive);
        flow->setName("Flow", 4);
        ASSERT_TRUE(folder(root, "Models")->adopt(flow, false));
    }
    void TearDown() override {
        closeEditors();
        ModelClose::finishCloseModel();
        Palete::setModelState(Palete::modelEmpty);
        EditorWindowTest::TearDown();
    }
    FlowCtrl* flow = nullptr;
    RecordingFlowCtrlPages pages;
};

TEST_F(FlowCtrlBlockingTableEditorTest, TheBlockingListButtonOpensANewTableInAnEditorEachTime) {
    flow->onDialogEvent(FlowCtrl::blockingListButton, pages);
    // The count is asserted after the first event, so that the step from 1 to 2 below stands for a
    // second editor and not for a late first one.
    ASSERT_EQ(ListEditor::openCount(), 1u);
    flow->onDialogEvent(FlowCtrl::blockingListButton, pages);
    EXPECT_EQ(ListEditor::openCount(), 2u) << "each click shows the list as it is then";
    EXPECT_TRUE(pages.exit.messages.empty());
}

} // namespace
