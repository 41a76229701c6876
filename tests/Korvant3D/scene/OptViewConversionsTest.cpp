/*
 * Converts between pixels, normalized coordinates and world points in both projections, and checks
 * the pixel size, orbit plane, visible diagonal and screen rectangles built on the same cameras.
 * Two helpers give views with easy numbers: one fits a plate to 50 pixels per unit, the other
 * places the planning camera through a record. Both show an area 4 wide and 2 high in 200 by 100
 * pixels, from which most expected values follow.
 */
#include "Korvant3D/model/CameraData.h"
#include "Korvant3D/scene/OptView.h"
#include "tests/Korvant3D/scene/CameraViewModel.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

constexpr double conversionTolerance = 1e-5;
// A flat box 4 by 1 fitted into a view of 200 by 100 pixels: 50 pixels to the unit.
const JtBBox fittedPlate{{0, 0, 0}, {4, 1, 0}};
// A plane holds the points where normal times point plus offset is 0. This one is z = 0, with its
// normal pointing down.
const ViewPlane ground{{0, 0, -1}, 0};

class ViewConversions : public CameraViewModel {
protected:
    // The projection is chosen before the fit, because fitBox moves the camera in use. Centred on
    // the plate, the view spans y from -0.5 to 1.5.
    OptView* plateView(OptView::Projection projection) {
        OptView* view = openView(200, 100);
        view->setProjection(projection);
        view->fitBox(fittedPlate);
        return view;
    }
    // The planning camera 4 above the origin: 2 high and 4 wide.
    OptView* planningViewAboveTheOrigin() {
        OptView* view = openView(200, 100);
        CameraData record;
        // Bit 4 selects the planning view. The record holds the negated place, so -4 stands for a
        // height of 4.
        record.windowMode = 1 << 4;
        record.position = {0, 0, -4};
        view->applyCameraData(record);
        return view;
    }
};

TEST_F(ViewConversions, APixelMeetsAPlaneUnderItAndARayAlongThePlaneMeetsNothing) {
    for (const OptView::Projection projection : {OptView::perspective, OptView::planning}) {
        SCOPED_TRACE(projection);
        OptView* view = plateView(projection);
        struct Case {
            int x, y;
            DCoordinate3d point;
        };
        // Pixel rows count downwards from the upper left corner: (0, 0) meets y = 1.5 and (200,
        // 100) meets y = -0.5.
        const Case cases[] = {
            {100, 50, {2, 0.5, 0}}, {0, 0, {0, 1.5, 0}}, {200, 100, {4, -0.5, 0}}};
        for (const Case& c : cases) {
            DCoordinate3d point;
            ASSERT_TRUE(view->cursorOnPlane(c.x, c.y, ground, point));
            expectNear(point, c.point, conversionTolerance);
        }
        OptViewList::closeView(view);
    }
    OptView* view = planningViewAboveTheOrigin();
    DCoordinate3d point{7, 7, 7};
    // The plane x = 1 stands upright, parallel to the planning view's downward rays. The point
    // must keep its old value when there is no hit.
    EXPECT_FALSE(view->cursorOnPlane(100, 50, {{1, 0, 0}, -1}, point));
    EXPECT_EQ(point, (DCoordinate3d{7, 7, 7}));
    // Nor does a view without pixels.
    view->resize(0, 0);
    EXPECT_FALSE(view->cursorOnPlane(0, 0, ground, point));
}

TEST_F(ViewConversions, AWorldPointLandsWhereItsPixelIs) {
    for (const OptView::Projection projection : {OptView::perspective, OptView::planning}) {
        SCOPED_TRACE(projection);
        OptView* view = plateView(projection);
        struct Case {
            DCoordinate3d point;
            double x, y;
            std::int32_t pixelX, pixelY;
        };
        // Normalized y counts upwards and pixel y downwards. The origin lies 0.5 above the lower
        // edge of an area 2 high, so y is 0.25 and the pixel row is (1 - 0.25) * 100 = 75.
        const Case cases[] = {
            {{0, 0, 0}, 0, 0.25, 0, 75},
            {{4, 1, 0}, 1, 0.75, 200, 25},
            {{2, 0.5, 0}, 0.5, 0.5, 100, 50},
            {{3, 1.5, 0}, 0.75, 1, 150, 0},
        };
        for (const Case& c : cases) {
            const std::array<double, 2> at = view->worldToNormalized(c.point);
            EXPECT_NEAR(at[0], c.x, conversionTolerance);
            EXPECT_NEAR(at[1], c.y, conversionTolerance);
            const std::array<std::int32_t, 2> pixel = view->worldToPixel(c.point);
            EXPECT_NEAR(pixel[0], c.pixelX, 1);
            EXPECT_NEAR(pixel[1], c.pixelY, 1);
        }
        OptViewList::closeView(view);
    }
}

