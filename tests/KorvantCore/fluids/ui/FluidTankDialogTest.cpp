// A tank's dialog through the core: its tabs, the set-up time alone on its Times page, its
// Statistics rows, what it holds and its rates filled from a run, its volume and outflow rate
// applied, own or inherited, a volume below the content refused with its message, and its
// sensors behind "Sensors".
#include "KorvantCore/fluids/ui/FluidTankDialog.h"

#include "KorvantCore/events/DistributedTime.h"
#include "KorvantCore/fluids/FluidSensorListEditor.h"
#include "KorvantCore/fluids/ui/FluidFigures.h"
#include "KorvantCore/fluids/ui/FluidObjDialog.h"
#include "KorvantCore/methods/Method.h"
#include "KorvantCore/objects/ui/ObjectDialogs.h"
#include "KorvantUI/framework/ComboEditChCtrl.h"
#include "KorvantUI/framework/EditChCtrl.h"
#include "KorvantUI/objectdialogs/CNwTankDialog.h"
#include "KorvantUI/objectdialogs/PageRows.h"
#include "KorvantUI/objectdialogs/pages/CFluidStat.h"
#include "KorvantUI/objectdialogs/pages/CNwTankAttr.h"
#include "KorvantUI/objectdialogs/pages/CTimes.h"
#include "tests/KorvantCore/fluids/TankModelFixture.h"
#include "tests/KorvantCore/fluids/ui/FluidDialogText.h"
#include "tests/KorvantCore/objects/ui/DialogDriving.h"
#include "tests/KorvantCore/util/ConsoleRecorder.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using TankPage = CNwTankAttr;

// Leaves building the line to the tests, because they need different volumes and rates and the
// test of the figures needs no tank at all.
class FluidTankDialogTest : public TankTest {
protected:
    void TearDown() override {
        // The test of the figures builds no tank, so there may be no sensor list to close.
        if (tank)
            FluidSensorListEditor::closeFor(tank->sensors());
        dialogs.closeAll();
        // Windows closed above may be waiting for deleteLater. They are destroyed here, before the
        // base tear-down, as no event loop would do it in between.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        TankTest::TearDown();
    }

    CNwTankDialog* open(NwTank& object) { return dialogs.open<CNwTankDialog>(object); }
    static void apply(NwObj& object) { ObjectDialogs::invoke(object, -2); }

    OpenedDialogs dialogs;
};

TEST_F(FluidTankDialogTest, ItsPagesLeaveOnlyTheSetUpTimeAndShowItsStatisticsRows) {
    buildTankLine();
    CNwTankDialog* dialog = open(*tank);
    ASSERT_NE(dialog, nullptr);
    const std::vector<std::string> inOrder = {"Attributes", "Times",    "Failures",
                                              "Statistics", "Importer", "User-defined"};
    std::vector<std::string> pageTitles;
    for (int index = 0; index < dialog->GetPageCount(); ++index)
        pageTitles.push_back(dialog->GetPage(index)->windowTitle().toStdString());
    EXPECT_EQ(pageTitles, inOrder);
    EXPECT_NE(dialog->entranceLocked(), nullptr);
    EXPECT_NE(dialog->exitLocked(), nullptr);

    CTimes* times = dialog->GetTimesPage();
    ASSERT_NE(times, nullptr);
    // Each time has a field and a label of its own, so both are asked here and in the loop below.
    // A label left behind would stand beside an empty place.
    EXPECT_TRUE(PageRows::isShown(*times, CTimes::setupTimeId));
    EXPECT_TRUE(PageRows::isShown(*times, CTimes::setupLabelId));
    for (int hidden : {CTimes::processingTimeId, CTimes::processingLabelId, CTimes::cycleTimeId,
                       CTimes::cycleLabelId, CTimes::recoveryTimeId, CTimes::recoveryLabelId,
                       CTimes::recoveryStartId, CTimes::recoveryStartLabelId})
        EXPECT_FALSE(PageRows::isShown(*times, hidden)) << hidden;

    CFluidStat* statistics = dialog->GetFluidStatPage();
    ASSERT_NE(statistics, nullptr);
    // The loop variable hides the helper function shown() inside this loop, so the helper cannot
    // be called there.
    for (CFluidStat::Value shown : {CFluidStat::throughput, CFluidStat::relOccupation,
                                    CFluidStat::relEmpty, CFluidStat::relFull})
        EXPECT_TRUE(statistics->isRowShown(shown)) << shown;
    for (CFluidStat::Value hidden : {CFluidStat::amount, CFluidStat::maxFlowRate})
        EXPECT_FALSE(statistics->isRowShown(hidden)) << hidden;
    // For a tank, blocked and working are greyed while waiting stays enabled.
    EXPECT_FALSE(statistics->value(CFluidStat::blocked)->isEnabled());
    EXPECT_FALSE(statistics->value(CFluidStat::working)->isEnabled());
    EXPECT_TRUE(statistics->value(CFluidStat::waiting)->isEnabled());
}

