// A lockout zone's dialog: its pages in order and colour, Active, the controls, the stop mode and
// the member list shown with their own states and applied (a derived zone follows its origin in
// what it left alone), a faulty member refused with its message, typed paths checked, the
// inherit box showing the origin's list, and the statistics of the zone's stops.
#include "KorvantCore/infoflow/ui/NwLockoutZoneDialog.h"

#include "KorvantCore/blocks/Place.h"
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/events/Failure.h"
#include "KorvantCore/infoflow/NwLockoutZone.h"
#include "KorvantCore/methods/Method.h"
#include "KorvantCore/objects/ui/ObjectDialogs.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantCore/util/ui/DialogFields.h"
#include "KorvantUI/objectdialogs/CNwLockoutZoneDialog.h"
#include "KorvantUI/objectdialogs/pages/CCustomAttr.h"
#include "KorvantUI/objectdialogs/pages/CNwLockoutZoneControls.h"
#include "KorvantUI/objectdialogs/pages/CNwLockoutZoneResources.h"
#include "KorvantUI/objectdialogs/pages/CNwLockoutZoneStatistics.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/util/ConsoleRecorder.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QTabBar>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Zone = NwLockoutZone;

// Column 1 holds the member paths. Row 0 is the heading, so the first member stands in row 1.
std::string cell(CNwLockoutZoneResources& page, int row) {
    return DialogFields::gridCellTextUtf8(page.grid, row, 1);
}

// The grid grows only when the row does not exist yet, so rows already filled stay as they are.
// With three rows, writing to row 2 fits, while row 3 would first raise the count to 4.
void setCell(CNwLockoutZoneResources& page, int row, const char* text) {
    if (page.grid.GetRowCount() <= row)
        page.grid.SetRowCount(row + 1);
    page.grid.SetItemText(row, 1, QString::fromUtf8(text).toStdWString().c_str());
}

// The zone LZ starts with S1 as its only member and OnStop as its stop control, and D is derived
// from it. S2 exists but belongs to no zone, so tests can add it or put it in S1's place.
class NwLockoutZoneDialogTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        add<Method>("OnStop");
        first = add<Place>("S1");
        second = add<Place>("S2");
        zone = add<Zone>("LZ");
        zone->setClass(true);
        bool added = false;
        ASSERT_EQ(zone->addObject(path(".Model.S1"), added), 0u);
        zone->setControl(true, "OnStop");
        derived = static_cast<Zone*>(zone->cloneObject(NwObj::modeDerive));
        place(derived, "D");
    }
    // Dialogs are closed while their zones still exist; the widgets waiting for deleteLater() are
    // then destroyed before the model goes.
    void TearDown() override {
        for (NwObj* object : opened)
            ObjectDialogs::close(*object);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ModelTest::TearDown();
    }
    static PathVar path(const char* text) {
        PathVar path;
        path.assignText(text);
        return path;
    }
    CNwLockoutZoneDialog& openDialog(Zone& of) {
        EXPECT_TRUE(of.openDialog(false));
        opened.push_back(&of);
        auto* dialog = dynamic_cast<CNwLockoutZoneDialog*>(ObjectDialogs::dialogOf(of));
        EXPECT_NE(dialog, nullptr);
        return *dialog;
    }
    static CNwLockoutZoneControls& controlsOf(CNwLockoutZoneDialog& dialog) {
        CNwLockoutZoneControls* page = dialog.GetLockoutZoneControlsPage();
        EXPECT_TRUE(page && page->isCreated());
        return *page;
    }
    static CNwLockoutZoneResources& resourcesOf(CNwLockoutZoneDialog& dialog) {
        CNwLockoutZoneResources* page = dialog.GetLockoutZoneResourcesPage();
        EXPECT_TRUE(page && page->isCreated());
        return *page;
    }
    // The cast is unchecked, so this may be called only for a Place whose carrier is a MatCarrier.
    // The stop count and the failures that the tests look at belong to that carrier.
    MatCarrier& carrierOf(Place& station) {
        return *static_cast<MatCarrier*>(station.getCarrier());
    }

    Place* first = nullptr;
    Place* second = nullptr;
    Zone* zone = nullptr;
    Zone* derived = nullptr;
    std::vector<NwObj*> opened;
};

