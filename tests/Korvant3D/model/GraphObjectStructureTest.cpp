/*
 * Checks how objects derive from one another: how a value set on a class reaches its heirs, and
 * what becomes of origins, shared values and children when objects are rederived, detached,
 * duplicated, inserted or moved. The fixture sets up two classes with like-named children and one
 * instance of the first; unbound children are paired with those of a new origin by name,
 * regardless of case. An attribute either shares its origin's value or owns one, and the tests
 * tell the two apart by the owned flag and by sharesValueWith. Further objects hang below root,
 * which TearDown deletes.
 */
#include "Korvant3D/model/Attr.h"
#include "Korvant3D/model/Attribute_Coordinate.h"
#include "Korvant3D/model/GraphObject.h"
#include "Korvant3D/model/MovableObject.h"
#include "Korvant3D/model/StateSettings.h"
#include "Korvant3D/model/StationaryObject.h"
#include "Korvant3D/objects/Connector3D.h"
#include "KorvantCore/blocks/Place.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A stationary object that writes down every announcement it hears.
class Recording : public StationaryObject {
public:
    using StationaryObject::StationaryObject;
    // While this is null nothing is recorded, which keeps the set-up out of the log. It points to
    // a vector local to a test, so it must be null again before that vector goes.
    static inline std::vector<std::string>* log = nullptr;

    void attributeWillChange(Attribute* attribute) override {
        // The entry is written before the base class is called, so it stands ahead of whatever
        // that call sets off in the heirs.
        record("will", attribute);
        StationaryObject::attributeWillChange(attribute);
    }
    void attributeChanged(Attribute* attribute, const void* source) override {
        record("changed", attribute);
        StationaryObject::attributeChanged(attribute, source);
    }

private:
    void record(const char* what, const Attribute* attribute) {
        if (log)
            log->push_back(std::string(getName()) + " " + what + " " +
                           std::to_string(attribute->index()));
    }
};

Attribute_Coordinate& position(GraphObject* object) {
    return *static_cast<Attribute_Coordinate*>(object->attribute(GraphObject::positionAttribute));
}
Attribute_Coordinate& scale(GraphObject* object) {
    return *static_cast<Attribute_Coordinate*>(object->attribute(GraphObject::scaleAttribute));
}
Attr<StateSettings>& stateSettings(GraphObject* object) {
    return *static_cast<Attr<StateSettings>*>(
        object->attribute(GraphObject::stateSettingsAttribute));
}

bool ownsEveryValue(const GraphObject* object) {
    for (int i = 0; i < object->attributeCount(); ++i)
        if (const Attribute* a = object->attribute(i); a && !a->hasFlag(Attribute::owned))
            return false;
    return true;
}

// Under the root: the classes A (with the child "Part") and B (with "part" and "Other"), and
// the object X derived from A with its child "Part" derived from A's.
class Structure : public ::testing::Test {
protected:
    void SetUp() override {
        root = GraphObject::create<StationaryObject>(nullptr, nullptr, 4);
        classA = make(root, "A");
        partA = make(classA, "Part");
        classB = make(root, "B");
        partB = make(classB, "part");
        make(classB, "Other");
        // A and B differ in position but not in scale, so after a change of origin the position
        // shows whose value X holds, and the scale whether equal values are shared.
        position(classA).set({1, 0, 0});
        position(classB).set({2, 0, 0});
        x = make(root, "X", classA);
        partX = make(x, "Part", partA);
    }
    void TearDown() override {
        // Cleared before the tree is deleted, since the test's own vector no longer exists by now.
        Recording::log = nullptr;
        root->deleteObject();
    }

    static GraphObject* make(GraphObject* parent, const char* name, GraphObject* origin = nullptr) {
        // Objects with an origin are created with 0, those without with 4. Setting the name makes
        // it the object's own, so a later renaming of the origin does not carry over.
        auto* object = GraphObject::create<Recording>(parent, origin, origin ? 0 : 4);
        object->setName(name);
        return object;
    }

