/*
 * Tests what a frame does as a container: copying itself by mode, passing insertions on to derived
 * frames, finding children and controllers, refusing what cannot stand in it and deleting its
 * contents, together with the connectors that join nodes inside it. The tests build a small tree
 * under the fixture's root, act on one object and check its neighbours and counterparts. Resets,
 * starts and deletion controls go through the command queue, so they take effect when a test pumps
 * the queue or answers the queued calls. Objects inserted into a frame belong to it; a replaced
 * one is released by the test.
 */
#include "KorvantCore/frames/Network.h"

#include "KorvantCore/blocks/Interface.h"
#include "KorvantCore/carriers/SelectionStrategy.h"
#include "KorvantCore/events/EventCommandQueue.h"
#include "KorvantCore/graphics/NwGraphicBaseContainer.h"
#include "KorvantCore/graphics/NwRectGraphic.h"
#include "KorvantCore/objects/IntActList.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/registry/ZYQ_TableString.h"
#include "KorvantCore/reports/BaseMenu.h"
#include "KorvantCore/reports/UserMenu.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/units/Piece.h"
#include "tests/KorvantCore/frames/FrameFixture.h"
#include "tests/KorvantCore/objects/NwObjRequest.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A node that writes down the run calls it receives, as "reset Name" and "init Name".
class RunLogNode : public TestNode {
public:
    // Shared by all nodes of this type, so that one list shows the order across frames. It
    // outlives a test and has to be cleared before the calls that are to be checked.
    static std::vector<std::string> log;

    using TestNode::TestNode;

    void simReset(EventCtl& controller) override {
        log.push_back(std::string("reset ") + getName());
        TestNode::simReset(controller);
    }
    void simInit(EventCtl& controller) override {
        log.push_back(std::string("init ") + getName());
        TestNode::simInit(controller);
    }
};

std::vector<std::string> RunLogNode::log;

class NetworkTest : public FrameTest {
protected:
    // Deletion controls and controller requests may still be queued when a test ends. They refer
    // to objects of the tree, so they are dropped before the base fixture's own teardown.
    void TearDown() override {
        clearCommandQueue();
        FrameTest::TearDown();
    }
};

TEST_F(NetworkTest, NewFramesTakeTheDefaultsOfTheirMode) {
    Network fresh(nullptr, NwObj::modeDerive);
    EXPECT_EQ(fresh.ownFlags(), Network::allOwnFlags);
    EXPECT_EQ(fresh.scaleFactor(), 0.05);
    EXPECT_EQ(fresh.axesOrigin(), (NwObj::Pair{300, 300}));
    EXPECT_EQ(fresh.dialogPosition(), (NwObj::Pair{50, 50}));
    EXPECT_EQ(fresh.dialogSize(), (NwObj::Pair{550, 400}));
    EXPECT_TRUE(fresh.modifyFlag());

    // A frame made to be filled by reading owns nothing and carries marks for unset values, -1 for
    // the factor and (-1, -1) for the origin. Code that reads them must treat them as unset and
    // not compute with them. Zoom and background have plain values from the start.
    Network forReading(nullptr, NwObj::modeCopy);
    EXPECT_EQ(forReading.ownFlags(), 0);
    EXPECT_EQ(forReading.scaleFactor(), -1.0);
    EXPECT_EQ(forReading.axesOrigin(), (NwObj::Pair{-1, -1}));
    EXPECT_FALSE(forReading.dialogPosition());
    EXPECT_EQ(forReading.zoom(), 1.0f);
    EXPECT_EQ(forReading.bgColor(), 0xFFFFFFu);
}

TEST_F(NetworkTest, CopiesKeepTheControllerByMode) {
    Network* plant = frame(root, "Plant");
    EventCtl* own = controller(plant);
    ASSERT_NE(own, nullptr);
    TestNode* lathe = node(plant, "Lathe");
    const std::int64_t controllers = EventCtl::count();

    Network* derived = copy(plant, NwObj::modeDerive, root, "Derived");
    EXPECT_EQ(derived->eventController(), nullptr);
    EXPECT_EQ(derived->childCount(), 1) << "no controller of its own";
    EXPECT_EQ(EventCtl::count(), controllers);

    for (int mode : {NwObj::modeDeriveClass, NwObj::modeDuplicate}) {
        Network* kept = copy(plant, mode, root, "Kept");
        ASSERT_EQ(kept->childCount(), 2) << mode;
        // The copy's pointer must lead to the copied controller and not to the one in the
        // template, or the copy would run on the controller of another frame. It stands at index 0
        // because the controller went into the plant before the lathe.
        EventCtl* copied = kept->eventController();
        ASSERT_NE(copied, nullptr) << mode;
        EXPECT_NE(copied, own) << "mapped to the copy";
        EXPECT_EQ(copied->location(), kept);
        EXPECT_EQ(kept->childAt(0), copied);
        kept->destroyNow();
    }

    Network* newClass = copy(plant, NwObj::modeNewClass, root, "NewClass");
    EXPECT_EQ(derivedIn(newClass, lathe)->location(), newClass)
        << "the children of a new class derive from the template's";
    EXPECT_EQ(newClass->ownFlags(), Network::allOwnFlags);
    EXPECT_EQ(plant->eventController(), own);
}

