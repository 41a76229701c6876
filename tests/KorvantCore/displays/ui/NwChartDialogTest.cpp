// A chart's dialog: its pages show the chart's settings with their own states, Apply and OK
// set the chart, Cancel leaves it as it was, a derived chart keeps following what it did not
// change, and the axes page keeps a logarithmic y axis from starting at 0 or below.
#include "KorvantCore/displays/ui/NwChartDialog.h"

#include "KorvantBase/PhysTime.h"
#include "KorvantCore/displays/NwChart.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/objects/ui/ObjectDialogs.h"
#include "KorvantCore/startup/PredestSettings.h"
#include "KorvantCore/tableedit/ListEditor.h"
#include "KorvantUI/objectdialogs/CNwChart_Dialog.h"
#include "KorvantUI/objectdialogs/pages/CNwChart_Axes.h"
#include "KorvantUI/objectdialogs/pages/CNwChart_Color.h"
#include "KorvantUI/objectdialogs/pages/CNwChart_Data.h"
#include "KorvantUI/objectdialogs/pages/CNwChart_Display.h"
#include "KorvantUI/objectdialogs/pages/CNwChart_Font.h"
#include "KorvantUI/objectdialogs/pages/CNwChart_Labeling.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/support/KeywordTextFile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Owns the setup for the dialog tests: one chart that is a class, plus a record of the objects
// whose dialogs were opened, so that TearDown can close them while those objects still exist.
class NwChartDialogTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        chart = add<NwChart>("Chart");
        // The tests work on a class chart, so charts derived from it can be seen to follow it.
        // ShowChartOpensTheChartWindow turns this off before it opens its dialog.
        chart->setClass(true);
    }
    void TearDown() override {
        // The list holds plain pointers, so a test must not destroy an object it opened a dialog
        // for. Some dialogs are already closed by OK or Cancel when this runs, so close also gets
        // objects that have no dialog left.
        for (NwObj* object : opened)
            ObjectDialogs::close(*object);
        // No event loop runs in these tests, so widgets released with deleteLater would stay alive
        // until a loop came round. Sending the deferred deletes here destroys them before the
        // model is torn down.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Closes the window that ShowChartOpensTheChartWindow leaves open. It also runs after
        // tests that never clicked that button.
        chart->closeChartWindow();
        ModelTest::TearDown();
    }
    // Opens the dialog through the object and then looks it up in ObjectDialogs, so the
    // registration is checked too. The checks are EXPECT because an ASSERT returns without a
    // value, which does not compile in a function that returns a reference.
    CNwChart_Dialog& openDialog(NwChart& of) {
        EXPECT_TRUE(of.openDialog(false));
        opened.push_back(&of);
        auto* dialog = dynamic_cast<CNwChart_Dialog*>(ObjectDialogs::dialogOf(of));
        EXPECT_NE(dialog, nullptr);
        return *dialog;
    }
    // On its indicator, where a click toggles it.
    static void clickBox(QCheckBox& box) {
        // Without an explicit point QTest clicks the centre of the widget, and in a box wider than
        // its text that spot can miss the part that reacts.
        QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(6, box.height() / 2));
    }
    // Changes on every page what a user would.
    static void changeEveryPage(CNwChart_Dialog& dialog) {
        dialog.collectData.SetCheckBox(false);
        dialog.collectData.SetChangeFlag(true);
        CNwChart_Display& display = *dialog.GetNwChartDisplayPage();
        // This is a position in the list, not a category value. NwChart::categoryOrder translates
        // it, so the result to expect after Apply is categoryOrder[2].
        display.category.SetCurSel(2);
        display.category.SetChangeFlag(true);
        display.displayInFrame.SetCheckBox(true);
        display.displayInFrame.SetChangeFlag(true);
        CNwChart_Axes& axes = *dialog.GetNwChartAxesPage();
        axes.xGrid.SetCheckBox(true);
        axes.xGrid.SetChangeFlag(true);
        axes.yFrom()->setText(QStringLiteral("5"));
        axes.yTo()->setText(QStringLiteral("25"));
        // Both y bounds share this one flag, so they are owned or inherited together.
        axes.yRangeInherit.SetChangeFlag(true);
        CNwChart_Labeling& labels = *dialog.GetNwChartLabelingPage();
        labels.title.SetEditField(u"Throughput");
        labels.title.SetChangeFlag(true);
        labels.yLabel.SetEditField(u"parts");
        labels.yLabel.SetChangeFlag(true);
    }

    NwChart* chart = nullptr;
    // Gets one entry for each openDialog call, so a chart whose dialog is opened twice is listed
    // twice.
    std::vector<NwObj*> opened;
};

