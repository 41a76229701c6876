/*
 * Checks that a connector made between two core nodes gets a 3D counterpart and that the two stay
 * in step as ends move or are renamed, as the connector is reconnected or deleted, and as the
 * model is written to text and read back. The main fixture builds core objects and 3D objects side
 * by side and links each pair; a test then connects in the core and looks up the 3D side. Setup
 * and teardown keep a strict order because they share the current root, the installed facade and
 * the live object count. Smaller tests cover end kinds, end text blocks and tube geometry.
 */
#include "Korvant3D/objects/Connector3D.h"

#include "Korvant3D/model/Attribute_Bool.h"
#include "Korvant3D/model/Attribute_Coordinate.h"
#include "Korvant3D/model/Network3D.h"
#include "Korvant3D/model/NwObjFolder3D.h"
#include "Korvant3D/model/ObjectStreamBlock.h"
#include "Korvant3D/model/SpecInterface.h"
#include "Korvant3D/model/StationaryObject.h"
#include "Korvant3D/objects/Interface3D.h"
#include "Korvant3D/objects/VisualConnectorPath.h"
#include "Korvant3D/scene/GraphicGroups.h"
#include "Korvant3D/scene/KvGraphic.h"
#include "Korvant3D/scene/KvObject.h"
#include "Korvant3D/scene/PrimitiveMeshes.h"
#include "Korvant3D/shell/Engine3dFacade.h"
#include "KorvantCore/api/NwArcParam.h"
#include "KorvantCore/api/Vantrix3dAPI.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantCore/blocks/Interface.h"
#include "KorvantCore/blocks/Place.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/frames/NwArc.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "platform/jt/JtShape.h"
#include "tests/Korvant3D/model/RootBlockText.h"
#include "tests/KorvantCore/objects/NwObjRequest.h"
#include "tests/KorvantCore/objects/ObjectModelFixture.h"
#include "tests/support/KeywordTextFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

namespace {

// Each axis has its own non-fatal check, so one failure reports every coordinate that is off. The
// tolerance of 1e-9 only absorbs rounding.
void expectAt(const DCoordinate3d& actual, const DCoordinate3d& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-9);
    EXPECT_NEAR(actual.y, expected.y, 1e-9);
    EXPECT_NEAR(actual.z, expected.z, 1e-9);
}

// Writes through the object's position attribute. The cast is unchecked and relies on that
// attribute being an Attribute_Coordinate.
void setPosition(GraphObject& object, const DCoordinate3d& position) {
    static_cast<Attribute_Coordinate*>(object.attribute(GraphObject::positionAttribute))
        ->set(position);
}

