#include "KorvantBase/XQHRuntimeClass.h"
#include "KorvantCore/blocks/Drain.h"
#include "KorvantCore/blocks/Interface.h"
#include "KorvantCore/blocks/NwSource.h"
#include "KorvantCore/events/ObjectSeed.h"
#include "KorvantCore/frames/ConnectionRules.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/frames/NwArc.h"
#include "KorvantCore/units/Piece.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/objects/NodeTestClasses.h"
#include "tests/KorvantCore/objects/NwObjRequest.h"
#include "tests/support/KeywordTextFile.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Classes of the rules that are not built yet, by their class records alone.
XQHRuntimeClass tankClass = {&Node::myXQHRuntimeClass, 0, 0, "TestTank", 0};
XQHRuntimeClass pipeClass = {&Node::myXQHRuntimeClass, 0, 0, "TestPipe", 0};
XQHRuntimeClass portionerClass = {&Node::myXQHRuntimeClass, 0, 0, "TestPortioner", 0};
XQHRuntimeClass dePortionerClass = {&Node::myXQHRuntimeClass, 0, 0, "TestDePortioner", 0};
XQHRuntimeClass footPathClass = {&Node::myXQHRuntimeClass, 0, 0, "TestFootPath", 0};
XQHRuntimeClass brokerClass = {&Node::myXQHRuntimeClass, 0, 0, "TestBroker", 0};

class ConnectionTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        connector = new NwArc(nullptr, NwObj::modeDerive);
        connector->setName("Connector", 4);
        ASSERT_TRUE(root->adopt(connector, false));
        cell = new Network(nullptr, NwObj::modeDerive);
        place(cell, "Cell");
    }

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
        NwObjRequest request("connect");
        EXPECT_TRUE(request.object(start).object(end).call(*connector));
        EXPECT_EQ(request.error(), expectedError) << request.errorText();
        lastError = request.errorText();
        NwObj* made = request.result().getObjectIfObject();
        return made && made->isKindOf(NwArc::Class()) ? static_cast<NwArc*>(made) : nullptr;
    }

    NwArc* connector = nullptr;
    Network* cell = nullptr;
    std::string lastError;
};

TEST_F(ConnectionTest, ClassesJoinOnlyTheirOwnKindOfFlow) {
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
    for (const auto& join : joins)
        ConnectionRules::join(join.record, join.groups);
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
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.source->name) + " -> " + c.target->name);
        EXPECT_EQ(ConnectionRules::areClassesCompatible(c.source, c.target), c.compatible);
    }
    TestNode plain("Plain");
    EXPECT_FALSE(ConnectionRules::isFlippedAllowed(&plain));
    EXPECT_FALSE(ConnectionRules::isVerticalEntryAllowed(nullptr));
    for (const auto& join : joins)
        ConnectionRules::leave(join.record);
    EXPECT_TRUE(ConnectionRules::areClassesCompatible(station, &pipeClass)) << "left the groups";
}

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
    EXPECT_TRUE(NwArc::canStartConnector(entrance));
    EXPECT_FALSE(NwArc::canStartConnector(exit));
}

TEST_F(ConnectionTest, ConnectingDecidesTheKindOfAnInterfaceAndItsImage) {
    Interface* gate = interfaceIn(cell, "Gate");
    IconTable::Icon connected;
    connected.name = ZYQ_TableString("connected");
    gate->addIcon(connected);
    EXPECT_EQ(gate->kind(), Interface::undecided);
    EXPECT_STREQ(gate->stateImage(), "unconnected");
    EXPECT_EQ(gate->side(), 4);
    EXPECT_EQ(gate->dist(), 50);
    EXPECT_EQ(gate->maxConnections(), 1);

    TestNode* station = nodeIn(frame, "Station");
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

    TestNode* second = nodeIn(frame, "Second");
    EXPECT_EQ(connectByMember(second, gate, 8575), nullptr);
    EXPECT_EQ(lastError,
              "The maximum number of external connections for the interface 'Gate' is exceeded.");

    TestNode* inside = nodeIn(cell, "Inside");
    NwArc* inner = connectByMember(gate, inside);
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->location(), cell);
    EXPECT_EQ(inner->getRealPredecessor(), station);

    outer->destroyNow();
    EXPECT_EQ(gate->kind(), Interface::entrance);
    EXPECT_STREQ(gate->stateImage(), "unconnectedEntrance");
    EXPECT_EQ(cell->predecessors().count(), 0);
    inner->destroyNow();
    EXPECT_EQ(gate->kind(), Interface::undecided);
    EXPECT_STREQ(gate->stateImage(), "unconnected");
}

