/*
 * Checks how NwObj objects derive from, contain and delete one another, and how they inherit
 * member values. Most tests build a small tree below the fixture's root, change it, and read the
 * result back through getters or an NwObjRequest. Where a Destructor Control is set, deletion has
 * two phases: deleteObject marks the objects and queues the calls, and answerQueuedCalls lets the
 * objects be freed. Several tests count root's children or the live objects, so they depend on
 * nothing being left over from earlier steps.
 */
#include "KorvantCore/objects/NwObj.h"

#include "KorvantCore/objects/GraphObjectRecord.h"
#include "KorvantCore/objects/IntActList.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/MemberRow.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "tests/KorvantCore/objects/NwObjRequest.h"
#include "tests/KorvantCore/objects/ObjectModelFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace {

class NwObjTest : public ObjectModelTest {};

constexpr std::uint8_t own3D = NwObj::flagOwn3D;
constexpr std::uint8_t ownPosition = NwObj::flagOwnPosition;
constexpr std::uint8_t shown3D = NwObj::flagShownIn3D;

// One row of the mode table: the mode and the template's state go in; the class status, origin and
// own flags are what the copy must show.
struct ModeCase {
    int mode;
    bool templateIsClass;
    bool templateOwnFlags;
    bool isClass;
    // Which object the copy derives from: 't' the template, 'o' the template's origin, 'g' the
    // origin's origin.
    char origin;
    // Expected value of the two own bits alone; flagShownIn3D is masked out and checked
    // separately.
    std::uint8_t ownFlags;
};

TEST_F(NwObjTest, CopiesKeepOrDropClassStatusAndOwnFlagsByConstructionMode) {
    const ModeCase cases[] = {
        // Mode 0: a derived instance, never a class, no own flags.
        {0, true, true, false, 't', 0},
        {0, false, false, false, 't', 0},
        // Mode 1: derived, with the template's class status.
        {1, true, true, true, 't', 0},
        {1, false, true, false, 't', 0},
        // Mode 2: a new class with own settings, beside the template's class.
        {2, true, false, true, 'o', own3D | ownPosition},
        {2, false, false, true, 'g', own3D | ownPosition},
        // Mode 3: a copy with the template's class status and origin, own flags dropped.
        {3, true, true, true, 'o', 0},
        {3, false, true, false, 'o', 0},
        // Mode 4: as 3, keeping the template's own flags.
        {4, true, true, true, 'o', own3D | ownPosition},
        {4, false, false, false, 'o', 0},
    };
    for (const ModeCase& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode) + (c.templateIsClass ? " class" : "") +
                     (c.templateOwnFlags ? " own flags" : ""));
        // Grand, parent and templ form a chain of origins, so 't', 'o' and 'g' name three
        // different objects. This tells apart the two mode 2 rows: a class template gives a copy
        // derived from parent, while a template that is no class has parent as its class, so the
        // copy beside that class derives from grand.
        auto* grand = object(root, "Grand");
        auto* parent = static_cast<TestObject*>(grand->cloneObject(NwObj::modeDeriveClass));
        auto* templ = static_cast<TestObject*>(parent->cloneObject(NwObj::modeDeriveClass));
        // Class status and own flags are set after cloning, so each row starts from its own state
        // and not from what modeDeriveClass left behind.
        templ->setClass(c.templateIsClass);
        templ->setFlag(NwObj::flagOwn3D, c.templateOwnFlags);
        templ->setFlag(NwObj::flagOwnPosition, c.templateOwnFlags);
        templ->setFlag(NwObj::flagShownIn3D, true);

        NwObj* copy = templ->cloneObject(c.mode);
        EXPECT_EQ(copy->isClass(), c.isClass);
        NwObj* expectedOrigin = c.origin == 't' ? templ : c.origin == 'o' ? parent : grand;
        EXPECT_EQ(copy->origin(), expectedOrigin);
        EXPECT_EQ(copy->flags() & (own3D | ownPosition), c.ownFlags);
        EXPECT_TRUE(copy->hasFlag(NwObj::flagShownIn3D)) << "the 3D setting itself is copied";
        EXPECT_EQ(copy->location(), root) << "the copy lies where the template lies";
        // The link must hold in both directions: the index kept in the copy has to lead to the
        // copy's slot in its origin's list.
        EXPECT_EQ(expectedOrigin->derivativeAt(copy->derivativeIndex()), copy);
        // Destroyed from the copy upwards, because destroying an origin also destroys what derives
        // from it and would leave the remaining pointers dangling.
        copy->destroyNow();
        templ->destroyNow();
        parent->destroyNow();
        grand->destroyNow();
    }
}

