/*
 * Checks a node by itself: how it keeps its connectors, answers members by name, hands events and
 * members to its carrier, and comes back from keyword text. The tests make nodes under the
 * fixture's root and join them with connectors, which are entered in the successor list of one
 * node and the predecessor list of the other. Loading runs in a fixed order: the text is read
 * while connectors are still mere numbers, the numbers are registered with their objects, relocate
 * turns them into pointers, and afterLoad drops what does not belong to the node. Connectors are
 * counted after each test, so one that outlives its nodes fails the test that made it.
 */
#include "KorvantCore/objects/Node.h"

#include "KorvantCore/blocks/Interface.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/events/EventRecord.h"
#include "KorvantCore/frames/NwArc.h"
#include "KorvantCore/registry/CarrierFactory.h"
#include "KorvantCore/registry/ClassFactory.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/ZYQ_TableString.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/SavedObjectTable.h"
#include "tests/KorvantCore/objects/NodeTestClasses.h"
#include "tests/KorvantCore/objects/NwObjRequest.h"
#include "tests/KorvantCore/objects/ObjectModelFixture.h"
#include "tests/KorvantCore/util/ConsoleRecorder.h"
#include "tests/support/KeywordTextFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Helpers for making, joining and reading nodes. What a helper adopts into the root is left to the
// teardown; clones and nodes read from text are not adopted by themselves, so a test destroys them
// or adopts them itself.
class NodeTest : public ObjectModelTest {
protected:
    // The table of saved objects is shared by all readers, so the numbers one test registered are
    // released before the next test can meet them.
    void TearDown() override {
        ObjFileReader::savedObjects().release();
        ObjectModelTest::TearDown();
        // Counted after the base teardown, because a test may leave its nodes to it and the
        // connectors go only with their nodes.
        EXPECT_EQ(NwArc::liveConnectorCount(), 0) << "connectors left behind";
    }

    // The root takes the node over, so the test need not destroy it, though it may do so earlier
    // with destroyNow.
    TestNode* node(const char* name) {
        auto* made = new TestNode(name);
        root->adopt(made, false);
        return made;
    }
    Interface* interface(const char* name) {
        auto* made = new Interface(nullptr, NwObj::modeDerive);
        made->setName(name, 4);
        root->adopt(made, false);
        return made;
    }
    // The ends are set first, since attaching enters the connector in the lists of exactly these
    // two nodes. No folder adopts it: it goes when one of its nodes goes, or when it is destroyed
    // itself.
    static NwArc* connect(BaseNode* source, BaseNode* target) {
        auto* arc = new NwArc(nullptr, NwObj::modeDerive);
        arc->setEnds(source, target);
        arc->attachToNodes();
        return arc;
    }
    // The names are copied into strings because the member table belongs to this function and is
    // gone when it returns.
    static std::vector<std::string> rowNames(TolvaneObject& object) {
        std::vector<std::string> names;
        std::unique_ptr<MemberList> list = object.memberTable();
        for (const MemberRow* row : list->rows())
            names.emplace_back(row->name);
        return names;
    }
    // Tells only whether the name is listed. A member can be answered without being listed, as
    // "Imp" is on a plain node.
    static bool lists(TolvaneObject& object, const std::string& name) {
        std::vector<std::string> names = rowNames(object);
        return std::find(names.begin(), names.end(), name) != names.end();
    }
    // The node of the block the text starts with, made from its class keyword and read up to
    // its closing brace; what follows stays for `nodeFile.reader()`. Null for an unknown
    // keyword.
    TestNode* readNode(std::string_view text) {
        // Written to the fixture's file, not to a local one, so that the reader is still there
        // after the return and the test can check where reading stopped.
        nodeFile.write([&](ObjFileWriter& writer) { writer.writeRaw(text.data(), text.size()); });
        ObjFileReader& reader = nodeFile.read();
        // The keyword is only looked at here and consumed once a creator is found, so an unknown
        // one stays unread.
        ClassFactory::Creator create = ClassFactory::find(reader.peekKeyword());
        if (!create)
            return nullptr;
        reader.consumeKeyword();
        // The cast is unchecked: the text must start with the keyword of a class derived from
        // TestNode or of TestNode itself. The node is adopted by nobody, so the caller destroys
        // it.
        auto* read = static_cast<TestNode*>(create(NwObj::modeCopy));
        read->readFrom(reader);
        return read;
    }

    // Holds the text readNode wrote last, with its reader standing behind the node's block.
    KeywordTextFile nodeFile;
};

// Connectors

TEST_F(NodeTest, TheFifthConnectorOfASideGivesCapacityNine) {
    TestNode* source = node("Source");
    // Measured before the first connector, so the difference taken later covers the lists as well
    // as the array.
    std::size_t bare = source->memUsage();
    std::vector<std::uint32_t> capacities;
    for (int i = 0; i < 5; ++i) {
        connect(source, node(("Target" + std::to_string(i)).c_str()));
        capacities.push_back(source->successors().capacity());
    }
    // The capacity is that of the heap array: the first two connectors need none, the third brings
    // an array of four, and the fifth no longer fits into it and brings one of nine.
    EXPECT_EQ(capacities, (std::vector<std::uint32_t>{0, 0, 4, 4, 9}));
    // The two lists come with the first connector, then the heap array of nine entries.
    EXPECT_EQ(source->memUsage() - bare, 2 * sizeof(ArcList) + 9 * sizeof(NwArc*));
    EXPECT_EQ(source->predecessors().capacity(), 0u);
}

