// The lockout zone's objects page: a typed path goes to the core only when it names an object,
// the colour shows whether the core took it, its inherit box and its menu's "Show Objects" hand
// their actions to the core and nothing else.
#include "KorvantUI/objectdialogs/pages/CNwLockoutZoneResources.h"

#include "KorvantUI/objectdialogs/CNwLockoutZoneDialog.h"
#include "tests/KorvantUI/objectdialogs/DialogPageFixture.h"

#include <QMenu>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Page = CNwLockoutZoneResources;

// Types paths into the lockout zone's objects page and follows what the page asks the core and how
// it colours the cell. The fixture base opens the page, and the recording facade plays both the
// path lookup and the zone. For an entry that names an object the page looks the path up, puts it
// in checkedName, sends its check action and reads the answer from nameAccepted. The inherit box
// and the grid menu send actions of their own.
class CNwLockoutZoneResourcesTest : public DialogPageFixture<CNwLockoutZoneDialog, Page> {
protected:
    void SetUp() override {
        // A failed ASSERT inside openPage leaves only openPage; this wrapper stops SetUp as well,
        // before a missing page is used.
        ASSERT_NO_FATAL_FAILURE(openPage(&CNwLockoutZoneDialog::GetLockoutZoneResourcesPage));
        facade.clearCalls();
    }
    // Column 1 holds the paths, column 0 the row numbers.
    void typeInto(int row, const char* text) { DialogPageFixture::typeInto(row, 1, text); }
    // The operations the core was asked, with the actions' codes.
    std::vector<std::string> asked() const {
        // Other operations are skipped. A path that is looked up and then checked gives
        // "IsValidPath" followed by "502".
        std::vector<std::string> calls;
        for (const RecordingFacade::Call& call : facade.calls())
            if (call.operation == "IsValidPath")
                calls.push_back(call.operation);
            else if (call.operation == "InvokeAttribute")
                calls.push_back(std::to_string(call.code));
        return calls;
    }
};

TEST_F(CNwLockoutZoneResourcesTest, TheGridListsOnePathARowBesideItsNumber) {
    EXPECT_EQ(page->windowTitle(), QStringLiteral("Objects"));
    EXPECT_EQ(page->grid.GetColumnCount(), 2);
    EXPECT_EQ(page->grid.GetFixedColumnCount(), 1);
    EXPECT_EQ(page->grid.GetFixedRowCount(), 1);
    EXPECT_TRUE(page->grid.GetDragAndDrop());
    EXPECT_EQ(page->getTabColor(), QColor(190, 142, 50));
}

TEST_F(CNwLockoutZoneResourcesTest, APathThatNamesNothingIsRedWithoutAskingTheZone) {
    // No valid paths are set, so the lookup fails and the check action must not follow.
    typeInto(1, ".Model.Nothing");
    EXPECT_EQ(asked(), (std::vector<std::string>{"IsValidPath"}));
    EXPECT_EQ(page->grid.GetItemBkColour(1, 1), Page::refusedColour);
}

TEST_F(CNwLockoutZoneResourcesTest, AnObjectIsAskedAboutAndColouredAsTheZoneAnswers) {
    facade.validPaths = {".Model.S1", ".Model.S2"};
    bool accept = false;
    std::string checked;
    // Stands in for the zone: it answers the check action during the call, by setting
    // nameAccepted. The path has to be copied here, because the page empties checkedName once the
    // check is over.
    facade.onInvoke = [&](ObjLink*, int code) {
        if (code != Page::actionCheckName)
            return;
        checked = page->checkedName;
        page->nameAccepted = accept;
    };
    typeInto(1, ".Model.S1");
    EXPECT_EQ(asked(), (std::vector<std::string>{"IsValidPath", "502"}));
    EXPECT_EQ(checked, ".Model.S1");
    EXPECT_EQ(page->grid.GetItemBkColour(1, 1), Page::refusedColour) << "the zone refused it";
    EXPECT_TRUE(page->checkedName.empty()) << "only while it is checked";

    accept = true;
    typeInto(1, ".Model.S2");
    EXPECT_EQ(page->grid.GetItemBkColour(1, 1), page->grid.GetSystemColours().window);
    // The answer is taken back after use; a yes left standing would also accept the next path if
    // the zone gave no answer.
    EXPECT_FALSE(page->nameAccepted);

    facade.clearCalls();
    // Clearing the cell restores the normal background without a lookup or an action.
    typeInto(1, "");
    EXPECT_EQ(asked(), (std::vector<std::string>{})) << "an empty row is nothing to ask about";
    EXPECT_EQ(page->grid.GetItemBkColour(1, 1), page->grid.GetSystemColours().window);
}

TEST_F(CNwLockoutZoneResourcesTest, TheInheritBoxAndShowObjectsHandTheirActionsToTheZone) {
    ASSERT_TRUE(page->isInheritButtonVisible());
    QTest::mouseClick(&page->inherit, Qt::LeftButton);
    EXPECT_EQ(asked(), (std::vector<std::string>{"501"}));

    facade.clearCalls();
    QMenu menu;
    page->createGridMenuItems(menu, 1, 1);
    ASSERT_FALSE(menu.actions().isEmpty());
    // "Show Objects" is expected as the last entry, so an entry added after it breaks this step.
    QAction* show = menu.actions().back();
    EXPECT_EQ(show->text(), QStringLiteral("Show Objects"));
    // The menu action carries its command number as data, and the page turns that number into
    // action 500.
    EXPECT_TRUE(page->onGridMenuCommand(show->data().toInt(), 1, 1));
    EXPECT_EQ(asked(), (std::vector<std::string>{"500"}));
}

} // namespace
