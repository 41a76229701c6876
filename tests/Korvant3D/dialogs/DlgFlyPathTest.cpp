// Flying the camera along a frame's camera path: which objects may fly, the buttons through
// play, pause and stop, the cameras placed as the flight moves on, its end, and the one-point
// path that cannot fly.
#include "Korvant3D/dialogs/DlgFlyPath.h"

#include "Korvant3D/animation/AnimationData.h"
#include "Korvant3D/animation/CameraFlights.h"
#include "Korvant3D/model/AttrIndexedAnimations.h"
#include "Korvant3D/model/Network3D.h"
#include "Korvant3D/model/RootObject.h"
#include "Korvant3D/model/SpecInterface.h"
#include "Korvant3D/model/StationaryObject.h"
#include "Korvant3D/pages/AnimationPathRow.h"
#include "Korvant3D/scene/OptView.h"
#include "Korvant3D/scene/OptViewList.h"
#include "KorvantCore/api/TestAnimationClock.h"
#include "tests/Korvant3D/dialogs/ClosedDialogs.h"
#include "tests/KorvantCore/util/BoxesOff.h"
#include "tests/support/RecordingFacade.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPointer>
#include <QPushButton>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Three points in the anchors' layout of eight numbers, the position first and the time last. The
// route runs 10 along x and then 10 along y, and both later points carry the time 2, so the first
// leg takes as long as the second.
const PolylinePoints tour = {
    {0, 0, 0, 0, 0, 0, -1, -99.99}, {10, 0, 0, 0, 0, 0, -1, 2}, {10, 10, 0, 0, 0, 0, -1, 2}};
// A single point has no segment to move along, which makes this the path that can be listed but
// not flown.
const PolylinePoints spot = {{5, 5, 5, 0, 0, 0, -1, -99.99}};

// The frame "Hall" holds both camera paths, with Spot first, so a fresh dialog starts on the path
// that cannot fly. CameraFlights::engine() and TestAnimationClock are shared by all tests: a
// flight is looked up there by its frame, and the tests move it by calling advance() themselves
// instead of waiting for a timer.
class DlgFlyPathTest : public BoxesOff {
protected:
    void SetUp() override {
        BoxesOff::SetUp();
        facade.installInLibrary();
        root = RootObject::createRoot(false);
        hall = Network3D::createNetworkObject(root, nullptr, 4);
        hall->setName("Hall");
        paths().set({{"Spot", spot}, {"Tour", tour}});
    }
    void TearDown() override {
        // The loop runs over a copy, because closing a dialog may change the list of open ones
        // under the iteration.
        for (DlgBase* dialog : std::vector<DlgBase*>(DlgBase::openDialogs()))
            dialog->OnCancel();
        // Dialogs go first, then the view, then the model, so that nothing is destroyed while
        // something that refers to it still exists.
        deleteClosedDialogs();
        // One test opens a view; in the others the pointer stays null.
        if (view)
            OptViewList::closeView(view);
        delete currentRoot;
        BoxesOff::TearDown();
    }
    AttrIndexedAnimations& paths() {
        // Looks the list up anew at each call, so hall must exist: a test that deletes the frame
        // cannot use it afterwards.
        return *AnimationPathRow::pathListOf(*hall, AnimationPathRow::cameraPaths);
    }
    // Relies on hall having camera paths, since openFlyPathDialog returns null for a frame without
    // any.
    DlgFlyPath& open() {
        DlgFlyPath* dialog = DlgFlyPath::openFlyPathDialog(hall);
        EXPECT_NE(dialog, nullptr);
        return *dialog;
    }
    static void choose(DlgFlyPath& dialog, const char* name) {
        dialog.pathList()->setCurrentText(QString::fromUtf8(name));
        // The handler is called directly, because QComboBox sends its activated signal for a
        // user's choice and not for a selection made in code.
        dialog.onPathChosen();
    }
    // Which of Play, Pause and Stop are enabled.
    static std::vector<bool> enabled(DlgFlyPath& dialog) {
        return {dialog.button(DlgFlyPath::playId)->isEnabled(),
                dialog.button(DlgFlyPath::pauseId)->isEnabled(),
                dialog.button(DlgFlyPath::stopId)->isEnabled()};
    }
    // Asked from the path data, so the tests do not depend on how the points' times add up.
    double tourTime() { return paths().getAnimationData("Tour")->totalTime(); }