TEST_F(ViewConversions, APointFarOutsideTheViewLandsAtTheEndOfThePixelRange) {
    OptView* view = plateView(OptView::perspective);
    // Converting a double outside the range of the integer type is undefined in C++, so the value
    // has to be limited first. The y of -1e300 lies far below the view and, with rows counting
    // downwards, also ends at the maximum.
    const std::array<std::int32_t, 2> pixel = view->worldToPixel({1e300, -1e300, 0});
    EXPECT_EQ(pixel[0], std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(pixel[1], std::numeric_limits<std::int32_t>::max());
}

TEST_F(ViewConversions, ThePixelSizeIsMeasuredOncePerCameraChange) {
    OptView* view = plateView(OptView::perspective);
    EXPECT_NEAR(view->perspectivePixelSizeAt(), 0.02, conversionTolerance);
    // A pan keeps the measure.
    view->moveEye({0, 0, -2});
    EXPECT_NEAR(view->perspectivePixelSizeAt(), 0.02, conversionTolerance);
    view->resize(200, 101);
    // The fit put the eye 1 / tan above the plate, so after the move 2 less remains. Twice that
    // distance times the tangent is the visible height, shared by 101 pixel rows: about 0.0099.
    const double closer = 2 * (1 / std::tan(CameraGeometry::halfFieldOfView) - 2) *
                          std::tan(CameraGeometry::halfFieldOfView) / 101;
    EXPECT_NEAR(view->perspectivePixelSizeAt(), closer, conversionTolerance);

    view->setProjection(OptView::planning);
    view->fitBox(fittedPlate);
    EXPECT_NEAR(view->planningPixelSizeAt(), 4.0 / 200, conversionTolerance);
    CameraData higher;
    higher.windowMode = 1 << 4;
    // Unlike the pan above, a new height from a record must lead to a new measure. At a height of
    // 8 the view shows half of that from top to bottom.
    higher.position = {0, 0, -8};
    view->applyCameraData(higher);
    // 4 high over 101 pixels.
    EXPECT_NEAR(view->planningPixelSizeAt(), 4.0 / 101, conversionTolerance);
}

TEST_F(ViewConversions, TheOrbitPlaneRunsAcrossTheViewThroughWhatLiesAheadOfTheEye) {
    stationWithBox(hall, "Press", {0, 0, 0}, {4, 1, 2});
    OptView* view = openView(200, 100);
    struct Case {
        const char* name;
        double eyeHeight;
        double offset;
    };
    // The frame's scene box reaches down to -1 below the box.
    const Case cases[] = {
        {"all ahead: through the centre", 10, 0.5},
        {"two layers ahead: through their middle", 1.5, -0.25},
        {"none ahead: through the grid's origin", -5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The camera looks straight down, so ahead means below the eye. The scene box has its
        // bottom at -1, centre at 0.5 and top at 2. From 1.5 the top is behind, and the middle of
        // the other two is (-1 + 0.5) / 2 = -0.25.
        view->setEye({2, 0.5, c.eyeHeight});
        view->applyCamera();
        const ViewPlane plane = view->getOrbitPlane();
        expectNear(plane.normal, {0, 0, -1}, 1e-12);
        EXPECT_NEAR(plane.offset, c.offset, 1e-12);
    }
}

TEST_F(ViewConversions, ThePlanningViewsDiagonalSpansItsVisibleArea) {
    OptView* view = plateView(OptView::planning);
    // The diagonal runs from the upper left corner, (0, 1.5), to the lower right, (4, -0.5), hence
    // the negative y.
    const DCoordinate3d diagonal = view->visibleDiagonal();
    EXPECT_NEAR(diagonal.x, 4, conversionTolerance);
    EXPECT_NEAR(diagonal.y, -2, conversionTolerance);
}

TEST_F(ViewConversions, AnObjectsScreenBoxNeedsTenPixelsAndAPlaceInTheShownScene) {
    StationaryObject* press = stationWithBox(hall, "Press", {-1, -1, -1}, {1, 1, 1});
    // At 50 pixels per unit the pin covers 5 pixels, too few for a rectangle. The sheet covers 50
    // by 50 but has no height, and the rack stands in a frame the view does not show.
    StationaryObject* pin = stationWithBox(hall, "Pin", {0, 0, 0}, {0.1f, 0.1f, 0.1f});
    StationaryObject* sheet = stationWithBox(hall, "Sheet", {0, 0, 0}, {1, 1, 0});
    auto* store = Network3D::createNetworkObject(root, nullptr, 4);
    store->setName("Store");
    StationaryObject* elsewhere = stationWithBox(store, "Rack", {-1, -1, -1}, {1, 1, 1});
    OptView* view = planningViewAboveTheOrigin();

    std::array<double, 2> lowerLeft{};
    std::array<double, 2> upperRight{};
    ASSERT_TRUE(view->objectScreenRect(press, lowerLeft, upperRight));
    EXPECT_NEAR(lowerLeft[0], 50, 1);
    // Here y counts upwards, unlike in worldToPixel: the lower corner is at 0 and the upper one at
    // 100.
    EXPECT_NEAR(lowerLeft[1], 0, 1);
    EXPECT_NEAR(upperRight[0], 150, 1);
    EXPECT_NEAR(upperRight[1], 100, 1);

    // Half a unit is 25 pixels, so both x values move from 50 and 150 to 75 and 175.
    setPosition(press, {0.5, 0, 0});
    ASSERT_TRUE(view->objectScreenRect(press, lowerLeft, upperRight));
    EXPECT_NEAR(lowerLeft[0], 75, 1);
    EXPECT_NEAR(upperRight[0], 175, 1);

    for (StationaryObject* none : {pin, sheet, elsewhere}) {
        SCOPED_TRACE(none->getName());
        lowerLeft = upperRight = {-1, -1};
        EXPECT_FALSE(view->objectScreenRect(none, lowerLeft, upperRight));
    }
}

} // namespace
