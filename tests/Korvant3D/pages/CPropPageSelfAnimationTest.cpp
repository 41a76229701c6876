// The self animation page of a stationary object: its paths listed and added, renamed and
// deleted at once with Cancel giving the list back, and the rotation axis and centre written
// on OK by their change flags.
#include "Korvant3D/pages/CPropPageSelfAnimation.h"

#include "Korvant3D/dialogs/DlgCreateAnimationPath.h"
#include "Korvant3D/dialogs/DlgEditPathRot.h"
#include "Korvant3D/model/AttrIndexedAnimations.h"
#include "Korvant3D/model/Attribute_Coordinate.h"
#include "Korvant3D/model/StationaryObject.h"
#include "Korvant3D/pages/AniPathGridCtrl.h"
#include "Korvant3D/pages/CNumEdit.h"
#include "KorvantCore/startup/CommandLineOptions.h"
#include "KorvantUI/framework/DialogTemplate.h"
#include "tests/Korvant3D/pages/PageTestFixture.h"
#include "tests/KorvantCore/util/ConsoleRecorder.h"

#include <QAbstractButton>
#include <QLabel>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using SelfPage = CPropPageSelfAnimation;

// A list entry is just a name and points, so the kind of path is told from the points: four values
// per point show as "Spline" and eight as "Lines". A new polycurve in the add test has five.
const PolylinePoints liftPoints = {{0, 0, 0, -99.99}, {0, 0, 2, 3}};
const PolylinePoints turnPoints = {{0, 0, 0, 0, 0, 0, -1, -99.99}};

class CPropPageSelfAnimationTest : public PageTestFixture {
protected:
    void SetUp() override {
        PageTestFixture::SetUp();
        CommandLineOptions::setNoMessageBox(true);
        stationClass = GraphObject::create<StationaryObject>(root, nullptr, 4);
        station = GraphObject::create<StationaryObject>(root, stationClass, 0);
        // Paths and centre are set on the class, so the station starts out inheriting them. The
        // axis is left as it was created, and the tests rely on its default of (0, 0, -1).
        paths(stationClass).set({{"Lift", liftPoints}, {"Turn", turnPoints}});
        coordinate(stationClass, StationaryObject::aniRotationCenterAttribute).set({1, 2, 0.5});
    }
    void TearDown() override {
        PageTestFixture::TearDown();
        CommandLineOptions::setNoMessageBox(false);
    }
    // The helper takes the object as an argument because the tests compare the station's list with
    // the class's; the cast is right for a StationaryObject's path attribute.
    static AttrIndexedAnimations& paths(GraphObject* of) {
        return *static_cast<AttrIndexedAnimations*>(
            of->attribute(StationaryObject::selfAniPathsAttribute));
    }
    static Attribute_Coordinate& coordinate(GraphObject* of, int index) {
        return *static_cast<Attribute_Coordinate*>(of->attribute(index));
    }
    // The order of the list is kept, so a comparison also checks that new paths go to the end and
    // the others stay in place.
    static std::vector<std::string> names(const AttrIndexedAnimations& list) {
        std::vector<std::string> found;
        for (const NamedPointList& path : list.value())
            found.push_back(path.name);
        return found;
    }
    static QAbstractButton* button(SelfPage& page, int id) {
        return qobject_cast<QAbstractButton*>(DialogTemplates::findControl(page, id));
    }

    ConsoleRecorder console;
    GraphObject* stationClass = nullptr;
    GraphObject* station = nullptr;
};

TEST_F(CPropPageSelfAnimationTest, ThePathsAxisAndCentreShowAsInheritedFromTheClass) {
    SelfPage* page = openPage<SelfPage>(station);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->windowTitle(), QStringLiteral("Self Animation"));
    EXPECT_EQ(page->GetTabColor(), 0x00FFFFu);
    ASSERT_EQ(page->rows().size(), 2u);
    EXPECT_EQ(page->grid().GetItemText(1, 0), L"Lift");
    EXPECT_EQ(page->grid().GetItemText(1, 1), L"Spline");
    EXPECT_EQ(page->grid().GetItemText(2, 1), L"Lines");
    EXPECT_EQ(page->rows()[0].kind, AnimationPathRow::selfPaths);
    EXPECT_FALSE(page->pathsGroup().GetChangeFlag());
    EXPECT_EQ(page->axisEdit(2).GetValue(), -1) << "the downward axis of a new class";
    EXPECT_EQ(page->centerEdit(0).GetValue(), 1);
    EXPECT_EQ(page->centerEdit(2).GetValue(), 0.5);
    EXPECT_FALSE(page->axisGroup().GetChangeFlag());
    EXPECT_FALSE(page->centerGroup().GetChangeFlag());
    EXPECT_EQ(qobject_cast<QLabel*>(DialogTemplates::findControl(*page, 5384))->text(),
              QStringLiteral("m"));
}

