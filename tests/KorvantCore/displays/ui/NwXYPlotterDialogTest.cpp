// An XY plotter's dialog: the settings page shows the plotter's settings with their own states
// and applies what the user changed, a derived plotter keeps following what it did not change,
// the channel page's buttons insert, edit and delete channels and show the window, and the
// channel dialog sets a channel.
#include "KorvantCore/displays/ui/NwXYPlotterDialog.h"

#include "KorvantCore/displays/NwXYPlotter.h"
#include "KorvantCore/displays/ui/CPlotwindow.h"
#include "KorvantCore/displays/ui/PlotPictureArea.h"
#include "KorvantCore/displays/ui/PlotWindowsUI.h"
#include "KorvantCore/displays/ui/YChannelDialog.h"
#include "KorvantCore/objects/ui/ObjectDialogs.h"
#include "KorvantUI/framework/CmyColorButton.h"
#include "KorvantUI/objectdialogs/CNwXYPlotterDialog.h"
#include "KorvantUI/objectdialogs/pages/CXYPlot_Settings.h"
#include "KorvantUI/objectdialogs/pages/CXYPlot_YChannels.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/objects/NwObjRequest.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Drives an XY plotter's dialog through its pages, buttons and channel dialogs and checks the
// plotter behind them. Actions reach the dialog either by mouse clicks or through
// ObjectDialogs::invoke, where actionApply carries the page to the plotter and actionFill carries
// the plotter back to the page. A channel's dialog is looked up from the channel itself with
// YChannelDialog::of, so the tests can tell which channel a button or a legend line opened.
// PlotWindowsUI must be installed in SetUp before the plotter is made, and TearDown closes the
// noted dialogs before the model goes.
class NwXYPlotterDialogTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        PlotWindowsUI::install();
        plotter = add<NwXYPlotter>("Plotter");
    }
    void TearDown() override {
        for (NwObj* object : opened)
            ObjectDialogs::close(*object);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ModelTest::TearDown();
        // A second round deletes what the model's own teardown left for deferred deletion; the
        // first round ran too early for that.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Notes the plotter for TearDown. Channel dialogs are not noted, so a test that opens one ends
    // it itself with accept or reject.
    CNwXYPlotterDialog& openDialog(NwXYPlotter& of) {
        EXPECT_TRUE(of.openDialog(false));
        opened.push_back(&of);
        auto* dialog = dynamic_cast<CNwXYPlotterDialog*>(ObjectDialogs::dialogOf(of));
        EXPECT_NE(dialog, nullptr);
        return *dialog;
    }
    // A missing button ends this helper with a failure naming its id, but the calling test goes
    // on.
    static void click(CXYPlot_YChannels& page, int id) {
        ASSERT_NE(page.button(id), nullptr) << id;
        QTest::mouseClick(page.button(id), Qt::LeftButton);
    }

    NwXYPlotter* plotter = nullptr;
    std::vector<NwObj*> opened;
};

TEST_F(NwXYPlotterDialogTest, TheSettingsPageShowsThePlotterAndAppliesWhatTheUserChanged) {
    // The channel starts with a capacity of 1000, so the 25 found after Apply shows that the new
    // history size reached a channel that already existed.
    plotter->appendChannel(1000);
    CNwXYPlotterDialog& dialog = openDialog(*plotter);
    dialog.show();
    CXYPlot_Settings& page = *dialog.GetSettingsPage();
    EXPECT_TRUE(page.grid.GetCheckBox());
    EXPECT_EQ(page.histSize.GetEditFieldUtf8(), "1000");
    // GetCurSel counts from 0 and the choice constants from 1, hence the + 1 here and the - 1
    // where the mode is set.
    EXPECT_EQ(page.mode.GetCurSel() + 1, CXYPlot_Settings::samplerChoice);
    // isHidden tells whether the control itself was hidden; isVisible would also be false if its
    // page were not the one in front.
    EXPECT_FALSE(page.interval.isHidden()) << "in sampler mode";
    EXPECT_EQ(page.showButton()->text().toStdString(), "Show Display");

    page.grid.SetCheckBox(false);
    page.histSize.SetEditField(u"25");
    page.xScale.SetEditField(u"90");
    page.mode.SetCurSel(CXYPlot_Settings::plotterChoice - 1);
    ObjectDialogs::invoke(*plotter, NwXYPlotterDialog::actionApply);
    EXPECT_FALSE(plotter->hasFlag(NwXYPlotter::grid));
    EXPECT_FALSE(plotter->hasFlag(NwXYPlotter::sampler));
    EXPECT_EQ(plotter->histSize(), 25);
    EXPECT_EQ(plotter->channel(0).capacity(), 25) << "every channel's capacity";
    EXPECT_EQ(plotter->xScale(), 90.0f);
    // The page is filled again from the plotter, which now is in plotter mode, before the
    // interval's visibility is checked.
    ObjectDialogs::invoke(*plotter, NwXYPlotterDialog::actionFill);
    EXPECT_TRUE(page.interval.isHidden()) << "in plotter mode";
}