    GraphObject* root = nullptr;
    GraphObject* classA = nullptr;
    GraphObject* partA = nullptr;
    GraphObject* classB = nullptr;
    GraphObject* partB = nullptr;
    GraphObject* x = nullptr;
    GraphObject* partX = nullptr;
};

TEST_F(Structure, AChangeOnAClassReachesTheHeirsThatShareItInTheOrderOfAnnouncement) {
    GraphObject* owner = make(root, "Owner", classA);
    // Owning its position takes this heir out of the chain: it gets neither an announcement nor
    // the new value.
    position(owner).set({9, 9, 9});
    GraphObject* grandHeir = make(root, "Grand", x);
    std::vector<std::string> log;
    Recording::log = &log;
    position(classA).set({3, 0, 0});
    Recording::log = nullptr;
    // Before the change the class, then down each heir that shares; after it the same again.
    const std::vector<std::string> expected = {"A will 6",    "X will 6",    "Grand will 6",
                                               "A changed 6", "X changed 6", "Grand changed 6"};
    EXPECT_EQ(log, expected);
    EXPECT_DOUBLE_EQ(position(x).value().x, 3);
    EXPECT_DOUBLE_EQ(position(grandHeir).value().x, 3);
    EXPECT_DOUBLE_EQ(position(owner).value().x, 9);
}

TEST_F(Structure, TheStateTypeBeforeAChangeIsRememberedForEveryObjectThatSharesIt) {
    GraphObject* owner = make(root, "Owner", classA);
    StateSettings own;
    own.type = 1;
    stateSettings(owner).set(own);
    GraphObject::rememberedStates().remove(owner);
    StateSettings changed;
    changed.type = 2;
    // The type goes from 0 to 2 here and from 2 to 1 below, and each time the old value is what is
    // remembered.
    stateSettings(classA).set(changed);
    for (GraphObject* sharing : {classA, x}) {
        const std::uint8_t* remembered = GraphObject::rememberedStates().find(sharing);
        ASSERT_NE(remembered, nullptr) << sharing->getName();
        EXPECT_EQ(*remembered, 0);
    }
    EXPECT_EQ(GraphObject::rememberedStates().find(owner), nullptr);
    // A second change replaces the entry.
    stateSettings(classA).set(own);
    EXPECT_EQ(*GraphObject::rememberedStates().find(x), 2);
}

TEST_F(Structure, ANewOriginRederivesTheChildrenFromTheirNamesakes) {
    GraphObject::changeOrigin(x, classB, false);
    EXPECT_EQ(x->originLink(), classB);
    EXPECT_EQ(classA->heirCount(), 0);
    ASSERT_EQ(classB->heirCount(), 1);
    EXPECT_EQ(classB->heir(0), x);
    EXPECT_EQ(partX->originLink(), partB); // "Part" and "part" are namesakes
    EXPECT_EQ(partA->heirCount(), 0);
    // What X showed stays: values that were not B's very records became its own.
    EXPECT_DOUBLE_EQ(position(x).value().x, 1);
    EXPECT_TRUE(position(x).hasFlag(Attribute::owned));
    EXPECT_FALSE(scale(x).sharesValueWith(scale(classB)));
}

TEST_F(Structure, ComparingValuesKeepsTheDifferentOnesAndSharesTheEqualOnes) {
    // With true the values are compared: the scales are equal, so X shares B's record, while 1 and
    // 2 differ in position and X keeps its 1. With false, as above, the equal scale is not shared
    // either.
    GraphObject::changeOrigin(x, classB, true);
    EXPECT_EQ(x->originLink(), classB);
    EXPECT_DOUBLE_EQ(position(x).value().x, 1);
    EXPECT_TRUE(position(x).hasFlag(Attribute::owned));
    EXPECT_TRUE(scale(x).sharesValueWith(scale(classB)));
}

