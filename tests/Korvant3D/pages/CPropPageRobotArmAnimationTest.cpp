// The robot-arm animation page: the pairs of stations it offers, a path added on top of the
// robot's box, renaming an end with the duplicate refused, editing the points, deleting, and
// Cancel and commit by the change flag.
#include "Korvant3D/pages/CPropPageRobotArmAnimation.h"

#include "Korvant3D/dialogs/DlgEditRobotArmAnimation.h"
#include "Korvant3D/model/AttrObjectNamePairIndexedAnimations.h"
#include "Korvant3D/objects/Robot.h"
#include "Korvant3D/pages/ArmAniGridCtrl.h"
#include "KorvantCore/startup/CommandLineOptions.h"
#include "tests/Korvant3D/pages/PageTestFixture.h"
#include "tests/KorvantCore/util/ConsoleRecorder.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ArmPage = CPropPageRobotArmAnimation;
using Pair = DlgCreateRobotArmAnimation::Pair;

// A null name leaves the end unset, while "" sets it to an empty text. Both stand for the default
// orientation, and the tests need the two forms to show that the code treats them alike.
ArmPath path(const char* from, const char* to, std::vector<DCoordinate3d> points = {{1, 2, 3}}) {
    ArmPath made;
    made.points = std::move(points);
    if (from)
        made.fromName = from;
    if (to)
        made.toName = to;
    return made;
}

class CPropPageRobotArmAnimationTest : public PageTestFixture {
protected:
    void SetUp() override {
        PageTestFixture::SetUp();
        CommandLineOptions::setNoMessageBox(true);
        facade.robotStations = {"A", "B"};
        robotClass = Robot::createRobotClass(root);
        robot = Robot::createRobot(root, robotClass, 0);
        // The paths are set on the class and not on the robot, so the robot inherits two of them
        // and its owned flag is off until a page writes to it.
        robotClass->armAnimations().set({path("A", "B"), path(nullptr, "A")});
    }
    void TearDown() override {
        PageTestFixture::TearDown();
        CommandLineOptions::setNoMessageBox(false);
    }
    // This returns a value, and a fatal ASSERT needs a void function. So it records a failure and
    // returns the pointer as it is, and the tests that call it check for null again.
    ArmPage* open() {
        ArmPage* page = openPage<ArmPage>(robot);
        EXPECT_NE(page, nullptr);
        return page;
    }
    bool enabled(ArmPage& page, int id) const { return page.button(id)->isEnabled(); }

    ConsoleRecorder console;
    Robot* robotClass = nullptr;
    Robot* robot = nullptr;
};

TEST(RobotArmPairsTest, EveryOrderedPairOfStationsAndTheDefaultWithoutAPathIsOffered) {
    const std::vector<std::string> stations = {"A", "B"};
    // Two stations give six pairs: two between the stations, two ending at the default orientation
    // and two starting from it. In general that is n * (n + 1). Default to default is not offered,
    // and the pairs that start from the default come last.
    EXPECT_EQ(
        DlgCreateRobotArmAnimation::missingPairs(stations, {}),
        (std::vector<Pair>{{"A", "B"}, {"A", ""}, {"B", "A"}, {"B", ""}, {"", "A"}, {"", "B"}}));
    // These three paths use up (A, B), (default, B) and (B, default), which leaves three of the
    // six pairs.
    const ArmPathList some = {path("a", "B"), path(nullptr, "B"), path("B", "")};
    EXPECT_EQ(DlgCreateRobotArmAnimation::missingPairs(stations, some),
              (std::vector<Pair>{{"A", ""}, {"B", "A"}, {"", "A"}}))
        << "letter case aside, none and empty alike";
    EXPECT_EQ(DlgCreateRobotArmAnimation::pairText({"", "A"}),
              QStringLiteral("From the default orientation to 'A'"));
    EXPECT_EQ(DlgCreateRobotArmAnimation::pairText({"A", ""}),
              QStringLiteral("From 'A' to the default orientation"));
    EXPECT_EQ(DlgCreateRobotArmAnimation::pairText({"A", "B"}), QStringLiteral("From 'A' to 'B'"));
}

TEST_F(CPropPageRobotArmAnimationTest, ThePathsShowWithTheDefaultOrientationNamed) {
    ArmPage* page = open();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->windowTitle(), QStringLiteral("Robot Arm Animation"));
    EXPECT_EQ(page->GetTabColor(), 0x8FFFu);
    ArmAniGridCtrl& grid = page->grid();
    // Row 0 holds the headings, so the path at rows()[i] is at grid row i + 1. The other tests
    // count their grid rows the same way.
    ASSERT_EQ(grid.GetRowCount(), 3);
    EXPECT_EQ(grid.GetItemText(0, 0), L"From");
    EXPECT_EQ(grid.GetItemText(0, 1), L"To");
    EXPECT_EQ(grid.GetItemText(1, 0), L"A");
    EXPECT_EQ(grid.GetItemText(2, 0), L"Default Orientation");
    EXPECT_FALSE(page->pathsGroup().GetChangeFlag()) << "the class's paths";
    EXPECT_TRUE(enabled(*page, ArmPage::editId));
    EXPECT_TRUE(enabled(*page, ArmPage::addId)) << "four pairs have no path";
    // Both paths are selected here. Editing needs a single path, while deleting takes as many as
    // are selected.
    grid.SetSelectedRange(1, 0, 2, 1, false, true);
    EXPECT_FALSE(enabled(*page, ArmPage::editId)) << "two rows";
    EXPECT_TRUE(enabled(*page, ArmPage::deleteId));
}