TEST_F(NodeTest, ANodeMakesItsConnectorListsAtItsFirstConnectorAndKeepsThem) {
    TestNode* source = node("Source");
    TestNode* target = node("Target");
    EXPECT_FALSE(source->holdsConnectorLists());
    // A node without lists must still answer with an empty one here, and without making it.
    // Positions count from 1, so 0 is the answer for a connector that is not found.
    EXPECT_EQ(source->successors().count(), 0);
    EXPECT_EQ(source->getSuccessor(1, nullptr), nullptr);
    EXPECT_EQ(source->indexOfSuccessorArc(nullptr), 0);
    // Asking and taking away nothing makes no lists.
    source->removeSuccessorArc(nullptr);
    source->deleteAllConnectors();
    EXPECT_FALSE(source->holdsConnectorLists());

    NwArc* arc = connect(source, target);
    EXPECT_TRUE(source->holdsConnectorLists());
    EXPECT_TRUE(target->holdsConnectorLists());
    // The address is kept to show below that losing the last connector empties this very list
    // instead of giving it up.
    const ArcList* kept = &source->successors();
    EXPECT_EQ(source->getSuccessor(1, nullptr), target);
    EXPECT_EQ(target->getPredecessor(1), source);
    EXPECT_EQ(source->indexOfSuccessorArc(arc), 1);
    EXPECT_EQ(target->indexOfPredecessorArc(arc), 1);

    arc->destroyNow();
    EXPECT_TRUE(source->holdsConnectorLists());
    EXPECT_EQ(&source->successors(), kept);
    EXPECT_EQ(source->successors().count(), 0);
}

TEST_F(NodeTest, RealPredecessorsAndSuccessorsLookThroughInterfaces) {
    TestNode* before = node("Before");
    Interface* entrance = interface("Entrance");
    TestNode* station = node("Station");
    Interface* exit = interface("Exit");
    TestNode* after = node("After");
    connect(before, entrance);
    connect(entrance, station);
    connect(station, exit);
    connect(exit, after);
    // The connector at position 1 comes from Entrance. Since that is an interface, the search goes
    // on to its own predecessor and ends at Before; on the other side it passes Exit and ends at
    // After.
    EXPECT_EQ(station->getPredecessor(1), before);
    EXPECT_EQ(station->getSuccessor(1, nullptr), after);
    EXPECT_EQ(entrance->getPredecessor(1), before) << "a plain source is its own real end";
}

TEST_F(NodeTest, AnInterfaceWithoutPredecessorOrInALoopGivesNone) {
    Interface* lonely = interface("Lonely");
    TestNode* first = node("First");
    connect(lonely, first);
    // The walk reaches Lonely, an interface with nothing before it, so there is no real node to
    // give.
    EXPECT_EQ(first->getPredecessor(1), nullptr);

    Interface* a = interface("A");
    Interface* b = interface("B");
    TestNode* second = node("Second");
    // A and B precede each other, so the walk back from Second goes to A, to B and to A again. The
    // marks on the connectors already walked are what ends it.
    NwArc* ab = connect(a, b);
    NwArc* ba = connect(b, a);
    NwArc* toSecond = connect(a, second);
    EXPECT_EQ(second->getPredecessor(1), nullptr);
    // The ring for the way forwards is a separate one, because A also leads to Second, while C and
    // D lead only to each other.
    Interface* c = interface("C");
    Interface* d = interface("D");
    NwArc* cd = connect(c, d);
    NwArc* dc = connect(d, c);
    EXPECT_EQ(c->getSuccessor(1, nullptr), nullptr) << "the loop ends the other way round too";
    // A mark left set would make the next walk take the connector for one already visited and stop
    // too early.
    for (NwArc* arc : {ab, ba, toSecond, cd, dc})
        EXPECT_FALSE(arc->visiting()) << "every walk mark is cleared";
    std::vector<BaseNode*> real;
    second->collectRealPredecessors(1, real);
    EXPECT_TRUE(real.empty()) << "interfaces joined in a ring have no real predecessor";
}

