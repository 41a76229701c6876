// A portioner's dialog through the core: its eight tabs, the set-up and recovery time on its
// Times page and no pull on its Controls page, its own settings and the portion in the making
// filled, applied, own or inherited, a refused amount kept with its message, and the
// station's pages reaching its carrier.
#include "KorvantCore/fluids/ui/FluidPortionerDialog.h"

#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/fluids/NwPortioner.h"
#include "KorvantCore/fluids/ui/FluidFigures.h"
#include "KorvantCore/fluids/ui/FluidObjDialog.h"
#include "KorvantCore/objects/ui/ObjectDialogs.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantCore/util/ResMessage.h"
#include "KorvantUI/framework/CheckChCtrl.h"
#include "KorvantUI/framework/EditChCtrl.h"
#include "KorvantUI/framework/EditPushChCtrl.h"
#include "KorvantUI/objectdialogs/CControls.h"
#include "KorvantUI/objectdialogs/CNwPortionerDialog.h"
#include "KorvantUI/objectdialogs/PageRows.h"
#include "KorvantUI/objectdialogs/pages/CNwPortionerAttr.h"
#include "KorvantUI/objectdialogs/pages/CTimes.h"
#include "tests/KorvantCore/fluids/FluidModelFixture.h"
#include "tests/KorvantCore/fluids/ui/FluidDialogText.h"
#include "tests/KorvantCore/objects/ui/DialogDriving.h"
#include "tests/KorvantCore/util/ConsoleRecorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using PortionerPage = CNwPortionerAttr;

// Builds one line for the tests here: a source giving 1 l/s of water, a pipe, and the portioner
// the dialogs are opened on, with nothing connected behind it.
class FluidPortionerDialogTest : public FluidModelTest {
protected:
    // The base set-up comes first because the blocks go into its model and its `part` is read
    // below. A fatal failure in here makes GoogleTest skip the test body, while TearDown still
    // runs.
    void SetUp() override {
        FluidModelTest::SetUp();
        source = addSource("Src", "Water", 1);
        pipe = add<NwPipe>("P1");
        portioner = add<NwPortioner>("Po");
        // The setter answers 0 when it takes the value. The 5 l set here are what later tests read
        // back as the untouched amount.
        ASSERT_EQ(portioner->setAmountPerMU(5), 0u);
        portioner->setMUPath(part->getPath()->c_str());
        connect(source, pipe);
        connect(pipe, portioner);
    }
    // Dialogs go before the base tear-down, so that no window is still open on a block when the
    // fixture gives up its model.
    void TearDown() override {
        dialogs.closeAll();
        FluidModelTest::TearDown();
    }

    CNwPortionerDialog* open(NwPortioner& object) {
        return dialogs.open<CNwPortionerDialog>(object);
    }
    // Sends action -2 to the object instead of pressing a button. The tests rely on it to carry
    // the open dialog's edits into the object and to fill the window again before it returns.
    static void apply(NwObj& object) { ObjectDialogs::invoke(object, -2); }

    NwPortioner* portioner = nullptr;
    OpenedDialogs dialogs;
};

TEST_F(FluidPortionerDialogTest, ItsPagesShowTheTimesAndControlsOfAPortioner) {
    CNwPortionerDialog* dialog = open(*portioner);
    ASSERT_NE(dialog, nullptr);
    std::vector<std::string> titles;
    for (int index = 0; index < dialog->GetPageCount(); ++index)
        titles.push_back(dialog->GetPage(index)->windowTitle().toStdString());
    // The whole list is compared, so a missing tab, an extra one or two in the wrong order all
    // fail the test.
    const std::vector<std::string> wanted = {"Attributes", "Times",       "Failures",
                                             "Controls",   "Exit",        "Statistics",
                                             "Importer",   "User-defined"};
    EXPECT_EQ(titles, wanted);
    CTimes* times = dialog->GetTimesPage();
    ASSERT_NE(times, nullptr);
    for (int shown : {CTimes::setupTimeId, CTimes::recoveryTimeId})
        EXPECT_TRUE(PageRows::isShown(*times, shown)) << shown;
    for (int hidden : {CTimes::processingTimeId, CTimes::cycleTimeId, CTimes::recoveryStartId})
        EXPECT_FALSE(PageRows::isShown(*times, hidden)) << hidden;
    CControls* controls = dialog->GetControlsPage();
    ASSERT_NE(controls, nullptr);
    // The field and its label are separate controls. Hiding one would leave the other standing on
    // the page, so both are asked.
    EXPECT_FALSE(controls->isShown(CControls::pullId));
    EXPECT_FALSE(PageRows::isShown(*controls, CControls::pullLabelId));
    EXPECT_FALSE(dialog->GetPortionerAttrPage()->isShown(PortionerPage::currentFillingTimeId));
}