// A core frame with two nodes and a connector class, and their 3D objects in a model started in
// 3D: each node stands for a 1 m box, A at the origin and B 5 m along x.
class ConnectedStations : public ObjectModelTest {
protected:
    // Core objects come first, then initializeModel, then the 3D objects, since linkCoreObject
    // needs both partners to exist. A failed ASSERT leaves SetUp early; googletest then skips the
    // test body but still runs TearDown.
    void SetUp() override {
        ObjectModelTest::SetUp();
        facade->doDelayedInitialization();
        // Counted after the delayed initialization, so that whatever 3D objects that step leaves
        // behind belong to the baseline TearDown compares with.
        liveObjectsAtStart = GraphObject::liveObjectCount();
        // The facade installed so far is kept, because installing is global and TearDown has to
        // put it back for later tests.
        installedAtStart = Vantrix3dAPI::installed();
        Vantrix3dAPI::install(facade);
        frame = new Network(nullptr, NwObj::modeDerive);
        frame->setName("Line", 4);
        ASSERT_TRUE(root->adopt(frame, false));
        connectorClass = new NwArc(nullptr, NwObj::modeDerive);
        connectorClass->setName("Connector", 4);
        ASSERT_TRUE(root->adopt(connectorClass, false));
        a = node(frame, "A");
        b = node(frame, "B");
        bool layoutFlag = true;
        ASSERT_TRUE(facade->initializeModel(root, layoutFlag));
        frame3D = Network3D::createNetworkObject(nullptr, nullptr, 4);
        frame3D->setName("Line");
        // The cast is unchecked: by now the current root has to be an NwObjFolder3D.
        static_cast<NwObjFolder3D*>(currentRoot)->addIndexedChild(frame3D, true);
        frame3D->linkCoreObject(frame, false);
        // With boxes 1 m wide, the facing sides lie at x = 0.5 and x = 5 - 0.5 = 4.5, the numbers
        // the tests below expect.
        a3D = station(*frame3D, "A", a, {0, 0, 0});
        b3D = station(*frame3D, "B", b, {5, 0, 0});
        // The class lies in a folder of the model, as the core's class library has it.
        auto* classes = NwObjFolder3D::createFolderObject(nullptr, nullptr, 4);
        classes->setName("Classes");
        static_cast<NwObjFolder3D*>(currentRoot)->addIndexedChild(classes, true);
        connectorClass3D = Connector3D::createConnector(nullptr, nullptr, 4);
        connectorClass3D->setName("Connector");
        classes->addIndexedChild(connectorClass3D, true);
        connectorClass3D->linkCoreObject(connectorClass, false);
    }
    // The 3D side is closed while the facade is still installed, then the earlier facade returns
    // and the base fixture ends. The live count comes last, so a 3D object that any test leaves
    // behind fails that test here.
    void TearDown() override {
        facade->close3D();
        facade->terminate3D();
        Vantrix3dAPI::install(installedAtStart);
        ObjectModelTest::TearDown();
        EXPECT_EQ(GraphObject::liveObjectCount(), liveObjectsAtStart);
    }

    // Only makes the core side. A failed insertion is reported with the node's name, but the node
    // is still returned.
    Place* node(Network* container, const char* name) {
        auto* made = new Place(nullptr, NwObj::modeDerive);
        made->setName(name, 4);
        EXPECT_TRUE(container->insertChild(made, false)) << name;
        return made;
    }
    // Makes the 3D partner of a core node: named, put in its container, given its box and
    // position, and linked last, so the link meets a finished object. The box stands on its
    // position: it reaches 0.5 m to either side in x and y and from 0 to 1 m in z, which is why
    // the lines run at z = 0.5.
    static StationaryObject* station(Network3D& container, const char* name, NwObj* core,
                                     const DCoordinate3d& position) {
        auto* made = GraphObject::create<StationaryObject>(nullptr, nullptr, 4);
        made->setName(name);
        container.addIndexedChild(made, true);
        made->replaceDefaultGraphic(*createBoxPrimitive({1, 1, 1}));
        setPosition(*made, position);
        made->linkCoreObject(core, false);
        return made;
    }
    // As the core's "connect" makes a connector of the class.
    NwArc* connect(NwObj* from, NwObj* to) {
        // The call goes to the connector class, with the two ends as arguments, and the connector
        // comes back as the request's result.
        NwObjRequest request("connect");
        EXPECT_TRUE(request.object(from).object(to).call(*connectorClass));
        EXPECT_EQ(request.error(), 0u) << request.errorText();
        NwObj* made = request.result().getObjectIfObject();
        // The result's class is tested before the cast. Anything other than an NwArc gives null,
        // so callers check the pointer before they use it.
        return made && made->isKindOf(NwArc::Class()) ? static_cast<NwArc*>(made) : nullptr;
    }
    // Asks the core API for the 3D object that belongs to a core object. Null means either no
    // counterpart or one that is not a connector, so a non-null result can be used as a
    // Connector3D directly.
    static Connector3D* counterpartOf(const NwObj* object) {
        GraphObject* counterpart = VantrixAPI::Vantrix()->inqGraphObject(object);
        return counterpart && counterpart->isKindOf(Connector3D::myClass)
                   ? static_cast<Connector3D*>(counterpart)
                   : nullptr;
    }
    // The tube's radius for the connector's width.
    static double radiusOf(const NwArc& arc) { return arc.width() * 0.01 + 0.03; }
    // The connector's graphic is one tube from a to b, an arrow head on it: units pass one way.
    static void expectLine(const Connector3D& connector, const NwArc& arc, const DCoordinate3d& a,
                           const DCoordinate3d& b) {
        // A redraw that added to the group without removing the old drawing would leave two
        // children here. The ASSERTs only leave this helper; the calling test goes on.
        KvGraphic* group = getDefaultGraphicGroup(*connector.sceneNode());
        ASSERT_TRUE(group && group->numChildren() == 1) << "one drawing, none left of before";
        const auto* tube = dynamic_cast<const JtAggPrimSet*>(group->child(0));
        // Four parts mean the tube has its arrow head, and a tube without one has three. Part 1 is
        // the cylinder that runs from end to end.
        ASSERT_TRUE(tube && tube->numPrimitives() == 4);
        const JtAggPrimSet::Primitive& line = tube->primitive(1);
        EXPECT_EQ(line.kind, JtAggPrimSet::Kind::Cylinder);
        EXPECT_NEAR(line.radius, radiusOf(arc), 1e-12);
        expectAt({line.first[0], line.first[1], line.first[2]}, a);
        expectAt({line.second[0], line.second[1], line.second[2]}, b);
    }

