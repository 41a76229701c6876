// A two-lane track's dialog opened from its frame: its Attributes page filled from the track and
// applied as its own, a refused pitch with its message, lane B's locks and controls on their
// pages, inherited ones following the class, and lane B's lists from its menu.
#include "KorvantCore/blocks/ui/TwoLaneTrackDialog.h"

#include "KorvantCore/blocks/Nw2Way.h"
#include "KorvantCore/carriers/TwinCarrier.h"
#include "KorvantCore/elements/PE_PassiveLane.h"
#include "KorvantCore/methods/Method.h"
#include "KorvantCore/objects/ui/ObjectDialogs.h"
#include "KorvantCore/startup/CommandLineOptions.h"
#include "KorvantCore/tableedit/ListEditor.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantUI/framework/CDialogMenu.h"
#include "KorvantUI/framework/CheckChCtrl.h"
#include "KorvantUI/framework/ComboChCtrl.h"
#include "KorvantUI/framework/DialogIF.h"
#include "KorvantUI/framework/EditChCtrl.h"
#include "KorvantUI/objectdialogs/CControls.h"
#include "KorvantUI/objectdialogs/CNw2WayDialog.h"
#include "KorvantUI/objectdialogs/pages/CTwoLaneTrackAttr.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/events/MemberRequest.h"
#include "tests/KorvantCore/objects/ui/DialogDriving.h"
#include "tests/KorvantCore/tableedit/ui/EditorWindowFixture.h"
#include "tests/KorvantCore/util/ConsoleRecorder.h"

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>

#include <gtest/gtest.h>

#include <string>

namespace {

using DialogDriving::apply;
using DialogDriving::retype;

class TwoLaneTrackDialogTest : public ModelTest {
protected:
    void TearDown() override {
        ListEditor::closeAll();
        dialogs.closeAll();
        ModelTest::TearDown();
    }
    static TwinCarrier& station(Nw2Way& track) { return *track.twinCarrier(); }
    static std::string pathOf(const PathVar* control) {
        return control ? control->getPath().value_or("") : "";
    }

