// The chart's statistics wizard command opens "Statistics Wizard" with the chart's set-up; OK
// makes the choice the chart's and fills its channels, Cancel leaves the chart as it was.
#include "KorvantCore/displays/ui/StatisticsWizardUI.h"

#include "KorvantCore/blocks/Buffer.h"
#include "KorvantCore/blocks/Place.h"
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/displays/NwChart.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantUI/tooldialogs/CStatisticsWizardDialog.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using Wizard = CStatisticsWizardDialog;

// Runs the statistics wizard from a chart's menu command and checks which classes, options and
// input channels the chart has afterwards. The model holds two places that gather statistics,
// "Drill" and "Lathe", and a buffer, so the channels show which classes were chosen. The command
// does not return while the wizard is open, so runWizard queues the clicks beforehand and checks
// the chart's state after it returns. The helpers work on whatever chart the member points to,
// which one test switches to a derived chart.
class StatisticsWizardUITest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        chart = add<NwChart>("Chart");
        for (const char* name : {"Drill", "Lathe"})
            MatCarrier::carrierOf(add<Place>(name))->setStatistics(true, true);
        add<Buffer>("Store");
    }
    void TearDown() override {
        // Closes the window of the current chart while the chart still exists.
        chart->closeChartWindow();
        ModelTest::TearDown();
    }
    // Runs the command, doing `act` in the open wizard, then pressing OK or Cancel.
    void runWizard(const std::function<void(Wizard&)>& act, bool ok) {
        bool shown = false;
        // The timer fires inside the wizard's own event loop. Capturing by reference holds because
        // the command returns only after the dialog is closed.
        QTimer::singleShot(0, [&] {
            auto* dialog = dynamic_cast<Wizard*>(CBaseDialog::lastModalDialog());
            ASSERT_NE(dialog, nullptr);
            shown = true;
            act(*dialog);
            QTest::mouseClick(dialog->control(ok ? Wizard::okId : Wizard::cancelId),
                              Qt::LeftButton);
        });
        EXPECT_TRUE(chart->handleMenuCommand(NwChart::statisticsWizardCommand));
        // Catches a command that returns without a wizard, in which case the action never ran.
        EXPECT_TRUE(shown);
    }
    static QCheckBox* box(Wizard& dialog, int id) {
        return static_cast<QCheckBox*>(dialog.control(id));
    }
    static void click(QCheckBox* target) {
        // Aims 6 pixels from the left edge, at the box itself: the widget may be wider than its
        // label, and a click beyond the label does not toggle it.
        QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(6, target->height() / 2));
    }
    std::string cell(std::int32_t column, std::int32_t row) const {
        TransientObject value;
        chart->inputChannels()->getCell(column, row, value);
        // Gives an empty text for a cell that holds no string or a null one, as std::string must
        // not be built from null.
        return value.getKind() == TransientObject::kindString && value.getString()
                   ? value.getString()
                   : std::string();
    }

    NwChart* chart = nullptr;
};

TEST_F(StatisticsWizardUITest, OkMakesTheChosenClassesTheChartsAndFillsItsChannels) {
    runWizard(
        [](Wizard& dialog) {
            // A new chart takes every class.
            EXPECT_TRUE(box(dialog, 2601)->isChecked());
            EXPECT_EQ(box(dialog, 2601)->text(), "SingleProc");
            EXPECT_EQ(box(dialog, 2605)->text(), "Buffer");
            EXPECT_FALSE(dialog.inheritButton().GetCheck()) << "a new chart owns its set-up";
            // Every class starts ticked, so one click on each shown box but 2601 leaves the places
            // alone.
            for (int id : Wizard::classBoxIds)
                if (id != 2601 && id != Wizard::hiddenClassBoxId)
                    click(box(dialog, id));
            click(box(dialog, Wizard::reapplyAtInitId));
        },
        true);
    // The mask keeps the low 18 bits; of these, bit 0 remains.
    EXPECT_EQ(chart->statisticsClasses() & 0x3FFFF, 1) << "the place alone of the shown classes";
    EXPECT_TRUE(chart->statisticsOptions() & NwChart::reApplyStatisticsBit);
    // One column for each place, "Drill" and "Lathe"; the buffer has none, its class being
    // unticked.
    EXPECT_EQ(chart->inputChannels()->lastUsedColumn(), 2);
    EXPECT_EQ(cell(1, 0), "Drill");
    EXPECT_EQ(cell(2, 2), "Lathe.StatSetupPortion");
    EXPECT_TRUE(chart->hasWindow()) << "the chart shows what it now collects";
}

TEST_F(StatisticsWizardUITest, CancelKeepsTheSettingsAndTheChannels) {
    // A first run with OK gives the chart a set-up unlike a new chart's, so the second run can
    // show that the wizard starts from the chart's own.
    runWizard([](Wizard& dialog) { click(box(dialog, 2602)); }, true);
    const std::int32_t classes = chart->statisticsClasses();
    const std::uint32_t options = chart->statisticsOptions();
    runWizard(
        [](Wizard& dialog) {
            EXPECT_FALSE(box(dialog, 2602)->isChecked()) << "the chart's own set-up is shown";
            click(box(dialog, 2601));
            static_cast<QComboBox*>(dialog.control(Wizard::statisticsTypeId))->setCurrentIndex(2);
        },
        false);
    EXPECT_EQ(chart->statisticsClasses(), classes);
    EXPECT_EQ(chart->statisticsOptions(), options);
    EXPECT_EQ(cell(1, 0), "Drill");
}

TEST_F(StatisticsWizardUITest, ADerivedChartKeepingInheritTakesItsClasssSetUp) {
    chart->setClass(true);
    runWizard([](Wizard& dialog) { click(box(dialog, 2601)); }, true);
    auto* derived = static_cast<NwChart*>(chart->cloneObject(NwObj::modeDerive));
    place(derived, "Derived");
    NwChart* classChart = chart;
    // From here runWizard, cell and TearDown act on the derived chart.
    chart = derived;
    runWizard(
        [](Wizard& dialog) {
            EXPECT_TRUE(dialog.inheritButton().GetCheck());
            EXPECT_FALSE(box(dialog, 2601)->isChecked()) << "the class's set-up is shown";
        },
        true);
    // OK with inherit left on must not make the set-up the derived chart's own.
    EXPECT_FALSE(derived->ownFlags2() & NwChart::ownStatistics);
    EXPECT_EQ(derived->statisticsClasses(), classChart->statisticsClasses());
    EXPECT_NE(cell(1, 0), "Drill") << "the class leaves out the places";
    // TearDown closes the derived chart's window, so the class's window is closed here.
    classChart->closeChartWindow();
}

} // namespace
