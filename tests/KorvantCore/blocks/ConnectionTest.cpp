/*
 * Checks how nodes, frames, interfaces and connectors join, move, take each other's place and
 * survive a save and reload of the model. Most tests connect through the "connect" member of a
 * connector class, which finds the frame the connector lies in, decides the kind of an undecided
 * interface and answers a refusal with an error number and text. Others go below it to NwArc and
 * ConnectionRules, where a refusal is a null or false result. An interface lies on the border of
 * its frame: from outside it stands for the frame, from inside it is a node like the others. The
 * second fixture writes interfaces as text and reads them back, comparing settings, seeds, waiting
 * units and the text itself.
 */
#include "KorvantBase/XQHRuntimeClass.h"
#include "KorvantCore/blocks/Drain.h"
#include "KorvantCore/blocks/FlowCtrl.h"
#include "KorvantCore/blocks/Interface.h"
#include "KorvantCore/blocks/NwSource.h"
#include "KorvantCore/blocks/Place.h"
#include "KorvantCore/carriers/MatCarrierSelection.h"
#include "KorvantCore/displays/IconTable.h"
#include "KorvantCore/events/ObjectSeed.h"
#include "KorvantCore/events/RandomStream.h"
#include "KorvantCore/frames/ConnectionRules.h"
#include "KorvantCore/frames/FrameWindows.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/frames/NwArc.h"
#include "KorvantCore/objects/ObjCommand.h"
#include "KorvantCore/objects/ObjectDialogWindows.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/MemberRow.h"
#include "KorvantCore/registry/ZYQ_TableString.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/units/Piece.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/frames/RecordingWindows.h"
#include "tests/KorvantCore/objects/NodeTestClasses.h"
#include "tests/KorvantCore/objects/NwObjRequest.h"
#include "tests/support/KeywordTextFile.h"
#include "tests/support/RecordingDialogs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

// Classes of the rules that are not built yet, by their class records alone.
XQHRuntimeClass tankClass = {&Node::myXQHRuntimeClass, 0, 0, "TestTank", 0};
XQHRuntimeClass pipeClass = {&Node::myXQHRuntimeClass, 0, 0, "TestPipe", 0};
XQHRuntimeClass portionerClass = {&Node::myXQHRuntimeClass, 0, 0, "TestPortioner", 0};
XQHRuntimeClass dePortionerClass = {&Node::myXQHRuntimeClass, 0, 0, "TestDePortioner", 0};
XQHRuntimeClass footPathClass = {&Node::myXQHRuntimeClass, 0, 0, "TestFootPath", 0};
XQHRuntimeClass brokerClass = {&Node::myXQHRuntimeClass, 0, 0, "TestBroker", 0};

// The context menu's "sort successors" on the node.
void sortSuccessors(NwObj& node) {
    ObjCommand command;
    command.kind = 34432;
    node.executeCommand(command);
}

// Gives the tests a connector class adopted by the root and a sub-frame "Cell" inside the model's
// frame. Nodes put into frame therefore lie outside the cell and nodes put into cell lie inside
// it, which decides how an interface of the cell may be used.
class ConnectionTest : public ModelTest {
protected:
    void SetUp() override {
        // The base class sets up first, because the steps below already use its root and place the
        // cell in the model.
        ModelTest::SetUp();
        connector = new NwArc(nullptr, NwObj::modeDerive);
        connector->setName("Connector", 4);
        ASSERT_TRUE(root->adopt(connector, false));
        cell = new Network(nullptr, NwObj::modeDerive);
        place(cell, "Cell");
    }

    // The interface comes out undecided; a test that needs a fixed kind calls makeExit or
    // makeEntrance on it afterwards. The check inside is an EXPECT, since ASSERT works only in
    // functions returning void, so the pointer is returned even when the insertion failed.
    Interface* interfaceIn(Network* frame, const char* name) {
        auto* made = new Interface(nullptr, NwObj::modeDerive);
        made->setName(name, 4);
        EXPECT_TRUE(frame->insertChild(made, false)) << name;
        return made;
    }
    TestNode* nodeIn(Network* frame, const char* name) {
        auto* made = new TestNode(name);
        EXPECT_TRUE(frame->insertChild(made, false)) << name;
        return made;
    }
    // Calls "connect" on the connector class.
    NwArc* connectByMember(NwObj* start, NwObj* end, std::uint32_t expectedError = 0) {
        // The call itself must succeed even when the connection is refused; the refusal shows in
        // the error number. A null result does not imply an error: with a source as the end, the
        // tests below get null and error 0. Passing expectedError therefore checks the reason, and
        // the caller still has to check the pointer.
        NwObjRequest request("connect");
        EXPECT_TRUE(request.object(start).object(end).call(*connector));
        EXPECT_EQ(request.error(), expectedError) << request.errorText();
        lastError = request.errorText();
        NwObj* made = request.result().getObjectIfObject();
        // The result is cast only after the class check, so an answer that is another kind of
        // object counts as no connector.
        return made && made->isKindOf(NwArc::Class()) ? static_cast<NwArc*>(made) : nullptr;
    }

    NwArc* connector = nullptr;
    Network* cell = nullptr;
    std::string lastError;
};

// The rules look at the class records and their groups, so records without working classes behind
// them are enough here. TestNode and Drain join no group in this test and stand for ordinary
// material flow.
TEST_F(ConnectionTest, ClassesJoinOnlyTheirOwnKindOfFlow) {
    // Groups are bits that add up: the tank can feed a pipe (fluidSource), be fed by one
    // (pipeTarget) and refuses ordinary nodes (noMaterialTarget). The class called
    // dePortionerClass has fluidSource alone, so a station may lead into it but a pipe may not.
    const struct {
        XQHRuntimeClass* record;
        std::uint32_t groups;
    } joins[] = {
        {&tankClass, ConnectionRules::fluidSource | ConnectionRules::pipeTarget |
                         ConnectionRules::noMaterialTarget | ConnectionRules::verticalEntry},
        {&pipeClass,
         ConnectionRules::pipe | ConnectionRules::pipeTarget | ConnectionRules::noMaterialTarget},
        {&portionerClass, ConnectionRules::pipeTarget | ConnectionRules::noMaterialTarget},
        {&dePortionerClass, ConnectionRules::fluidSource},
        {&footPathClass, ConnectionRules::workerPath | ConnectionRules::twoWay},
        {&brokerClass, ConnectionRules::broker},
    };
    // Joining comes before the cases, because a class in no group follows the rules of ordinary
    // nodes.
    for (const auto& join : joins)
        ConnectionRules::join(join.record, join.groups);
    // The station is a class record too, taken from TestNode, so that the table can compare
    // records throughout.
    const XQHRuntimeClass* station = &TestNode::myXQHRuntimeClass;
    const struct {
        const XQHRuntimeClass* source;
        const XQHRuntimeClass* target;
        bool compatible;
    } cases[] = {
        {&pipeClass, &tankClass, true},         {&tankClass, &pipeClass, true},
        {&pipeClass, &pipeClass, true},         {&pipeClass, Drain::Class(), false},
        {&pipeClass, &dePortionerClass, false}, {station, &tankClass, false},
        {station, &portionerClass, false},      {station, &pipeClass, false},
        {station, &dePortionerClass, true},     {station, Drain::Class(), true},
        {&footPathClass, &footPathClass, true}, {&footPathClass, station, false},
        {station, &footPathClass, false},       {&brokerClass, &brokerClass, true},
        {&brokerClass, station, false},         {station, &brokerClass, false},
    };
    // The direction matters: a station to the pipe is refused for the pipe's noMaterialTarget, and
    // the pipe to a drain because the drain is no pipeTarget. Foot paths and brokers accept their
    // own group and refuse the station both ways.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.source->name) + " -> " + c.target->name);
        EXPECT_EQ(ConnectionRules::areClassesCompatible(c.source, c.target), c.compatible);
    }
    // This node is in no frame; the questions about turned ends are answered from the node alone,
    // and a missing node allows no vertical entry.
    TestNode plain("Plain");
    EXPECT_FALSE(ConnectionRules::isFlippedAllowed(&plain));
    EXPECT_FALSE(ConnectionRules::isVerticalEntryAllowed(nullptr));
    // The groups are kept outside this test, so the records leave them again; otherwise they would
    // still hold for whatever runs later in the same process. The check after it takes a pair that
    // was refused above, station to pipe, and finds it allowed once the pipe has no group.
    for (const auto& join : joins)
        ConnectionRules::leave(join.record);
    EXPECT_TRUE(ConnectionRules::areClassesCompatible(station, &pipeClass)) << "left the groups";
}

