/*
 * Exercises the object tree: path lookup, moving and reordering children, inheritance between an
 * origin and its heirs, deletion, and the engine-wide tables and core links that refer to objects.
 * The fixture builds a fresh tree for each test, which changes it through GraphObject's methods
 * and reads the outcome back from names, paths, child lists and scene nodes. What a test creates
 * inside the tree goes with the root in TearDown, but an object taken out of it must be deleted by
 * the test. Engine-wide state such as the reading mode outlives the fixture, so a test that
 * changes it puts it back.
 */
#include "Korvant3D/model/GraphObject.h"

#include "Korvant3D/model/Attribute.h"
#include "Korvant3D/model/GenObjLink.h"
#include "Korvant3D/model/MovableObject.h"
#include "Korvant3D/model/SpecInterface.h"
#include "Korvant3D/model/StationaryObject.h"
#include "Korvant3D/scene/KvContent.h"
#include "Korvant3D/scene/KvObject.h"
#include "Korvant3D/scene/SceneNodeFunctions.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantCore/objects/NwObjFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A small model: the root with the stationary objects Line (holding Station) and Buffer, and a
// movable Unit; every object is deleted with the root.
class GraphObjectTree : public ::testing::Test {
protected:
    void SetUp() override {
        // The order of creation fixes the child order "Line,Buffer,Unit" that later tests compare
        // against.
        root = GraphObject::createGraphObject(nullptr, nullptr, 4);
        line = stationary(root, "Line");
        station = stationary(line, "Station");
        buffer = stationary(root, "Buffer");
        unit = GraphObject::create<MovableObject>(root, nullptr, 4);
        unit->setName("Unit");
    }
    // The member root is not reset when the object goes, so a test must not delete the root
    // itself, or this would use a dangling pointer.
    void TearDown() override {
        if (root)
            root->deleteObject();
    }

    // With an origin and mode 0 the new object becomes an heir of that origin. A null name is
    // handed on to setName(), and such an heir then shows its origin's name.
    static StationaryObject* stationary(GraphObject* parent, const char* name,
                                        GraphObject* origin = nullptr, int mode = 4) {
        auto* object = GraphObject::create<StationaryObject>(parent, origin, mode);
        object->setName(name);
        return object;
    }

public: // the table of path cases names the objects by member
    // These pointers own nothing. After an object is deleted its member still holds the old
    // address, which may then serve as a table key but must not be followed.
    GraphObject* root = nullptr;
    GraphObject* line = nullptr;
    GraphObject* station = nullptr;
    GraphObject* buffer = nullptr;
    GraphObject* unit = nullptr;
};

// Joins the names of the direct children in list order, so one comparison checks both membership
// and order. An object without children gives an empty string.
std::string childNames(const GraphObject* parent) {
    std::string names;
    for (const GraphObject* child = parent->firstChild(); child; child = child->nextSibling())
        names += std::string(names.empty() ? "" : ",") + child->getName();
    return names;
}

TEST_F(GraphObjectTree, PathsRunFromTheRootWhoseOwnPathIsADot) {
    EXPECT_STREQ(root->getName(), GraphObject::defaultName); // no parent: "Object_"
    // The root adds only its dot, so its default name does not show up in the paths below it.
    EXPECT_STREQ(root->getPath(), ".");
    EXPECT_STREQ(line->getPath(), ".Line");
    EXPECT_STREQ(station->getPath(), ".Line.Station");
    EXPECT_EQ(childNames(root), "Line,Buffer,Unit");
    // The class check accepts base classes too: the station counts as StationaryObject and as
    // GraphObject, while the root, made as a plain GraphObject, is not stationary.
    EXPECT_TRUE(station->isKindOf(StationaryObject::myClass));
    EXPECT_TRUE(station->isKindOf(GraphObject::myClass));
    EXPECT_FALSE(unit->isKindOf(StationaryObject::myClass));
    EXPECT_FALSE(root->isKindOf(StationaryObject::myClass));
    EXPECT_TRUE(unit->isMemberOf(MovableObject::myClass));
}

