/*
 * These tests check how an object's icon is painted, measured, clicked, turned and repainted
 * inside a frame. The fixture builds a frame, plant, and puts nodes into it; paint() renders the
 * frame's contents into an in-memory image, and the tests then read single pixels back. The
 * repaint tests instead install recording windows, open the frame and compare the window record's
 * pending update rectangle. For station states a small carrier is handed to the node, and the test
 * sets its states through a reference it kept. Windows and the animation switches are shared
 * state, so the tests that change them put them back at the end.
 */
#include "KorvantBase/Object.h"
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/carriers/StationStateStripe.h"
#include "KorvantCore/frames/DrawRecord.h"
#include "KorvantCore/frames/FrameWindowRecord.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/objects/NwIcon.h"
#include "KorvantCore/objects/Palete.h"
#include "KorvantCore/registry/ZYQ_TableString.h"
#include "KorvantCore/startup/IconBitmap.h"
#include "KorvantCore/units/Piece.h"
#include "platform/ui/DeviceContext.h"
#include "platform/ui/UiApplication.h"
#include "tests/KorvantCore/frames/FrameFixture.h"
#include "tests/KorvantCore/frames/RecordingWindows.h"
#include "tests/KorvantCore/objects/NwObjRequest.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <numbers>
#include <tuple>
#include <vector>

namespace {

// The lowest byte holds red, as the constant red shows, so the 0xFF0000 used further down is blue.
constexpr DeviceContext::Color white = 0xFFFFFF;
constexpr DeviceContext::Color black = 0x000000;
constexpr DeviceContext::Color red = 0x0000FF;

// A station whose unit states the test sets.
class StateStation : public MatCarrier {
public:
    explicit StateStation(Node& node) : MatCarrier(node, nullptr, NwObj::modeNewClass) {}
    // The copy starts with its three states false; they are not carried over from this station.
    std::unique_ptr<Carrier> cloneCarrier(Node& node, int) const override {
        return std::make_unique<StateStation>(node);
    }
    ProdElement* getElement() const override { return nullptr; }
    bool isWaitingForUnits() const override { return waiting; }
    bool isWorkingOnUnits() const override { return working; }
    bool isBlockedByUnits() const override { return blocked; }
    // The station does nothing of its own when a pause begins or ends.
    void pauseBegins(EventCtl*, double, bool) override {}
    void pauseEnds(EventCtl*, bool) override {}

    // The tests write these directly, which tells nobody: a change shows at the next paint, or
    // once the test calls stateChanged().
    bool waiting = false;
    bool working = false;
    bool blocked = false;
};

class NwIconDisplayTest : public FrameTest {
protected:
    // The base set-up comes first, because the plant is made under the root it provides.
    void SetUp() override {
        FrameTest::SetUp();
        ASSERT_TRUE(UiApplication::ensure());
        plant = frame(root, "Plant");
    }
    // The node belongs to the plant afterwards and the pointer is only borrowed. Tests that loop
    // over cases at the same position destroy the node at the end of each round, or the next
    // round's picture would still contain it.
    TestNode* placed(const char* name, std::int32_t x, std::int32_t y) {
        TestNode* made = node(plant, name);
        made->setPosition(x, y, false, true);
        return made;
    }
    // Gives the object a current icon of that size, all of one colour.
    static void giveIcon(NwIcon& object, int width, int height, std::uint32_t color) {
        // The picture is filled before it is moved into the icon; after the move this pointer is
        // empty.
        std::shared_ptr<IconBitmap> picture = IconBitmap::create(width, height);
        picture->fill(color);
        IconTable::Icon icon;
        icon.name.assign("Filled");
        icon.width = width;
        icon.height = height;
        icon.bitmap = std::move(picture);
        object.addIcon(icon);
        // The new icon is taken to be the last in the list, hence count - 1. A failing ASSERT
        // leaves only this helper, and the calling test goes on.
        ASSERT_TRUE(object.setIcon(object.icons().count() - 1));
    }
    // Paints straight into the image without any window. The clip covers the whole image and is
    // held in 16 bits, so an image side may not exceed 32767 pixels.
    void paint(DeviceContext& image, std::uint32_t viewFlags) {
        DrawRecord record;
        record.dc = &image;
        record.clip = {0, 0, std::int16_t(image.width()), std::int16_t(image.height())};
        record.frame = plant;
        record.viewFlags = viewFlags;
        plant->paintContents(record);
    }