TEST_F(NwObjTest, WithoutTemplateAnObjectIsAClassUnlessItIsAboutToBeRead) {
    TestObject made("Made");
    EXPECT_TRUE(made.isClass());
    // Compared for equality, so any further flag set by the constructor would fail here too.
    EXPECT_EQ(made.flags(), shown3D | own3D | ownPosition);
    EXPECT_EQ(made.coordinateX(), 0.0);

    // A null template together with modeCopy is the case of an object whose data will be read in
    // later: no class, no flags, and X and Z hold unsetCoordinate while Y is 0.0.
    auto* folder = new NwObjFolder(nullptr, NwObj::modeCopy);
    EXPECT_FALSE(folder->isClass());
    EXPECT_EQ(folder->flags(), 0);
    EXPECT_EQ(folder->coordinateX(), NwObj::unsetCoordinate);
    EXPECT_EQ(folder->coordinateY(), 0.0);
    EXPECT_EQ(folder->coordinateZ(), NwObj::unsetCoordinate);
    folder->destroyNow();
}

TEST_F(NwObjTest, LeavingTheDerivativeListMovesTheLastDerivedObjectIntoTheHole) {
    auto* base = object(root, "Base");
    std::vector<NwObj*> derived;
    for (int i = 0; i < 5; ++i)
        derived.push_back(base->cloneObject(NwObj::modeDerive));
    ASSERT_EQ(base->derivativeCount(), 5);
    // The five objects hold slots 0 to 4. Removing slot 1 moves the object from slot 4 into it, so
    // the list does not keep its order, and the moved object's stored index must change from 4 to
    // 1 or its own removal would hit the wrong slot.
    derived[1]->destroyNow();
    EXPECT_EQ(base->derivativeCount(), 4);
    EXPECT_EQ(base->derivativeAt(1), derived[4]);
    EXPECT_EQ(derived[4]->derivativeIndex(), 1);
    // derived[1] is left out because it is already destroyed.
    for (NwObj* d : {derived[0], derived[2], derived[3], derived[4]})
        d->destroyNow();
    EXPECT_EQ(base->derivativeCount(), 0) << "the emptied list stays until the origin dies";
}

TEST_F(NwObjTest, DestroyingAClassDestroysEverythingDerivedFromIt) {
    auto* base = object(root, "Base");
    NwObj* child = base->cloneObject(NwObj::modeDeriveClass);
    child->cloneObject(NwObj::modeDerive);
    child->cloneObject(NwObj::modeDerive);
    base->cloneObject(NwObj::modeDerive);
    // The live count is shared by all objects in the process, hence the comparison with the value
    // taken at the start.
    EXPECT_EQ(NwObj::liveCount() - liveAtStart, 6); // root, base and four derived
    base->destroyNow();
    EXPECT_EQ(NwObj::liveCount() - liveAtStart, 1);
    EXPECT_EQ(root->childCount(), 0);
}

