// The event controller's dialog with the core behind it: the Settings page shows the
// controller's times and switches and hands the edited ones back, the Controls page's slider
// and real-time factor reach the controller's pacing, and the report of the drains' part types.
#include "KorvantCore/events/ui/EventCtlDialog.h"

#include "KorvantBase/DateTime.h"
#include "KorvantBase/PhysTime.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantCore/blocks/Drain.h"
#include "KorvantCore/events/DrainStatisticsReport.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantUI/framework/CBaseEdit.h"
#include "KorvantUI/framework/CSpinButtonCtrl.h"
#include "KorvantUI/framework/DialogIF.h"
#include "KorvantUI/objectdialogs/CEventCtlControls.h"
#include "KorvantUI/objectdialogs/CEventCtlDialog.h"
#include "KorvantUI/objectdialogs/CEventCtlSettings.h"
#include "platform/ui/HtmlWindow.h"
#include "platform/ui/UiApplication.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"

#include <QCheckBox>
#include <QSlider>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <string>

namespace {

// Adds the user interface to the model fixture. Dialogs are found through the controller and not
// stored here, so the fixture cannot hold a pointer to one that has been closed.
class EventCtlDialogTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        // Qt needs its application object before the first widget is made, so this comes before
        // the dialogs are initialised. If it fails, the test body does not run.
        ASSERT_TRUE(UiApplication::ensure());
        DialogIF::Initialize(VantrixAPI::Vantrix());
    }
    void TearDown() override {
        // A test may leave its dialog open, even when it ends early. It is closed while the
        // controller still exists, because the lookup goes through the controller; after the
        // base's TearDown that would be too late.
        if (CEventCtlDialog* open = shown())
            open->close();
        ModelTest::TearDown();
    }

    CEventCtlDialog* shown() const {
        return CEventCtlDialog::forObject(controller->getAlreadyCreatedObjLink());
    }
    // Opens the dialog and looks it up again by its object. EXPECT is used since the ASSERT macros
    // work only in functions that return void.
    CEventCtlDialog& open() {
        EXPECT_TRUE(controller->openDialog());
        return *shown();
    }
    // Uses the same exact time format that the page is expected to show, so the tests do not fix
    // how a time is spelled.
    static QString exact(double seconds) {
        return QString::fromStdU16String(PhysTime(seconds).printExactTimeW());
    }
};

TEST_F(EventCtlDialogTest, TheSettingsPageShowsTheControllersTimesAndSwitchesAndTakesThemBack) {
    // The values are set before the dialog opens, so that the page has to fetch them from the
    // controller. One switch is on and the other off, which a page showing the same state for all
    // boxes could not match.
    controller->setEnd(3600);
    controller->setStartStat(100);
    controller->setFlag(EventCtl::flagSummaryReport, true);
    controller->setFlag(EventCtl::flagDeleteUnitsOnReset, false);
    CEventCtlDialog& dialog = open();
    CEventCtlSettings* settings = dialog.GetEventCtlSettingsPage();
    ASSERT_NE(settings, nullptr);
    // Reads the field anew at each call, so the same lambda also serves after the edits.
    auto text = [&](int id) { return settings->field(id)->text(); };
    EXPECT_EQ(text(CEventCtlSettings::endFieldId), exact(3600));
    EXPECT_EQ(text(CEventCtlSettings::statisticsFieldId), exact(100));
    // This test has set no start date yet, so only the form of the text is checked and not its
    // value.
    EXPECT_TRUE(DateTime::isValidString(text(CEventCtlSettings::dateFieldId).toUtf8().constData()));
    EXPECT_TRUE(settings->isChecked(CEventCtlSettings::summaryReportBoxId));
    EXPECT_FALSE(settings->isChecked(CEventCtlSettings::deleteUnitsBoxId));
    EXPECT_FALSE(settings->isChecked(CEventCtlSettings::skipAnimationBoxId));

    settings->field(CEventCtlSettings::endFieldId)->setText("2:00:00");
    settings->field(CEventCtlSettings::statisticsFieldId)->setText("30");
    const double date = DateTime("01.02.2030 06:00:00");
    // Rules out a date of zero first, so that the comparison after applying cannot succeed with a
    // date that was never read.
    ASSERT_NE(date, 0);
    char dateText[64];
    // The date goes into the field in the form DateTime itself prints, so the test does not depend
    // on how a date is written.
    DateTime(date).printOn2(dateText, sizeof dateText);
    settings->field(CEventCtlSettings::dateFieldId)->setText(QString::fromUtf8(dateText));
    settings->setChecked(CEventCtlSettings::summaryReportBoxId, false);
    settings->setChecked(CEventCtlSettings::deleteUnitsBoxId, true);
    settings->setChecked(CEventCtlSettings::skipAnimationBoxId, true);
    // Hands all edited fields over at once. The three switches are each set to the opposite of
    // what they were, so one that is not passed on is noticed. "2:00:00" arrives as 7200 seconds
    // and "30" as 30.
    dialog.OnApply();
    EXPECT_EQ(controller->end(), 7200);
    EXPECT_EQ(controller->startStat(), 30);
    EXPECT_EQ(controller->startDate(), date);
    EXPECT_FALSE(controller->hasFlag(EventCtl::flagSummaryReport));
    EXPECT_TRUE(controller->hasFlag(EventCtl::flagDeleteUnitsOnReset));
    EXPECT_TRUE(controller->hasFlag(EventCtl::flagSkipAnimationSteps));

    // An empty end is no end; the page shows it empty again.
    settings->field(CEventCtlSettings::endFieldId)->clear();
    dialog.OnApply();
    EXPECT_EQ(controller->end(), EventCtl::noEnd);
    // The dialog is still open, so this reads the page after applying: noEnd must not turn up as a
    // number in the field.
    EXPECT_TRUE(text(CEventCtlSettings::endFieldId).isEmpty());
}