TEST_F(Structure, AChildWithoutNamesakeLosesItsOriginAndKeepsItsValues) {
    partA->setName("Renamed");
    position(partA).set({0, 5, 0});
    // B has no child called Lone, so this one ends without an origin; its y of 5, shared with
    // partA until then, has to become its own.
    GraphObject* lone = make(x, "Lone", partA);
    GraphObject::changeOrigin(x, classB, false);
    EXPECT_EQ(lone->originLink(), nullptr);
    EXPECT_TRUE(ownsEveryValue(lone));
    EXPECT_DOUBLE_EQ(position(lone).value().y, 5);
    EXPECT_EQ(partA->heirCount(), 0);
    EXPECT_EQ(partX->originLink(), partB); // its own name still is "Part"
}

TEST_F(Structure, AnOriginThatDerivesFromTheObjectIsRefusedWithoutLooping) {
    // X derives from A, so making X the origin of A would close a ring, and a walk along the
    // origins would never end. The call leaves both objects and their children as they were.
    GraphObject::changeOrigin(classA, x, false);
    EXPECT_FALSE(classA->hasRealOrigin());
    EXPECT_EQ(x->originLink(), classA);
    EXPECT_FALSE(partA->hasRealOrigin());
    EXPECT_EQ(partX->originLink(), partA);
    // Farther down the chain as well.
    GraphObject* grandHeir = make(root, "Grand", x);
    GraphObject::changeOrigin(classA, grandHeir, true);
    EXPECT_FALSE(classA->hasRealOrigin());
    EXPECT_TRUE(grandHeir->derivesFrom(classA));
    // And when the inheritance is redefined.
    GraphObject::redefineInheritance(classA, grandHeir);
    EXPECT_FALSE(classA->hasRealOrigin());
    EXPECT_EQ(partX->originLink(), partA);
    EXPECT_TRUE(grandHeir->derivesFrom(classA));
}

TEST_F(Structure, DroppingTheOriginKeepsEveryValueAsOwn) {
    GraphObject::changeOrigin(x, nullptr, false);
    EXPECT_EQ(x->originLink(), nullptr);
    EXPECT_EQ(classA->heirCount(), 0);
    EXPECT_TRUE(ownsEveryValue(x));
    EXPECT_DOUBLE_EQ(position(x).value().x, 1);
    EXPECT_EQ(partX->originLink(), nullptr);
    EXPECT_TRUE(ownsEveryValue(partX));
}

TEST_F(Structure, DetachedHeirsKeepWhatTheyShowedAndTheirChildrenToo) {
    // This heir of partA lies outside X, so only the recursive call, which also treats the
    // children of classA, detaches it. partX goes with the first call because its parent X is
    // detached.
    GraphObject* partHeir = make(root, "PartHeir", partA);
    GraphObject::detachHeirs(classA, false);
    EXPECT_EQ(classA->heirCount(), 0);
    EXPECT_EQ(x->originLink(), nullptr);
    EXPECT_TRUE(ownsEveryValue(x));
    EXPECT_DOUBLE_EQ(position(x).value().x, 1);
    EXPECT_EQ(partX->originLink(), nullptr);
    // Without recursion the heirs of the class's children stay.
    EXPECT_EQ(partHeir->originLink(), partA);
    GraphObject::detachHeirs(classA, true);
    EXPECT_EQ(partHeir->originLink(), nullptr);
    EXPECT_EQ(partA->heirCount(), 0);
}

TEST_F(Structure, RebasingMovesEveryHeirToTheNewOrigin) {
    GraphObject* second = make(root, "Second", classA);
    GraphObject::rebaseHeirs(classA, classB);
    EXPECT_EQ(classA->heirCount(), 0);
    EXPECT_EQ(classB->heirCount(), 2);
    EXPECT_EQ(x->originLink(), classB);
    EXPECT_EQ(second->originLink(), classB);
    EXPECT_EQ(partX->originLink(), partB);
}