TEST_F(ConnectionTest, AConnectorLeavingASubFrameStartsAtItsInterface) {
    Interface* gate = interfaceIn(cell, "Gate");
    TestNode* beside = nodeIn(frame, "Beside");
    NwArc* arc = connectByMember(gate, beside);
    ASSERT_NE(arc, nullptr);
    EXPECT_EQ(gate->kind(), Interface::exit);
    EXPECT_EQ(cell->indexOfSuccessorArc(arc), 1);
    NwObjRequest pred("pred");
    pred.call(*arc);
    EXPECT_EQ(pred.result().getObjectIfObject(), cell);
    NwObjRequest predInterface("PredInterface");
    predInterface.call(*arc);
    EXPECT_EQ(predInterface.result().getObjectIfObject(), gate);
}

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
        if (c.text) {
            EXPECT_EQ(lastError, c.text);
        }
    }
    EXPECT_EQ(cell->childCount(), 3) << "no connector was made";
}

TEST_F(ConnectionTest, ARefusedConnectionLeavesTheInterfacesAsTheyWere) {
    Interface* gate = interfaceIn(cell, "Gate");
    auto* source = add<NwSource>("Source");
    EXPECT_EQ(connectByMember(gate, source), nullptr);
    EXPECT_EQ(gate->kind(), Interface::undecided) << "a source cannot be the end";
    EXPECT_STREQ(gate->stateImage(), "unconnected");

    auto* innerSource = new NwSource(nullptr, NwObj::modeDerive);
    innerSource->setName("InnerSource", 4);
    ASSERT_TRUE(cell->insertChild(innerSource, false));
    EXPECT_EQ(connectByMember(gate, innerSource), nullptr);
    EXPECT_EQ(gate->kind(), Interface::undecided) << "used inside, still refused";

    EXPECT_EQ(NwArc::createConnector(cell, source, gate, nullptr, 0, connector, NwObj::modeDerive,
                                     nullptr, false),
              nullptr);
    EXPECT_EQ(gate->kind(), Interface::undecided);
}

TEST_F(ConnectionTest, ASecondConnectorBetweenTheSameNodesIsRefused) {
    TestNode* a = nodeIn(frame, "A");
    TestNode* b = nodeIn(frame, "B");
    ASSERT_NE(connectByMember(a, b), nullptr);
    EXPECT_EQ(connectByMember(a, b, 8986), nullptr);
    EXPECT_EQ(lastError, "A connector from 'A' to 'B' already exists.");
    EXPECT_EQ(a->successors().count(), 1) << "the refused connector is gone";

    EXPECT_EQ(NwArc::createConnector(a, b, nullptr, nullptr, NwArc::refuseDuplicates, connector,
                                     NwObj::modeDerive, nullptr, false),
              nullptr);
    EXPECT_EQ(a->successors().count(), 1);

    // Through a frame: the second way in reaches the same node.
    Interface* gate = interfaceIn(cell, "Gate");
    TestNode* inside = nodeIn(cell, "Inside");
    ASSERT_NE(connectByMember(a, gate), nullptr);
    ASSERT_NE(connectByMember(gate, inside), nullptr);
    Interface* second = interfaceIn(cell, "Second");
    ASSERT_NE(connectByMember(second, inside), nullptr);
    EXPECT_EQ(connectByMember(a, second, 8828), nullptr);
    EXPECT_EQ(lastError, "The connector cannot be created, because there is already a "
                         "connection from 'A' to 'Inside'.");
}