TEST_F(NwXYPlotterDialogTest, ADerivedPlotterAppliedUnchangedKeepsFollowingItsOrigin) {
    plotter->setClass(true);
    auto* derived = static_cast<NwXYPlotter*>(NwObj::cloneAndRepair(plotter, NwObj::modeDerive));
    place(derived, "Derived");
    CNwXYPlotterDialog& dialog = openDialog(*derived);
    EXPECT_FALSE(dialog.GetSettingsPage()->histSize.GetChangeFlag());
    ObjectDialogs::invoke(*derived, NwXYPlotterDialog::actionApply);
    // Applying an untouched page must set none of the own bits; one set by mistake would cut the
    // plotter off from its origin, and the changes below would not arrive.
    EXPECT_EQ(derived->flags() & NwXYPlotter::allOwn, 0u);
    // A copy of the whole set is changed in two places and given back, so the origin's other
    // settings stay as they were.
    NwXYPlotter::Settings changed = plotter->settings();
    changed.legend = false;
    changed.histSize = 7;
    plotter->applySettings(changed);
    EXPECT_FALSE(derived->hasFlag(NwXYPlotter::legend));
    EXPECT_EQ(derived->histSize(), 7);
}

TEST_F(NwXYPlotterDialogTest, TheChannelButtonsInsertDeleteAndListTheChannels) {
    CNwXYPlotterDialog& dialog = openDialog(*plotter);
    CXYPlot_YChannels& page = *dialog.GetChannelsPage();
    ASSERT_NE(page.list(), nullptr);
    EXPECT_EQ(page.list()->count(), 0);
    for (int i = 0; i < 2; ++i) {
        click(page, CXYPlot_YChannels::insertId);
        // Insert appends, so the new channel is the last one. Rejecting its dialog does not take
        // the channel back: two rounds leave two channels.
        YChannelDialog* opened = YChannelDialog::of(plotter->channel(plotter->channelCount() - 1));
        ASSERT_NE(opened, nullptr) << "the new channel's dialog";
        opened->reject();
    }
    ASSERT_EQ(plotter->channelCount(), 2u);
    EXPECT_EQ(plotter->channel(1).capacity(), 1000) << "the history size";
    EXPECT_TRUE(plotter->hasFlag(NwXYPlotter::ownChannels));
    // Set on the channel directly, behind the page's back, so the list shows the formula only
    // after the fill below.
    EXPECT_TRUE(plotter->channel(0).setFormulaText("Plotter.XPos"));
    ObjectDialogs::invoke(*plotter, NwXYPlotterDialog::actionFill);
    ASSERT_EQ(page.list()->count(), 2);
    EXPECT_EQ(page.list()->item(0)->text().toStdString(), "Plotter.XPos");
    // A channel without a formula is listed as a bare ">".
    EXPECT_EQ(page.list()->item(1)->text().toStdString(), ">");
    EXPECT_EQ(page.selectedLine(), 0) << "the line selected when it was the last stays";
    page.list()->setCurrentRow(0);
    click(page, CXYPlot_YChannels::deleteId);
    ASSERT_EQ(plotter->channelCount(), 1u);
    // The channel with "Plotter.XPos" was deleted, and the one without a formula has moved up from
    // index 1 to 0.
    EXPECT_STREQ(plotter->channel(0).formulaText(), "");
    EXPECT_EQ(page.list()->count(), 1);
}

