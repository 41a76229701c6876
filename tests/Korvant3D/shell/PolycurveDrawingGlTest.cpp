// Drawing a polycurve animation in a 3D view window: left clicks append segment ends where the
// view puts the pointer on the grid plane, Backspace takes the last back, a right click ends the
// drawing with its points, and Escape takes the drawing away with everything it added.
#include "Korvant3D/animation/PathTool.h"
#include "Korvant3D/animation/PolycurveEditingState.h"
#include "Korvant3D/animation/PolycurveEditor.h"
#include "Korvant3D/animation/VisualAnimationPolycurve.h"
#include "Korvant3D/animation/VisualAttributesList.h"
#include "Korvant3D/model/AttrIndexedAnimations.h"
#include "Korvant3D/model/NamedPointList.h"
#include "Korvant3D/scene/InteractionExtend.h"
#include "KorvantCore/graphics/PolyCurveDefaultsSettings.h"
#include "tests/Korvant3D/shell/ViewWindowFixture.h"

#include <QTest>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

class PolycurveDrawingTest : public ViewWindowTest {
protected:
    void SetUp() override {
        ViewWindowTest::SetUp();
        PolyCurveDefaultsSettings::current() = PolyCurveDefaultsSettings{};
        PolycurveEditingState::current() = PolycurveEditingState{};
        list = station->getAnimationsAttribute(0);
        list->makeOwn(false);
        list->addAnimation("Drawn", {});
        registry = VisualAttributesList::current();
        path = dynamic_cast<VisualAnimationPolycurve*>(registry->createAnimationPath(
            VisualAttributesList::muAnimations, VisualAttributesList::polycurve, "Drawn",
            PathTool::createPathTool(station, nullptr, "Anchor"), VisualAttributesList::muColour,
            list, false));
    }
    void TearDown() override {
        registry->clear();
        PolyCurveDefaultsSettings::current() = PolyCurveDefaultsSettings{};
        ViewWindowTest::TearDown();
    }

    // Where a click at the window's pixel lands: the grid-plane point the view snaps.
    DCoordinate3d landing(const OptView& view, QPoint pixel) const {
        DCoordinate3d point;
        EXPECT_TRUE(view.getGridPlanePoint(pixel.x(), side - pixel.y(), point));
        view.snapPoint(point, {});
        return point;
    }
    // The segment ends of the animation as stored.
    std::vector<DCoordinate3d> storedEnds() const {
        std::vector<DCoordinate3d> ends;
        const NamedPointList* animation = list->getAnimation("Drawn");
        if (!animation)
            return ends;
        std::vector<PolycurveSegment> segments;
        std::vector<double> durations;
        segmentsFromAnchors(animation->points, segments, durations);
        const PolycurveEditor editor(&segments, nullptr, 0);
        for (int i = 0; i < editor.pointCount(); ++i)
            ends.push_back(editor.pointAt(i));
        return ends;
    }
    GraphObject* pointerObject() const {
        for (GraphObject* child = station->firstChild(); child; child = child->nextSibling())
            if (std::strcmp(child->getName(), "PolycurveTool") == 0)
                return child;
        return nullptr;
    }

    AttrIndexedAnimations* list = nullptr;
    VisualAttributesList* registry = nullptr;
    VisualAnimationPolycurve* path = nullptr;
};

void expectAt(const DCoordinate3d& actual, const DCoordinate3d& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3);
    EXPECT_NEAR(actual.y, expected.y, 1e-3);
    EXPECT_NEAR(actual.z, expected.z, 1e-3);
}

