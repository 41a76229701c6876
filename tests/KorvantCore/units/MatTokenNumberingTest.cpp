/*
 * Checks how a class numbers the units made from it, finds them again by number, and keeps both
 * right when units are deleted, copied or moved to another class. Classes come from pieceClass and
 * units from unitOf; an object made directly is handed to units or models through adopt, or
 * deleted by hand. Numbers start at 1 and go on upwards after deletions, while a class itself has
 * number 0. Lookup uses an index split into buckets and filled at the first findInstance, so the
 * tests vary whether creation, deletion and takeover come before or after that first lookup.
 */
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/objects/ClassReplacement.h"
#include "KorvantCore/units/Goods.h"
#include "KorvantCore/units/MatToken.h"
#include "KorvantCore/units/Piece.h"
#include "KorvantCore/units/UnitStatistics.h"
#include "tests/KorvantCore/units/UnitTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using MatTokenNumberingTest = UnitTest;

TEST_F(MatTokenNumberingTest, UnitsOfAClassAreNumberedAndFoundByNumber) {
    Piece* part = pieceClass("Part");
    Piece* first = unitOf(part);
    Piece* second = unitOf(part);
    Piece* third = unitOf(part);
    EXPECT_EQ(first->number(), 1);
    EXPECT_EQ(second->number(), 2);
    EXPECT_EQ(third->number(), 3);
    // The next number is one past the last one given out, so asking for it as an instance finds
    // nothing below.
    EXPECT_EQ(part->nextInstanceNumber(), 4);
    EXPECT_EQ(part->number(), 0);
    EXPECT_EQ(part->findInstance(2), second);
    EXPECT_EQ(part->findInstance(3), third);
    EXPECT_EQ(part->findInstance(4), nullptr);
    EXPECT_EQ(second->getPath(), ".Models.Part:2");
}

// The trace writes a unit's path into its line: the same text as the unit's path, behind what
// the line holds.
TEST_F(MatTokenNumberingTest, AUnitAndItsClassWriteTheirPathsIntoAText) {
    Piece* part = pieceClass("Part");
    unitOf(part);
    Piece* second = unitOf(part);
    // The first entry spells out its pair type so that the type of the braced list can be deduced;
    // the second then converts its Piece pointer to MatToken by itself.
    for (auto [object, path] :
         {std::pair<MatToken*, const char*>{part, ".Models.Part"}, {second, ".Models.Part:2"}}) {
        std::string line = "at ";
        EXPECT_EQ(object->appendPathTo(line, false), 0u);
        EXPECT_EQ(line, std::string("at ") + path);
        EXPECT_EQ(object->getPath(), std::string(path));
    }
}

TEST_F(MatTokenNumberingTest, AReplacingClassTakesOverTheUnitsAndTheirNumbering) {
    Piece* part = pieceClass("Part");
    unitOf(part);
    Piece* second = unitOf(part);
    auto* goods = new Goods(nullptr, NwObj::modeDerive);
    goods->setName("Crate", 4);
    models->adopt(goods, false);
    // This class has a unit of its own, which is what makes it unfit to replace a class that also
    // has units; newPart below stays without any.
    Piece* other = pieceClass("Other");
    unitOf(other);
    Piece* newPart = pieceClass("NewPart");

    // The check is called on the class that would take over, with the class to be replaced as
    // argument. It returns the reason for a refusal, or null when there is none, and canReplace
    // must agree each time.
    EXPECT_EQ(std::string(goods->checkClassReplacement(*part)), MatToken::otherKindText);
    EXPECT_FALSE(ClassReplacement::canReplace(*goods, *part));
    EXPECT_EQ(std::string(other->checkClassReplacement(*part)), MatToken::bothHaveInstancesText);
    EXPECT_FALSE(ClassReplacement::canReplace(*other, *part));
    EXPECT_EQ(newPart->checkClassReplacement(*part), nullptr);
    ASSERT_TRUE(ClassReplacement::canReplace(*newPart, *part));

    ClassReplacement::takeOver(*newPart, *part);
    EXPECT_EQ(second->origin(), newPart);
    EXPECT_EQ(newPart->findInstance(2), second);
    EXPECT_EQ(part->findInstance(2), nullptr);
    // Units 1 and 2 moved over, so the counter moved with them; starting again at 1 would give two
    // units of newPart the same number.
    EXPECT_EQ(unitOf(newPart)->number(), 3) << "the numbering goes on where it stood";
    // The moved units no longer depend on the old class, so deleting it must leave them in the new
    // class's index.
    part->deleteObject();
    EXPECT_EQ(newPart->findInstance(2), second);
}