TEST_F(NodeTest, PositionsOutsideTheListGiveNone) {
    TestNode* source = node("Source");
    TestNode* target = node("Target");
    TestNode* other = node("Other");
    // Source lists both connectors, at positions 1 and 2, while Target lists only the first. The
    // second therefore counts as foreign to Target but is found by Source.
    NwArc* arc = connect(source, target);
    NwArc* foreign = connect(source, other);
    EXPECT_EQ(target->getPredecessor(0), nullptr);
    EXPECT_EQ(target->getPredecessor(2), nullptr);
    EXPECT_EQ(target->getPredecessor(1), source);
    std::string label;
    target->predecessorIndexLabel(foreign, label);
    // A connector the node does not list is labelled with position 0. Predecessors carry the arrow
    // before the number and successors after it, and each call replaces the text left in the
    // string.
    EXPECT_EQ(label, ">0");
    target->predecessorIndexLabel(arc, label);
    EXPECT_EQ(label, ">1");
    source->successorIndexLabel(foreign, label);
    EXPECT_EQ(label, "2>");
    EXPECT_EQ(source->indexOfSuccessorTo(other), 2);
    EXPECT_EQ(source->successorArcTo(target), arc);
    EXPECT_EQ(target->indexOfPredecessorFrom(other), 0);
    EXPECT_EQ(source->findSuccessorArcLeadingTo(other), foreign);
    EXPECT_EQ(source->findSuccessorArcLeadingTo(nullptr), nullptr);
}

TEST_F(NodeTest, RemovingAConnectorThatIsNotThereChangesNothing) {
    TestNode* source = node("Source");
    TestNode* target = node("Target");
    NwArc* arc = connect(source, target);
    // This connector has no ends and was never attached, so neither node lists it.
    NwArc* loose = new NwArc(nullptr, NwObj::modeDerive);
    target->removePredecessorArc(loose);
    source->removeSuccessorArc(loose);
    EXPECT_EQ(target->predecessors().count(), 1);
    EXPECT_EQ(source->successors().at(0), arc);
    // No node would take it along, so it is destroyed by hand; otherwise the count after the
    // teardown would find it.
    loose->destroyNow();
}

TEST_F(NodeTest, AFreeConnectionIsAMissingSide) {
    TestNode* source = node("Source");
    TestNode* middle = node("Middle");
    TestNode* target = node("Target");
    connect(source, middle);
    // A connection counts as free while either side is empty. Middle has only a predecessor here;
    // Source, checked last, never gets one.
    EXPECT_TRUE(middle->hasFreeConnection()) << "predecessors only";
    connect(middle, target);
    EXPECT_FALSE(middle->hasFreeConnection());
    EXPECT_TRUE(source->hasFreeConnection());
}

TEST_F(NodeTest, ANodeTakesItsConnectorsAlongWhenItGoes) {
    TestNode* source = node("Source");
    TestNode* middle = node("Middle");
    TestNode* target = node("Target");
    // Two connectors join the same pair, so taking only one connector per neighbour would leave
    // one behind.
    connect(source, middle);
    connect(source, middle);
    connect(middle, target);
    ASSERT_EQ(NwArc::liveConnectorCount(), 3);
    middle->destroyNow();
    // All three are gone, and the neighbours no longer list them: a pointer left in their lists
    // would lead to a destroyed connector.
    EXPECT_EQ(NwArc::liveConnectorCount(), 0);
    EXPECT_TRUE(source->successors().empty());
    EXPECT_TRUE(target->predecessors().empty());

    connect(source, target);
    // This destroys the connectors and does not merely take them off the list, so the target loses
    // its entry too.
    source->deleteAllConnectors();
    EXPECT_TRUE(target->predecessors().empty());
    EXPECT_EQ(NwArc::liveConnectorCount(), 0);
}

TEST_F(NodeTest, ANodeWithConnectorsOnOneSideOnlyTakesThemAlongWhenItGoes) {
    // The node that goes has one filled and one empty list, once on each side, so clearing must
    // work whichever of the two is empty.
    for (const bool goingIsTheSource : {true, false}) {
        SCOPED_TRACE(goingIsTheSource ? "successors only" : "predecessors only");
        TestNode* source = node("Source");
        TestNode* target = node("Target");
        connect(source, target);
        ASSERT_EQ(NwArc::liveConnectorCount(), 1);
        TestNode* going = goingIsTheSource ? source : target;
        TestNode* staying = goingIsTheSource ? target : source;
        going->destroyNow();
        EXPECT_EQ(NwArc::liveConnectorCount(), 0);
        EXPECT_TRUE(staying->predecessors().empty());
        EXPECT_TRUE(staying->successors().empty());
        // The next round makes a new pair with the same names, so the remaining node goes first.
        staying->destroyNow();
    }
}

// A node copied on its own lists none of its template's connectors: they belong to the template
// and its neighbours, so the copy must not take them along.
TEST_F(NodeTest, ACopyLeavesTheConnectorsItsTemplateListsAlone) {
    TestNode* source = node("Source");
    TestNode* original = node("Original");
    TestNode* target = node("Target");
    connect(source, original);
    connect(original, target);
    auto* copy = static_cast<TestNode*>(original->cloneObject(NwObj::modeDerive));
    EXPECT_TRUE(copy->predecessors().empty()) << "the connectors are the template's";
    EXPECT_TRUE(copy->successors().empty());
    // The copy was not adopted, so it is destroyed here. Had it listed the template's two
    // connectors, they would go with it and the count below would drop.
    copy->destroyNow();
    EXPECT_EQ(NwArc::liveConnectorCount(), 2);
    EXPECT_EQ(original->predecessors().count(), 1);
    EXPECT_EQ(original->successors().count(), 1);
    EXPECT_EQ(target->predecessors().count(), 1);
}