// The sides given to "connect" turn the connector's ends; a side that no integer holds is the
// lowest one, an even side below them all, which turns neither end.
TEST_F(ConnectionTest, SidesBeyondEveryIntegerTurnNeitherEnd) {
    // The four flags cover both ends, two for each, and mask out whatever other flags a new
    // connector carries.
    constexpr std::uint32_t endFlags =
        NwArc::flipPred | NwArc::flipSucc | NwArc::predVertical | NwArc::succVertical;
    // In the first row 3.5 and 1.5 lose their fractions and give the odd sides 3 and 1, which set
    // all four flags. The value 4294967297 is 2 to the power of 32 plus 1: cut to 32 bits it would
    // become side 1 and turn the end, so the expected 0 shows that it is not wrapped.
    const struct {
        double start;
        double end;
        std::uint32_t flags;
    } cases[] = {{3.5, 1.5, endFlags},
                 {1e300, -1e300, 0},
                 {HUGE_VAL, -HUGE_VAL, 0},
                 {std::nan(""), 4294967297.0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.start) + " " + std::to_string(c.end));
        auto* from = add<Place>("From");
        auto* to = add<Place>("To");
        NwObjRequest request("connect");
        EXPECT_TRUE(request.object(from).object(to).real(c.start).real(c.end).call(*connector));
        NwObj* made = request.result().getObjectIfObject();
        ASSERT_TRUE(made && made->isKindOf(NwArc::Class())) << request.errorText();
        EXPECT_EQ(static_cast<NwArc*>(made)->flags() & endFlags, c.flags);
        // The next round adds places named From and To again, so both go before it starts.
        from->destroyNow();
        to->destroyNow();
    }
}

// canConnect answers without making a connector or changing an interface, so the same objects
// serve all rows. It is more lenient than "connect": a frame is allowed here as either end, since
// one of its interfaces can still be chosen later, whereas "connect" refuses the frame itself with
// 8891.
TEST_F(ConnectionTest, EndsAreRefusedByClassAndInterfacesByKind) {
    TestNode* station = nodeIn(frame, "Station");
    TestNode* other = nodeIn(frame, "Other");
    auto* drain = add<Drain>("Drain");
    auto* source = add<NwSource>("Source");
    auto* unit = new Piece(nullptr, NwObj::modeDerive);
    ASSERT_TRUE(root->adopt(unit, false));
    Interface* exit = interfaceIn(cell, "Out");
    ASSERT_TRUE(exit->makeExit(false));
    Interface* entrance = interfaceIn(cell, "In");
    ASSERT_TRUE(entrance->makeEntrance(false));
    Interface* undecided = interfaceIn(cell, "Open");
    // A decided interface is judged here as a node used from inside its frame: an entrance leads
    // inwards and so cannot be an end, an exit leads outwards and so cannot be a start. The
    // undecided one is still free to take either role.
    const struct {
        const char* name;
        NwObj* source;
        NwObj* target;
        bool allowed;
    } cases[] = {
        {"station to station", station, other, true},
        {"drain as start", drain, station, false},
        {"unit as start", unit, station, false},
        {"unit as end", station, unit, false},
        {"source as end", station, source, false},
        {"source to drain", source, drain, true},
        {"exit interface as start", exit, station, false},
        {"entrance as end", station, entrance, false},
        {"undecided both ways", undecided, station, true},
        {"frame as start", cell, station, true},
        {"frame as end", station, cell, true},
        {"no end", station, nullptr, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(NwArc::canConnect(c.source, c.target), c.allowed);
    }
    // The same inside view: a connector may start at an entrance and lead on into the cell, but
    // not at an exit, where the way inside the cell ends.
    EXPECT_TRUE(NwArc::canStartConnector(entrance));
    EXPECT_FALSE(NwArc::canStartConnector(exit));
}

// Follows one interface through its life: undecided, entrance by the first connector from outside,
// still entrance while a connector inside hangs on it, and undecided again when the last one is
// gone.
TEST_F(ConnectionTest, ConnectingDecidesTheKindOfAnInterfaceAndItsImage) {
    Interface* gate = interfaceIn(cell, "Gate");
    // The gate gets a picture named "connected" but none named "entrance", so that the state and
    // the picture shown for it differ and the fallback can be seen.
    IconTable::Icon connected;
    connected.name.assign("connected");
    gate->addIcon(connected);
    // A new interface starts with side 4, distance 50 and room for a single external connection.
    // The later tests rely on these defaults, for instance on the second connection being refused.
    EXPECT_EQ(gate->kind(), Interface::undecided);
    EXPECT_STREQ(gate->stateImage(), "unconnected");
    EXPECT_EQ(gate->side(), 4);
    EXPECT_EQ(gate->dist(), 50);
    EXPECT_EQ(gate->maxConnections(), 1);

    TestNode* station = nodeIn(frame, "Station");
    // The start lies outside and the gate inside the cell, so the connector belongs to the outer
    // frame. It has two successors in a sense: succNode is the gate it really reaches,
    // drawSuccNode the cell it is drawn to.
    NwArc* outer = connectByMember(station, gate);
    ASSERT_NE(outer, nullptr);
    EXPECT_EQ(outer->location(), frame);
    EXPECT_EQ(gate->kind(), Interface::entrance);
    EXPECT_STREQ(gate->stateImage(), "entrance");
    EXPECT_STREQ(gate->icons().currentIcon().name.getText(), "connected")
        << "an icon without the entrance image shows the connected one";
    EXPECT_EQ(outer->drawSuccNode(), cell);
    EXPECT_EQ(outer->succNode(), gate);
    EXPECT_EQ(cell->indexOfPredecessorArc(outer), 1) << "the frame lists the outer connector";

    // With a maximum of 1 and one connector from Station, the next one from outside is refused
    // with 8575.
    TestNode* second = nodeIn(frame, "Second");
    EXPECT_EQ(connectByMember(second, gate, 8575), nullptr);
    EXPECT_EQ(lastError,
              "The maximum number of external connections for the interface 'Gate' is exceeded.");

    // The connector inside does not count against the maximum of external connections, which is
    // already used up here. Seen from it, the real predecessor is Station, found through the gate.
    TestNode* inside = nodeIn(cell, "Inside");
    NwArc* inner = connectByMember(gate, inside);
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->location(), cell);
    EXPECT_EQ(inner->getRealPredecessor(), station);

    // The order of removal is the point: without the outer connector the gate keeps its kind,
    // because the inner one still starts there, and just its image falls back to the unconnected
    // entrance. Removing the inner one as well frees the kind.
    outer->destroyNow();
    EXPECT_EQ(gate->kind(), Interface::entrance);
    EXPECT_STREQ(gate->stateImage(), "unconnectedEntrance");
    EXPECT_EQ(cell->predecessors().count(), 0);
    inner->destroyNow();
    EXPECT_EQ(gate->kind(), Interface::undecided);
    EXPECT_STREQ(gate->stateImage(), "unconnected");
}