// Deleting a class marks everything derived from it before anything is freed; each object's
// Destructor Control is queued once, and the deletion finishes when the last call has ended.
TEST_F(NwObjTest, DeletingAClassMarksEveryDerivedObjectBeforeAnyIsFreed) {
    NwObjFolder* library = folder(root, "Library");
    method(library, "Bye");
    auto* base = object(library, "Machine");
    // Set before cloning: a copy takes its template's controls when it is made, so all five
    // objects come to have a Destructor Control.
    base->ensureControls().setControl(IntActList::destructorControl, ".Library.Bye");
    std::vector<NwObj*> all = {base};
    // The derivation has two levels: M1 and M4 derive from base, M2 and M3 from M1. Marking just
    // the direct derivatives would miss M2 and M3.
    all.push_back(base->cloneObject(NwObj::modeDeriveClass));
    all.push_back(all[1]->cloneObject(NwObj::modeDerive));
    all.push_back(all[1]->cloneObject(NwObj::modeDerive));
    all.push_back(base->cloneObject(NwObj::modeDerive));
    NwObjFolder* models = folder(root, "Models");
    // Starts at 1 because base keeps its name and its folder. The distinct names make each queued
    // call recognisable, and the move to Models shows that deletion follows derivation, not the
    // folder an object lies in.
    for (std::size_t i = 1; i < all.size(); ++i) {
        static_cast<TestObject*>(all[i])->setName(("M" + std::to_string(i)).c_str(), 0);
        models->adopt(all[i], false);
    }

    std::vector<bool> allMarkedWhenFreed;
    std::vector<NwObj*> alive = all;
    // Runs for each TestObject as it is freed, while its flags can still be read. The check comes
    // first and includes the object itself; then the object leaves the alive list, so that the
    // next run does not touch freed memory.
    TestObject::destroyed = [&](TestObject* freed) {
        allMarkedWhenFreed.push_back(std::all_of(alive.begin(), alive.end(), [](NwObj* object) {
            return object->hasFlag(NwObj::flagDeleted);
        }));
        alive.erase(std::find(alive.begin(), alive.end(), freed));
    };
    base->deleteObject();

    std::vector<std::string> calls = queuedCalls();
    // Sorted because the test fixes which calls are queued, not their order.
    std::sort(calls.begin(), calls.end());
    EXPECT_EQ(calls, (std::vector<std::string>{"Bye(M1)", "Bye(M2)", "Bye(M3)", "Bye(M4)",
                                               "Bye(Machine)"}));
    for (NwObj* object : all)
        EXPECT_FALSE(object->checkNotDeleted(false));
    EXPECT_TRUE(allMarkedWhenFreed.empty()) << "nothing is freed while the calls are queued";
    // The count equals the five queued calls, one for base and one for each derived object, which
    // keeps base in existence until the last of them has ended.
    EXPECT_EQ(base->busyCount(), 5);

    base->deleteObject(); // a second deletion of a marked object does nothing
    EXPECT_EQ(Interpreter::pendingCount(), 5u);

    answerQueuedCalls(true);
    EXPECT_EQ(allMarkedWhenFreed, std::vector<bool>(5, true));
    // What remains in the library is the method Bye.
    EXPECT_EQ(library->childCount(), 1);
    EXPECT_EQ(models->childCount(), 0);
}

// An object's deletion asks its Destructor Control also without derived objects, and a derived
// object's also when the deleted object has none.
TEST_F(NwObjTest, DeletingRunsTheObjectsOrADerivedObjectsDestructorControl) {
    // Says which of the two objects gets a Destructor Control and which calls must be queued as a
    // result.
    struct Case {
        bool ownControl;
        bool derivedControl;
        std::vector<std::string> calls;
    };
    const Case cases[] = {{true, false, {"Bye(Base)"}}, {false, true, {"Bye(Derived)"}}};
    NwObjFolder* library = folder(root, "Library");
    method(library, "Bye");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.calls.front());
        auto* base = object(root, "Base");
        if (c.ownControl)
            base->ensureControls().setControl(IntActList::destructorControl, ".Library.Bye");
        if (c.derivedControl) {
            auto* derived = static_cast<TestObject*>(base->cloneObject(NwObj::modeDerive));
            // The name appears in the text of the queued call, so it tells the derived object's
            // call from one for Base.
            derived->setName("Derived", 0);
            root->adopt(derived, false);
            derived->ensureControls().setControl(IntActList::destructorControl, ".Library.Bye");
        }
        base->deleteObject();
        EXPECT_EQ(queuedCalls(), c.calls);
        answerQueuedCalls(true);
        // Base and the derived object must both be gone here, also because the next case creates
        // another Base in the same folder.
        EXPECT_EQ(root->childCount(), 1) << "only the library is left";
    }
}

