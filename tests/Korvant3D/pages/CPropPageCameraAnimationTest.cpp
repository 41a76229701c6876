// The camera animation page and the path rows it holds: the type a path's rows tell, the list
// of a frame's camera paths, renaming and deleting them live, and Cancel that gives the frame
// its list back.
#include "Korvant3D/pages/CPropPageCameraAnimation.h"

#include "Korvant3D/model/AttrIndexedAnimations.h"
#include "Korvant3D/model/MovableObject.h"
#include "Korvant3D/model/Network3D.h"
#include "Korvant3D/model/StationaryObject.h"
#include "Korvant3D/pages/AniPathGridCtrl.h"
#include "KorvantCore/startup/CommandLineOptions.h"
#include "KorvantUI/framework/DialogTemplate.h"
#include "tests/Korvant3D/pages/PageTestFixture.h"
#include "tests/KorvantCore/util/ConsoleRecorder.h"

#include <QAbstractButton>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using CameraPage = CPropPageCameraAnimation;

// Eight numbers in the first row make this a Lines path. The numbers are also compared after a
// delete, to show that a path left in the list keeps its points.
const PolylinePoints linesPoints = {{0, 0, 0, 0, 0, 0, -1, -99.99}, {1, 0, 0, 0, 0, 0, -1, 2}};
// Four numbers in the first row make this a Spline path.
const PolylinePoints splinePoints = {{0, 0, 0, -99.99}};

// Every test has a frame class with the paths Tour and Round and a frame made from it. The frame
// only inherits these paths until a page or a test writes to its list, and the owned flag of the
// list tells the two states apart.
class CPropPageCameraAnimationTest : public PageTestFixture {
protected:
    void SetUp() override {
        PageTestFixture::SetUp();
        frameClass = GraphObject::create<Network3D>(root, nullptr, 4);
        // The frame is made before the class gets its paths and still shows them, because an
        // attribute that is not owned follows the class's value.
        frame = GraphObject::create<Network3D>(root, frameClass, 0);
        cameraPaths(frameClass).set({{"Tour", linesPoints}, {"Round", splinePoints}});
    }
    // pathListOf gives null for an object without camera paths and the result is dereferenced
    // unchecked, so pass only frames here.
    static AttrIndexedAnimations& cameraPaths(GraphObject* of) {
        return *AnimationPathRow::pathListOf(*of, AnimationPathRow::cameraPaths);
    }
    // The names come in list order, so comparing them checks the order and the number of the paths
    // too.
    static std::vector<std::string> names(const AttrIndexedAnimations& list) {
        std::vector<std::string> found;
        for (const NamedPointList& path : list.value())
            found.push_back(path.name);
        return found;
    }
    // Row 0 is the header, so the path at index i of rows() is in grid row i + 1.
    static std::wstring cell(CameraPage& page, int row, int column) {
        return page.grid().GetItemText(row, column);
    }
    static QAbstractButton* deleteButton(CameraPage& page) {
        return qobject_cast<QAbstractButton*>(
            DialogTemplates::findControl(page, CameraPage::deleteId));
    }

    GraphObject* frameClass = nullptr;
    GraphObject* frame = nullptr;
};

// A first row of 4 numbers tells a spline, 5 a polycurve and 8 lines. Any other case here, an
// empty list or a row of 3, falls back to lines.
TEST_F(CPropPageCameraAnimationTest, ThePathTypeFollowsTheLengthOfTheFirstRow) {
    struct Case {
        const char* name;
        PolylinePoints points;
        AnimationPathRow::Type type;
        const char16_t* text;
    };
    for (const Case& c :
         {Case{"no rows", {}, AnimationPathRow::lines, u"Lines"},
          Case{"spline", splinePoints, AnimationPathRow::spline, u"Spline"},
          Case{"polycurve", {{0, 0, 0, 0, -99.99}}, AnimationPathRow::polycurve, u"Polycurve"},
          Case{"lines", linesPoints, AnimationPathRow::lines, u"Lines"},
          Case{"other length", {{1, 2, 3}}, AnimationPathRow::lines, u"Lines"}}) {
        SCOPED_TRACE(c.name);
        AnimationPathRow row;
        row.type = AnimationPathRow::typeOf(c.points);
        EXPECT_EQ(row.type, c.type);
        EXPECT_EQ(row.typeText(), c.text);
        // The generated mark replaces only the text: row.type stays as it was, yet typeText()
        // gives Generated for all five cases.
        row.generated = true;
        EXPECT_EQ(row.typeText(), u"Generated");
    }
}