TEST_F(EventCtlDialogTest, TheSliderSetsTheSpeedStepByStepAndShowsTheControllersSpeed) {
    // Set before opening, so the slider has to take its first position from the controller.
    controller->setSpeed(40);
    CEventCtlDialog& dialog = open();
    CEventCtlControls* controls = dialog.GetEventCtlControlsPage();
    ASSERT_NE(controls, nullptr);
    QSlider* slider = controls->speedSlider();
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->minimum(), 0);
    EXPECT_EQ(slider->maximum(), 100);
    EXPECT_EQ(slider->tickInterval(), 10);
    EXPECT_EQ(slider->value(), 40);
    slider->setFocus();
    // The steps reach the controller at once, without OnApply. From 40 the right arrow gives 41
    // and then 42, one per key press, and End goes to the maximum of 100.
    QTest::keyClick(slider, Qt::Key_Right);
    EXPECT_EQ(controller->speedPosition(), 41);
    QTest::keyClick(slider, Qt::Key_Right);
    EXPECT_EQ(controller->speedPosition(), 42);
    QTest::keyClick(slider, Qt::Key_End);
    EXPECT_EQ(controller->speedPosition(), 100);
}

TEST_F(EventCtlDialogTest, TheRealTimeFactorTakesInputOnlyInRealTimeAndReachesTheController) {
    CEventCtlDialog& dialog = open();
    CEventCtlControls* controls = dialog.GetEventCtlControlsPage();
    ASSERT_NE(controls, nullptr);
    QCheckBox* box = controls->realtimeBox();
    CBaseEdit* factor = controls->realtimeField();
    ASSERT_TRUE(box && factor && controls->realtimeSpin());
    // Factor field and arrows start disabled together with the unticked box, and both follow it
    // later.
    EXPECT_FALSE(box->isChecked());
    EXPECT_FALSE(factor->isEnabled());
    EXPECT_FALSE(controls->realtimeSpin()->isEnabled());

    // The box acts on the controller immediately, whereas the factor typed below is checked only
    // after OnApply.
    box->click();
    EXPECT_TRUE(controller->realtime());
    EXPECT_TRUE(factor->isEnabled());
    // The arrows keep the factor within 1 to 1000.
    factor->setText("999");
    // From 999 the first step reaches 1000 and the second has to stay there, so the text must not
    // become 1001.
    controls->realtimeSpin()->stepUp();
    controls->realtimeSpin()->stepUp();
    EXPECT_EQ(factor->text(), "1000");
    factor->setText("20");
    dialog.OnApply();
    EXPECT_EQ(controller->realtimeScale(), 20);
    // In real time the slider shows the factor.
    EXPECT_EQ(controls->speedSlider()->value(), controller->speedPosition());
    // The check before this compares slider and controller only with each other; this one fixes
    // the position itself, 37 for a factor of 20.
    EXPECT_EQ(controller->speedPosition(), 37);

    box->click();
    EXPECT_FALSE(controller->realtime());
    EXPECT_FALSE(factor->isEnabled());
}