// Objects made in bulk leave no copy record; each one still takes its template's controls.
TEST_F(NwObjTest, ACopyTakesItsTemplatesControlsAndIsRecordedUnlessMadeInBulk) {
    struct Case {
        bool controls;
        bool inBulk;
    };
    const Case cases[] = {{false, false}, {false, true}, {true, false}, {true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.controls ? "controls" : "no controls") +
                     (c.inBulk ? ", in bulk" : ""));
        auto* base = object(root, "Base");
        if (c.controls)
            base->ensureControls().setControl(IntActList::openControl, "OpenIt");
        // The copy records outlive a single case, so they are cleared before cloning, lest an old
        // entry answer for the new copy, and again before the recorded objects are deleted.
        ObjFileReader::clearCopies();
        // This switch is static and affects every later clone, so it is on for just the one call.
        NwObj::setCreatingUnitsInBulk(c.inBulk);
        NwObj* copy = base->cloneObject(NwObj::modeDerive);
        NwObj::setCreatingUnitsInBulk(false);
        // The expectation depends on the template's controls alone; bulk creation must make no
        // difference to it.
        EXPECT_EQ(copy->controls() != nullptr, c.controls);
        EXPECT_EQ(ObjFileReader::copyOf(base), c.inBulk ? nullptr : copy);
        ObjFileReader::clearCopies();
        // The copy goes first, since deleting base would delete it as well and leave this pointer
        // dangling.
        copy->deleteObject();
        base->deleteObject();
    }
}

TEST_F(NwObjTest, ObjectsWithoutControlsAreFreedAtOnce) {
    auto* base = object(root, "Base");
    base->cloneObject(NwObj::modeDerive);
    // Neither object has a Destructor Control, so nothing is queued and both are gone when the
    // call returns; the one live object counted below is root.
    base->deleteObject();
    EXPECT_EQ(root->childCount(), 0);
    EXPECT_EQ(NwObj::liveCount() - liveAtStart, 1);
}

TEST_F(NwObjTest, ABusyObjectStaysMarkedUntilItsLastUseEnds) {
    auto* busy = object(root, "Busy");
    // Stands for a use in progress, such as a running call, and holds off the freeing.
    busy->raiseBusyCount();
    busy->deleteObject();
    EXPECT_EQ(root->childCount(), 1);
    // With true, the failed check also writes the message that the next line looks for in the
    // console output.
    EXPECT_FALSE(busy->checkNotDeleted(true));
    EXPECT_NE(console.output.find("The object was already deleted!"), std::string::npos);
    // Lowering the count does not free the object by itself: the caller that brings it to 0 has to
    // finish the deletion.
    if (busy->lowerBusyCount() == 0)
        busy->finishDelete();
    EXPECT_EQ(root->childCount(), 0);
}

TEST_F(NwObjTest, PathsRunFromBelowTheRootFolderDownToTheObject) {
    NwObjFolder* models = folder(root, "Models");
    NwObjFolder* frame = folder(models, "Frame");
    TestObject* station = object(frame, "Station");
    EXPECT_EQ(station->getPath(), ".Models.Frame.Station");
    EXPECT_EQ(models->getPath(), ".Models");
    // The root folder contributes no segment, which is why the other paths begin with a dot.
    EXPECT_EQ(root->getPath(), "");
    EXPECT_EQ(station->relativePath(models), "Frame.Station");
    // An empty path means the object itself, whereas std::nullopt means that the given object is
    // not above it; callers must keep the two apart.
    EXPECT_EQ(station->relativePath(station), "");
    EXPECT_EQ(station->relativePath(object(root, "Elsewhere")), std::nullopt);

    // Unnamed objects add no empty segments.
    TestObject* unnamed = object(frame, "");
    TestObject* inside = new TestObject("Inside");
    // Inside gets a location without being adopted by a container, so the test deletes it itself.
    inside->setLocation(unnamed);
    EXPECT_EQ(inside->getPath(), ".Models.Frame.Inside");
    delete inside;
}

TEST_F(NwObjTest, DeepAndLongPathsAreBuiltWhole) {
    // Far beyond the 2000 bytes that a fixed path buffer would hold.
    std::string name(300, 'n');
    NwObj* location = root;
    std::string expected;
    for (int depth = 0; depth < 40; ++depth) {
        // Each new folder becomes the location of the next, giving a chain 40 deep.
        location = folder(location, (name + std::to_string(depth)).c_str());
        expected += "." + name + std::to_string(depth);
    }
    EXPECT_EQ(location->getPath(), expected);
    // Each segment is a dot, 300 letters and the depth: 10 segments of 302 characters and 30 of
    // 303 make 12110.
    EXPECT_GT(expected.size(), 12000u);
}