TEST_F(CPropPageRobotArmAnimationTest, AddIsOffWhenEveryPairHasAPath) {
    // All six pairs of the two stations are covered, with unset and empty names mixed, so a page
    // that knew just one form of the default orientation would still offer to add.
    robotClass->armAnimations().set({path("A", "B"), path("B", "A"), path(nullptr, "A"),
                                     path("A", nullptr), path("", "B"), path("B", "")});
    ArmPage* page = open();
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(enabled(*page, ArmPage::addId));
}

TEST_F(CPropPageRobotArmAnimationTest, ANewPathStartsOnTopOfTheRobotAndCancelTakesItBack) {
    ArmPage* page = open();
    ASSERT_NE(page, nullptr);
    // The height is worked out before the path is added. A robot without geometry has an empty box
    // with no usable maximum, and 0 stands in for it.
    const double top =
        robot->getBoundingBox(false).isEmpty() ? 0 : robot->getBoundingBox(false).max[2];
    page->addPathFor({"B", ""});
    const ArmPathList& paths = robot->armAnimations().value();
    ASSERT_EQ(paths.size(), 3u);
    EXPECT_EQ(paths.back().fromName, std::optional<std::string>("B"));
    EXPECT_EQ(paths.back().toName, std::nullopt) << "the default orientation";
    EXPECT_EQ(paths.back().points, (std::vector<DCoordinate3d>{{0, 0, top}}));
    EXPECT_EQ(page->grid().GetItemText(3, 1), L"Default Orientation");
    EXPECT_TRUE(page->pathsGroup().GetChangeFlag());
    cancel();
    // Adding gave the robot its own list at once. Cancel must do more than remove the new entry:
    // the robot has to go back to inheriting, with the owned flag off.
    EXPECT_EQ(robot->armAnimations().value(), robotClass->armAnimations().value());
    EXPECT_FALSE(robot->armAnimations().hasFlag(Attribute::owned));
}

TEST_F(CPropPageRobotArmAnimationTest, RenamingAnEndToAPairThatHasAPathIsRefused) {
    robotClass->armAnimations().set({path("A", "B"), path("C", "B")});
    ArmPage* page = open();
    ASSERT_NE(page, nullptr);
    ArmAniGridCtrl& grid = page->grid();
    // Grid row 1 is the path A to B. Calling its start "c" would make it equal to C to B in row 2
    // once letter case is ignored, so the edit is refused and neither the row nor the robot
    // changes.
    EXPECT_FALSE(grid.ValidateEdit(1, ArmAniGridCtrl::fromColumn, L"c"));
    EXPECT_NE(console.output.find("A path from 'c' to 'B' already exists."), std::string::npos)
        << console.output;
    EXPECT_EQ(page->rows()[0].fromName, std::optional<std::string>("A"));
    EXPECT_FALSE(robot->armAnimations().hasFlag(Attribute::owned));
    // A path is not compared with itself, so "b" for its own "B" is no duplicate. The edit is
    // accepted, but the old spelling stays and the robot gets no list of its own.
    EXPECT_TRUE(grid.ValidateEdit(2, ArmAniGridCtrl::toColumn, L"b"))
        << "its own end in other letter case changes nothing";
    EXPECT_EQ(page->rows()[1].toName, std::optional<std::string>("B"));
    EXPECT_TRUE(grid.ValidateEdit(1, ArmAniGridCtrl::fromColumn, L"a")) << "its own name";
    EXPECT_FALSE(robot->armAnimations().hasFlag(Attribute::owned));
    // An empty text turns C to B into default to B, which is still free. The live list keeps it as
    // an empty name; it becomes an unset one when the page commits.
    EXPECT_TRUE(grid.ValidateEdit(2, ArmAniGridCtrl::fromColumn, L""));
    EXPECT_EQ(robot->armAnimations().value()[1].fromName, std::optional<std::string>(""));
    EXPECT_TRUE(page->pathsGroup().GetChangeFlag());
    // The grid is read again once pending events have run, so the cell can show the label for the
    // default orientation in place of the empty text.
    QCoreApplication::processEvents();
    EXPECT_EQ(grid.GetItemText(2, 0), L"Default Orientation");
    EXPECT_FALSE(grid.ValidateEdit(1, ArmAniGridCtrl::fromColumn, L""))
        << "(default, B) is taken now";
    EXPECT_NE(console.output.find("A path from the default orientation to 'B' already exists."),
              std::string::npos)
        << console.output;
}

