// The store's dialog through the core: its pages in order and colour, the rows it changes on the
// shared pages, the grid's columns, rows and height filled and applied, and a refused height
// kept out with its message.
#include "KorvantCore/blocks/Machine.h"
#include "KorvantCore/blocks/NW_Store.h"
#include "KorvantCore/carriers/ArrayCarrier.h"
#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/framework/EditChCtrl.h"
#include "KorvantUI/objectdialogs/CControls.h"
#include "KorvantUI/objectdialogs/CMachineDialog.h"
#include "KorvantUI/objectdialogs/CNw_StoreDialog.h"
#include "KorvantUI/objectdialogs/pages/CEnergy.h"
#include "KorvantUI/objectdialogs/pages/CMachineAttributes.h"
#include "KorvantUI/objectdialogs/pages/CTimes.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/objects/ui/DialogDriving.h"
#include "tests/KorvantCore/util/ConsoleRecorder.h"

#include <QTabBar>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using DialogDriving::apply;
using DialogDriving::retype;

class StoreDialogTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        store = add<NW_Store>("Store");
        dialog = dialogs.open<CNw_StoreDialog>(*store);
        ASSERT_NE(dialog, nullptr);
        page = dynamic_cast<CMachineAttributes*>(dialog->GetMatFlowPropPage());
        ASSERT_NE(page, nullptr);
    }
    void TearDown() override {
        dialogs.closeAll();
        ModelTest::TearDown();
    }
    ArrayCarrier& grid() { return static_cast<ArrayCarrier&>(*store->getCarrier()); }

    OpenedDialogs dialogs;
    NW_Store* store = nullptr;
    CNw_StoreDialog* dialog = nullptr;
    CMachineAttributes* page = nullptr;
};

TEST_F(StoreDialogTest, ListsItsPagesInOrderAndColourStacked) {
    std::vector<QString> titles;
    for (int index = 0; index < dialog->GetTabControl()->count(); ++index)
        titles.push_back(dialog->GetTabControl()->tabText(index));
    EXPECT_EQ(titles, (std::vector<QString>{"Attributes", "Times", "Failures", "Controls", "Exit",
                                            "Statistics", "Energy", "User-defined"}));
    EXPECT_EQ(dialog->GetTabControl()->tabTextColor(0), QColor(178, 0, 255));
    EXPECT_TRUE(dialog->windowTitle().contains("Store"));
}

TEST_F(StoreDialogTest, ShowsOnlyTheTimesAndPowerAStoreHas) {
    CTimes* times = dialog->GetTimesPage();
    ASSERT_NE(times, nullptr);
    EXPECT_TRUE(times->processingTime.isHidden());
    EXPECT_TRUE(times->setupTime.isHidden());
    for (int label : {CTimes::processingLabelId, CTimes::setupLabelId})
        EXPECT_TRUE(DialogTemplates::findControl(*times, label)->isHidden()) << label;
    EXPECT_FALSE(times->recoveryTime.isHidden());
    EXPECT_FALSE(times->cycleTime.isHidden());
    ASSERT_NE(dialog->GetControlsPage(), nullptr);
    EXPECT_TRUE(dialog->GetControlsPage()->isShown(CControls::beforeActionsId));
    CEnergy* energy = dialog->GetEnergyPage();
    ASSERT_NE(energy, nullptr);
    for (CEnergy::Field field : {CEnergy::settingUp, CEnergy::working})
        EXPECT_FALSE(energy->field(field).field().isEnabled()) << field;
}

TEST_F(StoreDialogTest, ShowsAndTakesTheColumnsRowsAndHeightOfItsGrid) {
    ASSERT_NE(page->zDimension(), nullptr);
    EXPECT_FALSE(page->zDimension()->isHidden());
    EXPECT_FALSE(
        DialogTemplates::findControl(*page, CMachineAttributes::zDimensionLabelId)->isHidden());
    EXPECT_EQ(page->xDimension()->GetEditFieldUtf8(), "2");
    EXPECT_EQ(page->yDimension()->GetEditFieldUtf8(), "2");
    EXPECT_EQ(page->zDimension()->GetEditFieldUtf8(), "1");

    retype(*page->xDimension(), "3");
    retype(*page->zDimension(), "4");
    apply(*dialog);
    EXPECT_EQ(grid().xDim(), 3u);
    EXPECT_EQ(grid().zDim(), 4);
    EXPECT_TRUE(grid().holdsZDim());
    EXPECT_EQ(grid().capacity(), 3 * 2 * 4);
    EXPECT_EQ(page->zDimension()->GetEditFieldUtf8(), "4");
}

TEST_F(StoreDialogTest, ARefusedHeightIsShownAndChangesNothing) {
    // The field takes digits only; none, zero and a height beyond the place limit are refused.
    for (const char16_t* typed : {u"0", u"", u"99999999999"}) {
        SCOPED_TRACE(QString::fromUtf16(typed).toStdString());
        page->zDimension()->SetEditField(typed);
        ConsoleRecorder console;
        apply(*dialog);
        EXPECT_FALSE(console.lines().empty()) << "the refusal is shown";
        EXPECT_EQ(grid().zDim(), 1);
        EXPECT_EQ(grid().capacity(), 4);
        EXPECT_EQ(page->zDimension()->GetEditFieldUtf8(), "1");
    }
}

TEST_F(StoreDialogTest, AMachineKeepsItsHeightOutOfItsDialog) {
    auto* machine = add<Machine>("Machine");
    auto* machineDialog = dialogs.open<CMachineDialog>(*machine);
    ASSERT_NE(machineDialog, nullptr);
    CMatFlowPropertyPage* machinePage = machineDialog->GetMatFlowPropPage();
    ASSERT_NE(machinePage, nullptr);
    ASSERT_NE(machinePage->zDimension(), nullptr);
    EXPECT_TRUE(machinePage->zDimension()->isHidden());
    machinePage->zDimension()->SetEditField(u"7");
    apply(*machineDialog);
    EXPECT_EQ(static_cast<ArrayCarrier&>(*machine->getCarrier()).zDim(), 1)
        << "a hidden height is no machine's setting";
}

} // namespace