TEST_F(NwObjTest, ContainersAboveAnObjectAreFoundByWalkingUp) {
    NwObjFolder* models = folder(root, "Models");
    TestObject* station = object(models, "Station");
    TestObject* part = new TestObject("Part");
    part->setLocation(station);
    // The part's direct location is the station, which is no folder, so the walk goes on to
    // models.
    EXPECT_EQ(part->getLocation(), models);
    EXPECT_EQ(part->getFrameOrFolder(), models);
    // getFrameOrFolder begins with the object itself, so a folder answers with itself; getLocation
    // begins above the object, so root has none.
    EXPECT_EQ(models->getFrameOrFolder(), models);
    EXPECT_EQ(root->getLocation(), nullptr);
    delete part;

    NwObjFolder* clipboard = folder(root, "Clipboard");
    // The folder's name does not count: until the flag is set below, its contents are not in the
    // clipboard.
    EXPECT_FALSE(object(clipboard, "Copy")->isInClipboard());
    // Once released, the folder no longer belongs to root, so the test has to destroy it at the
    // end.
    root->release(clipboard);
    clipboard->setFolderFlag(NwObjFolder::folderClipboard, true);
    EXPECT_TRUE(object(clipboard, "Copy2")->isInClipboard());
    clipboard->destroyNow();
}

TEST_F(NwObjTest, AnObjectLiesInEveryContainerUpItsLocationsButNotInItself) {
    NwObjFolder* outer = folder(root, "Outer");
    NwObjFolder* inner = folder(outer, "Inner");
    NwObjFolder* beside = folder(root, "Beside");
    TestObject* station = object(inner, "Station");
    // A part held by a station that is no container: the walk passes objects of any kind.
    auto* part = new TestObject("Part");
    part->setLocation(station);
    struct Case {
        NwObj* object;
        NwObj* container;
        bool inside;
    };
    // The last three cases turn the question round or ask a holder about its own contents:
    // containment runs upwards, so outer does not lie in inner.
    for (const Case& c :
         {Case{part, station, true}, Case{part, inner, true}, Case{part, outer, true},
          Case{part, root, true}, Case{station, outer, true}, Case{part, beside, false},
          Case{outer, inner, false}, Case{station, part, false}, Case{inner, station, false}}) {
        SCOPED_TRACE(std::string(c.object->getName()) + " in " + c.container->getName());
        EXPECT_EQ(c.object->liesIn(*c.container), c.inside);
        // For two different objects both queries must agree; they part just where an object is
        // compared with itself, as the next loop shows.
        EXPECT_EQ(c.object->isOrLiesIn(*c.container), c.inside);
    }
    // The casts give the braced list a single element type, which the loop needs to deduce it.
    for (NwObj* itself : {static_cast<NwObj*>(part), static_cast<NwObj*>(station),
                          static_cast<NwObj*>(outer), static_cast<NwObj*>(root)}) {
        SCOPED_TRACE(itself->getName());
        EXPECT_FALSE(itself->liesIn(*itself));
        EXPECT_TRUE(itself->isOrLiesIn(*itself));
    }
    delete part;
}

TEST_F(NwObjTest, TheClassOfAnObjectIsTheFirstClassAlongItsOrigins) {
    auto* base = object(root, "Base");
    NwObj* instance = base->cloneObject(NwObj::modeDerive);
    NwObj* deeper = instance->cloneObject(NwObj::modeDerive);
    // Neither deeper nor instance is a class, so the walk passes both and stops at base.
    EXPECT_EQ(deeper->inqClass(), base);
    EXPECT_EQ(base->inqClass(), base);
    base->setClass(false);
    EXPECT_EQ(deeper->inqClass(), base) << "without a class, the last origin";
}

TEST_F(NwObjTest, MemoryReportCountsDerivativeListAndControls) {
    auto* base = object(root, "Base");
    std::size_t alone = base->memUsage();
    NwObj* derived = base->cloneObject(NwObj::modeDerive);
    // The first derived object gives base a derivative list, and that accounts for the growth.
    std::size_t withList = base->memUsage();
    EXPECT_GT(withList, alone);
    base->ensureControls().setControl(IntActList::openControl, "Open");
    // An exact sum, not merely a larger number: the controls are added once and the list's share
    // stays the same.
    EXPECT_EQ(base->memUsage(), withList + base->controls()->memUsage());
    derived->destroyNow();
}

