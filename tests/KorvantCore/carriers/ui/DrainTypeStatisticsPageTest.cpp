// The drain's Type Statistics page through the core: the figures of the units it deleted up to
// now, hidden while it keeps none, and its switch applied to the drain alone.
#include "KorvantBase/PhysTime.h"
#include "KorvantCore/blocks/Drain.h"
#include "KorvantCore/blocks/NwSource.h"
#include "KorvantCore/blocks/Place.h"
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/elements/PE_Drain.h"
#include "KorvantCore/events/TimeGenerator.h"
#include "KorvantCore/lists/List.h"
#include "KorvantCore/objects/ObjCommand.h"
#include "KorvantCore/objects/ui/ObjectDialogs.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/CommandLineOptions.h"
#include "KorvantCore/tableedit/ListEditor.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantUI/framework/CDefaultButtons.h"
#include "KorvantUI/framework/DialogIF.h"
#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/objectdialogs/CDrainDialog.h"
#include "KorvantUI/objectdialogs/pages/CTypeStat.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/objects/NwObjRequest.h"
#include "tests/KorvantCore/tableedit/ui/EditorWindowFixture.h"
#include "tests/support/ScopedSetting.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>

#include <gtest/gtest.h>

#include <string>

namespace {

// Each test runs against a small line, source to station to drain, rebuilt by SetUp, and works on
// the drain's dialog as a user would: open it, click, then compare the page with the drain's own
// state.
class DrainTypeStatisticsPageTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        auto* source = add<NwSource>("Source");
        auto* station = add<Place>("Station");
        drain = add<Drain>("Drain");
        connect(source, station);
        connect(station, drain);
        source->path().assignObject(part);
        source->setNumber(-1);
        // The interval is longer than the station's 50 s, so no part waits: one made at 60 leaves
        // at 110, before the next at 120. That makes each unit's lifespan exactly 50 s, which the
        // first test relies on.
        source->interval().setConstant(60);
        static_cast<MatCarrier&>(*station->getCarrier()).procTime().setConstant(50);
    }
    // The order matters: the dialog is closed while its drain still exists, and Qt's pending
    // deferred deletions are carried out before the base class tears the model down.
    void TearDown() override {
        ObjectDialogs::close(*drain);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ModelTest::TearDown();
    }

    // Goes through the double-click command rather than building the dialog directly. The result
    // is null if no dialog is registered for the drain or it is of another class, so callers
    // assert on it first.
    CDrainDialog* open() {
        ObjCommand doubleClick;
        doubleClick.kind = ObjCommand::doubleClick;
        drain->executeCommand(doubleClick);
        return dynamic_cast<CDrainDialog*>(ObjectDialogs::dialogOf(*drain));
    }
    PE_Drain& element() {
        return *dynamic_cast<PE_Drain*>(
            static_cast<MatCarrier&>(*drain->getCarrier()).getElement());
    }
    // The placeholder for a missing label lets a comparison fail with readable text instead of
    // dereferencing null.
    static std::string shown(CTypeStat& page, CTypeStat::Value value) {
        QLabel* label = page.value(value);
        return label ? label->text().toStdString() : "(none)";
    }

    // Set by SetUp; the helpers and TearDown dereference it without a check.
    Drain* drain = nullptr;
};