    RecordingFacade facade;
    GraphObject* root = nullptr;
    GraphObject* hall = nullptr;
    OptView* view = nullptr;
};

TEST_F(DlgFlyPathTest, OnlyAFrameWithCameraPathsMayFly) {
    GraphObject* bare = Network3D::createNetworkObject(root, nullptr, 4);
    GraphObject* station = GraphObject::create<StationaryObject>(hall, nullptr, 4);
    struct Case {
        GraphObject* object;
        const char* message;
    };
    // A frame without a camera path and an object that is no frame are refused with different
    // messages, even though the station stands inside a frame that has paths. Null is refused too,
    // and no text is expected for it.
    const Case cases[] = {{bare, "There is no camera path defined for the specified object."},
                          {station, "Invalid object for the selected operation."},
                          {nullptr, nullptr}};
    for (const Case& c : cases) {
        // Emptied for each case, so a message of the case before cannot satisfy the search.
        console.output.clear();
        EXPECT_EQ(DlgFlyPath::openFlyPathDialog(c.object), nullptr);
        if (c.message) {
            EXPECT_NE(console.output.find(c.message), std::string::npos) << c.message;
        }
    }
    EXPECT_TRUE(DlgBase::openDialogs().empty());
}

TEST_F(DlgFlyPathTest, ThePathsAreListedAndPlayNeedsMoreThanOnePoint) {
    DlgFlyPath& dialog = open();
    EXPECT_EQ(dialog.windowTitle().toStdString(), std::string(hall->getPath()) + " - Fly on Path");
    ASSERT_EQ(dialog.pathList()->count(), 2);
    EXPECT_EQ(dialog.pathList()->currentText().toStdString(), "Spot");
    // Spot is current and has one point, so Play is disabled from the start; Pause and Stop need a
    // flight.
    EXPECT_EQ(enabled(dialog), (std::vector<bool>{false, false, false}));
    EXPECT_FALSE(dialog.backwardsBox()->isChecked());
    choose(dialog, "Tour");
    EXPECT_EQ(enabled(dialog), (std::vector<bool>{true, false, false}));
}

TEST_F(DlgFlyPathTest, PlayFliesTheCamerasOfTheFramesViewsAndPauseResumesTheSameFlight) {
    // The view shows hall and exists before the flight starts, so there is a camera for the flight
    // to move.
    view = OptViewList::createView(nullptr, hall);
    DlgFlyPath& dialog = open();
    choose(dialog, "Tour");
    dialog.button(DlgFlyPath::playId)->click();
    EXPECT_EQ(enabled(dialog), (std::vector<bool>{false, true, true}));
    EXPECT_FALSE(dialog.pathList()->isEnabled());
    EXPECT_TRUE(TestAnimationClock::running());
    // The pointer is kept for the rest of the test. Finding the same address after pause and play
    // shows that the flight went on instead of being replaced.
    CameraFlights::Flight* flight = CameraFlights::engine().find(hall);
    ASSERT_NE(flight, nullptr);
    EXPECT_EQ(flight->state, CameraFlights::running);
    EXPECT_EQ(flight->path, "Tour");

    // The two legs share the time equally, so a quarter of the total falls on the first leg, where
    // x lies strictly between 0 and 10.
    CameraFlights::engine().advance(tourTime() / 4);
    // Taken by value, so it can be compared after the pause. Row 3 of the matrix holds the
    // translation.
    const Matrix4d camera = view->getCameraMatrix();
    EXPECT_GT(camera(3, 0), 0) << "on the way along x";
    EXPECT_LT(camera(3, 0), 10);

    dialog.button(DlgFlyPath::pauseId)->click();
    EXPECT_EQ(enabled(dialog), (std::vector<bool>{true, false, true}));
    EXPECT_EQ(flight->state, CameraFlights::paused);
    // Time passing during the pause must move neither the camera nor the flight. The time checked
    // at the end is still a quarter of the total, without this 1.
    CameraFlights::engine().advance(1);
    EXPECT_EQ(view->getCameraMatrix(), camera) << "a paused flight stays";
    dialog.button(DlgFlyPath::playId)->click();
    EXPECT_EQ(CameraFlights::engine().find(hall), flight) << "resumed, not restarted";
    EXPECT_EQ(flight->state, CameraFlights::running);
    EXPECT_DOUBLE_EQ(flight->time, tourTime() / 4);
}

