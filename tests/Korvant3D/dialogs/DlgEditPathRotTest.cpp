// The rotation path dialog: how finely a circle is cut, the points of an arc about each axis with
// their angles kept between -pi and pi, and OK that adds the path to the object's own list.
#include "Korvant3D/dialogs/DlgEditPathRot.h"

#include "Korvant3D/model/AttrIndexedAnimations.h"
#include "Korvant3D/model/Network3D.h"
#include "Korvant3D/model/StationaryObject.h"
#include "KorvantCore/startup/PredestSettings.h"
#include "KorvantUI/framework/CBaseEdit.h"
#include "tests/Korvant3D/dialogs/ClosedDialogs.h"
#include "tests/KorvantCore/util/BoxesOff.h"
#include "tests/support/RecordingFacade.h"

#include <QApplication>
#include <QLabel>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

namespace {

using PathRot = DlgEditPathRot;
constexpr double pi = std::numbers::pi;

class DlgEditPathRotTest : public BoxesOff {
protected:
    void SetUp() override {
        BoxesOff::SetUp();
        facade.installInLibrary();
        PredestSettings::applyUnitSystem();
        root = GraphObject::createGraphObject(nullptr, nullptr, 4);
        frameClass = GraphObject::create<Network3D>(root, nullptr, 4);
        frame = GraphObject::create<Network3D>(root, frameClass, 0);
        cameraPaths(frameClass).set({{"Tour", {{0, 0, 0, 0, 0, 0, -1, -99.99}}}});
    }
    void TearDown() override {
        root->deleteObject();
        deleteClosedDialogs();
        BoxesOff::TearDown();
    }
    static AttrIndexedAnimations& cameraPaths(GraphObject* of) {
        return *AnimationPathRow::pathListOf(*of, AnimationPathRow::cameraPaths);
    }
    // The dialog on the frame's camera paths worked by the steps once it shows; whether it made
    // the path.
    bool run(const char* name, const std::function<void(PathRot&)>& steps) {
        QTimer::singleShot(0, [&] {
            for (DlgBase* open : DlgBase::openDialogs())
                if (auto* shown = dynamic_cast<PathRot*>(open)) {
                    steps(*shown);
                    if (shown->isVisible())
                        QTest::mouseClick(shown->control(DlgBase::cancelButtonId), Qt::LeftButton);
                }
        });
        return PathRot::createRotationPath(frame, nullptr, AnimationPathRow::cameraPaths, name);
    }
    static void press(PathRot& dialog, int id) {
        QTest::mouseClick(dialog.control(id), Qt::LeftButton);
    }