TEST_F(MatTokenNumberingTest, NumbersBeyondOneBucketRoundShareBuckets) {
    Piece* part = pieceClass("Part");
    std::vector<Piece*> made;
    // Unit n is stored at made[n - 1], and 300 units are enough to reach 261, which lies 256 above
    // 5.
    for (int i = 0; i < 300; ++i)
        made.push_back(unitOf(part));
    // 5 and 261 share a bucket of the index.
    EXPECT_EQ(part->findInstance(5), made[4]);
    EXPECT_EQ(part->findInstance(261), made[260]);
    made[4]->deleteObject();
    EXPECT_EQ(part->findInstance(5), nullptr);
    EXPECT_EQ(part->findInstance(261), made[260]);
}

// 5, 261 and 517 share a bucket: the last pair takes the place of one that leaves, and leaves
// from there in turn.
TEST_F(MatTokenNumberingTest, TheLastUnitOfABucketTakesThePlaceOfOneThatLeaves) {
    Piece* part = pieceClass("Part");
    std::vector<Piece*> made;
    for (int i = 0; i < 600; ++i)
        made.push_back(unitOf(part));
    // Number 517, last in the bucket, moves into the place of 5. Deleting 517 next works only if
    // its new place was recorded, and 261 must survive both steps.
    made[4]->deleteObject();
    EXPECT_EQ(part->findInstance(261), made[260]);
    EXPECT_EQ(part->findInstance(517), made[516]);
    made[516]->deleteObject();
    EXPECT_EQ(part->findInstance(517), nullptr);
    EXPECT_EQ(part->findInstance(261), made[260]);
    made[260]->deleteObject();
    EXPECT_EQ(part->findInstance(261), nullptr);
    // Number 6 lies in another bucket, so the three deletions must not touch it.
    EXPECT_EQ(part->findInstance(6), made[5]);
    EXPECT_EQ(unitOf(part)->number(), 601);
}

TEST_F(MatTokenNumberingTest, NumberedCopyKeepsItsNumberAndStaysOutOfTheIndex) {
    auto* controller = new EventCtl(0);
    units->adopt(controller, false);
    Piece* part = pieceClass("Part");
    Piece* unit = unitOf(part);
    Piece* other = unitOf(part);
    auto* copy = new Piece(unit, MatToken::modeNumberedCopy);
    units->adopt(copy, false);
    EXPECT_EQ(copy->number(), unit->number());
    EXPECT_TRUE(copy->hasFlag(MatToken::numberedCopy));
    EXPECT_EQ(part->findInstance(unit->number()), unit);
    // Two units were numbered 1 and 2; the copy reuses 1 and draws no new number.
    EXPECT_EQ(part->nextInstanceNumber(), 3);

    // Without a statistics record on the copy, the zero count after its deletion would prove
    // little.
    ASSERT_NE(copy->statistics(), nullptr);
    copy->deleteObject();
    EXPECT_EQ(part->statistics()->noOfDestructions, 0);
    EXPECT_EQ(part->findInstance(unit->number()), unit) << "the copy took its template along";
    // Deleting an ordinary unit does count, which shows that the zero above comes from the copy's
    // mode and not from a counter that stands still.
    other->deleteObject();
    EXPECT_EQ(part->statistics()->noOfDestructions, 1);
}

