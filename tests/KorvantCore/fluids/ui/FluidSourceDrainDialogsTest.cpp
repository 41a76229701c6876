// The fluid source's and the fluid drain's dialogs through the core: opened by a double click
// with their tabs and header locks, their Statistics rows as each block has them, filled from
// the block, applied back to it or to its origin's values, and a refused rate kept with its
// message.
#include "KorvantCore/fluids/ui/FluidDrainDialog.h"
#include "KorvantCore/fluids/ui/FluidFigures.h"
#include "KorvantCore/fluids/ui/FluidObjDialog.h"
#include "KorvantCore/fluids/ui/FluidSourceDialog.h"
#include "KorvantCore/objects/ui/ObjectDialogs.h"
#include "KorvantCore/startup/CommandLineOptions.h"
#include "KorvantCore/tableedit/ListEditor.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantUI/framework/CheckChCtrl.h"
#include "KorvantUI/framework/DialogIF.h"
#include "KorvantUI/framework/EditChCtrl.h"
#include "KorvantUI/framework/EditPushChCtrl.h"
#include "KorvantUI/objectdialogs/CNwFluidDrainDialog.h"
#include "KorvantUI/objectdialogs/CNwFluidSourceDialog.h"
#include "KorvantUI/objectdialogs/PageRows.h"
#include "KorvantUI/objectdialogs/pages/CFluidStat.h"
#include "KorvantUI/objectdialogs/pages/CNwFluidDrainAttr.h"
#include "KorvantUI/objectdialogs/pages/CNwFluidSourceAttr.h"
#include "tests/KorvantCore/fluids/FluidModelFixture.h"
#include "tests/KorvantCore/fluids/ui/FluidDialogText.h"
#include "tests/KorvantCore/objects/ui/DialogDriving.h"
#include "tests/KorvantCore/tableedit/ui/EditorWindowFixture.h"
#include "tests/KorvantCore/util/ConsoleRecorder.h"
#include "tests/support/ScopedSetting.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

using SourcePage = CNwFluidSourceAttr;
using DrainPage = CNwFluidDrainAttr;

// Takes the dialogs' common base, so one helper serves the source and the drain. Titles come in
// page order, which makes comparing the lists a check of the order too.
std::vector<std::string> tabTitles(BlockDialog& dialog) {
    std::vector<std::string> titles;
    for (int index = 0; index < dialog.GetPageCount(); ++index)
        titles.push_back(dialog.GetPage(index)->windowTitle().toStdString());
    return titles;
}

// Has no set-up of its own: each test calls buildWaterLine first, which provides `source`, `pipe`
// and `drain` with the source set to 2 l/s.
class FluidSourceDrainDialogsTest : public FluidModelTest {
protected:
    void TearDown() override {
        dialogs.closeAll();
        FluidModelTest::TearDown();
    }

    // The caller names the dialog class it expects. The tests check the result for null before
    // they rely on the window.
    template <class Dialog> Dialog* open(NwObj& object) { return dialogs.open<Dialog>(object); }
    static void apply(NwObj& object) { ObjectDialogs::invoke(object, -2); }

    OpenedDialogs dialogs;
};

TEST_F(FluidSourceDrainDialogsTest, EachDialogShowsItsPagesInOrderAndItsOneLock) {
    buildWaterLine();
    auto* sourceDialog = open<CNwFluidSourceDialog>(*source);
    ASSERT_NE(sourceDialog, nullptr);
    auto* drainDialog = open<CNwFluidDrainDialog>(*drain);
    ASSERT_NE(drainDialog, nullptr);
    const std::vector<std::string> wanted = {"Attributes", "Failures", "Statistics",
                                             "User-defined"};
    EXPECT_EQ(tabTitles(*sourceDialog), wanted);
    EXPECT_EQ(tabTitles(*drainDialog), wanted);
    EXPECT_EQ(sourceDialog->windowTitle(), ".Model.Src") << "titled with the path";
    // A dialog without a lock returns null for it, so these four checks tell which box exists, not
    // whether it is ticked.
    EXPECT_NE(sourceDialog->exitLocked(), nullptr);
    EXPECT_EQ(sourceDialog->entranceLocked(), nullptr) << "a source has no entrance";
    EXPECT_NE(drainDialog->entranceLocked(), nullptr);
    EXPECT_EQ(drainDialog->exitLocked(), nullptr) << "a drain has no exit";
}

