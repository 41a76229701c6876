/*
 * Checks an icon made of a bitmap, a reference point and a list of structures, each a list of
 * points. The first tests map picture points through a placement and find the icon's corner from
 * its reference point; the next ones resize it, repair what older files hold and fit its
 * structures to a loading bay. The last group draws into a device context in memory and reads
 * single pixels back. Icons are copied freely and share their bitmap, so several tests change one
 * copy and check that the other stays as it was.
 */
#include "KorvantCore/graphics/TolvaneImage.h"

#include "KorvantCore/startup/IconBitmap.h"
#include "platform/ui/DeviceContext.h"
#include "platform/ui/UiApplication.h"
#include "tests/KorvantCore/objects/ObjectModelFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

using Placement = TolvaneImage::Placement;
using Point = TolvaneImage::Point;

// The four factors go row by row: x' = a * x + b * y and y' = c * x + d * y. The result is then
// shifted so that the placed picture begins at 0 again.
constexpr Placement identity{1, 0, 0, 1};
constexpr Placement mirroredInX{-1, 0, 0, 1};
constexpr Placement turnedBy90{0, -1, 1, 0};
constexpr std::uint32_t fillRed = 0x0000FF;
// Paper is what the device contexts are filled with before drawing, and ink is the colour the
// outline is expected in.
constexpr std::uint32_t paper = 0xFFFFFF;
constexpr std::uint32_t ink = 0x000000;

std::shared_ptr<IconBitmap> pictureOf(int width, int height, std::uint32_t color) {
    std::shared_ptr<IconBitmap> picture = IconBitmap::create(width, height);
    picture->fill(color);
    return picture;
}

// Setting the bitmap also gives the icon its width and height, so no test sets them by hand.
TolvaneImage iconOf(int width, int height, std::uint32_t color) {
    TolvaneImage icon;
    icon.setBitmap(pictureOf(width, height, color));
    return icon;
}

// The points of each of the icon's structures, in order.
std::vector<std::vector<Point>> pointsOf(const TolvaneImage& icon) {
    std::vector<std::vector<Point>> points;
    for (const AniObject& structure : icon.structures)
        points.push_back(structure.points());
    return points;
}

// Icons carry interned names, which exist once the core has started.
class TolvaneImageTest : public ::testing::Test {
protected:
    // Runs before each test, so icons are not built until the object model has started.
    void SetUp() override {
        // With the test's own classes, which the program's later tests derive from.
        startObjectModel();
    }
};

TEST_F(TolvaneImageTest, APicturePointIsPlacedWhereThePlacementShowsIt) {
    // A turn maps (10, 5) to (-5, 10). The 20 rows then reach from -19 to 0, so 19 is added and x
    // becomes 14. Mirroring gives -10 + 29 = 19 in the same way, 29 being the last column.
    struct Case {
        const char* what;
        Placement placement;
        Point point;
        Point expected;
    };
    // A 30 x 20 picture.
    const Case cases[] = {
        {"unplaced", identity, {10, 5}, {10, 5}},
        {"mirrored in x", mirroredInX, {10, 5}, {19, 5}},
        {"mirrored in x, the first column", mirroredInX, {0, 0}, {29, 0}},
        {"turned by 90 degrees", turnedBy90, {10, 5}, {14, 10}},
        {"twice the size", {2, 0, 0, 2}, {10, 5}, {20, 10}},
    };
    // Width and height differ on purpose: with a square picture, mixing them up in the turned case
    // would go unnoticed.
    const TolvaneImage icon = iconOf(30, 20, fillRed);
    for (const Case& c : cases)
        EXPECT_EQ(icon.placePoint(c.point, c.placement), c.expected) << c.what;
}

TEST_F(TolvaneImageTest, TheCornerIsFoundFromTheReferencePointUnderThePlacement) {
    struct Case {
        const char* what;
        Placement placement;
        Point expected;
    };
    // A 40 x 40 picture with its reference point at (10, 20), standing at (100, 100): the
    // placed reference point lies at the position.
    const Case cases[] = {
        {"unplaced", identity, {90, 80}},
        {"mirrored in x", mirroredInX, {71, 80}},
        {"turned by 90 degrees", turnedBy90, {81, 90}},
    };
    TolvaneImage icon = iconOf(40, 40, fillRed);
    icon.refX = 10;
    icon.refY = 20;
    for (const Case& c : cases) {
        const Point corner = icon.topLeftFromReference(Point{100, 100}, c.placement);
        EXPECT_EQ(corner, c.expected) << c.what;
        // The way back: the corner plus the placed reference point has to give the position again,
        // whatever the placement.
        const Point reference = icon.placePoint(Point{icon.refX, icon.refY}, c.placement);
        EXPECT_EQ((Point{corner.x + reference.x, corner.y + reference.y}), (Point{100, 100}))
            << c.what;
    }
}