TEST_F(NetworkTest, DestroyingAFrameLeavesAnEnclosingFramesControllerAlive) {
    Network* plant = frame(root, "Plant");
    EventCtl* own = controller(plant);
    Network* hall = frame(plant, "Hall");
    Network* bay = frame(hall, "Bay");
    // A nested frame holds a borrowed pointer to the controller of the frame around it. Only the
    // frame in which a controller lies as a child may free it, which is why the count stays on
    // destroying the hall and falls by one on destroying the plant.
    EXPECT_EQ(hall->eventController(), own);
    EXPECT_EQ(bay->eventController(), own) << "handed all the way down";
    node(bay, "Drill");
    const std::int64_t controllers = EventCtl::count();

    hall->destroyNow();
    EXPECT_EQ(EventCtl::count(), controllers);
    EXPECT_EQ(plant->eventController(), own);
    EXPECT_EQ(plant->childCount(), 1);

    plant->destroyNow();
    EXPECT_EQ(EventCtl::count(), controllers - 1) << "the controller lying in the frame goes";
}

TEST_F(NetworkTest, InsertionReachesDerivedFramesTwoLevelsDown) {
    Network* line = frame(root, "Line");
    Network* first = copy(line, NwObj::modeDerive, root, "First");
    Network* second = copy(first, NwObj::modeDerive, root, "Second");

    TestNode* source = node(line, "Source");
    TestNode* drain = node(line, "Drain");
    // The nodes come before the connector, so their counterparts exist when it is passed on. The
    // derived connector has to join the counterparts in its own frame; an end left at the class's
    // node would tie the two frames together.
    NwArc* feed = connect(line, source, drain, "Feed");

    auto* source1 = static_cast<BaseNode*>(derivedIn(first, source));
    auto* drain1 = static_cast<BaseNode*>(derivedIn(first, drain));
    ASSERT_NE(source1, nullptr);
    ASSERT_NE(drain1, nullptr);
    auto* feed1 = static_cast<NwArc*>(derivedIn(first, feed));
    ASSERT_NE(feed1, nullptr);
    EXPECT_EQ(feed1->predNode(), source1);
    EXPECT_EQ(feed1->succNode(), drain1);
    EXPECT_EQ(source1->successors().count(), 1);
    EXPECT_EQ(drain1->predecessors().at(0), feed1);

    auto* feed2 = static_cast<NwArc*>(derivedIn(second, feed1));
    ASSERT_NE(feed2, nullptr);
    EXPECT_EQ(feed2->predNode(), derivedIn(second, source1));
    EXPECT_EQ(feed2->succNode(), derivedIn(second, drain1));
    EXPECT_EQ(second->childCount(), 3);
    EXPECT_STREQ(feed2->getName(), "Feed");
}

TEST_F(NetworkTest, ConnectorsIntoNestedFramesFindTheirCounterparts) {
    Network* line = frame(root, "Line");
    Network* hall = frame(line, "Hall");
    auto* entry = new Interface(nullptr, NwObj::modeDerive);
    entry->setName("Entry", 4);
    ASSERT_TRUE(hall->insertChild(entry, false));
    Network* derived = copy(line, NwObj::modeDerive, root, "Derived");

    TestNode* source = node(line, "Source");
    auto* into = new NwArc(nullptr, NwObj::modeDerive);
    into->setName("Into", 4);
    // The end that counts is the interface inside the hall, while the connector is drawn to the
    // hall itself. Both have to be mapped in a derived frame: the real end by looking inside the
    // copied hall, the drawn end to that hall.
    into->setEnds(source, entry);
    into->setDrawnEnds(source, hall);
    into->attachToNodes();
    // Inserted last, with its ends set and attached, since the insertion is what makes the
    // counterpart in the derived frame.
    ASSERT_TRUE(line->insertChild(into, false));

    auto* copied = static_cast<NwArc*>(derivedIn(derived, into));
    ASSERT_NE(copied, nullptr);
    auto* hallCopy = static_cast<Network*>(derivedIn(derived, hall));
    EXPECT_EQ(copied->succNode(), derivedIn(hallCopy, entry));
    EXPECT_EQ(copied->drawSuccNode(), hallCopy);
    EXPECT_EQ(copied->predNode(), derivedIn(derived, source));
}

TEST_F(NetworkTest, FramesRefuseASecondControllerAndOneInAnInstance) {
    Network* plant = frame(root, "Plant");
    Network* instance = copy(plant, NwObj::modeDerive, root, "Instance");
    ASSERT_FALSE(instance->isClass());
    // The helper gives null when the insertion is refused, here because the frame is an instance
    // and below because the plant already holds a controller.
    EXPECT_EQ(controller(instance), nullptr);
    // Deriving an instance from a frame that already has a controller leaves the controller out,
    // whereas one inserted into the class later does reach the instances that exist.
    EventCtl* first = controller(plant);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(controller(plant), nullptr);
    EXPECT_EQ(plant->childCount(), 1);
    // The instance got a controller of its own as the counterpart of the class's.
    ASSERT_NE(instance->eventController(), nullptr);
    EXPECT_EQ(instance->eventController()->origin(), first);
}