TEST_F(FluidTankDialogTest, TheAttributesShowWhatTheTankHoldsAndItsRatesNow) {
    // The arguments are volume, outflow rate and inflow rate. With 2 l/s in and 1 l/s out the tank
    // gains 1 l/s, so after the run it holds something and is still below its 10 l.
    buildTankLine(10, 1, 2);
    run(3);
    CNwTankDialog* dialog = open(*tank);
    ASSERT_NE(dialog, nullptr);
    TankPage* page = dialog->GetTankAttrPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(shown(*page->edit(TankPage::volumeId)), "10");
    EXPECT_EQ(shown(page->unit(TankPage::volumeId)), "l");
    EXPECT_EQ(shown(*page->edit(TankPage::outflowRateId)), "1");
    EXPECT_EQ(shown(page->value(TankPage::currentMaterialId)), "Water");
    EXPECT_EQ(shown(page->value(TankPage::currentInflowRateId)), "2.000 l/s");
    EXPECT_EQ(shown(page->value(TankPage::currentOutflowRateId)), "1.000 l/s");
    const double amount = tank->currentAmount();
    // An empty tank could match a page that was never filled, so the content has to be above zero
    // for the two comparisons below to mean something.
    EXPECT_GT(amount, 0);
    EXPECT_EQ(shown(page->value(TankPage::currentAmountId)), FluidFigures::figure(amount) + " l");
    char level[32];
    // The fraction becomes a percentage with two decimals, so 0.25 is expected as "25.00%". The
    // doubled percent sign prints a single one, and the buffer has ample room for values up to
    // 100.
    std::snprintf(level, sizeof level, "%.2f%%", tank->fillFraction() * 100);
    EXPECT_EQ(shown(page->value(TankPage::currentFillLevelId)), level);
    EXPECT_EQ(page->button(TankPage::sensorsId)->text(), "Sensors (0)");
}