TEST_F(TolvaneImageTest, ResizingMovesThePointsInsideAndLeavesTheSharedIconAlone) {
    TolvaneImage origin = iconOf(40, 40, fillRed);
    origin.structures.emplace_back(std::vector<Point>{{30, 5}});
    // The last column of the old picture, which lies outside the new one.
    origin.refX = 39;
    // A copy shares the bitmap with its origin, so resizing has to give the copy a bitmap of its
    // own and leave the shared one as it is.
    TolvaneImage icon = origin;
    EXPECT_EQ(icon.resize(16, 16), 0u);
    EXPECT_EQ(icon.width, 16);
    EXPECT_EQ(icon.bitmap->width(), 16);
    // Points are moved in, not scaled: x = 30 is cut to the last column, 15, while y = 5 already
    // fits and stays.
    EXPECT_EQ(icon.structures.front().points().front(), (Point{15, 5}));
    EXPECT_EQ(icon.refX, 15);
    EXPECT_EQ(origin.structures.front().points().front(), (Point{30, 5}));
    EXPECT_EQ(origin.bitmap->width(), 40);
    // Width and height are treated separately, so this widens the picture to 20 and keeps 16 rows.
    // Columns 16 to 19 are new and come out transparent.
    EXPECT_EQ(icon.resize(20, 0), 0u) << "a height of 0 keeps it";
    EXPECT_EQ(icon.height, 16);
    EXPECT_EQ(icon.bitmap->pixel(15, 15), fillRed) << "the old pixels stay at the top left";
    EXPECT_EQ(icon.bitmap->pixel(19, 15), IconBitmap::transparentColor);
}

TEST_F(TolvaneImageTest, ASizeOutOfRangeIsRefusedAndChangesNothing) {
    struct Case {
        const char* what;
        std::int32_t width;
        std::int32_t height;
        std::uint32_t answer;
    };
    // A refusal answers 8634. A size of 0 by 0 is no error: both sides keep what they have, and
    // like the present size it answers 0 without making a new bitmap.
    const Case cases[] = {
        {"a width of 16384", 16384, 40, 8634},
        {"a negative height", 40, -1, 8634},
        {"no size at all", 0, 0, 0},
        {"the present size", 40, 40, 0},
    };
    for (const Case& c : cases) {
        TolvaneImage icon = iconOf(40, 40, fillRed);
        icon.structures.emplace_back(std::vector<Point>{{30, 5}});
        // Held through the call, so the old bitmap stays alive and equal pointers do mean the same
        // bitmap.
        const std::shared_ptr<const IconBitmap> before = icon.bitmap;
        EXPECT_EQ(icon.resize(c.width, c.height), c.answer) << c.what;
        EXPECT_EQ(icon.bitmap, before) << c.what;
        EXPECT_EQ(icon.width, 40) << c.what;
        EXPECT_EQ(icon.structures.front().points().front(), (Point{30, 5})) << c.what;
    }
}