TEST_F(MatTokenNumberingTest, DeletedUnitLeavesTheIndex) {
    Piece* part = pieceClass("Part");
    Piece* unit = unitOf(part);
    Piece* kept = unitOf(part);
    unit->deleteObject();
    EXPECT_EQ(part->findInstance(1), nullptr);
    EXPECT_EQ(part->findInstance(2), kept);
}

TEST_F(MatTokenNumberingTest, DeletingAClassMakesItsUnitsIndependentFirst) {
    Piece* part = pieceClass("Part");
    Piece* unit = unitOf(part);
    // In this test units is a count of live objects and hides the container of that name used
    // elsewhere. The count includes classes, so a drop of exactly one shows that the class went
    // and its unit stayed.
    const std::int64_t units = MatToken::liveCount();
    part->deleteObject();
    EXPECT_EQ(MatToken::liveCount(), units - 1);
    EXPECT_EQ(unit->origin(), nullptr);
    EXPECT_EQ(unit->number(), 1);
    EXPECT_FALSE(unit->hasFlag(NwObj::flagDeleted));
}

TEST_F(MatTokenNumberingTest, BareUnitNamesItsClassAndZero) {
    Piece* part = pieceClass("Part");
    auto* bare = new Piece(nullptr, NwObj::modeCopy);
    // Number 0 alone does not mark a class: this unit made without a template has it too, and
    // isClass tells them apart.
    EXPECT_EQ(bare->number(), 0);
    EXPECT_FALSE(bare->isClass());
    EXPECT_EQ(bare->statistics(), nullptr);
    EXPECT_FALSE(bare->hasFlag(MatToken::waiting));
    // The bare unit was never adopted, so the test has to delete it itself.
    delete bare;
    // A duplicate of a unit is numbered by the unit's class.
    Piece* unit = unitOf(part);
    auto* duplicate = static_cast<Piece*>(unit->cloneObject(NwObj::modeDerive));
    units->adopt(duplicate, false);
    // Although cloned from a unit, the duplicate has the class as its origin, not the unit, and
    // takes the class's next number.
    EXPECT_EQ(duplicate->origin(), part);
    EXPECT_EQ(duplicate->number(), 2);
    EXPECT_EQ(part->findInstance(2), duplicate);
}

TEST_F(MatTokenNumberingTest, ClassModesSetTheOwnValueBits) {
    Piece* part = pieceClass("Part");
    // Comparing with the whole mask demands that each own-value bit is set, not just one of them.
    EXPECT_EQ(part->flagWord() & MatToken::ownValueFlags, MatToken::ownValueFlags);
    Piece* unit = unitOf(part);
    EXPECT_EQ(unit->flagWord() & MatToken::ownValueFlags, 0u);
    EXPECT_TRUE(unit->hasFlag(MatToken::waiting));
    EXPECT_TRUE(unit->hasFlag(MatToken::posUpdated));
    auto* derivedClass = static_cast<Piece*>(part->cloneObject(NwObj::modeDeriveClass));
    models->adopt(derivedClass, false);
    EXPECT_TRUE(derivedClass->isClass());
    EXPECT_EQ(derivedClass->number(), 0);
    // Deriving a class draws no number: one unit was made, so the next is still 2.
    EXPECT_EQ(part->nextInstanceNumber(), 2);
}