TEST_F(NetworkTest, TheNameIndexSwitchesOffAtTwiceItsBuckets) {
    Network* plant = frame(root, "Plant");
    for (const char* name : {"A", "B", "C"})
        node(plant, name);
    ASSERT_NE(plant->findChild("B"), nullptr);
    ASSERT_TRUE(plant->nameIndexValid());
    const std::uint64_t buckets = plant->nameIndexBuckets();
    // The loop stops one child short of twice the buckets. With 8 buckets, say, it fills the frame
    // to 15 children with the index still valid, and the insertion of "Last" as the 16th switches
    // it off.
    while (static_cast<std::uint64_t>(plant->childCount()) + 1 < 2 * buckets) {
        node(plant, ("N" + std::to_string(plant->childCount())).c_str());
        EXPECT_TRUE(plant->nameIndexValid()) << plant->childCount() << " children";
        EXPECT_EQ(plant->nameIndexBuckets(), buckets);
    }
    node(plant, "Last");
    EXPECT_FALSE(plant->nameIndexValid()) << "the insertion that reaches twice the buckets";
    EXPECT_NE(plant->findChild("Last"), nullptr) << "rebuilt on demand";
}

TEST_F(NetworkTest, FindChildGivesTheFirstOfTwoEqualNames) {
    Network* plant = frame(root, "Plant");
    TestNode* first = node(plant, "Buffer");
    TestNode* second = node(plant, "Other");
    EXPECT_STREQ(node(plant, "Buffer")->getName(), "Buffer1") << "insertion makes names unique";
    // As a name read from a file is stored: without a check.
    second->setName("Buffer", 4);
    // Tells the frame that a child's name has changed, so that a lookup does not rely on an index
    // made from the old names.
    plant->childRenamed();
    EXPECT_EQ(plant->findChild("Buffer"), first);
    plant->removeChild(first);
    EXPECT_EQ(plant->findChild("Buffer"), second);
    // "Buffer" now belongs to the second node and "Buffer1" to the third, so the next free number
    // is 2. The node's old name gives it no claim when it comes back.
    EXPECT_TRUE(plant->insertChild(first, false));
    EXPECT_STREQ(first->getName(), "Buffer2");
}

TEST_F(NetworkTest, ReplacingAChildKeepsItsPlace) {
    Network* plant = frame(root, "Plant");
    TestNode* a = node(plant, "A");
    TestNode* b = node(plant, "B");
    node(plant, "C");
    auto* replacement = new TestNode("D");
    // The frame takes the replacement at the same index but does not free the replaced node. The
    // test therefore clears its location and destroys it at the end.
    plant->replaceChild(b, replacement);
    EXPECT_EQ(plant->childAt(1), replacement);
    EXPECT_EQ(replacement->location(), plant);
    EXPECT_EQ(plant->findChild("D"), replacement);
    EXPECT_EQ(plant->findChild("B"), nullptr);
    plant->replaceChild(b, a); // not in the frame: nothing happens
    EXPECT_EQ(plant->childAt(0), a);
    b->setLocation(nullptr);
    b->destroyNow();
}

TEST_F(NetworkTest, TopFrameIsTheOutermostFrameBelowTheFolders) {
    Network* plant = frame(root, "Plant");
    Network* hall = frame(plant, "Hall");
    TestNode* drill = node(hall, "Drill");
    EXPECT_EQ(drill->topFrame(), plant);
    EXPECT_EQ(hall->topFrame(), plant);
    EXPECT_EQ(plant->topFrame(), plant);
    EXPECT_EQ(root->topFrame(), nullptr);
    EXPECT_TRUE(hall->isFrameOrFolder());
    EXPECT_EQ(drill->getLocation(), hall);
}

TEST_F(NetworkTest, TheControllerIsFoundInTheOutermostFrame) {
    Network* plant = frame(root, "Plant");
    Network* hall = frame(plant, "Hall");
    EXPECT_EQ(hall->findOrCreateEventController(), nullptr) << "boxes off answer no";
    EXPECT_NE(console.output.find("does not contain an event controller"), std::string::npos);
    EventCtl* own = controller(plant);
    // Clears only the frame's pointer; the controller remains a child. The search started in the
    // hall goes to the top frame, finds the child there and sets the plant's pointer again.
    plant->setEventController(nullptr);
    EXPECT_EQ(hall->findOrCreateEventController(), own);
    EXPECT_EQ(plant->eventController(), own);
}

TEST_F(NetworkTest, AnObjectsControllerFollowsTheControllersComingAndGoing) {
    Network* plant = frame(root, "Plant");
    Network* hall = frame(plant, "Hall");
    TestNode* drill = node(hall, "Drill");
    // Asked before there is a controller, so that an answer of none kept from this call would show
    // in the next check.
    EXPECT_EQ(EventCtl::controllerOf(*drill), nullptr);

    EventCtl* own = controller(plant);
    EXPECT_EQ(EventCtl::controllerOf(*drill), own) << "found once it lies in the enclosing frame";
    EXPECT_EQ(EventCtl::controllerOf(*drill), own) << "and again while it stays";

    // After this an answer kept from an earlier call would point to a freed object, so the lookup
    // has to notice that the controller is gone.
    own->destroyNow();
    EXPECT_EQ(EventCtl::controllerOf(*drill), nullptr) << "a deleted controller serves no more";
}