TEST_F(FluidSourceDrainDialogsTest, TheStatisticsPagesShowTheRowsOfTheirBlock) {
    buildWaterLine();
    CFluidStat* sourceStat = open<CNwFluidSourceDialog>(*source)->GetFluidStatPage();
    CFluidStat* drainStat = open<CNwFluidDrainDialog>(*drain)->GetFluidStatPage();
    ASSERT_NE(sourceStat, nullptr);
    ASSERT_NE(drainStat, nullptr);
    // One table holds what both pages should show. The amount belongs to the source alone, the
    // throughput rows and the highest flow rate to the drain alone, and two rows appear on
    // neither.
    const struct {
        CFluidStat::Value row;
        bool atSource;
        bool atDrain;
    } rows[] = {
        {CFluidStat::working, true, true},           {CFluidStat::waiting, true, true},
        {CFluidStat::blocked, true, true},           {CFluidStat::poweringUpDown, false, false},
        {CFluidStat::unplanned, true, true},         {CFluidStat::amount, true, false},
        {CFluidStat::throughput, false, true},       {CFluidStat::throughputPerHour, false, true},
        {CFluidStat::throughputPerDay, false, true}, {CFluidStat::maxFlowRate, false, true},
        {CFluidStat::relOccupation, false, false},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(sourceStat->isRowShown(row.row), row.atSource) << row.row;
        EXPECT_EQ(drainStat->isRowShown(row.row), row.atDrain) << row.row;
    }
    // Shown and enabled are different things. The blocked row is visible on both pages by the
    // table above, yet its value and label are greyed, because these blocks have no use for it.
    for (CFluidStat* page : {sourceStat, drainStat})
        for (CFluidStat::Value row : {CFluidStat::blocked, CFluidStat::settingUp}) {
            ASSERT_NE(page->value(row), nullptr);
            EXPECT_FALSE(page->value(row)->isEnabled()) << row;
            EXPECT_FALSE(page->label(row)->isEnabled()) << row;
        }
    EXPECT_TRUE(PageRows::isShown(*drainStat, CFluidStat::detailedTableId));
    EXPECT_FALSE(PageRows::isShown(*sourceStat, CFluidStat::detailedTableId));
}

TEST_F(FluidSourceDrainDialogsTest, TheSourcesPagesShowItsSettingsAndWhatItDelivered) {
    buildWaterLine();
    run(10);
    auto* dialog = open<CNwFluidSourceDialog>(*source);
    ASSERT_NE(dialog, nullptr);
    SourcePage* page = dialog->GetFluidsourceAttrPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(shown(*page->edit(SourcePage::outflowRateId)), "2");
    // The rate was set on this source itself, so its flag is up. On a derived source the same
    // field starts with the flag down.
    EXPECT_TRUE(page->edit(SourcePage::outflowRateId)->GetChangeFlag()) << "held locally";
    EXPECT_EQ(shown(page->unit(SourcePage::outflowRateId)), "l/s");
    EXPECT_EQ(shown(*page->edit(SourcePage::materialId)), "Water");
    EXPECT_EQ(shown(*page->path(SourcePage::materialsTableId)), ".Model.Materials");
    EXPECT_EQ(shown(page->value(SourcePage::currentOutflowRateId)), "2 l/s");
    const double amount = source->statAmount();
    // Guards the next check: with nothing delivered, a page that was never filled from the run
    // could still agree with the source.
    EXPECT_GT(amount, 0);
    EXPECT_EQ(shown(dialog->GetFluidStatPage()->value(CFluidStat::amount)),
              FluidFigures::numberText(amount, "l").toStdString());
    EXPECT_EQ(shown(dialog->GetFluidStatPage()->value(CFluidStat::working)), "100.00%");
}

TEST_F(FluidSourceDrainDialogsTest, EditsAppliedReachTheSource) {
    buildWaterLine();
    // Makes Oil a material the model knows before its name is typed into the dialog.
    addMaterial("Oil", 0.9, 65280);
    auto* dialog = open<CNwFluidSourceDialog>(*source);
    ASSERT_NE(dialog, nullptr);
    SourcePage* page = dialog->GetFluidsourceAttrPage();
    DialogDriving::retype(*page->edit(SourcePage::outflowRateId), "3.5");
    DialogDriving::retype(*page->edit(SourcePage::materialId), "Oil");
    dialog->exitLocked()->WriteChBox(true, true);
    // A single apply has to carry all three edits: the rate, the material and the lock in the
    // header.
    apply(*source);
    EXPECT_DOUBLE_EQ(source->flowRate(), 3.5);
    EXPECT_EQ(source->material(), "Oil");
    EXPECT_TRUE(source->isExitLocked());
    EXPECT_EQ(shown(*page->edit(SourcePage::outflowRateId)), "3.5") << "filled again";
}

