// The worker walking heights: one item per level in the model's length unit, right-aligned,
// which shows or hides that level's obstacles, and closing the dialog switches the view's
// obstacles off.
#include "Korvant3D/dialogs/DlgObstacleLevels.h"

#include "Korvant3D/model/Network3D.h"
#include "Korvant3D/model/RootObject.h"
#include "Korvant3D/model/SpecInterface.h"
#include "Korvant3D/scene/OptView.h"
#include "Korvant3D/scene/OptViewList.h"
#include "KorvantCore/startup/PredestSettings.h"
#include "platform/jt/JtGroup.h"
#include "tests/Korvant3D/dialogs/ClosedDialogs.h"
#include "tests/support/RecordingFacade.h"

#include <QListWidget>
#include <QPointer>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Drives the dialog against a real view whose obstacle group holds three empty groups, one for
// each level. Checks made in the list must arrive as traversal masks on those groups, which the
// tests read back by index. Most tests hand the dialog their own heights, so the texts and the
// order can be checked without obstacle geometry. A closed dialog is destroyed only by
// deleteClosedDialogs, so that call stands between a close and the check that the dialog is gone.
class DlgObstacleLevelsTest : public testing::Test {
protected:
    void SetUp() override {
        facade.installInLibrary();
        PredestSettings::applyUnitSystem();
        root = RootObject::createRoot(false);
        hall = Network3D::createNetworkObject(root, nullptr, 4);
        view = OptViewList::createView(nullptr, hall);
        // Three levels of obstacles shown, as the view makes them.
        for (int level = 0; level < 3; ++level)
            view->obstacleGroup()->appendChild(JtRef<JtNode>(new JtGroup));
        view->obstacleGroup()->setTravMask(JtNode::allViews);
    }
    void TearDown() override {
        // The loop walks a copy of the list, so a dialog that leaves the open dialogs while it is
        // cancelled cannot upset the iteration.
        for (DlgBase* dialog : std::vector<DlgBase*>(DlgBase::openDialogs()))
            dialog->OnCancel();
        deleteClosedDialogs();
        // The list is asked again in each round, because closing a view shortens it; the loop ends
        // once none is left.
        while (!OptViewList::views().empty())
            OptViewList::closeView(OptViewList::views().back());
        delete currentRoot;
    }

    // Builds the dialog directly with the given heights instead of going through
    // openObstacleLevelsDialog. A failed Create deletes it and gives null, so callers assert on
    // the result first.
    DlgObstacleLevels* open(const std::vector<float>& levels) {
        auto* dialog = new DlgObstacleLevels(*view, levels);
        if (!dialog->Create()) {
            delete dialog;
            return nullptr;
        }
        dialog->show();
        return dialog;
    }
    // A level counts as shown only when its mask is exactly allViews; a different mask reads as
    // hidden. Index k in the result is child k of the obstacle group.
    std::vector<bool> levelsShown() const {
        std::vector<bool> shown;
        for (int k = 0; k < view->obstacleGroup()->numChildren(); ++k)
            shown.push_back(view->obstacleGroup()->child(k)->travMask() == JtNode::allViews);
        return shown;
    }

    RecordingFacade facade;
    RootObject* root = nullptr;
    GraphObject* hall = nullptr;
    OptView* view = nullptr;
};

TEST_F(DlgObstacleLevelsTest, TheHeightsShowRightAlignedInTheUnitInTheReverseOrder) {
    DlgObstacleLevels* dialog = open({0.5f, 10.0f, 2.25f});
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle().toStdString(), "Worker Walking Heights");
    std::vector<std::u16string> items;
    for (int row = 0; row < dialog->list()->count(); ++row) {
        items.push_back(dialog->list()->item(row)->text().toStdU16String());
        EXPECT_EQ(dialog->list()->item(row)->checkState(), Qt::Checked);
    }
    // The rows run from the last height to the first and are not sorted: 0.5, 10, 2.25 becomes
    // 2.25, 10.00, 0.50. U+2007 is a space as wide as a digit, so the shorter texts line up with
    // "10.00 m".
    EXPECT_EQ(items, (std::vector<std::u16string>{u"\u20072.25 m", u"10.00 m", u"\u20070.50 m"}));
}

TEST_F(DlgObstacleLevelsTest, EachCheckShowsItsLevelAndNoneChecksHideThemAllWhileTheyStayOn) {
    DlgObstacleLevels* dialog = open({0.0f, 3.0f, 6.0f});
    ASSERT_NE(dialog, nullptr);
    dialog->list()->item(1)->setCheckState(Qt::Unchecked);
    // Row 1 of three is the middle one, so the reversed order of the rows still makes it level 1.
    EXPECT_EQ(levelsShown(), (std::vector<bool>{true, false, true}));
    dialog->list()->item(0)->setCheckState(Qt::Unchecked);
    dialog->list()->item(2)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(levelsShown(), (std::vector<bool>{false, false, false}));
    // The view's own switch is separate from the masks of the levels: with each level hidden it
    // still reads as on.
    EXPECT_TRUE(view->obstaclesShown());
}

TEST_F(DlgObstacleLevelsTest, ClosingTheDialogSwitchesTheObstaclesOff) {
    // QPointer turns null when the dialog is destroyed, so the test can ask about it afterwards
    // without touching freed memory.
    QPointer<DlgObstacleLevels> dialog = open({0.0f, 3.0f});
    ASSERT_FALSE(dialog.isNull());
    EXPECT_EQ(DlgObstacleLevels::openLevelDialogs().size(), 1u);
    dialog->QWidget::close(); // the close box
    deleteClosedDialogs();
    EXPECT_TRUE(dialog.isNull());
    EXPECT_FALSE(view->obstaclesShown());
    EXPECT_TRUE(DlgObstacleLevels::openLevelDialogs().empty());
}

TEST_F(DlgObstacleLevelsTest, TheViewClosesItsOwnDialogOnly) {
    // Both views show the same hall, so the dialog can be told apart by its view alone.
    OptView* other = OptViewList::createView(nullptr, hall);
    QPointer<DlgObstacleLevels> dialog = open({0.0f, 3.0f});
    DlgObstacleLevels::closeObstacleLevelsDialog(other);
    deleteClosedDialogs();
    EXPECT_FALSE(dialog.isNull());
    DlgObstacleLevels::closeObstacleLevelsDialog(view);
    deleteClosedDialogs();
    EXPECT_TRUE(dialog.isNull());
}

TEST_F(DlgObstacleLevelsTest, AViewShowingOneLevelGetsNoDialog) {
    view->setObstaclesShown(false);
    EXPECT_EQ(DlgObstacleLevels::openObstacleLevelsDialog(*view), nullptr);
}

} // namespace
