// A de-portioner's dialog through the core: its eight tabs, the set-up and recovery time and no
// exit rows on its Controls page, the rows of each source of a unit's fluid, its settings
// filled and applied, own or inherited, and a negative rate refused with its message.
#include "KorvantCore/fluids/ui/FluidDePortionerDialog.h"

#include "KorvantCore/fluids/MaterialsTable.h"
#include "KorvantCore/fluids/NwDePortioner.h"
#include "KorvantCore/lists/List.h"
#include "KorvantCore/objects/ui/ObjectDialogs.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantCore/util/ResMessage.h"
#include "KorvantUI/framework/ComboChCtrl.h"
#include "KorvantUI/framework/EditChCtrl.h"
#include "KorvantUI/framework/EditPushChCtrl.h"
#include "KorvantUI/objectdialogs/CControls.h"
#include "KorvantUI/objectdialogs/CNwDePortionerDialog.h"
#include "KorvantUI/objectdialogs/PageRows.h"
#include "KorvantUI/objectdialogs/pages/CNwDePortionerAttr.h"
#include "KorvantUI/objectdialogs/pages/CTimes.h"
#include "tests/KorvantCore/fluids/FluidModelFixture.h"
#include "tests/KorvantCore/fluids/ui/FluidDialogText.h"
#include "tests/KorvantCore/objects/ui/DialogDriving.h"
#include "tests/KorvantCore/util/ConsoleRecorder.h"

#include <QComboBox>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using DePortionerPage = CNwDePortionerAttr;

// Drives a de-portioner's dialog without a user: SetUp puts one de-portioner with known settings
// into the model, each test opens its dialog, changes fields on the attributes page and calls
// apply, then compares the object with what was entered. A field counts as edited only through its
// change flag, which retype leaves set and which must be set by hand after SetEditField or a
// selection made by code. Refusals are read from the console, so a recorder has to exist before
// apply. Dialogs opened through the shared holder stay open until TearDown.
class FluidDePortionerDialogTest : public FluidModelTest {
protected:
    void SetUp() override {
        FluidModelTest::SetUp();
        dePortioner = add<NwDePortioner>("Dp");
        dePortioner->setMaterialsTable(".Model.Materials");
        dePortioner->setMaterial("Water");
        // A result of 0 means the amount was taken. A fatal failure here makes gtest skip the test
        // body, so the tests can rely on 5 being set.
        ASSERT_EQ(dePortioner->setAmountPerMU(5), 0u);
    }
    void TearDown() override {
        // Closed before the base TearDown, so no dialog is still open on an object when the
        // fixture takes its own state down.
        dialogs.closeAll();
        FluidModelTest::TearDown();
    }

    CNwDePortionerDialog* open(NwDePortioner& object) {
        return dialogs.open<CNwDePortionerDialog>(object);
    }
    // Applies whatever the open dialog of this object holds. It takes the object, not the dialog,
    // so a dialog must have been opened for it first.
    static void apply(NwObj& object) { ObjectDialogs::invoke(object, -2); }

    NwDePortioner* dePortioner = nullptr;
    OpenedDialogs dialogs;
};

TEST_F(FluidDePortionerDialogTest, ItsPagesShowTheTimesAndControlsOfADePortioner) {
    CNwDePortionerDialog* dialog = open(*dePortioner);
    ASSERT_NE(dialog, nullptr);
    std::vector<std::string> titles;
    for (int index = 0; index < dialog->GetPageCount(); ++index)
        titles.push_back(dialog->GetPage(index)->windowTitle().toStdString());
    const std::vector<std::string> wanted = {"Attributes", "Times",       "Set-Up",
                                             "Failures",   "Controls",    "Statistics",
                                             "Importer",   "User-defined"};
    EXPECT_EQ(titles, wanted);
    CTimes* times = dialog->GetTimesPage();
    ASSERT_NE(times, nullptr);
    // A de-portioner has a recovery time but no processing time, so the shared Times page must
    // show the one row and hide the other.
    EXPECT_TRUE(PageRows::isShown(*times, CTimes::recoveryTimeId));
    EXPECT_FALSE(PageRows::isShown(*times, CTimes::processingTimeId));
    CControls* controls = dialog->GetControlsPage();
    ASSERT_NE(controls, nullptr);
    for (int hidden : {CControls::exitFrontId, CControls::exitRearId, CControls::exitControlOnceId})
        EXPECT_FALSE(PageRows::isShown(*controls, hidden)) << hidden;
}

