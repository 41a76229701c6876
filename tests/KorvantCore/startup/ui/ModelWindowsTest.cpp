// A model's windows survive its file: the event controller's dialog, closed with the model,
// and its event debugger open again at their places when the model is read with boxes on.
#include "KorvantBase/ObjLink.h"
#include "KorvantCore/events/ui/EventDebugger.h"
#include "KorvantCore/startup/CommandLineOptions.h"
#include "KorvantCore/startup/ModelOpen.h"
#include "KorvantUI/framework/CBaseDialog.h"
#include "KorvantUI/objectdialogs/CEventCtlDialog.h"
#include "KorvantUI/objectdialogs/CEventDebuggerDialog.h"
#include "tests/KorvantCore/startup/ModelFileAccess.h"
#include "tests/KorvantCore/startup/ModelOpenFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST_F(ModelWindowsTest, WindowStatesSurviveSaveAndOpenUnchanged) {
    // The negative number and the differing values make a lost sign or two swapped fields show up
    // in the saved text, which must hold " -20 30 600 400 5 7".
    const WinState::Entry view{0, -20, 30, 600, 400, 5, 7, WinState::normalWindow};
    WinState::registerOpenWindow(frame, &view);
    ASSERT_TRUE(controller->openDialog());
    // The dialog is moved after it opens, so the 150 and 120 found in the file come from the live
    // window and not from a default place.
    CEventCtlDialog::forObject(controller->getAlreadyCreatedObjLink())->move(150, 120);
    ASSERT_TRUE(ModelSave::saveModelAs(ModelSave::Target::plain));
    // This text is the yardstick for the whole test: each later save must give exactly the same.
    const std::string first = coreDataText(model);
    EXPECT_NE(first.find("\nWinState {\nNW_Ptr "), std::string::npos) << first;
    EXPECT_NE(first.find(" -20 30 600 400 5 7\nSmpObjPtr "), std::string::npos) << first;
    EXPECT_NE(first.find(" 150 120 "), std::string::npos) << first;
    closeWithWindows();
    EXPECT_EQ(CBaseDialog::getInstanceCount(), 0u) << "closing the model closes its dialogs";

    // Boxes are off: the dialog stays shut, and its place is kept for the next save.
    ASSERT_TRUE(ModelOpen::loadModel(model));
    EXPECT_EQ(CBaseDialog::getInstanceCount(), 0u);
    const std::vector<NwObj*> open = WinState::openWindows();
    // The size is asserted, not just expected, because the next lines index into the list. Both
    // windows count as open although no dialog exists.
    ASSERT_EQ(open.size(), 2u);
    EXPECT_STREQ(open[0]->getName(), "Frame");
    EXPECT_STREQ(open[1]->getName(), "EventController");
    EXPECT_TRUE(WinState::entries().empty()) << "the entries read are freed";
    // No dialog has been shown since the load, so the controller's place can only come from the
    // state that was read. Unchanged text proves it was kept.
    ASSERT_TRUE(ModelSave::saveModelAs(ModelSave::Target::plain));
    EXPECT_EQ(coreDataText(model), first);
    closeWithWindows();

    // Boxes are on for the load alone, since that is when the windows open again. They go off
    // straight after it, so that the saving that follows runs without them.
    CommandLineOptions::setNoMessageBox(false);
    ASSERT_TRUE(ModelOpen::loadModel(model));
    CommandLineOptions::setNoMessageBox(true);
    // The controller of the fixture belonged to the closed model, so the one just read has to be
    // looked up by name from the new root.
    auto* reopened = static_cast<EventCtl*>(
        static_cast<Network*>(root()->findChild("Frame"))->findChild("EventController"));
    ASSERT_NE(reopened, nullptr);
    CEventCtlDialog* dialog = CEventCtlDialog::forObject(reopened->getAlreadyCreatedObjLink());
    ASSERT_NE(dialog, nullptr) << "the controller's dialog opens again";
    EXPECT_EQ(dialog->pos(), QPoint(150, 120));
    ASSERT_TRUE(ModelSave::saveModelAs(ModelSave::Target::plain));
    EXPECT_EQ(coreDataText(model), first);
}

TEST_F(ModelWindowsTest, AnOpenEventDebuggerOpensAgainAtItsPlace) {
    ASSERT_TRUE(controller->openEventDebugger());
    CEventDebuggerDialog* shown = EventDebugger::findEventDebugger(*controller);
    ASSERT_NE(shown, nullptr);
    // Place and size are both changed after opening, so the four numbers expected in the file
    // differ from those the debugger opened with.
    shown->move(210, 140);
    shown->resize(640, 380);
    ASSERT_TRUE(ModelSave::saveModelAs(ModelSave::Target::plain));
    const std::string first = coreDataText(model);
    EXPECT_NE(first.find("\nSpecialWin "), std::string::npos) << first;
    // The line break in the pattern makes the four numbers the last ones of their record.
    EXPECT_NE(first.find(" 210 140 640 380\n"), std::string::npos) << first;
    closeWithWindows();
    EXPECT_EQ(EventDebugger::openCount(), 0u) << "the debugger goes with its controller";

    CommandLineOptions::setNoMessageBox(false);
    ASSERT_TRUE(ModelOpen::loadModel(model));
    CommandLineOptions::setNoMessageBox(true);
    // The debugger is found through its controller, and that is a new object after the load.
    auto* reopened = static_cast<EventCtl*>(
        static_cast<Network*>(root()->findChild("Frame"))->findChild("EventController"));
    ASSERT_NE(reopened, nullptr);
    CEventDebuggerDialog* again = EventDebugger::findEventDebugger(*reopened);
    ASSERT_NE(again, nullptr) << "the debugger opens again";
    EXPECT_EQ(again->pos(), QPoint(210, 140));
    EXPECT_EQ(again->size(), QSize(640, 380));
    // This save takes the place from the reopened window. Equal text shows that opening it again
    // shifted nothing, so repeated saving and loading can't make it drift.
    ASSERT_TRUE(ModelSave::saveModelAs(ModelSave::Target::plain));
    EXPECT_EQ(coreDataText(model), first);
}

} // namespace
