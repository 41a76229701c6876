// The animations of 3D objects through the facade: the named lists of a frame's camera, a
// station's own and every object's moving-unit animations, and the queues that play them.
#include "Korvant3D/animation/AnimationContexts.h"
#include "Korvant3D/animation/SelfAnimationQueue.h"
#include "Korvant3D/model/AttrIndexedAnimations.h"
#include "Korvant3D/model/MUAnimationRedirections.h"
#include "Korvant3D/pages/AnimationPathRow.h"
#include "tests/Korvant3D/shell/AnimationModelFixture.h"

#include <string>
#include <vector>

namespace {

using Facade = Vantrix3dAPI;

// Adds one helper to the shared model fixture, whose facade and 3D objects hall3D, press3D and
// cart3D serve every test below. The facade is addressed by object and list type, so one name can
// stand in several lists without a clash.
class Engine3dFacadeAnimations : public AnimationModelTest {
protected:
    // The names of the object's animations of the type, in list order.
    std::vector<std::string> names(GraphObject* object, int type) {
        std::vector<std::string> found;
        // The loop has no count to go by: it ends at the first index for which the facade returns
        // null. With two animations, indexes 0 and 1 give names and index 2 stops it. An object
        // without such a list yields an empty vector.
        for (int i = 0; const char* name = facade->getAnimationName(object, type, i); ++i)
            found.emplace_back(name);
        return found;
    }
};

// An object accepts only the types it has a list for. The refusals come back as false and leave
// nothing behind, which the counts afterwards confirm.
TEST_F(Engine3dFacadeAnimations, EachTypeSelectsTheListItsObjectsHave) {
    EXPECT_TRUE(facade->createAnimation(hall3D, Facade::cameraAnimations, 0, "Tour"));
    EXPECT_TRUE(facade->createAnimation(press3D, Facade::selfAnimations, 0, "Swing"));
    EXPECT_TRUE(facade->createAnimation(cart3D, Facade::muAnimations, 0, "Lane"));
    // A station has no camera, a unit no own animations.
    EXPECT_FALSE(facade->createAnimation(press3D, Facade::cameraAnimations, 0, "Tour"));
    EXPECT_FALSE(facade->createAnimation(cart3D, Facade::selfAnimations, 0, "Swing"));
    // 7 names no list at all, so even a station, which has two lists, refuses it.
    EXPECT_FALSE(facade->createAnimation(press3D, 7, 0, "Other"));
    EXPECT_EQ(facade->countAnimations(hall3D, Facade::cameraAnimations), 1);
    EXPECT_EQ(facade->countAnimations(press3D, Facade::selfAnimations), 1);
    // Counting does not tell an empty list from a missing one: press3D has an unused list of this
    // type, cart3D has no camera list, and both give 0.
    EXPECT_EQ(facade->countAnimations(press3D, Facade::muAnimations), 0);
    EXPECT_EQ(facade->countAnimations(cart3D, Facade::cameraAnimations), 0);
    // Lookup ignores letter case but stays within the list asked for. The frame has "Tour" among
    // its camera animations, so the same name under another type is not found.
    EXPECT_TRUE(facade->hasAnimation(hall3D, Facade::cameraAnimations, "TOUR"));
    EXPECT_FALSE(facade->hasAnimation(hall3D, Facade::selfAnimations, "Tour"));
    // A second animation of a name in other letter case is refused.
    EXPECT_FALSE(facade->createAnimation(hall3D, Facade::cameraAnimations, 1, "tour"));
}

// The format given at creation shows only in the length of the first row: eight values for a line,
// five for a curve, four for a spline. The type is later read from the rows again.
TEST_F(Engine3dFacadeAnimations, ANewAnimationHasTheRowOfItsFormat) {
    const struct {
        int format;
        std::vector<double> row;
    } cases[] = {
        {Facade::lineFormat, {0, 0, 0, 0, 0, 0, -1, -99.99}},
        {Facade::curveFormat, {0, 0, 0, 0, -99.99}},
        {Facade::splineFormat, {0, 0, 0, -99.99}},
    };
    for (const auto& c : cases) {
        // The name carries the format's number, so the three animations can stand side by side in
        // one list and be found again after the loop.
        const std::string name = "A" + std::to_string(c.format);
        ASSERT_TRUE(
            facade->createAnimation(press3D, Facade::selfAnimations, c.format, name.c_str()));
        EXPECT_EQ(facade->getAnimationDataType(press3D, Facade::selfAnimations, name.c_str()),
                  c.format);
        const NamedPointList* made = press3D->getAnimationsAttribute(AnimationPathRow::selfPaths)
                                         ->getAnimation(name.c_str());
        // These two checks must abort the test, since the next line dereferences the pointer and
        // takes the first row.
        ASSERT_NE(made, nullptr);
        ASSERT_EQ(made->points.size(), 1u);
        EXPECT_EQ(made->points.front(), c.row) << c.format;
    }
    // An unknown name gives -1, which cannot be mistaken for the line format's 0.
    EXPECT_EQ(facade->getAnimationDataType(press3D, Facade::selfAnimations, "None"), -1);
    // Rows of six values read as lines.
    AttrIndexedAnimations* list = press3D->getAnimationsAttribute(AnimationPathRow::selfPaths);
    // "A1" was made with format 1. After its points are replaced by a row of six values it reports
    // 0, so the type follows the rows held now and not the format of creation.
    list->setAnimationPoints(list->animationIndex("A1"), {{1, 2, 3, 4, 5, 6}});
    EXPECT_EQ(facade->getAnimationDataType(press3D, Facade::selfAnimations, "A1"), 0);
}

// Deleting does not shift the later entries down. The last one fills the gap, so an index kept
// from before a deletion may name another animation afterwards.
TEST_F(Engine3dFacadeAnimations, DeletingMovesTheLastAnimationIntoThePlace) {
    for (const char* name : {"First", "Second", "Third"})
        ASSERT_TRUE(facade->createAnimation(hall3D, Facade::cameraAnimations, 0, name));
    EXPECT_TRUE(facade->deleteAnimation(hall3D, Facade::cameraAnimations, "first"));
    // "First" stood at index 0, so "Third" moves there from index 2 while "Second" keeps index 1.
    EXPECT_EQ(names(hall3D, Facade::cameraAnimations),
              (std::vector<std::string>{"Third", "Second"}));
    EXPECT_FALSE(facade->deleteAnimation(hall3D, Facade::cameraAnimations, "First"));
    // Two animations are left, so 2 is the first index past the end. The null returned there is
    // what ends the loop in names().
    EXPECT_EQ(facade->getAnimationName(hall3D, Facade::cameraAnimations, 2), nullptr);
    EXPECT_EQ(facade->getAnimationName(hall3D, Facade::cameraAnimations, -1), nullptr);
}

TEST_F(Engine3dFacadeAnimations, RenamingRefusesATakenNameInAnyLetterCase) {
    ASSERT_TRUE(facade->createAnimation(hall3D, Facade::cameraAnimations, 0, "Tour"));
    ASSERT_TRUE(facade->createAnimation(hall3D, Facade::cameraAnimations, 0, "Round"));
    // "TOUR" collides with "Tour" although the letters differ in case, the same rule that creation
    // follows. The refusal leaves "Round" as it was, so it can still be renamed below.
    EXPECT_FALSE(facade->renameAnimation(hall3D, Facade::cameraAnimations, "Round", "TOUR"));
    EXPECT_FALSE(facade->renameAnimation(hall3D, Facade::cameraAnimations, "Gone", "New"));
    EXPECT_TRUE(facade->renameAnimation(hall3D, Facade::cameraAnimations, "Round", "Lap"));
    // Renaming keeps the place in the list, unlike deletion, which reorders it.
    EXPECT_EQ(names(hall3D, Facade::cameraAnimations), (std::vector<std::string>{"Tour", "Lap"}));
}

TEST_F(Engine3dFacadeAnimations, AnAnimationPointHoldsItsPositionAndIsMadeOnce) {
    // The two numbers become the generated name: 3 and 12 give "#3#12". The same pair therefore
    // always leads to the same entry.
    ASSERT_TRUE(facade->createMUAnimationPoint(cart3D, 3, 12, {1.5, 2.5, 3.5}));
    // The refused second call must not move the point either; the row checked below still holds
    // 1.5, 2.5, 3.5.
    EXPECT_FALSE(facade->createMUAnimationPoint(cart3D, 3, 12, {9, 9, 9}));
    const NamedPointList* point =
        cart3D->getAnimationsAttribute(AnimationPathRow::muPaths)->getAnimation("#3#12");
    ASSERT_NE(point, nullptr);
    ASSERT_EQ(point->points.size(), 1u);
    // The position fills the first three values, and the other five are those of a fresh line row.
    EXPECT_EQ(point->points.front(), (std::vector<double>{1.5, 2.5, 3.5, 0, 0, 0, -1, -99.99}));
    EXPECT_TRUE(facade->isMUAnimationPoint(cart3D, "#3#12"));
    ASSERT_TRUE(facade->createAnimation(cart3D, Facade::muAnimations, 1, "Lane"));
    facade->createMUAnimationPoint(cart3D, 0, 0, {});
    // "Lane" counts as a point though its name was not generated, because it has a single row. The
    // number of rows decides, not the name.
    EXPECT_TRUE(facade->isMUAnimationPoint(cart3D, "Lane"));
    // Index 2 is "#0#0", after "#3#12" at 0 and "Lane" at 1. With two rows it is a path and no
    // longer a point, whatever its name looks like.
    cart3D->getAnimationsAttribute(AnimationPathRow::muPaths)
        ->setAnimationPoints(2, {{0, 0, 0, 0, 1}, {1, 0, 0, 0, 1}});
    EXPECT_FALSE(facade->isMUAnimationPoint(cart3D, "#0#0"));
}

TEST_F(Engine3dFacadeAnimations, RedirectionsCloseNoCircleAndAreReplaced) {
    for (const char* name : {"A", "B", "C"})
        ASSERT_TRUE(facade->createAnimation(cart3D, Facade::muAnimations, 0, name));
    EXPECT_FALSE(facade->isMUAnimationRedirected(cart3D, "A"));
    EXPECT_TRUE(facade->redirectMUAnimation(cart3D, "B", "A"));
    // B already leads to A, so A to B would close a circle. A path leading to itself, tried next,
    // is the shortest such circle.
    EXPECT_FALSE(facade->redirectMUAnimation(cart3D, "A", "B"));
    EXPECT_FALSE(facade->redirectMUAnimation(cart3D, "A", "A"));
    EXPECT_FALSE(facade->redirectMUAnimation(cart3D, "A", "Missing"));
    EXPECT_TRUE(facade->redirectMUAnimation(cart3D, "C", "A"));
    EXPECT_TRUE(facade->redirectMUAnimation(cart3D, "C", "B"));
    // A path has at most one redirection. C led to A and now leads to B, so the entries are B to A
    // and C to B: two, not three.
    EXPECT_EQ(cart3D->muAnimationRedirections().count(), 2);
    EXPECT_TRUE(facade->isMUAnimationRedirected(cart3D, "C"));
    EXPECT_TRUE(facade->cancelMUAnimationRedirection(cart3D, "C"));
    EXPECT_FALSE(facade->isMUAnimationRedirected(cart3D, "C"));
    EXPECT_FALSE(facade->cancelMUAnimationRedirection(cart3D, "Missing"));
    // A deleted target leaves the redirection leading nowhere; a deleted path takes its own
    // redirection along.
    ASSERT_TRUE(facade->deleteAnimation(cart3D, Facade::muAnimations, "A"));
    // The entry for B is still stored, but its target A is gone, and a redirection counts only
    // while its target exists.
    EXPECT_FALSE(facade->isMUAnimationRedirected(cart3D, "B"));
    ASSERT_TRUE(facade->redirectMUAnimation(cart3D, "C", "B"));
    ASSERT_TRUE(facade->deleteAnimation(cart3D, Facade::muAnimations, "C"));
    // Two entries stood before the deletion, B to the missing A and C to B. Deleting C removes
    // only its own, so the dangling one of B remains.
    EXPECT_EQ(cart3D->muAnimationRedirections().count(), 1);
}

TEST_F(Engine3dFacadeAnimations, TheEstimateSumsTheLongestOfEachBlock) {
    // Blocks {3 s, 5 s} and {2 s} of turns at 30 degrees a second.
    facade->scheduleRotation(press3D, Facade::selfAnimations, 0, 90, 30);
    // Scheduled without starting a new block, this turn runs beside the first one: 90 / 30 = 3 s
    // and 150 / 30 = 5 s share a block.
    facade->scheduleRotation(press3D, Facade::selfAnimations, 0, 150, 30);
    EXPECT_TRUE(facade->startNextSelfAnimationBlock(press3D));
    facade->scheduleRotation(press3D, Facade::selfAnimations, 0, 60, 30);
    // With true all blocks count: max(3, 5) + 60 / 30 = 7. With false only the next block does,
    // which gives 5.
    EXPECT_DOUBLE_EQ(facade->calculateEstimatedAnimationTime(press3D, Facade::selfAnimations, true),
                     7);
    EXPECT_DOUBLE_EQ(
        facade->calculateEstimatedAnimationTime(press3D, Facade::selfAnimations, false), 5);
    // -1 says that this type has no estimate here, as against the 0 of an emptied queue at the end
    // of the test.
    EXPECT_EQ(facade->calculateEstimatedAnimationTime(press3D, Facade::muAnimations, true), -1);
    EXPECT_TRUE(facade->deleteNextAnimationBlock(press3D, Facade::selfAnimations));
    EXPECT_DOUBLE_EQ(facade->calculateEstimatedAnimationTime(press3D, Facade::selfAnimations, true),
                     2);
    EXPECT_TRUE(facade->deleteAllAnimationBlocks(press3D, Facade::selfAnimations));
    // Deleting reports whether there was anything to delete, so the second call is false. A new
    // block cannot be started on the emptied queue either.
    EXPECT_FALSE(facade->deleteAllAnimationBlocks(press3D, Facade::selfAnimations));
    EXPECT_FALSE(facade->startNextSelfAnimationBlock(press3D));
    EXPECT_DOUBLE_EQ(facade->calculateEstimatedAnimationTime(press3D, Facade::selfAnimations, true),
                     0);
}

TEST_F(Engine3dFacadeAnimations, CameraAnimationsPlayOneAfterTheOther) {
    EXPECT_FALSE(facade->playAnimations(hall3D, Facade::cameraAnimations));
    EXPECT_FALSE(facade->pauseAnimations(hall3D, Facade::cameraAnimations, 0));
    // The way from the origin to (3, 4, 0) is 5 long, at speed 2 that takes 2.5 s. The turn takes
    // 90 / 45 = 2 s and the last move 1 s, 5.5 s together.
    facade->scheduleTranslation(hall3D, Facade::cameraAnimations, {0, 0, 0}, {3, 4, 0}, 2);
    facade->scheduleRotation(hall3D, Facade::cameraAnimations, 0, 90, 45);
    facade->scheduleTranslation(hall3D, Facade::cameraAnimations, {0, 0, 0}, {0, 0, 1}, 1);
    // No block is started between the calls, yet the estimate for the next one is 2.5 alone: each
    // camera animation forms a block of its own.
    EXPECT_DOUBLE_EQ(
        facade->calculateEstimatedAnimationTime(hall3D, Facade::cameraAnimations, false), 2.5);
    EXPECT_DOUBLE_EQ(
        facade->calculateEstimatedAnimationTime(hall3D, Facade::cameraAnimations, true), 5.5);
    AnimationContext& context = AnimationContexts::of(*hall3D);
    EXPECT_TRUE(facade->playAnimations(hall3D, Facade::cameraAnimations));
    const CameraAnimationEntry* current = context.cameraChains().current(*hall3D);
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->state, CameraAnimationEntry::playing);
    // Run to its end, the rotation is current and waits.
    context.cameraChains().stepTo(current->lastTime + 3);
    // The entry has to be fetched again, because the earlier pointer stood for the translation
    // that is now over.
    current = context.cameraChains().current(*hall3D);
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->kind, CameraAnimationEntry::rotation);
    EXPECT_EQ(current->state, CameraAnimationEntry::queued);
    EXPECT_TRUE(facade->deleteAllAnimationBlocks(hall3D, Facade::cameraAnimations));
    EXPECT_EQ(context.cameraChains().current(*hall3D), nullptr);
    EXPECT_FALSE(facade->deleteNextAnimationBlock(hall3D, Facade::cameraAnimations));
}