TEST_F(Structure, RedefiningInheritanceSkipsALevelOfClassesDownTheSubtree) {
    // B derives from A now, its "part" from A's "Part"; X derives from B.
    GraphObject::changeOrigin(classB, classA, false);
    ASSERT_EQ(partB->originLink(), partA);
    // B's values were its own only for want of an origin: they follow A now.
    EXPECT_DOUBLE_EQ(position(classB).value().x, 1);
    position(classB).set({2, 0, 0});
    GraphObject::changeOrigin(x, classB, false);
    ASSERT_EQ(partX->originLink(), partB);
    // changeOrigin left X with its own 1, taken over from A. Reinheriting makes it show B's 2, a
    // value that A does not have, so that the next step has something to preserve.
    position(x).reinherit(false, 0);
    GraphObject::redefineInheritance(x, classA);
    EXPECT_EQ(x->originLink(), classA);
    EXPECT_EQ(partX->originLink(), partA);
    EXPECT_EQ(classB->heirCount(), 0);
    // X keeps what it showed under B, and B stays remembered as its former origin.
    EXPECT_DOUBLE_EQ(position(x).value().x, 2);
    ASSERT_NE(GraphObject::rememberedOrigins().find(x), nullptr);
    EXPECT_EQ(*GraphObject::rememberedOrigins().find(x), classB);
}

TEST_F(Structure, RedefiningFromAPendingPathRemembersTheObjectItNames) {
    GraphObject* loose = make(root, "Loose");
    // The path stands for an origin not yet linked. Redefining to classB uses it up: the object it
    // names, A, goes into the remembered origins and the path is emptied.
    loose->setPendingOriginPath(".A");
    GraphObject::redefineInheritanceFromPath(loose, classB);
    EXPECT_EQ(loose->originLink(), classB);
    EXPECT_TRUE(loose->pendingOriginPath().empty());
    ASSERT_NE(GraphObject::rememberedOrigins().find(loose), nullptr);
    EXPECT_EQ(*GraphObject::rememberedOrigins().find(loose), classA);
}

TEST_F(Structure, ACopiedSubtreeDerivesFromItsCounterpartsInTheSource) {
    GraphObject* copy = make(root, "Copy");
    GraphObject* copyPart = make(copy, "Part");
    GraphObject* extra = make(copy, "Extra");
    GraphObject::visitChildren(
        copy,
        [&](GraphObject* object) {
            // The counterpart is the object with the same path below classA as this one has below
            // copy. For copy itself that is classA, for copyPart it is partA; extra has none and
            // stays without an origin.
            return GraphObject::rederiveFromCounterpart(classA, copy, object);
        },
        true);
    EXPECT_EQ(copy->originLink(), classA);
    EXPECT_EQ(copyPart->originLink(), partA);
    EXPECT_EQ(extra->originLink(), nullptr);
    // An origin that is not the counterpart is replaced by it.
    GraphObject::rederiveFromCounterpart(classB, root, partX);
    EXPECT_EQ(partX->originLink(), nullptr); // B holds no "X.Part"
    EXPECT_EQ(partA->heirCount(), 1);
}

TEST_F(Structure, FreeStandingObjectsHaveNoOriginOrNoParent) {
    EXPECT_TRUE(GraphObject::isFreeStanding(classA));
    EXPECT_FALSE(GraphObject::isFreeStanding(x));
    EXPECT_TRUE(GraphObject::isFreeStanding(root));
    GraphObject* unit = GraphObject::create<MovableObject>(root, nullptr, 4);
    EXPECT_TRUE(GraphObject::isMovableOrConnector(unit));
    EXPECT_TRUE(
        GraphObject::isMovableOrConnector(GraphObject::create<Connector3D>(root, nullptr, 4)));
    EXPECT_FALSE(GraphObject::isMovableOrConnector(x));
}

std::string namesOfChildren(const GraphObject* parent) {
    std::string names;
    for (const GraphObject* child = parent->firstChild(); child; child = child->nextSibling())
        names += std::string(names.empty() ? "" : ",") + child->getName();
    return names;
}