    Network* plant = nullptr;
};

// A 40 x 40 icon at (100, 100) covers the pixels 100 to 139 both ways. So (100, 100) and (139,
// 139) are its corners, (120, 120) its inside, while (145, 120) and (120, 99) lie just outside.
TEST_F(NwIconDisplayTest, AFramePaintsItsChildrensIconsWithTheirOutlines) {
    struct Case {
        const char* what;
        bool filledRed;
        std::uint32_t viewFlags;
        DeviceContext::Color edge;
        DeviceContext::Color inside;
    };
    // The outline is a view flag and not part of the icon: the same red picture has a black edge
    // only when iconOutlines is set. The default icon is black throughout, so its edge and inside
    // cannot differ.
    const Case cases[] = {
        {"the default icon", false, DrawRecord::namesShown, black, black},
        {"a red icon", true, DrawRecord::namesShown, red, red},
        {"a red icon with its outline", true, DrawRecord::iconOutlines, black, red},
    };
    for (const Case& c : cases) {
        TestNode* station = placed("Station", 100, 100);
        if (c.filledRed)
            giveIcon(*station, 40, 40, red);
        // The image starts in a colour no case expects. The white found outside the icon therefore
        // proves that the frame paints its own background.
        DeviceContext image(300, 300, 0x123456);
        paint(image, c.viewFlags);
        EXPECT_EQ(image.pixel(100, 120), c.edge) << c.what;
        EXPECT_EQ(image.pixel(139, 139), c.edge) << c.what;
        EXPECT_EQ(image.pixel(120, 120), c.inside) << c.what;
        EXPECT_EQ(image.pixel(100, 100), c.edge) << c.what;
        EXPECT_EQ(image.pixel(145, 120), white) << c.what;
        EXPECT_EQ(image.pixel(120, 99), white) << c.what;
        station->destroyNow();
    }
}

// The icon ends at row 139, so whatever is not white in rows 140 to 159 must be text. The test
// counts such pixels instead of comparing glyphs, which keeps it independent of the font.
TEST_F(NwIconDisplayTest, TheNameIsWrittenUnderTheIconWhenTheViewShowsNames) {
    placed("Station", 100, 100);
    auto darkUnderTheIcon = [&](std::uint32_t viewFlags) {
        DeviceContext image(300, 300, white);
        paint(image, viewFlags);
        int dark = 0;
        for (int y = 140; y < 160; ++y)
            for (int x = 100; x < 160; ++x)
                dark += image.pixel(x, y) != white;
        return dark;
    };
    EXPECT_GT(darkUnderTheIcon(DrawRecord::namesShown), 0);
    EXPECT_EQ(darkUnderTheIcon(0), 0);
}

// A quarter turn swaps the sides: 30 x 20 becomes 20 x 30. The upper left corner stays at (100,
// 100), so the turned icon covers columns 100 to 119 and rows 100 to 129.
TEST_F(NwIconDisplayTest, ATurnedIconIsPaintedAndMeasuredTurned) {
    TestNode* station = placed("Station", 100, 100);
    giveIcon(*station, 30, 20, red);
    station->turnIcon(std::numbers::pi / 2);
    const std::optional<NwObj::Rect> turned = station->getIconRect(true);
    ASSERT_TRUE(turned);
    EXPECT_EQ(turned->right - turned->left, 20);
    EXPECT_EQ(turned->bottom - turned->top, 30);
    // Passing false gives the size before the turn, even though the icon is turned at this moment.
    const std::optional<NwObj::Rect> unturned = station->getIconRect(false);
    ASSERT_TRUE(unturned);
    EXPECT_EQ(unturned->right - unturned->left, 30);
    DeviceContext image(300, 300, white);
    paint(image, 0);
    EXPECT_EQ(image.pixel(100, 100), red);
    EXPECT_EQ(image.pixel(119, 129), red);
    EXPECT_EQ(image.pixel(120, 110), white) << "no longer 30 wide";
    EXPECT_EQ(image.pixel(110, 130), white);
}

TEST_F(NwIconDisplayTest, AClickHitsTheOpaquePixelsOfTheIconAsPlaced) {
    // A 30 x 20 picture, transparent but for one pixel at (10, 5). Turned by 90 degrees the
    // pixel (u, v) lies at (19 - v, u) from the corner.
    struct Case {
        const char* what;
        bool turned;
        bool selected;
        bool transparentPicture;
        DeviceContext::Point at;
        bool hit;
    };
    // For the opaque pixel (10, 5) the turned place is (19 - 5, 10) = (14, 10). Turned icons are
    // hit with a tolerance: one pixel away, (14, 11), still counts and (14, 12) does not. Unturned
    // there is none, so (11, 5) misses. Selecting the icon or switching off its transparency makes
    // its transparent pixels count too.
    const Case cases[] = {
        {"the opaque pixel", false, false, true, {10, 5}, true},
        {"a transparent pixel beside it", false, false, true, {11, 5}, false},
        {"beyond the icon", false, false, true, {31, 5}, false},
        {"a transparent pixel of a selected icon", false, true, true, {11, 5}, true},
        {"any pixel of a picture without transparency", false, false, false, {11, 5}, true},
        {"the opaque pixel turned", true, false, true, {14, 10}, true},
        {"a transparent neighbour of it turned", true, false, true, {14, 11}, true},
        {"a transparent pixel two away turned", true, false, true, {14, 12}, false},
        {"where the unturned pixel was", true, false, true, {10, 5}, false},
    };
    for (const Case& c : cases) {
        TestNode* station = placed("Station", 100, 100);
        giveIcon(*station, 30, 20, IconBitmap::transparentColor);
        // The icon is copied out, but the copy still shares its bitmap with the one in the table.
        // The bitmap is therefore copied as well before a pixel is set, and the result is added as
        // a further icon.
        IconTable::Icon icon = station->icons().currentIcon();
        auto picture = std::make_shared<IconBitmap>(*icon.bitmap);
        picture->setPixel(10, 5, red);
        // Transparency is recorded in the picture and in the icon, and both are kept equal here.
        picture->setTransparent(c.transparentPicture);
        icon.transparent = c.transparentPicture;
        icon.bitmap = std::move(picture);
        station->addIcon(icon);
        ASSERT_TRUE(station->setIcon(station->icons().count() - 1));
        if (c.turned)
            station->turnIcon(std::numbers::pi / 2);
        if (c.selected)
            station->setFlag(NwObj::flagSelected, true);
        // hitTest takes frame coordinates, so the case's point is moved by the icon's corner: (10,
        // 5) is asked for as (110, 105).
        NwObj* hit = station->hitTest(100 + c.at.x, 100 + c.at.y);
        EXPECT_EQ(hit, c.hit ? station : nullptr) << c.what;
        station->destroyNow();
    }
}

// The view flags stay 0 in both paintings, so the object's name is not written and any dark pixel
// comes from the label. What switches the label is a flag of the frame, 0x2, unlike the name,
// which the view switches.
TEST_F(NwIconDisplayTest, TheLabelIsWrittenWhenTheFrameShowsLabels) {
    TestNode* station = placed("Station", 100, 100);
    station->setLabel(u"Welding", 1);
    auto darkUnderTheIcon = [&](std::uint32_t frameFlags) {
        plant->setNetworkFlags(frameFlags);
        DeviceContext image(300, 300, white);
        paint(image, 0);
        int dark = 0;
        for (int y = 140; y < 170; ++y)
            for (int x = 100; x < 180; ++x)
                dark += image.pixel(x, y) != white;
        return dark;
    };
    EXPECT_GT(darkUnderTheIcon(0x2), 0);
    EXPECT_EQ(darkUnderTheIcon(0), 0);
}

// The four numbers are the 2 x 2 matrix that places the icon, starting from {1, 0, 0, 1}. The
// changes add up in the order given, so each case shows what a later change keeps of the earlier
// ones.
TEST_F(NwIconDisplayTest, MirroringAndSizingChangeThePlacement) {
    using Change = NwIcon::PlacementChange;
    struct Case {
        const char* what;
        std::vector<Change> changes;
        std::array<float, 4> expected;
    };
    // sizeOne removes the size but keeps the mirroring: doubled and mirrored in x, then size one,
    // leaves {-1, 0, 0, 1}. resetTurn does the opposite, removing turn and mirroring but keeping
    // the size, which leaves {2, 0, 0, 2}.
    const Case cases[] = {
        {"mirrored in x", {Change::mirrorInX}, {-1, 0, 0, 1}},
        {"mirrored in x and in y: turned by 180 degrees",
         {Change::mirrorInX, Change::mirrorInY},
         {-1, 0, 0, -1}},
        {"doubled and halved", {Change::doubleSize, Change::halfSize}, {1, 0, 0, 1}},
        {"doubled, mirrored and back to size one",
         {Change::doubleSize, Change::mirrorInX, Change::sizeOne},
         {-1, 0, 0, 1}},
        {"doubled, mirrored and reset",
         {Change::doubleSize, Change::mirrorInY, Change::resetTurn},
         {2, 0, 0, 2}},
    };
    for (const Case& c : cases) {
        TestNode* station = placed("Station", 100, 100);
        for (Change change : c.changes)
            station->changePlacement(change);
        const std::array<float, 4>& m = station->icons().matrix();
        for (std::size_t i = 0; i < 4; ++i)
            EXPECT_NEAR(m[i], c.expected[i], 1e-6) << c.what << ", entry " << i;
        station->destroyNow();
    }
    // Halving stops once the zoom is below 1e-5. After 16 halvings it is 1/65536, about 1.5e-5, so
    // one more is allowed; that gives 1/131072, about 7.6e-6, and the remaining 23 calls change
    // nothing.
    TestNode* tiny = placed("Tiny", 100, 100);
    for (int i = 0; i < 40; ++i)
        tiny->changePlacement(NwIcon::halfSize);
    EXPECT_FLOAT_EQ(float(tiny->icons().zoomX()), 1.0f / 131072) << "halved no further below 1e-5";
}

// The picture is blue except for a red first column. Mirrored in x, column 0 moves to column 29,
// which is pixel 129 in the frame, while the icon keeps covering 100 to 129.
TEST_F(NwIconDisplayTest, AMirroredIconIsPaintedTheOtherWayRound) {
    TestNode* station = placed("Station", 100, 100);
    giveIcon(*station, 30, 20, 0xFF0000);
    IconTable::Icon icon = station->icons().currentIcon();
    // The bitmap is shared with the icon already in the table, so the red column is drawn into a
    // copy.
    auto picture = std::make_shared<IconBitmap>(*icon.bitmap);
    for (int y = 0; y < 20; ++y)
        picture->setPixel(0, y, red);
    icon.setBitmap(std::move(picture));
    station->addIcon(icon);
    ASSERT_TRUE(station->setIcon(station->icons().count() - 1));
    station->changePlacement(NwIcon::mirrorInX);
    DeviceContext image(300, 300, white);
    paint(image, 0);
    EXPECT_EQ(image.pixel(129, 110), red) << "the first column at the right";
    EXPECT_EQ(image.pixel(100, 110), 0xFF0000u);
    EXPECT_EQ(image.pixel(130, 110), white);
}

// With this setting the object's position is where the reference point lies, not the corner.
// Unturned, the corner is (100 - 10, 100 - 20) = (90, 80).
TEST_F(NwIconDisplayTest, AnIconTurningAboutItsReferencePointIsPlacedByIt) {
    TestNode* station = placed("Station", 100, 100);
    giveIcon(*station, 40, 40, red);
    IconTable::Icon icon = station->icons().currentIcon();
    icon.refX = 10;
    icon.refY = 20;
    station->addIcon(icon);
    ASSERT_TRUE(station->setIcon(station->icons().count() - 1));
    station->setRotateAroundRefPoint(true, true);
    std::optional<NwObj::Rect> rect = station->getIconRect(true);
    ASSERT_TRUE(rect);
    EXPECT_EQ(std::tie(rect->left, rect->top), std::make_tuple(90, 80));
    // A quarter turn moves pixel (u, v) of the 40 x 40 icon to (39 - v, u), so the reference point
    // (10, 20) goes to (19, 10). It must stay at (100, 100), which puts the corner at (81, 90) and
    // the far corner at (120, 129).
    station->turnIcon(std::numbers::pi / 2);
    rect = station->getIconRect(true);
    ASSERT_TRUE(rect);
    EXPECT_EQ(std::tie(rect->left, rect->top), std::make_tuple(81, 90));
    DeviceContext image(300, 300, white);
    paint(image, 0);
    EXPECT_EQ(image.pixel(81, 90), red);
    EXPECT_EQ(image.pixel(120, 129), red);
    EXPECT_EQ(image.pixel(80, 95), white);
}

// The dots are looked for in row 103, inside a stripe of six rows starting at row 100. Where no
// dot is drawn the black icon shows through.
TEST_F(NwIconDisplayTest, AStationsStripeShowsEachStateInItsDotOverTheIcon) {
    // The default icon is 40 black pixels wide: dots of 6, the last one moved back by 3.
    constexpr DeviceContext::Color noDot = black;
    struct Case {
        const char* what;
        std::function<void(StateStation&)> make;
        std::uint32_t flags;
        bool shownByIcons;
        int position;
        DeviceContext::Color color;
    };
    auto fail = [](StateStation& s) { s.setRunFlag(MatCarrier::anyFailed, true); };
    // The flags are compared as a whole, so a station that is both waiting and blocked must report
    // waiting alone. Waiting and blocked share position 1 and differ by colour. A position of -1
    // matches no dot: when the states are shown by icons the stripe stays away, although the flag
    // is still reported.
    const Case cases[] = {
        {"failed", fail, 0x1, false, 0, 0x0000FF},
        {"failed, shown by its icons", fail, 0x1, true, -1, noDot},
        {"waiting", [](StateStation& s) { s.waiting = true; }, 0x4, false, 1, 0xFFA040},
        {"blocked", [](StateStation& s) { s.blocked = true; }, 0x8, false, 1, 0xFF0000},
        {"waiting before blocked", [](StateStation& s) { s.waiting = s.blocked = true; }, 0x4,
         false, 1, 0xFFA040},
        {"working", [](StateStation& s) { s.working = true; }, 0x80, false, 3, 0x00F500},
        {"stopped", [](StateStation& s) { s.stop(nullptr); }, 0x400, false, 5, 0xFFF500},
    };
    for (const Case& c : cases) {
        TestNode* station = placed("Station", 100, 100);
        auto carrier = std::make_unique<StateStation>(*station);
        // The reference is taken before the carrier is moved into the node, since the pointer is
        // empty afterwards. It stays usable until the station is destroyed.
        StateStation& state = *carrier;
        station->setCarrier(std::move(carrier));
        station->setStatusWithIcons(c.shownByIcons, true);
        c.make(state);
        EXPECT_EQ(station->statusFlags(), c.flags) << c.what;
        DeviceContext image(300, 300, white);
        paint(image, 0);
        for (int position = 0; position < StationStateStripe::positions; ++position) {
            // Seven dots of 6 need 42 pixels but the icon has 40, so the last one is moved back.
            // Position 3 has its centre at 100 + 18 + 3 = 121, position 6 at 100 + 36 + 3 - 3 =
            // 136.
            const int centre = 100 + 6 * position + 3 - (position == 6 ? 3 : 0);
            EXPECT_EQ(image.pixel(centre, 103), position == c.position ? c.color : noDot)
                << c.what << " at " << position;
        }
        EXPECT_EQ(image.pixel(120, 120), black) << c.what << ": the icon under the stripe";
        station->destroyNow();
    }
}

// The stripe is switched on as for a station, but without a carrier there is no state to report.
// The checked pixel is where the first dot would have its centre.
TEST_F(NwIconDisplayTest, ANodeWithoutStationDrawsNoStripe) {
    TestNode* plain = placed("Plain", 100, 100);
    plain->setStatusWithIcons(false, true);
    EXPECT_EQ(plain->statusFlags(), 0u);
    DeviceContext image(300, 300, white);
    paint(image, 0);
    EXPECT_EQ(image.pixel(103, 103), black);
}

// An icon of its own with these animation structures made current.
void giveStructures(NwIcon& object, std::vector<AniObject> structures) {
    // No bitmap and no size are set: the animation tests need only the points.
    IconTable::Icon icon;
    icon.name.assign("Pointed");
    icon.structures = std::move(structures);
    object.addIcon(icon);
    ASSERT_TRUE(object.setIcon(object.icons().count() - 1));
}

// Builds a structure of one point. The index names a structure in the linked object's current
// icon, and this is how a chain of links goes from one object to the next.
AniObject linkedTo(AniObject::Point at, NwObj* object, std::int16_t index) {
    AniObject structure({at});
    structure.setLink(object, index);
    return structure;
}

// A frame's point stands for an object further in, so its links are followed until a point of a
// plain object is reached: hall 0 leads to plant 0 and on to station 0. A link that returns to
// itself must end in null and not go round for ever.
TEST_F(NwIconDisplayTest, AFramesAnimationPointLeadsThroughItsLinksToTheObjectBehindIt) {
    TestNode* station = placed("Station", 100, 100);
    giveStructures(*station, {AniObject({{20, 20}})});
    // The plant's points: one linked to the station's, one unlinked, one linked to itself.
    plant->setPosition(300, 300, false, true);
    giveStructures(*plant, {linkedTo({5, 5}, station, 0), AniObject({{30, 30}}),
                            linkedTo({10, 30}, plant, 2)});
    Network* hall = frame(root, "Hall");
    giveStructures(*hall, {linkedTo({8, 8}, plant, 0)});
    struct Case {
        const char* what;
        const NwIcon* holder;
        std::int32_t point;
        const NwObj* expected;
        std::int32_t pointAfter;
    };
    const Case cases[] = {
        {"the plant's linked point", plant, 0, station, 0},
        {"through the plant", hall, 0, station, 0},
        {"an unlinked point", plant, 1, nullptr, -1},
        {"a point beyond the icon's", plant, 5, nullptr, -1},
        {"a link back to itself", plant, 2, nullptr, -1},
    };
    for (const Case& c : cases) {
        // The index is read and then overwritten with the point reached, so each case works on a
        // copy.
        std::int32_t point = c.point;
        EXPECT_EQ(c.holder->resolveAnimationPoint(point), c.expected) << c.what;
        if (c.expected) {
            EXPECT_EQ(point, c.pointAfter) << c.what;
        }
    }
    struct At {
        const char* what;
        const NwIcon* holder;
        NwObj::Pair point;
        const NwObj* expected;
    };
    // Positions are frame coordinates: the station's point (20, 20) lies at (120, 120), the
    // plant's (5, 5) at (305, 305). Asking one pixel beside a point still finds it, ten pixels
    // away does not. The station's own point needs no link and answers with the station, whereas
    // an unlinked point of a frame answers null even when hit exactly.
    const At under[] = {
        {"on the station's point", station, {120, 121}, station},
        {"beside every point", station, {130, 130}, nullptr},
        {"on the plant's linked point", plant, {305, 306}, station},
        {"on the plant's unlinked point", plant, {330, 330}, nullptr},
    };
    for (const At& c : under)
        EXPECT_EQ(c.holder->animationPointObjectAt(c.point.first, c.point.second), c.expected)
            << c.what;
}

// A link holds a plain pointer, so it must be cleared when its object goes, or resolving the point
// would follow it to a deleted object. The structure itself remains, so the second point keeps its
// index 1.
TEST_F(NwIconDisplayTest, AnObjectThatGoesTakesTheLinksOfItsFramesPointsWithIt) {
    TestNode* station = placed("Station", 100, 100);
    TestNode* other = placed("Other", 200, 100);
    giveStructures(*station, {AniObject({{20, 20}})});
    giveStructures(*other, {AniObject({{20, 20}})});
    giveStructures(*plant, {linkedTo({5, 5}, station, 0), linkedTo({9, 9}, other, 0)});
    station->deleteObject();
    const std::vector<AniObject>& structures = plant->icons().currentIcon().structures;
    EXPECT_EQ(structures[0].link(), nullptr);
    EXPECT_EQ(structures[0].linkIndex(), -1);
    EXPECT_EQ(structures[1].link(), other) << "the other object's link stays";
    std::int32_t point = 0;
    EXPECT_EQ(plant->resolveAnimationPoint(point), nullptr);
    point = 1;
    EXPECT_EQ(plant->resolveAnimationPoint(point), other);
}

TEST_F(NwIconDisplayTest, AStationsStripeMaskSaysWhichStatesCanOccur) {
    struct Case {
        const char* what;
        bool energy;
        double setUpTime;
        bool importers;
        std::uint32_t mask;
    };
    // The masks differ by whole groups of bits. Energy adds 0x70 (1423 + 112 = 1535), a set-up
    // time adds 0x200 (1423 + 512 = 1935), and both together give 2047. The flags seen in the
    // stripe test, 0x1, 0x4, 0x8, 0x80 and 0x400, are all contained in the plain 1423.
    const Case cases[] = {
        {"a plain station", false, 0, false, 1423},
        {"with energy states", true, 0, false, 1535},
        {"with a set-up time", false, 5, false, 1935},
        {"with both", true, 5, false, 2047},
        {"with its importers switched on", false, 0, true, 1423 | 0x800},
    };
    for (const Case& c : cases) {
        TestNode* station = placed("Station", 100, 100);
        auto carrier = std::make_unique<StateStation>(*station);
        StateStation& state = *carrier;
        station->setCarrier(std::move(carrier));
        state.setEnergy(c.energy, true);
        state.prepTime().setConstant(c.setUpTime);
        // Importers are created in each case, so the last case differs only in the switch, not in
        // their presence.
        station->createImporters();
        station->setImporterSwitch(Node::importerActive, c.importers);
        EXPECT_EQ(station->statusMask(), c.mask) << c.what;
        station->destroyNow();
    }
    EXPECT_EQ(placed("Plain", 10, 10)->statusMask(), 0u);
}

// A pending flag on the object keeps a busy station from asking for the same repaint again and
// again. Painting clears it, and only then can a new request be made.
TEST_F(NwIconDisplayTest, AStripeWaitsForItsRepaintOnceUntilItIsPainted) {
    RecordingWindows windows;
    FrameWindows::install(&windows);
    TestNode* station = placed("Station", 100, 100);
    auto carrier = std::make_unique<StateStation>(*station);
    StateStation& state = *carrier;
    station->setCarrier(std::move(carrier));
    station->setStatusWithIcons(false, true);
    // Without an open window nothing would ever paint the stripe and clear the flag, so it must
    // not be set.
    state.stateChanged();
    EXPECT_FALSE(station->hasFlag(NwObj::flagStripePending)) << "no window open";

    ASSERT_TRUE(plant->openDialog(false));
    // Opening the window leaves an update pending; painting it first makes sure that what is
    // pending later comes from the state change.
    Network::repaintOpenWindows();
    const FrameWindowRecord::UpdateRect nothing{};
    ASSERT_EQ(plant->windowRecord()->pendingUpdate, nothing);
    // The default icon is 40 pixels wide: the strip over its top.
    const FrameWindowRecord::UpdateRect strip{100, 100, 40, 8};
    state.stateChanged();
    EXPECT_TRUE(station->hasFlag(NwObj::flagStripePending));
    EXPECT_EQ(plant->windowRecord()->pendingUpdate, strip);
    // The object moves while its request is pending, so a second request would show up as a
    // different rectangle. It is dropped, and the strip stays at the old place until painted.
    station->setPosition(200, 100, false, true);
    station->invalidateStatusStripe();
    EXPECT_EQ(plant->windowRecord()->pendingUpdate, strip) << "once until painted";
    Network::repaintOpenWindows();
    EXPECT_FALSE(station->hasFlag(NwObj::flagStripePending)) << "painted";
    station->invalidateStatusStripe();
    EXPECT_EQ(plant->windowRecord()->pendingUpdate,
              (FrameWindowRecord::UpdateRect{200, 100, 40, 8}));
    plant->closeDialog();
    // The windows object is local to the test, so it is taken out before it goes out of scope.
    FrameWindows::install(nullptr);
}

// A station tells the observers of its state members of each change whether icons are animated
// or not; only the stripe waits for animated icons.
TEST_F(NwIconDisplayTest, ObserversOfTheStateHearOfItsChangeWhetherIconsAreAnimatedOrNot) {
    // Counts each notification, whatever member or message it carries.
    class CountingObserver : public Object {
    public:
        void NotifyObserver(std::uint64_t, SubjectMessage, const ZYQ_TableString*) override {
            ++heard;
        }
        int heard = 0;
    };
    // The switches are static and outlive the test, so the earlier value is kept and restored at
    // the end.
    const bool iconsAnimated = Palete::iconAnimation();
    for (const bool animated : {true, false}) {
        SCOPED_TRACE(animated);
        Palete::setAnimationSwitches(Palete::unitAnimation(), animated);
        // The stations of both rounds stay in the plant, hence the two names.
        TestNode* station = placed(animated ? "Animated" : "Still", 100, 100);
        auto carrier = std::make_unique<StateStation>(*station);
        StateStation& state = *carrier;
        station->setCarrier(std::move(carrier));
        CountingObserver observer;
        std::uint64_t entry = 0;
        const ZYQ_TableString member("ResWaiting");
        TolvaneObject* registeredAt = state.addObserver(entry, &observer, member.getEntry());
        ASSERT_NE(registeredAt, nullptr);
        state.stateChanged();
        EXPECT_EQ(observer.heard, 1);
        // The observer lives only for this round, so it must be removed before it goes. The
        // removal is made at the object that addObserver returned, with the same entry.
        registeredAt->removeObserver(&observer, entry);
    }
    Palete::setAnimationSwitches(Palete::unitAnimation(), iconsAnimated);
}

// The hall has no window of its own here, so a change inside it has to reach the window of the
// frame that shows it. The whole section is asked for and not just the strip: (200, 100) with 100
// x 50 pixels, widened by one on each side, is {199, 99, 102, 52}.
TEST_F(NwIconDisplayTest, AStripeInAFrameShownAsASectionIsRepaintedInTheParentsWindow) {
    RecordingWindows windows;
    FrameWindows::install(&windows);
    // The hall shows its contents (0, 0, 100, 50) at (200, 100) in the plant.
    Network* hall = frame(plant, "Hall");
    hall->setAxesOrigin({0, 0});
    NwObjRequest area("setRepresentationArea");
    ASSERT_TRUE(area.integer(0).integer(0).integer(100).integer(50).call(*hall));
    hall->setPosition(200, 100, false, true);
    hall->setVisibility(1);
    TestNode* station = node(hall, "Station");
    station->setPosition(10, 10, false, true);
    auto carrier = std::make_unique<StateStation>(*station);
    StateStation& state = *carrier;
    station->setCarrier(std::move(carrier));
    station->setStatusWithIcons(false, true);
    ASSERT_TRUE(plant->openDialog(false));
    RecordingView& view = *windows.views.back();
    // Painting once before the change shows that the dot's pixel is black while the station is
    // idle, so the later colour must come from the update.
    view.repaintNow(0, 0, 400, 300);
    // The working dot, fourth of the stripe over the station's 40 black pixels.
    const DeviceContext::Point dot{200 + 10 + 6 * 3 + 3, 100 + 10 + 3};
    ASSERT_EQ(view.pixels.pixel(dot.x, dot.y), black);

    state.working = true;
    state.stateChanged();
    EXPECT_EQ(plant->windowRecord()->pendingUpdate,
              (FrameWindowRecord::UpdateRect{199, 99, 102, 52}))
        << "the section";
    Network::repaintOpenWindows();
    EXPECT_EQ(view.pixels.pixel(dot.x, dot.y), 0x00F500u) << "working, shown in the plant";
    plant->closeDialog();
    FrameWindows::install(nullptr);
}

// The class shows an icon that the station deleted from its own list: the station has no
// current icon whose animation points a unit entering it could stand on, and asks no repaint.
TEST_F(NwIconDisplayTest, AStationWithoutTheIconItsClassShowsAsksNoRepaintForItsUnits) {
    RecordingWindows windows;
    FrameWindows::install(&windows);
    auto* stationClass = new TestNode("StationClass");
    ASSERT_TRUE(root->adopt(stationClass, false));
    // Both icons have an animation point, so a missing repaint cannot be explained by an icon
    // without points.
    for (const char* name : {"Shown", "Spare"}) {
        IconTable::Icon icon;
        icon.name.assign(name);
        icon.structures.emplace_back(std::vector<AniObject::Point>{{20, 20}});
        stationClass->addIcon(icon);
    }
    auto* station = static_cast<TestNode*>(stationClass->cloneObject(NwObj::modeDerive));
    station->setName("Station", 4);
    ASSERT_TRUE(plant->insertChild(station, false));
    // The station deletes the icon from its own list before the class switches to it. As the
    // station still follows its class, its current number then names an icon it no longer has.
    const std::int32_t spare = station->icons().count() - 1;
    ASSERT_EQ(station->deleteIcon(spare), 0u);
    ASSERT_TRUE(stationClass->setIcon(spare));
    ASSERT_EQ(station->icons().current(), spare);
    auto* part = new Piece(nullptr, NwObj::modeDerive);
    part->setName("Part", 4);
    ASSERT_TRUE(root->adopt(part, false));
    ASSERT_TRUE(plant->openDialog(false));
    // The update left by opening the window is painted away, otherwise the comparison with an
    // empty rectangle would fail.
    Network::repaintOpenWindows();

    station->invalidateUnitArea(*part);
    EXPECT_EQ(plant->windowRecord()->pendingUpdate, FrameWindowRecord::UpdateRect{});
    plant->closeDialog();
    FrameWindows::install(nullptr);
}

// A sixth of the width in whole pixels, limited to 6, gives these values: 40 / 6 = 6, 21 / 6 = 3,
// 200 / 6 = 33 cut to 6, and 3 / 6 = 0.
TEST_F(NwIconDisplayTest, TheStatusStripeGrowsWithTheIconUpToSixPixels) {
    const std::pair<std::int32_t, std::int32_t> cases[] = {{40, 6}, {21, 3}, {200, 6}, {3, 0}};
    for (const auto& [width, height] : cases)
        EXPECT_EQ(NwIcon::statusStripeHeight(width), height) << width;
}

} // namespace