TEST_F(NwChartDialogTest, ThePagesShowTheChartsSettings) {
    chart->setMainTitle(u"Output");
    // The last argument names the own flag that belongs to the display bit.
    chart->setDisplayBits(NwChart::yGrid, true, NwChart::ownYGrid);
    CNwChart_Dialog& dialog = openDialog(*chart);
    CNwChart_Display& display = *dialog.GetNwChartDisplayPage();
    ASSERT_EQ(display.category.GetCount(), 4);
    EXPECT_EQ(NwChart::categoryOrder[display.category.GetCurSel()], NwChart::chart);
    EXPECT_EQ(display.category.GetEditField(), u"Chart");
    EXPECT_FALSE(display.displayInFrame.GetCheckBox());
    CNwChart_Axes& axes = *dialog.GetNwChartAxesPage();
    EXPECT_TRUE(axes.yGrid.GetCheckBox());
    EXPECT_EQ(axes.yFrom()->text(), QStringLiteral("*")) << "automatic";
    EXPECT_EQ(axes.yTo()->text(), QStringLiteral("*"));
    CNwChart_Labeling& labels = *dialog.GetNwChartLabelingPage();
    EXPECT_EQ(labels.title.GetEditField(), u"Output");
    EXPECT_EQ(labels.xLabel.GetEditField(), u"x");
    EXPECT_TRUE(dialog.collectData.GetCheckBox());
    EXPECT_TRUE(labels.title.GetChangeFlag()) << "a chart without origin owns everything";
}