// The mirror case of the entrance: a connector from an interface to a node outside makes the
// interface an exit, and the frame lists it among its successors.
TEST_F(ConnectionTest, AConnectorLeavingASubFrameStartsAtItsInterface) {
    Interface* gate = interfaceIn(cell, "Gate");
    TestNode* beside = nodeIn(frame, "Beside");
    NwArc* arc = connectByMember(gate, beside);
    ASSERT_NE(arc, nullptr);
    EXPECT_EQ(gate->kind(), Interface::exit);
    EXPECT_EQ(cell->indexOfSuccessorArc(arc), 1);
    // The connector's member "pred" answers with the frame, as the connector is drawn, while
    // "PredInterface" names the interface behind it. Scripts need both to tell which way out of
    // the frame is meant.
    NwObjRequest pred("pred");
    pred.call(*arc);
    EXPECT_EQ(pred.result().getObjectIfObject(), cell);
    NwObjRequest predInterface("PredInterface");
    predInterface.call(*arc);
    EXPECT_EQ(predInterface.result().getObjectIfObject(), gate);
}

// The kind wanted from an interface depends on where the other end lies. As a start for Inside it
// must be an entrance (8894 otherwise), as a start for Station outside it must be an exit (8895);
// as an end the same holds the other way round (8201 and 8200).
TEST_F(ConnectionTest, ConnectRefusesFramesForeignHierarchiesAndInterfacesOfTheWrongKind) {
    TestNode* station = nodeIn(frame, "Station");
    TestNode* inside = nodeIn(cell, "Inside");
    Interface* exit = interfaceIn(cell, "Out");
    ASSERT_TRUE(exit->makeExit(false));
    Interface* entrance = interfaceIn(cell, "In");
    ASSERT_TRUE(entrance->makeEntrance(false));
    const struct {
        const char* name;
        NwObj* start;
        NwObj* end;
        std::uint32_t error;
        const char* text;
    } cases[] = {
        {"a frame as start", cell, station, 8891,
         "When connecting a frame, specify an interface inside the frame instead of the frame "
         "itself."},
        {"a frame as end", station, cell, 8891, nullptr},
        {"ends in different frames", station, inside, 8193,
         "Station and Inside are in incompatible hierarchies."},
        {"an exit used inside as start", exit, inside, 8894,
         "The source interface 'Out' must be an entry."},
        {"an entrance used inside as end", inside, entrance, 8201,
         "The destination interface 'In' must be an exit."},
        {"an entrance as source interface", entrance, station, 8895,
         "The source interface 'In' must be an exit."},
        {"an exit as target interface", station, exit, 8200,
         "The destination interface 'Out' must be an entry."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(connectByMember(c.start, c.end, c.error), nullptr);
        // A row without a text has its error number checked and nothing more, as the row before it
        // already covers the wording.
        if (c.text) {
            EXPECT_EQ(lastError, c.text);
        }
    }
    // The three children are Inside, Out and In. A connector joining two of them would lie in the
    // cell and be a fourth.
    EXPECT_EQ(cell->childCount(), 3) << "no connector was made";
}

// Connecting decides the kind of an undecided interface, so an attempt that fails later must leave
// it undecided. Otherwise the gate would stay an exit or entrance without a connector to justify
// it, and refuse the next, fitting connection.
TEST_F(ConnectionTest, ARefusedConnectionLeavesTheInterfacesAsTheyWere) {
    Interface* gate = interfaceIn(cell, "Gate");
    auto* source = add<NwSource>("Source");
    EXPECT_EQ(connectByMember(gate, source), nullptr);
    EXPECT_EQ(gate->kind(), Interface::undecided) << "a source cannot be the end";
    EXPECT_STREQ(gate->stateImage(), "unconnected");

    // The same refusal from the other side of the border: with the end inside the cell the gate
    // would have become an entrance instead of an exit.
    auto* innerSource = new NwSource(nullptr, NwObj::modeDerive);
    innerSource->setName("InnerSource", 4);
    ASSERT_TRUE(cell->insertChild(innerSource, false));
    EXPECT_EQ(connectByMember(gate, innerSource), nullptr);
    EXPECT_EQ(gate->kind(), Interface::undecided) << "used inside, still refused";

    // The way below "connect": the frame is given as the start and the gate separately as the
    // interface it leaves through. This path must leave the kind alone too.
    EXPECT_EQ(NwArc::createConnector(cell, source, gate, nullptr, 0, connector, NwObj::modeDerive,
                                     nullptr, false),
              nullptr);
    EXPECT_EQ(gate->kind(), Interface::undecided);
}

// Two connectors are duplicates when they lead from the same node to the same node, whether
// directly or through the interfaces of a frame.
TEST_F(ConnectionTest, ASecondConnectorBetweenTheSameNodesIsRefused) {
    TestNode* a = nodeIn(frame, "A");
    TestNode* b = nodeIn(frame, "B");
    ASSERT_NE(connectByMember(a, b), nullptr);
    EXPECT_EQ(connectByMember(a, b, 8986), nullptr);
    EXPECT_EQ(lastError, "A connector from 'A' to 'B' already exists.");
    EXPECT_EQ(a->successors().count(), 1) << "the refused connector is gone";

    // createConnector is asked with refuseDuplicates here; the refusal is a null result, and A
    // must still have its one successor.
    EXPECT_EQ(NwArc::createConnector(a, b, nullptr, nullptr, NwArc::refuseDuplicates, connector,
                                     NwObj::modeDerive, nullptr, false),
              nullptr);
    EXPECT_EQ(a->successors().count(), 1);

    // Through a frame: the second way in reaches the same node.
    Interface* gate = interfaceIn(cell, "Gate");
    // The way from A through Gate to Inside stands first. Second may be joined to Inside, since
    // nothing leads into Second yet; the connector from A to Second would complete a second way
    // from A to Inside and is refused with 8828, which names the real ends and not the interface.
    TestNode* inside = nodeIn(cell, "Inside");
    ASSERT_NE(connectByMember(a, gate), nullptr);
    ASSERT_NE(connectByMember(gate, inside), nullptr);
    Interface* second = interfaceIn(cell, "Second");
    ASSERT_NE(connectByMember(second, inside), nullptr);
    EXPECT_EQ(connectByMember(a, second, 8828), nullptr);
    EXPECT_EQ(lastError, "The connector cannot be created, because there is already a "
                         "connection from 'A' to 'Inside'.");
}

// The third argument tells the direction wanted, true for a way out of the frame and false for a
// way in; the last one tells whether a failure is reported on the console. An empty cell has
// nothing to offer.
TEST_F(ConnectionTest, FramesOfferInterfacesOfTheWantedKindWithRoom) {
    EXPECT_EQ(NwArc::chooseFrameInterface(*cell, nullptr, false, nullptr, true), nullptr);
    EXPECT_NE(console.output.find("The frame does not have a suitable interface."),
              std::string::npos);
    // A decided interface is offered for its own direction alone: the exit is no answer to the
    // search for an entrance, but the single answer to the search for an exit.
    Interface* out = interfaceIn(cell, "Out");
    ASSERT_TRUE(out->makeExit(false));
    EXPECT_EQ(NwArc::chooseFrameInterface(*cell, nullptr, false, nullptr, false), nullptr);
    EXPECT_EQ(NwArc::chooseFrameInterface(*cell, nullptr, true, nullptr, false), out);

    TestNode* beside = nodeIn(frame, "Beside");
    ASSERT_NE(connectByMember(out, beside), nullptr);
    // The earlier message is cleared, so that the search below finds the new one. Out is now an
    // exit with its one connection used, which gives another text than a frame without a suitable
    // interface.
    console.output.clear();
    EXPECT_EQ(NwArc::chooseFrameInterface(*cell, nullptr, true, nullptr, true), nullptr);
    EXPECT_NE(console.output.find("The maximum number of connections has already been reached."),
              std::string::npos);

    // A sole undecided candidate is taken without asking and becomes an entrance by that choice,
    // before a connector exists.
    Interface* open = interfaceIn(cell, "Open");
    EXPECT_EQ(NwArc::chooseFrameInterface(*cell, nullptr, false, nullptr, false), open);
    EXPECT_EQ(open->kind(), Interface::entrance) << "the chosen interface takes the kind";
    // Now there are three candidates with room: Open, already an entrance, and two undecided ones.
    // Without a report the function does not pick one of them by itself.
    interfaceIn(cell, "Another");
    interfaceIn(cell, "AThird");
    EXPECT_EQ(NwArc::chooseFrameInterface(*cell, nullptr, false, nullptr, false), nullptr)
        << "several candidates are the user's to choose from";
}

// With several interfaces the decision goes to the installed windows. What the test checks is the
// wording of the lines offered, how the answer is turned back into an interface, and that a
// cancelled choice changes no kind.
TEST_F(ConnectionTest, SeveralInterfacesAreOfferedToTheUserWithTheirConnections) {
    Interface* out = interfaceIn(cell, "Out");
    out->setLabel(u"Line end", 1);
    ASSERT_TRUE(out->makeExit(false));
    ASSERT_NE(connectByMember(out, nodeIn(frame, "Beside")), nullptr);
    // A maximum of -1 means unlimited and is shown with the infinity sign; Spare has a limit of 3,
    // so the lines show both forms.
    Interface* wide = interfaceIn(cell, "Wide");
    wide->setMaxConnections(-1);
    Interface* spare = interfaceIn(cell, "Spare");
    spare->setMaxConnections(3);

    // Without windows nobody chooses.
    EXPECT_EQ(NwArc::chooseFrameInterface(*cell, nullptr, true, nullptr, true), nullptr);
    // The recording stands in for the windows: it keeps the lines of each question and answers
    // with interfaceAnswer.
    RecordingWindows windows;
    FrameWindows::install(&windows);
    EXPECT_EQ(NwArc::chooseFrameInterface(*cell, nullptr, true, nullptr, true), nullptr)
        << "cancelled";
    ASSERT_EQ(windows.interfaceQuestions.size(), 1u);
    // Each line ends with the connections in use and the maximum. The connected interface is
    // marked with a star, and one with a label shows the label first and its name in brackets. Out
    // is listed although its 1 of 1 is used up.
    EXPECT_EQ(windows.interfaceQuestions[0],
              (std::vector<std::u16string>{u"* Line end (Out) [1/1]", u"  Wide [0/\u221e]",
                                           u"  Spare [0/3]"}));
    EXPECT_EQ(wide->kind(), Interface::undecided);

    struct Case {
        std::int32_t line;
        Interface* chosen;
    };
    // Answers count the offered lines from 0: Out is 0, Wide 1, Spare 2. So 2 gives Spare and 1
    // gives Wide, while -1 and 3 lie outside the list and choose nothing. Spare stays in the list
    // after its choice, because as an exit with room it still fits.
    const Case cases[] = {{2, spare}, {1, wide}, {-1, nullptr}, {3, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        windows.interfaceAnswer = c.line;
        EXPECT_EQ(NwArc::chooseFrameInterface(*cell, nullptr, true, nullptr, true), c.chosen);
        if (c.chosen)
            EXPECT_EQ(c.chosen->kind(), Interface::exit) << "the chosen interface takes the kind";
    }
    // Without a report the choice is not asked for.
    const std::size_t asked = windows.interfaceQuestions.size();
    EXPECT_EQ(NwArc::chooseFrameInterface(*cell, nullptr, true, nullptr, false), nullptr);
    // The number of questions is compared and not just the null result, since a cancelled question
    // would give null too.
    EXPECT_EQ(windows.interfaceQuestions.size(), asked);
}

// Runs the command as the context menu does, with a recording in place of the dialog: first
// cancelled, then with an order.
TEST_F(ConnectionTest, SuccessorsAreReorderedInTheOrderTheUserGives) {
    TestNode* from = nodeIn(frame, "From");
    // The connectors are kept in the order they were made, which is also the order of the
    // successors before sorting.
    std::vector<NwArc*> arcs;
    for (const char* name : {"First", "Second", "Third"})
        arcs.push_back(connectByMember(from, nodeIn(frame, name)));
    ASSERT_EQ(from->successors().count(), 3);
    auto successorOrder = [from] {
        return std::vector<NwArc*>(from->successors().begin(), from->successors().end());
    };

    RecordingDialogs dialogs;
    // The recording lives on this function's stack, so the windows installed before are remembered
    // and put back at the end; the installed pointer must not outlive it.
    ObjectDialogWindows* previous = ObjectDialogWindows::installed();
    ObjectDialogWindows::install(&dialogs);
    sortSuccessors(*from);
    ASSERT_EQ(dialogs.successorNames.size(), 1u);
    EXPECT_EQ(dialogs.successorNames[0],
              (std::vector<std::u16string>{u"First", u"Second", u"Third"}));
    EXPECT_EQ(successorOrder(), arcs) << "cancelled";

    // The order lists the old numbers, counted from 1, by their new position. With 3, 1, 2 the
    // third connector comes first, followed by the former first and second, which are arcs[2],
    // arcs[0] and arcs[1].
    dialogs.successorOrder = std::vector<std::int32_t>{3, 1, 2};
    sortSuccessors(*from);
    EXPECT_EQ(successorOrder(), (std::vector<NwArc*>{arcs[2], arcs[0], arcs[1]}));

    // A node without successors asks nothing.
    sortSuccessors(*nodeIn(frame, "Alone"));
    // Two questions in all, the cancelled one and the sorted one; the node without successors
    // added none.
    EXPECT_EQ(dialogs.successorNames.size(), 2u);
    ObjectDialogWindows::install(previous);
}

// An order is accepted when it names each successor exactly once by its number from 1. A refused
// one must leave the list untouched, not partly moved.
TEST_F(ConnectionTest, AnOrderThatIsNoReorderingOfEverySuccessorChangesNothing) {
    TestNode* from = nodeIn(frame, "From");
    NwArc* first = connectByMember(from, nodeIn(frame, "First"));
    NwArc* second = connectByMember(from, nodeIn(frame, "Second"));
    // With two successors the rows are in turn empty, too short, a number twice, a number below 1,
    // a number above 2, and one number too many.
    const std::vector<std::vector<std::int32_t>> refused = {{},     {1},    {1, 1},
                                                            {0, 1}, {2, 3}, {1, 2, 3}};
    for (const std::vector<std::int32_t>& order : refused) {
        EXPECT_FALSE(from->reorderSuccessors(order)) << ::testing::PrintToString(order);
        EXPECT_EQ(from->successors().at(0), first);
        EXPECT_EQ(from->successors().at(1), second);
    }
    EXPECT_TRUE(from->reorderSuccessors({2, 1}));
    EXPECT_EQ(from->successors().at(0), second);
    EXPECT_EQ(from->successors().at(1), first);
    // A capacity of 0 means that the list has no storage of its own on the heap; reordering must
    // not move a short list there.
    EXPECT_EQ(from->successors().capacity(), 0u) << "two connectors stay inline";
}

// An interface that takes over the connectors of an object in the frame becomes an entrance
// when connectors from outside come with them.
TEST_F(ConnectionTest, AnInterfaceTakingOverConnectorsFromOutsideBecomesAnEntrance) {
    TestNode* station = nodeIn(frame, "Station");
    TestNode* replaced = nodeIn(cell, "Replaced");
    TestNode* inside = nodeIn(cell, "Inside");
    // "connect" would refuse these ends, as Station and Replaced lie in different frames and no
    // interface is between them. The connector is therefore made by hand: its ends are set, it is
    // entered in both nodes' lists, and then it goes into the outer frame.
    auto* outer = new NwArc(nullptr, NwObj::modeDerive);
    outer->setEnds(station, replaced);
    outer->attachToNodes();
    ASSERT_TRUE(frame->insertChild(outer, false));
    ASSERT_NE(connectByMember(replaced, inside), nullptr);
    Interface* gate = interfaceIn(cell, "Gate");

    // One call moves both connectors of the replaced node: the one from outside now ends at the
    // gate and is drawn to the cell, the one inside starts at the gate. Replaced is left without
    // connectors, and the way from Station to Inside runs through the gate.
    gate->connectorsChanged(*replaced);
    EXPECT_EQ(gate->kind(), Interface::entrance);
    EXPECT_STREQ(gate->stateImage(), "entrance");
    EXPECT_EQ(outer->succNode(), gate);
    EXPECT_EQ(outer->drawSuccNode(), cell);
    EXPECT_EQ(cell->indexOfPredecessorArc(outer), 1);
    EXPECT_TRUE(replaced->predecessors().empty());
    EXPECT_TRUE(replaced->successors().empty());
    EXPECT_EQ(gate->getSuccessor(0, nullptr), inside);
    EXPECT_EQ(inside->getPredecessor(1), station);
}

// One end of a connector moves to another node; refused by the nodes it stays as it was.
TEST_F(ConnectionTest, AnEndMovesToAnotherNodeAndStaysWhereItWasWhenRefused) {
    TestNode* a = nodeIn(frame, "A");
    TestNode* b = nodeIn(frame, "B");
    TestNode* c = nodeIn(frame, "C");
    TestNode* d = nodeIn(frame, "D");
    NwArc* ab = connectByMember(a, b);
    NwArc* cb = connectByMember(c, b);
    ASSERT_NE(ab, nullptr);
    ASSERT_NE(cb, nullptr);

    EXPECT_TRUE(ab->reconnectSucc(d, d, false, false, -1));
    EXPECT_EQ(ab->succNode(), d);
    EXPECT_EQ(ab->drawSuccNode(), d);
    // indexOf counts from 1 and gives 0 for a connector that is not in the list, so B has lost the
    // connector and D has it as its first.
    EXPECT_EQ(b->predecessors().indexOf(ab), 0);
    EXPECT_EQ(d->predecessors().indexOf(ab), 1);

    // A and B can be joined again, because the first connector now leads to D. The new one is B's
    // second entry, behind the one from C.
    NwArc* again = connectByMember(a, b);
    ASSERT_NE(again, nullptr);
    // D already has a connector from A, so the move would make a duplicate. The call asks for a
    // turned and vertical end as well, and the checks below show that neither flag is left behind
    // and that the connector keeps its entry number 2 at B.
    EXPECT_FALSE(again->reconnectSucc(d, d, true, true, 1)) << "a connector from A to D exists";
    EXPECT_EQ(again->succNode(), b);
    EXPECT_EQ(again->drawSuccNode(), b);
    EXPECT_FALSE(again->hasFlag(NwArc::flipSucc));
    EXPECT_FALSE(again->hasFlag(NwArc::succVertical));
    EXPECT_EQ(d->predecessors().count(), 1);
    EXPECT_EQ(b->predecessors().indexOf(again), 2);

    // Moving the start takes the connector out of C's successors and into D's, while B's list is
    // not touched.
    EXPECT_TRUE(cb->reconnectPred(d, d, false, false, -1));
    EXPECT_EQ(c->successors().count(), 0);
    EXPECT_EQ(d->successors().indexOf(cb), 1);
    EXPECT_EQ(b->predecessors().indexOf(cb), 1) << "the target keeps its entry number";

    // moveToEntryIndex counts from 0, unlike indexOf: index 0 becomes entry number 1, and the
    // connector from C slides to number 2.
    again->moveToEntryIndex(0);
    EXPECT_EQ(b->predecessors().indexOf(again), 1);
    EXPECT_EQ(b->predecessors().indexOf(cb), 2);
}

// Connectors of frames derived from a frame class follow a re-attachment in the class; one
// without a counterpart of the new end is deleted.
TEST_F(ConnectionTest, DerivedConnectorsFollowTheReattachmentInTheirFrames) {
    // The class has X and Z both leading into Y. Since the class is built completely before the
    // frame is derived, the derived frame gets its own nodes and connectors, each connector with
    // its counterpart in the class as origin.
    auto* cellClass = new Network(nullptr, NwObj::modeDerive);
    cellClass->setName("CellClass", 4);
    ASSERT_TRUE(root->adopt(cellClass, false));
    TestNode* x = nodeIn(cellClass, "X");
    TestNode* y = nodeIn(cellClass, "Y");
    TestNode* z = nodeIn(cellClass, "Z");
    NwArc* xy = connectByMember(x, y);
    NwArc* zy = connectByMember(z, y);
    ASSERT_NE(xy, nullptr);
    ASSERT_NE(zy, nullptr);
    // This cell is the derived frame and hides the fixture's member of the same name for the rest
    // of the test.
    auto* cell = static_cast<Network*>(NwObj::cloneAndRepair(cellClass, NwObj::modeDerive));
    place(cell, "Cell");
    auto* derivedY = static_cast<BaseNode*>(cell->findChild("Y"));
    auto* derivedZ = static_cast<BaseNode*>(cell->findChild("Z"));
    ASSERT_NE(derivedY, nullptr);
    ASSERT_EQ(derivedY->predecessors().count(), 2);
    NwArc* derivedXY = derivedY->predecessors().at(0);
    // The connector found in the derived frame must come from the class connector that is moved
    // below; otherwise the checks would watch the wrong one.
    ASSERT_EQ(derivedXY->origin(), xy);

    // The entry order belongs to what a derived frame takes over: putting Z's connector first at
    // the class's Y moves the derived X connector to number 2 as well.
    zy->moveToEntryIndex(0);
    EXPECT_EQ(y->predecessors().indexOf(zy), 1);
    EXPECT_EQ(derivedY->predecessors().indexOf(derivedXY), 2) << "the derived target follows";

    // A re-attachment takes two calls. The derived connectors are moved first, while the class
    // connector still has its old end, and then the class connector itself. Each derived one goes
    // to the counterpart in its own frame, here the derived Z and not the class's Z.
    xy->reconnectSuccInDerived(z, z, false, false, -1);
    ASSERT_TRUE(xy->reconnectSucc(z, z, false, false, -1));
    EXPECT_EQ(derivedXY->succNode(), derivedZ);
    EXPECT_EQ(derivedY->predecessors().count(), 1);

    // A node added to the class appears in the derived frame too.
    TestNode* added = nodeIn(cellClass, "Added");
    zy->reconnectSuccInDerived(added, added, false, false, -1);
    ASSERT_TRUE(zy->reconnectSucc(added, added, false, false, -1));
    EXPECT_EQ(derivedY->predecessors().count(), 0);
    ASSERT_NE(cell->findChild("Added"), nullptr);
    EXPECT_EQ(static_cast<BaseNode*>(cell->findChild("Added"))->predecessors().count(), 1);

    // Without the counterpart of the new end the derived connector goes.
    cell->findChild("Y")->destroyNow();
    // The count is taken after the derived Y is gone and before the move, so the difference of one
    // is the derived connector alone. The class connector survives and leads to Y again.
    const std::int64_t before = NwArc::liveConnectorCount();
    zy->reconnectSuccInDerived(y, y, false, false, -1);
    ASSERT_TRUE(zy->reconnectSucc(y, y, false, false, -1));
    EXPECT_EQ(NwArc::liveConnectorCount(), before - 1) << "no counterpart in the derived frame";
    EXPECT_EQ(static_cast<BaseNode*>(cell->findChild("Added"))->predecessors().count(), 0);
}

} // namespace

namespace {

// Whether an object may take the place of a node, a connector or an interface: connectors and
// interfaces only by their own class, nodes by what their neighbours accept.
TEST_F(ConnectionTest, APlaceGoesOnlyToAnObjectOfItsKindThatItsNeighboursAccept) {
    // Station stands between a source and Next, so a replacement has to accept a connector coming
    // in and one going out. Lone has no connectors and shows that the class of the replacement
    // alone is no reason to refuse.
    auto* source = add<NwSource>("Source");
    auto* station = add<Place>("Station");
    auto* next = add<Place>("Next");
    auto* lone = add<Place>("Lone");
    ASSERT_NE(connect(source, station), nullptr);
    NwArc* arc = connect(station, next);
    ASSERT_NE(arc, nullptr);
    auto* placeKind = add<Place>("PlaceKind");
    auto* drainKind = add<Drain>("DrainKind");
    auto* sourceKind = add<NwSource>("SourceKind");
    Interface* entrance = interfaceIn(cell, "Entrance");
    ASSERT_TRUE(entrance->makeEntrance(false));
    Interface* gate = interfaceIn(cell, "Gate");
    struct Case {
        NwObj* place;
        NwObj* inserted;
        std::uint32_t message; // 0: allowed
    };
    // The message differs by what is replaced: 9279 when the neighbours refuse, 8276 for a
    // connector and 8307 for an interface replaced by another kind, 8623 for an object put in its
    // own place.
    for (const Case& c : {
             Case{station, placeKind, 0},
             Case{station, drainKind, 9279},  // a drain cannot lead on to Next
             Case{station, sourceKind, 9279}, // nothing leads into a source
             Case{lone, drainKind, 0},        // no neighbour to refuse
             Case{station, entrance, 0},      // an interface counts as undecided
             Case{arc, connector, 0},
             Case{arc, placeKind, 8276},
             Case{arc, arc, 8623},
             Case{gate, placeKind, 8307},
             Case{gate, entrance, 0},
             Case{station, station, 8623},
         }) {
        SCOPED_TRACE(std::string(c.place->getName()) + " <- " + c.inserted->getName());
        TransientObject error;
        // The result and the error must agree: allowed leaves the error number at 0, refused sets
        // it.
        EXPECT_EQ(c.place->checkCanInsert(c.inserted, false, error), c.message == 0);
        EXPECT_EQ(error.getErrorNumber(), c.message);
    }
    // The check treats the interface as undecided for its duration, which is why an entrance could
    // pass for Station; that must not change the interface itself.
    EXPECT_EQ(entrance->kind(), Interface::entrance) << "the kind comes back after the check";

    TransientObject error;
    EXPECT_FALSE(station->checkCanInsert(drainKind, false, error));
    EXPECT_STREQ(error.getErrorText(),
                 "Cannot replace 'Station' with an instance of 'DrainKind' "
                 "because the replacing object cannot accept the connectors.");
}

// The second argument of checkCanInsert extends the question to the derived objects. Kind itself
// is unconnected and could become a drain, but Derived leads on to Next, which a drain cannot, and
// the message names Derived as the object in the way.
TEST_F(ConnectionTest, AClassPlaceGoesOnlyWhereTheNeighboursOfItsDerivedObjectsAcceptIt) {
    auto* kind = add<Place>("Kind");
    auto* next = add<Place>("Next");
    NwObj* derived = kind->cloneObject(NwObj::modeDerive);
    place(derived, "Derived");
    ASSERT_NE(connect(derived, next), nullptr);
    auto* drainKind = add<Drain>("DrainKind");

    TransientObject alone;
    EXPECT_TRUE(kind->checkCanInsert(drainKind, false, alone)) << "the class has no neighbour";
    TransientObject withDerived;
    EXPECT_FALSE(kind->checkCanInsert(drainKind, true, withDerived));
    EXPECT_EQ(withDerived.getErrorNumber(), 9279u);
    EXPECT_NE(std::string(withDerived.getErrorText()).find("'Derived'"), std::string::npos)
        << withDerived.getErrorText();
}

// Source -> node -> three drains; an object derived from the node starts unconnected and the
// model still comes apart cleanly, whatever kind of node it is and however it is derived.
TEST_F(ConnectionTest, AnObjectDerivedFromAConnectedNodeHasNoConnectorsOfItsOwn) {
    struct Case {
        const char* kind;
        int mode;
    };
    const Case cases[] = {
        {"FlowCtrl", NwObj::modeDeriveClass},
        {"FlowCtrl", NwObj::modeDerive},
        {"Place", NwObj::modeDeriveClass},
        {"Place", NwObj::modeDerive},
    };
    int number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " derived in mode " + std::to_string(c.mode));
        // The number makes the names differ between rounds, as in Place3Origin and Place4Origin,
        // because all rounds build in the same frame.
        const std::string prefix = c.kind + std::to_string(++number);
        BaseNode* origin = std::string(c.kind) == "FlowCtrl"
                               ? static_cast<BaseNode*>(add<FlowCtrl>((prefix + "Origin").c_str()))
                               : static_cast<BaseNode*>(add<Place>((prefix + "Origin").c_str()));
        ASSERT_NE(connect(add<NwSource>((prefix + "Source").c_str()), origin), nullptr);
        for (int i = 1; i <= 3; ++i)
            ASSERT_NE(connect(origin, add<Drain>((prefix + "Drain" + std::to_string(i)).c_str())),
                      nullptr);

        // Cloning comes after the connecting, so that the origin has connectors which could
        // wrongly be taken along. Both sides are checked: the derived node has none, and the
        // origin still has its one in and three out.
        auto* derived = static_cast<BaseNode*>(origin->cloneObject(c.mode));
        place(derived, (prefix + "Derived").c_str());

        EXPECT_TRUE(derived->predecessors().empty());
        EXPECT_TRUE(derived->successors().empty());
        EXPECT_EQ(origin->predecessors().count(), 1);
        EXPECT_EQ(origin->successors().count(), 3);
    }
}