TEST_F(FluidDePortionerDialogTest, EachSourceOfTheFluidShowsItsRows) {
    CNwDePortionerDialog* dialog = open(*dePortioner);
    ASSERT_NE(dialog, nullptr);
    DePortionerPage* page = dialog->GetDePortionerAttrPage();
    ASSERT_NE(page, nullptr);
    ComboChCtrl* source = page->list(DePortionerPage::fluidDependsOnId);
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->GetCount(), 3);
    const std::u16string names[] = {u"Own Settings", u"Mapping Table", u"MU Attributes"};
    for (long i = 0; i < 3; ++i) {
        // Reset for each entry: if GetLBText sets nothing, the comparison below sees an empty text
        // and fails, where building a string from null would be undefined.
        const char16_t* name = nullptr;
        source->GetLBText(i, name);
        EXPECT_EQ(std::u16string(name ? name : u""), names[i]);
    }
    // SetUp never chooses a source, so this is the default of a new de-portioner.
    EXPECT_EQ(source->GetCurSel(), 0) << "the de-portioner's own settings";
    // Rows that do not depend on the source and must stay visible through all three choices.
    const int always[] = {DePortionerPage::outflowRateId, DePortionerPage::fluidDependsOnId,
                          DePortionerPage::materialsTableId, DePortionerPage::currentAmountId,
                          DePortionerPage::currentOutflowRateId};
    // The order matters. Own settings are already selected when the dialog opens, and Qt reports
    // no index change when the same index is set again, so another source comes first. Own
    // settings come last because the checks after the loop need the material and amount rows
    // visible.
    const struct {
        int index;
        std::vector<int> shown;
        std::vector<int> hidden;
    } cases[] = {
        {DePortionerPage::mappingTable,
         {DePortionerPage::mappingTableId},
         {DePortionerPage::materialId, DePortionerPage::amountPerMUId,
          DePortionerPage::materialAttributeId, DePortionerPage::amountAttributeId}},
        {DePortionerPage::unitAttributes,
         {DePortionerPage::materialAttributeId, DePortionerPage::amountAttributeId},
         {DePortionerPage::materialId, DePortionerPage::amountPerMUId,
          DePortionerPage::mappingTableId}},
        {DePortionerPage::ownSettings,
         {DePortionerPage::materialId, DePortionerPage::amountPerMUId},
         {DePortionerPage::materialAttributeId, DePortionerPage::amountAttributeId,
          DePortionerPage::mappingTableId}},
    };
    // Hidden rows are checked as well as shown ones, so a row left over from the choice before
    // fails: going from the mapping table to the unit attributes, for example, must take the
    // mapping table row away again.
    for (const auto& c : cases) {
        source->list().setCurrentIndex(c.index);
        for (int id : always)
            EXPECT_TRUE(page->isShown(id)) << c.index << " " << id;
        for (int id : c.shown)
            EXPECT_TRUE(page->isShown(id)) << c.index << " " << id;
        for (int id : c.hidden)
            EXPECT_FALSE(page->isShown(id)) << c.index << " " << id;
    }
    // Each source's material and amount stand on the same lines.
    EXPECT_EQ(page->caption(DePortionerPage::materialAttributeId)->y(),
              page->caption(DePortionerPage::materialId)->y());
    EXPECT_EQ(page->edit(DePortionerPage::amountAttributeId)->y(),
              page->edit(DePortionerPage::amountPerMUId)->y());
    EXPECT_EQ(shown(page->caption(DePortionerPage::materialId)), "Material:");
    EXPECT_EQ(shown(page->caption(DePortionerPage::amountPerMUId)), "Amount per MU:");
    // isVisibleTo asks whether the label would show if the page did, so the check holds even when
    // the page itself is not on screen.
    EXPECT_TRUE(page->unit(DePortionerPage::amountPerMUId)->isVisibleTo(page));
    EXPECT_FALSE(page->isShown(DePortionerPage::currentEmptyingTimeId));
}

TEST_F(FluidDePortionerDialogTest, EditsAppliedReachTheDePortioner) {
    // Created empty, so any header found in it later was written by applying the dialog.
    auto* mapping = add<NwList2D>("Mapping");
    CNwDePortionerDialog* dialog = open(*dePortioner);
    ASSERT_NE(dialog, nullptr);
    DePortionerPage* page = dialog->GetDePortionerAttrPage();
    EXPECT_EQ(shown(*page->edit(DePortionerPage::materialId)), "Water");
    EXPECT_EQ(shown(*page->edit(DePortionerPage::amountPerMUId)), "5");
    DialogDriving::retype(*page->edit(DePortionerPage::outflowRateId), "2.5");
    page->list(DePortionerPage::fluidDependsOnId)
        ->list()
        .setCurrentIndex(DePortionerPage::mappingTable);
    // The index was set by code, so the field is marked as changed by hand; the path below needs
    // the same.
    page->list(DePortionerPage::fluidDependsOnId)->SetChangeFlag(true);
    page->path(DePortionerPage::mappingTableId)->SetEditField(u"Mapping");
    page->path(DePortionerPage::mappingTableId)->SetChangeFlag(true);
    apply(*dePortioner);
    EXPECT_DOUBLE_EQ(dePortioner->outflowRateSetting(), 2.5);
    EXPECT_EQ(dePortioner->mode(), NwDePortioner::mappingTable);
    // value_or turns a missing path into an empty text, which fails the comparison instead of
    // reading an empty optional.
    EXPECT_EQ(dePortioner->mappingTablePath()->getPath().value_or(""), "Mapping");
    TransientObject header;
    mapping->list()->getCell(1, 0, header);
    // Fatal, because getString below is only meaningful once the cell is known to hold a string.
    ASSERT_EQ(header.getKind(), TransientObject::kindString) << "the empty table took the layout";
    EXPECT_STREQ(header.getString(), "MU Name");
    EXPECT_TRUE(page->isShown(DePortionerPage::mappingTableId)) << "filled again";
}