TEST_F(PolycurveDrawingTest, ClicksAppendTheEndsAndARightClickKeepsThem) {
    CSrcView& window = openWindow(frame);
    OptView& view = *window.view();
    ASSERT_NE(path, nullptr);
    ASSERT_TRUE(registry->startPolycurveTool(station, 0));
    EXPECT_TRUE(view.inPathCreation());
    EXPECT_TRUE(view.interactions().top().isMemberOf(InteractionExtend::myClass));
    ASSERT_NE(pointerObject(), nullptr);

    const QPoint first(48, 32), second(48, 12), third(20, 12);
    QTest::mouseClick(&window, Qt::LeftButton, Qt::NoModifier, first);
    QTest::mouseClick(&window, Qt::LeftButton, Qt::NoModifier, second);
    QTest::mouseClick(&window, Qt::LeftButton, Qt::NoModifier, third);
    std::vector<DCoordinate3d> ends = storedEnds();
    ASSERT_EQ(ends.size(), 4u) << "the start and three clicks";
    expectAt(ends[1], landing(view, first));
    expectAt(ends[2], landing(view, second));
    expectAt(ends[3], landing(view, third));
    EXPECT_EQ(path->handleCount(), 4);

    // Backspace takes the last end back, its handle with it.
    QTest::keyClick(&window, Qt::Key_Backspace);
    ends = storedEnds();
    ASSERT_EQ(ends.size(), 3u);
    EXPECT_EQ(path->handleCount(), 3);
    EXPECT_TRUE(view.inPathCreation());

    // A right click ends the drawing; the polycurve stays as drawn, the pointer object goes.
    QTest::mouseClick(&window, Qt::RightButton, Qt::NoModifier, third);
    EXPECT_FALSE(view.inPathCreation());
    EXPECT_EQ(pointerObject(), nullptr);
    ASSERT_EQ(storedEnds().size(), 3u);
    expectAt(storedEnds()[2], landing(view, second));
    // Clicks after the drawing add nothing.
    QTest::mouseClick(&window, Qt::LeftButton, Qt::NoModifier, third);
    EXPECT_EQ(storedEnds().size(), 3u);
}

TEST_F(PolycurveDrawingTest, EscapeTakesTheDrawingAwayWithWhatItAdded) {
    CSrcView& window = openWindow(frame);
    OptView& view = *window.view();
    ASSERT_TRUE(registry->startPolycurveTool(station, 0));
    QTest::mouseClick(&window, Qt::LeftButton, Qt::NoModifier, QPoint(48, 32));
    QTest::mouseClick(&window, Qt::LeftButton, Qt::NoModifier, QPoint(48, 12));
    ASSERT_EQ(storedEnds().size(), 3u);
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_FALSE(view.inPathCreation());
    EXPECT_EQ(pointerObject(), nullptr);
    EXPECT_EQ(list->getAnimation("Drawn"), nullptr) << "a polycurve of its start alone goes";
    EXPECT_EQ(registry->count(), 0);
}

TEST_F(PolycurveDrawingTest, DeletingTheOnlyAddedPointAbortsTheDrawing) {
    CSrcView& window = openWindow(frame);
    OptView& view = *window.view();
    ASSERT_TRUE(registry->startPolycurveTool(station, 0));
    QTest::mouseClick(&window, Qt::LeftButton, Qt::NoModifier, QPoint(48, 32));
    ASSERT_EQ(storedEnds().size(), 2u);
    registry->deleteLastPolycurvePoint();
    EXPECT_FALSE(view.inPathCreation());
    EXPECT_EQ(list->getAnimation("Drawn"), nullptr);
}

TEST_F(PolycurveDrawingTest, TheLastPointTheDefaultsAllowEndsTheDrawing) {
    CSrcView& window = openWindow(frame);
    OptView& view = *window.view();
    PolyCurveDefaultsSettings::current().restrictionCount = 3;
    ASSERT_TRUE(registry->startPolycurveTool(station, 0));
    QTest::mouseClick(&window, Qt::LeftButton, Qt::NoModifier, QPoint(48, 32));
    EXPECT_TRUE(view.inPathCreation());
    QTest::mouseClick(&window, Qt::LeftButton, Qt::NoModifier, QPoint(48, 12));
    EXPECT_FALSE(view.inPathCreation());
    EXPECT_EQ(storedEnds().size(), 3u);
}

TEST_F(PolycurveDrawingTest, TheToolNeedsAPolycurveAndAView) {
    EXPECT_FALSE(registry->startPolycurveTool(station, 0)) << "no view is open";
    openWindow(frame);
    registry->setCurrentPath(nullptr);
    EXPECT_FALSE(registry->startPolycurveTool(station, 0));
    EXPECT_EQ(pointerObject(), nullptr);
}

} // namespace
