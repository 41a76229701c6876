// Units painted by their icons: a crate turned turns the units it carries with it.
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/displays/IconTable.h"
#include "KorvantCore/frames/DrawRecord.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/startup/IconBitmap.h"
#include "KorvantCore/units/Goods.h"
#include "platform/ui/DeviceContext.h"
#include "platform/ui/UiApplication.h"
#include "tests/KorvantCore/units/UnitTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numbers>
#include <tuple>
#include <utility>
#include <vector>

namespace {

constexpr DeviceContext::Color paper = 0xFFFFFF;
constexpr DeviceContext::Color ink = 0x000000;

class MatTokenDisplayTest : public UnitTest {
protected:
    void SetUp() override {
        UnitTest::SetUp();
        ASSERT_TRUE(UiApplication::ensure());
    }
    // A class whose icon is a black picture of the size.
    template <class Unit> void givePicture(Unit& unitClass, int width, int height) {
        std::shared_ptr<IconBitmap> picture = IconBitmap::create(width, height);
        picture->fill(ink);
        IconTable::Icon icon;
        icon.name.assign("Picture");
        icon.setBitmap(std::move(picture));
        unitClass.addIcon(icon);
        ASSERT_TRUE(unitClass.setIcon(unitClass.icons().count() - 1));
    }
    // The width and height of what the unit paints standing at (50, 50).
    static std::pair<int, int> paintedSize(MatToken& unit) {
        DeviceContext image(100, 100, paper);
        DrawRecord record;
        record.dc = &image;
        record.viewFlags = 0;
        record.unitX = 50;
        record.unitY = 50;
        unit.updateDisplay(record);
        int left = 100, top = 100, right = -1, bottom = -1;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 100; ++x)
                if (image.pixel(x, y) == ink) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        return {right - left + 1, bottom - top + 1};
    }
};

TEST_F(MatTokenDisplayTest, ACrateTurnedTurnsTheUnitsItCarries) {
    auto* crateClass = new Goods(nullptr, NwObj::modeDerive);
    crateClass->setName("Crate", 4);
    ASSERT_TRUE(models->adopt(crateClass, false));
    givePicture(*crateClass, 40, 40);
    Piece* part = pieceClass("Part");
    givePicture(*part, 30, 20);
    auto* crate = static_cast<MatToken*>(crateClass->cloneObject(NwObj::modeDerive));
    ASSERT_TRUE(units->adopt(crate, false));
    Piece* carried = unitOf(part);
    MatCarrier* load = MatCarrier::carrierOf(crate);
    ASSERT_NE(load, nullptr);
    ASSERT_TRUE(load->takeUnitIn(*carried, nullptr, -1, MatToken::transferByInsert));
    ASSERT_EQ(carried->location(), crate);
    Piece* loose = unitOf(part);
    EXPECT_EQ(paintedSize(*carried), std::pair(30, 20));

    struct Case {
        const char* what;
        double angle;
        bool relative;
        std::pair<int, int> size;
    };
    constexpr double quarter = std::numbers::pi / 2;
    const Case cases[] = {
        {"a quarter turn from the crate's angle", quarter, true, {20, 30}},
        {"back to no turn", 0, false, {30, 20}},
        {"a quarter turn the other way", -quarter, false, {20, 30}},
    };
    for (const Case& c : cases) {
        crate->setIconAngle(c.angle, false, c.relative);
        EXPECT_EQ(paintedSize(*carried), c.size) << c.what;
        EXPECT_EQ(paintedSize(*loose), std::pair(30, 20)) << c.what << ": a unit not carried";
    }
}

// The state picture a unit shows: the code's named picture, the station's fallback to
// "operational" for the states of work, nothing without pictures of states, with state display
// off, or while the unit is drawn as its rectangle.
TEST_F(MatTokenDisplayTest, AUnitShowsThePictureOfItsStateWhereItsIconShowsStates) {
    struct Case {
        const char* what;
        std::vector<const char*> pictures;
        bool statusWithIcons;
        bool vectorGraphics;
        int code;
        const char* shown;
    };
    const Case cases[] = {
        {"waiting", {"operational", "waiting"}, true, false, -5, "waiting"},
        {"operational", {"waiting", "operational"}, true, false, -1, "operational"},
        {"working falls back", {"operational"}, true, false, -9, "operational"},
        {"no picture of the state", {"waiting"}, true, false, -2, "Default"},
        {"no pictures of states", {"Box"}, true, false, -5, "Default"},
        // Switched off, the unit shows "operational" and keeps it.
        {"state display off", {"operational", "waiting"}, false, false, -5, "operational"},
        {"drawn as its rectangle", {"operational", "waiting"}, true, true, -5, "Default"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Piece* unit = unitOf(pieceClass(c.what));
        for (const char* name : c.pictures) {
            IconTable::Icon picture;
            picture.name.assign(name);
            unit->addIcon(picture);
        }
        unit->setStatusWithIcons(c.statusWithIcons, true);
        if (c.vectorGraphics)
            unit->setVectorGraphicsActive(true);
        unit->showStateIcon(c.code);
        EXPECT_STREQ(unit->icons().currentIcon().name.getText(), c.shown);
    }
}

// The class shows a picture that the unit deleted from its own list: the unit draws nothing,
// and where it stood nothing is to be repainted.
TEST_F(MatTokenDisplayTest, AUnitWithoutThePictureItsClassShowsCoversNoArea) {
    Piece* part = pieceClass("Part");
    givePicture(*part, 30, 20);
    Piece* unit = unitOf(part);
    const std::int32_t shown = part->icons().current();
    ASSERT_TRUE(part->setIcon(0));
    ASSERT_EQ(unit->deleteIcon(shown), 0u);
    ASSERT_TRUE(part->setIcon(shown));
    ASSERT_EQ(unit->icons().current(), shown);
    ASSERT_EQ(unit->icons().count(), shown);
    MatToken::AnimationPosition position;
    position.x = 50;
    position.y = 50;
    EXPECT_EQ(unit->areaDrawnAt(position), (NwObj::Rect{0, 0, 0, 0}));
}

// A frame whose scale is unset measures its units by the default length per pixel, as one that
// has the default set does: a unit drawn as its rectangle covers the same area in both.
TEST_F(MatTokenDisplayTest, AFrameWithoutItsScaleShowsItsUnitsAtTheDefaultScale) {
    Piece* part = pieceClass("Part");
    part->setVectorGraphicsActive(true);
    const auto boundsIn = [&](const char* name, double scale) {
        auto* frame = new Network(nullptr, NwObj::modeDerive);
        frame->setName(name, 4);
        EXPECT_TRUE(root->adopt(frame, false));
        frame->setScaleFactor(scale);
        Piece* unit = unitOf(part);
        units->release(unit);
        EXPECT_TRUE(frame->insertChild(unit, false));
        unit->setPosition(100, 80, false, true);
        return unit->getIconRect(true).value_or(NwObj::Rect{});
    };
    const NwObj::Rect byDefault = boundsIn("Default", Network::defaultScaleFactor);
    const NwObj::Rect unset = boundsIn("Unset", -1);
    EXPECT_GT(byDefault.right - byDefault.left, 2);
    EXPECT_GT(byDefault.bottom - byDefault.top, 2);
    EXPECT_EQ(std::tie(unset.left, unset.top, unset.right, unset.bottom),
              std::tie(byDefault.left, byDefault.top, byDefault.right, byDefault.bottom));
}

} // namespace