// Members

TEST_F(NodeTest, ConnectorMembersByName) {
    TestNode* source = node("Source");
    TestNode* target = node("Target");
    Interface* entrance = interface("Entrance");
    TestNode* before = node("Before");
    // Target's list follows the order of connecting: Entrance at position 1, Source at 2 and 3.
    // The connector into Entrance is not in it, but it gives position 1 its real predecessor.
    NwArc* first = connect(entrance, target);
    connect(source, target);
    connect(source, target);
    connect(before, entrance);

    struct Case {
        const char* member;
        std::vector<int> arguments;
        NwObj* expected;
    };
    // Without an argument position 1 is meant. Position 2 and 3 both give Source; 0, 4 and 9 lie
    // outside the list of three.
    const Case cases[] = {
        {"pred", {}, before}, // the real predecessor of the first connector
        {"vg", {2}, source},    {"pred", {3}, source},        {"pred", {4}, nullptr},
        {"pred", {0}, nullptr}, {"predConnector", {}, first}, {"vgKante", {9}, nullptr},
    };
    for (const Case& test : cases) {
        NwObjRequest request(test.member);
        for (int argument : test.arguments)
            request.integer(argument);
        // A position outside the list is no error: the call succeeds, and its result holds no
        // object.
        ASSERT_TRUE(request.call(*target)) << test.member;
        EXPECT_EQ(request.result().getObjectIfObject(), test.expected)
            << test.member << " " << (test.arguments.empty() ? 1 : test.arguments[0]);
    }
    NwObjRequest count("NumPred");
    ASSERT_TRUE(count.call(*target));
    EXPECT_EQ(count.result().getInteger(), 3) << "connectors, not distinct predecessors";
    NwObjRequest successors("AnzahlNF");
    ASSERT_TRUE(successors.call(*source));
    EXPECT_EQ(successors.result().getInteger(), 2);
    NwObjRequest succ("succ");
    ASSERT_TRUE(succ.integer(2).call(*source));
    EXPECT_EQ(succ.result().getObjectIfObject(), target);
    NwObjRequest automatic("connectAutomatically");
    ASSERT_TRUE(automatic.call(*source));
    EXPECT_EQ(automatic.result().getKind(), TransientObject::kindBoolean);
    EXPECT_EQ(automatic.result().getInteger(), 0) << "outside a frame nothing connects";
}

// A real number of a connector is cut to a whole one; one that no integer holds names none.
TEST_F(NodeTest, ARealConnectorNumberBeyondEveryIntegerNamesNone) {
    TestNode* source = node("Source");
    TestNode* target = node("Target");
    NwArc* arc = connect(source, target);
    struct Case {
        const char* member;
        double argument;
        NwObj* expected;
    };
    // The conversion must check the range first, since casting a double that no int can hold is
    // undefined in C++. 4294967297 is 2 to the power of 32 plus 1: cut to its low 32 bits it would
    // become 1 and wrongly name the first connector.
    const Case cases[] = {
        {"pred", 1.9, source},         {"succConnector", 1.5, nullptr},
        {"predConnector", 1.5, arc},   {"pred", 1e300, nullptr},
        {"pred", -1e300, nullptr},     {"succ", HUGE_VAL, nullptr},
        {"vg", std::nan(""), nullptr}, {"predConnector", 4294967297.0, nullptr},
        {"nf", -HUGE_VAL, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.member) + " " + std::to_string(c.argument));
        NwObjRequest request(c.member);
        ASSERT_TRUE(request.real(c.argument).call(*target));
        EXPECT_EQ(request.result().getObjectIfObject(), c.expected);
    }
}

