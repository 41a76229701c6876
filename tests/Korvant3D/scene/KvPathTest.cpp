/*
 * Checks the functions that read a path of scene nodes running from an object down to a picked
 * part: its text, its kind, its matrix, its box and its child indices. The fixture builds a small
 * scene before each test and fills the path with four nodes, from the station's scene node through
 * its default graphic group and Body to the part. The tests then pop or append nodes, or change
 * the scene under the path, and compare the results with the moves of 100, 10 and 1 built into it.
 * Deleting the root object ends each test, so the bare object pointers hold only until then.
 */
#include "Korvant3D/scene/KvPath.h"

#include "Korvant3D/model/Attribute.h"
#include "Korvant3D/model/GraphObject.h"
#include "Korvant3D/scene/GraphicGroups.h"
#include "Korvant3D/scene/KvGraphic.h"
#include "Korvant3D/scene/KvObject.h"
#include "Korvant3D/scene/KvState.h"
#include "Korvant3D/scene/KvStateGroup.h"
#include "Korvant3D/scene/NodeNames.h"
#include "Korvant3D/scene/VectorOperations.h"
#include "platform/jt/JtXform.h"
#include "tests/Korvant3D/scene/ImportScene.h"

#include <gtest/gtest.h>

namespace {

// The transform is appended and does not replace an earlier one, so transforms on the same node
// add up, in the order of their appending.
void translatePathNode(JtNode& node, double x, double y, double z) {
    node.appendAttribute(JtRef<JtAttribute>(new JtXform(makeTranslation({x, y, z}))));
}

// Line.Station, whose group "default" holds Body (moved by 10 in x) with an unnamed part
// (moved by 1 in y) behind an unnamed empty group; the station stands 100 along x in Line.
class PickedPath : public ::testing::Test {
protected:
    void SetUp() override {
        root = GraphObject::createGraphObject(nullptr, nullptr, 4);
        line = GraphObject::createGraphObject(root, nullptr, 4);
        line->setName("Line");
        station = GraphObject::createGraphObject(line, nullptr, 4);
        station->setName("Station");
        translatePathNode(*station->sceneNode(), 100, 0, 0);
        body = new JtGroup;
        setJtNodeName(*body, u"Body");
        translatePathNode(*body, 10, 0, 0);
        // The empty group takes index 0 in Body, which puts the part at index 1.
        body->appendChild(JtRef<JtNode>(new JtGroup));
        partNode = trianglePart("", 0);
        setJtNodeName(*partNode, JtString());
        translatePathNode(*partNode, 0, 1, 0);
        body->appendChild(partNode);
        station->getDefaultGraphic()->appendChild(body);
        // The path is filled from the top down, each node being a child of the one before. The
        // casts give the list one element type, which the loop needs.
        for (JtNode* node :
             {static_cast<JtNode*>(station->sceneNode()),
              static_cast<JtNode*>(station->getDefaultGraphic()), static_cast<JtNode*>(body.get()),
              static_cast<JtNode*>(partNode.get())})
            EXPECT_TRUE(path.append(JtRef<JtNode>(node)));
    }
    void TearDown() override { root->deleteObject(); }