// The object's rows of the given members, as a caller hands over the members it copies.
MemberList rowsNamed(NwObj& object, std::initializer_list<const char*> names) {
    std::unique_ptr<MemberList> all = object.memberTable();
    MemberList rows;
    // The outer loop runs over the table, so the rows come in table order whatever the order of
    // the names, and a name without a row is left out silently.
    for (const MemberRow* row : all->rows()) {
        for (const char* name : names) {
            if (std::strcmp(row->name, name) == 0)
                rows.append(row);
        }
    }
    return rows;
}

// One expected reading of a member. Either value or flag applies, depending on the kind of result;
// ownership is 1 for a value the object holds itself and 0 for one it inherits.
struct ValueCase {
    const char* member;
    NwObj* value; // null: void, or a boolean member's false
    bool flag;    // a boolean member's value
    std::int32_t ownership;
};

void expectValues(NwObj& object, const std::vector<ValueCase>& cases) {
    for (const ValueCase& c : cases) {
        SCOPED_TRACE(c.member);
        // A new request for each member, so no result or ownership is carried over from the
        // previous one.
        NwObjRequest read(c.member);
        // A failed ASSERT leaves this helper but not the calling test, which goes on with its next
        // statement.
        ASSERT_TRUE(read.call(object));
        // The kind of the result picks the column to compare. Any other kind goes through
        // getObjectIfObject, so a void result matches a null value.
        if (read.result().getKind() == TransientObject::kindBoolean)
            EXPECT_EQ(read.result().getBoolean(), c.flag);
        else
            EXPECT_EQ(read.result().getObjectIfObject(), c.value);
        EXPECT_EQ(read.ownership(), c.ownership);
    }
}

TEST_F(NwObjTest, ValuesSetByOriginsBelowTheSourceBecomeOwnWhileOwnValuesStay) {
    TestMethod* open = method(root, "Open");
    TestMethod* drop = method(root, "Drop");
    TestMethod* mine = method(root, "Mine");
    // The origins run from instance through middle to base. Base is the source of the copy, so
    // middle is the origin whose settings would be lost if instance inherited from base directly.
    auto* base = object(root, "Base");
    NwObj* middle = base->cloneObject(NwObj::modeDeriveClass);
    NwObj* instance = middle->cloneObject(NwObj::modeDerive);
    // Set at the source: the instance goes on inheriting it.
    ASSERT_TRUE(NwObjRequest("InitCtrl").text("Drop").assign(*base));
    // Set by the origin that a nearer inheritance skips.
    ASSERT_TRUE(NwObjRequest("OpenCtrl").text("Open").assign(*middle));
    ASSERT_TRUE(NwObjRequest("CreateIn3D").boolean(true).assign(*middle));
    ASSERT_TRUE(NwObjRequest("DragDropCtrl").text("Open").assign(*middle));
    // Set by the instance itself.
    ASSERT_TRUE(NwObjRequest("DragDropCtrl").text("Mine").assign(*instance));
    // Before the copy, both values reach instance from middle and are not its own.
    expectValues(*instance, {{"OpenCtrl", open, false, 0}, {"CreateIn3D", nullptr, true, 0}});

    MemberList rows =
        rowsNamed(*instance, {"OpenCtrl", "CreateIn3D", "DragDropCtrl", "InitCtrl", "Name"});
    instance->copyMemberValuesFrom(base, rows, false);

    // OpenCtrl and CreateIn3D came from middle, so they turn from ownership 0 to 1 with the same
    // values. DragDropCtrl was already instance's own and keeps Mine over middle's Open. InitCtrl
    // comes from base, the source itself, and stays inherited.
    expectValues(*instance, {{"OpenCtrl", open, false, 1},
                             {"CreateIn3D", nullptr, true, 1},
                             {"DragDropCtrl", mine, false, 1},
                             {"InitCtrl", drop, false, 0}});
    // Own now: a later change of the skipped origin no longer reaches the instance.
    ASSERT_TRUE(NwObjRequest("OpenCtrl").text("Drop").assign(*middle));
    ASSERT_TRUE(NwObjRequest("CreateIn3D").boolean(false).assign(*middle));
    expectValues(*instance, {{"OpenCtrl", open, false, 1}, {"CreateIn3D", nullptr, true, 1}});
    EXPECT_STREQ(instance->getName(), "Base");
}