TEST_F(NodeTest, OneProbeOfTheClassThenTheBaseClasses) {
    TestNode* station = node("Station");
    // Members are looked up by the table entry of their name, so each name is put into the table
    // first.
    ZYQ_TableString pred("pred");
    ZYQ_TableString label("Label");
    ZYQ_TableString name("Name");
    ZYQ_TableString imp("Imp");
    ZYQ_TableString nothing("NoSuchMember");
    // An id carries the number of the class that declares the member in its upper 16 bits and the
    // member's number within that class below. The ids show that one question to the node reaches
    // from Node through its bases up to NwObj; 0 means that no class knows the name.
    EXPECT_EQ(station->memberId(imp.getEntry()), (Node::classNumber << 16) + 4);
    EXPECT_EQ(station->memberId(pred.getEntry()), (BaseNode::classNumber << 16) + 1);
    EXPECT_EQ(station->memberId(label.getEntry()), (NwIcon::classNumber << 16) + 54);
    EXPECT_EQ(station->memberId(name.getEntry()), (NwObj::classNumber << 16) + 1);
    EXPECT_EQ(station->memberId(nothing.getEntry()), 0);
    EXPECT_EQ(station->memberKind(nothing.getEntry()), memberNone);
    EXPECT_EQ(station->memberKind(name.getEntry()), memberObservable);
    // A user attribute may not take a name that a class already answers, so only the unknown one
    // is free.
    EXPECT_FALSE(station->canAddUserAttribute(pred.getEntry()));
    EXPECT_FALSE(station->canAddUserAttribute(label.getEntry()));
    EXPECT_TRUE(station->canAddUserAttribute(nothing.getEntry()));

    // Written under one name and read back under the other: both reach the same label.
    NwObjRequest setLabel("Etikett");
    ASSERT_TRUE(setLabel.text("Drill press").assign(*station));
    NwObjRequest readLabel("Label");
    ASSERT_TRUE(readLabel.call(*station));
    EXPECT_STREQ(readLabel.result().getString(), "Drill press");
    // Ownership is 1 when the node holds the value itself and 0 when the value comes from its
    // origin, as for the derived node below.
    EXPECT_EQ(readLabel.ownership(), 1);
    auto* derived = static_cast<TestNode*>(station->cloneObject(NwObj::modeDerive));
    NwObjRequest inherited("Label");
    ASSERT_TRUE(inherited.call(*derived));
    EXPECT_STREQ(inherited.result().getString(), "Drill press");
    EXPECT_EQ(inherited.ownership(), 0) << "the origin's label";
    derived->destroyNow();
    NwObjRequest readName("Name");
    ASSERT_TRUE(readName.call(*station));
    EXPECT_STREQ(readName.result().getString(), "Station");
    NwObjRequest unknown("NoSuchMember");
    EXPECT_FALSE(unknown.call(*station));
}

TEST_F(NodeTest, ImportersAndExporterOfAPlainNode) {
    TestNode* station = node("Station");
    for (const char* member : {"Imp", "SetupImp", "StörImp", "TransportImp", "Exp"}) {
        NwObjRequest read(member);
        ASSERT_TRUE(read.call(*station)) << member;
        // Asked for as a whole, a missing importer or exporter reads as false and is no error.
        EXPECT_EQ(read.result().getKind(), TransientObject::kindBoolean) << member;
        EXPECT_EQ(read.result().getInteger(), 0) << member;
    }
    // Going on to a member of the missing importer is an error instead. The call still counts as
    // answered, so the error has to be read from the request.
    NwObjRequest inside("Imp");
    ASSERT_TRUE(inside.rest("Capacity").call(*station));
    EXPECT_EQ(inside.error(), Node::missingObjectMessage);
    EXPECT_EQ(inside.errorText(), "Object does not have an Importer.");
    NwObjRequest exporter("Exp");
    ASSERT_TRUE(exporter.rest("Capacity").call(*station));
    EXPECT_EQ(exporter.errorText(), "Object does not have an Exporter.");
    NwObjRequest workplaces("assignedWorkplaces");
    ASSERT_TRUE(workplaces.call(*station));
    EXPECT_EQ(workplaces.error(), Node::missingObjectMessage);

    NwObjRequest switchRead("ImporterActive");
    ASSERT_TRUE(switchRead.call(*station));
    EXPECT_EQ(switchRead.result().getInteger(), 0);
    EXPECT_EQ(switchRead.ownership(), 1) << "a node without origin owns its switches";
    NwObjRequest switchWrite("ImporterActive");
    // The assignment is accepted, yet the switch stays off, as the next check shows.
    ASSERT_TRUE(switchWrite.boolean(true).assign(*station));
    EXPECT_EQ(station->importerSwitches(), 0) << "without an importer a write has no effect";

    // Several of these names were answered above; the list leaves out what a plain node has no use
    // for.
    for (const char* hidden : {"Exp", "Imp", "SetupImp", "FailImp", "TransportImp",
                               "assignedWorkplaces", "AssignedLockoutZones", "ImporterActive"})
        EXPECT_FALSE(lists(*station, hidden)) << hidden;
    for (const char* shown : {"pred", "NumSucc", "Label", "CurrIconNo", "Name", "DisplayPanel"})
        EXPECT_TRUE(lists(*station, shown)) << shown;
    NwArc* arc = connect(station, node("Target"));
    EXPECT_FALSE(lists(*arc, "DisplayPanel")) << "a connector has no display panel";
    EXPECT_TRUE(lists(*arc, "Label"));
    EXPECT_FALSE(lists(*station, "RotateMUs")) << "only frames and material carriers";
}