TEST_F(FluidPortionerDialogTest, TheAttributesShowItsSettingsAndThePortionInTheMaking) {
    // The run is short on purpose: at 1 l/s the 5 l of a portion are not yet together, so the
    // dialog opens on one still being filled.
    run(2);
    CNwPortionerDialog* dialog = open(*portioner);
    ASSERT_NE(dialog, nullptr);
    PortionerPage* page = dialog->GetPortionerAttrPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(shown(*page->edit(PortionerPage::amountPerMUId)), "5");
    EXPECT_EQ(shown(page->unit(PortionerPage::amountPerMUId)), "l");
    // The fixture sets no predecessor, so the 1 is what a new portioner starts with.
    EXPECT_EQ(shown(*page->edit(PortionerPage::predecessorId)), "1");
    EXPECT_EQ(shown(*page->path(PortionerPage::muId)), part->getPath().value_or(""));
    EXPECT_EQ(shown(page->value(PortionerPage::currentInflowRateId)), "1 l/s");
    EXPECT_EQ(shown(page->value(PortionerPage::currentMaterialId)), "Water");
    // The expected text is made from the portioner's own amount. This proves that page and block
    // agree, not how much the run delivered.
    EXPECT_EQ(shown(page->value(PortionerPage::currentAmountId)),
              FluidFigures::numberText(portioner->currentAmount(), "l").toStdString());
}

TEST_F(FluidPortionerDialogTest, EditsAppliedReachThePortionerAndItsStation) {
    CNwPortionerDialog* dialog = open(*portioner);
    ASSERT_NE(dialog, nullptr);
    PortionerPage* page = dialog->GetPortionerAttrPage();
    DialogDriving::retype(*page->edit(PortionerPage::amountPerMUId), "2.5");
    DialogDriving::retype(*page->edit(PortionerPage::predecessorId), "2");
    // The first argument is the tick, the second the change flag that makes the setting the
    // object's own. Without the flag the tick would not be applied.
    dialog->entranceLocked()->WriteChBox(true, true);
    apply(*portioner);
    EXPECT_DOUBLE_EQ(portioner->amountPerMU(), 2.5);
    EXPECT_EQ(portioner->predecessorNumber(), 2);
    // The entrance lock is held by the station's carrier, not by the portioner, so it is read
    // there. The cast is unchecked and needs the carrier to be a MatCarrier.
    auto* carrier = static_cast<MatCarrier*>(portioner->getCarrier());
    EXPECT_TRUE(carrier->flagSetting(MatCarrier::FlagSetting::entranceLocked));
    EXPECT_EQ(shown(*page->edit(PortionerPage::amountPerMUId)), "2.5") << "filled again";
}

TEST_F(FluidPortionerDialogTest, AnAmountOfNothingIsRefusedWithItsMessageAndKept) {
    CNwPortionerDialog* dialog = open(*portioner);
    ASSERT_NE(dialog, nullptr);
    DialogDriving::retype(*dialog->GetPortionerAttrPage()->edit(PortionerPage::amountPerMUId), "0");
    // Created after the dialog is open and the text is typed, so that the lines searched below
    // come from applying.
    ConsoleRecorder console;
    apply(*portioner);
    // The text is loaded by its message number, so rewording the resource does not break the test.
    const std::string message = ResMessage::loadUtf8(NwPortioner::notPositiveMessage).formatUtf8();
    const std::vector<std::string> lines = console.lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), message), lines.end()) << message;
    EXPECT_DOUBLE_EQ(portioner->amountPerMU(), 5);
}

TEST_F(FluidPortionerDialogTest, ADerivedPortionerFollowsItsOriginUntilASettingIsItsOwn) {
    auto* derived = static_cast<NwPortioner*>(portioner->cloneObject(NwObj::modeDerive));
    place(derived, "Derived");
    CNwPortionerDialog* dialog = open(*derived);
    ASSERT_NE(dialog, nullptr);
    PortionerPage* page = dialog->GetPortionerAttrPage();
    // A cleared change flag marks a value that comes from the origin.
    EXPECT_FALSE(page->edit(PortionerPage::amountPerMUId)->GetChangeFlag()) << "inherited";
    DialogDriving::retype(*page->edit(PortionerPage::amountPerMUId), "7");
    apply(*derived);
    EXPECT_DOUBLE_EQ(derived->amountPerMU(), 7);
    // The origin now moves away from the derived block in both settings: 5 to 9 for the amount,
    // where the derived one has its own 7, and 1 to 3 for the predecessor, which was never
    // flagged.
    ASSERT_EQ(portioner->setAmountPerMU(9), 0u);
    portioner->setPredecessorNumber(3);
    EXPECT_DOUBLE_EQ(derived->amountPerMU(), 7) << "its own amount";
    EXPECT_EQ(derived->predecessorNumber(), 3) << "the inherited predecessor follows";

    // Clearing the flag is what gives the setting back. Applying then ignores the field's text and
    // drops the ownAmount bit, so the origin's 9 shows through.
    page->edit(PortionerPage::amountPerMUId)->SetChangeFlag(false);
    apply(*derived);
    EXPECT_DOUBLE_EQ(derived->amountPerMU(), 9) << "inherited again";
    EXPECT_FALSE(derived->flags() & NwPortioner::ownAmount);
}

} // namespace