TEST_F(FluidSourceDrainDialogsTest, ANegativeRateIsRefusedWithItsMessageAndChangesNothing) {
    buildWaterLine();
    auto* dialog = open<CNwFluidSourceDialog>(*source);
    ASSERT_NE(dialog, nullptr);
    EditChCtrl* rate = dialog->GetFluidsourceAttrPage()->edit(SourcePage::outflowRateId);
    ASSERT_NE(rate, nullptr);
    // Typing takes no minus sign; pasted, the text reaches the source.
    DialogDriving::retype(*rate, "-4");
    EXPECT_EQ(shown(*rate), "4");
    // The typed 4 is still in the field. Selecting it lets the pasted text replace it; otherwise
    // the paste would add to it and give "4-4".
    rate->field().selectAll();
    QApplication::clipboard()->setText("-4");
    rate->field().paste();
    ConsoleRecorder console;
    apply(*source);
    // Beside the question whether to give the materials table its layout.
    const std::vector<std::string> lines = console.lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Value is out of allowed range."), lines.end());
    // The 2 comes from buildWaterLine and must outlive the refused -4.
    EXPECT_DOUBLE_EQ(source->flowRate(), 2);
}

TEST_F(FluidSourceDrainDialogsTest, ADerivedSourceFollowsItsOriginUntilASettingIsItsOwn) {
    buildWaterLine();
    auto* derived = static_cast<NwFluidSource*>(source->cloneObject(NwObj::modeDerive));
    place(derived, "Derived");
    auto* dialog = open<CNwFluidSourceDialog>(*derived);
    ASSERT_NE(dialog, nullptr);
    SourcePage* page = dialog->GetFluidsourceAttrPage();
    // Nothing has been set on the derived source yet, so the rate, the material and the lock all
    // open with their flags down.
    EXPECT_FALSE(page->edit(SourcePage::outflowRateId)->GetChangeFlag()) << "inherited";
    EXPECT_FALSE(page->edit(SourcePage::materialId)->GetChangeFlag());
    EXPECT_FALSE(dialog->exitLocked()->GetChangeFlag());
    DialogDriving::retype(*page->edit(SourcePage::outflowRateId), "5");
    apply(*derived);
    EXPECT_DOUBLE_EQ(derived->flowRate(), 5);
    // Compared for equality and not as a single bit: applying one edited field must not turn the
    // other settings on the page into the source's own.
    EXPECT_EQ(derived->sourceLocalFlags(), NwFluidSource::ownRate);
    // Both values change at the origin after the derived source got its own rate of 5. The rate
    // must stay at 5 while the material, still inherited, becomes Oil.
    ASSERT_EQ(source->setOutflowRate(7), 0u);
    source->setMaterial("Oil");
    EXPECT_DOUBLE_EQ(derived->flowRate(), 5) << "its own rate";
    EXPECT_EQ(derived->material(), "Oil") << "the inherited material follows";

    // Set back to inherited, the rate follows the origin again.
    page->edit(SourcePage::outflowRateId)->SetChangeFlag(false);
    apply(*derived);
    EXPECT_DOUBLE_EQ(derived->flowRate(), 7);
    // With the one flag given back, no local setting may be left behind.
    EXPECT_EQ(derived->sourceLocalFlags(), 0u);
}

TEST_F(FluidSourceDrainDialogsTest, TheDrainsPagesShowWhatItTookAndItsTableOpensAlone) {
    buildWaterLine();
    run(10);
    auto* dialog = open<CNwFluidDrainDialog>(*drain);
    ASSERT_NE(dialog, nullptr);
    DrainPage* page = dialog->GetFluiddrainAttrPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(shown(page->value(DrainPage::currentInflowRateId)), "2 l/s");
    CFluidStat* statistics = dialog->GetFluidStatPage();
    EXPECT_EQ(shown(statistics->value(CFluidStat::maxFlowRate)), "2 l/s");
    EXPECT_EQ(shown(statistics->value(CFluidStat::throughput)),
              FluidFigures::numberText(drain->throughput(), "l").toStdString());
    // The span is in seconds, so 3600 asks for the throughput per hour, the figure this row shows.
    EXPECT_EQ(shown(statistics->value(CFluidStat::throughputPerHour)),
              FluidFigures::numberText(drain->throughputPer(3600), "l").toStdString());
    // Switches the option off until the end of the scope. The third argument is evaluated before
    // the change takes place, so it holds the earlier value to be put back.
    ScopedSetting boxes(CommandLineOptions::setNoMessageBox, false,
                        CommandLineOptions::noMessageBox());
    EditorShell shell;
    // The former services are kept because `shell` is a local object. They have to be in place
    // again before it goes out of scope, or the dialogs would be left with a dangling pointer.
    IFrameWindowViewers* services = DialogIF::shellServices();
    DialogIF::setShellServices(&shell);
    // Counted beforehand, so the check holds whatever number of editors is already open.
    const std::size_t editors = ListEditor::openCount();
    ObjectDialogs::invoke(*drain, CFluidStat::actionDetailedTable);
    EXPECT_EQ(ListEditor::openCount(), editors + 1);
    // Order matters here: the editors are closed, their windows destroyed by the deferred
    // deletions, and then the shell they were opened in is taken away.
    ListEditor::closeAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    DialogIF::setShellServices(services);
}