// An interface that takes the values of another keeps showing only the connection it has.
TEST_F(ConnectionTest, AnInterfaceTakesTheExitSettingsOfAnotherButNotItsConnectedImage) {
    // The two gates have the same name in different frames and the same three pictures, so a
    // difference in the picture shown comes from the connections and not from the icons available.
    Interface* from = interfaceIn(cell, "Gate");
    auto* other = new Network(nullptr, NwObj::modeDerive);
    place(other, "Other");
    Interface* to = interfaceIn(other, "Gate");
    for (Interface* gate : {from, to}) {
        for (const char* name : {"unconnected", "unconnectedEntrance", "entrance"}) {
            IconTable::Icon image;
            image.name.assign(name);
            gate->addIcon(image);
        }
    }
    ASSERT_NE(connectByMember(nodeIn(frame, "Station"), from), nullptr);
    EXPECT_STREQ(from->icons().currentIcon().name.getText(), "entrance");
    // The kind is set before ownData is asked for, since the cast after it is right only for the
    // data that belongs to a linear sequence.
    from->exitStrategy().setKind(MatCarrierSelection::linearSequence);
    from->exitStrategy().setBlocking(false);
    auto& sequence =
        static_cast<MatCarrierSelection::SequenceData&>(from->exitStrategy().ownData());
    sequence.entries = {2, 1};
    from->setSide(1);
    // The target is an entrance without a connector. Its picture is then set by name to the
    // connected one, a state that the copying has to correct.
    ASSERT_TRUE(to->makeEntrance(false));
    // As a copied current icon would show it: connected, although nothing comes in.
    ASSERT_TRUE(to->setIconByName("entrance"));

    // The member table comes from the interface that receives the values; copying walks its rows.
    std::unique_ptr<MemberList> rows = to->memberTable();
    to->copyMemberValuesFrom(from, *rows, true);

    EXPECT_EQ(to->exitStrategy().kind(), MatCarrierSelection::linearSequence);
    EXPECT_FALSE(to->exitStrategy().blocking());
    // The data must be of the right class, a separate object and equal in content. If both
    // interfaces shared it, a change of one sequence would change the other.
    auto* copied = dynamic_cast<MatCarrierSelection::SequenceData*>(to->exitStrategy().data());
    ASSERT_NE(copied, nullptr);
    EXPECT_NE(copied, &sequence) << "a copy of its own";
    EXPECT_EQ(copied->entries, (std::vector<std::int32_t>{2, 1}));
    EXPECT_EQ(to->side(), 1) << "the interface's members follow";
    // The picture follows the target's own connections after the copying: nothing leads in, so it
    // is the unconnected entrance, while the giving interface still shows the connected one.
    EXPECT_STREQ(to->icons().currentIcon().name.getText(), "unconnectedEntrance");
    EXPECT_STREQ(from->icons().currentIcon().name.getText(), "entrance");
}