TEST_F(GraphObjectTree, PathsFindStationaryObjectsFromAnyStart) {
    // Pointers to members let the table name its objects; this->*c.start then fetches the object
    // from the running fixture.
    struct Case {
        GraphObject* GraphObjectTree::*start;
        const char* path;
        GraphObject* GraphObjectTree::*found; // null member: nothing is found
    };
    using T = GraphObjectTree;
    // A path beginning with "." or "*." starts at the root wherever the search begins, any other
    // at the start object, and "~" climbs to the parent. So "~.~.Buffer" from the station goes to
    // Line, to the root, then down to Buffer. Upper and lower case are the same, but a name must
    // match as a whole: neither "Lin" nor "Line2" finds Line.
    const Case cases[] = {
        {&T::root, "", &T::root},
        {&T::station, "", &T::station},
        {&T::root, ".Line", &T::line},
        {&T::root, "*.Line", &T::line},
        {&T::root, "Line", &T::line},
        {&T::root, "lINE.sTATION", &T::station},
        {&T::station, "*.line.station", &T::station},
        {&T::station, ".Buffer", &T::buffer},
        {&T::station, ".", &T::root},
        {&T::station, "~", &T::line},
        {&T::station, "~.~.Buffer", &T::buffer},
        {&T::line, "Station.~", &T::line},
        {&T::root, "*Line", nullptr},
        {&T::root, "~", nullptr},
        {&T::root, "Unit", nullptr}, // movable objects are never found by path
        {&T::root, "Line.Buffer", nullptr},
        {&T::root, "Lin", nullptr},
        {&T::root, "Line2", nullptr},
    };
    for (const Case& c : cases) {
        // A null pointer to member must not be applied to an object, so it is turned into a null
        // result first.
        GraphObject* expected = c.found ? this->*c.found : nullptr;
        EXPECT_EQ((this->*c.start)->findByPath(c.path), expected) << c.path;
    }
    // Null differs from the empty path: the empty path finds the start object, null finds nothing.
    EXPECT_EQ(root->findByPath(nullptr), nullptr);
}

TEST_F(GraphObjectTree, RelativePathsLeadBackToTheObject) {
    GraphObject* objects[] = {root, line, station, buffer};
    // Each pair is checked by a round trip, an object to itself included, so the test does not
    // depend on how the path is spelled. The unit is left out because findByPath() does not return
    // movable objects.
    for (GraphObject* from : objects)
        for (GraphObject* to : objects) {
            const std::string path = to->getRelativePath(from);
            EXPECT_EQ(from->findByPath(path.c_str()), to) << from->getPath() << " -> " << path;
        }
    // Without a start object the path runs from the root and has no leading dot.
    EXPECT_STREQ(station->getRelativePath(nullptr), "Line.Station");
    EXPECT_STREQ(buffer->getRelativePath(station), "~.~.Buffer");
}

TEST_F(GraphObjectTree, ChildScenesHangInTheirParentsContentNode) {
    KvContent* content = getContent(*line->sceneNode());
    ASSERT_NE(content, nullptr);
    // The result is the position in the content node, with -1 for a node that is not there.
    EXPECT_EQ(content->findChild(station->sceneNode()), 0);
    EXPECT_EQ(station->sceneNode()->getGraphObject(), station);

    // Changing the parent has to move the scene node along with the object; otherwise the station
    // would still be drawn under Line while its path names Buffer.
    station->setParent(buffer);
    EXPECT_EQ(content->findChild(station->sceneNode()), -1);
    EXPECT_EQ(getContent(*buffer->sceneNode())->findChild(station->sceneNode()), 0);
    EXPECT_STREQ(station->getPath(), ".Buffer.Station");
    EXPECT_EQ(line->firstChild(), nullptr);
}

TEST_F(GraphObjectTree, MovingAnObjectIntoItsOwnSubtreeLeavesTheTreeAsItWas) {
    // Line holds the station, so accepting this would cut both off from the root in a closed loop,
    // and a walk up the parents would not end.
    line->setParent(station);
    line->setParent(line);
    EXPECT_EQ(line->parent(), root);
    EXPECT_EQ(station->parent(), line);
    EXPECT_EQ(childNames(root), "Line,Buffer,Unit");
    EXPECT_EQ(childNames(line), "Station");
    EXPECT_EQ(childNames(station), "");
    EXPECT_STREQ(station->getPath(), ".Line.Station");
}