TEST_F(FluidSourceDrainDialogsTest, TheDrainsEntranceLockAndCalendarAreItsOwnOrInherited) {
    buildWaterLine();
    add<NwList2D>("Calendar");
    auto* derived = static_cast<NwFluidDrain*>(drain->cloneObject(NwObj::modeDerive));
    place(derived, "Derived");
    auto* dialog = open<CNwFluidDrainDialog>(*drain);
    ASSERT_NE(dialog, nullptr);
    dialog->entranceLocked()->WriteChBox(true, true);
    EditPushChCtrl* calendar = dialog->GetFluiddrainAttrPage()->path(DrainPage::shiftCalendarId);
    ASSERT_NE(calendar, nullptr);
    calendar->SetEditField(u"Calendar");
    // Text set from code does not count as an edit by itself here. The flag makes the calendar one
    // of the drain's own settings, so that apply takes it.
    calendar->SetChangeFlag(true);
    apply(*drain);
    EXPECT_TRUE(drain->isEntranceLocked());
    EXPECT_TRUE(derived->isEntranceLocked()) << "the derived drain follows";
    ASSERT_NE(drain->shiftLink().calendar(), nullptr);
    // The link keeps the path as it was entered, not the full path from the model's root.
    EXPECT_EQ(drain->shiftLink().calendar()->getPath().value_or(""), "Calendar");

    auto* derivedDialog = open<CNwFluidDrainDialog>(*derived);
    ASSERT_NE(derivedDialog, nullptr);
    // Unticked but flagged: the derived drain gets an open entrance of its own, although its
    // origin is locked.
    derivedDialog->entranceLocked()->WriteChBox(false, true);
    apply(*derived);
    EXPECT_FALSE(derived->isEntranceLocked());
    // The origin is already locked, so locking it again might change nothing. Going through open
    // and back makes a real change that would reach the derived drain if it still followed.
    drain->setEntranceLock(false);
    drain->setEntranceLock(true);
    EXPECT_FALSE(derived->isEntranceLocked()) << "its own lock";
    // Tick and flag are both off. If the tick counted, the entrance would stay open; since the
    // flag is down, the origin's lock applies and the result is true.
    derivedDialog->entranceLocked()->WriteChBox(false, false);
    apply(*derived);
    EXPECT_TRUE(derived->isEntranceLocked()) << "inherited again";
}

TEST_F(FluidSourceDrainDialogsTest, ContentsShowsTheMaterialThatFlowsInATableOfItsOwn) {
    buildWaterLine();
    run(3);
    ScopedSetting boxes(CommandLineOptions::setNoMessageBox, false,
                        CommandLineOptions::noMessageBox());
    EditorShell shell;
    IFrameWindowViewers* services = DialogIF::shellServices();
    DialogIF::setShellServices(&shell);
    // The element type is spelled out because a drain and a pipe are pointers to different
    // classes, from which a braced list cannot deduce one type.
    for (NwObj* object : std::initializer_list<NwObj*>{drain, pipe}) {
        ASSERT_NE(dialogs.open<CVantrixDialog>(*object), nullptr);
        // Read again in each pass, since the editor opened for the drain is still open when the
        // pipe's turn comes.
        const std::size_t editors = ListEditor::openCount();
        ObjectDialogs::invoke(*object, FluidObjDialog::actionContents);
        ASSERT_EQ(ListEditor::openCount(), editors + 1) << object->getPath().value_or("");
    }
    // Closes the tables of both blocks at once. As in the drain's table test, the windows must be
    // gone before the local shell is replaced.
    ListEditor::closeAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    DialogIF::setShellServices(services);
}

} // namespace
