/*
 * Checks how a class and its units share vector graphics settings. Switching a class on gives it
 * settings with the defaults of its kind, and units that follow its switch point at that same
 * object until one writes a member and gets a copy of its own. Requests by member name write and
 * read the values; their ownership result is 1 where the object holds the value itself and 0 where
 * it inherits it. The switch also decides which names the member table lists, so the tests look at
 * pointers, flags and the table as well as at values.
 */
#include "KorvantCore/units/MatTokenVectorGraphics.h"

#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/ZYQ_TableString.h"
#include "KorvantCore/units/Goods.h"
#include "KorvantCore/units/Piece.h"
#include "tests/KorvantCore/objects/NwObjRequest.h"
#include "tests/KorvantCore/units/UnitTestSupport.h"

#include <gtest/gtest.h>

#include <bit>
#include <functional>
#include <string>
#include <vector>

namespace {

using VectorGraphicsTest = UnitTest;

TEST_F(VectorGraphicsTest, AClassSwitchedOnOwnsItsKindsDefaults) {
    struct Case {
        const char* what;
        MatToken* unitClass;
        std::uint32_t fill;
        std::uint32_t border;
    };
    auto* goods = new Goods(nullptr, NwObj::modeDerive);
    goods->setName("Crate", 4);
    models->adopt(goods, false);
    const Case cases[] = {
        {"a part", pieceClass("Part"), 0x328EBE, 0x145C8C},
        {"goods", goods, 0xA0CDDE, 0x2878A0},
    };
    for (const Case& c : cases) {
        c.unitClass->setVectorGraphicsActive(true);
        const MatTokenVectorGraphics* settings = c.unitClass->vectorGraphics();
        ASSERT_NE(settings, nullptr) << c.what;
        EXPECT_EQ(settings->fillColor, c.fill) << c.what;
        EXPECT_EQ(settings->borderColor, c.border) << c.what;
        EXPECT_EQ(settings->borderWidth, 2) << c.what;
        EXPECT_EQ(settings->anilineDirection, 1) << c.what;
        EXPECT_FALSE(settings->directionArrow) << c.what;
        EXPECT_TRUE(settings->showState) << c.what;
        // A class without an origin has nothing to inherit a setting from, so the full mask is
        // set. A unit's copy differs: after one write it has a single bit.
        EXPECT_EQ(settings->ownBits, MatTokenVectorGraphics::allOwn) << c.what;
        EXPECT_TRUE(c.unitClass->hasFlag(MatToken::ownVectorgraphic)) << c.what;
    }
}

TEST_F(VectorGraphicsTest, UnitsShareTheirClasssSettingsAndFollowItsSwitch) {
    Piece* part = pieceClass("Part");
    Piece* before = unitOf(part);
    part->setVectorGraphicsActive(true);
    // Pointers are compared, not values: a unit made before the switch must end up with the
    // class's own object, since equal colours in a separate copy would also pass a comparison by
    // value.
    EXPECT_EQ(before->vectorGraphics(), part->vectorGraphics()) << "switched along";
    Piece* after = unitOf(part);
    EXPECT_EQ(after->vectorGraphics(), part->vectorGraphics()) << "made sharing";
    EXPECT_FALSE(after->hasFlag(MatToken::ownVectorgraphic));

    // A unit with a switch of its own keeps looking the same when the class goes off.
    after->setFlag(MatToken::ownVectorgraphicActive, true);
    // The class's settings go with its switch, so a unit that stays on can no longer share them.
    // It must come out with settings of its own that hold the same values, here the fill 0x328EBE.
    part->setVectorGraphicsActive(false);
    EXPECT_EQ(part->vectorGraphics(), nullptr);
    EXPECT_EQ(before->vectorGraphics(), nullptr);
    ASSERT_NE(after->vectorGraphics(), nullptr);
    EXPECT_EQ(after->vectorGraphics()->fillColor, 0x328EBEu);
    EXPECT_TRUE(after->hasFlag(MatToken::ownVectorgraphic));
}

// Expected for a border width outside -1 to 100 and for a direction word that is not known.
constexpr const char* outOfRange = "Value is out of allowed range.";

// A value assigned to a unit that shares its class's settings: the error it gives ("" for
// none) and, without one, what the member reads back.
struct VectorWrite {
    const char* member;
    std::function<void(NwObjRequest&)> value;
    const char* error;
    // Empty in the rows that expect an error. Calling an empty std::function throws, so the loop
    // has to leave such a row before it reads back.
    std::function<void(const TransientObject&)> readBack;
};

TEST_F(VectorGraphicsTest, MembersCheckTheirValueAndReadBackWhatWasWritten) {
    // Each of these helpers returns a checker that runs long after the helper has returned, so the
    // expected value is captured by copy.
    auto integer = [](std::int32_t expected) {
        return [expected](const TransientObject& read) { EXPECT_EQ(read.getInteger(), expected); };
    };
    auto boolean = [](bool expected) {
        return [expected](const TransientObject& read) { EXPECT_EQ(read.getBoolean(), expected); };
    };
    auto text = [](const char* expected) {
        return [expected](const TransientObject& read) {
            ASSERT_NE(read.getString(), nullptr);
            EXPECT_STREQ(read.getString(), expected);
        };
    };
    // The width rows sit on both edges of the range: -1 and 100 are taken, -2 and 101 refused. The
    // direction rows show that case is ignored and that a German word reads back in English, so
    // "längs" gives "lengthwise". The last row has a valid word but a further name after the
    // member, which makes the left side unassignable.
    const VectorWrite cases[] = {
        {"VectorgraphicsColor", [](NwObjRequest& r) { r.integer(0x00FF00); }, "",
         integer(0x00FF00)},
        {"VektorgrafikRahmenFarbe", [](NwObjRequest& r) { r.integer(0x123456); }, "",
         integer(0x123456)},
        {"VectorgraphicsBorderWidth", [](NwObjRequest& r) { r.integer(100); }, "", integer(100)},
        {"VectorgraphicsBorderWidth", [](NwObjRequest& r) { r.integer(-1); }, "", integer(-1)},
        {"VectorgraphicsBorderWidth", [](NwObjRequest& r) { r.integer(101); }, outOfRange, {}},
        {"VectorgraphicsBorderWidth", [](NwObjRequest& r) { r.integer(-2); }, outOfRange, {}},
        {"VectorgraphicsShowDirectionArrow", [](NwObjRequest& r) { r.boolean(true); }, "",
         boolean(true)},
        {"VectorgraphicsShowState", [](NwObjRequest& r) { r.boolean(false); }, "", boolean(false)},
        {"VectorgraphicsAnilineDirection", [](NwObjRequest& r) { r.text("Crosswise"); }, "",
         text("crosswise")},
        {"VektorgrafikAnilinienRichtung", [](NwObjRequest& r) { r.text("längs"); }, "",
         text("lengthwise")},
        {"VectorgraphicsAnilineDirection",
         [](NwObjRequest& r) { r.text("diagonal"); },
         outOfRange,
         {}},
        {"VectorgraphicsAnilineDirection",
         [](NwObjRequest& r) { r.text("quer").rest("Name"); },
         "You cannot assign a value to the expression on the left hand side of the assignment.",
         {}},
    };
    Piece* part = pieceClass("Part");
    part->setVectorGraphicsActive(true);
    // Copied by value, because a pointer would show any change to the class's settings on both
    // sides of the comparison at the end.
    const MatTokenVectorGraphics classSettings = *part->vectorGraphics();
    for (const VectorWrite& c : cases) {
        SCOPED_TRACE(c.member);
        // A new unit for each row starts out sharing. With a reused one, bits from earlier rows
        // would add up and the count of one own bit would fail.
        Piece* unit = unitOf(part);
        NwObjRequest write(c.member);
        c.value(write);
        // The result says only that the member took the request. A refused value also gives true
        // here, and the refusal shows in the error text.
        ASSERT_TRUE(write.assign(*unit));
        EXPECT_EQ(write.errorText(), c.error);
        if (*c.error) {
            EXPECT_EQ(unit->vectorGraphics(), part->vectorGraphics()) << "still shared";
            continue;
        }
        // The first accepted write separates the unit from its class. A refused one must not, as
        // the branch above checks, or the unit would stop following the class for nothing.
        ASSERT_NE(unit->vectorGraphics(), part->vectorGraphics()) << "a copy of its own";
        EXPECT_TRUE(unit->hasFlag(MatToken::ownVectorgraphic));
        NwObjRequest read(c.member);
        ASSERT_TRUE(read.call(*unit));
        c.readBack(read.result());
        EXPECT_EQ(read.ownership(), 1);
        // The copy holds a value for each setting but owns just the written one; the other bits
        // stay clear so that later writes at the class can still reach them.
        EXPECT_EQ(std::popcount(unit->vectorGraphics()->ownBits), 1) << "only the one written";
    }
    EXPECT_EQ(part->vectorGraphics()->fillColor, classSettings.fillColor) << "the class keeps its";
    EXPECT_EQ(part->vectorGraphics()->borderWidth, classSettings.borderWidth);
}

TEST_F(VectorGraphicsTest, AClasssWriteReachesTheSettingsItsUnitsDoNotOwn) {
    Piece* part = pieceClass("Part");
    part->setVectorGraphicsActive(true);
    Piece* sharing = unitOf(part);
    Piece* ownColour = unitOf(part);
    NwObjRequest ownWrite("VectorgraphicsColor");
    ownWrite.integer(0x0000FF);
    // From here this unit has its own settings object with only the colour marked as own.
    ASSERT_TRUE(ownWrite.assign(*ownColour));

    NwObjRequest colour("VectorgraphicsColor");
    colour.integer(0x00FF00);
    // The sharing unit sees this write through the common object. The other unit has a separate
    // copy, so the class must pass the value on and skip what that copy owns: the colour stays
    // 0x0000FF, while the width goes from the default 2 to 7.
    ASSERT_TRUE(colour.assign(*part));
    NwObjRequest width("VectorgraphicsBorderWidth");
    width.integer(7);
    ASSERT_TRUE(width.assign(*part));

    EXPECT_EQ(sharing->vectorGraphics()->fillColor, 0x00FF00u);
    EXPECT_EQ(ownColour->vectorGraphics()->fillColor, 0x0000FFu) << "its own colour stays";
    EXPECT_EQ(ownColour->vectorGraphics()->borderWidth, 7) << "the class's width reaches it";
    NwObjRequest read("VectorgraphicsBorderWidth");
    ASSERT_TRUE(read.call(*ownColour));
    EXPECT_EQ(read.ownership(), 0) << "inherited";
}

TEST_F(VectorGraphicsTest, TheMemberListTradesTheIconsPlacementForTheVectorGraphicsMembers) {
    Piece* part = pieceClass("Part");
    Piece* unit = unitOf(part);
    // Fetches the member table again on each call, since the switch changes which table contents
    // the unit answers with.
    auto listed = [&](const char* name) {
        return unit->memberTable()->findByName(name) != nullptr;
    };
    EXPECT_TRUE(listed("ObjectAngle"));
    EXPECT_FALSE(listed("VectorgraphicsColor"));
    NwObjRequest before("VectorgraphicsColor");
    EXPECT_FALSE(before.call(*unit)) << "no member of a unit drawn by its icon";
    const ZYQ_TableString colour("VectorgraphicsColor");
    // The name is refused for a user attribute even while the member is not listed. Otherwise an
    // attribute could take it and collide with the member once the switch goes on.
    EXPECT_FALSE(unit->canAddUserAttribute(colour.getEntry()));

    part->setVectorGraphicsActive(true);
    EXPECT_TRUE(listed("VectorgraphicsColor"));
    for (const char* name : {"ObjectAngle", "ObjectMirrored", "ZoomX", "ZoomY"})
        EXPECT_FALSE(listed(name)) << name;
    // Leaving the list hides the member from lookup in the table only; a call by its name still
    // succeeds.
    NwObjRequest angle("ObjectAngle");
    EXPECT_TRUE(angle.call(*unit)) << "still reached";
    NwObjRequest after("VectorgraphicsColor");
    ASSERT_TRUE(after.call(*unit));
    EXPECT_EQ(after.result().getInteger(), 0x328EBE);
    EXPECT_EQ(after.ownership(), 0) << "the class's";
    EXPECT_FALSE(unit->canAddUserAttribute(colour.getEntry()));
}

// A write of the switch: to the class (which has no origin and so owns its switch), to a unit that
// follows the class's switch, or to one that made the switch its own at the start by writing the
// value it had.
struct SwitchWrite {
    // The values index the array of targets in the test, so their order must match class,
    // follower, keeper.
    enum Target { toClass, toFollower, toKeeper } target;
    const char* member;
    bool on;
};
// What a read of the switch gives on one of the three, and whether it owns the switch.
struct SwitchRead {
    bool on;
    std::int32_t ownership;
};
struct SwitchCase {
    const char* what;
    std::vector<SwitchWrite> writes;
    // The state expected after all writes of the case, not after each one.
    SwitchRead onClass, onFollower, onKeeper;
};

TEST_F(VectorGraphicsTest, TheSwitchMemberSwitchesTheUnitAndEveryoneFollowingItsSwitch) {
    using W = SwitchWrite;
    constexpr const char* en = "VectorgraphicsActive";
    constexpr const char* de = "VektorgrafikAktiv";
    // In "the same value owns the switch" the follower writes the false it already has. That alone
    // makes the switch its own, so the class going on afterwards leaves it off with ownership 1,
    // where a mere follower would read on with 0.
    const SwitchCase cases[] = {
        {"nothing written", {}, {false, 1}, {false, 0}, {false, 1}},
        {"the class on", {{W::toClass, en, true}}, {true, 1}, {true, 0}, {false, 1}},
        {"the class on in German", {{W::toClass, de, true}}, {true, 1}, {true, 0}, {false, 1}},
        {"one unit on", {{W::toFollower, en, true}}, {false, 1}, {true, 1}, {false, 1}},
        {"the class on and off",
         {{W::toClass, en, true}, {W::toClass, de, false}},
         {false, 1},
         {false, 0},
         {false, 1}},
        {"the same value owns the switch",
         {{W::toFollower, en, false}, {W::toClass, en, true}},
         {true, 1},
         {false, 1},
         {false, 1}},
        {"the keeper stays on when the class goes off",
         {{W::toClass, en, true}, {W::toKeeper, en, true}, {W::toClass, en, false}},
         {false, 1},
         {false, 0},
         {true, 1}},
    };
    int round = 0;
    for (const SwitchCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The classes of earlier cases are still in the model, so each case takes a new name:
        // Part1, Part2 and so on.
        const std::string name = "Part" + std::to_string(++round);
        Piece* part = pieceClass(name.c_str());
        Piece* follower = unitOf(part);
        Piece* keeper = unitOf(part);
        // Writes the value the unit already has, which turns it from a follower into a keeper
        // before the case's writes begin.
        ASSERT_TRUE(NwObjRequest(en).boolean(false).assign(*keeper));
        Piece* targets[] = {part, follower, keeper};
        for (const SwitchWrite& w : c.writes) {
            NwObjRequest write(w.member);
            write.boolean(w.on);
            ASSERT_TRUE(write.assign(*targets[w.target]));
            EXPECT_EQ(write.errorText(), "") << w.member;
        }
        const SwitchRead* expected[] = {&c.onClass, &c.onFollower, &c.onKeeper};
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            Piece& unit = *targets[i];
            // The follower is read by the German name and the other two by the English one, so
            // both names are shown to reach the same switch.
            NwObjRequest read(i == 1 ? de : en);
            ASSERT_TRUE(read.call(unit));
            EXPECT_EQ(read.result().getBoolean(), expected[i]->on);
            EXPECT_EQ(read.ownership(), expected[i]->ownership);
            EXPECT_EQ(unit.vectorGraphics() != nullptr, expected[i]->on);
            // The six members come and go with the switch.
            EXPECT_EQ(unit.memberTable()->findByName("VectorgraphicsBorderWidth") != nullptr,
                      expected[i]->on);
            // Holds also where only the unit is on: its class then has no settings to copy, and
            // the unit still gets the fill of its kind.
            if (const MatTokenVectorGraphics* settings = unit.vectorGraphics()) {
                EXPECT_EQ(settings->fillColor, 0x328EBEu);
            }
        }
    }
}

} // namespace