TEST_F(CPropPageSelfAnimationTest, AddRefusesATakenNameAndStartsASplineAtTheOrigin) {
    SelfPage* page = openPage<SelfPage>(station);
    ASSERT_NE(page, nullptr);
    // The result tells the path dialog whether it is finished: false makes it ask for another
    // name, true lets it close. "LIFT" is refused because names are compared without regard to
    // letter case.
    EXPECT_FALSE(page->addAsked(QStringLiteral("LIFT"), DlgCreateAnimationPath::lines))
        << "the dialog asks again";
    EXPECT_TRUE(page->addAsked(QStringLiteral("P1"), DlgCreateAnimationPath::spline));
    EXPECT_NE(console.output.find("A path named 'LIFT' already exists."), std::string::npos)
        << console.output;
    EXPECT_EQ(names(paths(station)), (std::vector<std::string>{"Lift", "Turn", "P1"}));
    // A new path starts with a single point at the origin, and the station's list holds it before
    // OK is pressed.
    EXPECT_EQ(paths(station).getAnimation("P1")->points, (PolylinePoints{{0, 0, 0, -99.99}}));
    EXPECT_EQ(names(paths(stationClass)), (std::vector<std::string>{"Lift", "Turn"}))
        << "the class keeps its paths";
    ASSERT_EQ(page->rows().size(), 3u);
    EXPECT_EQ(page->grid().GetItemText(3, 1), L"Spline");
    EXPECT_EQ(page->grid().GetSelectedCellRange().minRow, 3) << "the new path is selected";
    EXPECT_TRUE(page->pathsGroup().GetChangeFlag());

    struct Case {
        const char* name;
        AnimationPathRow::Type type;
        PolylinePoints first;
    };
    for (const Case& c : {Case{"L", AnimationPathRow::lines, {{0, 0, 0, 0, 0, 0, -1, -99.99}}},
                          Case{"C", AnimationPathRow::polycurve, {{0, 0, 0, 0, -99.99}}}}) {
        SCOPED_TRACE(c.name);
        // addPathNamed takes the name and kind directly, without the add dialog's result, and adds
        // at once. The first point differs in length by kind, and the row's type must agree with
        // it.
        ASSERT_TRUE(page->addPathNamed(c.name, c.type));
        EXPECT_EQ(paths(station).getAnimation(c.name)->points, c.first);
        EXPECT_EQ(page->rows().back().type, c.type);
    }
    ok();
    EXPECT_EQ(names(paths(station)), (std::vector<std::string>{"Lift", "Turn", "P1", "L", "C"}));
    EXPECT_TRUE(paths(station).hasFlag(Attribute::owned));
}

// A rotation path comes from the rotation path dialog's arc; cancelled there, nothing is added
// and the path dialog asks no more.
TEST_F(CPropPageSelfAnimationTest, ARotationPathIsMadeByTheRotationPathDialog) {
    SelfPage* page = openPage<SelfPage>(station);
    ASSERT_NE(page, nullptr);
    // Cancel is tried first, while the name "Spin" is still free. Had it left a path behind, the
    // second round would be refused as a duplicate.
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok);
        // addAsked opens the rotation path dialog and waits in it, so the click on OK or Cancel is
        // queued before the call.
        QTimer::singleShot(0, [ok] {
            for (DlgBase* open : DlgBase::openDialogs())
                if (auto* rotation = dynamic_cast<DlgEditPathRot*>(open))
                    QTest::mouseClick(
                        rotation->control(ok ? DlgBase::okButtonId : DlgBase::cancelButtonId),
                        Qt::LeftButton);
        });
        // True is expected in both rounds. Giving up in the rotation path dialog ends the adding,
        // unlike a taken name, which sends the user back to the path dialog.
        EXPECT_TRUE(page->addAsked(QStringLiteral("Spin"), DlgCreateAnimationPath::rotationLines))
            << "the path dialog does not ask again";
        EXPECT_EQ(page->pathsGroup().GetChangeFlag(), ok);
    }
    EXPECT_EQ(names(paths(station)), (std::vector<std::string>{"Lift", "Turn", "Spin"}));
    const NamedPointList* spin = paths(station).getAnimation("Spin");
    ASSERT_NE(spin, nullptr);
    EXPECT_GT(spin->points.size(), 2u) << "the arc's points";
    ASSERT_EQ(page->rows().size(), 3u);
    EXPECT_EQ(page->rows().back().name, "Spin");
    EXPECT_EQ(page->rows().back().values, spin->points);
    EXPECT_EQ(page->grid().GetSelectedCellRange().minRow, 3) << "the new path is selected";
    // No timer is waiting to close a dialog here, so the taken name has to be turned down before
    // the rotation path dialog would open.
    EXPECT_FALSE(page->addRotationPath("Spin")) << "a taken name";
}