TEST_F(NetworkTest, AControllerLyingInAFolderServesTheFramesBelowIt) {
    NwObjFolder* models = folder(root, "Models");
    Network* plant = frame(models, "Plant");
    TestNode* drill = node(plant, "Drill");
    auto* inFolder = new EventCtl(0);
    inFolder->setName("EventController", 4);
    ASSERT_TRUE(models->adopt(inFolder, false));
    EXPECT_EQ(EventCtl::controllerOf(*drill), inFolder);

    EventCtl* own = controller(plant);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(EventCtl::controllerOf(*drill), own) << "the nearest one serves";
}

TEST_F(NetworkTest, AnObjectHeldByABlockIsServedByTheFramesAboveTheBlock) {
    NwObjFolder* models = folder(root, "Models");
    Network* plant = frame(models, "Plant");
    Network* hall = frame(plant, "Hall");
    TestNode* drill = node(hall, "Drill");
    // Held as a station holds a unit: located at the block, not one of the frame's children.
    TestNode held("Held");
    // Only the location is set and the hall does not list the object, so the search has to climb
    // by locations: drill, hall, plant, models.
    held.setLocation(drill);
    EXPECT_EQ(EventCtl::controllerOf(held), nullptr);

    auto* inFolder = new EventCtl(0);
    inFolder->setName("EventController", 4);
    ASSERT_TRUE(models->adopt(inFolder, false));
    EXPECT_EQ(EventCtl::controllerOf(held), inFolder) << "past the block and both frames";

    EventCtl* own = controller(plant);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(EventCtl::controllerOf(held), own) << "past the block to the nearest frame's";
    // The object is on the stack and was never inserted, so its link to the drill is taken back
    // before it goes out of scope.
    held.setLocation(nullptr);
}

TEST_F(NetworkTest, AControllersResetAndStartReachNestedFramesInOrder) {
    Network* plant = frame(root, "Plant");
    // The order of insertion is what the test is about: the bay goes into the hall between "Two"
    // and "Four", so its "Three" must come between them. A nested frame is gone through completely
    // before the next child of the frame around it.
    auto log = [](Network* frame, const char* name) {
        auto* made = new RunLogNode(name);
        EXPECT_TRUE(frame->insertChild(made, false));
    };
    log(plant, "One");
    Network* hall = frame(plant, "Hall");
    log(hall, "Two");
    Network* bay = frame(hall, "Bay");
    log(bay, "Three");
    log(hall, "Four");
    log(plant, "Five");
    EventCtl* own = controller(plant);
    own->setClass(false);
    RunLogNode::log.clear();

    own->requestReset();
    pump();
    EXPECT_EQ(RunLogNode::log, (std::vector<std::string>{"reset One", "reset Two", "reset Three",
                                                         "reset Four", "reset Five"}));
    RunLogNode::log.clear();
    own->requestStart(false);
    pump();
    EXPECT_EQ(RunLogNode::log, (std::vector<std::string>{"init One", "init Two", "init Three",
                                                         "init Four", "init Five"}));
}

TEST_F(NetworkTest, CreateObjectPlacesDerivedObjectsInFrames) {
    NwObjFolder* library = folder(root, "Library");
    auto* station = new TestNode("Station");
    library->adopt(station, false);
    Network* plant = frame(root, "Plant");
    node(plant, "Station");

    NwObjRequest create("createObject");
    // The x of -30 is raised to 0 and the y of 12 is kept. The wished name is taken by the node
    // made above, so the new object becomes "Station1"; the message is written although the call
    // reports no error.
    create.object(plant).integer(-30).integer(12).text("Station");
    ASSERT_TRUE(create.call(*station));
    EXPECT_EQ(create.error(), 0u) << create.errorText();
    auto* made = static_cast<NwObj*>(create.result().getObjectIfObject());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->location(), plant);
    EXPECT_EQ(made->origin(), station);
    EXPECT_EQ(made->positionX(), 0) << "placed at the frame's edge";
    EXPECT_EQ(made->positionY(), 12);
    EXPECT_STREQ(made->getName(), "Station1");
    EXPECT_NE(console.output.find("Invalid identifier or identifier already exists"),
              std::string::npos)
        << "the changed name is reported";

    NwObjRequest derive("derive");
    derive.object(plant);
    ASSERT_TRUE(derive.call(*station));
    auto* derived = static_cast<NwObj*>(derive.result().getObjectIfObject());
    ASSERT_NE(derived, nullptr);
    EXPECT_EQ(derived->location(), plant);
    EXPECT_EQ(derived->positionX(), plant->axesOrigin().first);
}

