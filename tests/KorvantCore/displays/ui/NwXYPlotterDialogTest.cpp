// An XY plotter's dialog: the settings page shows the plotter's settings with their own states
// and applies what the user changed, a derived plotter keeps following what it did not change,
// and the channel page's buttons insert, delete and rescale channels and show the window.
#include "KorvantCore/displays/ui/NwXYPlotterDialog.h"

#include "KorvantCore/displays/NwXYPlotter.h"
#include "KorvantCore/displays/ui/PlotWindowsUI.h"
#include "KorvantCore/objects/ui/ObjectDialogs.h"
#include "KorvantUI/objectdialogs/CNwXYPlotterDialog.h"
#include "KorvantUI/objectdialogs/pages/CXYPlot_Settings.h"
#include "KorvantUI/objectdialogs/pages/CXYPlot_YChannels.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"

#include <QCoreApplication>
#include <QEvent>
#include <QListWidget>
#include <QPushButton>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <vector>

namespace {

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
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    CNwXYPlotterDialog& openDialog(NwXYPlotter& of) {
        EXPECT_TRUE(of.openDialog(false));
        opened.push_back(&of);
        auto* dialog = dynamic_cast<CNwXYPlotterDialog*>(ObjectDialogs::dialogOf(of));
        EXPECT_NE(dialog, nullptr);
        return *dialog;
    }
    static void click(CXYPlot_YChannels& page, int id) {
        ASSERT_NE(page.button(id), nullptr) << id;
        QTest::mouseClick(page.button(id), Qt::LeftButton);
    }

    NwXYPlotter* plotter = nullptr;
    std::vector<NwObj*> opened;
};

TEST_F(NwXYPlotterDialogTest, TheSettingsPageShowsThePlotterAndAppliesWhatTheUserChanged) {
    plotter->appendChannel(1000);
    CNwXYPlotterDialog& dialog = openDialog(*plotter);
    dialog.show();
    CXYPlot_Settings& page = *dialog.GetSettingsPage();
    EXPECT_TRUE(page.grid.GetCheckBox());
    EXPECT_EQ(page.histSize.GetEditFieldUtf8(), "1000");
    EXPECT_EQ(page.mode.GetCurSel() + 1, CXYPlot_Settings::samplerChoice);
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
    EXPECT_EQ(derived->flags() & NwXYPlotter::allOwn, 0u);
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
    click(page, CXYPlot_YChannels::insertId);
    click(page, CXYPlot_YChannels::insertId);
    ASSERT_EQ(plotter->channelCount(), 2u);
    EXPECT_EQ(plotter->channel(1).capacity(), 1000) << "the history size";
    EXPECT_TRUE(plotter->hasFlag(NwXYPlotter::ownChannels));
    EXPECT_TRUE(plotter->channel(0).setFormulaText("Plotter.XPos"));
    ObjectDialogs::invoke(*plotter, NwXYPlotterDialog::actionFill);
    ASSERT_EQ(page.list()->count(), 2);
    EXPECT_EQ(page.list()->item(0)->text().toStdString(), "Plotter.XPos");
    EXPECT_EQ(page.list()->item(1)->text().toStdString(), ">");
    EXPECT_EQ(page.selectedLine(), 0) << "the line selected when it was the last stays";
    page.list()->setCurrentRow(0);
    click(page, CXYPlot_YChannels::deleteId);
    ASSERT_EQ(plotter->channelCount(), 1u);
    EXPECT_STREQ(plotter->channel(0).formulaText(), "");
    EXPECT_EQ(page.list()->count(), 1);
}

TEST_F(NwXYPlotterDialogTest, TheShowButtonOpensAndClosesThePlotWindow) {
    CNwXYPlotterDialog& dialog = openDialog(*plotter);
    CXYPlot_Settings& page = *dialog.GetSettingsPage();
    ASSERT_NE(page.showButton(), nullptr);
    QTest::mouseClick(page.showButton(), Qt::LeftButton);
    EXPECT_TRUE(plotter->windowOpen());
    EXPECT_EQ(page.showButton()->text().toStdString(), "Hide Display");
    QTest::mouseClick(page.showButton(), Qt::LeftButton);
    EXPECT_FALSE(plotter->windowOpen());
    EXPECT_EQ(page.showButton()->text().toStdString(), "Show Display");
}

} // namespace