TEST_F(NwObjTest, ValuesCopiedFromASourceTakeWhatDiffersAndLeaveWhatIsEqualInherited) {
    TestMethod* open = method(root, "Open");
    TestMethod* drop = method(root, "Drop");
    auto* kind = object(root, "Kind");
    ASSERT_TRUE(NwObjRequest("OpenCtrl").text("Open").assign(*kind));
    ASSERT_TRUE(NwObjRequest("CreateIn3D").boolean(true).assign(*kind));
    // Target inherits from kind, while source below is unrelated to both, so each value is
    // compared between what target inherits and what source holds.
    NwObj* target = kind->cloneObject(NwObj::modeDerive);
    auto* source = object(root, "Source");
    ASSERT_TRUE(NwObjRequest("OpenCtrl").text("Open").assign(*source));
    ASSERT_TRUE(NwObjRequest("CreateIn3D").boolean(false).assign(*source));
    ASSERT_TRUE(NwObjRequest("DragDropCtrl").text("Drop").assign(*source));

    MemberList rows =
        rowsNamed(*target, {"OpenCtrl", "CreateIn3D", "DragDropCtrl", "InitCtrl", "memUsage"});
    target->copyMemberValuesFrom(source, rows, true);

    // OpenCtrl is Open on both sides and InitCtrl is empty on both, so they stay inherited with
    // ownership 0. CreateIn3D is true by inheritance but false in source, and DragDropCtrl is set
    // in source alone, so target takes both as its own.
    expectValues(*target, {{"OpenCtrl", open, false, 0},
                           {"CreateIn3D", nullptr, false, 1},
                           {"DragDropCtrl", drop, false, 1},
                           {"InitCtrl", nullptr, false, 0}});
}

TEST_F(NwObjTest, AnObjectThatDiesForgetsItsThreeDObject) {
    // Stand-ins for the engine's 3D objects: only their addresses are recorded.
    alignas(8) char engineObjects[2];
    // The pointers serve as distinct values that are not null; they must not be dereferenced,
    // since no GraphObject exists there.
    GraphObject* keptShape = reinterpret_cast<GraphObject*>(&engineObjects[0]);
    GraphObject* goneShape = reinterpret_cast<GraphObject*>(&engineObjects[1]);
    TestObject* kept = object(root, "Kept");
    TestObject* gone = object(root, "Gone");
    GraphObjectRecord::set(kept, keptShape);
    GraphObjectRecord::set(gone, goneShape);
    // After the deletion this address is just a key for the lookup and no longer points to an
    // object.
    const NwObj* goneAddress = gone;

    gone->deleteObject();

    EXPECT_EQ(GraphObjectRecord::find(goneAddress), nullptr);
    EXPECT_EQ(GraphObjectRecord::find(kept), keptShape);
    // Setting null removes the entry, so the record does not keep an address inside this test's
    // local array.
    GraphObjectRecord::set(kept, nullptr);
    EXPECT_EQ(GraphObjectRecord::find(kept), nullptr);
}

TEST_F(NwObjTest, NothingGoesIntoItselfOrIntoWhatItHolds) {
    NwObjFolder* outer = folder(root, "Outer");
    NwObjFolder* inner = folder(outer, "Inner");
    NwObjFolder* beside = folder(root, "Beside");
    TestObject* child = object(inner, "Child");
    // One attempt to put inserted into place, with the error number expected in return.
    struct Case {
        NwObj* place;
        NwObj* inserted;
        std::uint32_t message; // 0: allowed
    };
    // An object put into itself gives 8623, even for child, which holds nothing. Putting an object
    // into something that lies inside it gives 8624 at any depth: child lies in inner and inner in
    // outer, so child refuses both. Putting inner into outer, where it already lies, is allowed.
    for (const Case& c :
         {Case{inner, inner, 8623}, Case{inner, outer, 8624}, Case{child, outer, 8624},
          Case{child, inner, 8624}, Case{child, child, 8623}, Case{inner, beside, 0},
          Case{inner, child, 0}, Case{outer, inner, 0}}) {
        SCOPED_TRACE(std::string(c.place->getName()) + " <- " + c.inserted->getName());
        // A new error value for each case, so a number from a refused case cannot show up in an
        // allowed one.
        TransientObject error;
        EXPECT_EQ(c.place->checkCanInsert(c.inserted, false, error), c.message == 0);
        EXPECT_EQ(error.getErrorNumber(), c.message);
    }
}

} // namespace