TEST_F(TolvaneImageTest, StructuresWithoutPointsAreRepairedAsTheFilesVersionAsks) {
    // One load of the same four structures. Whether they are repaired depends on the file's
    // version, the phase, and whether the icon has an origin.
    struct Case {
        const char* what;
        std::int64_t version;
        int phase;
        bool hasOrigin;
        std::uint16_t numInherited;
        std::size_t structuresLeft;
        std::int32_t removed;
    };
    // Structures: a point, one without points, another point, one without points.
    const Case cases[] = {
        {"a current file", 18000002, 0, false, 0, 4, 0},
        {"a newer file, the own icon", 15000000, 0, false, 0, 2, 2},
        {"a newer file, a derived icon", 15000000, 0, true, 0, 4, 0},
        {"an older file, a derived icon, later phase", 14000000, 1, true, 2, 3, 0},
        {"an older file, phase 0", 14000000, 0, true, 2, 4, 0},
    };
    for (const Case& c : cases) {
        TolvaneImage icon = iconOf(40, 40, fillRed);
        icon.structures = {AniObject({{1, 1}}), AniObject(), AniObject({{2, 2}}), AniObject()};
        icon.numInherited = c.numInherited;
        const TolvaneImage::Repair repair = icon.repairAfterLoad(c.phase, c.version, c.hasOrigin);
        EXPECT_EQ(icon.structures.size(), c.structuresLeft) << c.what;
        EXPECT_EQ(repair.removed, c.removed) << c.what;
        // The repair reports a change even where its count of removed structures is 0, so a caller
        // cannot rely on the count alone.
        EXPECT_EQ(repair.changed, c.structuresLeft != 4) << c.what;
        const auto withoutPoints =
            std::count_if(icon.structures.begin(), icon.structures.end(),
                          [](const AniObject& structure) { return structure.points().empty(); });
        // Either both empty structures are still there or none is; no case is left half repaired.
        EXPECT_EQ(withoutPoints, c.structuresLeft == 4 ? 2 : 0) << c.what;
    }
    // Nothing but empty structures: one is removed and the last is kept as the point (0, 0), so
    // the icon does not end up without any. The reference point (70, -3) is pulled to the nearest
    // pixel inside, (39, 0).
    TolvaneImage lone = iconOf(40, 40, fillRed);
    lone.structures = {AniObject(), AniObject()};
    lone.refX = 70;
    lone.refY = -3;
    EXPECT_EQ(lone.repairAfterLoad(0, 15000000, false).removed, 1);
    ASSERT_EQ(lone.structures.size(), 1u);
    EXPECT_EQ(lone.structures.front().points(), (std::vector<Point>{{0, 0}}))
        << "the last one left becomes a point";
    EXPECT_EQ((Point{lone.refX, lone.refY}), (Point{39, 0})) << "the reference point inside";
}

TEST_F(TolvaneImageTest, AnOlderClassObjectInheritsAsManyStructuresAsItsOriginHas) {
    // The count read from the file and the one left afterwards are separate fields, because for
    // older files the first is not taken as it stands.
    struct Case {
        const char* what;
        std::int64_t version;
        bool datesFrom1970;
        std::size_t originStructures;
        bool hasOrigin;
        std::uint16_t numInheritedRead;
        std::vector<std::vector<Point>> structuresLeft;
        std::uint16_t numInherited;
    };
    const std::vector<Point> first{{1, 1}};
    const std::vector<Point> second{{2, 2}};
    const std::vector<Point> third{{3, 3}};
    // Structures read: three points.
    const Case cases[] = {
        {"a current file", 18000002, false, 1, true, 3, {first, second, third}, 3},
        {"an older file", 14000000, false, 1, true, 3, {first, second, third}, 1},
        {"an older file, an origin of more",
         14000000,
         false,
         5,
         true,
         0,
         {first, second, third},
         3},
        {"the splitting version", 14001000, false, 2, true, 1, {second, third}, 1},
        {"the splitting version, dates from 1970", 14001000, true, 2, true, 3, {second, third}, 2},
        {"an older file, no origin", 14000000, false, 0, false, 3, {first, second, third}, 0},
    };
    for (const Case& c : cases) {
        TolvaneImage icon = iconOf(40, 40, fillRed);
        icon.structures = {AniObject(first), AniObject(second), AniObject(third)};
        icon.numInherited = c.numInheritedRead;
        // Note the order: the origin's count comes before the flag that says whether there is an
        // origin.
        icon.repairOlderClass(c.version, c.originStructures, c.hasOrigin, c.datesFrom1970);
        EXPECT_EQ(pointsOf(icon), c.structuresLeft) << c.what;
        EXPECT_EQ(icon.numInherited, c.numInherited) << c.what;
    }
    // Here the structures without points go as well, and the one with a point survives from the
    // middle of the list.
    TolvaneImage lone = iconOf(40, 40, fillRed);
    lone.structures = {AniObject(), AniObject(second), AniObject()};
    lone.repairOlderClass(14000000, 0, false, false);
    ASSERT_EQ(lone.structures.size(), 1u) << "a class without origin loses those without points";
    EXPECT_EQ(lone.structures.front().points(), second);
}