// A class files its units by number only when it is first asked for one: the units made and
// deleted before are found, or not, as if each had been filed, and so are those after.
TEST_F(MatTokenNumberingTest, UnitsMadeAndDeletedBeforeTheFirstLookupAreFoundAsAlways) {
    Piece* part = pieceClass("Part");
    std::vector<Piece*> made;
    for (int i = 0; i < 40; ++i)
        made.push_back(unitOf(part));
    // Deletes numbers 1, 4, 7 and so on up to 40, so the highest number is gone before the index
    // exists.
    for (int i = 0; i < 40; i += 3)
        made[static_cast<std::size_t>(i)]->deleteObject();
    // The copy also carries number 2, so filling the index has to pass it over and file made[1].
    auto* copy = new Piece(made[1], MatToken::modeNumberedCopy);
    units->adopt(copy, false);
    for (int number = 1; number <= 40; ++number)
        EXPECT_EQ(part->findInstance(number),
                  (number - 1) % 3 == 0 ? nullptr : made[static_cast<std::size_t>(number - 1)])
            << number;
    // The index is filled by now, so this unit and the deletion below have to update it directly.
    // Number 40 is not given out again although its unit is gone.
    Piece* later = unitOf(part);
    EXPECT_EQ(later->number(), 41);
    EXPECT_EQ(part->findInstance(41), later);
    made[4]->deleteObject();
    EXPECT_EQ(part->findInstance(5), nullptr);
    EXPECT_EQ(part->findInstance(2), made[1]) << "the numbered copy is not filed";
}

// A class that takes the place of one never asked for a unit by number still takes over its
// units and its numbering.
TEST_F(MatTokenNumberingTest, AReplacingClassTakesOverUnitsNeverLookedUp) {
    Piece* part = pieceClass("Part");
    unitOf(part);
    Piece* second = unitOf(part);
    Piece* newPart = pieceClass("NewPart");
    ClassReplacement::takeOver(*newPart, *part);
    // This unit is made before either class has been asked for a number, so the counter must move
    // without help from the index.
    EXPECT_EQ(unitOf(newPart)->number(), 3) << "the numbering goes on where it stood";
    EXPECT_EQ(newPart->findInstance(2), second);
    EXPECT_EQ(part->findInstance(2), nullptr);
}

} // namespace

// A unit derived from its class, as every part a source makes, shares the class's destination
// and owns no values; a copy in any other mode owns what its template owned, in a record of its
// own.
TEST_F(MatTokenNumberingTest, EachModeOwnsTheDestinationItsTemplateOwned) {
    Piece* part = pieceClass("Part");
    Piece* station = pieceClass("Station");
    part->setDestination(station);
    Piece* routed = unitOf(part);
    // Setting a destination on the unit itself gives it a value of its own, which the copies made
    // from it below should own as well.
    routed->setDestination(station);
    struct Case {
        const char* what;
        Piece* templateObject;
        int mode;
        std::uint32_t ownValues;
        // True if the made object must hold a destination record other than its template's; both
        // records still link to the same station.
        bool ownRecord;
        std::int32_t number;
    };
    // The expected numbers depend on the order of the rows: routed is 1, the derived unit draws 2,
    // the new class draws none, the duplicate draws 3, and the numbered copy repeats 1.
    const Case cases[] = {
        {"derived from the class", part, NwObj::modeDerive, 0, false, 2},
        {"a new class", part, NwObj::modeNewClass, MatToken::ownValueFlags, true, 0},
        {"a duplicate of a unit", routed, NwObj::modeDuplicate, MatToken::ownDestination, true, 3},
        {"a numbered copy", routed, MatToken::modeNumberedCopy, MatToken::ownDestination, true, 1},
    };
    for (const Case& c : cases) {
        auto* made = new Piece(c.templateObject, c.mode);
        units->adopt(made, false);
        EXPECT_EQ(made->flagWord() & MatToken::ownValueFlags, c.ownValues) << c.what;
        EXPECT_EQ(made->destination() != c.templateObject->destination(), c.ownRecord) << c.what;
        // Stops the test here on null, since the next line dereferences the destination.
        ASSERT_NE(made->destination(), nullptr) << c.what;
        EXPECT_EQ(made->destination()->linkedObject(), station) << c.what;
        EXPECT_EQ(made->number(), c.number) << c.what;
        EXPECT_EQ(made->hasFlag(MatToken::numberedCopy), c.mode == MatToken::modeNumberedCopy)
            << c.what;
    }
}