// A worker-request rule re-derived past an origin keeps its data as its own; the member copy
// then passes over one of the rule's rows for each origin it skips.
TEST_F(ConnectionTest, AWorkerRequestRuleKeepsItsDataAndSkipsARowForEachSkippedOrigin) {
    // The chain is base, middle, lower, instance. Taking the values directly from base passes over
    // middle and lower, two origins.
    auto* base = new Interface(nullptr, NwObj::modeNewClass);
    ASSERT_TRUE(root->adopt(base, false));
    base->exitStrategy().setKind(MatCarrierSelection::requestWorker);
    auto* middle = static_cast<Interface*>(base->cloneObject(NwObj::modeDeriveClass));
    auto* lower = static_cast<Interface*>(middle->cloneObject(NwObj::modeDeriveClass));
    auto* instance = static_cast<Interface*>(lower->cloneObject(NwObj::modeDerive));

    std::unique_ptr<MemberList> rows = instance->memberTable();
    const std::size_t count = rows->count();
    // Counts the rows that belong to the rule's own member table. There must be at least two of
    // them, because one is dropped for each of the two skipped origins.
    const std::size_t ruleRows =
        std::count_if(rows->rows().begin(), rows->rows().end(), [](const MemberRow* row) {
            return row->owningTable() == &MatCarrierSelection::members;
        });
    ASSERT_GE(ruleRows, 2u);
    instance->copyMemberValuesFrom(base, *rows, false);

    ASSERT_NE(instance->exitStrategy().data(), nullptr);
    // A pointer equal to lower's would mean that the instance still uses the data of its former
    // origin.
    EXPECT_NE(instance->exitStrategy().data(), lower->exitStrategy().data());
    EXPECT_EQ(rows->count(), count - 2) << "two origins skipped";
    EXPECT_EQ(instance->exitStrategy().kind(), MatCarrierSelection::requestWorker);
}