TEST_F(NwLockoutZoneDialogTest, ThePagesComeInOrderInTheirColoursAndShowTheZone) {
    CNwLockoutZoneDialog& dialog = openDialog(*zone);
    ASSERT_EQ(dialog.GetPageCount(), 4);
    const QString titles[] = {"Controls", "Objects", "Statistics", "User-defined"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(dialog.GetPage(i)->windowTitle(), titles[i]);
    EXPECT_NE(dialog.GetCustomAttrPage(), nullptr);
    EXPECT_EQ(dialog.GetLockoutZoneControlsPage()->getTabColor(), QColor(99, 184, 255));
    EXPECT_EQ(dialog.GetLockoutZoneResourcesPage()->getTabColor(), QColor(190, 142, 50));
    EXPECT_EQ(dialog.GetLockoutZoneStatisticsPage()->getTabColor(), QColor(173, 190, 203));

    EXPECT_TRUE(dialog.active.GetCheckBox());
    EXPECT_TRUE(dialog.active.GetChangeFlag());
    CNwLockoutZoneControls& controls = controlsOf(dialog);
    EXPECT_EQ(controls.stopControl.GetEditFieldUtf8(), zone->stopControl().getPath().value_or(""));
    EXPECT_FALSE(controls.stopControl.GetEditFieldUtf8().empty());
    EXPECT_TRUE(controls.resumeControl.GetEditFieldUtf8().empty());
    ASSERT_EQ(controls.stopMode.GetCount(), 2);
    // Entry 0 of the list stands for stopMode() 1 and entry 1 for stopMode() 2, so the selection
    // is one less than the mode.
    EXPECT_EQ(controls.stopMode.GetCurSel(), 0);
    CNwLockoutZoneResources& resources = resourcesOf(dialog);
    EXPECT_EQ(resources.grid.GetRowCount(), 3) << "the heading, the member, a row for a new one";
    EXPECT_EQ(cell(resources, 1), ".Model.S1");
    EXPECT_EQ(cell(resources, 2), "");
    EXPECT_FALSE(resources.inherit.GetCheck());

    // Opened while the origin's dialog is still up. Inherited settings show a clear change flag,
    // but the member list has an inherit box instead, which reads the other way round: ticked
    // means the list comes from the origin.
    CNwLockoutZoneDialog& derivedDialog = openDialog(*derived);
    EXPECT_FALSE(derivedDialog.active.GetChangeFlag());
    EXPECT_FALSE(controlsOf(derivedDialog).stopControl.GetChangeFlag());
    EXPECT_FALSE(controlsOf(derivedDialog).stopMode.GetChangeFlag());
    EXPECT_TRUE(resourcesOf(derivedDialog).inherit.GetCheck());
    EXPECT_EQ(cell(resourcesOf(derivedDialog), 1), ".Model.S1");
}

TEST_F(NwLockoutZoneDialogTest, AppliedSettingsReachTheZoneAndItsDerivedZones) {
    CNwLockoutZoneDialog& dialog = openDialog(*zone);
    CNwLockoutZoneControls& controls = controlsOf(dialog);
    controls.stopMode.SetCurSel(1);
    controls.resumeControl.SetEditField(u"OnStop");
    CNwLockoutZoneResources& resources = resourcesOf(dialog);
    // Row 2 is the empty row offered for a new member, so S2 is added and S1 in row 1 stays.
    setCell(resources, 2, ".Model.S2");
    dialog.active.SetCheckBox(false);
    ObjectDialogs::invoke(*zone, NwLockoutZoneDialog::actionApply);
    EXPECT_EQ(zone->stopMode(), 2);
    EXPECT_FALSE(zone->resumeControl().isVoid());
    EXPECT_EQ(zone->memberPathTexts(), (std::vector<std::string>{".Model.S1", ".Model.S2"}));
    EXPECT_FALSE(zone->isActive());

    EXPECT_EQ(derived->stopMode(), 2);
    EXPECT_FALSE(derived->isActive());
    EXPECT_EQ(derived->memberPathTexts(), zone->memberPathTexts());
    // The values above reached D by inheritance: with every ownership bit clear, none of them was
    // stored as D's own.
    EXPECT_EQ(derived->marks() & Zone::ownAll, 0u) << "it still follows its origin";
}

TEST_F(NwLockoutZoneDialogTest, ADerivedZoneOwnsWhatItChangedAndTakesTheOriginsBack) {
    CNwLockoutZoneDialog& dialog = openDialog(*derived);
    CNwLockoutZoneControls& controls = controlsOf(dialog);
    controls.stopMode.SetCurSel(1);
    controls.stopMode.SetChangeFlag(true);
    CNwLockoutZoneResources& resources = resourcesOf(dialog);
    resources.inherit.SetCheck(false);
    // The test sets the box and then triggers its action itself. That action makes the grid
    // editable for an own list or fills it with the origin's list again, so it has to run before
    // the cells are used.
    ObjectDialogs::invoke(*derived, CNwLockoutZoneResources::actionInheritChanged);
    EXPECT_TRUE(resources.grid.IsEditable());
    // Row 1 still shows the S1 taken from the origin. Overwriting it makes D's own list S2 alone,
    // not S1 and S2.
    setCell(resources, 1, ".Model.S2");
    ObjectDialogs::invoke(*derived, NwLockoutZoneDialog::actionApply);
    EXPECT_EQ(derived->stopMode(), 2);
    // Comparing the masked value with both bits requires both to be set; a plain test for non-zero
    // would pass with one.
    EXPECT_EQ(derived->marks() & (Zone::ownStopMode | Zone::ownMembers),
              Zone::ownStopMode | Zone::ownMembers);
    EXPECT_EQ(derived->memberPathTexts(), (std::vector<std::string>{".Model.S2"}));
    EXPECT_EQ(zone->stopMode(), 1) << "the origin keeps its own";
    EXPECT_EQ(zone->memberPathTexts(), (std::vector<std::string>{".Model.S1"}));

    // The inherit box shows the origin's list again, read-only, and applied takes it.
    resources.inherit.SetCheck(true);
    ObjectDialogs::invoke(*derived, CNwLockoutZoneResources::actionInheritChanged);
    EXPECT_EQ(cell(resources, 1), ".Model.S1");
    EXPECT_FALSE(resources.grid.IsEditable());
    // The list still has entry 1 selected. With the flag clear the apply ignores that selection,
    // and D returns to the origin's mode 1.
    controls.stopMode.SetChangeFlag(false);
    ObjectDialogs::invoke(*derived, NwLockoutZoneDialog::actionApply);
    EXPECT_EQ(derived->marks() & Zone::ownAll, 0u);
    EXPECT_EQ(derived->stopMode(), 1);
    EXPECT_EQ(derived->memberPathTexts(), (std::vector<std::string>{".Model.S1"}));
}

TEST_F(NwLockoutZoneDialogTest, AnObjectTheZoneCannotControlIsRefusedAndChangesNothing) {
    CNwLockoutZoneDialog& dialog = openDialog(*zone);
    CNwLockoutZoneResources& resources = resourcesOf(dialog);
    // One valid and one faulty row are applied together. S2 could be a member and OnStop exists
    // but is a method, and the zone must still keep its old list, so a single bad row stops the
    // whole list from being taken.
    setCell(resources, 1, ".Model.S2");
    setCell(resources, 2, ".Model.OnStop");
    ConsoleRecorder console;
    ObjectDialogs::invoke(*zone, NwLockoutZoneDialog::actionApply);
    EXPECT_NE(console.output.find("'.Model.OnStop' is not a valid path."), std::string::npos)
        << console.output;
    EXPECT_EQ(zone->memberPathTexts(), (std::vector<std::string>{".Model.S1"}));
    EXPECT_EQ(carrierOf(*second).stopCount(), 0u);
}

TEST_F(NwLockoutZoneDialogTest, ATypedPathIsAcceptedOnlyWhenItNamesAnObjectTheZoneCanStop) {
    CNwLockoutZoneResources& resources = resourcesOf(openDialog(*zone));
    const struct {
        const char* text;
        bool accepted;
    } cases[] = {
        {".Model.S2", true}, {".Model.OnStop", false}, {".Model.Nothing", false}, {"", true}};
    for (const auto& c : cases) {
        resources.checkedName = c.text;
        // checkedName passes the text in and nameAccepted brings the answer back. It is reset each
        // time so that the acceptance of .Model.S2 cannot linger into the next case.
        resources.nameAccepted = false;
        ObjectDialogs::invoke(*zone, CNwLockoutZoneResources::actionCheckName);
        EXPECT_EQ(resources.nameAccepted, c.accepted && *c.text) << c.text;
    }
}

TEST_F(NwLockoutZoneDialogTest, ApplyingAnOwnListStopsANewMemberOfAStoppedZone) {
    zone->setStoppedByUser(true);
    // Shows that the stop reached S1 through its membership, which gives the later drop to 0 its
    // meaning.
    ASSERT_EQ(carrierOf(*first).stopCount(), 1u);
    CNwLockoutZoneDialog& dialog = openDialog(*zone);
    CNwLockoutZoneResources& resources = resourcesOf(dialog);
    // Replaces S1 instead of adding to it, so one apply must both release the station that leaves
    // and stop the one that joins, while the zone itself stays stopped.
    setCell(resources, 1, ".Model.S2");
    ObjectDialogs::invoke(*zone, NwLockoutZoneDialog::actionApply);
    EXPECT_EQ(carrierOf(*first).stopCount(), 0u) << "no longer a member";
    EXPECT_EQ(carrierOf(*second).stopCount(), 1u);
}

TEST_F(NwLockoutZoneDialogTest, TheStatisticsPageShowsTheZonesStops) {
    // The failure is given to the member's carrier, not to the zone, so the figures below show
    // that a member's failure counts as a stop of the zone.
    Failure& failure = carrierOf(*first).failures().addDefaultFailure();
    failure.interval().setConstant(30);
    failure.duration().setConstant(20);
    // Stopped from 30 s to 50 s; the next failure would begin at 80 s.
    run(75);
    CNwLockoutZoneDialog& dialog = openDialog(*zone);
    CNwLockoutZoneStatistics* statistics = dialog.GetLockoutZoneStatisticsPage();
    ASSERT_TRUE(statistics && statistics->isCreated());
    using Page = CNwLockoutZoneStatistics;
    auto shown = [&](Page::Value value) { return statistics->value(value)->text(); };
    // Formats the expected seconds with the dialogs' own writer, so the comparisons hold whatever
    // time format that writer uses.
    auto time = [](double seconds) {
        QLabel label;
        DialogFields::writeBoxTimeSeconds(label, seconds, false);
        return label.text();
    };
    EXPECT_EQ(shown(Page::portion), QStringLiteral("26.67%"));
    EXPECT_EQ(shown(Page::count), QStringLiteral("1"));
    EXPECT_EQ(shown(Page::totalTime), time(20));
    EXPECT_EQ(shown(Page::durationMean), time(20));
    EXPECT_EQ(shown(Page::durationDeviation), time(0));
    // The expected interval is read from the zone, so this checks only that the page shows the
    // zone's figure. The next line rules out that both are merely zero.
    EXPECT_EQ(shown(Page::intervalMean), time(zone->statisticsNow().meanInterval()));
    EXPECT_NE(shown(Page::intervalMean), time(0));
}

} // namespace