TEST_F(CPropPageRobotArmAnimationTest, AnEmptyNameIsEditedAsAnEmptyText) {
    ArmPage* page = open();
    ASSERT_NE(page, nullptr);
    // The start of the second path is unset and its cell shows "Default Orientation". The editor
    // must open empty, or that label would be taken for a station's name when the edit ends.
    page->grid().OnEditCell(2, ArmAniGridCtrl::fromColumn, 0);
    auto* editor = page->grid().findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), QString());
}

TEST_F(CPropPageRobotArmAnimationTest, DeletingTheSelectedPathsChangesTheRobotAtOnce) {
    ArmPage* page = open();
    ASSERT_NE(page, nullptr);
    page->grid().SetSelectedRange(1, 0, 2, 1, false, true);
    QTest::mouseClick(page->button(ArmPage::deleteId), Qt::LeftButton);
    // The selected paths leave the robot's own list before any OK. The class keeps its two, and
    // those are what the robot shows again after Cancel.
    EXPECT_TRUE(robot->armAnimations().value().empty());
    EXPECT_TRUE(page->rows().empty());
    EXPECT_EQ(page->grid().GetRowCount(), 1);
    cancel();
    EXPECT_EQ(robot->armAnimations().value().size(), 2u);
}

TEST_F(CPropPageRobotArmAnimationTest, TheEditorWritesThePointsOnOKAndCancelKeepsTheFlag) {
    ArmPage* page = open();
    ASSERT_NE(page, nullptr);
    // The cancelled round has to come first. Once the OK round has set the change flag and the
    // owned flag, a later Cancel could no longer be shown to leave them off.
    for (bool ok : {false, true}) {
        SCOPED_TRACE(ok);
        // editSelected does not return while the editor is open, so the closing step is queued
        // beforehand and runs from the editor's event loop.
        QTimer::singleShot(0, [ok] {
            for (QWidget* window : QApplication::topLevelWidgets())
                if (auto* editor = dynamic_cast<DlgEditRobotArmAnimation*>(window);
                    editor && editor->isVisible()) {
                    // A point is added in both rounds and dropped in the cancelled one. The path
                    // starts with one point, so two at the end means that just the OK round
                    // counted.
                    editor->onAdd();
                    if (ok)
                        editor->OnOK();
                    else
                        editor->OnCancel();
                }
        });
        page->editSelected();
        EXPECT_EQ(page->pathsGroup().GetChangeFlag(), ok);
        EXPECT_EQ(robot->armAnimations().hasFlag(Attribute::owned), ok);
    }
    EXPECT_EQ(robot->armAnimations().value()[0].points.size(), 2u);
    EXPECT_EQ(page->rows()[0].points.size(), 2u);
}

TEST_F(CPropPageRobotArmAnimationTest, CommitWritesTheRowsOrInheritsByTheFlag) {
    ArmPage* page = open();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->grid().ValidateEdit(1, ArmAniGridCtrl::toColumn, L""));
    page->CommitValues();
    const ArmPathList& written = robot->armAnimations().value();
    ASSERT_EQ(written.size(), 2u);
    EXPECT_EQ(written[0].toName, std::nullopt) << "an empty name is written as none";
    EXPECT_TRUE(robot->armAnimations().hasFlag(Attribute::owned));
    // With the flag off, the same commit call throws away the robot's own list instead of writing
    // the rows, and the class's paths apply again.
    page->pathsGroup().SetChangeFlag(false);
    page->CommitValues();
    EXPECT_FALSE(robot->armAnimations().hasFlag(Attribute::owned));
    EXPECT_EQ(robot->armAnimations().value(), robotClass->armAnimations().value());
}

TEST_F(CPropPageRobotArmAnimationTest, AddOffersThePairsWithoutAPath) {
    ArmPage* page = open();
    ASSERT_NE(page, nullptr);
    // Two of the six pairs have a path, so four are offered: (A, default), (B, A), (B, default)
    // and (default, B). Index 1 is therefore B to A, the path expected at the end.
    QTimer::singleShot(0, [] {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* dialog = dynamic_cast<DlgCreateRobotArmAnimation*>(window);
                dialog && dialog->isVisible()) {
                auto* pairs = dialog->findChild<QComboBox*>();
                ASSERT_NE(pairs, nullptr);
                ASSERT_EQ(pairs->count(), 4);
                EXPECT_EQ(pairs->itemText(0),
                          QStringLiteral("From 'A' to the default orientation"));
                pairs->setCurrentIndex(1);
                dialog->OnOK();
            }
    });
    QTest::mouseClick(page->button(ArmPage::addId), Qt::LeftButton);
    ASSERT_EQ(page->rows().size(), 3u);
    EXPECT_EQ(page->rows().back().fromName, std::optional<std::string>("B"));
    EXPECT_EQ(page->rows().back().toName, std::optional<std::string>("A"));
    EXPECT_EQ(robot->armAnimations().value().size(), 3u);
}

} // namespace