TEST_F(NetworkTest, CreateObjectRefusesWhatCannotStandThere) {
    Network* plant = frame(root, "Plant");
    Network* hall = frame(plant, "Hall");
    auto* arc = new NwArc(nullptr, NwObj::modeDerive);
    root->adopt(arc, false);
    auto* station = new TestNode("Station");
    root->adopt(station, false);
    Network* primitive = frame(root, "Primitive");
    primitive->setFlag(NwObj::flagPrimitive, true);
    // Its instance in the plant would receive counterparts of itself without end.
    Network* variant = copy(plant, NwObj::modeDeriveClass, root, "Variant");
    struct Case {
        NwObj* objectClass;
        NwObj* target;
        std::uint32_t message;
    };
    // The target can decide the message: the plant is refused in itself with one number and in the
    // hall it contains with another. The variant gets the same number in both, since the hall also
    // lies in the frame the variant derives from.
    for (const Case& c :
         {Case{plant, plant, 8623}, Case{plant, hall, 8624}, Case{arc, plant, 8277},
          Case{station, primitive, 8775}, Case{variant, plant, 8338}, Case{variant, hall, 8338}}) {
        TransientObject result;
        EXPECT_EQ(NwObj::createObjectIn(c.objectClass, c.target, 10, 10, result, nullptr), nullptr);
        EXPECT_EQ(result.getErrorNumber(), c.message);
    }
    EXPECT_EQ(plant->childCount(), 1);
    EXPECT_EQ(hall->childCount(), 0);
    EXPECT_EQ(primitive->childCount(), 0);
    EXPECT_EQ(variant->derivativeCount(), 0);
}

TEST_F(NetworkTest, AFrameAdoptsNeitherItselfNorAFrameHoldingItNorNoObject) {
    Network* plant = frame(root, "Plant");
    Network* hall = frame(plant, "Hall");
    Network* cell = frame(hall, "Cell");
    // Adopting one of these would close a ring of locations, and a walk upwards from the cell
    // would not end.
    EXPECT_FALSE(cell->canAdopt(cell));
    EXPECT_FALSE(cell->canAdopt(hall));
    EXPECT_FALSE(cell->canAdopt(plant));
    EXPECT_FALSE(cell->adopt(nullptr, false));
    auto* station = new TestNode("Station");
    EXPECT_TRUE(cell->adopt(station, false));
    EXPECT_EQ(station->location(), cell);
    EXPECT_EQ(plant->location(), root) << "nothing moved";
}

// Frames derived from a class frame share its menus and graphics; replacing them frees the
// shared values, so the derived frames must take each new one.
TEST_F(NetworkTest, FramesDerivedFromAClassFollowEachNewMenuAndGraphics) {
    Network* line = frame(root, "Line");
    // Replaces all three shared values of the line at once; the setters take ownership of what
    // they are given. The first letter of the title serves as the width of the rectangle, so the
    // graphics can be told apart by number: the right edge is 5 + 76 = 81 for "Late" against 5 +
    // 69 = 74 for "Early".
    auto setLooks = [line](const char16_t* title) {
        auto menu = std::make_unique<UserMenu>();
        menu->setTitle(std::u16string(title));
        line->setUserMenu(std::move(menu));
        auto context = std::make_unique<BaseMenu>();
        context->addEntry(title, ".report");
        line->setContextMenu(std::move(context));
        auto graphics = std::make_unique<NwGraphicBaseContainer>();
        graphics->appendElement(std::make_unique<NwRectGraphic>(5, 5, title[0], 10, 1));
        line->setGraphics(std::move(graphics));
    };
    setLooks(u"Early");
    Network* first = copy(line, NwObj::modeDerive, root, "First");
    Network* second = copy(first, NwObj::modeDerive, root, "Second");
    Network* own = copy(line, NwObj::modeDerive, root, "Own");
    ASSERT_EQ(second->userMenu(), line->userMenu()) << "shared";
    auto ownMenu = std::make_unique<UserMenu>();
    ownMenu->setTitle(u"Own");
    // Owning the menu cuts off the menu alone: the graphics of this frame go on following the
    // line.
    own->setUserMenu(std::move(ownMenu));
    setLooks(u"Late");
    // Read first, then compared: a frame left with a freed value reads freed memory.
    for (Network* derived : {first, second}) {
        EXPECT_EQ(derived->userMenu()->title(), u"Late") << derived->getName();
        EXPECT_EQ(derived->contextMenu()->entries().at(0).text, u"Late");
        EXPECT_EQ(derived->graphics()->firstElement()->getRect().right, 5 + u'L');
        EXPECT_EQ(derived->userMenu(), line->userMenu()) << derived->getName();
        EXPECT_EQ(derived->contextMenu(), line->contextMenu()) << derived->getName();
        EXPECT_EQ(derived->graphics(), line->graphics()) << derived->getName();
        EXPECT_FALSE(derived->owns(Network::ownUserMenu));
    }
    EXPECT_EQ(own->userMenu()->title(), u"Own") << "a menu of its own stays";
    EXPECT_EQ(own->graphics(), line->graphics());
}