// Works on text: interfaces are read from a block written by hand or taken from a written one, and
// whole models are written and read again with reload.
class InterfaceFileTest : public ModelTest {
protected:
    // An interface read from the lines of its block.
    Interface* readInterface(const std::string& lines) {
        // The word "next" after the closing line is a marker: if reading stops too early or runs
        // too far, the keyword found afterwards is another one. Callers therefore pass the lines
        // without the closing bracket.
        file.writeText(KeywordTextFile::header("18.0.0") + "\nInterface {" + lines + "\n}\nnext\n");
        ObjFileReader& reader = file.read();
        EXPECT_STREQ(reader.peekKeyword(), "Interface");
        ClassFactory::Creator create = ClassFactory::find(reader.peekKeyword());
        EXPECT_NE(create, nullptr);
        // The keyword selects the creator and is consumed before readFrom, which starts at the
        // block behind it.
        reader.consumeKeyword();
        auto* read = static_cast<Interface*>(create(NwObj::modeCopy));
        read->readFrom(reader);
        EXPECT_STREQ(reader.peekKeyword(), "next");
        // The steps that follow loading run here, as no whole model is loaded around the block.
        // The interface belongs to no frame yet; the tests place it themselves.
        read->afterLoad(0);
        return read;
    }

    KeywordTextFile file;
};