TEST_F(NodeTest, AnImporterSwitchPassesToDerivedNodesWithoutTheirOwn) {
    TestNode* station = node("Station");
    // Both clones start without a switch of their own. Only Owns is given one below, so the two
    // differ in nothing else that matters here.
    auto* follows = static_cast<TestNode*>(station->cloneObject(NwObj::modeDerive));
    auto* owns = static_cast<TestNode*>(station->cloneObject(NwObj::modeDerive));
    root->adopt(follows, false);
    root->adopt(owns, false);
    follows->setName("Follows", 4);
    owns->setName("Owns", 4);
    KeywordTextFile file;
    // The length counts both line ends: 1 + 13 + 1 + 5 + 1 = 21 characters.
    file.write([](ObjFileWriter& writer) { writer.writeRaw("\nresImp_active False\n", 21); });
    // Called on Node directly, because the text is a single keyword line and not a whole block of
    // the class.
    owns->Node::readFrom(file.read());
    // The own flags say which switches the node has set for itself, not which are on: the line
    // read says False, yet the bit is set.
    ASSERT_EQ(owns->ownSwitchFlags(), Node::importerActive);
    EXPECT_EQ(follows->ownSwitchFlags(), 0);

    // Turns the switch from off to on at the origin. Follows shows the new value while its own
    // flags stay empty; Owns keeps its own False.
    station->toggleImporterSwitch(Node::importerActive);
    EXPECT_EQ(station->importerSwitches(), Node::importerActive);
    EXPECT_EQ(follows->importerSwitches(), Node::importerActive);
    EXPECT_EQ(owns->importerSwitches(), 0) << "an own value stops the descent";
}

// The carrier

TEST_F(NodeTest, ANodeWithoutCarrierAnswersTheSimulationItself) {
    TestNode* station = node("Station");
    EventCtl controller(0);
    // Each of these calls must work without a carrier to hand it to.
    station->simReset(controller);
    station->resetStatistics(controller);
    station->simInit(controller);
    EventRecord* record = (new EventRecord)->init(0, 2, *station, nullptr);
    station->onEvent(*record, controller);
    // The event leaves the record with its maker, so the test releases it.
    record->release();
    EXPECT_EQ(station->getCarrier(), nullptr);
    EXPECT_EQ(station->memberTable()->findByName("Capacity"), nullptr);
}

TEST_F(NodeTest, TheCarrierTakesItsEventsAndMembers) {
    TestNode* station = node("Station");
    // The node owns the carrier from the next line on; the plain pointer is kept only to read what
    // the carrier recorded, and is valid as long as the node keeps it.
    auto* carrier = new TestCarrier;
    station->setCarrier(std::unique_ptr<TolvaneObject>(carrier));
    EventCtl controller(0);
    station->simReset(controller);
    EXPECT_EQ(carrier->resets, 1);
    for (std::int32_t type : {2, 3, 6, 8, 12}) {
        EventRecord* record = (new EventRecord)->init(0, type, *station, nullptr);
        station->onEvent(*record, controller);
        record->release();
    }
    // The node passes on types 2, 6 and 8 in the order they came and keeps 3 and 12 from the
    // carrier.
    EXPECT_EQ(carrier->eventTypes, (std::vector<std::int32_t>{2, 6, 8}));

    NwObjRequest capacity("Capacity");
    // The request goes to the node, and the carrier's value is the answer. A name the carrier
    // knows is also closed to user attributes, like one of the node's own.
    ASSERT_TRUE(capacity.call(*station));
    EXPECT_EQ(capacity.result().getInteger(), 3);
    ZYQ_TableString name("Capacity");
    EXPECT_EQ(station->memberKind(name.getEntry()), memberValue);
    EXPECT_FALSE(station->canAddUserAttribute(name.getEntry()));
    NwObjRequest pred("pred");
    EXPECT_TRUE(pred.call(*station)) << "names the carrier does not know reach the node";
}

TEST_F(NodeTest, TheCarriersKindFollowsTheCarrier) {
    using Kind = Node::CarrierKind;
    TestNode* station = node("Station");
    EXPECT_EQ(station->carrierKind(), Kind::none);
    station->setCarrier(std::make_unique<TestCarrier>());
    EXPECT_EQ(station->carrierKind(), Kind::other);
    EXPECT_FALSE(station->carrierHoldsUnits());
    // Releasing hands the carrier to the caller. The kind must fall back to none at once, since a
    // kind that outlived its carrier would describe an object the node no longer has.
    std::unique_ptr<TolvaneObject> released = station->releaseCarrier();
    EXPECT_EQ(station->carrierKind(), Kind::none);
    station->setCarrier(std::move(released));
    EXPECT_EQ(station->carrierKind(), Kind::other);
    // Setting null removes the carrier just as releasing does, but leaves nothing to the caller.
    station->setCarrier(nullptr);
    EXPECT_EQ(station->carrierKind(), Kind::none);
}

// Keyword text

