// The context commands of the debugger's grid pages on the object a row's value names: Open
// runs the object's open control, or shows its dialog when it has none; Show shows the dialog
// only. A value that names no object, or an object without dialog, opens nothing.
#include "KorvantCore/script/ui/WatchObjectCommands.h"

#include "KorvantCore/objects/IntActList.h"
#include "KorvantUI/objectdialogs/CEventCtlDialog.h"
#include "tests/KorvantCore/script/ui/DebuggerFixture.h"

#include <QCoreApplication>
#include <QKeyEvent>

#include <gtest/gtest.h>

#include <string>

namespace {

class WatchObjectCommandsTest : public DebuggerTest {
protected:
    void SetUp() override {
        DebuggerTest::SetUp();
        opened = methodInFrame("opened", "print \"opened\"\n");
        TestMethod* m = methodInFrame("m", "var c: object\n"
                                           "var j: integer\n"
                                           "c := .Model.EventController\n"
                                           "j := 3\n"
                                           "print j\n");
        addBreakpoint(*m, 5, false);
        runQueued({m});
    }
    void TearDown() override {
        delete dialog();
        DebuggerTest::TearDown();
    }

    CEventCtlDialog* dialog() const {
        return CEventCtlDialog::forObject(controller->getAlreadyCreatedObjLink());
    }

    // The row of the page whose first cell holds the text.
    static int rowOf(WatchPage& page, const std::u16string& text) {
        for (int row = 0; row < page.rowCount(); ++row)
            if (page.text(row, 0) == text)
                return row;
        ADD_FAILURE() << "no row";
        return -1;
    }

    // The user chooses the command on the row of that page.
    static void choose(WatchPageKind kind, const std::u16string& row, std::int32_t command) {
        WatchPage& page = showPage(kind);
        page.runObjectCommand(rowOf(page, row), command);
    }

    TestMethod* opened = nullptr;
};

TEST_F(WatchObjectCommandsTest, ShowOpensTheDialogOfTheObjectAValueNames) {
    choose(WatchPageKind::variables, u"j", WatchObjectCommands::commandShow);
    choose(WatchPageKind::anonymous, u"current", WatchObjectCommands::commandShow);
    EXPECT_EQ(dialog(), nullptr) << "a number, and a frame without dialog";

    choose(WatchPageKind::variables, u"c", WatchObjectCommands::commandShow);
    ASSERT_NE(dialog(), nullptr);
    EXPECT_TRUE(dialog()->isVisible());
    EXPECT_EQ(command(Debugger::commandContinue), Lines{"3"});
}

TEST_F(WatchObjectCommandsTest, OpenRunsTheOpenControlRatherThanTheDialog) {
    choose(WatchPageKind::variables, u"c", WatchObjectCommands::commandOpen);
    ASSERT_NE(dialog(), nullptr) << "without open control";
    delete dialog();

    controller->ensureControls().setControl(IntActList::openControl, ".Model.opened");
    choose(WatchPageKind::variables, u"c", WatchObjectCommands::commandOpen);
    EXPECT_EQ(dialog(), nullptr);
    // The control waits until the halted method goes on, before which it runs.
    EXPECT_EQ(command(Debugger::commandContinue), (Lines{"opened", "3"}));
}

TEST_F(WatchObjectCommandsTest, F2OpensTheObjectOfTheCurrentRow) {
    WatchPage& page = showPage(WatchPageKind::variables);
    page.setCurrentCell(rowOf(page, u"c"), 1);
    QKeyEvent f2(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier);
    QCoreApplication::sendEvent(&page, &f2);
    EXPECT_NE(dialog(), nullptr);
    EXPECT_EQ(command(Debugger::commandContinue), Lines{"3"});
}

// An expression names the object as well as a variable does.
TEST_F(WatchObjectCommandsTest, AnExpressionRowOpensTheObjectItGives) {
    WatchPage& page = showPage(WatchPageKind::expressions);
    page.item(0, 0)->setText(QStringLiteral(".Model.EventController"));
    choose(WatchPageKind::expressions, u".Model.EventController", WatchObjectCommands::commandOpen);
    EXPECT_NE(dialog(), nullptr);
    choose(WatchPageKind::expressions, u"", WatchObjectCommands::commandOpen);
    EXPECT_EQ(command(Debugger::commandContinue), Lines{"3"});
}

} // namespace