TEST_F(CPropPageSelfAnimationTest, CancelAfterAddingRenamingAndDeletingGivesTheListBack) {
    SelfPage* page = openPage<SelfPage>(station);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->addPathNamed("P1", AnimationPathRow::spline));
    ASSERT_TRUE(page->grid().ValidateEdit(1, 0, L"Raise"));
    // Grid rows 2 and 3 are "Turn" and the new "P1". Deleting them leaves just the renamed first
    // path.
    page->grid().SetSelectedRange(2, 0, 3, 0, false, true);
    button(*page, SelfPage::deleteId)->click();
    EXPECT_EQ(names(paths(station)), (std::vector<std::string>{"Raise"}));
    // One Cancel takes back three live changes of different kinds. The station ends with the
    // class's list and without its owned flag, not with an equal copy of its own.
    cancel();
    EXPECT_EQ(names(paths(station)), (std::vector<std::string>{"Lift", "Turn"}));
    EXPECT_FALSE(paths(station).hasFlag(Attribute::owned)) << "the class's again";
}

TEST_F(CPropPageSelfAnimationTest, TheAxisAndCentreAreWrittenOnOKByTheirChangeFlags) {
    // The axis is given to the station before the page opens, so the page finds an own value there
    // and an inherited one for the centre. The two groups then go opposite ways on OK.
    coordinate(station, StationaryObject::aniRotationAxisAttribute).set({0, 1, 0});
    SelfPage* page = openPage<SelfPage>(station);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->axisGroup().GetChangeFlag()) << "the station's own axis";
    page->axisGroup().SetChangeFlag(false);
    page->centerEdit(0).setText(QStringLiteral("4"));
    EXPECT_TRUE(page->centerGroup().GetChangeFlag()) << "typing marks the centre changed";
    // Unlike the path list, the axis and centre are not written while the user edits; the station
    // still has the class's 1 here.
    EXPECT_EQ(coordinate(station, StationaryObject::aniRotationCenterAttribute).value().x, 1)
        << "nothing before OK";
    ok();
    // Just the first number was typed. The other two, 2 and 0.5, come from the inherited centre
    // the page showed, because the centre is written as a whole.
    EXPECT_EQ(coordinate(station, StationaryObject::aniRotationCenterAttribute).value(),
              (DCoordinate3d{4, 2, 0.5}));
    EXPECT_TRUE(station->attribute(StationaryObject::aniRotationCenterAttribute)
                    ->hasFlag(Attribute::owned));
    EXPECT_EQ(coordinate(station, StationaryObject::aniRotationAxisAttribute).value(),
              (DCoordinate3d{0, 0, -1}))
        << "the class's axis again";
    EXPECT_FALSE(
        station->attribute(StationaryObject::aniRotationAxisAttribute)->hasFlag(Attribute::owned));
}

TEST_F(CPropPageSelfAnimationTest, AChangeElsewhereAfterALiveChangeMarksThePathsChanged) {
    SelfPage* page = openPage<SelfPage>(station);
    ASSERT_NE(page, nullptr);
    // The rename is a live change, so from here the station has its own list. The flag it set is
    // cleared by hand in the next step so that the test can see what turns it on again.
    ASSERT_TRUE(page->grid().ValidateEdit(2, 0, L"Spin"));
    page->pathsGroup().SetChangeFlag(false);
    // The page follows changes made to the attribute from outside and compares them with the list
    // it kept on opening. This one is equal to that list, so the flag stays off; the next differs
    // and turns it on.
    paths(station).set({{"Lift", liftPoints}, {"Turn", turnPoints}});
    EXPECT_FALSE(page->pathsGroup().GetChangeFlag()) << "the list as the page saved it";
    paths(station).set({{"Other", liftPoints}});
    EXPECT_TRUE(page->pathsGroup().GetChangeFlag());
}

} // namespace