TEST_F(NodeTest, ConnectorListsAreWrittenLastFirstAndReadBackInOrder) {
    TestNode* source = node("Source");
    TestNode* target = node("Target");
    std::vector<NwArc*> arcs;
    for (int i = 0; i < 3; ++i)
        arcs.push_back(connect(source, target));
    KeywordTextFile file;
    std::string text = file.write([&](ObjFileWriter& writer) {
        for (NwArc* arc : arcs)
            writer.objectNumber(arc); // 1, 2, 3 in list order
        // Only the part of BaseNode is written, so the text is bare keyword lines without the
        // block of a class.
        target->BaseNode::writeTo(writer);
    });
    // The first 3 is the count; the numbers 3, 2, 1 follow from the last connector to the first.
    EXPECT_NE(text.find("\npre 3 3 2 1"), std::string::npos) << text;
    EXPECT_EQ(text.find("\nsuc"), std::string::npos) << "an empty list is not written";

    auto* read = new TestNode(nullptr, NwObj::modeCopy);
    ObjFileReader& reader = file.read();
    // Each call reads one keyword, and an empty keyword marks the end of the text.
    while (*reader.peekKeyword())
        read->Node::readFrom(reader);
    // Registered under the numbers the writer gave them, counting from 1. This has to come before
    // relocate, which looks the numbers up.
    for (int i = 0; i < 3; ++i)
        ObjFileReader::registerSavedObject(arcs[static_cast<std::size_t>(i)], i + 1);
    read->relocate();
    ASSERT_EQ(read->predecessors().count(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(read->predecessors().at(i), arcs[static_cast<std::size_t>(i)]);
    // The connectors end at the node they were written for: after loading they are dropped
    // from the copy's list, not destroyed.
    read->afterLoad(0);
    EXPECT_TRUE(read->predecessors().empty());
    EXPECT_EQ(target->predecessors().count(), 3);
    read->destroyNow();
}

TEST_F(NodeTest, OlderListsAppendAndUnknownNumbersAreDropped) {
    TestNode* source = node("Source");
    TestNode* target = node("Target");
    NwArc* a = connect(source, target);
    NwArc* b = connect(source, target);
    KeywordTextFile file;
    file.write([](ObjFileWriter& writer) {
        // The first line has a count of 3 and lists last first: 2 becomes b, ff was never
        // registered and is dropped, 1 becomes a, which leaves a, b. The older "succ" line has no
        // count and names its connectors in list order.
        const char body[] = "\npre 3 2 ff 1\nsucc 1 2\n";
        // Leaves out the zero that ends the literal.
        writer.writeRaw(body, sizeof body - 1);
    });
    auto* read = new TestNode(nullptr, NwObj::modeCopy);
    ObjFileReader& reader = file.read();
    while (*reader.peekKeyword())
        read->Node::readFrom(reader);
    ObjFileReader::registerSavedObject(a, 1);
    ObjFileReader::registerSavedObject(b, 2);
    read->relocate();
    ASSERT_EQ(read->predecessors().count(), 2);
    EXPECT_EQ(read->predecessors().at(0), a);
    EXPECT_EQ(read->predecessors().at(1), b);
    ASSERT_EQ(read->successors().count(), 2);
    EXPECT_EQ(read->successors().at(0), a);
    // Listed here without ending here: the connectors stay with the nodes they join.
    read->destroyNow();
    EXPECT_EQ(NwArc::liveConnectorCount(), 2);
    EXPECT_EQ(target->predecessors().count(), 2);
}

// A carrier whose reader always fails, after passing over its block.
class BrokenCarrier : public TolvaneObject {
public:
    // Passing over the block leaves the reader behind the carrier's closing brace, so the node can
    // read on; the 0 reports the failure.
    int readFrom(ObjFileReader& reader) override {
        reader.skipBlock();
        return 0;
    }
};

// The carrier is kept with what it took, but its loss is noted as a read error.
TEST_F(NodeTest, ACarrierWhoseReaderFailsIsNotedAsAReadError) {
    CarrierFactory::add("test_broken_carr",
                        [](NwObj*) -> TolvaneObject* { return new BrokenCarrier; });
    ConsoleRecorder console;
    // The inner block belongs to the carrier and the outer to the node. The word after them shows
    // whether reading stopped at the right brace.
    TestNode* read = readNode("\nTestNode {\ntest_broken_carr {\nlength 1\n}\n}\nnext");
    ASSERT_NE(read, nullptr);
    EXPECT_STREQ(nodeFile.reader().peekKeyword(), "next");
    EXPECT_NE(read->getCarrier(), nullptr);
    // The carrier exists here, so the note names it by its class, whatever keyword the text used.
    EXPECT_EQ(console.output, "Read error. Last Keyword was " +
                                  std::string(read->getCarrier()->getClassName()) + "\n");
    read->destroyNow();
}

// A damaged text names a carrier that its creator does not make: the node stays without one,
// the loss is noted, and the rest of the node's block is read.
TEST_F(NodeTest, ACarrierThatIsNotCreatedIsNotedAndTheNodeReadsOn) {
    CarrierFactory::add("test_missing_carr", [](NwObj*) -> TolvaneObject* { return nullptr; });
    ConsoleRecorder console;
    // With no carrier to read it, the node must pass over the inner block itself. The switch after
    // it shows that the rest of the block is still read.
    TestNode* read = readNode("\nTestNode {\ntest_missing_carr {\nlength 1\n}\n"
                              "resImp_active True\n}\nnext");
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->getCarrier(), nullptr);
    // There is no carrier to ask for its class, so the note gives the keyword from the text.
    EXPECT_EQ(console.output, "Read error. Last Keyword was test_missing_carr\n");
    EXPECT_EQ(read->ownSwitchFlags(), Node::importerActive);
    EXPECT_STREQ(nodeFile.reader().peekKeyword(), "next");
    read->destroyNow();
}

TEST_F(NodeTest, NestedBlocksOlderKeywordsAndOverlongCountsAreRead) {
    TestNode* source = node("Source");
    TestNode* target = node("Target");
    NwArc* a = connect(source, target);
    NwArc* b = connect(source, target);
    // The switch stands inside a nested block and still reaches the node. The older keywords after
    // it leave no trace the test could find, and the count of a million is followed by only two
    // numbers.
    TestNode* read = readNode("\nTestNode {\ncantTransfer {\nresImp_active True\n}\nblockBegin 5"
                              "\nblocked_by_FlowCtrl False\ncan_transfer True\nblby 1f"
                              "\npre 1000000 2 1\n}\nnext");
    ASSERT_NE(read, nullptr);
    EXPECT_STREQ(nodeFile.reader().peekKeyword(), "next")
        << "the nested block's brace is not the node's";
    EXPECT_EQ(read->ownSwitchFlags(), Node::importerActive);
    EXPECT_EQ(read->importerSwitches(), Node::importerActive);
    ObjFileReader::registerSavedObject(a, 1);
    ObjFileReader::registerSavedObject(b, 2);
    read->relocate();
    ASSERT_EQ(read->predecessors().count(), 2) << "a count beyond the line reads what is there";
    EXPECT_EQ(read->predecessors().at(0), a);
    EXPECT_EQ(read->predecessors().at(1), b);
    // The switch was read as on, but only after loading is it known that no importer came with it.
    read->afterLoad(1);
    EXPECT_EQ(read->importerSwitches(), 0) << "a switch without its importer is cleared";
    read->resetLinks();
    read->destroyNow();
    EXPECT_EQ(NwArc::liveConnectorCount(), 2);
}

TEST_F(NodeTest, AFolderOfNodesIsWrittenReadIntoAnEmptyModelAndWrittenAlike) {
    NwObjFolder* models = folder(root, "Models");
    auto* station = new TestNode("Station");
    models->adopt(station, false);
    // Label, icon and rotation are set at the station alone, so the derived node has them only
    // through its origin.
    station->setLabel(u"Drill press", 1);
    IconTable::Icon waiting;
    waiting.name.assign("waiting");
    station->addIcon(waiting);
    station->setIcon(1);
    station->setRotateAroundRefPoint(true, true);
    auto* derived = static_cast<TestNode*>(station->cloneObject(NwObj::modeDerive));
    models->adopt(derived, false);
    derived->setName("Drill", 1);

    KeywordTextFile file;
    std::string text = file.write([&](ObjFileWriter& writer) { models->writeTo(writer); });
    EXPECT_NE(text.find("Name \"Station\""), std::string::npos) << text;
    EXPECT_NE(text.find("useStd_Icon"), std::string::npos) << text;
    // The search starts at the derived node's name, so the station's own label, written before it,
    // is not found.
    EXPECT_EQ(text.find("Label", text.find("Name \"Drill\"")), std::string::npos)
        << "an inherited label is not written";

    ObjFileReader& reader = file.read();
    ClassFactory::Creator create = ClassFactory::find(reader.peekKeyword());
    ASSERT_NE(create, nullptr);
    reader.consumeKeyword();
    NwObj* read = create(NwObj::modeCopy);
    read->readFrom(reader);
    // Each object in the folder finds its links before afterLoad runs on the first one, as
    // afterLoad works with the objects the links lead to.
    read->visitWith([](NwObj* object) {
        object->relocate();
        return true;
    });
    // Phase 0 is finished for the whole folder before phase 1 starts on any object.
    for (int phase : {0, 1})
        read->visitWith([phase](NwObj* object) {
            object->afterLoad(phase);
            return true;
        });
    // The empty model the folder is read into.
    auto* model = new NwObjFolder("Basis", false);
    // The model owns what was read from here on, so destroying the model at the end takes the
    // folder and both nodes along.
    model->adopt(read, false);
    auto* readFolder = static_cast<NwObjFolder*>(read);
    ASSERT_EQ(readFolder->childCount(), 2);
    auto* readStation = static_cast<TestNode*>(readFolder->childAt(0));
    auto* readDerived = static_cast<TestNode*>(readFolder->childAt(1));
    // The origin must be the station just read, not the one the text was written from.
    EXPECT_EQ(readDerived->origin(), readStation);
    EXPECT_EQ(std::u16string(readDerived->label()), u"Drill press");
    EXPECT_STREQ(readStation->icons().currentIcon().name.getText(), "waiting");
    EXPECT_TRUE(readStation->iconFlags() & NwIcon::iconIsStateIcon);

    KeywordTextFile again;
    // Writing the folder again must give the same text to the letter, so a value that was lost,
    // added or reordered in reading shows here.
    EXPECT_EQ(again.write([&](ObjFileWriter& writer) { read->writeTo(writer); }), text);
    model->destroyNow();
}

} // namespace