    Vantrix3dAPI* facade = GetVantrix3dAPI();
    Vantrix3dAPI* installedAtStart = nullptr;
    // Baseline of live 3D objects, compared again at the very end of TearDown.
    int liveObjectsAtStart = 0;
    Network* frame = nullptr;
    NwArc* connectorClass = nullptr;
    Place* a = nullptr;
    Place* b = nullptr;
    Network3D* frame3D = nullptr;
    StationaryObject* a3D = nullptr;
    StationaryObject* b3D = nullptr;
    Connector3D* connectorClass3D = nullptr;
};

// The connector is made only in the core; its 3D object, parent, origin and ends must all follow
// from that one call.
TEST_F(ConnectedStations, ANewConnectorRunsIn3DBetweenTheFacingSidesOfItsEnds) {
    NwArc* arc = connect(a, b);
    ASSERT_NE(arc, nullptr);
    Connector3D* connector = counterpartOf(arc);
    ASSERT_NE(connector, nullptr) << "the core's new connector has its 3D counterpart";
    EXPECT_EQ(connector->parent(), frame3D);
    EXPECT_EQ(connector->originLink(), connectorClass3D);
    // The core ends a and b were given to connect, and the 3D ends have to be the objects linked
    // to them.
    EXPECT_EQ(connector->endA().object(), a3D);
    EXPECT_EQ(connector->endB().object(), b3D);
    // The ends follow the approach of the line: each sits where it leaves its box towards
    // the other box's centre.
    EXPECT_EQ(connector->endA().kind(), ConnectorEnd::angleDependent);
    ASSERT_NE(connector->path(), nullptr);
    expectAt(connector->path()->edgePoints()[0], {0.5, 0, 0.5});
    expectAt(connector->path()->edgePoints()[1], {4.5, 0, 0.5});
    // The box reaches beyond the line by the tube's radius at both ends, so it covers the drawn
    // tube and not just its path.
    const JtBBox& box = connector->getBoundingBox(false);
    EXPECT_NEAR(box.min[0], 0.5 - radiusOf(*arc), 1e-6);
    EXPECT_NEAR(box.max[0], 4.5 + radiusOf(*arc), 1e-6);
    expectLine(*connector, *arc, {0.5, 0, 0.5}, {4.5, 0, 0.5});
}

