// A class answers a lookup by number with its live unit of that number however the unit came
// to be (derived, copied, duplicated, of a derived class) and whenever the first lookup comes.
#include "KorvantCore/units/MatToken.h"
#include "KorvantCore/units/Piece.h"
#include "tests/KorvantCore/units/UnitTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using UnitLookupByNumberTest = UnitTest;

Piece* adoptedClone(MatToken& unit, int mode, NwObjFolder& folder) {
    auto* clone = static_cast<Piece*>(unit.cloneObject(mode));
    folder.adopt(clone, false);
    return clone;
}

// Each way of making a unit of the class, before any lookup: every live unit is found under its
// number, a deleted one is not, and the numbers go on past all of them.
TEST_F(UnitLookupByNumberTest, UnitsMadeEveryWayBeforeTheFirstLookupAreFound) {
    Piece* part = pieceClass("Part");
    Piece* first = unitOf(part);
    Piece* derived = adoptedClone(*first, NwObj::modeDerive, *units);
    Piece* copied = adoptedClone(*first, NwObj::modeCopy, *units);
    Piece* duplicated = adoptedClone(*first, NwObj::modeDuplicate, *units);
    Piece* gone = unitOf(part);
    const std::int32_t goneNumber = gone->number();
    gone->deleteObject();
    const std::vector<Piece*> live = {first, derived, copied, duplicated};
    for (Piece* unit : live) {
        ASSERT_EQ(unit->origin(), part);
        EXPECT_EQ(part->findInstance(unit->number()), unit) << unit->number();
    }
    EXPECT_EQ(part->findInstance(goneNumber), nullptr);
    Piece* later = unitOf(part);
    EXPECT_EQ(later->number(), goneNumber + 1);
    EXPECT_EQ(part->findInstance(later->number()), later);
}

// A derived class numbers its own units: the class it derives from neither finds them nor
// counts them, before the first lookup as after it.
TEST_F(UnitLookupByNumberTest, ADerivedClassNumbersAndFindsItsOwnUnits) {
    Piece* part = pieceClass("Part");
    auto* special = static_cast<Piece*>(part->cloneObject(NwObj::modeDeriveClass));
    models->adopt(special, false);
    Piece* plain = unitOf(part);
    Piece* own = unitOf(special);
    Piece* second = unitOf(special);
    EXPECT_EQ(plain->number(), 1);
    EXPECT_EQ(own->number(), 1);
    EXPECT_EQ(second->number(), 2);
    EXPECT_EQ(special->findInstance(1), own);
    EXPECT_EQ(special->findInstance(2), second);
    EXPECT_EQ(part->findInstance(1), plain);
    EXPECT_EQ(part->findInstance(2), nullptr);
    own->deleteObject();
    EXPECT_EQ(special->findInstance(1), nullptr);
    EXPECT_EQ(unitOf(special)->number(), 3);
    EXPECT_EQ(unitOf(part)->number(), 2);
}

} // namespace
