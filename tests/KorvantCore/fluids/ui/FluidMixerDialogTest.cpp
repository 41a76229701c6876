// A mixer's dialog through the core: its seven tabs with the Controls page of its own, the
// processing, set-up and recovery time on its Times page, its Statistics rows, its settings
// filled and applied, own or inherited, and a refused batch amount kept with its message.
#include "KorvantCore/fluids/ui/FluidMixerDialog.h"

#include "KorvantCore/events/DistributedTime.h"
#include "KorvantCore/fluids/NwMixer.h"
#include "KorvantCore/objects/ui/ObjectDialogs.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantUI/framework/ComboEditChCtrl.h"
#include "KorvantUI/framework/EditChCtrl.h"
#include "KorvantUI/framework/EditPushChCtrl.h"
#include "KorvantUI/objectdialogs/CNwMixerDialog.h"
#include "KorvantUI/objectdialogs/PageRows.h"
#include "KorvantUI/objectdialogs/pages/CFluidStat.h"
#include "KorvantUI/objectdialogs/pages/CNwMixerAttr.h"
#include "KorvantUI/objectdialogs/pages/CNwMixerControls.h"
#include "KorvantUI/objectdialogs/pages/CTimes.h"
#include "tests/KorvantCore/fluids/TankModelFixture.h"
#include "tests/KorvantCore/fluids/ui/FluidDialogText.h"
#include "tests/KorvantCore/objects/ui/DialogDriving.h"
#include "tests/KorvantCore/util/ConsoleRecorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using MixerPage = CNwMixerAttr;

// Checks a mixer's dialog from both sides: what its pages show for given settings, and what
// reaches the mixer when edited fields are applied. Each test starts from a mixer with default
// settings, opens its dialog through the shared holder and reads or edits the pages. After apply
// the same page pointers are used again, so the dialog has to stay open and be refilled. The
// derived mixer's test relies on the change flags, which decide whether a setting is its own or
// inherited.
class FluidMixerDialogTest : public TankTest {
protected:
    void SetUp() override {
        TankTest::SetUp();
        mixer = add<NwMixer>("M");
    }
    void TearDown() override {
        // The dialogs go before the base TearDown, while the mixers they show are still there.
        dialogs.closeAll();
        TankTest::TearDown();
    }

    CNwMixerDialog* open(NwMixer& object) { return dialogs.open<CNwMixerDialog>(object); }
    static void apply(NwObj& object) { ObjectDialogs::invoke(object, -2); }

    NwMixer* mixer = nullptr;
    OpenedDialogs dialogs;
};

TEST_F(FluidMixerDialogTest, ItsPagesShowTheThreeTimesAndTheRowsOfAMixer) {
    CNwMixerDialog* dialog = open(*mixer);
    ASSERT_NE(dialog, nullptr);
    std::vector<std::string> titles;
    for (int index = 0; index < dialog->GetPageCount(); ++index)
        titles.push_back(dialog->GetPage(index)->windowTitle().toStdString());
    const std::vector<std::string> wanted = {"Attributes", "Times",    "Failures",    "Controls",
                                             "Statistics", "Importer", "User-defined"};
    EXPECT_EQ(titles, wanted);
    // The title alone could belong to a shared Controls page; comparing the pointers proves that
    // the mixer's own page stands at that place.
    EXPECT_EQ(dialog->GetPage(3), dialog->GetMixerControlsPage());
    EXPECT_NE(dialog->entranceLocked(), nullptr);
    EXPECT_NE(dialog->exitLocked(), nullptr);

    CTimes* times = dialog->GetTimesPage();
    ASSERT_NE(times, nullptr);
    for (int shown : {CTimes::processingTimeId, CTimes::setupTimeId, CTimes::recoveryTimeId})
        EXPECT_TRUE(PageRows::isShown(*times, shown)) << shown;
    // The Times page serves several kinds of object, so the rows a mixer has no use for must be
    // hidden, their labels included.
    for (int hidden : {CTimes::cycleTimeId, CTimes::cycleLabelId, CTimes::recoveryStartId,
                       CTimes::recoveryStartLabelId})
        EXPECT_FALSE(PageRows::isShown(*times, hidden)) << hidden;

    CFluidStat* statistics = dialog->GetFluidStatPage();
    ASSERT_NE(statistics, nullptr);
    for (CFluidStat::Value shown : {CFluidStat::throughput, CFluidStat::relEmpty})
        EXPECT_TRUE(statistics->isRowShown(shown)) << shown;
    for (CFluidStat::Value hidden :
         {CFluidStat::amount, CFluidStat::relFull, CFluidStat::relOccupation})
        EXPECT_FALSE(statistics->isRowShown(hidden)) << hidden;
}