TEST_F(InterfaceFileTest, AnInterfaceWritesItsKindOwnSettingsAndSeedAndReadsThemBack) {
    auto* gate = new Interface(nullptr, NwObj::modeDerive);
    place(gate, "Gate");
    ASSERT_TRUE(gate->makeExit(false));
    gate->setSide(2);
    gate->setDist(30);
    gate->setMaxConnections(-1);
    gate->setSeed(77);
    std::string text = file.write([&](ObjFileWriter& writer) { gate->writeTo(writer); });
    // The text is cut at the interface's own members, so that what comes before them, such as the
    // name, does not enter the comparison.
    std::string own = text.substr(text.find("\ntype"));
    // The exit is written as type 1, and the unlimited maximum, given as -1, as 2147483647.
    // Reading must turn that number back into unlimited.
    EXPECT_EQ(own.substr(0, own.find("\nmatCarrierSelection {")),
              "\ntype 1\nside 2\ndist 30\nmaxConn 2147483647\nseed 77");

    // The last three characters close the block and are cut off, because readInterface adds its
    // own closing line.
    Interface* read = readInterface(own.substr(0, own.size() - 3));
    EXPECT_EQ(read->kind(), Interface::exit);
    EXPECT_STREQ(read->stateImage(), "unconnectedExit");
    EXPECT_EQ(read->side(), 2);
    EXPECT_EQ(read->dist(), 30);
    EXPECT_EQ(read->maxConnections(), Interface::unlimited);
    EXPECT_EQ(read->seed(), 77u);
    place(read, "Read");
    KeywordTextFile again;
    std::string rewritten = again.write([&](ObjFileWriter& writer) { read->writeTo(writer); });
    // Besides the single values, the text written from the interface read back must match the
    // first one completely, including the exit strategy after the seed.
    EXPECT_EQ(rewritten.substr(rewritten.find("\ntype")), own);
}

TEST_F(InterfaceFileTest, AnInterfaceReadWithoutSeedTakesANewOneAndItsRandomRuleItsStream) {
    auto* gate = new Interface(nullptr, NwObj::modeDerive);
    place(gate, "Gate");
    gate->exitStrategy().setKind(MatCarrierSelection::random);
    std::string text = file.write([&](ObjFileWriter& writer) { gate->writeTo(writer); });
    std::string own = text.substr(text.find("\ntype"));
    // The search for the end of the line starts one character later, because the match itself
    // begins with a line break. Just the seed's line is replaced by a seed of 0; the rest stays as
    // written.
    const std::size_t seedAt = own.find("\nseed ");
    own.replace(seedAt, own.find('\n', seedAt + 1) - seedAt, "\nseed 0");
    // The counter is noted before reading, since the interface read without a seed takes this
    // value and moves the counter on.
    const std::uint32_t next = ObjectSeed::seedCounter;
    Interface* read = readInterface(own.substr(0, own.size() - 3));
    EXPECT_EQ(read->seed(), next);
    ASSERT_EQ(read->exitStrategy().kind(), MatCarrierSelection::random);
    RandomStream* stream = read->exitStrategy().randomStream();
    ASSERT_NE(stream, nullptr);
    // The seed is widened to 64 bits first: in 32 bits the product with 999983 would overflow from
    // a seed of 4296 on, and the expected values would be wrong. Four of the six values depend on
    // the seed, s12 and s22 are the same for all.
    const std::int64_t c = next;
    EXPECT_EQ(stream->s10, c * 999983 + 1019903);
    EXPECT_EQ(stream->s11, c * 1020379);
    EXPECT_EQ(stream->s12, 777665448378);
    EXPECT_EQ(stream->s20, c * 888809 + 356406698343367);
    EXPECT_EQ(stream->s21, c + 1020353);
    EXPECT_EQ(stream->s22, 1019877162990);
    EXPECT_EQ(stream->cachedNormal, 0);
    place(read, "Read");
}