TEST_F(NwChartDialogTest, ApplyAndOkSetTheChartAndCancelLeavesIt) {
    {
        // The reference stays inside this block because the dialog does not outlive it: OnCancel
        // gives the dialog up, and the deferred deletes then remove it. The dialogOf check that
        // follows confirms that nothing is registered for the chart any more.
        CNwChart_Dialog& dialog = openDialog(*chart);
        changeEveryPage(dialog);
        dialog.OnCancel();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_EQ(ObjectDialogs::dialogOf(*chart), nullptr);
    EXPECT_EQ(chart->category(), NwChart::chart);
    EXPECT_TRUE(chart->mainTitle().empty());
    EXPECT_TRUE(chart->collectsData());
    EXPECT_FALSE(chart->displayFlags() & NwChart::xGrid);

    CNwChart_Dialog& dialog = openDialog(*chart);
    changeEveryPage(dialog);
    // Apply leaves the dialog open, which is why the same reference can still be used for the
    // subtitle and OnOK.
    ObjectDialogs::invoke(*chart, NwChartDialog::actionApply);
    EXPECT_EQ(chart->category(), NwChart::categoryOrder[2]);
    EXPECT_TRUE(chart->displaysInFrame());
    EXPECT_TRUE(chart->displayFlags() & NwChart::xGrid);
    EXPECT_EQ(chart->mainTitle(), u"Throughput");
    EXPECT_EQ(chart->yLabel(), u"parts");
    EXPECT_FALSE(chart->collectsData());
    const NwChart::DialogSettings applied = chart->dialogSettings();
    EXPECT_EQ(applied.yMin, 5.0);
    EXPECT_EQ(applied.yMax, 25.0);

    // No change flag is set here. A chart without origin opens with its settings marked as own, so
    // the new text is taken as it stands. The subtitle is the second entry of texts, index 1.
    dialog.GetNwChartLabelingPage()->subtitle.SetEditField(u"per hour");
    dialog.OnOK();
    EXPECT_EQ(chart->dialogSettings().texts[1], u"per hour");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(ObjectDialogs::dialogOf(*chart), nullptr);
}

TEST_F(NwChartDialogTest, ADerivedChartAppliedUnchangedKeepsFollowingItsOrigin) {
    // Deriving makes the fixture's chart the origin of the new one. The derived chart reads each
    // setting from there until its own flag for that setting is set.
    auto* derived = static_cast<NwChart*>(NwObj::cloneAndRepair(chart, NwObj::modeDerive));
    place(derived, "Derived");
    CNwChart_Dialog& dialog = openDialog(*derived);
    CNwChart_Labeling& labels = *dialog.GetNwChartLabelingPage();
    EXPECT_FALSE(labels.title.GetChangeFlag());
    EXPECT_FALSE(dialog.GetNwChartAxesPage()->yRangeInherit.GetChangeFlag());
    // The y label is the one setting changed before Apply. Everything else goes back to the chart
    // with its flag off.
    labels.yLabel.SetEditField(u"own label");
    labels.yLabel.SetChangeFlag(true);
    ObjectDialogs::invoke(*derived, NwChartDialog::actionApply);
    // The mask keeps just the own bits the dialog is in charge of. Comparing for equality, not
    // testing one bit, also proves that Apply made nothing else own.
    EXPECT_EQ(derived->ownFlags() & NwChart::dialogOwnBits, NwChart::ownYLabel);
    EXPECT_EQ(derived->yLabel(), u"own label");

    // The class changes after Apply. Had Apply copied the inherited title or x scale into the
    // derived chart as own values, these changes would not get through to it.
    chart->setMainTitle(u"From the class");
    chart->setDisplayBits(NwChart::xLogarithmic, true, NwChart::ownXLog);
    EXPECT_EQ(derived->mainTitle(), u"From the class");
    EXPECT_TRUE(derived->displayFlags() & NwChart::xLogarithmic);
    EXPECT_EQ(derived->yLabel(), u"own label");
}

TEST_F(NwChartDialogTest, AYMaximumNotAboveTheMinimumBecomesAutomatic) {
    CNwChart_Dialog& dialog = openDialog(*chart);
    CNwChart_Axes& axes = *dialog.GetNwChartAxesPage();
    axes.yFrom()->setText(QStringLiteral("5"));
    axes.yTo()->setText(QStringLiteral("3"));
    // With 5 as minimum and 3 as maximum, the minimum is kept and only the maximum is dropped. It
    // is stored as -1e308, the value that stands for automatic here.
    ObjectDialogs::invoke(*chart, NwChartDialog::actionApply);
    EXPECT_EQ(chart->dialogSettings().yMin, 5.0);
    EXPECT_EQ(chart->dialogSettings().yMax, -1e308);
    // Fill loads the pages from the chart again, so the star checked next comes from the stored
    // bound and not from the text typed above.
    ObjectDialogs::invoke(*chart, NwChartDialog::actionFill);
    EXPECT_EQ(axes.yTo()->text(), QStringLiteral("*"));
}

TEST_F(NwChartDialogTest, MakingTheYAxisLogarithmicReplacesAnUnfitLowerBound) {
    // Each row gives the lower bound before the click and the text expected after it. The texts 0,
    // * and -5 are replaced by 0.1. The texts 0.0 and 00 stay as typed, as does 0.5, which already
    // suits a logarithmic axis.
    const struct {
        const char* typed;
        const char* shown;
    } cases[] = {{"0", "0.1"},   {"*", "0.1"}, {"-5", "0.1"},
                 {"0.0", "0.0"}, {"00", "00"}, {"0.5", "0.5"}};
    CNwChart_Dialog& dialog = openDialog(*chart);
    dialog.show();
    CNwChart_Axes& axes = *dialog.GetNwChartAxesPage();
    // Looking the index up from the page keeps the test independent of the order of the tabs.
    dialog.SetActivePage(dialog.GetPageIndex(&axes));
    for (const auto& c : cases) {
        // Undoes what the previous row left behind: a ticked box and, where the bound was
        // replaced, a set flag. Without this the next click would clear the box instead of ticking
        // it.
        axes.yLog.SetCheckBox(false);
        axes.yRangeInherit.SetChangeFlag(false);
        axes.yFrom()->setText(QString::fromUtf8(c.typed));
        clickBox(axes.yLog.checkBox());
        ASSERT_TRUE(axes.yLog.GetCheckBox());
        EXPECT_EQ(axes.yFrom()->text().toStdString(), c.shown) << c.typed;
        // The flag has to go on exactly when the text was replaced: for -5, which turns into 0.1,
        // it is expected on, and for 0.5 off. Building a std::string makes this compare the
        // characters and not the two pointers.
        EXPECT_EQ(axes.yRangeInherit.GetChangeFlag(), std::string(c.typed) != c.shown) << c.typed;
    }
    // The last row left the box ticked, so this click clears it. The 0 has to survive, since a
    // linear axis may start there.
    axes.yFrom()->setText(QStringLiteral("0"));
    clickBox(axes.yLog.checkBox());
    EXPECT_FALSE(axes.yLog.GetCheckBox());
    EXPECT_EQ(axes.yFrom()->text(), QStringLiteral("0")) << "clearing the box changes nothing";
}

TEST_F(NwChartDialogTest, TypingABoundOrClickingASwitchMakesItsGroupOwn) {
    auto* derived = static_cast<NwChart*>(NwObj::cloneAndRepair(chart, NwObj::modeDerive));
    place(derived, "Derived");
    CNwChart_Dialog& dialog = openDialog(*derived);
    dialog.show();
    CNwChart_Axes& axes = *dialog.GetNwChartAxesPage();
    dialog.SetActivePage(dialog.GetPageIndex(&axes));
    // If the flag were already on, the check after typing would prove nothing, so the test stops
    // here in that case.
    ASSERT_FALSE(axes.yRangeInherit.GetChangeFlag());
    // Sent as key events because setText does not turn this flag on. The logarithmic test relies
    // on that when it sets 0.5 and expects the flag to stay off.
    QTest::keyClicks(axes.yTo(), "40");
    EXPECT_TRUE(axes.yRangeInherit.GetChangeFlag());
    CNwChart_Display& display = *dialog.GetNwChartDisplayPage();
    dialog.SetActivePage(dialog.GetPageIndex(&display));
    ASSERT_FALSE(display.category.GetChangeFlag());
    // isVisible is true only if all parents are shown as well, so this check needs both the show
    // call and the active page above.
    ASSERT_TRUE(display.accumulated()->isVisible()) << "a chart accumulates";
    EXPECT_FALSE(display.stepCurve()->isVisible());
    // The accumulate box has no flag of its own here. It belongs to the category's group, so
    // clicking it makes the category own.
    clickBox(*display.accumulated());
    EXPECT_TRUE(display.category.GetChangeFlag());
    ObjectDialogs::invoke(*derived, NwChartDialog::actionApply);
    // One bit comes from the typed y bound and the other from the accumulate box. Nothing else on
    // the two pages may have become own.
    EXPECT_EQ(derived->ownFlags() & NwChart::dialogOwnBits,
              NwChart::ownYScale | NwChart::ownCategory);
    EXPECT_TRUE(derived->displayFlags() & NwChart::accumulate);
}

TEST_F(NwChartDialogTest, TheFontPageShowsEachGroupAndAChangeInAGroupMakesItOwn) {
    NwChart::DialogSettings settings = chart->dialogSettings();
    // A font is an index and a style. Here the index is 3, the low part of the style holds size 2,
    // which the page lists as 3, and 0x8 is bold. Italic is 0x10 and is not set. The checks on the
    // page read back exactly these parts.
    settings.fonts[CNwChart_Font::title] = {3, 2 | 0x8};
    // The class gets its title font before the chart is derived, so the dialog has an inherited
    // font to show that differs from an untouched one.
    chart->applyDialogSettings(settings);
    auto* derived = static_cast<NwChart*>(NwObj::cloneAndRepair(chart, NwObj::modeDerive));
    place(derived, "Derived");
    CNwChart_Dialog& dialog = openDialog(*derived);
    dialog.show();
    CNwChart_Font& page = *dialog.GetNwChartFontPage();
    dialog.SetActivePage(dialog.GetPageIndex(&page));
    ASSERT_EQ(page.fontName(CNwChart_Font::title)->count(), NwChart::fontNameCount);
    EXPECT_EQ(page.fontName(CNwChart_Font::title)->currentIndex(), 3);
    EXPECT_EQ(page.fontSize(CNwChart_Font::title)->currentText(), QStringLiteral("3"));
    EXPECT_TRUE(page.bold(CNwChart_Font::title)->isChecked());
    EXPECT_FALSE(page.italic(CNwChart_Font::title)->isChecked());
    EXPECT_EQ(page.fontSize(CNwChart_Font::subtitle)->count(), 0) << "no size of its own";
    EXPECT_FALSE(page.bold(CNwChart_Font::table)->isVisible());
    for (const CInheritButton& toggle : page.inherit)
        EXPECT_FALSE(toggle.GetChangeFlag());

    // One click in the labels group has to mark that whole group as own and leave the title group
    // inherited.
    clickBox(*page.italic(CNwChart_Font::labels));
    EXPECT_TRUE(page.inherit[CNwChart_Font::labels].GetChangeFlag());
    EXPECT_FALSE(page.inherit[CNwChart_Font::title].GetChangeFlag());
    ObjectDialogs::invoke(*derived, NwChartDialog::actionApply);
    EXPECT_EQ(derived->ownFlags() & NwChart::dialogOwnBits, NwChart::ownLabelFont);
    // Size 4 is the default and 0x10 is italic, so the style is 0x14. The size was never touched,
    // yet it is stored along with italic because the group is owned as a whole.
    EXPECT_EQ(derived->labelFont().style, 4 | 0x10) << "italic at the default size";

    // The class now changes a group the derived chart owns and one it inherits. The label font has
    // to stay at index 0, while the title font has to move from 3 to 6.
    settings.fonts[CNwChart_Font::labels] = {5, 1};
    settings.fonts[CNwChart_Font::title] = {6, 1};
    chart->applyDialogSettings(settings);
    EXPECT_EQ(derived->labelFont().index, 0) << "its own";
    EXPECT_EQ(derived->dialogSettings().fonts[CNwChart_Font::title].index, 6) << "followed";
}

TEST_F(NwChartDialogTest, TheDataPageShowsTheFieldsOfItsSourceAndMode) {
    CNwChart_Dialog& dialog = openDialog(*chart);
    dialog.show();
    CNwChart_Data& page = *dialog.GetNwChartDataPage();
    dialog.SetActivePage(dialog.GetPageIndex(&page));
    EXPECT_EQ(page.source.GetCurSel(), CNwChart_Data::tableSource);
    EXPECT_EQ(page.range.GetEditFieldUtf8(), "{*,*}..{*,*}");
    EXPECT_EQ(page.mode.GetEditField(), u"Watch");
    EXPECT_TRUE(page.table.isVisible());
    EXPECT_FALSE(page.interval.isVisible()) << "watching needs no interval";

    // Position 1 takes the data from the input channels, as the next test confirms through
    // useInputChannels. That source needs neither a table nor a range, so both fields disappear
    // until the table source is chosen again.
    page.source.list().setCurrentIndex(1);
    EXPECT_FALSE(page.table.isVisible());
    EXPECT_FALSE(page.range.isVisible());
    page.source.list().setCurrentIndex(CNwChart_Data::tableSource);
    EXPECT_TRUE(page.table.isVisible());
    EXPECT_TRUE(page.range.isVisible());
    // Choosing the mode is enough to bring the interval field up; nothing has been applied yet.
    page.mode.list().setCurrentIndex(CNwChart_Data::intervalMode);
    EXPECT_TRUE(page.interval.isVisible());
}

TEST_F(NwChartDialogTest, ApplyTakesTheDataSourceRangeAndSampling) {
    CNwChart_Dialog& dialog = openDialog(*chart);
    CNwChart_Data& page = *dialog.GetNwChartDataPage();
    page.range.SetEditField(u"{1,2}..{3,4}");
    // The second entry means that the data lies in columns.
    page.order.SetCurSel(1);
    page.mode.SetCurSel(CNwChart_Data::intervalMode);
    page.interval.SetEditField(u"120");
    // The blanks on both sides have to be stripped, so that .Models.Frame.Values is stored.
    page.table.SetEditField(u"  .Models.Frame.Values ");
    dialog.OnApply();
    // This is a copy of the settings at this moment. The second Apply does not change it, so the
    // later checks ask the chart again.
    const NwChart::DialogSettings applied = chart->dialogSettings();
    EXPECT_EQ(applied.range, "{1,2}..{3,4}");
    EXPECT_TRUE(applied.dataInColumns);
    EXPECT_EQ(chart->sampleMode(), NwChart::atIntervals);
    EXPECT_EQ(chart->sampleInterval(), 120.0);
    EXPECT_EQ(applied.dataTable, ".Models.Frame.Values");

    // An interval of 0 is refused without holding up the rest: the source chosen in the same Apply
    // is still taken. The chart keeps 120, and the field is filled with that value again, written
    // as a time.
    page.interval.SetEditField(u"0");
    page.source.SetCurSel(1);
    dialog.OnApply();
    EXPECT_EQ(chart->sampleInterval(), 120.0) << "an interval not above 0 is not taken";
    EXPECT_TRUE(chart->displayFlags() & NwChart::useInputChannels);
    EXPECT_EQ(page.interval.GetEditFieldUtf8(), PhysTime(120).getTimeString());
}

TEST_F(NwChartDialogTest, UseMetricPrefixTogglesWhatTheDialogLastShowed) {
    // The state is read first and every check is relative to it, so the test does not depend on
    // what a new chart starts with.
    const bool before = (chart->displayFlags() & NwChart::metricPrefixes) != 0;
    CNwChart_Dialog& dialog = openDialog(*chart);
    EXPECT_EQ(dialog.metricPrefix, before) << "shown before the command was used";
    // The command works at once, without Apply. It flips the value the dialog holds, writes it to
    // the chart and marks it as own, and that mark sits in ownFlags2, not in ownFlags.
    EXPECT_TRUE(dialog.OnCommand(CNwChart_Dialog::metricPrefixCommand));
    EXPECT_EQ(dialog.metricPrefix, !before);
    EXPECT_EQ((chart->displayFlags() & NwChart::metricPrefixes) != 0, !before);
    EXPECT_TRUE(chart->ownFlags2() & NwChart::ownMetricPrefixes);
    dialog.OnCommand(CNwChart_Dialog::metricPrefixCommand);
    EXPECT_EQ((chart->displayFlags() & NwChart::metricPrefixes) != 0, before);
}

TEST_F(NwChartDialogTest, AHistogramsXRangeGivesItsClasses) {
    chart->setCategory(NwChart::histogram);
    // Counts the steps of 10 that fit between the bounds, plus one. From 10 to 40 there are 3
    // steps, so 4 classes; 45 adds no full step and also gives 4; from 10 to 10 there is one
    // class. A star gives 0.
    const struct {
        const char* to;
        std::int32_t classes;
    } cases[] = {{"40", 4}, {"45", 4}, {"*", 0}, {"10", 1}};
    CNwChart_Dialog& dialog = openDialog(*chart);
    CNwChart_Axes& axes = *dialog.GetNwChartAxesPage();
    for (const auto& c : cases) {
        // All three fields are written again for each row, so no row depends on what the previous
        // Apply left in them.
        axes.edit(CNwChart_Axes::xFromId)->setText(QStringLiteral("10"));
        axes.edit(CNwChart_Axes::xToId)->setText(QString::fromUtf8(c.to));
        axes.edit(CNwChart_Axes::stepSizeId)->setText(QStringLiteral("10"));
        dialog.OnApply();
        EXPECT_EQ(chart->firstInterval(), 10) << c.to;
        EXPECT_EQ(chart->numIntervals(), c.classes) << c.to;
        EXPECT_EQ(chart->classWidth(), 10.0) << c.to;
    }
    EXPECT_EQ(axes.edit(CNwChart_Axes::xToId)->text(), QStringLiteral("10")) << "one class";
}

TEST_F(NwChartDialogTest, APlotterShowsItsWindowAndLimitsItsValuesAndFeedRate) {
    // Set before the dialog opens, so that the axes page comes up with the plotter's fields: the
    // window length is there and the x range is not.
    chart->setCategory(NwChart::plotter);
    CNwChart_Dialog& dialog = openDialog(*chart);
    dialog.show();
    CNwChart_Axes& axes = *dialog.GetNwChartAxesPage();
    dialog.SetActivePage(dialog.GetPageIndex(&axes));
    EXPECT_TRUE(axes.edit(CNwChart_Axes::viewIntervalId)->isVisible());
    EXPECT_FALSE(axes.edit(CNwChart_Axes::xFromId)->isVisible());
    // Above the limit, so the chart stores maxNumValues instead. The feed rate of 0.5 is within
    // its limit and is kept.
    axes.edit(CNwChart_Axes::numValuesId)->setText(QStringLiteral("250000"));
    axes.edit(CNwChart_Axes::feedRateId)->setText(QStringLiteral("0.5"));
    axes.edit(CNwChart_Axes::viewIntervalId)->setText(QStringLiteral("1800"));
    dialog.OnApply();
    EXPECT_EQ(chart->numValues(), NwChart::maxNumValues);
    const NwChart::DialogSettings applied = chart->dialogSettings();
    EXPECT_DOUBLE_EQ(applied.feedRate, 0.5);
    EXPECT_EQ(applied.viewInterval, 1800.0);
    // The window of 1800 also moves the scroll time, which has to be at least as large.
    EXPECT_EQ(chart->scrollTime(), 1800.0) << "the window ends no earlier than its length";
    // Both values are now out of range and both are replaced, not refused: 40 is cut to 12, and a
    // window of 0 becomes 60.
    axes.edit(CNwChart_Axes::feedRateId)->setText(QStringLiteral("40"));
    axes.edit(CNwChart_Axes::viewIntervalId)->setText(QStringLiteral("0"));
    dialog.OnApply();
    EXPECT_DOUBLE_EQ(chart->dialogSettings().feedRate, 12.0) << "at most 12";
    EXPECT_EQ(chart->dialogSettings().viewInterval, 60.0) << "a window not above 0 is a minute";
}

TEST_F(NwChartDialogTest, TypingTheGridLinesSpacingOrCountMakesTheirSwitchOwn) {
    auto* derived = static_cast<NwChart*>(NwObj::cloneAndRepair(chart, NwObj::modeDerive));
    place(derived, "Derived");
    CNwChart_Dialog& dialog = openDialog(*derived);
    dialog.show();
    CNwChart_Axes& axes = *dialog.GetNwChartAxesPage();
    dialog.SetActivePage(dialog.GetPageIndex(&axes));
    ASSERT_FALSE(axes.xGrid.GetChangeFlag());
    // A single key is enough. The spacing and count fields of the x grid have no flag of their own
    // but share the one of the grid's switch, and the y grid must stay untouched.
    QTest::keyClicks(axes.edit(CNwChart_Axes::xGridCountId), "0");
    EXPECT_TRUE(axes.xGrid.GetChangeFlag());
    EXPECT_FALSE(axes.yGrid.GetChangeFlag());
    QTest::keyClicks(axes.edit(CNwChart_Axes::numValuesId), "0");
    EXPECT_TRUE(axes.valuesInherit.GetChangeFlag());
    ObjectDialogs::invoke(*derived, NwChartDialog::actionApply);
    // Exactly the two groups typed into are own after Apply.
    EXPECT_EQ(derived->ownFlags() & NwChart::dialogOwnBits,
              NwChart::ownXGrid | NwChart::ownNumValues);
    EXPECT_EQ(derived->numValues(), 2000);
}

TEST_F(NwChartDialogTest, TheFrameSizeIsALengthWithinItsPixelLimits) {
    // Taken from the chart itself, as its frame width as a length divided by the same width in
    // pixels, so the test needs no fixed screen resolution.
    const double metresPerPixel = chart->dialogSettings().frameWidth / chart->frameWidth();
    const double metresPerUnit = PredestSettings::lengthUnitInEffect().factor;
    // Turns pixels into the text a user would type: pixels to metres, then metres to the length
    // unit in effect. Fifteen digits keep the rounding of the text far below one pixel.
    const auto typed = [&](double pixels) {
        return QString::number(pixels * metresPerPixel / metresPerUnit, 'g', 15);
    };
    // The first value is typed as a length and the second is the pixel count to be stored. 250.4
    // ends as the whole pixel count 250, 5 is raised to the lower limit 10, and 100000 is cut to
    // the upper limit 3000.
    const struct {
        double typedPixels;
        std::uint16_t stored;
    } cases[] = {{250, 250}, {250.4, 250}, {5, 10}, {100000, 3000}};
    CNwChart_Dialog& dialog = openDialog(*chart);
    CNwChart_Display& display = *dialog.GetNwChartDisplayPage();
    for (const auto& c : cases) {
        display.edit(CNwChart_Display::frameWidthId)->setText(typed(c.typedPixels));
        // The height stays at 120 in each row, which shows that limiting the width leaves the
        // height alone.
        display.edit(CNwChart_Display::frameHeightId)->setText(typed(120));
        dialog.OnApply();
        EXPECT_EQ(chart->frameWidth(), c.stored) << c.typedPixels;
        EXPECT_EQ(chart->frameHeight(), 120) << c.typedPixels;
    }
}

TEST_F(NwChartDialogTest, ClearingDisplayInFrameHidesTheSizeInTheFrame) {
    CNwChart_Dialog& dialog = openDialog(*chart);
    dialog.show();
    CNwChart_Display& display = *dialog.GetNwChartDisplayPage();
    // The page has to be the active one; otherwise its fields would count as invisible whatever
    // the box says.
    dialog.SetActivePage(dialog.GetPageIndex(&display));
    EXPECT_FALSE(display.edit(CNwChart_Display::frameWidthId)->isVisible());
    clickBox(display.displayInFrame.checkBox());
    ASSERT_TRUE(display.displayInFrame.GetCheckBox());
    EXPECT_TRUE(display.edit(CNwChart_Display::frameWidthId)->isVisible());
    EXPECT_TRUE(display.frameSizeInherit.isVisible());
    // The second click clears the box again, and the button for the size's own state has to go
    // together with the fields.
    clickBox(display.displayInFrame.checkBox());
    EXPECT_FALSE(display.edit(CNwChart_Display::frameHeightId)->isVisible());
    EXPECT_FALSE(display.frameSizeInherit.isVisible());
}

TEST_F(NwChartDialogTest, TheViewHeightIsLimitedAndTheGraphOrTableChoiceTaken) {
    CNwChart_Dialog& dialog = openDialog(*chart);
    CNwChart_Display& display = *dialog.GetNwChartDisplayPage();
    ASSERT_EQ(display.graphOrTable.GetCount(), 3);
    // The list counts from 0 and the stored choice from 1, so position 2 is stored as 3.
    display.graphOrTable.SetCurSel(2);
    display.edit(CNwChart_Display::rotationId)->setText(QStringLiteral("90"));
    // Below the lower limit, so -50 is stored, and Apply also writes -50 back into the field. The
    // rotation of 90 is kept as typed.
    display.edit(CNwChart_Display::heightId)->setText(QStringLiteral("-80"));
    display.gapIfNull()->setChecked(true);
    display.edit(CNwChart_Display::nullValueId)->setText(QStringLiteral("-1"));
    dialog.OnApply();
    const NwChart::DialogSettings applied = chart->dialogSettings();
    EXPECT_EQ(applied.graphOrTable, 3);
    EXPECT_EQ(applied.cameraRotation, 90);
    EXPECT_EQ(applied.cameraHeight, -50);
    EXPECT_TRUE(applied.gapIfNull);
    EXPECT_EQ(chart->nullValue(), -1.0F);
    EXPECT_EQ(display.edit(CNwChart_Display::heightId)->text(), QStringLiteral("-50"));
}

TEST_F(NwChartDialogTest, TheAnnotationsOpenInheritedUntilTheirButtonSaysOwn) {
    auto* derived = static_cast<NwChart*>(NwObj::cloneAndRepair(chart, NwObj::modeDerive));
    place(derived, "Derived");
    CNwChart_Dialog& dialog = openDialog(*derived);
    dialog.show();
    CNwChart_Labeling& labels = *dialog.GetNwChartLabelingPage();
    dialog.SetActivePage(dialog.GetPageIndex(&labels));
    ASSERT_NE(labels.annotationsButton(), nullptr);
    EXPECT_FALSE(labels.annotationsInherit.GetChangeFlag());
    // While the flag is off, the button opens the class's own table and no copy is made. It opens
    // read-only, so the derived chart cannot change its class from here.
    QTest::mouseClick(labels.annotationsButton(), Qt::LeftButton);
    EXPECT_EQ(derived->annotations(), chart->annotations()) << "the class's very table";
    EXPECT_EQ(derived->annotations()->editMode(), List::readOnlyEditMode);

    // This click only switches the flag. The copy is made later, when the table is opened again.
    QTest::mouseClick(&labels.annotationsInherit, Qt::LeftButton);
    ASSERT_TRUE(labels.annotationsInherit.GetChangeFlag());
    // The table is certain to be shared still only if no editor is open for it, so the check is
    // skipped otherwise.
    if (!ListEditor::findForList(chart->annotations())) {
        EXPECT_EQ(derived->annotations(), chart->annotations()) << "no editor to give way";
    }
    QTest::mouseClick(labels.annotationsButton(), Qt::LeftButton);
    EXPECT_NE(derived->annotations(), chart->annotations()) << "an own copy";
    EXPECT_TRUE(derived->ownFlags() & NwChart::ownAnnotations);
    EXPECT_EQ(derived->annotations()->editMode(), List::editableEditMode);

    // Going back works the other way round: the flag alone changes nothing, and Apply then drops
    // the own copy and returns to the class's table.
    labels.annotationsInherit.SetChangeFlag(false);
    dialog.OnApply();
    EXPECT_EQ(derived->annotations(), chart->annotations()) << "inherited again";
    EXPECT_FALSE(derived->ownFlags() & NwChart::ownAnnotations);
}

TEST_F(NwChartDialogTest, AnOwnChannelTableStopsApplyingTheStatisticsSetUpAgain) {
    auto* derived = static_cast<NwChart*>(NwObj::cloneAndRepair(chart, NwObj::modeDerive));
    place(derived, "Derived");
    CNwChart_Dialog& dialog = openDialog(*derived);
    CNwChart_Data& data = *dialog.GetNwChartDataPage();
    // The flag has to be on before the action runs, since the action reads it to decide whether
    // the derived chart gets a channel table of its own.
    data.channelsInherit.SetChangeFlag(true);
    ObjectDialogs::invoke(*derived, CNwChart_Data::channelsAction);
    EXPECT_NE(derived->inputChannels(), chart->inputChannels());
    EXPECT_TRUE(derived->ownFlags() & NwChart::ownChannelTable);
    // The statistics become own together with the channel table, although only the table's flag
    // was set.
    EXPECT_TRUE(derived->ownFlags2() & NwChart::ownStatistics);
    // Fill sets the buttons from the chart, so a flag that is still on afterwards shows that the
    // state was stored there, without any Apply.
    ObjectDialogs::invoke(*derived, NwChartDialog::actionFill);
    EXPECT_TRUE(data.channelsInherit.GetChangeFlag());
}

TEST_F(NwChartDialogTest, ShowChartOpensTheChartWindow) {
    chart->setClass(false);
    CNwChart_Dialog& dialog = openDialog(*chart);
    ASSERT_NE(dialog.showChartButton(), nullptr);
    EXPECT_FALSE(chart->hasWindow());
    QTest::mouseClick(dialog.showChartButton(), Qt::LeftButton);
    EXPECT_TRUE(chart->hasWindow());
}

// Needs no chart and so no fixture. The second argument is the value that stands for automatic: it
// is shown as a star, and a star, even after a blank, reads back as that value.
TEST(NwChartDialogBounds, AStarIsAutomaticAndOtherTextsAreNumbers) {
    EXPECT_EQ(NwChartDialog::boundText(1e308, 1e308), "*");
    EXPECT_EQ(NwChartDialog::boundText(2.5, 1e308), "2.5");
    EXPECT_EQ(NwChartDialog::boundOf(" *", -1e308), -1e308);
    EXPECT_EQ(NwChartDialog::boundOf("12.5", -1e308), 12.5);
    EXPECT_EQ(NwChartDialog::boundOf("abc", -1e308), 0.0) << "no number reads as 0";
}

} // namespace