// B turns from the x axis to the y axis. The end at A changes too, although A stays where it is,
// because each end faces the other box.
TEST_F(ConnectedStations, TheConnectorFollowsAMovedEndAndIsDrawnOnce) {
    NwArc* arc = connect(a, b);
    Connector3D* connector = counterpartOf(arc);
    ASSERT_TRUE(connector && connector->path());
    setPosition(*b3D, {0, 5, 0});
    // What the core does when the node moved in 3D.
    VantrixAPI::Vantrix()->redrawAdjacentConnectors(b);
    // A is left through its side at y = 0.5, and B, now at y = 5, is met at 5 - 0.5 = 4.5.
    expectAt(connector->path()->edgePoints()[0], {0, 0.5, 0.5});
    expectAt(connector->path()->edgePoints()[1], {0, 4.5, 0.5});
    // Besides the new points this checks that the group holds a single drawing, so the tube of the
    // old position is gone.
    expectLine(*connector, *arc, {0, 0.5, 0.5}, {0, 4.5, 0.5});
}

TEST_F(ConnectedStations, AnEndMadeInternalShowsItsConnectorsAgain) {
    NwArc* arc = connect(a, b);
    Connector3D* connector = counterpartOf(arc);
    ASSERT_NE(connector, nullptr);
    // Hidden by hand first: the mask can only read allViews below if setting the attribute on the
    // end has restored it.
    connector->sceneNode()->setTravMask(0);
    // Setting the attribute is the whole trigger. The end itself disappears with a mask of 0,
    // while its connector is shown.
    static_cast<Attribute_Bool*>(a3D->attribute(GraphObject::internalAttribute))->set(true);
    EXPECT_EQ(connector->sceneNode()->travMask(), JtNode::allViews);
    EXPECT_EQ(a3D->sceneNode()->travMask(), 0u);
}

// The new name travels through the link from the 3D object to its core partner, with no further
// call.
TEST_F(ConnectedStations, ARenamed3DObjectRenamesItsCoreObject) {
    a3D->setName("Press");
    EXPECT_STREQ(a->getName(), "Press");
    EXPECT_STREQ(a3D->getName(), "Press");
}

TEST_F(ConnectedStations, AnInheritedNameGivesTheCoreObjectItsOriginsNameAgain) {
    // This core class is never linked to a 3D object, so renaming class3D below leaves its name at
    // "Buffer".
    auto* placeClass = new Place(nullptr, NwObj::modeDerive);
    placeClass->setName("Buffer", 4);
    ASSERT_TRUE(root->adopt(placeClass, false));
    auto* derived = new Place(placeClass, NwObj::modeDerive);
    ASSERT_TRUE(frame->insertChild(derived, false));
    // The core object needs a name of its own at the start, or the loss of it checked at the end
    // would show nothing.
    derived->setName("Own", 4);
    ASSERT_TRUE(derived->hasOwnName());
    auto* classes = static_cast<NwObjFolder3D*>(connectorClass3D->parent());
    auto* class3D = GraphObject::create<StationaryObject>(nullptr, nullptr, 4);
    class3D->setName("Buffer");
    classes->addIndexedChild(class3D, true);
    // With class3D as origin and no setName call, the heir takes its name from the class, as the
    // ASSERT below confirms.
    auto* heir = GraphObject::create<StationaryObject>(nullptr, class3D, 0);
    frame3D->addIndexedChild(heir, true);
    heir->linkCoreObject(derived, false);
    ASSERT_FALSE(heir->hasOwnName());
    // The class's rename reaches the heir, whose name is the class's: the core object's name
    // goes back to its own class's.
    class3D->setName("Store");
    EXPECT_STREQ(heir->getName(), "Store");
    EXPECT_FALSE(derived->hasOwnName());
    EXPECT_STREQ(derived->getName(), "Buffer");
}