TEST_F(DlgFlyPathTest, TheEndOfThePathStopsTheFlight) {
    for (bool backwards : {false, true}) {
        DlgFlyPath& dialog = open();
        choose(dialog, "Tour");
        dialog.backwardsBox()->setChecked(backwards);
        dialog.onPlay();
        ASSERT_NE(CameraFlights::engine().find(hall), nullptr);
        // A backwards flight starts at the total time and counts down with direction -1; a
        // forwards one starts at 0 and counts up.
        EXPECT_EQ(CameraFlights::engine().find(hall)->direction, backwards ? -1 : 1);
        EXPECT_EQ(CameraFlights::engine().find(hall)->time, backwards ? tourTime() : 0);
        // One step past the whole length reaches the end in both directions. The engine then drops
        // the flight, and the dialog returns to the state before Play, with the path list usable
        // again.
        CameraFlights::engine().advance(tourTime() + 1);
        EXPECT_EQ(CameraFlights::engine().find(hall), nullptr) << backwards;
        EXPECT_EQ(enabled(dialog), (std::vector<bool>{true, false, false})) << backwards;
        EXPECT_TRUE(dialog.pathList()->isEnabled());
        EXPECT_FALSE(TestAnimationClock::running());
        // The dialog is closed and deleted before the next round, which opens a new one for the
        // same frame.
        dialog.OnCancel();
        deleteClosedDialogs();
    }
}

TEST_F(DlgFlyPathTest, StopAndClosingEndTheFlightAndTheTestAnimation) {
    DlgFlyPath& dialog = open();
    choose(dialog, "Tour");
    dialog.onPlay();
    dialog.onStop();
    EXPECT_EQ(CameraFlights::engine().find(hall), nullptr);
    EXPECT_FALSE(TestAnimationClock::running());
    EXPECT_EQ(enabled(dialog), (std::vector<bool>{true, false, false}));

    // A second flight is started so that closing the dialog has something to end.
    dialog.onPlay();
    // A QPointer turns null when its object is destroyed, so the test can ask about the dialog
    // without touching freed memory.
    QPointer<DlgFlyPath> closing = &dialog;
    dialog.OnCancel();
    deleteClosedDialogs();
    EXPECT_TRUE(closing.isNull());
    EXPECT_TRUE(CameraFlights::engine().empty());
    EXPECT_FALSE(TestAnimationClock::running());
}

TEST_F(DlgFlyPathTest, DeletingTheFrameInFlightClosesTheDialogAndEndsTheFlight) {
    DlgFlyPath& dialog = open();
    choose(dialog, "Tour");
    dialog.onPlay();
    QPointer<DlgFlyPath> flying = &dialog;
    hall->deleteObject();
    // The frame is gone, so the fixture's pointer is cleared.
    hall = nullptr;
    deleteClosedDialogs();
    EXPECT_TRUE(flying.isNull());
    EXPECT_TRUE(CameraFlights::engine().empty()) << "no flight of a deleted frame stays";
    EXPECT_FALSE(TestAnimationClock::running());
    // Advancing the empty engine must do nothing; a flight left behind would reach for the deleted
    // frame here.
    CameraFlights::engine().advance(1);
}

TEST_F(DlgFlyPathTest, APathOfOnePointCannotFly) {
    // With Tour first, the dialog opens on a path that can fly, and choosing Spot is a real
    // change.
    paths().set({{"Tour", tour}, {"Spot", spot}});
    DlgFlyPath& dialog = open();
    choose(dialog, "Spot");
    // The Play button is disabled for this path, so the handler is called directly to reach its
    // own check of the point count.
    dialog.onPlay();
    EXPECT_NE(console.output.find("The chosen animation path consists only of one point."),
              std::string::npos);
    EXPECT_EQ(CameraFlights::engine().find(hall), nullptr);
    EXPECT_FALSE(TestAnimationClock::running()) << "nothing to move, no test animation";
    EXPECT_TRUE(dialog.pathList()->isEnabled());
    EXPECT_EQ(enabled(dialog), (std::vector<bool>{false, false, false}));
}

} // namespace