TEST_F(FluidMixerDialogTest, TheAttributesShowTheSettingsAndWhatTheMixerHolds) {
    // Set before the dialog is opened, because the fields are expected to be filled on opening.
    ASSERT_EQ(mixer->setVolume(40), 0u);
    mixer->setProduct("Juice");
    CNwMixerDialog* dialog = open(*mixer);
    ASSERT_NE(dialog, nullptr);
    MixerPage* page = dialog->GetMixerAttrPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(shown(*page->edit(MixerPage::volumeId)), "40");
    // Neither the rate nor the batch amount is set here, so 1 and -1 are the defaults. The field
    // shows the -1 as stored and does not replace it with the volume of 40.
    EXPECT_EQ(shown(*page->edit(MixerPage::outflowRateId)), "1");
    EXPECT_EQ(shown(*page->edit(MixerPage::productAmountId)), "-1") << "the whole volume";
    EXPECT_EQ(shown(page->unit(MixerPage::productAmountId)), "l");
    EXPECT_EQ(shown(*page->edit(MixerPage::productId)), "Juice");
    // Nothing has flowed in yet: 0 of 40 litres gives 0.00%, and the amount and inflow are 0 with
    // their units.
    EXPECT_EQ(shown(page->value(MixerPage::currentFillLevelId)), "0.00%");
    EXPECT_EQ(shown(page->value(MixerPage::currentAmountId)), "0 l");
    EXPECT_EQ(shown(page->value(MixerPage::currentInflowRateId)), "0 l/s");
    // The blanks before and after the unit are part of the expected text, as the comparison is
    // exact.
    EXPECT_EQ(shown(dialog->GetFluidStatPage()->value(CFluidStat::throughput)), "0.00   l ");
}

TEST_F(FluidMixerDialogTest, EditsAppliedReachTheMixer) {
    // Gives the control path entered below a real method to name.
    addMethod("Ctl", "print \"x\"\n");
    CNwMixerDialog* dialog = open(*mixer);
    ASSERT_NE(dialog, nullptr);
    MixerPage* page = dialog->GetMixerAttrPage();
    DialogDriving::retype(*page->edit(MixerPage::volumeId), "20");
    DialogDriving::retype(*page->edit(MixerPage::outflowRateId), "3");
    DialogDriving::retype(*page->edit(MixerPage::productId), "Juice");
    // 5 lies below the new volume of 20 applied with it.
    DialogDriving::retype(*page->edit(MixerPage::productAmountId), "5");
    page->path(MixerPage::materialsTableId)->SetEditField(u"Materials");
    page->path(MixerPage::materialsTableId)->SetChangeFlag(true);
    EditPushChCtrl* control =
        dialog->GetMixerControlsPage()->path(CNwMixerControls::ingredientCompleteId);
    ASSERT_NE(control, nullptr);
    control->SetEditField(u"Ctl");
    control->SetChangeFlag(true);
    CTimes* times = dialog->GetTimesPage();
    // The time fields are written directly, so the flag has to be set by hand, unlike the retyped
    // fields above.
    times->processingTime.SetEditField(u"30");
    times->processingTime.SetChangeFlag(true);
    apply(*mixer);
    EXPECT_DOUBLE_EQ(mixer->volume(), 20);
    EXPECT_DOUBLE_EQ(mixer->flowRate(), 3);
    EXPECT_EQ(mixer->product(), "Juice");
    EXPECT_DOUBLE_EQ(mixer->productAmount(), 5);
    EXPECT_EQ(mixer->materialsTable()->getPath().value_or(""), "Materials");
    EXPECT_EQ(mixer->ingredientCompleteControl()->getPath().value_or(""), "Ctl");
    // The 30 entered must end the constant zero of the processing time, while the recovery time,
    // whose field was not touched, keeps it.
    EXPECT_FALSE(NwFluidObj::isConstantZero(mixer->procTime()));
    EXPECT_TRUE(NwFluidObj::isConstantZero(mixer->relaxTime())) << "left alone";
    EXPECT_EQ(shown(*page->edit(MixerPage::volumeId)), "20") << "filled again";
}