// Only the successor end moves to another node. The 3D connector must be the same object as
// before, with its end and path updated, not a replacement.
TEST_F(ConnectedStations, AReconnectedConnectorJoinsItsNewEndIn3D) {
    Place* c = node(frame, "C");
    StationaryObject* c3D = station(*frame3D, "C", c, {0, -4, 0});
    NwArc* arc = connect(a, b);
    Connector3D* connector = counterpartOf(arc);
    ASSERT_NE(connector, nullptr);
    ASSERT_TRUE(arc->reconnectSucc(c, c, false, false, -1));
    EXPECT_EQ(counterpartOf(arc), connector);
    EXPECT_EQ(connector->endB().object(), c3D);
    ASSERT_NE(connector->path(), nullptr);
    // C stands at y = -4, so its side towards A is at -4 + 0.5 = -3.5.
    expectAt(connector->path()->edgePoints()[1], {0, -3.5, 0.5});
}

TEST_F(ConnectedStations, TheConnectorGoesWithTheCoreConnector) {
    NwArc* arc = connect(a, b);
    ASSERT_NE(counterpartOf(arc), nullptr);
    // Counted while the connector exists, so that a drop of exactly one shows that its 3D object
    // went and nothing else did.
    const int withConnector = GraphObject::liveObjectCount();
    arc->deleteObject();
    EXPECT_EQ(GraphObject::liveObjectCount(), withConnector - 1);
    for (GraphObject* child = frame3D->firstChild(); child; child = child->nextSibling())
        EXPECT_FALSE(child->isKindOf(Connector3D::myClass));
}

// Writes the model, reads the text into a second tree, compares the ends there and writes it
// again. Ends are stored as paths, so the read connector has to find its partners in the new tree.
TEST_F(ConnectedStations, AStoredConnectorReadsBackJoinedToTheSameEnds) {
    NwArc* arc = connect(a, b);
    ASSERT_NE(counterpartOf(arc), nullptr);
    GraphObject* model = currentRoot;
    KeywordTextFile first;
    const std::string written = writeRootBlock(first, *model);
    // Each end is written as the path of its object from the root, with a leading dot, followed by
    // the keyword of its kind.
    EXPECT_NE(written.find("\nPredecessor { \".Line.A\"\nType \"AngleDep\"\n}\nSuccessor { "
                           "\".Line.B\"\nType \"AngleDep\"\n}"),
              std::string::npos)
        << written;
    // As a model's 3D text holds it: with the 3D data version it was written in.
    std::string header = KeywordTextFile::header("18.0.0");
    // Inserted before the header's last character, so that this character still closes the header.
    header.insert(header.size() - 1, " Common: 1.7.1.7");
    first.writeText(header + written);

    // Read into a tree of its own, which is the model meanwhile.
    GraphObject* fresh = readRootBlock(first);
    // The model is the current root again and the read tree goes, however the test ends.
    const std::unique_ptr<GraphObject, std::function<void(GraphObject*)>> readTree(
        fresh, [model](GraphObject* tree) {
            currentRoot = model;
            tree->deleteObject();
        });
    // As a model load finishes, what the text left to the origins is inherited.
    GraphObject::visitChildren(
        fresh,
        [](GraphObject* object) {
            GraphObject::reinheritAttributes(object, false);
            return true;
        },
        false);
    GraphObject* line = fresh->findByPath("Line");
    ASSERT_NE(line, nullptr);
    Connector3D* read = nullptr;
    // The connector is found by its type, so the test does not depend on the name it was given.
    for (GraphObject* child = line->firstChild(); child; child = child->nextSibling())
        if (child->isKindOf(Connector3D::myClass))
            read = static_cast<Connector3D*>(child);
    ASSERT_NE(read, nullptr);
    // Compared with the nodes of the read tree, not with a3D and b3D: an end that still pointed
    // into the first model would fail.
    EXPECT_EQ(read->endA().object(), line->findByPath("A"));
    EXPECT_EQ(read->endB().object(), line->findByPath("B"));
    EXPECT_EQ(read->endB().kind(), ConnectorEnd::angleDependent);
    EXPECT_EQ(read->originLink(), fresh->findByPath("Classes.Connector"));
    // Without this, the line above would also pass if both the origin and the path lookup gave
    // null.
    EXPECT_NE(fresh->findByPath("Classes.Connector"), nullptr);
    // The root's own settings are the model root's; its content is written alike.
    auto content = [](const std::string& text) {
        // Cuts off everything before the first object block. If there is none, find returns npos,
        // and min turns that into the text's length, so substr gives an empty string and does not
        // throw.
        return text.substr(std::min(text.find("\nObject {"), text.size()));
    };
    KeywordTextFile second;
    EXPECT_EQ(content(writeRootBlock(second, *fresh)), content(written));
}