namespace {

// Adds the colour page to the dialog fixture. Colour choices are answered by a fixed value, so no
// colour dialog waits for input.
class NwChartColorPageTest : public NwChartDialogTest {
protected:
    CNwChart_Color& openColorPage() {
        CNwChart_Dialog& dialog = openDialog(*chart);
        shown = &dialog;
        CNwChart_Color& page = *dialog.GetNwChartColorPage();
        // Gives the same colour whatever the current one is. EditsInTheGridApplyOnOkAndAreSaved
        // finds it again as 0xFF563412, with full opacity in the top byte.
        page.chooseColour = [](std::uint32_t) { return std::optional<std::uint32_t>(0x563412); };
        return page;
    }
    // Edits a cell as a user would: F2 opens the editor in the cell, the old text is removed so
    // that the new one does not mix with it, and Return ends the edit. A failed ASSERT leaves only
    // this helper, not the test that called it.
    static void typeInto(CNwChart_Color& page, int row, int col, const char* text) {
        page.grid.SetFocusCell({row, col});
        page.grid.setFocus();
        QTest::keyClick(&page.grid, Qt::Key_F2);
        CInPlaceEdit* editor = page.grid.GetInPlaceEdit();
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        QTest::keyClick(editor, Qt::Key_Delete);
        QTest::keyClicks(editor, text);
        // Only the press is sent. Return ends the edit, and a release would go to an editor that
        // may be gone by then.
        QTest::keyPress(editor, Qt::Key_Return);
    }
    std::string written() {
        KeywordTextFile file;
        return file.write([this](ObjFileWriter& writer) { EXPECT_TRUE(chart->writeTo(writer)); });
    }

