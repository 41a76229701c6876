#include "KorvantCore/units/MatTokenVectorGraphics.h"

#include "KorvantCore/units/Goods.h"
#include "KorvantCore/units/Piece.h"
#include "tests/KorvantCore/units/UnitTestSupport.h"

#include <gtest/gtest.h>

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
        EXPECT_EQ(settings->ownBits, MatTokenVectorGraphics::allOwn) << c.what;
        EXPECT_TRUE(c.unitClass->hasFlag(MatToken::ownVectorgraphic)) << c.what;
    }
}

TEST_F(VectorGraphicsTest, UnitsShareTheirClasssSettingsAndFollowItsSwitch) {
    Piece* part = pieceClass("Part");
    Piece* before = unitOf(part);
    part->setVectorGraphicsActive(true);
    EXPECT_EQ(before->vectorGraphics(), part->vectorGraphics()) << "switched along";
    Piece* after = unitOf(part);
    EXPECT_EQ(after->vectorGraphics(), part->vectorGraphics()) << "made sharing";
    EXPECT_FALSE(after->hasFlag(MatToken::ownVectorgraphic));

    // A unit with a switch of its own keeps looking the same when the class goes off.
    after->setFlag(MatToken::ownVectorgraphicActive, true);
    part->setVectorGraphicsActive(false);
    EXPECT_EQ(part->vectorGraphics(), nullptr);
    EXPECT_EQ(before->vectorGraphics(), nullptr);
    ASSERT_NE(after->vectorGraphics(), nullptr);
    EXPECT_EQ(after->vectorGraphics()->fillColor, 0x328EBEu);
    EXPECT_TRUE(after->hasFlag(MatToken::ownVectorgraphic));
}

} // namespace