TEST_F(GraphObjectTree, ChildrenAreReorderedAndWalkedFromTheLast) {
    // A null sibling means the first place. The next two moves give Line,Unit,Buffer and then
    // Unit,Line,Buffer, the order the walk below starts from.
    buffer->moveAfterSibling(nullptr);
    EXPECT_EQ(childNames(root), "Buffer,Line,Unit");
    buffer->moveAfterSibling(unit);
    EXPECT_EQ(childNames(root), "Line,Unit,Buffer");
    line->moveAfterSibling(unit);
    EXPECT_EQ(childNames(root), "Unit,Line,Buffer");

    std::string visited;
    // The final false makes the walk run from the last child to the first. Buffer is removed from
    // the list during its own callback, so the walk must have its next step independent of the
    // removed child to reach Line and Unit.
    GraphObject::visitChildren(
        root,
        [&](GraphObject* object) {
            visited += std::string(object->getName()) + ";";
            if (object == buffer)
                root->removeChild(object); // a callback may remove the child it gets
            return object != line;         // Line's subtree is skipped
        },
        false);
    EXPECT_EQ(visited, "Buffer;Line;Unit;");
    EXPECT_EQ(childNames(root), "Unit,Line");
    // Buffer no longer hangs under the root, so TearDown would not reach it.
    buffer->deleteObject();
}

TEST_F(GraphObjectTree, AnAncestorIsNeverTakenAsAChild) {
    // The station lies below the root, so taking the root as a child would close a loop. The next
    // call shows that an object is refused as its own child as well.
    station->addChild(root, 1);
    line->addChild(line, 1);
    EXPECT_EQ(root->parent(), nullptr);
    EXPECT_EQ(childNames(station), "");
    EXPECT_EQ(childNames(line), "Station");
}

TEST_F(GraphObjectTree, AChildAddedElsewhereLeavesItsFormerParentsList) {
    buffer->addChild(station, 1);
    EXPECT_EQ(childNames(line), "");
    EXPECT_EQ(childNames(buffer), "Station");
    EXPECT_EQ(station->parent(), buffer);
    line->deleteObject(); // would reach the station through a stale list
    EXPECT_EQ(buffer->findByPath("Station"), station);
}

TEST_F(GraphObjectTree, HeirsInheritTheNameAndLeaveByTheLastTakingTheirPlace) {
    GraphObject* heirs[] = {stationary(buffer, nullptr, line, 0),
                            stationary(buffer, nullptr, line, 0),
                            stationary(buffer, nullptr, line, 0)};
    // Clearing the own name makes the heir read the name from its origin.
    for (GraphObject* heir : heirs)
        heir->setName(nullptr);
    // The checks below index the heir list, so a wrong count ends the test here.
    ASSERT_EQ(line->heirCount(), 3);
    EXPECT_STREQ(heirs[0]->getName(), "Line");
    EXPECT_EQ(heirs[0]->getOrigin(), line);
    EXPECT_TRUE(heirs[0]->derivesFrom(line));

    // The last heir fills the gap: with heirs 0, 1 and 2, removing 1 puts heir 2 into slot 1. Its
    // stored index must follow, or a later removal would take the wrong slot. An heir in no list
    // has index -1.
    line->removeHeir(heirs[1]);
    EXPECT_EQ(line->heirCount(), 2);
    EXPECT_EQ(line->heir(1), heirs[2]);
    EXPECT_EQ(heirs[2]->heirIndex(), 1);
    EXPECT_EQ(heirs[1]->heirIndex(), -1);
}

TEST_F(GraphObjectTree, AnOriginOfAnotherClassLeavesTheObjectItsOwnClass) {
    GraphObject* object = stationary(buffer, "Odd");
    object->setOrigin(root); // a plain object is no stationary class
    // After a refusal the object is linked to itself and its pending path is its own path, while
    // the refused origin gains no heir.
    EXPECT_EQ(object->originLink(), object);
    EXPECT_EQ(object->pendingOriginPath(), ".Buffer.Odd");
    EXPECT_EQ(root->heirCount(), 0);
}