// pathListOf answers null when an object has no list of the asked kind, so callers must test for
// it before use.
TEST_F(CPropPageCameraAnimationTest, OnlyFramesHaveCameraPathsAndOnlyStationaryObjectsOwnPaths) {
    GraphObject* station = GraphObject::create<StationaryObject>(root, nullptr, 4);
    EXPECT_EQ(AnimationPathRow::pathListOf(*station, AnimationPathRow::cameraPaths), nullptr);
    EXPECT_NE(AnimationPathRow::pathListOf(*station, AnimationPathRow::muPaths), nullptr);
    // The pointers are compared, not the contents: the list is the object's own attribute, so a
    // write through it reaches the object.
    EXPECT_EQ(AnimationPathRow::pathListOf(*station, AnimationPathRow::selfPaths),
              station->attribute(StationaryObject::selfAniPathsAttribute));
    EXPECT_NE(AnimationPathRow::pathListOf(*frame, AnimationPathRow::selfPaths),
              AnimationPathRow::pathListOf(*frame, AnimationPathRow::cameraPaths));
    GraphObject* unit = GraphObject::create<MovableObject>(root, nullptr, 4);
    EXPECT_EQ(AnimationPathRow::pathListOf(*unit, AnimationPathRow::selfPaths), nullptr);
}

TEST_F(CPropPageCameraAnimationTest, AFramesPathsAreListedInOrderWithTheFirstSelected) {
    CameraPage* page = openPage<CameraPage>(frame);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->windowTitle(), QStringLiteral("Camera Animation"));
    EXPECT_EQ(cell(*page, 0, 0), L"Name");
    EXPECT_EQ(cell(*page, 0, 1), L"Type");
    ASSERT_EQ(page->rows().size(), 2u);
    EXPECT_EQ(cell(*page, 1, 0), L"Tour");
    EXPECT_EQ(cell(*page, 1, 1), L"Lines");
    EXPECT_EQ(cell(*page, 2, 0), L"Round");
    EXPECT_EQ(cell(*page, 2, 1), L"Spline");
    EXPECT_FALSE(page->grid().IsCellEditable(1, 1)) << "the type is read-only";
    // The first path is in row 1, below the header. This selection made on opening is also what
    // enables the delete button.
    EXPECT_EQ(page->grid().GetSelectedCellRange().minRow, 1);
    EXPECT_TRUE(deleteButton(*page)->isEnabled());
    EXPECT_FALSE(page->pathsGroup().GetChangeFlag()) << "the class's paths";
    EXPECT_EQ(page->GetTabColor(), 0x00F500u);

    GraphObject* bare = GraphObject::create<Network3D>(root, nullptr, 4);
    CameraPage* empty = openPage<CameraPage>(bare);
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->rows().empty());
    EXPECT_EQ(empty->grid().GetRowCount(), 1) << "the header alone";
    EXPECT_FALSE(deleteButton(*empty)->isEnabled());
}