// A fourth part, made at 180, would arrive only at 230, after the run ends at 200, so the count is
// 3.
TEST_F(DrainTypeStatisticsPageTest, ThePageShowsTheFiguresOfTheDeletedUnitsUpToNow) {
    // Parts made at 0, 60 and 120 s reach the drain 50 s later.
    run(200);
    CDrainDialog* dialog = open();
    ASSERT_NE(dialog, nullptr);
    CTypeStat* page = dialog->GetTypeStatPage();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->typeStatistics.GetCheckBox()) << "a new drain keeps type statistics";
    EXPECT_TRUE(page->isShown(CTypeStat::totalThroughput));
    EXPECT_FALSE(page->isShown(CTypeStat::unplanned));
    EXPECT_EQ(shown(*page, CTypeStat::totalThroughput), "3");
    EXPECT_EQ(shown(*page, CTypeStat::averageLifespan), PhysTime(50).printExactTime());

    // The expected text comes from the drain's own attribute, so this checks that page and
    // attribute agree, including the format: a width of five pads 9.5 to " 9.50".
    NwObjRequest perHour("StatThroughputPerHour");
    ASSERT_TRUE(perHour.call(*drain));
    EXPECT_EQ(shown(*page, CTypeStat::throughputPerHour),
              QString::asprintf("%5.2f", perHour.result().getNumber()).toStdString());
    NwObjRequest working("StatProdWorkingPortion");
    ASSERT_TRUE(working.call(*drain));
    // The attribute is a fraction and the page shows a percentage: 0.25 becomes "25.00%".
    EXPECT_EQ(shown(*page, CTypeStat::working),
              QString::asprintf("%.2f%%", working.result().getNumber() * 100).toStdString());
}

TEST_F(DrainTypeStatisticsPageTest, SwitchedOffTheFiguresGoAndTheDrainKeepsNone) {
    CDrainDialog* dialog = open();
    ASSERT_NE(dialog, nullptr);
    CTypeStat* page = dialog->GetTypeStatPage();
    ASSERT_NE(page, nullptr);
    // A click toggles, so this switches off only because the box starts out checked. The checks on
    // the drain come after Apply is clicked.
    page->typeStatistics.checkBox().click();
    auto* apply = qobject_cast<QAbstractButton*>(
        DialogTemplates::findControl(*dialog, CDefaultButtons::applyId));
    ASSERT_NE(apply, nullptr);
    apply->click();
    EXPECT_EQ(element().typeStatistics(), nullptr);
    EXPECT_TRUE(element().flags() & PE_Drain::gatherTypeStatisticsChanged);
    EXPECT_FALSE(page->typeStatistics.GetCheckBox());
    EXPECT_FALSE(page->isShown(CTypeStat::totalThroughput));
    EXPECT_FALSE(page->isShown(CTypeStat::separatorId));
}

TEST_F(DrainTypeStatisticsPageTest, TheDetailedTableListsTheTypesInItsWindow) {
    ScopedSetting boxes(CommandLineOptions::setNoMessageBox, false,
                        CommandLineOptions::noMessageBox());
    EditorShell shell;
    // The shell is local to this test, so the previous services are kept and put back before it
    // goes out of scope.
    IFrameWindowViewers* services = DialogIF::shellServices();
    DialogIF::setShellServices(&shell);
    List* table = List::prepareStatisticsTable(nullptr, 7);
    ASSERT_NE(table, nullptr);
    // Later checks are relative to this row, so they don't depend on what the prepared table
    // already holds.
    const std::int32_t before = table->lastUsedRow();
    CDrainDialog* dialog = open();
    ASSERT_NE(dialog, nullptr);
    auto* button = qobject_cast<QAbstractButton*>(
        DialogTemplates::findControl(*dialog->GetTypeStatPage(), CTypeStat::detailedTableId));
    ASSERT_NE(button, nullptr);
    button->click();
    EXPECT_EQ(table->lastUsedRow(), before) << "no unit type booked yet: nothing to show";
    EXPECT_EQ(ListEditor::findForList(table), nullptr);

    // The dialog stays open across the run, so the second click uses the same button, now with
    // deleted units to list.
    runOn(200);
    button->click();
    // Rows stand for types, not units: every part here is the same one, so several deletions still
    // add a single row.
    EXPECT_EQ(table->lastUsedRow(), before + 1) << "one row for the one unit type";
    TransientObject name;
    table->getCell(1, before + 1, name);
    ASSERT_EQ(name.getKind(), TransientObject::kindString);
    EXPECT_STREQ(name.getString(), part->getName());
    EXPECT_EQ(table->lastUsedColumn(), 116);
    EXPECT_NE(ListEditor::findForList(table), nullptr) << "shown in its window";
    // Editor windows are closed and their deferred deletion flushed while the local shell is still
    // installed.
    ListEditor::closeAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    DialogIF::setShellServices(services);
}

} // namespace