TEST_F(NetworkTest, DeletingAFrameDeletesItsContentsWithTheirControls) {
    method(root, "goodbye");
    Network* plant = frame(root, "Plant");
    Network* hall = frame(plant, "Hall");
    TestNode* lathe = node(hall, "Lathe");
    lathe->ensureControls().setControl(IntActList::destructorControl, ".goodbye");
    // Nothing is freed yet. The call marks the lathe as deleted and queues its destructor control
    // with the lathe as argument, so the lathe can still be read until the queued call is
    // answered.
    hall->deleteObject();
    EXPECT_EQ(queuedCalls(), std::vector<std::string>{"goodbye(Lathe)"});
    EXPECT_TRUE(lathe->hasFlag(NwObj::flagDeleted));
    // The frame goes once the control has run.
    answerQueuedCalls(true);
    EXPECT_EQ(plant->childCount(), 0);
}

// Deletion in three phases.

class FrameDeletionTest : public NetworkTest {
protected:
    // The hall has a control that may refuse the deletion and the lathe has one that runs as it
    // goes. The queued call thus tells which phase a deletion has reached: "Permit(Hall)" first,
    // then "Bye(Lathe)", and once that is answered the frame is gone.
    void SetUp() override {
        NetworkTest::SetUp();
        method(root, "Permit");
        method(root, "Bye");
        plant = frame(root, "Plant");
        hall = frame(plant, "Hall");
        lathe = node(hall, "Lathe");
        hall->ensureControls().setControl(IntActList::permitDeleteControl, ".Permit");
        lathe->ensureControls().setControl(IntActList::destructorControl, ".Bye");
    }

    Network* plant = nullptr;
    Network* hall = nullptr;
    TestNode* lathe = nullptr;
};

TEST_F(FrameDeletionTest, APermitDeleteControlThatAnswersFalseKeepsEverything) {
    // The plant has no control itself; the permission is asked for the hall inside it. Until the
    // answer comes both carry the mark of a deletion under way, which is separate from being
    // deleted.
    plant->deleteObject();
    EXPECT_EQ(queuedCalls(), std::vector<std::string>{"Permit(Hall)"});
    EXPECT_TRUE(plant->isBeingDeleted());
    EXPECT_TRUE(hall->isBeingDeleted());
    EXPECT_TRUE(plant->checkNotDeleted(false)) << "nothing is marked deleted in the permit phase";
    plant->deleteObject();
    EXPECT_EQ(queuedCalls().size(), 1u) << "a frame being deleted is not deleted twice";

    // One refusal from inside keeps the whole plant. The marks must come off again, or the later
    // deletion would be taken for one already under way.
    answerQueuedCalls(false);
    EXPECT_EQ(root->findChild("Plant"), plant);
    EXPECT_EQ(hall->findChild("Lathe"), lathe);
    EXPECT_FALSE(plant->isBeingDeleted());
    EXPECT_FALSE(hall->isBeingDeleted());
    EXPECT_TRUE(plant->checkNotDeleted(false));
    EXPECT_TRUE(queuedCalls().empty()) << "no destructor control runs for a refused deletion";

    // A later deletion starts afresh and goes through when permitted.
    plant->deleteObject();
    // The permission releases the second phase, which queues the destructor control; the tree goes
    // only when that call is answered as well, hence the two answers.
    answerQueuedCalls(true);
    EXPECT_EQ(queuedCalls(), std::vector<std::string>{"Bye(Lathe)"});
    EXPECT_TRUE(lathe->hasFlag(NwObj::flagDeleted));
    answerQueuedCalls(true);
    EXPECT_EQ(root->findChild("Plant"), nullptr);
}

TEST_F(FrameDeletionTest, AFrameReachedTwiceIsAskedOnce) {
    // The controls of the class are freed before the instance is copied, so the single permit call
    // can come only from the control set on the instance's hall.
    hall->freeControls();
    lathe->freeControls();
    // The instance's hall is reached through the class hall and through the instance.
    Network* instance = copy(plant, NwObj::modeDerive, root, "Instance");
    auto* instanceHall = static_cast<Network*>(derivedIn(instance, hall));
    ASSERT_NE(instanceHall, nullptr);
    instanceHall->ensureControls().setControl(IntActList::permitDeleteControl, ".Permit");

    plant->deleteObject();
    EXPECT_EQ(queuedCalls(), std::vector<std::string>{"Permit(Hall)"});
    EXPECT_TRUE(instance->isBeingDeleted());
    answerQueuedCalls(false);
    for (Network* kept : {plant, hall, instance, instanceHall})
        EXPECT_FALSE(kept->isBeingDeleted()) << kept->getName();
    EXPECT_EQ(root->findChild("Instance"), instance);

    plant->deleteObject();
    answerQueuedCalls(true);
    EXPECT_EQ(root->findChild("Plant"), nullptr);
    EXPECT_EQ(root->findChild("Instance"), nullptr) << "derived frames go with their origin";
}

TEST_F(FrameDeletionTest, AFolderKeepsAFrameThatRefusesAndClearsItsMarks) {
    NwObjFolder* library = folder(root, "Library");
    Network* cell = frame(library, "Cell");
    cell->ensureControls().setControl(IntActList::permitDeleteControl, ".Permit");
    library->deleteObject();
    EXPECT_EQ(queuedCalls(), std::vector<std::string>{"Permit(Cell)"});
    answerQueuedCalls(false);
    EXPECT_EQ(library->findChild("Cell"), cell);
    EXPECT_FALSE(cell->isBeingDeleted());

    // The frame can be deleted on its own afterwards.
    cell->deleteObject();
    answerQueuedCalls(true);
    EXPECT_EQ(library->findChild("Cell"), nullptr);
}

class ConnectorWalkTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        plant = frame(root, "Plant");
    }
    Interface* interface(const char* name) {
        auto* made = new Interface(nullptr, NwObj::modeDerive);
        made->setName(name, 4);
        EXPECT_TRUE(plant->insertChild(made, false));
        return made;
    }

    Network* plant = nullptr;
};

TEST_F(ConnectorWalkTest, InterfacesJoinedInARingEndBothWalks) {
    Interface* a = interface("A");
    Interface* b = interface("B");
    connect(plant, a, b, "AB");
    connect(plant, b, a, "BA");
    TestNode* station = node(plant, "Station");
    NwArc* leaving = connect(plant, a, station, "Leaving");
    // Going backwards from A leads over BA to B and over AB to A again, with no real node on the
    // way, so the walk must notice the ring and give null.
    EXPECT_EQ(leaving->getRealPredecessor(), nullptr);
    std::vector<BaseNode*> preds;
    leaving->collectRealPreds(preds);
    EXPECT_TRUE(preds.empty());

    // The walk forwards gets a ring of its own; in the first one it would find a way out through
    // "Leaving" to the station.
    Interface* c = interface("C");
    Interface* d = interface("D");
    connect(plant, c, d, "CD");
    connect(plant, d, c, "DC");
    NwArc* entering = connect(plant, station, c, "Entering");
    EXPECT_EQ(entering->getRealSuccessor(nullptr), nullptr);
    EXPECT_EQ(entering->resolveTarget(nullptr), nullptr);
    std::vector<BaseNode*> succs;
    entering->collectRealSuccs(succs, false);
    EXPECT_TRUE(succs.empty());
    // The walks mark connectors as being visited to detect a ring. The marks must be off when a
    // walk ends, even one that ended in a ring, or the next walk would take these connectors as
    // already passed.
    for (std::int32_t i = 0; i < plant->childCount(); ++i) {
        if (plant->childAt(i)->isKindOf(NwArc::Class())) {
            EXPECT_FALSE(static_cast<NwArc*>(plant->childAt(i))->visiting());
        }
    }
}

TEST_F(ConnectorWalkTest, TheFirstPredecessorDecidesAndOneExitNeedsNoChoice) {
    Interface* gate = interface("Gate");
    TestNode* first = node(plant, "First");
    TestNode* second = node(plant, "Second");
    TestNode* target = node(plant, "Target");
    connect(plant, first, gate, "In1");
    connect(plant, second, gate, "In2");
    NwArc* out = connect(plant, gate, target, "Out");
    EXPECT_EQ(out->getRealPredecessor(), first);
    std::vector<BaseNode*> preds;
    out->collectRealPreds(preds);
    EXPECT_EQ(preds, (std::vector<BaseNode*>{first, second}));

    NwArc* in = static_cast<NwArc*>(plant->findChild("In1"));
    EXPECT_EQ(in->getRealSuccessor(nullptr), target);
    // getRealSuccessor gives the node at the end of the walk, resolveTarget the last connector
    // leading to it. Both work without a unit here because there is nothing to choose.
    EXPECT_EQ(in->resolveTarget(nullptr), out);
    std::vector<BaseNode*> succs;
    in->collectRealSuccs(succs, true);
    EXPECT_EQ(succs, std::vector<BaseNode*>{target});

    EXPECT_TRUE(gate->exitStrategy().iterator()->starting()) << "one exit asks no strategy";

    // With two exits the interface's cyclic strategy alternates them, each choice standing
    // until the unit has passed.
    TestNode* other = node(plant, "Other");
    connect(plant, gate, other, "Out2");
    auto* unit = new Piece(nullptr, NwObj::modeDerive);
    root->adopt(unit, false);
    // Asking does not advance the strategy, so the same question gives the same exit until
    // unitLeftTo reports the unit as passed. The answers run target, target, then other after the
    // first passing and target after the second.
    EXPECT_EQ(in->getRealSuccessor(unit), target);
    EXPECT_EQ(in->getRealSuccessor(unit), target);
    gate->exitStrategy().unitLeftTo(*unit, target);
    EXPECT_EQ(in->getRealSuccessor(unit), other);
    gate->exitStrategy().unitLeftTo(*unit, other);
    EXPECT_EQ(in->getRealSuccessor(unit), target);
    succs.clear();
    in->collectRealSuccs(succs, false);
    EXPECT_EQ(succs, (std::vector<BaseNode*>{target, other}));
}