TEST_F(Structure, ADuplicateCopiesTheChildrenThatGoWithTheObject) {
    GraphObject* dependent = make(classA, "Dependent");
    dependent->setFlag(GraphObject::notCopiedWithParent, true);
    GraphObject* later = make(classA, "Later");
    later->setFlag(GraphObject::createdWithObject, false);
    // With mode 0 the copy derives from the object itself, and its Part from the Part copied.
    // Dependent is left out for its notCopiedWithParent flag, while Later comes along although its
    // createdWithObject flag is off.
    GraphObject* derived = classA->duplicate(root, 0, 0);
    EXPECT_EQ(derived->originLink(), classA);
    EXPECT_EQ(derived->parent(), root);
    EXPECT_EQ(namesOfChildren(derived), "Part,Later");
    EXPECT_EQ(derived->firstChild()->originLink(), partA);
    EXPECT_TRUE(derived->isMemberOf(StationaryObject::myClass));
    // Mode 6 copies only the children made with the object and derives from the origin.
    make(x, "AddedLater")->setFlag(GraphObject::createdWithObject, false);
    // The new object stands beside X in the inheritance rather than below it: its origin is X's
    // origin, and the child's is partA, the origin of partX.
    GraphObject* sameClass = x->duplicate(root, 6, 0);
    EXPECT_EQ(sameClass->originLink(), classA);
    EXPECT_EQ(namesOfChildren(sameClass), "Part");
    EXPECT_EQ(sameClass->firstChild()->originLink(), partA);
}

TEST_F(Structure, ChildrenOfAClassAreCopiedIntoItsHeirsAndTheirHeirs) {
    GraphObject* empty = make(root, "Empty");
    GraphObject* heir = make(root, "Heir", empty);
    GraphObject* grandHeir = make(root, "Grand", heir);
    // The copies form a chain down the heirs: Grand's part derives from Heir's, that from Empty's
    // and that from B's.
    GraphObject::copyChildrenIntoHeirs(empty, classB);
    EXPECT_EQ(namesOfChildren(empty), "part,Other");
    EXPECT_EQ(empty->firstChild()->originLink(), partB);
    EXPECT_EQ(namesOfChildren(heir), "part,Other");
    EXPECT_EQ(heir->firstChild()->originLink(), empty->firstChild());
    EXPECT_EQ(namesOfChildren(grandHeir), "part,Other");
    EXPECT_EQ(grandHeir->firstChild()->originLink(), heir->firstChild());
    // Copying an object's children into itself ends.
    GraphObject::copyChildrenIntoHeirs(classB, classB);
    // Two children become four; the copies made on the way are not copied again.
    EXPECT_EQ(namesOfChildren(classB), "part,Other,part,Other");
}

TEST_F(Structure, AnObjectInsertedIntoAClassReachesEveryInstanceOfIt) {
    GraphObject* second = make(root, "Second", classA);
    GraphObject* added = make(root, "Added");
    make(added, "Inner");
    // added moves below classA itself, while X and Second each receive a copy derived from it. The
    // subtree goes along, so Inner's copies derive from Inner.
    ASSERT_TRUE(GraphObject::insertObject(classA, added, "Added", true));
    EXPECT_EQ(added->parent(), classA);
    for (GraphObject* instance : {x, second}) {
        SCOPED_TRACE(instance->getName());
        GraphObject* copy = instance->findByPath("Added");
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->originLink(), added);
        ASSERT_NE(copy->firstChild(), nullptr);
        EXPECT_EQ(copy->firstChild()->originLink(), added->firstChild());
    }
    EXPECT_EQ(added->heirCount(), 2);
    // Renaming the inserted object renames its copies, which inherit the name.
    added->setName("Renamed");
    EXPECT_NE(x->findByPath("Renamed"), nullptr);
}