    OpenedDialogs dialogs;
};

TEST_F(TwoLaneTrackDialogTest, TheTracksSettingsAreShownAndApplied) {
    auto* track = add<Nw2Way>("Track");
    auto* dialog = dialogs.open<CNw2WayDialog>(*track);
    ASSERT_NE(dialog, nullptr);
    CTwoLaneTrackAttr& page = *dialog->GetTwoLaneTrackAttrPage();
    EXPECT_EQ(page.unit(CTwoLaneTrackAttr::unitIds[3])->text().toStdString(), "m");
    EXPECT_EQ(page.pitch.GetEditFieldUtf8(), "1");
    ASSERT_EQ(page.traffic.GetCount(), 2);
    EXPECT_EQ(page.traffic.GetCurSel(), 0);
    EXPECT_DOUBLE_EQ(page.lengthB.ReadBoxDouble(), track->laneElement(Nw2Way::laneB)->length());

    retype(page.pitch, "2.5");
    page.traffic.SetCurSel(1);
    page.traffic.SetChangeFlag(true);
    retype(page.lengthB, "6");
    page.lengthB.SetChangeFlag(true);
    apply(*dialog);
    EXPECT_EQ(track->pitch(), 2.5);
    EXPECT_TRUE(track->leftHandTraffic());
    EXPECT_EQ(track->laneElement(Nw2Way::laneB)->length(), 6);

    ConsoleRecorder console;
    page.pitch.field().setText("-1");
    apply(*dialog);
    EXPECT_EQ(track->pitch(), 2.5);
    EXPECT_NE(console.output.find("Negative values are not allowed."), std::string::npos)
        << console.output;
    EXPECT_EQ(page.pitch.GetEditFieldUtf8(), "2.5") << "shows what the track kept";
}

// Lane B's lock on the Attributes page and its entrance control with its front on its own
// Controls page reach lane B, not the station; lane A's lock is the station's.
TEST_F(TwoLaneTrackDialogTest, LaneBsLocksAndControlsAreLaneBs) {
    auto* track = add<Nw2Way>("Track");
    add<Method>("Enter");
    auto* dialog = dialogs.open<CNw2WayDialog>(*track);
    ASSERT_NE(dialog, nullptr);
    CTwoLaneTrackAttr& page = *dialog->GetTwoLaneTrackAttrPage();
    CControls& laneB = *dialog->GetControlsPageB();
    page.entranceLockedB.WriteChBox(true, true);
    laneB.entrance.field().setText("Enter");
    laneB.entrance.SetChangeFlag(true);
    const bool wasFront = station(*track).laneBFlag(TwinCarrier::entryBeginB);
    EXPECT_EQ(laneB.button(CControls::entranceFrontId)->isChecked(), wasFront);
    laneB.button(CControls::entranceFrontId)->click();
    apply(*dialog);
    TwinCarrier& twin = station(*track);
    EXPECT_TRUE(twin.laneBFlag(TwinCarrier::entryShutB));
    EXPECT_TRUE(twin.ownsLaneB(TwinCarrier::ownEntryShutB));
    EXPECT_FALSE(twin.flagSetting(MatCarrier::FlagSetting::entranceLocked));
    EXPECT_EQ(pathOf(twin.laneBControl(TwinCarrier::LaneBControl::entrance)), "Enter");
    EXPECT_EQ(twin.laneBFlag(TwinCarrier::entryBeginB), !wasFront);
    EXPECT_TRUE(twin.ownsLaneB(TwinCarrier::ownEntryBeginB));
    EXPECT_EQ(pathOf(twin.control(MatCarrier::Control::entry)), "") << "lane A's is the station's";

    page.exitLockedA.WriteChBox(true, true);
    apply(*dialog);
    EXPECT_TRUE(twin.flagSetting(MatCarrier::FlagSetting::exitLocked));
    EXPECT_FALSE(twin.laneBFlag(TwinCarrier::exitShutB));
}

// A track derived from a class shows lane B's control as inherited; applied so, it keeps
// following the class.
TEST_F(TwoLaneTrackDialogTest, AnInheritedLaneBControlKeepsFollowingTheClass) {
    auto* classTrack = add<Nw2Way>("ClassTrack");
    add<Method>("First");
    add<Method>("Second");
    ASSERT_EQ(Request("B", "EntranceCtrl").text("First").assign(*classTrack).getErrorNumber(), 0u);
    auto* derived = static_cast<Nw2Way*>(classTrack->cloneObject(NwObj::modeDerive));
    place(derived, "Derived");
    auto* dialog = dialogs.open<CNw2WayDialog>(*derived);
    ASSERT_NE(dialog, nullptr);
    CControls& laneB = *dialog->GetControlsPageB();
    EXPECT_EQ(laneB.entrance.field().text().toStdString(), "First");
    EXPECT_FALSE(laneB.entrance.GetChangeFlag());
    apply(*dialog);
    EXPECT_FALSE(station(*derived).ownsLaneB(TwinCarrier::ownCtrlEntryB));
    ASSERT_EQ(Request("B", "EntranceCtrl").text("Second").assign(*classTrack).getErrorNumber(), 0u);
    EXPECT_EQ(pathOf(station(*derived).laneBControl(TwinCarrier::LaneBControl::entrance)),
              "Second");
}

// "Lane B" > "Exit Blocking List" opens lane B's list in a table window of its own.
TEST_F(TwoLaneTrackDialogTest, LaneBsListOpensFromItsMenu) {
    auto* track = add<Nw2Way>("Track");
    auto* dialog = dialogs.open<CNw2WayDialog>(*track);
    ASSERT_NE(dialog, nullptr);
    QAction* item = dialog->GetDlgMenu()->findCommand(3429);
    ASSERT_NE(item, nullptr);
    // Table windows show, in the main window's MDI area.
    const bool boxesOff = CommandLineOptions::noMessageBox();
    CommandLineOptions::setNoMessageBox(false);
    EditorShell shell;
    DialogIF::setShellServices(&shell);
    const std::size_t before = ListEditor::openCount();
    item->trigger();
    EXPECT_EQ(ListEditor::openCount(), before + 1);
    ListEditor::closeAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    DialogIF::setShellServices(nullptr);
    CommandLineOptions::setNoMessageBox(boxesOff);
}

} // namespace