// An object refused the origin it was made from (of another class, or none by its mode) holds
// its own values: a later change to the refused object does not show through in it.
TEST_F(GraphObjectTree, AnObjectMadeFromARefusedOriginKeepsItsOwnValues) {
    for (const int mode : {0, 3}) {
        // The previous pass left the name "Moved". Without this reset the second pass would rename
        // the unit to the name it already has and could not detect a shared value.
        unit->setName("Unit");
        GraphObject* object = GraphObject::create<StationaryObject>(buffer, unit, mode);
        ASSERT_EQ(object->getOrigin(), nullptr) << mode;
        // The text is copied, so the comparison does not follow a later change of the name.
        const std::string name = object->getName();
        unit->setName("Moved");
        EXPECT_EQ(object->getName(), name) << mode;
    }
}

// A copy made by folder origin derives from the first class of the given object's origins:
// what the given object shares with an object between them is the copy's own, while what the
// class hands down stays inherited.
TEST_F(GraphObjectTree, ACopyByFolderOriginOwnsWhatItsGivenObjectSharesWithAnObjectBetween) {
    GraphObject* middle = stationary(buffer, "Middle", line, 0);
    GraphObject* given = stationary(buffer, nullptr, middle, 0);
    given->setName(nullptr);
    ASSERT_STREQ(given->getName(), "Middle");
    // The origins run from given over middle to line. Mode 2 passes over middle, so the copy's
    // origin is line, and the name it would have had from middle must become its own.
    GraphObject* copy = GraphObject::create<StationaryObject>(buffer, given, 2);
    ASSERT_EQ(copy->getOrigin(), line);

    // Renaming middle after the copy was made tells the two apart: given follows the change, the
    // copy keeps "Middle".
    middle->setName("Renamed");
    EXPECT_STREQ(given->getName(), "Renamed");
    EXPECT_STREQ(copy->getName(), "Middle");
    const Attribute* mirror = copy->attribute(GraphObject::mirrorAttribute);
    // Nobody between the copy and line changed this attribute, so it is still shared with line and
    // not owned.
    EXPECT_FALSE(mirror->hasFlag(Attribute::owned));
    EXPECT_TRUE(mirror->sharesValueWith(*line->attribute(GraphObject::mirrorAttribute)));
}

TEST_F(GraphObjectTree, OriginsNeverFormACircle) {
    GraphObject* heir = stationary(buffer, nullptr, line, 0);
    heir->setName(nullptr);
    // The heir already derives from line, so the reverse link would close a circle. The refusal
    // leaves both links as they were.
    line->setOrigin(heir);
    EXPECT_EQ(line->originLink(), line);
    EXPECT_EQ(heir->originLink(), line);
    int visited = 0;
    // The limit of ten keeps a circle from hanging the test: the count would come out wrong
    // instead. The expected two are line itself and its heir.
    GraphObject::visitHeirs(
        line, [&](GraphObject*) { return ++visited < 10; }, true);
    EXPECT_EQ(visited, 2); // no endless walk along the heirs
    line->setName("Renamed");
    EXPECT_STREQ(heir->getName(), "Renamed");
}

TEST_F(GraphObjectTree, APendingOriginIsResolvedOnlyOutsideA3DTextRead) {
    GraphObject* heir = stationary(buffer, "Heir");
    // Linking the object to itself leaves it without an origin, so that only the pending path can
    // supply one.
    heir->setOrigin(heir);
    heir->setPendingOriginPath("*.line");
    // During a text read getOrigin() must leave the path pending. The mode is global; the checks
    // in between do not end the test on failure, so it is put back in any case.
    engineMode = engineModeReading3DText;
    EXPECT_EQ(heir->getOrigin(), nullptr);
    EXPECT_EQ(heir->originLink(), heir);
    engineMode = engineModeNormal;
    // This call does the resolving: it finds line by the path, enters the object among line's
    // heirs and empties the pending path.
    EXPECT_EQ(heir->getOrigin(), line);
    EXPECT_EQ(heir->pendingOriginPath(), "");
    EXPECT_EQ(line->heirCount(), 1);
}