// The exit strategy, the objects waiting for the way through, the one holding it and the
// pending unblock event are kept with the model.
TEST_F(InterfaceFileTest, TheWaitingAtAnInterfaceIsKeptWithTheModel) {
    auto* cell = new Network(nullptr, NwObj::modeDerive);
    place(cell, "Cell");
    auto* gate = new Interface(nullptr, NwObj::modeDerive);
    gate->setName("Gate", 4);
    ASSERT_TRUE(cell->insertChild(gate, false));
    // The place outside leads into the gate and makes it an entrance before units wait at it.
    connect(add<Place>("Before"), gate);
    gate->exitStrategy().setKind(MatCarrierSelection::cyclic);
    gate->exitStrategy().setBlocking(false);
    // Makes a unit owned by the root and registers it as waiting at the gate, in the order of the
    // calls: First, Second, Third.
    auto unitNamed = [&](const char* name) {
        auto* unit = new Piece(nullptr, NwObj::modeDerive);
        unit->setName(name, 4);
        EXPECT_TRUE(root->adopt(unit, false));
        // Waiting is recorded on both sides.
        unit->registerWith(*gate, 0);
        return unit;
    };
    MatToken* first = unitNamed("First");
    unitNamed("Second");
    MatToken* third = unitNamed("Third");
    // Taking First's entries back leaves the gate without a holder of the way. Third then gives up
    // its place and registers again behind Second, and this time it becomes the holder with an
    // unblock event pending. So there is a list, a holder and an event to be saved at once.
    first->clearBlockingEntries();
    ASSERT_EQ(gate->blockedNode(), nullptr);
    third->clearBlockingEntries();
    third->registerWith(*gate, 0);
    ASSERT_EQ(gate->blockedNode(), third);
    ASSERT_NE(gate->pendingUnblock(), nullptr);

    const std::string text = reload();
    for (const char* kept : {"blkListFwd {", "blockedNode ", "nextUBEv ", "matCarrierSelection {"})
        EXPECT_NE(text.find(kept), std::string::npos) << kept;
    // The objects are looked up again by name after the reload, as the checks are about those that
    // were read.
    auto* readCell = dynamic_cast<Network*>(frame->findChild("Cell"));
    ASSERT_NE(readCell, nullptr);
    auto* read = dynamic_cast<Interface*>(readCell->findChild("Gate"));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->exitStrategy().kind(), MatCarrierSelection::cyclic);
    EXPECT_FALSE(read->exitStrategy().blocking());
    EXPECT_EQ(read->blockedNode(), root->findChild("Third"));
    // Second and Third are still in the list, in that order, and the holder Third is part of it.
    ASSERT_EQ(read->blockingList()->count(), 2u);
    EXPECT_EQ(read->blockingList()->at(0), root->findChild("Second"));
    ASSERT_NE(read->pendingUnblock(), nullptr);
    EXPECT_EQ(read->pendingUnblock()->type, Interface::unblockEventType);
    // Saving once more must give the same text, which covers what the single checks above do not
    // look at.
    EXPECT_EQ(reload(), text) << "read and written again";
}

// A frame class with an entrance and an exit, and a frame derived from it in the model: written,
// read and written again alike; the derived interfaces follow the class in their settings.
TEST_F(InterfaceFileTest, AFrameClassWithInterfacesAndADerivedFrameReadBackAlike) {
    auto* cellClass = new Network(nullptr, NwObj::modeDerive);
    cellClass->setName("CellClass", 4);
    ASSERT_TRUE(root->adopt(cellClass, false));
    // Names the object before inserting it into the class and hands it back as a node, ready to be
    // connected.
    auto inClass = [&](NwObj* object, const char* name) {
        object->setName(name, 4);
        EXPECT_TRUE(cellClass->insertChild(object, false)) << name;
        return static_cast<BaseNode*>(object);
    };
    BaseNode* entrance = inClass(new Interface(nullptr, NwObj::modeDerive), "Entrance");
    BaseNode* inside = inClass(new Place(nullptr, NwObj::modeDerive), "Inside");
    BaseNode* exit = inClass(new Interface(nullptr, NwObj::modeDerive), "Exit");
    // The class is connected and its exit's side set before the frame is derived, so the derived
    // interfaces already have their kinds and their way through Inside.
    ASSERT_NE(connect(entrance, inside), nullptr);
    ASSERT_NE(connect(inside, exit), nullptr);
    static_cast<Interface*>(exit)->setSide(1);
    NwObj* derived = NwObj::cloneAndRepair(cellClass, NwObj::modeDerive);
    ASSERT_NE(derived, nullptr);
    place(derived, "Cell");
    auto* before = add<Place>("Before");
    auto* after = add<Place>("After");
    auto* derivedFrame = static_cast<Network*>(derived);
    // These two connectors exist in the model's frame alone and not in the class, so they must be
    // saved with the model and listed again by the derived frame.
    ASSERT_NE(connect(before, static_cast<BaseNode*>(derivedFrame->findChild("Entrance"))),
              nullptr);
    ASSERT_NE(connect(static_cast<BaseNode*>(derivedFrame->findChild("Exit")), after), nullptr);

    const std::string first = reload();
    EXPECT_EQ(reload(), first) << "read and written again";
    auto* cell = dynamic_cast<Network*>(frame->findChild("Cell"));
    ASSERT_NE(cell, nullptr);
    auto* readExit = dynamic_cast<Interface*>(cell->findChild("Exit"));
    ASSERT_NE(readExit, nullptr);
    EXPECT_EQ(readExit->side(), 1) << "the class's side";
    EXPECT_EQ(readExit->kind(), Interface::exit);
    EXPECT_EQ(cell->successors().count(), 1) << "the frame lists the outer connector";
    EXPECT_EQ(cell->predecessors().count(), 1) << "the frame lists the outer connector";
    // The way out leads from the derived exit across the frame's border to the place behind it.
    EXPECT_EQ(readExit->getSuccessor(0, nullptr), frame->findChild("After"));
    std::string text = file.write([&](ObjFileWriter& writer) { readExit->writeTo(writer); });
    // The derived exit writes none of the three settings, as it has them from the class. If they
    // were written, they would become its own on reading and no longer follow the class.
    for (const char* inherited : {"\nside ", "\ndist ", "\nmaxConn "})
        EXPECT_EQ(text.find(inherited), std::string::npos) << inherited << " in\n" << text;
}

// End flags that the node classes do not allow are dropped when the connector is read.
TEST_F(InterfaceFileTest, AConnectorReadFromAPlaceLosesTheEndFlagsItDoesNotAllow) {
    auto* from = add<Place>("From");
    auto* to = add<Place>("To");
    NwArc* arc = connect(from, to);
    ASSERT_NE(arc, nullptr);
    // The flags are set directly on the connector, one after the other, so that the saved text
    // contains them whatever the places allow.
    for (NwArc::Flag flag :
         {NwArc::flipPred, NwArc::flipSucc, NwArc::predVertical, NwArc::succVertical})
        arc->setEndFlag(flag, true);
    const std::string text = reload();
    // Confirms that the flag reached the text. Without this the check at the end would also pass
    // if the flags had been lost on writing.
    EXPECT_NE(text.find("\nflip_pred"), std::string::npos);
    auto* read = dynamic_cast<Place*>(frame->findChild("From"));
    ASSERT_NE(read, nullptr);
    ASSERT_EQ(read->successors().count(), 1);
    EXPECT_EQ(read->successors().at(0)->flags() &
                  (NwArc::flipPred | NwArc::flipSucc | NwArc::predVertical | NwArc::succVertical),
              0);
}

TEST_F(InterfaceFileTest, ValuesOutOfRangeAreSkippedAndANegativeMaximumIsUnlimited) {
    // The counter is noted before the interface is read, because the seed of 0 in the lines draws
    // from it.
    std::uint32_t nextSeed = ObjectSeed::seedCounter;
    Interface* read =
        readInterface("\ntype 3\nside 6\ndist 101\nmaxConn -5\nseed 0\ntype 0\nside 0\ndist -1");
    // A skipped value does not end the reading: type 3 is passed over and the later type 0 makes
    // the interface an entrance.
    EXPECT_EQ(read->kind(), Interface::entrance) << "the valid type after the invalid one";
    // Side 6 and 0 and distance 101 and -1 are all skipped, so the defaults 4 and 50 remain, and
    // the side is not marked as the interface's own setting.
    EXPECT_EQ(read->side(), 4);
    EXPECT_EQ(read->dist(), 50);
    EXPECT_FALSE(read->ownsSetting(Interface::ownSide));
    EXPECT_EQ(read->maxConnections(), Interface::unlimited);
    EXPECT_EQ(read->seed(), nextSeed) << "a seed of 0 takes the next one";
    // Exactly one seed was drawn by the reading.
    EXPECT_EQ(ObjectSeed::seedCounter, nextSeed + 1);
    for (const char* note : {"type 3", "side 6", "dist 101", "side 0", "dist -1"})
        EXPECT_NE(console.output.find(std::string("Interface: ") + note +
                                      " is out of range and skipped."),
                  std::string::npos)
            << note;
    place(read, "Read");
}

} // namespace
