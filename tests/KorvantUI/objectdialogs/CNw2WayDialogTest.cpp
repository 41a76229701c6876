// The two-lane track's dialog against the recording facade: its pages in order and colour with
// a Controls page per lane, both adjusted alike, the lane's page brought to the front, and the
// commands of the "Lane A" and "Lane B" submenus with the actions they send.
#include "KorvantUI/objectdialogs/CNw2WayDialog.h"

#include "KorvantBase/OLObject.h"
#include "KorvantUI/framework/CDialogMenu.h"
#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/objectdialogs/CControls.h"
#include "KorvantUI/objectdialogs/pages/CTwoLaneTrackAttr.h"
#include "tests/support/RecordingFacade.h"

#include <QAction>
#include <QMenu>
#include <QTabBar>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Opens the dialog of a track and inspects it from outside: its tab bar, the visibility and
// position of controls on both lanes' pages, and the commands of its menu. The pages and the menu
// are fetched from the dialog after SetUp has run CreateDlg with the facade installed. Triggered
// commands are judged by the InvokeAttribute calls that the facade records. Both lanes use the
// same page class, so most checks run over the two pages in one loop.
class CNw2WayDialogTest : public testing::Test {
protected:
    void SetUp() override {
        facade.installInLibrary();
        ASSERT_EQ(dialog.CreateDlg(), 1);
    }
    // y() counts from the control's parent. A control that is not found gives -1, so a missing
    // lower row cannot pass as standing below another.
    static int topOf(const QWidget& page, int id) {
        const QWidget* control = DialogTemplates::findControl(page, id);
        return control ? control->y() : -1;
    }

    // The order matters: dialog's initialiser already calls track.getObjLink(), so track has to be
    // constructed before it, and destroyed after it. The dialog's constructor also runs before
    // SetUp installs the facade; CreateDlg runs after.
    RecordingFacade facade;
    OLObject track;
    CNw2WayDialog dialog{track.getObjLink()};
};

TEST_F(CNw2WayDialogTest, ThePagesFollowInOrderWithAControlsPagePerLane) {
    const struct {
        QString title;
        QColor colour;
    } tabs[] = {
        {"Attributes", QColor(178, 0, 255)},     {"Failures", QColor(255, 0, 0)},
        {"Controls A", QColor(99, 184, 255)},    {"Controls B", QColor(99, 184, 255)},
        {"Statistics", QColor(173, 190, 203)},   {"Curve", QColor(171, 130, 255)},
        {"User-defined", QColor(192, 192, 192)},
    };
    const QTabBar& bar = *dialog.GetTabControl();
    // Must be fatal, because the loop below uses the bar's indexes on the tabs array and would
    // read past its end if there were more tabs than entries.
    ASSERT_EQ(bar.count(), static_cast<int>(std::size(tabs)));
    for (int index = 0; index < bar.count(); ++index) {
        EXPECT_EQ(bar.tabText(index), tabs[index].title);
        EXPECT_EQ(bar.tabTextColor(index), tabs[index].colour) << index;
    }
    ASSERT_NE(dialog.GetTwoLaneTrackAttrPage(), nullptr);
    EXPECT_TRUE(dialog.GetTwoLaneTrackAttrPage()->isCapacityVisible());
    EXPECT_FALSE(dialog.isEntranceLockedVisible() || dialog.isExitLockedVisible())
        << "each lane has its locks on the Attributes page";
    EXPECT_TRUE(dialog.isFailedVisible());
}