    GraphObject* root = nullptr;
    GraphObject* line = nullptr;
    GraphObject* station = nullptr;
    JtRef<JtGroup> body;
    JtRef<JtPartNode> partNode;
    KvPath path;
};

TEST_F(PickedPath, IsNamedByTheObjectTheGroupAndThePlacesOfUnnamedNodes) {
    // An unnamed node is written as its place among its siblings counted from one, so the part at
    // index 1 reads (2).
    EXPECT_EQ(getPathText(path), ".Line.Station.default.Body.(2)");
    path.pop();
    path.pop();
    EXPECT_EQ(getPathText(path), ".Line.Station.default");
    path.pop();
    EXPECT_EQ(getPathText(path), ".Line.Station");
}

TEST_F(PickedPath, ShapeTestsTellGroupsStatesAndGeometryApart) {
    EXPECT_TRUE(isGeometryPath(path));
    EXPECT_TRUE(isNestedGeometryPath(path));
    EXPECT_TRUE(hasGraphicGroupNode(path));
    EXPECT_FALSE(isGraphicGroupPath(path));
    EXPECT_FALSE(hasStateGroupNode(path));
    // Index 0 is the object's node and 1 the graphic group, so geometry starts with Body at 2.
    EXPECT_EQ(firstGeometryIndex(path), 2);
    // The path runs through a graphic group, so it belongs to the graphic settings and not to the
    // state settings.
    EXPECT_TRUE(
        pathMatchesAttribute(path, *station->attribute(GraphObject::graphicSettingsAttribute)));
    EXPECT_FALSE(
        pathMatchesAttribute(path, *station->attribute(GraphObject::stateSettingsAttribute)));

    KvPath states;
    JtRef<KvStateGroup> stateGroup(new KvStateGroup);
    station->sceneNode()->appendChild(stateGroup);
    ASSERT_TRUE(states.append(JtRef<JtNode>(station->sceneNode())));
    ASSERT_TRUE(states.append(stateGroup));
    EXPECT_TRUE(isStateGroupPath(states));
    EXPECT_FALSE(pathRunsThroughGraphicGroup(states)) << "a state group is no graphic group";
    EXPECT_TRUE(isValidGraphicPath(states));
    EXPECT_EQ(getPathText(states), ".Line.Station.states");
}

TEST_F(PickedPath, StatePicksAreNamedByTheState) {
    JtRef<KvStateGroup> stateGroup(new KvStateGroup);
    station->sceneNode()->appendChild(stateGroup);
    JtRef<KvState> working(new KvState(0x80));
    stateGroup->appendChild(working);
    JtRef<JtNode> indicator = trianglePart("", 0);
    working->appendChild(indicator);
    KvPath pick;
    for (JtNode* node :
         {static_cast<JtNode*>(station->sceneNode()), static_cast<JtNode*>(stateGroup.get()),
          static_cast<JtNode*>(working.get())})
        ASSERT_TRUE(pick.append(JtRef<JtNode>(node)));
    // A path that ends at the state itself does not name it yet.
    EXPECT_EQ(getPathText(pick), ".Line.Station.states");
    ASSERT_TRUE(pick.append(indicator));
    // Once a node below the state follows, the state's name is written, and the unnamed indicator
    // adds no place of its own.
    EXPECT_EQ(getPathText(pick), ".Line.Station.states.Working");
}

TEST_F(PickedPath, MatricesRunFromThePickedNodeToTheAncestor) {
    // The first flag takes in the picked node's own transform, the second drops the translation.
    // Row 3 holds the translation: only Body's 10 counts here, neither the station's 100 nor the
    // part's 1.
    const Matrix4d within = getPathMatrix(path, station, false, false);
    EXPECT_EQ(within(3, 0), 10) << "the transforms strictly between object node and pick";
    EXPECT_EQ(within(3, 1), 0);
    const Matrix4d withPick = getPathMatrix(path, station, true, false);
    EXPECT_EQ(withPick(3, 1), 1);
    const Matrix4d inLine = getPathMatrix(path, line, true, false);
    // Measured from Line, the station's 100 joins Body's 10.
    EXPECT_EQ(inLine(3, 0), 110) << "the station's own place counts below Line";
    EXPECT_EQ(getPathMatrix(path, line, true, true)(3, 0), 0) << "without translation";
    // This object hangs beside Line under the root, so it is not above the station.
    GraphObject* elsewhere = GraphObject::createGraphObject(root, nullptr, 4);
    EXPECT_EQ(getPathMatrix(path, elsewhere, true, false), Matrix4d())
        << "an ancestor the object is not below gives the identity";
}

TEST_F(PickedPath, BoxesAreTakenUpToThePrefix) {
    KvPath prefix;
    prefix.append(JtRef<JtNode>(station->sceneNode()));
    prefix.append(JtRef<JtNode>(station->getDefaultGraphic()));
    const JtBBox inGroup = getPathBox(prefix, path);
    // Taking off Body's 10 in x and the part's 1 in y leaves the triangle's own box, from (0, 0,
    // 0) to (1, 2, 3). The station's 100 lies above the prefix's end and does not enter.
    EXPECT_EQ(inGroup.min, (JtBBox::Point{10, 1, 0}));
    EXPECT_EQ(inGroup.max, (JtBBox::Point{11, 3, 3}));
    KvPath other;
    other.append(JtRef<JtNode>(line->sceneNode()));
    EXPECT_TRUE(getPathBox(other, path).isEmpty()) << "a prefix the path does not start with";
    // The path now ends at Body's empty first child instead of the part.
    path.pop();
    ASSERT_TRUE(path.append(JtRef<JtNode>(body->child(0))));
    // Body's move by 10 does not shift this box either: both corners stay at zero.
    EXPECT_EQ(getPathBox(prefix, path), (JtBBox{{0, 0, 0}, {0, 0, 0}}))
        << "an empty group gives the zero box";
}

TEST_F(PickedPath, BoxAndMatrixTakeANodesTransformsInTheOrderOfItsOwnBox) {
    // Body now turns its points a quarter round z after the move along x: the two do not commute.
    Matrix4d turn;
    rotateMatrix(turn, {0, 0, 1}, 90);
    // Body now carries two transforms, the move and then the turn; swapping them would put the
    // part elsewhere, so a wrong order shows in the boxes.
    body->appendAttribute(JtRef<JtAttribute>(new JtXform(turn)));
    const JtBBox own = body->bBox();
    KvPath prefix;
    prefix.append(JtRef<JtNode>(station->sceneNode()));
    prefix.append(JtRef<JtNode>(station->getDefaultGraphic()));
    const JtBBox box = getPathBox(prefix, path);
    EXPECT_EQ(box.min, own.min);
    EXPECT_EQ(box.max, own.max);
    // The raw box leaves out the part's own transform because the matrix already holds it; with
    // both, the move by 1 in y would count twice. Going through the matrix may round differently,
    // hence the tolerance.
    const JtBBox throughMatrix =
        JtXform(getPathMatrix(path, station, true, false)).transformBox(partNode->bBoxRaw());
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(throughMatrix.min[axis], own.min[axis], 1e-12) << axis;
        EXPECT_NEAR(throughMatrix.max[axis], own.max[axis], 1e-12) << axis;
    }
}

TEST_F(PickedPath, IndicesLeadBackToThePathAndRemovedGeometryInvalidatesIt) {
    const std::vector<std::int32_t> indices = pathToIndices(path);
    // Four nodes give three indices, since the first node has none: group 0 in the station, Body 0
    // in the group, the part 1 in Body.
    EXPECT_EQ(indices, (std::vector<std::int32_t>{0, 0, 1}));
    KvPath back;
    // The indices start below the object's node, so the path needs that node before they are
    // followed.
    back.append(JtRef<JtNode>(station->sceneNode()));
    indicesToPath(back, indices);
    EXPECT_TRUE(back.compare(path));

    EXPECT_TRUE(isValidGraphicPath(path));
    // The fixture still holds the part, so the path turns invalid because the link from Body is
    // gone, not because the node is.
    body->removeChild(partNode.get());
    EXPECT_FALSE(isValidGraphicPath(path));
}

} // namespace