// Writes a name into the list when its object goes.
class DeletionLog final : public DeletionObserver {
public:
    // The name is copied now because the object may no longer be able to give it when the notice
    // arrives.
    DeletionLog(GraphObject* object, std::vector<std::string>& log)
        : name_(object->getName()), log_(log) {
        object->addDeletionObserver(this);
    }
    void objectDeleted() override { log_.push_back(name_); }

private:
    std::string name_;
    std::vector<std::string>& log_;
};

TEST_F(GraphObjectTree, DeletionTakesHeirsFirstThenTheObjectThenItsChildren) {
    GraphObject* second = stationary(line, "Second");
    GraphObject* heir1 = stationary(buffer, "Heir1", line, 0);
    GraphObject* heir2 = stationary(buffer, "Heir2", line, 0);
    GraphObject* heirChild = stationary(heir1, "HeirChild");
    std::vector<std::string> log;
    // Observers are registered by address, so each is allocated on its own; a vector of plain
    // values would move them as it grows. The log is declared before them and so outlives them.
    std::vector<std::unique_ptr<DeletionLog>> observers;
    for (GraphObject* object : {line, station, second, heir1, heir2, heirChild})
        observers.push_back(std::make_unique<DeletionLog>(object, log));
    GenObjLink<GraphObject> toLine(line);
    GenObjLink<GraphObject> toHeir(heir1);
    // Counted after all objects exist, so the difference is exactly the six that go.
    const int alive = GraphObject::liveObjectCount();

    line->deleteObject();

    // Heirs go from the last to the first, each followed by its own children: Heir2, then Heir1
    // with HeirChild. Only then comes Line, and its children follow from the last, Second before
    // Station.
    const std::vector<std::string> expected = {"Heir2", "Heir1",  "HeirChild",
                                               "Line",  "Second", "Station"};
    EXPECT_EQ(log, expected);
    EXPECT_EQ(toLine.object(), nullptr);
    EXPECT_EQ(toHeir.object(), nullptr);
    EXPECT_EQ(GraphObject::liveObjectCount(), alive - 6);
    EXPECT_EQ(childNames(root), "Buffer,Unit");
    EXPECT_EQ(getContent(*root->sceneNode())->numChildren(), 2);
}

TEST_F(GraphObjectTree, HeirsOfADestroyedClassKeepWhatTheyInherited) {
    GraphObject* classChild = stationary(line, "Part");
    GraphObject* heir = stationary(buffer, nullptr, line, 0);
    heir->setName(nullptr);
    GraphObject* other = stationary(root, "Other");
    // This child hangs under the heir but derives from Other, which outlives line. It shows what
    // happens to an heir's child whose own class is not destroyed.
    GraphObject* heirChild = stationary(heir, nullptr, other, 0);
    heirChild->setName(nullptr);
    ASSERT_STREQ(heirChild->getName(), "Other");
    ASSERT_STREQ(stationary(heir, nullptr, classChild, 0)->getName(), "Part");

    delete line; // destroyed without deleting its heirs, as a closing model's root is

    // The inherited name is copied into the heir before line is gone. The origin link ends up null
    // here, not pointing at the object itself as after a refused origin.
    EXPECT_STREQ(heir->getName(), "Line");
    EXPECT_TRUE(heir->hasOwnName());
    EXPECT_EQ(heir->originLink(), nullptr);
    EXPECT_EQ(heir->heirIndex(), -1);
    EXPECT_EQ(childNames(heir), "Other"); // the class child took its own heir along
    EXPECT_STREQ(heirChild->getName(), "Other");
    EXPECT_TRUE(heirChild->hasOwnName());
    EXPECT_EQ(heirChild->originLink(), nullptr);
    // Other still exists, yet the child was released from it too, with the name "Other" kept as
    // its own.
    EXPECT_EQ(other->heirCount(), 0);
    EXPECT_EQ(childNames(root), "Buffer,Unit,Other");
}