TEST_F(NwXYPlotterDialogTest, TheChannelDialogShowsTheChannelAndOkSetsIt) {
    plotter->appendChannel(0).setComment("first");
    CNwXYPlotterDialog& dialog = openDialog(*plotter);
    CXYPlot_YChannels& page = *dialog.GetChannelsPage();
    // The edit button works on the selected line, so a line is selected first.
    page.list()->setCurrentRow(0);
    click(page, CXYPlot_YChannels::editId);
    YChannelDialog* edit = YChannelDialog::of(plotter->channel(0));
    ASSERT_NE(edit, nullptr);
    EXPECT_TRUE(edit->isModal());
    EXPECT_EQ(edit->comment().text().toStdString(), "first");
    EXPECT_EQ(edit->scale().text().toStdString(), "1.000000");
    EXPECT_EQ(edit->zeroLevel().text().toStdString(), "0.000000");
    EXPECT_TRUE(edit->enabled().isChecked());
    edit->formula().setText(QStringLiteral("Plotter.XPos"));
    // The two zeros are out of range on purpose: accept replaces each with 1 rather than refusing
    // the input. The zero level has no such limit and keeps 2.5.
    edit->lineWidth().setText(QStringLiteral("0"));
    edit->scale().setText(QStringLiteral("0"));
    edit->zeroLevel().setText(QStringLiteral("2.5"));
    edit->enabled().setChecked(false);
    edit->colour().WriteBox(QColor(1, 2, 3));
    edit->accept();
    const YChannel& channel = plotter->channel(0);
    EXPECT_STREQ(channel.formulaText(), "Plotter.XPos");
    EXPECT_EQ(channel.lineWidth(), 1) << "0 or less becomes 1";
    EXPECT_EQ(channel.yScale(), 1.0f) << "0 becomes 1";
    EXPECT_EQ(channel.zeroLevel(), 2.5);
    EXPECT_FALSE(channel.enabled());
    // QColor(1, 2, 3) is kept with red in the low byte: 0x030201.
    EXPECT_EQ(channel.lineColor(), 0x030201u);
    // The accepted dialog is deleted by a deferred event, which has to be sent by hand as no event
    // loop runs here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(YChannelDialog::of(channel), nullptr) << "closed";
}

TEST_F(NwXYPlotterDialogTest, AChannelDeletedWhileItsDialogIsOpenTakesNothing) {
    plotter->appendChannel(0);
    plotter->appendChannel(0);
    YChannelDialog* edit = YChannelDialog::open(*plotter, 1);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(YChannelDialog::open(*plotter, 1), edit) << "one dialog per channel";
    // Two channels have the indexes 0 and 1, so 2 is past the end and gives null instead of a
    // dialog.
    EXPECT_EQ(YChannelDialog::open(*plotter, 2), nullptr);
    // The dialog outlives its channel. Its accept must notice that and write nowhere, least of all
    // to channel 0, the one left.
    plotter->deleteChannel(1);
    edit->comment().setText(QStringLiteral("gone"));
    edit->accept();
    EXPECT_TRUE(plotter->channel(0).comment().empty());
}

TEST_F(NwXYPlotterDialogTest, ADoubleClickOnALegendLineOpensThatChannelsDialog) {
    plotter->appendChannel(0);
    plotter->appendChannel(0);
    // The legend belongs to the plot window, so the plotter is asked to open it through its
    // "mapAt" member.
    NwObjRequest map("mapAt");
    ASSERT_TRUE(map.call(*plotter));
    CPlotwindow* window = nullptr;
    // The window is searched among the application's top-level widgets; one that is not visible is
    // passed over.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* found = dynamic_cast<CPlotwindow*>(widget); found && found->isVisible())
            window = found;
    ASSERT_NE(window, nullptr);
    const int line = plotter->legendLineHeight();
    // With a height of 0 the point below would not single out a line.
    ASSERT_GT(line, 0);
    // One line height and a half down is the middle of the second line: with a height of 16, y is
    // 24, within 16 to 31. That line is channel 1.
    QTest::mouseDClick(&window->legendArea(), Qt::LeftButton, {}, QPoint(20, line + line / 2));
    YChannelDialog* edit = YChannelDialog::of(plotter->channel(1));
    ASSERT_NE(edit, nullptr) << "the second line";
    edit->reject();
    // The first line's channel must have no dialog, which shows that the click's height chose the
    // channel.
    EXPECT_EQ(YChannelDialog::of(plotter->channel(0)), nullptr);
}

TEST_F(NwXYPlotterDialogTest, TheShowButtonOpensAndClosesThePlotWindow) {
    CNwXYPlotterDialog& dialog = openDialog(*plotter);
    CXYPlot_Settings& page = *dialog.GetSettingsPage();
    ASSERT_NE(page.showButton(), nullptr);
    QTest::mouseClick(page.showButton(), Qt::LeftButton);
    EXPECT_TRUE(plotter->windowOpen());
    EXPECT_EQ(page.showButton()->text().toStdString(), "Hide Display");
    // The same button closes the window, and its text must follow the window's state each time
    // without a fill.
    QTest::mouseClick(page.showButton(), Qt::LeftButton);
    EXPECT_FALSE(plotter->windowOpen());
    EXPECT_EQ(page.showButton()->text().toStdString(), "Show Display");
}

TEST_F(NwXYPlotterDialogTest, TheDialogCarriesItsMenu) {
    CNwXYPlotterDialog& dialog = openDialog(*plotter);
    // findChild searches the dialog's children at every depth and gives null if there is no menu
    // bar.
    const QMenuBar* menu = dialog.findChild<QMenuBar*>();
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(menu->actions().isEmpty());
}

} // namespace
