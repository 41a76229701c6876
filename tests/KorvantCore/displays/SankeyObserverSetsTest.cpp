/*
 * Checks how the diagrams observing workers, worker classes and pools are grouped into shared,
 * numbered sets, and how an object's number follows when sets appear, change or go. The tests
 * write observed paths through the fixture's `observe`, which replaces a diagram's whole list, and
 * then compare the numbers that `index` reads back. Number 0 means that no diagram observes the
 * object. The sets live in one object shared by all tests, so the exact numbers expected here rely
 * on a start with nothing but the empty set, which the fixture asserts.
 */
#include "KorvantCore/displays/SankeyObserverSets.h"

#include "KorvantCore/broker/WorkerExporter.h"
#include "KorvantCore/broker/workerGPS.h"
#include "tests/KorvantCore/displays/SankeyModelFixture.h"

#include <gtest/gtest.h>

namespace {

class SankeyObserverSetsTest : public SankeyModelTest {
protected:
    void SetUp() override {
        SankeyModelTest::SetUp();
        other = addSankey("Other");
    }
    static std::uint32_t index(const NwObj& object) { return SankeyObserverSets::indexOf(object); }
    SankeyObserverSets& sets = SankeyObserverSets::shared();
    NwSankey* other = nullptr;
};

TEST_F(SankeyObserverSetsTest, TwoDiagramsObservingAWorkerInEitherOrderShareOneSet) {
    ASSERT_EQ(observe(*sankey, {".MUs.Worker"}), 0u);
    ASSERT_EQ(observe(*other, {".MUs.Worker"}), 0u);
    const std::uint32_t both = index(*workerClass);
    ASSERT_NE(both, 0u);
    EXPECT_EQ(sets.set(both).size(), 2u);
    // The members are kept sorted, so the order in which the diagrams began to observe cannot lead
    // to a second set with the same members.
    EXPECT_TRUE(std::is_sorted(sets.set(both).begin(), sets.set(both).end()));

    ASSERT_EQ(observe(*sankey, {}), 0u);
    ASSERT_EQ(observe(*other, {}), 0u);
    EXPECT_EQ(index(*workerClass), 0u) << "the only diagram left gives way to none";
    ASSERT_EQ(observe(*other, {".MUs.Worker"}), 0u);
    ASSERT_EQ(observe(*sankey, {".MUs.Worker"}), 0u);
    EXPECT_EQ(index(*workerClass), both);
}

TEST_F(SankeyObserverSetsTest, AWorkerClassPassesItsSetToDerivedWorkersButNotToClasses) {
    auto* derived = static_cast<NwWorker*>(workerClass->cloneObject(NwObj::modeDerive));
    derived->setName("Derived", 4);
    ASSERT_TRUE(folder(root, "MUs")->adopt(derived, false));
    // This one differs from `derived` in its class flag alone. Both exist before the observing
    // starts, so the flag decides who receives the number.
    auto* derivedClass = static_cast<NwWorker*>(workerClass->cloneObject(NwObj::modeDerive));
    derivedClass->setName("DerivedClass", 4);
    derivedClass->setClass(true);
    ASSERT_TRUE(folder(root, "MUs")->adopt(derivedClass, false));
    ASSERT_EQ(observe(*sankey, {".MUs.Worker"}), 0u);
    EXPECT_NE(index(*workerClass), 0u);
    EXPECT_EQ(index(*derived), index(*workerClass));
    EXPECT_EQ(index(*derivedClass), 0u);
}

TEST_F(SankeyObserverSetsTest, AWorkerWhosePoolIsObservedIsObservedThroughThePoolAlone) {
    Vantrix3dAPI::install(&engine);
    ASSERT_EQ(observe(*other, {"Pool"}), 0u);
    run(20);
    ASSERT_FALSE(pool->assignedWorkers().empty());
    NwWorker& turner = *pool->assignedWorkers().at(0);
    // The turner derives from the worker class, so observing the class would reach it by
    // inheritance if its pool did not take precedence.
    ASSERT_EQ(turner.origin(), workerClass);
    const std::uint32_t poolSet = index(*pool);
    EXPECT_EQ(index(turner), poolSet) << "made by the pool with its set";
    ASSERT_EQ(observe(*sankey, {".MUs.Worker"}), 0u);
    EXPECT_NE(index(*workerClass), 0u);
    EXPECT_EQ(index(turner), poolSet) << "not given the worker class's set";
}

TEST_F(SankeyObserverSetsTest, DeletingADiagramRemovesItsSetsAndRenumbersTheMovedOnes) {
    // Set 1 {Sankey} of the pool, set 2 {Other} of the worker class; the deletion moves set 2
    // into place 1.
    ASSERT_EQ(observe(*sankey, {"Pool"}), 0u);
    ASSERT_EQ(observe(*other, {".MUs.Worker"}), 0u);
    ASSERT_EQ(index(*pool), 1u);
    ASSERT_EQ(index(*workerClass), 2u);
    sankey->deleteObject();
    EXPECT_EQ(index(*pool), 0u);
    EXPECT_EQ(index(*workerClass), 1u);
    // The empty set at place 0 counts as well, so {Other} alone makes a size of 2.
    ASSERT_EQ(sets.size(), 2u);
    EXPECT_EQ(sets.set(1), SankeyObserverSets::Set{other});
    // The receivers known to the route network are renumbered along with the sets: they follow
    // {Other} to place 1 and leave place 2 vacant.
    EXPECT_TRUE(RouteNetwork::shared().flowGroups().hasReceivers(1));
    EXPECT_FALSE(RouteNetwork::shared().flowGroups().hasReceivers(2));
}

TEST_F(SankeyObserverSetsTest, APoolsWorkersMoveWithItsSet) {
    Vantrix3dAPI::install(&engine);
    ASSERT_EQ(observe(*sankey, {"Pool"}), 0u);
    run(20);
    ASSERT_FALSE(pool->assignedWorkers().empty());
    NwWorker& turner = *pool->assignedWorkers().at(0);
    ASSERT_EQ(index(turner), index(*pool));
    ASSERT_EQ(observe(*other, {"Pool"}), 0u);
    EXPECT_EQ(index(turner), index(*pool)) << "moved with the pool to its new set";
    ASSERT_EQ(observe(*sankey, {}), 0u);
    ASSERT_EQ(observe(*other, {}), 0u);
    EXPECT_EQ(index(*pool), 0u);
    EXPECT_EQ(index(turner), 0u) << "its class is observed by none";
}

TEST_F(SankeyObserverSetsTest, ARenumberingLeavesNoObjectInAPlaceWhoseSetWent) {
    // Set 1 {Sankey} of the pool, set 2 {Other} of the worker class; set 1 goes, set 2 takes
    // its place.
    ASSERT_EQ(observe(*sankey, {"Pool"}), 0u);
    ASSERT_EQ(observe(*other, {".MUs.Worker"}), 0u);
    ASSERT_EQ(index(*pool), 1u);
    ASSERT_EQ(index(*workerClass), 2u);
    // The pair says that place 1 is taken by set 2. The worker class goes from 2 to 1, and the
    // pool, which held 1, must drop to 0; if it kept its number it would count as observed by
    // Other.
    SankeyObserverSets::applyIndexRemap(*root, {{1, 2}});
    EXPECT_EQ(index(*workerClass), 1u);
    EXPECT_EQ(index(*pool), 0u);
}

TEST_F(SankeyObserverSetsTest, AnEntryThatIsNoWorkerNorPoolTakesNoRegistration) {
    ASSERT_EQ(observe(*sankey, {"P1", "Pool", "Missing"}), 0u);
    EXPECT_EQ(sankey->registeredCount(), 1u);
    EXPECT_NE(index(*pool), 0u);
    // Refused entries keep their positions in the list, so "P1" is still entry 0 and the pool
    // entry 1.
    EXPECT_FALSE(sankey->isValidObject(sankey->objects()[0]));
    EXPECT_TRUE(sankey->isValidObject(sankey->objects()[1]));
}

} // namespace