TEST_F(GraphObjectTree, ADestroyedObjectLeavesTheEngineWideTables) {
    GraphObject::rememberedOrigins().set(station, line);
    GraphObject::rememberedStates().set(station, 7);
    // A second entry as a control: destroying the station must drop its own entries and leave this
    // one.
    GraphObject::rememberedOrigins().set(buffer, root);
    station->deleteObject();
    EXPECT_EQ(GraphObject::rememberedOrigins().find(station), nullptr);
    EXPECT_EQ(GraphObject::rememberedStates().find(station), nullptr);
    // The table returns a pointer to the stored value, so it is checked before it is followed.
    ASSERT_NE(GraphObject::rememberedOrigins().find(buffer), nullptr);
    EXPECT_EQ(*GraphObject::rememberedOrigins().find(buffer), root);
    GraphObject::rememberedOrigins().remove(buffer);
}

TEST_F(GraphObjectTree, AnOriginRememberedAsADestroyedObjectIsForgotten) {
    // Here the destroyed object is the remembered value, not the key, so the entry has to be found
    // by what it points to.
    GraphObject::rememberedOrigins().set(buffer, station);
    station->deleteObject();
    EXPECT_EQ(GraphObject::rememberedOrigins().find(buffer), nullptr);
    GraphObject::rememberedOrigins().remove(buffer);
}

TEST_F(GraphObjectTree, TheCoreKnowsTheObjectOfItsBoundObject) {
    // The station does not delete these core objects with itself; the test destroys both at the
    // end.
    auto* first = new NwObjFolder("First", true);
    auto* second = new NwObjFolder("Second", true);
    VantrixAPI* core = VantrixAPI::Vantrix();
    ASSERT_TRUE(station->sceneNode()->isUnbound());

    station->linkCoreObject(first, false);
    EXPECT_EQ(core->inqGraphObject(first), station);
    EXPECT_FALSE(station->sceneNode()->isUnbound());
    GraphObject* copy = stationary(buffer, "Copy", station, 0);
    EXPECT_FALSE(copy->sceneNode()->isUnbound()); // made from a bound object

    // Linking a second core object must also undo the first link, since the core looks up the
    // graph object from its own side.
    station->linkCoreObject(second, false);
    EXPECT_EQ(core->inqGraphObject(first), nullptr); // not left pointing at the object
    EXPECT_EQ(core->inqGraphObject(second), station);

    station->deleteObject();
    EXPECT_EQ(core->inqGraphObject(second), nullptr);
    first->destroyNow();
    second->destroyNow();
}

TEST_F(GraphObjectTree, UnnamedObjectsGetTheDefaultName) {
    // An empty name and a null name both fall back to the default.
    station->setUniqueName("");
    EXPECT_STREQ(station->getName(), "Object_");
    station->setUniqueName(nullptr);
    EXPECT_STREQ(station->getName(), "Object_");
    GraphObject* loose = GraphObject::createGraphObject(nullptr, nullptr, 4);
    EXPECT_STREQ(loose->getName(), "Object_");
    // Without a parent this object is outside the fixture's tree and has to be deleted here.
    loose->deleteObject();
}

TEST(GraphObject, ValidNamesStartWithALetterAndHoldLettersAndDigits) {
    struct Case {
        const char* text;
        bool valid;
    };
    // Besides letters, "_" and "#" may begin a name, while a digit may only follow. The literal
    // with "\x9F" is split because the "e" after it is a hex digit and would be read as part of
    // the escape.
    const Case cases[] = {
        {"Line1", true},
        {"_hidden", true},
        {"#7", true},
        {"Stra\xC3\x9F"
         "e_2",
         true},                             // a two-byte letter
        {"\xE5\xB7\xA5\xE4\xBD\x9C", true}, // three-byte letters
        {"1Line", false},
        {"Line 1", false},
        {"Line.1", false},
        {"", false},
        {"Ab\xC3", false},    // cut short
        {"A\xFF", false},     // no UTF-8 at all
        {"A\xC3\x97", false}, // the multiplication sign is no letter
    };
    for (const Case& c : cases)
        EXPECT_EQ(GraphObject::isValidName(c.text), c.valid) << c.text;
    EXPECT_FALSE(GraphObject::isValidName(nullptr));
}

} // namespace