// Through a frame's interface: the end runs into the frame B, whose interface moves.
TEST_F(ConnectedStations, AnEndThroughAMovedInterfaceOfAFrameShowingItsContentFollowsIt) {
    // The core connector ends at an interface inside a nested frame. In 3D that end becomes two
    // things, the frame's object and the interface within it.
    auto* cell = new Network(nullptr, NwObj::modeDerive);
    cell->setName("Cell", 4);
    ASSERT_TRUE(frame->insertChild(cell, false));
    auto* gate = new ::Interface(nullptr, NwObj::modeDerive);
    gate->setName("Gate", 4);
    ASSERT_TRUE(cell->insertChild(gate, false));
    Place* inside = node(cell, "Inside");
    auto* cell3D = Network3D::createNetworkObject(nullptr, nullptr, 4);
    cell3D->setName("Cell");
    frame3D->addIndexedChild(cell3D, true);
    // Positions inside the cell are relative to it, so a gate at (-1, 0, 0) lies at (-1, 6, 0) in
    // the frame.
    setPosition(*cell3D, {0, 6, 0});
    cell3D->linkCoreObject(cell, false);
    static_cast<Attribute_Bool*>(cell3D->attribute(GraphObject::showContentAttribute))->set(true);
    Interface3D* gate3D =
        Interface3D::createInstance(nullptr, Interface3D::createClassFromScratch(currentRoot), 0);
    cell3D->addIndexedChild(gate3D, true);
    gate3D->setName("Gate");
    gate3D->linkCoreObject(gate, false);
    station(*cell3D, "Inside", inside, {3, 0, 0});

    NwArc* arc = connect(a, gate);
    Connector3D* connector = counterpartOf(arc);
    ASSERT_NE(connector, nullptr);
    // The end's object is the cell, which is the neighbour of A in the frame; the gate is held
    // separately as the end's interface.
    EXPECT_EQ(connector->endB().object(), cell3D);
    EXPECT_EQ(connector->endB().interface(), gate3D);
    ASSERT_NE(connector->path(), nullptr);
    // The marker's centre, in the cell at (0, 6, 0).
    expectAt(connector->path()->edgePoints()[1], {0, 6.375, 0});
    // No redraw is requested here: moving the interface alone has to update the path. The marker's
    // centre stays 0.375 above the gate in y, so only x changes, from 0 to -1.
    setPosition(*gate3D, {-1, 0, 0});
    expectAt(connector->path()->edgePoints()[1], {-1, 6.375, 0});
}

