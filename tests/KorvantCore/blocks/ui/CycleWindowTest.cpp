// A cycle's dialog: its pages, the Attributes page filled from the cycle, stations and switches
// applied to it, a cycle with one end refused with its message, and Active switched on through
// the validation of its section.
#include "KorvantCore/blocks/ui/NwCycleDialog.h"
#include "KorvantCore/objects/ui/ObjectDialogs.h"
#include "KorvantUI/objectdialogs/CNwCycleDialog.h"
#include "KorvantUI/objectdialogs/pages/CNwCycleAttributes.h"
#include "tests/KorvantCore/api/FacadeHandedOver.h"
#include "tests/KorvantCore/blocks/CycleFixture.h"
#include "tests/KorvantCore/objects/ui/DialogDriving.h"
#include "tests/KorvantCore/util/ConsoleRecorder.h"

#include <QTabBar>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using DialogDriving::apply;
using DialogDriving::retype;

// Drives a cycle's dialog through its widgets and reads the outcome back from the cycle. Every
// test starts with open(), which also sets the shared page pointer. Those that change something
// edit the fields, hand the dialog to apply() and then look at the cycle, the page or the lines a
// ConsoleRecorder caught.
class CycleWindowTest : public CycleTest {
protected:
    void TearDown() override {
        // The dialogs show the cycle of the base fixture, so they close before the base is torn
        // down.
        dialogs.closeAll();
        CycleTest::TearDown();
    }
    // Gives null when the Attributes page is missing too, so a test that has asserted the result
    // may use page unchecked.
    CNwCycleDialog* open() {
        auto* dialog = dialogs.open<CNwCycleDialog>(*cycle);
        page = dialog ? dialog->GetNwCycleAttributePage() : nullptr;
        return page ? dialog : nullptr;
    }

    const FacadeHandedOver facade;
    OpenedDialogs dialogs;
    CNwCycleAttributes* page = nullptr;
};

TEST_F(CycleWindowTest, ShowsTheCyclesStationsAndSwitches) {
    CNwCycleDialog* dialog = open();
    ASSERT_NE(dialog, nullptr);
    std::vector<QString> titles;
    for (int index = 0; index < dialog->GetTabControl()->count(); ++index)
        titles.push_back(dialog->GetTabControl()->tabText(index));
    EXPECT_EQ(titles, (std::vector<QString>{"Attributes", "User-defined"}));
    EXPECT_FALSE(page->active.GetCheckBox());
    EXPECT_EQ(page->firstStation.GetEditFieldUtf8(), "First");
    EXPECT_EQ(page->lastStation.GetEditFieldUtf8(), "Last");
    EXPECT_TRUE(page->emptyCycleAllowed.GetCheckBox());
    EXPECT_FALSE(page->entryOnCycle.GetCheckBox());
    EXPECT_EQ(page->active.GetCheckBoxName(), "Active");
}

TEST_F(CycleWindowTest, AppliedStationsAndSwitchesReachTheCycle) {
    CNwCycleDialog* dialog = open();
    ASSERT_NE(dialog, nullptr);
    retype(page->lastStation, "Middle");
    // A click toggles: this box starts checked and ends cleared, the next two start cleared and
    // end checked.
    page->emptyCycleAllowed.checkBox().click();
    page->entryOnCycle.checkBox().click();
    page->active.checkBox().click();
    apply(*dialog);
    EXPECT_EQ(cycle->lastObject(), places[1]);
    EXPECT_FALSE(cycle->emptyCycleAllowed());
    EXPECT_TRUE(cycle->entranceOnlyOnCycle());
    EXPECT_TRUE(cycle->isActive());
    EXPECT_TRUE(cycle->isSet(NwCycle::ownActive));
}

TEST_F(CycleWindowTest, ACycleWithOneEndIsRefusedAndKeepsItsStations) {
    CNwCycleDialog* dialog = open();
    ASSERT_NE(dialog, nullptr);
    page->lastStation.SetEditField(u"");
    // Marks the emptied field as edited, so that the apply has a change to deal with.
    page->lastStation.SetChangeFlag(true);
    // Recording starts right before the apply, so the first line caught belongs to the refusal.
    ConsoleRecorder console;
    apply(*dialog);
    ASSERT_FALSE(console.lines().empty());
    EXPECT_EQ(console.lines().front(),
              "A valid cycle has to have a first station and a last station.");
    EXPECT_EQ(cycle->lastObject(), places[2]);
    EXPECT_EQ(page->lastStation.GetEditFieldUtf8(), "Last") << "the page shows what was kept";
}

TEST_F(CycleWindowTest, AStationOfAnotherClassIsRefused) {
    CNwCycleDialog* dialog = open();
    ASSERT_NE(dialog, nullptr);
    retype(page->lastStation, "Drain");
    ConsoleRecorder console;
    apply(*dialog);
    EXPECT_FALSE(console.lines().empty()) << "the refusal is shown";
    EXPECT_EQ(cycle->lastObject(), places[2]);
}

} // namespace