TEST_F(FluidMixerDialogTest, ANegativeBatchAmountIsRefusedWithItsMessageAndKept) {
    CNwMixerDialog* dialog = open(*mixer);
    ASSERT_NE(dialog, nullptr);
    MixerPage* page = dialog->GetMixerAttrPage();
    // This field lets the minus sign through, since -1 is a valid entry, so -5 reaches the mixer
    // and is refused only on apply.
    DialogDriving::retype(*page->edit(MixerPage::productAmountId), "-5");
    DialogDriving::retype(*page->edit(MixerPage::outflowRateId), "-2");
    EXPECT_EQ(shown(*page->edit(MixerPage::outflowRateId)), "2") << "no minus sign for a rate";
    // Created after the typing and before apply, which is the call that prints the message.
    ConsoleRecorder console;
    apply(*mixer);
    const std::vector<std::string> lines = console.lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Value is out of allowed range."), lines.end());
    // The default stays, as the refused value must not be stored even in part.
    EXPECT_DOUBLE_EQ(mixer->productAmount(), -1);
    // The rate typed alongside is still applied: one refused field does not hold back the others.
    EXPECT_DOUBLE_EQ(mixer->flowRate(), 2);
}

TEST_F(FluidMixerDialogTest, ADerivedMixerFollowsItsOriginUntilASettingIsItsOwn) {
    auto* derived = static_cast<NwMixer*>(mixer->cloneObject(NwObj::modeDerive));
    // The derived mixer gets its place and name in the model before its dialog is opened.
    place(derived, "Derived");
    CNwMixerDialog* dialog = open(*derived);
    ASSERT_NE(dialog, nullptr);
    MixerPage* page = dialog->GetMixerAttrPage();
    EXPECT_FALSE(page->edit(MixerPage::volumeId)->GetChangeFlag()) << "inherited";
    DialogDriving::retype(*page->edit(MixerPage::productId), "Tea");
    apply(*derived);
    EXPECT_EQ(derived->product(), "Tea");
    // Exactly one own setting may remain after the mask; a volume that became own by mistake would
    // show up here.
    EXPECT_EQ(derived->mixerFlags() & NwMixer::allLocal, NwMixer::productLocal);
    mixer->setProduct("Juice");
    // The origin changes only now, so the derived mixer's 8 can come from nothing but inheritance.
    ASSERT_EQ(mixer->setVolume(8), 0u);
    EXPECT_EQ(derived->product(), "Tea") << "its own product";
    EXPECT_DOUBLE_EQ(derived->volume(), 8) << "the inherited volume follows";

    // With the flag cleared, apply drops Tea, and the product becomes the origin's current Juice.
    page->edit(MixerPage::productId)->SetChangeFlag(false);
    apply(*derived);
    EXPECT_EQ(derived->product(), "Juice") << "inherited again";
    // No own setting is left, so the mixer follows its origin in full again.
    EXPECT_EQ(derived->mixerFlags() & NwMixer::allLocal, 0u);
}

} // namespace