TEST(ConnectorEnds, TheSideFlagsOfTheCoreGiveTheKindOfEachEnd) {
    // An angle-dependent line gives 16 at both ends, whatever the other flags say. Otherwise
    // vertical picks the pair 257 and 258 over 1 and 2, and flipped decides which of the pair the
    // predecessor gets: flipped and vertical gives 257 and 258, vertical alone 258 and 257.
    const struct {
        bool angleDependent, flipped, vertical;
        std::int32_t predecessor, successor;
    } cases[] = {
        {true, false, false, 16, 16}, {true, true, true, 16, 16},     {false, true, true, 257, 258},
        {false, true, false, 1, 2},   {false, false, true, 258, 257}, {false, false, false, 2, 1},
    };
    for (const auto& c : cases) {
        // The functions take angleDependent last, while the rows above hold it first.
        EXPECT_EQ(ConnectorEnd::predecessorKind(c.flipped, c.vertical, c.angleDependent),
                  c.predecessor);
        EXPECT_EQ(ConnectorEnd::successorKind(c.flipped, c.vertical, c.angleDependent),
                  c.successor);
    }
}

TEST(ConnectorEnds, KindsAreStoredByKeywordAndOlderWordsReadAsEntranceAndExit) {
    // The number 5 belongs to no kind and is written as "Origin", the same word as 0.
    const struct {
        std::int32_t kind;
        const char* written;
    } writtenCases[] = {{0, "Origin"}, {1, "Entrance"}, {2, "Exit"},  {16, "AngleDep"},
                        {257, "Left"}, {258, "Right"},  {5, "Origin"}};
    for (const auto& c : writtenCases)
        EXPECT_STREQ(ConnectorEnd::keywordOf(c.kind), c.written) << c.kind;
    // "Predecessor" and "Successor" are accepted only for reading. A kind read from "Predecessor"
    // is 1 and is written back as "Entrance". A word that is not known, such as "Sideways", reads
    // as 0.
    const struct {
        const char* word;
        std::int32_t kind;
    } readCases[] = {{"Predecessor", 1}, {"Successor", 2}, {"Entrance", 1},
                     {"Right", 258},     {"Sideways", 0},  {"", 0}};
    for (const auto& c : readCases)
        EXPECT_EQ(ConnectorEnd::kindOf(c.word), c.kind) << c.word;
}

// An end block of a text, read from behind its keyword.
class EndBlock : public ::testing::Test {
protected:
    // A small 3D tree without core objects: Line under top, with Press and Gate inside it, so the
    // paths in the blocks have something to name.
    void SetUp() override {
        top = GraphObject::createGraphObject(nullptr, nullptr, 4);
        line = Network3D::createNetworkObject(top, nullptr, 4);
        line->setName("Line");
        auto* press = GraphObject::create<StationaryObject>(nullptr, nullptr, 4);
        press->setName("Press");
        line->addIndexedChild(press, true);
        gate = Interface3D::createInstance(nullptr, nullptr, 4);
        gate->setName("Gate");
        line->addIndexedChild(gate, true);
    }
    void TearDown() override { top->deleteObject(); }

    // Puts a header and the keyword before the block, then consumes the keyword, because readFrom
    // expects the reader to stand behind it. Paths in the block are resolved from top.
    bool read(const std::string& block, ConnectorEnd& end) {
        file.writeText(KeywordTextFile::header("18.0.0") + "\nPredecessor " + block);
        ObjFileReader& reader = file.read();
        EXPECT_STREQ(reader.peekKeyword(), "Predecessor");
        reader.consumeKeyword();
        return end.readFrom(reader, *top);
    }

    KeywordTextFile file;
    GraphObject* top = nullptr;
    Network3D* line = nullptr;
    Interface3D* gate = nullptr;
};

TEST_F(EndBlock, AnEndReadsItsObjectKindAndInterfaceFromTheirPaths) {
    ConnectorEnd end;
    // The older word "Predecessor" is used here on purpose of the kind: it has to come out as
    // entrance.
    ASSERT_TRUE(read("{ \".Line\"\nType \"Predecessor\"\nInterface \".Line.Gate\"\n}", end));
    EXPECT_EQ(end.object(), line);
    EXPECT_EQ(end.kind(), ConnectorEnd::entrance);
    EXPECT_EQ(end.interface(), gate);
}