    RecordingFacade facade;
    GraphObject* root = nullptr;
    GraphObject* frameClass = nullptr;
    GraphObject* frame = nullptr;
};

TEST_F(DlgEditPathRotTest, ACircleIsCutUntilNoChordLeavesItByMoreThanFiveCentimetres) {
    struct Case {
        double radius;
        int segments;
    };
    const Case cases[] = {{1, 13}, {10, 42}, {0.5, 9}, {0, 3}, {0.0000005, 3}, {0.05, 3}};
    for (const Case& c : cases) {
        const int segments = PathRot::fullCircleSegments(c.radius);
        EXPECT_EQ(segments, c.segments) << c.radius;
        if (c.radius > 0.000001) {
            EXPECT_LE((1 - std::cos(pi / segments)) * c.radius, PathRot::chordTolerance);
        }
    }
}

TEST_F(DlgEditPathRotTest, AnArcTakesItsShareOfTheCircleAndNeverFewerThanTwoSegments) {
    struct Case {
        double radius;
        double end;
        std::size_t points;
    };
    const Case cases[] = {{1, 90, 5}, {10, 90, 12}, {0.5, 90, 4},
                          {1, 1, 3},  {0, 90, 3},   {1, 0, 14}};
    for (const Case& c : cases) {
        PathRot::Arc arc;
        arc.startDegrees = 30;
        arc.endDegrees = c.end + 30; // 0: once round
        arc.radius = c.radius;
        EXPECT_EQ(PathRot::arcPoints(arc).size(), c.points) << c.radius << " " << c.end;
    }
}

TEST_F(DlgEditPathRotTest, EachAxisPlacesThePointsOnItsOwnCircleAboutTheCentre) {
    struct Case {
        int axis;
        std::vector<double> atNinety;
    };
    // The point at 90 degrees of a circle of radius 2 about (1, 2, 3).
    const Case cases[] = {{PathRot::xAxis, {1, 2, 5, pi / 2, 1, 0, 0, -99.99}},
                          {PathRot::yAxis, {-1, 2, 3, pi / 2, 0, 1, 0, -99.99}},
                          {PathRot::zAxis, {1, 0, 3, pi / 2, 0, 0, -1, -99.99}}};
    for (const Case& c : cases) {
        PathRot::Arc arc{0, 90, 2, {1, 2, 3}, c.axis};
        const auto points = PathRot::arcPoints(arc);
        ASSERT_FALSE(points.empty());
        const std::vector<double>& last = points.back();
        ASSERT_EQ(last.size(), 8u);
        for (std::size_t field = 0; field < 8; ++field)
            EXPECT_NEAR(last[field], c.atNinety[field], 1e-9) << c.axis << " " << field;
        for (const auto& point : points) {
            const double a = point[3];
            const double dx = point[0] - 1, dy = point[1] - 2, dz = point[2] - 3;
            EXPECT_NEAR(std::sqrt(dx * dx + dy * dy + dz * dz), 2, 1e-9) << c.axis << " " << a;
        }
    }
}

TEST_F(DlgEditPathRotTest, EqualAnglesGoOnceRoundAndNegativeSpansTurnTheOtherWay) {
    PathRot::Arc full{30, 30, 1, {}, PathRot::zAxis};
    const auto circle = PathRot::arcPoints(full);
    ASSERT_EQ(circle.size(), 14u);
    EXPECT_NEAR(circle.front()[3], pi / 6, 1e-9);
    EXPECT_NEAR(circle.back()[3], pi / 6, 1e-9);

    PathRot::Arc back{90, -200, 1, {}, PathRot::zAxis};
    const auto points = PathRot::arcPoints(back);
    ASSERT_GE(points.size(), 3u);
    EXPECT_NEAR(points.front()[3], pi / 2, 1e-9);
    EXPECT_NEAR(points[1][3], pi / 2 - (290 * pi / 180) / (points.size() - 1), 1e-9)
        << "the second point lies below the first";
    EXPECT_NEAR(points.back()[3], 160 * pi / 180, 1e-9) << "-200 degrees is 160";
    for (const auto& point : points) {
        EXPECT_GE(point[3], -pi);
        EXPECT_LE(point[3], pi);
    }
}

TEST_F(DlgEditPathRotTest, OKAddsThePathToTheObjectsOwnListAndLeavesTheClassAlone) {
    const bool made = run("Spin", [](PathRot& dialog) {
        EXPECT_EQ(dialog.windowTitle().toStdString(), "Create Rotation Path");
        EXPECT_EQ(dialog.startAngleEdit().text().toStdString(), "0");
        EXPECT_EQ(dialog.endAngleEdit().text().toStdString(), "90");
        EXPECT_EQ(dialog.radiusEdit().text().toStdString(), "1");
        EXPECT_TRUE(dialog.axisButton(PathRot::zAxis).isChecked());
        for (int id : {PathRot::radiusUnitId, PathRot::centreUnitIds[0]})
            EXPECT_EQ(qobject_cast<QLabel*>(dialog.control(id))->text().toStdString(), "m");
        dialog.radiusEdit().setText("2");
        dialog.centreEdit(1).setText("-1.5");
        dialog.endAngleEdit().setText("180");
        dialog.axisButton(PathRot::xAxis).click();
        press(dialog, DlgBase::okButtonId);
    });
    EXPECT_TRUE(made);
    const AttrIndexedAnimations& own = cameraPaths(frame);
    EXPECT_TRUE(own.hasFlag(Attribute::owned));
    const NamedPointList* spin = own.getAnimation("Spin");
    ASSERT_NE(spin, nullptr);
    ASSERT_EQ(spin->points.size(), PathRot::arcPoints({0, 180, 2, {0, -1.5, 0}, 0}).size());
    const std::vector<double>& last = spin->points.back();
    EXPECT_NEAR(last[1], -3.5, 1e-9);
    EXPECT_NEAR(last[4], 1, 1e-9);
    EXPECT_NE(own.getAnimation("Tour"), nullptr) << "the paths it had stay";
    EXPECT_EQ(cameraPaths(frameClass).getAnimation("Spin"), nullptr);
}

TEST_F(DlgEditPathRotTest, ATakenNameIsReportedAndTheDialogStaysOpen) {
    bool stayed = false;
    const bool made = run("tour", [&stayed](PathRot& dialog) {
        press(dialog, DlgBase::okButtonId);
        stayed = dialog.isVisible();
    });
    EXPECT_FALSE(made);
    EXPECT_TRUE(stayed);
    EXPECT_NE(console.output.find("A path named 'tour' already exists."), std::string::npos);
    EXPECT_EQ(cameraPaths(frame).value().size(), 1u);
    EXPECT_FALSE(cameraPaths(frame).hasFlag(Attribute::owned)) << "still the class's";
}

TEST_F(DlgEditPathRotTest, CancelAndObjectsWithoutSuchAListMakeNothing) {
    EXPECT_FALSE(run("Spin", [](PathRot&) {}));
    EXPECT_EQ(cameraPaths(frame).getAnimation("Spin"), nullptr);
    EXPECT_FALSE(PathRot::createRotationPath(nullptr, nullptr, AnimationPathRow::cameraPaths, "S"));
    GraphObject* station = GraphObject::create<StationaryObject>(root, nullptr, 4);
    EXPECT_FALSE(PathRot::createRotationPath(station, nullptr, AnimationPathRow::cameraPaths, "S"));
    EXPECT_TRUE(DlgBase::openDialogs().empty());
}

} // namespace