TEST_F(ConnectorWalkTest, DeletingAConnectorRenumbersTheOthersInOrder) {
    TestNode* hub = node(plant, "Hub");
    std::vector<NwArc*> exits;
    std::vector<TestNode*> targets;
    for (const char* name : {"T1", "T2", "T3"}) {
        targets.push_back(node(plant, name));
        exits.push_back(connect(plant, hub, targets.back(), (std::string("To") + name).c_str()));
    }
    NwArc* back = connect(plant, targets[1], hub, "Back");
    NwArc* extra = connect(plant, hub, targets[1], "Extra");
    ASSERT_EQ(targets[1]->predecessors().count(), 2);

    // The hub's exits are ToT1, ToT2, ToT3 and Extra. With the second gone the later ones move up
    // by one, ToT3 from 3 to 2 and Extra from 4 to 3. The index methods count from 1, whereas at()
    // counts from 0.
    exits[1]->deleteObject();
    ASSERT_EQ(hub->successors().count(), 3);
    EXPECT_EQ(hub->successors().at(0), exits[0]);
    EXPECT_EQ(hub->successors().at(1), exits[2]);
    EXPECT_EQ(hub->indexOfSuccessorArc(exits[2]), 2);
    EXPECT_EQ(hub->indexOfSuccessorArc(extra), 3);
    EXPECT_EQ(targets[1]->predecessors().count(), 1);
    EXPECT_EQ(targets[1]->indexOfPredecessorArc(extra), 1);
    EXPECT_EQ(hub->indexOfPredecessorArc(back), 1);
    EXPECT_EQ(plant->findChild("ToT2"), nullptr);
}

// A node that writes down the connectors it is told are going, as "A: leaving AB (listed)".
class RemovalLogNode : public TestNode {
public:
    RemovalLogNode(const char* name, std::vector<std::string>& log) : TestNode(name), log_(log) {}

    // An index of 0 means that the connector is not in the list, so the note shows whether the
    // hook is called before or after the connector is taken out.
    void successorArcRemoved(NwArc* arc) override {
        note("leaving", arc, indexOfSuccessorArc(arc) != 0);
    }
    void predecessorArcRemoved(NwArc* arc) override {
        note("entering", arc, indexOfPredecessorArc(arc) != 0);
    }

private:
    void note(const char* side, NwArc* arc, bool listed) {
        log_.push_back(std::string(getName()) + ": " + side + " " + arc->getName() +
                       (listed ? " (listed)" : ""));
    }

    // Borrowed from the test, so it has to outlive the notes; the test deletes both connectors
    // while its log is still there.
    std::vector<std::string>& log_;
};

TEST_F(ConnectorWalkTest, BothEndsHearOfADeletedConnectorWhileTheyStillListIt) {
    std::vector<std::string> log;
    auto* a = new RemovalLogNode("A", log);
    auto* b = new RemovalLogNode("B", log);
    ASSERT_TRUE(plant->insertChild(a, false));
    ASSERT_TRUE(plant->insertChild(b, false));
    connect(plant, a, b, "AB")->deleteObject();
    EXPECT_EQ(log, (std::vector<std::string>{"A: leaving AB (listed)", "B: entering AB (listed)"}));
    EXPECT_EQ(a->successors().count(), 0);
    EXPECT_EQ(b->predecessors().count(), 0);

    // Deleting a node takes its connectors along; the node that stays is told.
    log.clear();
    connect(plant, b, a, "BA");
    // The deleted node hears nothing of its own connector: the log holds the note of A alone.
    b->deleteObject();
    EXPECT_EQ(log, std::vector<std::string>{"A: entering BA (listed)"});
    EXPECT_EQ(a->predecessors().count(), 0);
}

TEST_F(ConnectorWalkTest, ATakenOverConnectorStandsInTheNodesLists) {
    TestNode* a = node(plant, "A");
    TestNode* b = node(plant, "B");
    NwArc* old = connect(plant, a, b, "Old");
    old->setCornerPoints({{1, 2}, {3, 4}});
    auto* replacement = new NwArc(nullptr, NwObj::modeDerive);
    // The replacement takes the place of the old connector in the lists of both nodes. The corner
    // points are copied and not shared, since the old connector keeps its own until it is
    // destroyed.
    replacement->takeOverConnections(*old);
    EXPECT_EQ(a->successors().at(0), replacement);
    EXPECT_EQ(b->predecessors().at(0), replacement);
    EXPECT_EQ(old->predNode(), nullptr);
    ASSERT_NE(replacement->cornerPoints(), nullptr);
    EXPECT_NE(replacement->cornerPoints(), old->cornerPoints()) << "a copy of its own";
    EXPECT_EQ(replacement->cornerPoints()->size(), 2u);
    // The connections moved above; the place among the frame's children moves here. Destroying the
    // old connector afterwards must not touch the nodes' lists, because it no longer has ends.
    plant->replaceChild(old, replacement);
    old->setLocation(nullptr);
    old->destroyNow();
    EXPECT_EQ(a->successors().count(), 1);
}

TEST_F(ConnectorWalkTest, DirectionDependsOnTheDrawnEnds) {
    TestNode* a = node(plant, "A");
    TestNode* b = node(plant, "B");
    NwArc* arc = connect(plant, a, b, "AB");
    EXPECT_TRUE(arc->isDirected());
    NwArc loose(nullptr, NwObj::modeDerive);
    EXPECT_FALSE(loose.isDirected());
}

} // namespace