    // Null until openColorPage has run, so tests have to call that before they use OK or Cancel.
    CNwChart_Dialog* shown = nullptr;
};

TEST_F(NwChartColorPageTest, ThePageShowsTheChartsColoursStylesAndMarkers) {
    CNwChart_Color& page = openColorPage();
    const ChartColorTable& table = *chart->colorTable();
    ASSERT_EQ(page.grid.GetRowCount(), table.seriesCount() + 5);
    for (int row = 1; row < page.grid.GetRowCount(); ++row) {
        // Row 0 is the heading, rows 1 to 4 are the special colours and the series start at row 5.
        // So row 4 shows special(3) and row 5 shows color(0), which the grid labels 1.
        const std::uint32_t colour = row <= 4 ? table.special(row - 1) : table.color(row - 5);
        EXPECT_EQ(page.getRowData(row).argb, colour) << row;
    }
    EXPECT_EQ(page.grid.GetItemText(5, 0), L"1");
    EXPECT_EQ(page.grid.GetItemText(7, 0), L"3");
    EXPECT_EQ(page.grid.GetItemText(5, 2), L"_________");
    EXPECT_EQ(page.grid.GetItemText(5, 3), L"Medium") << "line code 5: style 1, weight 3";
    EXPECT_EQ(page.grid.GetItemText(6, 4), L"Filled circle") << "marker code 5";
    EXPECT_EQ(page.markerSize.GetCurSel(),
              static_cast<long>((chart->displayFlags() & NwChart::markerSizeMask) >> 24));
    EXPECT_FALSE(page.inherit.GetCheck()) << "a chart without origin owns its colours";
}

TEST_F(NwChartColorPageTest, EditsInTheGridApplyOnOkAndAreSaved) {
    CNwChart_Color& page = openColorPage();
    // Row 5 is the first series. 128 is 0x80, which becomes the top byte of its colour:
    // 0x800000FF.
    typeInto(page, 5, CNwChart_Color::opacityColumn, "128");
    page.grid.SetItemText(6, CNwChart_Color::markerColumn, L"Star");
    page.grid.SetItemText(6, CNwChart_Color::weightColumn, L"Heavy");
    QTest::mouseClick(page.button(CNwChart_Color::addId), Qt::LeftButton);
    page.markerSize.SetCurSel(3);
    page.markerSize.SetChangeFlag(true);
    shown->OnOK();

    // Read only after OK, so the test does not depend on whether applying changes the table in
    // place or replaces it.
    const ChartColorTable& table = *chart->colorTable();
    ASSERT_EQ(table.seriesCount(), 4);
    EXPECT_EQ(table.color(0), 0x800000FFu);
    EXPECT_EQ(table.marker(1), 10) << "the star's value less one";
    EXPECT_EQ(table.lineStyle(1), 6) << "style 1 at weight 5";
    EXPECT_EQ(table.color(3), 0xFF563412u) << "the added series in the chosen colour";
    EXPECT_EQ((chart->displayFlags() & NwChart::markerSizeMask) >> 24, 3u);
    const std::string text = written();
    EXPECT_NE(text.find("colorTable 4 "), std::string::npos) << text;
    // The written top byte is 7f where the table in memory holds 80, so the text to look for is
    // not simply the stored number.
    EXPECT_NE(text.find(" 7f0000ff"), std::string::npos) << "opacity 128 of the first series";
    EXPECT_NE(text.find("markerSize 3"), std::string::npos);
}

TEST_F(NwChartColorPageTest, CancelLeavesTheColours) {
    // Has to be a copy. A reference would be compared with itself and the test could not fail.
    const ChartColorTable before = *chart->colorTable();
    CNwChart_Color& page = openColorPage();
    typeInto(page, 5, CNwChart_Color::opacityColumn, "7");
    QTest::mouseClick(page.button(CNwChart_Color::addId), Qt::LeftButton);
    shown->OnCancel();
    EXPECT_EQ(*chart->colorTable(), before);
}

} // namespace