TEST_F(FluidDePortionerDialogTest, AMappingTableThatIsNoTableIsReported) {
    CNwDePortionerDialog* dialog = open(*dePortioner);
    ASSERT_NE(dialog, nullptr);
    DePortionerPage* page = dialog->GetDePortionerAttrPage();
    page->list(DePortionerPage::fluidDependsOnId)
        ->list()
        .setCurrentIndex(DePortionerPage::mappingTable);
    page->list(DePortionerPage::fluidDependsOnId)->SetChangeFlag(true);
    // This test adds no table of that name; the path has to lead to something that is not a table
    // for the message to appear.
    page->path(DePortionerPage::mappingTableId)->SetEditField(u"Clock");
    page->path(DePortionerPage::mappingTableId)->SetChangeFlag(true);
    ConsoleRecorder console;
    apply(*dePortioner);
    // The expected text is loaded through the same message id, so rewording the resource does not
    // break the test.
    const std::string message =
        ResMessage::loadUtf8(MaterialsTable::notATableObjectMessage).formatUtf8();
    const std::vector<std::string> lines = console.lines();
    // Searched for among all lines, since other output may stand before or after it.
    EXPECT_NE(std::find(lines.begin(), lines.end(), message), lines.end()) << message;
}

TEST_F(FluidDePortionerDialogTest, ANegativeRateIsRefusedWithItsMessageAndKept) {
    CNwDePortionerDialog* dialog = open(*dePortioner);
    ASSERT_NE(dialog, nullptr);
    EditChCtrl* rate = dialog->GetDePortionerAttrPage()->edit(DePortionerPage::outflowRateId);
    // Written straight into the field instead of typed: a field may drop a typed minus sign, as
    // the mixer's rate field does, and then 3 would be applied and nothing refused.
    rate->SetEditField(u"-3");
    rate->SetChangeFlag(true);
    ConsoleRecorder console;
    apply(*dePortioner);
    const std::vector<std::string> lines = console.lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Negative values are not allowed."),
              lines.end());
    // No test step sets the rate before, so 1 is the default that the refused -3 must leave in
    // place.
    EXPECT_DOUBLE_EQ(dePortioner->outflowRateSetting(), 1);
}

TEST_F(FluidDePortionerDialogTest, ADerivedDePortionerFollowsItsOriginUntilASettingIsItsOwn) {
    auto* derived = static_cast<NwDePortioner*>(dePortioner->cloneObject(NwObj::modeDerive));
    place(derived, "Derived");
    CNwDePortionerDialog* dialog = open(*derived);
    ASSERT_NE(dialog, nullptr);
    DePortionerPage* page = dialog->GetDePortionerAttrPage();
    EXPECT_FALSE(page->edit(DePortionerPage::materialId)->GetChangeFlag()) << "inherited";
    DialogDriving::retype(*page->edit(DePortionerPage::materialId), "Oil");
    apply(*derived);
    EXPECT_EQ(derived->material(), "Oil");
    // The mask keeps only the bits for own settings. Comparing for equality, not testing one bit,
    // proves that applying made the material own and nothing else.
    EXPECT_EQ(derived->flags() & NwDePortioner::ownAll, NwDePortioner::ownMaterial);
    dePortioner->setMaterial("Milk");
    // The origin changes after the derived object got its own material, so one call to each setter
    // shows both cases: Oil stays, while the amount goes from 5 to 8.
    ASSERT_EQ(dePortioner->setAmountPerMU(8), 0u);
    EXPECT_EQ(derived->material(), "Oil") << "its own material";
    EXPECT_DOUBLE_EQ(derived->amountPerMU(), 8) << "the inherited amount follows";

    // Clearing the flag and applying gives the setting back to the origin. The value must become
    // Milk, set on the origin in the meantime, not the Water it had when derived.
    page->edit(DePortionerPage::materialId)->SetChangeFlag(false);
    apply(*derived);
    EXPECT_EQ(derived->material(), "Milk") << "inherited again";
    EXPECT_EQ(derived->flags() & NwDePortioner::ownAll, 0u);
}

} // namespace