TEST_F(ConnectionTest, FramesOfferInterfacesOfTheWantedKindWithRoom) {
    EXPECT_EQ(NwArc::chooseFrameInterface(*cell, nullptr, false, nullptr, true), nullptr);
    EXPECT_NE(console.output.find("The frame does not have a suitable interface."),
              std::string::npos);
    Interface* out = interfaceIn(cell, "Out");
    ASSERT_TRUE(out->makeExit(false));
    EXPECT_EQ(NwArc::chooseFrameInterface(*cell, nullptr, false, nullptr, false), nullptr);
    EXPECT_EQ(NwArc::chooseFrameInterface(*cell, nullptr, true, nullptr, false), out);

    TestNode* beside = nodeIn(frame, "Beside");
    ASSERT_NE(connectByMember(out, beside), nullptr);
    console.output.clear();
    EXPECT_EQ(NwArc::chooseFrameInterface(*cell, nullptr, true, nullptr, true), nullptr);
    EXPECT_NE(console.output.find("The maximum number of connections has already been reached."),
              std::string::npos);

    Interface* open = interfaceIn(cell, "Open");
    EXPECT_EQ(NwArc::chooseFrameInterface(*cell, nullptr, false, nullptr, false), open);
    EXPECT_EQ(open->kind(), Interface::entrance) << "the chosen interface takes the kind";
    interfaceIn(cell, "Another");
    interfaceIn(cell, "AThird");
    EXPECT_EQ(NwArc::chooseFrameInterface(*cell, nullptr, false, nullptr, false), nullptr)
        << "several candidates are the user's to choose from";
}

} // namespace

namespace {

class InterfaceFileTest : public ModelTest {
protected:
    // An interface read from the lines of its block.
    Interface* readInterface(const std::string& lines) {
        file.writeText(KeywordTextFile::header("18.0.0") + "\nInterface {" + lines + "\n}\nnext\n");
        ObjFileReader& reader = file.read();
        EXPECT_STREQ(reader.peekKeyword(), "Interface");
        ClassFactory::Creator create = ClassFactory::find(reader.peekKeyword());
        EXPECT_NE(create, nullptr);
        reader.consumeKeyword();
        auto* read = static_cast<Interface*>(create(NwObj::modeCopy));
        read->readFrom(reader);
        EXPECT_STREQ(reader.peekKeyword(), "next");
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
    std::string own = text.substr(text.find("\ntype"));
    EXPECT_EQ(own, "\ntype 1\nside 2\ndist 30\nmaxConn 2147483647\nseed 77\n}\n");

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
    EXPECT_EQ(rewritten.substr(rewritten.find("\ntype")), own);
}

TEST_F(InterfaceFileTest, ValuesOutOfRangeAreSkippedAndANegativeMaximumIsUnlimited) {
    std::uint32_t nextSeed = ObjectSeed::seedCounter;
    Interface* read =
        readInterface("\ntype 3\nside 6\ndist 101\nmaxConn -5\nseed 0\ntype 0\nside 0\ndist -1");
    EXPECT_EQ(read->kind(), Interface::entrance) << "the valid type after the invalid one";
    EXPECT_EQ(read->side(), 4);
    EXPECT_EQ(read->dist(), 50);
    EXPECT_FALSE(read->ownsSetting(Interface::ownSide));
    EXPECT_EQ(read->maxConnections(), Interface::unlimited);
    EXPECT_EQ(read->seed(), nextSeed) << "a seed of 0 takes the next one";
    EXPECT_EQ(ObjectSeed::seedCounter, nextSeed + 1);
    for (const char* note : {"type 3", "side 6", "dist 101", "side 0", "dist -1"})
        EXPECT_NE(console.output.find(std::string("Interface: ") + note +
                                      " is out of range and skipped."),
                  std::string::npos)
            << note;
    place(read, "Read");
}

} // namespace