// Calls the formatting directly, with no dialog or tank. Above a thousandth, 0.0015 is rounded to
// "0.002" and 2 padded to "2.000", while 0.0005 keeps all its digits. A negative value is not
// above a thousandth either, so -3.5 stays as it is, and 3e9 is written out in full without
// decimals or an exponent.
TEST_F(FluidTankDialogTest, FiguresShowThreeDecimalsAboveAThousandthAndOtherwiseAllDigits) {
    const struct {
        double value;
        const char* shown;
    } cases[] = {
        {0, "0"},           {0.0005, "0.0005"}, {0.0015, "0.002"},   {2, "2.000"},
        {1.23456, "1.235"}, {-3.5, "-3.5"},     {3e9, "3000000000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FluidFigures::figure(c.value), c.shown) << c.value;
}

TEST_F(FluidTankDialogTest, VolumeAndRateAppliedAreTheTanksOwnAndFollowTheOriginOtherwise) {
    buildTankLine();
    auto* derived = static_cast<NwTank*>(tank->cloneObject(NwObj::modeDerive));
    place(derived, "Derived");
    CNwTankDialog* dialog = open(*derived);
    ASSERT_NE(dialog, nullptr);
    TankPage* page = dialog->GetTankAttrPage();
    EXPECT_FALSE(page->edit(TankPage::volumeId)->GetChangeFlag()) << "inherited";
    DialogDriving::retype(*page->edit(TankPage::volumeId), "25");
    apply(*derived);
    EXPECT_DOUBLE_EQ(derived->volume(), 25);
    EXPECT_TRUE(derived->tankFlags() & NwTank::volumeLocal);
    // The volume alone was edited, so applying the page left the rate inherited and the origin's
    // new 4 shows in the derived tank.
    ASSERT_EQ(tank->setOutflowRate(4), 0u);
    EXPECT_DOUBLE_EQ(derived->flowRate(), 4) << "the inherited rate follows";

    // With the flag down the 25 in the field no longer counts, and apply clears the volumeLocal
    // bit.
    page->edit(TankPage::volumeId)->SetChangeFlag(false);
    apply(*derived);
    // Compared with the origin's volume instead of a number, so the test does not depend on the
    // size buildTankLine chooses.
    EXPECT_DOUBLE_EQ(derived->volume(), tank->volume()) << "inherited again";
    EXPECT_FALSE(derived->tankFlags() & NwTank::volumeLocal);
}

TEST_F(FluidTankDialogTest, AVolumeBelowTheContentIsRefusedWithItsMessageAndKeptAsItWas) {
    buildTankLine(10, 1, 2);
    run(5);
    // The refusal needs a content above the volume typed below. Were the tank emptier than 1 l,
    // the new volume would be valid and the test would prove nothing.
    ASSERT_GT(tank->currentAmount(), 2);
    CNwTankDialog* dialog = open(*tank);
    ASSERT_NE(dialog, nullptr);
    DialogDriving::retype(*dialog->GetTankAttrPage()->edit(TankPage::volumeId), "1");
    ConsoleRecorder console;
    apply(*tank);
    const std::vector<std::string> lines = console.lines();
    // Has to be fatal, because front() on an empty vector is undefined.
    ASSERT_FALSE(lines.empty());
    // Looks for a part of the message in the first line, so the refusal must come before any other
    // output.
    EXPECT_NE(lines.front().find("must not be smaller than the quantity"), std::string::npos)
        << lines.front();
    EXPECT_NE(lines.front().find(".Model.T"), std::string::npos) << "names the tank";
    EXPECT_DOUBLE_EQ(tank->volume(), 10);
    // The page is filled again after the refusal, so the typed 1 gives way to the volume still in
    // force. The sensor window, by contrast, keeps a refused text.
    EXPECT_EQ(shown(*dialog->GetTankAttrPage()->edit(TankPage::volumeId)), "10") << "shown again";
}

TEST_F(FluidTankDialogTest, ANegativeOutflowRateCannotBeTyped) {
    buildTankLine();
    CNwTankDialog* dialog = open(*tank);
    ASSERT_NE(dialog, nullptr);
    EditChCtrl* rate = dialog->GetTankAttrPage()->edit(TankPage::outflowRateId);
    // The field drops the minus sign while the text is typed. What remains is a valid 3, which
    // apply takes as the new rate without complaint.
    DialogDriving::retype(*rate, "-3");
    EXPECT_EQ(shown(*rate), "3");
    apply(*tank);
    EXPECT_DOUBLE_EQ(tank->flowRate(), 3);
}

TEST_F(FluidTankDialogTest, TheSetUpTimeAppliedIsTheTanksOwn) {
    buildTankLine();
    CNwTankDialog* dialog = open(*tank);
    ASSERT_NE(dialog, nullptr);
    CTimes* times = dialog->GetTimesPage();
    ASSERT_NE(times, nullptr);
    times->setupTime.SetEditField(u"12");
    // The text is set from code, so the flag has to be raised as well for apply to take the time
    // as the tank's own.
    times->setupTime.SetChangeFlag(true);
    apply(*tank);
    EXPECT_TRUE(tank->setupTime().ownsGenerator());
    // Owning a generator is not enough: it must also stand for the 12 typed above and not for a
    // time that is constantly zero.
    EXPECT_FALSE(NwFluidObj::isConstantZero(tank->setupTime()));
}

TEST_F(FluidTankDialogTest, SensorsOpensTheListAndItsCountIsShownWhenTheListCloses) {
    buildTankLine();
    Method* control = addMethod("Ctl", "print \"x\"\n");
    CNwTankDialog* dialog = open(*tank);
    ASSERT_NE(dialog, nullptr);
    QAbstractButton* sensors = dialog->GetTankAttrPage()->button(TankPage::sensorsId);
    ASSERT_NE(sensors, nullptr);
    const std::size_t lists = FluidSensorListEditor::openCount();
    sensors->click();
    EXPECT_EQ(FluidSensorListEditor::openCount(), lists + 1);
    // Created while the list is open, so the number on the button is out of date until the list
    // closes.
    createSensor(*tank, 0.5, *control, true, false);
    // Asks for the list of the same sensors again to reach its editor, then closes it through the
    // editor's own close action. That is the step after which the button must count anew, from 0
    // to 1.
    FluidSensorListEditor::open(tank->sensors())
        .onDialogAction(FluidSensorListEditor::actionClose, -1);
    EXPECT_EQ(sensors->text(), "Sensors (1)");
}

} // namespace