// Compares pieces of the page as exact text, so a change to the markup of the report has to be
// made here as well.
TEST_F(EventCtlDialogTest, TheDrainReportHasARowPerPartTypeOnceTheRunHasBegun) {
    addSourcePlaceDrain("Station", -1, 10);
    EXPECT_EQ(DrainStatisticsReport::html(*controller), "") << "nothing before the run";
    run(1000);
    // Built after the run, from what the drain recorded. The page is checked for being empty
    // first, since the searches that follow would otherwise all fail for the same reason.
    const std::string page = DrainStatisticsReport::html(*controller);
    ASSERT_FALSE(page.empty());
    EXPECT_NE(page.find("Cumulated Statistics of the Parts which the Drain Deleted"),
              std::string::npos);
    // The row starts with a link that names the drain by its path in the model, followed by the
    // part type.
    EXPECT_NE(page.find("<tr><td align=left><a href=\"opendialog:.Model.Drain\">Drain</a>"
                        "</td><td align=left>Part</td>"),
              std::string::npos)
        << page;
    EXPECT_NE(page.find("<th>Mean Life Time</th><th>Throughput</th><th title='Throughput per "
                        "Hour'>TPH</th><th>Production</th>"),
              std::string::npos);
    // Each part lived its ten seconds in the station: all of it production, which adds value.
    EXPECT_NE(page.find("<td align=right>" + std::string(PhysTime(10).getTimeString()) + "</td>"),
              std::string::npos);
    EXPECT_NE(page.find("<td align=right>100.00%</td><td align=right>0.00%</td><td "
                        "align=right>0.00%</td><td align=right>100.00%</td>"),
              std::string::npos);
    // The bar is as many pixels wide as the share in percent: all production gives 100 px.
    EXPECT_NE(page.find("<span class=\"portion drain production\" style=\"float: left; height: "
                        "9px; font-size: 2px; width: 100px; background-color: #049000;\" "
                        "title=\"Production\"></span>"),
              std::string::npos);
    // The closing text is 33 characters long, so finding it at size - 33 means that nothing comes
    // after it.
    EXPECT_EQ(page.rfind("</td></tr>\n</table></body></html>"), page.size() - 33);
}

// The same model runs twice, first with the switch off and then with it on, so the switch alone
// makes the difference. The report appears in a window that is looked up by the name of the frame,
// ".Model".
TEST_F(EventCtlDialogTest, WithTheSummaryReportOnTheEndOfTheRunShowsTheReport) {
    addSourcePlaceDrain("Station", -1, 10);
    run(100);
    EXPECT_EQ(HtmlWindow::shownText(".Model"), "") << "the summary report is off";
    controller->setFlag(EventCtl::flagSummaryReport, true);
    run(100);
    const std::string shown = HtmlWindow::shownText(".Model");
    EXPECT_NE(shown.find("Cumulated Statistics of the Parts which the Drain Deleted"),
              std::string::npos)
        << shown;
    // Success also proves that the window was there, and closing it keeps it from being found by a
    // later test.
    EXPECT_TRUE(HtmlWindow::closeByTitle(".Model"));
}

TEST_F(EventCtlDialogTest, AFrameWithoutDrainsHasNoReport) {
    // The drain stands alone, with no source to send it parts. The run has begun this time, so the
    // empty report comes from the missing parts and not from the missing run.
    add<Drain>("Drain");
    run(100);
    EXPECT_EQ(DrainStatisticsReport::html(*controller), "")
        << "a drain that deleted no part has no part type";
}

} // namespace