// Names are compared without regard to letter case, and a row is not compared with itself. A
// refused name returns false and puts the old text back in the cell.
TEST_F(CPropPageCameraAnimationTest, RenamingChangesTheFrameAtOnceAndRefusesAnotherPathsName) {
    ConsoleRecorder console;
    // With message boxes off, the text of the refusal goes to the console, where the recorder can
    // find it.
    CommandLineOptions::setNoMessageBox(true);
    // The destructor switches the boxes on again even when an ASSERT leaves the test early;
    // otherwise the setting would stay for the tests that follow.
    struct BoxesBack {
        ~BoxesBack() { CommandLineOptions::setNoMessageBox(false); }
    } boxesBack;
    CameraPage* page = openPage<CameraPage>(frame);
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->grid().ValidateEdit(1, 0, L"ROUND"));
    EXPECT_NE(console.output.find("A path named 'ROUND' already exists."), std::string::npos)
        << console.output;
    EXPECT_EQ(cell(*page, 1, 0), L"Tour") << "the old name again";
    EXPECT_FALSE(page->pathsGroup().GetChangeFlag());

    // TOUR is accepted for Tour but changes nothing: the row keeps the old spelling and the frame
    // gets no list of its own. This must come before the rename to Flight, which makes the list
    // owned.
    EXPECT_TRUE(page->grid().ValidateEdit(1, 0, L"TOUR")) << "its own name";
    EXPECT_EQ(page->rows()[0].name, "Tour");
    EXPECT_FALSE(cameraPaths(frame).hasFlag(Attribute::owned));

    // The first real change gives the frame its own copy of both paths, with Flight in place of
    // Tour.
    EXPECT_TRUE(page->grid().ValidateEdit(1, 0, L"Flight"));
    EXPECT_TRUE(page->pathsGroup().GetChangeFlag());
    EXPECT_EQ(names(cameraPaths(frame)), (std::vector<std::string>{"Flight", "Round"}));
    EXPECT_EQ(names(cameraPaths(frameClass)), (std::vector<std::string>{"Tour", "Round"}))
        << "the class keeps its paths";
    cancel();
    EXPECT_EQ(names(cameraPaths(frame)), (std::vector<std::string>{"Tour", "Round"}));
    EXPECT_FALSE(cameraPaths(frame).hasFlag(Attribute::owned)) << "the class's again";
}

TEST_F(CPropPageCameraAnimationTest, DeletingRemovesTheSelectedPathsAndOKKeepsTheRest) {
    CameraPage* page = openPage<CameraPage>(frame);
    ASSERT_NE(page, nullptr);
    // Selecting column 0 of rows 1 and 2 is enough to mark both paths for deletion.
    page->grid().SetSelectedRange(1, 0, 2, 0, false, true);
    deleteButton(*page)->click();
    EXPECT_TRUE(cameraPaths(frame).value().empty()) << "both at once, without asking";
    EXPECT_TRUE(page->rows().empty());
    EXPECT_FALSE(deleteButton(*page)->isEnabled());
    cancel();
    EXPECT_EQ(names(cameraPaths(frame)), (std::vector<std::string>{"Tour", "Round"}));

    page = openPage<CameraPage>(frame);
    ASSERT_NE(page, nullptr);
    // Row 2 is Round, so Tour remains. After OK the shortened list stays owned, whereas Cancel
    // above brought both paths back.
    page->grid().SetSelectedRange(2, 0, 2, 0, false, true);
    deleteButton(*page)->click();
    ok();
    EXPECT_EQ(names(cameraPaths(frame)), (std::vector<std::string>{"Tour"}));
    EXPECT_EQ(cameraPaths(frame).value()[0].points, linesPoints);
    EXPECT_TRUE(cameraPaths(frame).hasFlag(Attribute::owned));
}

// The page compares a list set from elsewhere with the one it saved, so the mere fact of a write
// does not raise the flag.
TEST_F(CPropPageCameraAnimationTest, AChangeElsewhereAfterALiveChangeMarksThePathsChanged) {
    CameraPage* page = openPage<CameraPage>(frame);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->grid().ValidateEdit(2, 0, L"Loop"));
    // The rename has raised the flag. It is cleared so that the checks below see only what the two
    // writes from outside do.
    page->pathsGroup().SetChangeFlag(false);
    cameraPaths(frame).set({{"Tour", linesPoints}, {"Round", splinePoints}});
    EXPECT_FALSE(page->pathsGroup().GetChangeFlag()) << "the list as the page saved it";
    cameraPaths(frame).set({{"Other", linesPoints}});
    EXPECT_TRUE(page->pathsGroup().GetChangeFlag());
}

// The flag starts raised because the frame owns its list. When OK finds it cleared, the path Own
// is dropped and the class's two paths show again.
TEST_F(CPropPageCameraAnimationTest, AClearedChangeFlagTakesTheClasssPathsAgain) {
    cameraPaths(frame).set({{"Own", splinePoints}});
    CameraPage* page = openPage<CameraPage>(frame);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->pathsGroup().GetChangeFlag());
    page->pathsGroup().SetChangeFlag(false);
    ok();
    EXPECT_EQ(names(cameraPaths(frame)), (std::vector<std::string>{"Tour", "Round"}));
    EXPECT_FALSE(cameraPaths(frame).hasFlag(Attribute::owned));
}

} // namespace