// A loading bay asks the icon of the unit that carries it for its structures: a point for
// each place of a matrix, one line for a line. What still fits stays, in front, inherited; the
// rest is made along the icon's line or across its middle.
TEST_F(TolvaneImageTest, TheStructuresComeToShowTheLoadingBay) {
    using Points = std::vector<Point>;
    constexpr int matrix = TolvaneImage::matrixLoadBay;
    // Both kinds of line want a single line structure; the matrix is the type that gets a point
    // for each place.
    constexpr int line = 1;
    constexpr int accumulatingLine = 2;
    // The middle of each sixth of a 40 pixel width, cut to whole pixels: 40 / 12 = 3.33 gives 3,
    // the next is 10, then 16.67 gives 16.
    const std::vector<Points> sixInARow = {{{3, 20}},  {{10, 20}}, {{16, 20}},
                                           {{23, 20}}, {{30, 20}}, {{36, 20}}};
    const Points across = {{0, 20}, {39, 20}};
    // The structures before and after fitting, with the number of leading ones that count as
    // inherited on either side.
    struct Case {
        const char* what;
        std::vector<Points> structures;
        std::uint16_t inherited;
        int type;
        std::size_t places;
        std::vector<Points> fitted;
        std::uint16_t stillInherited;
    };
    // New places lie in the middle of equal parts of the line: on 40 pixels four come to 5, 15, 25
    // and 35, and the third of three to 33. Inherited structures have to stay an unbroken run at
    // the front, so a line dropped between two inherited points leaves 1. The coordinates of
    // 2000000000 differ by 4000000000, more than a 32 bit integer holds, and the product of two
    // such differences, 1.6e19, exceeds a signed 64 bit one.
    const Case cases[] = {
        {"points in a row become the line through them",
         sixInARow,
         6,
         line,
         1,
         {{{3, 20}, {36, 20}}},
         0},
        {"a line stays for an accumulating line, inherited",
         {{{5, 5}, {30, 30}}},
         1,
         accumulatingLine,
         1,
         {{{5, 5}, {30, 30}}},
         1},
        {"the icon's line is kept alone, its own",
         {{{1, 1}}, {{0, 10}, {39, 10}}},
         2,
         line,
         1,
         {{{0, 10}, {39, 10}}},
         0},
        {"points off a row give the line across the middle",
         {{{5, 5}}, {{30, 30}}, {{5, 30}}},
         0,
         line,
         1,
         {across},
         0},
        {"an icon without structures gets the line across", {}, 0, line, 1, {across}, 0},
        {"points in a row far off the picture give the line through them",
         {{{-2000000000, 20}}, {{2000000000, 20}}, {{0, 20}}},
         0,
         line,
         1,
         {{{-2000000000, 20}, {2000000000, 20}}},
         0},
        {"points far off the picture and off a row give the line across",
         {{{-2000000000, -2000000000}}, {{2000000000, 2000000000}}, {{2000000000, -2000000000}}},
         0,
         line,
         1,
         {across},
         0},
        {"a line gives the places spread along it",
         {across},
         1,
         matrix,
         4,
         {{{5, 20}}, {{15, 20}}, {{25, 20}}, {{35, 20}}},
         0},
        {"points stay in order and the missing ones come across the middle",
         {{{2, 2}}, {{4, 4}}},
         1,
         matrix,
         4,
         {{{2, 2}}, {{4, 4}}, {{25, 20}}, {{35, 20}}},
         1},
        {"points beyond the places go",
         sixInARow,
         6,
         matrix,
         4,
         {{{3, 20}}, {{10, 20}}, {{16, 20}}, {{23, 20}}},
         4},
        {"behind a line left out the points are no longer the origin's",
         {{{1, 1}}, {{0, 30}, {39, 30}}, {{2, 2}}},
         3,
         matrix,
         3,
         {{{1, 1}}, {{2, 2}}, {{33, 30}}},
         1},
        {"a matrix shown already stays", {{{7, 7}}}, 1, matrix, 1, {{{7, 7}}}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TolvaneImage icon = iconOf(40, 40, fillRed);
        for (const Points& points : c.structures)
            icon.structures.emplace_back(points);
        icon.numInherited = c.inherited;
        // Before fitting, the question has to be answered with yes exactly where fitting would
        // change nothing.
        EXPECT_EQ(icon.fitsLoadBay(c.type, c.places), c.structures == c.fitted);
        icon.fitToLoadBay(c.type, c.places);
        EXPECT_EQ(pointsOf(icon), c.fitted);
        EXPECT_EQ(icon.numInherited, c.stillInherited);
        // Once fitted, an icon has to pass its own check, or it would be fitted again at each
        // request.
        EXPECT_TRUE(icon.fitsLoadBay(c.type, c.places));
        // A matrix reports its number of places; a line reports -1, which is not a count.
        EXPECT_EQ(icon.laneCount(), c.type == matrix ? std::int32_t(c.places) : -1);
    }
}

// A matrix of more places than an icon holds structures shows the first of them on points.
TEST_F(TolvaneImageTest, AMatrixOfMorePlacesThanAnIconHoldsFillsIt) {
    // The check has to accept the limit as a full answer for 40000 places, or this icon would
    // never count as fitting.
    TolvaneImage icon = iconOf(40, 40, fillRed);
    icon.fitToLoadBay(TolvaneImage::matrixLoadBay, 40000);
    EXPECT_EQ(icon.structures.size(), TolvaneImage::maxStructures);
    EXPECT_TRUE(icon.fitsLoadBay(TolvaneImage::matrixLoadBay, 40000));
    EXPECT_FALSE(icon.fitsLoadBay(1, 1));
    EXPECT_EQ(icon.laneCount(), std::int32_t(TolvaneImage::maxStructures));
}

// Adds the running user interface that drawing needs; the tests above do without it.
class TolvaneImageDrawing : public TolvaneImageTest {
protected:
    void SetUp() override {
        TolvaneImageTest::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so nothing is drawn without
        // the application.
        ASSERT_TRUE(UiApplication::ensure());
    }
};

TEST_F(TolvaneImageDrawing, TheIconIsDrawnAtItsCornerWithTheTransparentColourLeftOut) {
    TolvaneImage icon = iconOf(20, 10, fillRed);
    // The hole is made in a copy, which then replaces the icon's picture, rather than in the
    // bitmap the icon may share.
    std::shared_ptr<IconBitmap> holed = std::make_shared<IconBitmap>(*icon.bitmap);
    holed->setPixel(5, 5, IconBitmap::transparentColor);
    icon.setBitmap(holed);
    DeviceContext image(100, 100, paper);
    // The corner is at (30, 40), so the 20 x 10 picture covers x from 30 to 49 and y from 40 to
    // 49. The hole at (5, 5) falls on (35, 45), and x = 50 is the first column outside.
    TolvaneImage::DrawContext context{&image, {30, 40}};
    EXPECT_TRUE(icon.drawInFrame(context, identity));
    EXPECT_EQ(image.pixel(30, 40), fillRed);
    EXPECT_EQ(image.pixel(49, 49), fillRed);
    EXPECT_EQ(image.pixel(35, 45), paper) << "the transparent pixel";
    EXPECT_EQ(image.pixel(50, 45), paper);
    EXPECT_EQ(image.pixel(30, 50), paper);
}

TEST_F(TolvaneImageDrawing, ANewPictureIsDrawnNotTheOneDrawnBefore) {
    TolvaneImage icon = iconOf(10, 10, fillRed);
    DeviceContext first(50, 50, paper);
    TolvaneImage::DrawContext context{&first, {0, 0}};
    ASSERT_TRUE(icon.drawInFrame(context, identity));
    EXPECT_EQ(first.pixel(5, 5), fillRed);
    // Copied before the new picture is set, so it still refers to the red one. Drawing both
    // afterwards shows that what is drawn depends on the icon's present bitmap, not on an earlier
    // drawing.
    const TolvaneImage sharing = icon;
    icon.setBitmap(pictureOf(10, 10, ink));
    DeviceContext second(50, 50, paper);
    context.dc = &second;
    ASSERT_TRUE(icon.drawInFrame(context, identity));
    EXPECT_EQ(second.pixel(5, 5), ink);
    DeviceContext third(50, 50, paper);
    context.dc = &third;
    ASSERT_TRUE(sharing.drawInFrame(context, identity));
    EXPECT_EQ(third.pixel(5, 5), fillRed) << "the copy keeps the picture it shared";
}

// The icon covers 20 to 29 in both directions and the clip begins at 50, so the call returns false
// and leaves the paper untouched.
TEST_F(TolvaneImageDrawing, AnIconOutsideTheClipIsNotDrawnAndTheOutlineFramesIt) {
    const TolvaneImage icon = iconOf(10, 10, fillRed);
    DeviceContext image(100, 100, paper);
    TolvaneImage::DrawContext context{&image, {20, 20}};
    context.clipX = 50;
    context.clipY = 50;
    context.clipWidth = 20;
    context.clipHeight = 20;
    EXPECT_FALSE(icon.drawInFrame(context, identity));
    EXPECT_EQ(image.pixel(25, 25), paper);
    // A clip of all zeros means no clip, not an empty one: the same icon is drawn after this.
    context.clipX = context.clipY = context.clipWidth = context.clipHeight = 0;
    context.outline = true;
    // Turning a square picture covers the same pixels. The frame lies on the outermost ones, 20
    // and 29, so it replaces picture pixels and adds none outside at 30.
    EXPECT_TRUE(icon.drawInFrame(context, turnedBy90));
    EXPECT_EQ(image.pixel(20, 20), ink);
    EXPECT_EQ(image.pixel(29, 29), ink);
    EXPECT_EQ(image.pixel(25, 25), fillRed);
    EXPECT_EQ(image.pixel(30, 25), paper);
}

} // namespace