// Both lanes' pages show the backward rows and "Sensors", not "Before actions", and stack the
// exit row below the backward entrance row.
TEST_F(CNw2WayDialogTest, BothControlsPagesAreAdjustedAlike) {
    CControls* laneA = dialog.GetControlsPage();
    CControls* laneB = dialog.GetControlsPageB();
    ASSERT_NE(laneA, nullptr);
    // Were both getters to return the same page, the loop below would check it twice and miss the
    // other lane.
    ASSERT_NE(laneA, laneB);
    for (CControls* page : {laneA, laneB}) {
        for (int id :
             {CControls::entranceFrontId, CControls::entranceRearId, CControls::backwardEntranceId,
              CControls::backwardExitId, CControls::backwardExitRearId, CControls::sensorsId,
              CControls::longSeparatorId})
            EXPECT_TRUE(page->isShown(id)) << id;
        for (int id : {CControls::beforeActionsId, CControls::shortSeparatorId})
            EXPECT_FALSE(page->isShown(id)) << id;
        // Together the two comparisons fix the order from top to bottom: backward entrance, exit,
        // then the exit's "control once".
        EXPECT_GT(topOf(*page, CControls::exitId), topOf(*page, CControls::backwardEntranceId));
        EXPECT_GT(topOf(*page, CControls::exitControlOnceId), topOf(*page, CControls::exitId));
    }
    // What the lanes do not share is checked outside the loop, one control on each page.
    EXPECT_FALSE(laneA->isShown(CControls::speedId));
    EXPECT_FALSE(laneB->isShown(CControls::shiftCalendarId)) << "the station's shifts, once";
}

TEST_F(CNw2WayDialogTest, EachLanesControlsPageCanBeBroughtToTheFront) {
    // Lane B comes first so that going to lane A is a real change of page, even if the dialog
    // opened with A's page in front.
    dialog.SelectControlsB();
    EXPECT_EQ(dialog.GetActivePage(), dialog.GetControlsPageB());
    dialog.SelectControlsA();
    EXPECT_EQ(dialog.GetActivePage(), dialog.GetControlsPage());
}

// Lane B's commands send their own actions; lane A's the common ones. Each stands in its lane's
// submenu of "View".
TEST_F(CNw2WayDialogTest, TheLaneCommandsSendTheirActions) {
    CDialogMenu& menu = *dialog.GetDlgMenu();
    const ObjLink* link = dialog.getObjLink();
    // Each row gives the submenu, the command's id and the action it must send: 3397 in lane A's
    // submenu sends 114, and 3426 in lane B's sends 255. The "&" is Qt's mnemonic mark and part of
    // what title() returns.
    const struct {
        const char* lane;
        int command;
        int action;
    } cases[] = {
        {"Lane &A", 3397, 114}, {"Lane &A", 3398, 115}, {"Lane &A", 3385, 251},
        {"Lane &A", 3399, 250}, {"Lane &B", 3426, 255}, {"Lane &B", 3427, 256},
        {"Lane &B", 3428, 257}, {"Lane &B", 3429, 258},
    };
    for (const auto& c : cases) {
        // Adds the command's id to failure messages, which would otherwise not tell the loop's
        // rounds apart.
        SCOPED_TRACE(c.command);
        QAction* item = menu.findCommand(c.command);
        ASSERT_NE(item, nullptr);
        bool inLaneMenu = false;
        // An action can sit in several menus and other widgets at once. Holders that are not menus
        // give null in the cast, and one submenu with the right title is enough.
        for (QObject* holder : item->associatedObjects())
            if (auto* submenu = qobject_cast<QMenu*>(holder))
                inLaneMenu = inLaneMenu || submenu->title() == c.lane;
        EXPECT_TRUE(inLaneMenu);
        // Without this the calls of the previous commands would still be in the log.
        facade.clearCalls();
        item->trigger();
        // Other operations the command may set off are left out, but the one InvokeAttribute must
        // be there exactly once, with the dialog's own link.
        std::vector<RecordingFacade::Call> sent;
        for (const RecordingFacade::Call& call : facade.calls())
            if (call.operation == "InvokeAttribute")
                sent.push_back(call);
        EXPECT_EQ(sent, (std::vector<RecordingFacade::Call>{{"InvokeAttribute", link, c.action}}));
    }
}

} // namespace