// A path that finds nothing is no read error: the call succeeds, the object stays null and the
// kind is still taken. A key the block does not know makes the whole read fail, even behind a
// valid path.
TEST_F(EndBlock, APathToNothingLeavesTheEndUnsetAndAnUnknownKeyFailsTheRead) {
    ConnectorEnd unset;
    ASSERT_TRUE(read("{ \".Line.Nowhere\"\nType \"Exit\"\n}", unset));
    EXPECT_EQ(unset.object(), nullptr);
    EXPECT_EQ(unset.kind(), ConnectorEnd::exit);
    ConnectorEnd empty;
    ASSERT_TRUE(read("{ \"\"\n}", empty));
    EXPECT_EQ(empty.object(), nullptr) << "the empty path names no object";
    ConnectorEnd refused;
    EXPECT_FALSE(read("{ \".Line.Press\"\nColour 3\n}", refused));
}

TEST_F(EndBlock, AnEndWhoseInterfaceWasDeletedSitsAtItsObject) {
    ConnectorEnd end;
    ASSERT_TRUE(read("{ \".Line\"\nType \"Exit\"\nInterface \".Line.Gate\"\n}", end));
    // The end must notice the deletion and give null for the interface, not a pointer to the
    // deleted gate, while its object stays set.
    gate->deleteObject();
    EXPECT_EQ(end.interface(), nullptr);
    EXPECT_EQ(end.object(), line);
}

TEST(ConnectorTube, ADirectedLineGetsAnArrowHeadOnlyWhenLongEnough) {
    // Width 1: the head is 0.42 long and needs more than 0.63 of line.
    EXPECT_NEAR(VisualConnectorPath::arrowLength(1), 0.42, 1e-12);
    // The limit of 0.63 lies between the first two lengths: 0.6 stays at three parts and 0.7 gets
    // the head as a fourth. An undirected line of 0.7 has no head, and a line of no length is a
    // single part.
    const struct {
        double length;
        bool directed;
        int parts;
    } cases[] = {{0.6, true, 3}, {0.7, true, 4}, {0.7, false, 3}, {0, true, 1}};
    for (const auto& c : cases) {
        const JtRef<JtAggPrimSet> tube =
            VisualConnectorPath::buildTube({0, 0, 0}, {c.length, 0, 0}, 1, 0xFF, c.directed);
        EXPECT_EQ(tube->numPrimitives(), c.parts) << c.length << " " << c.directed;
    }
}

// The line runs along -z, away from the axes the other tests use, so a head that ignored the
// line's direction would show.
TEST(ConnectorTube, TheTubeAndItsHeadRunAlongTheLineInItsWidth) {
    const JtRef<JtAggPrimSet> tube =
        VisualConnectorPath::buildTube({1, 1, 1}, {1, 1, -3}, 2, 0, true);
    ASSERT_EQ(tube->numPrimitives(), 4);
    const JtAggPrimSet::Primitive& line = tube->primitive(1);
    EXPECT_EQ(line.kind, JtAggPrimSet::Kind::Cylinder);
    EXPECT_EQ(line.first, (JtAggPrimSet::Point{1, 1, 1}));
    EXPECT_EQ(line.second, (JtAggPrimSet::Point{1, 1, -3}));
    EXPECT_NEAR(line.radius, 0.05, 1e-12);
    // Width 2: a head of 0.44 centred on the middle, pointing to the end.
    const JtAggPrimSet::Primitive& head = tube->primitive(3);
    // The middle of z = 1 and z = -3 is -1. Half of the 0.44 head lies on either side, from -0.78
    // to -1.22, and the top radius of 0 puts its tip at the second point.
    EXPECT_NEAR(head.first[2], -1 + 0.22, 1e-12);
    EXPECT_NEAR(head.second[2], -1 - 0.22, 1e-12);
    EXPECT_NEAR(head.radius, 0.22, 1e-12);
    EXPECT_EQ(head.topRadius, 0);
}

} // namespace