TEST_F(Engine3dFacadeAnimations, SchedulingAPathQueuesItsWholeDuration) {
    ASSERT_TRUE(facade->createAnimation(press3D, Facade::selfAnimations, 0, "Lift"));
    press3D->getAnimationsAttribute(AnimationPathRow::selfPaths)
        ->setAnimationPoints(0, {{0, 0, 0, 0, 0, 0, -1, -99.99}, {0, 0, 8, 0, 0, 0, -1, 8}});
    // The path is found in spite of the small letter. True asks for it backwards, which the queued
    // entry keeps as speed -1.
    const double duration = facade->scheduleSelfAnimation(press3D, "lift", true);
    EXPECT_GT(duration, 0);
    // An unknown path takes 0 s and queues nothing; the size of 1 checked below would otherwise be
    // 2.
    EXPECT_EQ(facade->scheduleSelfAnimation(press3D, "Missing", false), 0);
    const SelfAnimationQueue* queue = AnimationContexts::of(*press3D).findSelfQueue(*press3D);
    ASSERT_NE(queue, nullptr);
    ASSERT_EQ(queue->size(), 1);
    EXPECT_EQ(queue->entry(0).kind, SelfAnimationEntry::path);
    EXPECT_DOUBLE_EQ(queue->entry(0).duration(), duration);
    EXPECT_EQ(queue->entry(0).speed, -1);
    // Backwards from the end: at the path's end at first, at its start once it is over.
    EXPECT_DOUBLE_EQ(SelfAnimationEntry::pathTime(0, -1, 8), 8);
    // Backwards, the time passed is taken off the length: 8 - 3 = 5. Forwards it is the time
    // itself, held at the length, so 9 becomes 8.
    EXPECT_DOUBLE_EQ(SelfAnimationEntry::pathTime(3, -1, 8), 5);
    EXPECT_DOUBLE_EQ(SelfAnimationEntry::pathTime(8, -1, 8), 0);
    EXPECT_DOUBLE_EQ(SelfAnimationEntry::pathTime(3, 1, 8), 3);
    EXPECT_DOUBLE_EQ(SelfAnimationEntry::pathTime(9, 1, 8), 8);
    EXPECT_TRUE(facade->playAnimations(press3D, Facade::selfAnimations));
    EXPECT_TRUE(queue->isPlaying());
    EXPECT_TRUE(facade->pauseAnimations(press3D, Facade::selfAnimations, queue->entry(0).lastTime));
    EXPECT_FALSE(queue->isPlaying());
    // A reset removes the queue itself and not just its entries. The pointer fetched above must
    // not be used from here on, so the queue is looked up anew.
    facade->resetAnimations(press3D, Facade::selfAnimations);
    EXPECT_EQ(AnimationContexts::of(*press3D).findSelfQueue(*press3D), nullptr);
    EXPECT_FALSE(facade->playAnimations(press3D, Facade::selfAnimations));
}

TEST_F(Engine3dFacadeAnimations, ListingGivesEveryAnimationInOrder) {
    ASSERT_TRUE(facade->createAnimation(cart3D, Facade::muAnimations, 0, "Lane"));
    ASSERT_TRUE(facade->createMUAnimationPoint(cart3D, 0, 1, {}));
    // The stale entry shows that listing replaces what the vector held instead of adding to it.
    // For a type the object has no list for, the vector ends up empty.
    std::vector<Facade::AnimationInfo> listed{{"stale", true}};
    facade->listAnimations(listed, cart3D, Facade::muAnimations);
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_STREQ(listed[0].name, "Lane");
    EXPECT_STREQ(listed[1].name, "#0#1");
    EXPECT_FALSE(listed[0].generated);
    facade->listAnimations(listed, cart3D, Facade::cameraAnimations);
    EXPECT_TRUE(listed.empty());
}

} // namespace