TEST_F(Structure, InsertingIntoItselfOrWhatLiesInsideIsRefused) {
    GraphObject* inner = make(partA, "Inner");
    const std::string before = namesOfChildren(root);
    EXPECT_FALSE(GraphObject::insertObject(classA, classA, nullptr, true));
    // The target lies two levels inside the object to be inserted, so the object would become its
    // own ancestor. The last argument makes no difference to the refusal.
    EXPECT_FALSE(GraphObject::insertObject(inner, classA, nullptr, true));
    EXPECT_FALSE(GraphObject::insertObject(inner, classA, nullptr, false));
    // A class from which something inside the object derives.
    EXPECT_FALSE(GraphObject::insertObject(partA, x, nullptr, true));
    // X cannot go into partA because partX, inside X, derives from partA: X would have to be
    // copied into its own part, and each copy would call for another. A refusal must also leave
    // the tree untouched.
    EXPECT_EQ(namesOfChildren(root), before);
    EXPECT_EQ(classA->parent(), root);
    EXPECT_EQ(x->parent(), root);
    EXPECT_STREQ(inner->getPath(), ".A.Part.Inner");
}

TEST_F(Structure, MovedContentKeepsUnitsAndInsertsTheRest) {
    GraphObject* unit = GraphObject::create<MovableObject>(x, nullptr, 4);
    unit->setName("Unit");
    GraphObject* target = make(root, "Target");
    GraphObject* targetHeir = make(root, "TargetHeir", target);
    GraphObject::moveContentInto(x, target);
    EXPECT_EQ(x->firstChild(), nullptr);
    EXPECT_EQ(namesOfChildren(target), "Unit,Part");
    EXPECT_EQ(unit->parent(), target);
    // The inserted child reaches the target's heir, the unit does not.
    EXPECT_EQ(namesOfChildren(targetHeir), "Part");
    // partX itself has moved, not a copy of it, so the heir's copy derives from partX.
    EXPECT_EQ(targetHeir->firstChild()->originLink(), partX);
}

// Two places of no model stand in for core objects: the engine tells its core objects of
// changes, so they must be real ones.
NwObj* fakeCoreObject(int index) {
    // The array is made at the first call and kept for the rest of the run; index must be 0 or 1,
    // as nothing checks it.
    static Place* const places[2] = {new Place(nullptr, NwObj::modeDerive),
                                     new Place(nullptr, NwObj::modeDerive)};
    return places[index];
}

TEST_F(Structure, ChildrenBoundToTheCoreKeepTheirOriginWhenTheParentChangesIt) {
    partX->linkCoreObject(fakeCoreObject(0), false);
    GraphObject::changeOrigin(x, classB, false);
    EXPECT_EQ(x->originLink(), classB);
    EXPECT_EQ(partX->originLink(), partA); // the core re-derives it
    // Even dropping the origin does not touch a bound child, whereas an unbound one would lose its
    // own.
    GraphObject::changeOrigin(x, nullptr, false);
    EXPECT_EQ(partX->originLink(), partA);
}

TEST_F(Structure, RedefiningInheritanceFindsTheNewOriginOfABoundChildDownItsChain) {
    GraphObject::changeOrigin(classB, classA, false);
    GraphObject::changeOrigin(x, classB, false);
    ASSERT_EQ(partX->originLink(), partB);
    // Linked only now: a bound child would have kept partA when X changed to classB, and the chain
    // from partX over partB to partA tested here would not exist.
    partX->linkCoreObject(fakeCoreObject(1), false);
    GraphObject::redefineInheritance(x, classA);
    EXPECT_EQ(x->originLink(), classA);
    // Its origin's origin lies in the new class.
    EXPECT_EQ(partX->originLink(), partA);
    EXPECT_EQ(partB->heirCount(), 0);
}

TEST_F(Structure, BindingToTheCoreIsFoundUpTheParents) {
    GraphObject::Matrix4 correction;
    EXPECT_FALSE(partX->isBoundToCore(correction));
    x->linkCoreObject(fakeCoreObject(0), false);
    EXPECT_TRUE(partX->isBoundToCore(correction));
    EXPECT_TRUE(x->isBoundToCore(correction));
    // Only the line of parents counts. X derives from classA, but that does not make classA bound.
    EXPECT_FALSE(classA->isBoundToCore(correction));
    EXPECT_TRUE(correction.isIdentity());
}

} // namespace
