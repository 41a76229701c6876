/*
 * Picks rays into small scene graphs and compares the hits with distances and points worked out by
 * hand. Helpers build cubes from triangle strips or as one solid, and groups that carry a
 * transform; PickScene sets them out so that one ray can cross several shapes. A test sets the
 * ray, and where needed a tolerance, mask or filter, then calls pick and reads the hits. Settings
 * stay with the query from pick to pick, while hits are replaced. A hit's node and key build its
 * path again, unless the path is too long for a key.
 */
#include "platform/jt/JtRayPickQuery.h"

#include "platform/jt/JtGroup.h"
#include "platform/jt/JtInstance.h"
#include "platform/jt/JtLineStripTopoMesh.h"
#include "platform/jt/JtPickPolicyFilter.h"
#include "platform/jt/JtPrimitiveSet.h"
#include "platform/jt/JtShape.h"
#include "platform/jt/JtXform.h"
#include "tests/platform/jt/TranslationMatrix.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <vector>

namespace {

using Point = JtRayPickQuery::Point;
using Matrix = JtXform::Matrix;
// Mesh corners are given as float, and 5.02f alone can be off by about 2e-7, so the results are
// held to less than double precision.
constexpr double pickTolerance = 1e-5;

// Relies on a new Matrix being the identity: only the three diagonal elements for x, y and z
// change. A factor of 0 is allowed and squeezes everything below into one point.
Matrix scaling(double factor) {
    Matrix m;
    m[0] = m[5] = m[10] = factor;
    return m;
}
// A quarter turn about x: y becomes z.
Matrix uprightAboutX() {
    // Rows stand for the incoming axes and columns for the outgoing ones: m(1, 2) = 1 sends (0, 1,
    // 0) to (0, 0, 1), and m(2, 1) = -1 sends (0, 0, 1) to (0, -1, 0).
    Matrix m;
    m(1, 1) = 0;
    m(1, 2) = 1;
    m(2, 1) = -1;
    m(2, 2) = 0;
    return m;
}

// The transform sits on the group as an attribute, so whatever is appended below is moved by it
// while its own coordinates stay as they are.
JtRef<JtGroup> placed(const Matrix& matrix) {
    JtRef<JtGroup> group(new JtGroup);
    group->appendAttribute(JtRef<JtAttribute>(new JtXform(matrix)));
    return group;
}

// Adds fresh vertices for each strip instead of sharing them, so strips that touch still have
// corners of their own. A failed ASSERT leaves only this helper: the test is marked as failed, but
// the caller runs on.
void addStrip(JtTopoMesh& mesh, const std::vector<std::array<float, 3>>& corners) {
    // The result of the lock is handed to each call that changes the mesh and lives to the end of
    // the function, so the vertices and the strip that uses them go in under one lock.
    auto writing = mesh.lockWrite();
    std::vector<std::int32_t> strip;
    for (const auto& corner : corners)
        strip.push_back(mesh.addVertex(writing, {corner}));
    ASSERT_TRUE(mesh.addPrimitive(writing, strip));
}

// The cube from (-1,-1,-1) to (1,1,1) as six strips of two triangles.
JtRef<JtTriStripSet> stripCube() {
    JtRef<JtTriStripSet> cube(new JtTriStripSet);
    // The loops fix the numbers of the strips: face (axis, side) becomes strip 2 * axis, plus 1
    // for the positive side. The upper face, axis 2 at +1, is therefore strip 5, which a later
    // test expects.
    for (int axis = 0; axis < 3; ++axis) {
        for (float side : {-1.f, 1.f}) {
            std::vector<std::array<float, 3>> corners;
            for (float u : {-1.f, 1.f})
                for (float v : {-1.f, 1.f}) {
                    // One coordinate stays at the face and the modulo picks the other two, so for
                    // axis 2 u runs along x and v along y. The corners come as (-1,-1), (-1,1),
                    // (1,-1), (1,1), a zigzag whose two triangles fill the square; going round the
                    // edge instead would make them overlap and leave a gap.
                    std::array<float, 3> corner{};
                    corner[axis] = side;
                    corner[(axis + 1) % 3] = u;
                    corner[(axis + 2) % 3] = v;
                    corners.push_back(corner);
                }
            addStrip(cube->mesh(), corners);
        }
    }
    return cube;
}

// Takes up the same space as the strip cube but is one primitive, so a scene with both runs the
// triangle and the solid tests against equal expectations.
JtRef<JtAggPrimSet> solidCube() {
    JtRef<JtAggPrimSet> cube(new JtAggPrimSet);
    cube->addBox({-1, -1, -1}, {1, 1, 1}, 0);
    return cube;
}

void expectPoint(const Point& actual, const Point& expected, const std::string& what) {
    for (int axis = 0; axis < 3; ++axis)
        EXPECT_NEAR(actual[axis], expected[axis], pickTolerance) << what << " axis " << axis;
}

// Boxes and a strip under transforms: a strip cube moved to x = 10; a solid cube scaled by 2 and
// moved to y = 10; a strip of four triangles covering (0,0)-(2,1), turned upright about x and
// moved to y = -10, so that it covers x 0 to 2 and z 0 to 1 in the plane y = -10.
struct PickScene {
    JtRef<JtGroup> root{new JtGroup};
    JtRef<JtGroup> movedX = placed(translationMatrix(10, 0, 0));
    JtRef<JtTriStripSet> stripBox = stripCube();
    // The left matrix acts first. The other way round, the move to y = 10 would be scaled too and
    // the cube would end up at y = 20.
    JtRef<JtGroup> scaledMovedY = placed(scaling(2).mult(translationMatrix(0, 10, 0)));
    JtRef<JtAggPrimSet> solidBox = solidCube();
    // The turn has to come first here as well: turned after the move, y = -10 would become z =
    // -10.
    JtRef<JtGroup> upright = placed(uprightAboutX().mult(translationMatrix(0, -10, 0)));
    JtRef<JtTriStripSet> strip{new JtTriStripSet};

    PickScene() {
        addStrip(strip->mesh(), {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {1, 1, 0}, {2, 0, 0}, {2, 1, 0}});
        root->appendChild(movedX);
        movedX->appendChild(stripBox);
        root->appendChild(scaledMovedY);
        scaledMovedY->appendChild(solidBox);
        root->appendChild(upright);
        upright->appendChild(strip);
    }
    std::string nameOf(const JtNode* node) const {
        if (node == stripBox.get())
            return "strip box";
        if (node == solidBox.get())
            return "solid box";
        if (node == strip.get())
            return "strip";
        return "other";
    }
    // The first parent is enough because each shape of this scene hangs under one group. For a
    // shared shape only the path could tell which parent was used.
    JtNode* groupAbove(const JtNode* shape) const { return shape->parent(0); }
};

TEST(JtRayPickQuery, RaysMeetTheShapesThroughTheirTransformsNearestFirst) {
    struct Expected {
        const char* shape;
        double distance;
        Point point;
    };
    struct Case {
        const char* what;
        Point origin;
        Point direction;
        std::vector<Expected> hits;
    };
    // A step of (-1, 1, 0) is this long. From (14, -3.5) the face x = 11 is reached after 3 steps
    // at y = -0.5, and x = 2 after 12 steps at y = 8.5, so the distances are 3 and 12 times the
    // diagonal.
    const double diagonal = std::sqrt(2.0);
    // A ray that goes through a box crosses two faces, yet one hit is expected for it, at the face
    // where it enters. The heights of the last rays along y sort out the shapes: z = 0.25 meets
    // the strip and the box, 1.5 is above the strip's upper edge at 1, and 2.5 is above the box's
    // top at 2.
    const Case cases[] = {
        {"down onto the strip box",
         {10.3, 0.2, 10},
         {0, 0, -1},
         {{"strip box", 9, {10.3, 0.2, 1}}}},
        {"along x into the solid box", {-10, 10, 0}, {1, 0, 0}, {{"solid box", 8, {-2, 10, 0}}}},
        {"through both boxes",
         {14, -3.5, 0.3},
         {-1, 1, 0},
         {{"strip box", 3 * diagonal, {11, -0.5, 0.3}},
          {"solid box", 12 * diagonal, {2, 8.5, 0.3}}}},
        {"through both boxes the other way",
         {-2.5, 13, 0.3},
         {1, -1, 0},
         {{"solid box", 1 * diagonal, {-1.5, 12, 0.3}},
          {"strip box", 12 * diagonal, {9.5, 1, 0.3}}}},
        {"through the upright strip into the solid box",
         {1.5, -20, 0.25},
         {0, 1, 0},
         {{"strip", 10, {1.5, -10, 0.25}}, {"solid box", 28, {1.5, 8, 0.25}}}},
        {"above the upright strip", {1.5, -20, 1.5}, {0, 1, 0}, {{"solid box", 28, {1.5, 8, 1.5}}}},
        {"above everything", {1.5, -20, 2.5}, {0, 1, 0}, {}},
        {"away from everything", {10, 0, 10}, {0, 0, 1}, {}},
        {"between the boxes", {5, 5, 10}, {0, 0, -1}, {}},
    };
    PickScene scene;
    // One query serves all cases, so hits left over from the case before would show up as a wrong
    // count.
    JtRef<JtRayPickQuery> query(new JtRayPickQuery);
    for (const Case& test : cases) {
        query->setRay(test.origin, test.direction);
        // The result says that the pick could be carried out, not that something was met, so it is
        // true for the cases without hits too.
        ASSERT_TRUE(query->pick(scene.root.get())) << test.what;
        const auto hits = query->hits();
        // The count has to match before the loop, which uses the same index for the hits and for
        // the expected values.
        ASSERT_EQ(hits.size(), test.hits.size()) << test.what;
        for (std::size_t i = 0; i < hits.size(); ++i) {
            const std::string what = std::string(test.what) + " hit " + std::to_string(i);
            EXPECT_EQ(scene.nameOf(hits[i].node.get()), test.hits[i].shape) << what;
            EXPECT_NEAR(hits[i].distance, test.hits[i].distance, pickTolerance) << what;
            expectPoint(hits[i].point, test.hits[i].point, what);
            ASSERT_EQ(hits[i].path.length(), 3) << what;
            EXPECT_EQ(hits[i].path.node(0), scene.root.get()) << what;
            EXPECT_EQ(hits[i].path.node(1), scene.groupAbove(hits[i].node.get())) << what;
            EXPECT_EQ(hits[i].path.last(), hits[i].node.get()) << what;
            JtPath fromKey;
            // Only the shape and the key go in: the groups on the way are found again by going up
            // through the parents.
            ASSERT_TRUE(fromKey.setPath(hits[i].node.get(), hits[i].pathKey)) << what;
            EXPECT_TRUE(fromKey.compare(hits[i].path)) << what;
        }
    }
}

TEST(JtRayPickQuery, TheTransformsOfAChildActBeforeThoseOfItsParent) {
    // A quarter turn about z, lifted to z = 20, around a shift along x by 5: the cube's centre
    // goes to (0, 5, 0) first and then up.
    Matrix quarterTurn;
    // With rows as incoming axes, x goes to y and y to -x, so the shifted centre (5, 0, 0) lands
    // on (0, 5, 0).
    quarterTurn(0, 0) = 0;
    quarterTurn(0, 1) = 1;
    quarterTurn(1, 0) = -1;
    quarterTurn(1, 1) = 0;
    JtRef<JtGroup> root(new JtGroup);
    JtRef<JtGroup> turned = placed(quarterTurn.mult(translationMatrix(0, 0, 20)));
    JtRef<JtGroup> shifted = placed(translationMatrix(5, 0, 0));
    JtRef<JtTriStripSet> cube = stripCube();
    root->appendChild(turned);
    turned->appendChild(shifted);
    shifted->appendChild(cube);

    JtRef<JtRayPickQuery> query(new JtRayPickQuery);
    // The cube ends up around (0, 5, 20) with its top at z = 21, so from z = 30 the ray travels 9.
    query->setRay({0.3, 5.2, 30}, {0, 0, -1});
    ASSERT_TRUE(query->pick(root.get()));
    ASSERT_EQ(query->hits().size(), 1u);
    EXPECT_NEAR(query->hits()[0].distance, 9, pickTolerance);
    expectPoint(query->hits()[0].point, {0.3, 5.2, 21}, "turned cube");
    EXPECT_EQ(query->hits()[0].path.length(), 4);
    query->setRay({5.3, 0.2, 30}, {0, 0, -1});
    ASSERT_TRUE(query->pick(root.get()));
    EXPECT_TRUE(query->hits().empty()) << "where the shift would put it after the turn";
}

TEST(JtRayPickQuery, TheRayThroughTwoPointsStartsAtTheFirst) {
    PickScene scene;
    JtRef<JtRayPickQuery> query(new JtRayPickQuery);
    // The second point only gives the direction. It lies 2 below the first and still above the
    // cube's top at z = 1, so the ray must run on beyond it, and the distance is counted from the
    // first point.
    query->setRayThrough({10.3, 0.2, 10}, {10.3, 0.2, 8});
    ASSERT_TRUE(query->pick(scene.root.get()));
    ASSERT_EQ(query->hits().size(), 1u);
    EXPECT_NEAR(query->hits()[0].distance, 9, pickTolerance);
    EXPECT_EQ(query->hits()[0].primitive, 5) << "the upper face is the sixth strip";
}

// Refuses the nodes it was given and notes every node it was asked about, and whether the key
// it got builds the way the node was reached.
class RefusingFilter : public JtPickPolicyFilter {
public:
    // True lets the pick go on into the node. The path is rebuilt during the pick, which checks
    // keys of groups half way down as well as those of shapes.
    bool filter(JtNode* node, std::uint64_t pathKey) override {
        asked.push_back(node);
        JtPath path;
        if (!path.setPath(node, pathKey) || path.last() != node)
            keysThatFailed++;
        return std::find(refused.begin(), refused.end(), node) == refused.end();
    }
    // Both lists hold plain pointers and own nothing, so the scene must stay alive while they are
    // in use.
    std::vector<const JtNode*> refused;
    std::vector<const JtNode*> asked;
    // Counted for the test to check afterwards, because an ASSERT returns without a value and so
    // cannot stand in a function that returns bool.
    int keysThatFailed = 0;
};

TEST(JtRayPickQuery, MaskBitsAndTheFilterSkipWholeSubtrees) {
    PickScene scene;
    JtRef<JtRayPickQuery> query(new JtRayPickQuery);
    query->setRay({14, -3.5, 0.3}, {-1, 1, 0});

    // The group above the strip box is drawn in the second view only.
    scene.movedX->setTravMask(0b10);
    // 0b01 and 0b10 share no bit, so the group is passed over, and the strip box with it although
    // its own mask was not touched.
    query->setTravMask(0b01);
    ASSERT_TRUE(query->pick(scene.root.get()));
    ASSERT_EQ(query->hits().size(), 1u);
    EXPECT_EQ(query->hits()[0].node.get(), scene.solidBox.get());
    query->setTravMask(0b11);
    ASSERT_TRUE(query->pick(scene.root.get()));
    EXPECT_EQ(query->hits().size(), 2u);
    // Now each group holds a different bit, and 0b10 selects the strip box where 0b01 selected the
    // solid one before.
    scene.scaledMovedY->setTravMask(0b01);
    query->setTravMask(0b10);
    ASSERT_TRUE(query->pick(scene.root.get()));
    ASSERT_EQ(query->hits().size(), 1u);
    EXPECT_EQ(query->hits()[0].node.get(), scene.stripBox.get());
    scene.scaledMovedY->setTravMask(JtNode::allViews);
    query->setTravMask(JtNode::allViews);
    scene.root->setTravMask(0);
    ASSERT_TRUE(query->pick(scene.root.get()));
    EXPECT_TRUE(query->hits().empty()) << "the root's mask holds for all";
    // The masks are opened again so that from here on the filter alone decides what is skipped.
    scene.root->setTravMask(JtNode::allViews);
    scene.movedX->setTravMask(JtNode::allViews);

    RefusingFilter filter;
    filter.refused = {scene.scaledMovedY.get()};
    query->setPickPolicyFilter(&filter);
    ASSERT_TRUE(query->pick(scene.root.get()));
    ASSERT_EQ(query->hits().size(), 1u);
    EXPECT_EQ(query->hits()[0].node.get(), scene.stripBox.get());
    EXPECT_EQ(std::count(filter.asked.begin(), filter.asked.end(), scene.solidBox.get()), 0)
        << "nothing below a refused node is asked about";
    EXPECT_EQ(std::count(filter.asked.begin(), filter.asked.end(), scene.stripBox.get()), 1);
    // The upright strip is among the six although this ray starts at y = -3.5 and rises away from
    // it: the filter is asked whether or not the ray comes near a node.
    EXPECT_EQ(filter.asked.size(), 6u) << "the root, three groups and two shapes";
    EXPECT_EQ(filter.keysThatFailed, 0);

    filter.refused = {scene.root.get()};
    ASSERT_TRUE(query->pick(scene.root.get()));
    EXPECT_TRUE(query->hits().empty());
    // The filter was handed over by its address and is destroyed before the query, as it was
    // declared later. Null takes it off, and both boxes are hit again.
    query->setPickPolicyFilter(nullptr);
    ASSERT_TRUE(query->pick(scene.root.get()));
    EXPECT_EQ(query->hits().size(), 2u);
}

TEST(JtRayPickQuery, AMaskOfAllBitsLetsInOnlyTheNodesHoldingEachOfItsBits) {
    PickScene scene;
    JtRef<JtRayPickQuery> query(new JtRayPickQuery);
    query->setRay({14, -3.5, 0.3}, {-1, 1, 0});
    scene.movedX->setTravMask(0b10);
    struct Case {
        std::uint32_t mask;
        JtRayPickQuery::MaskMatch match;
        std::size_t hits;
    };
    // For the group's 0b10 against a mask of 0b11 the common bits are 0b10: not zero, so anyBit
    // lets it in, but not the whole mask, so allBits does not. Against a mask of 0 the common bits
    // are 0, which anyBit refuses and allBits takes as a full match.
    const Case cases[] = {
        // The group above the strip box shares a bit with the mask but lacks the other.
        {0b11, JtRayPickQuery::MaskMatch::anyBit, 2},
        {0b11, JtRayPickQuery::MaskMatch::allBits, 1},
        {0b10, JtRayPickQuery::MaskMatch::allBits, 2},
        // Without bits: no node under the one rule, every node under the other.
        {0, JtRayPickQuery::MaskMatch::anyBit, 0},
        {0, JtRayPickQuery::MaskMatch::allBits, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.mask
                     << (c.match == JtRayPickQuery::MaskMatch::allBits ? " all bits" : " any bit"));
        query->setTravMask(c.mask, c.match);
        EXPECT_EQ(query->maskMatch(), c.match);
        ASSERT_TRUE(query->pick(scene.root.get()));
        ASSERT_EQ(query->hits().size(), c.hits);
        // Only the group above the strip box has a narrowed mask, so a single hit has to be the
        // solid box.
        if (c.hits == 1)
            EXPECT_EQ(query->hits()[0].node.get(), scene.solidBox.get());
    }
    // A node without bits is let in by a mask without bits alone.
    scene.root->setTravMask(0);
    query->setTravMask(0, JtRayPickQuery::MaskMatch::allBits);
    ASSERT_TRUE(query->pick(scene.root.get()));
    EXPECT_EQ(query->hits().size(), 2u);
    // Both groups hold bit 0b10, but the root does not, and as each path starts at the root
    // nothing below it is reached.
    query->setTravMask(0b10, JtRayPickQuery::MaskMatch::allBits);
    ASSERT_TRUE(query->pick(scene.root.get()));
    EXPECT_TRUE(query->hits().empty());
}

TEST(JtRayPickQuery, AnInstanceIsHitThroughEachOfItsPaths) {
    JtRef<JtGroup> root(new JtGroup);
    JtRef<JtTriStripSet> cube = stripCube();
    JtRef<JtInstance> near(new JtInstance);
    JtRef<JtInstance> far(new JtInstance);
    near->appendAttribute(JtRef<JtAttribute>(new JtXform(translationMatrix(0, 0, 0))));
    far->appendAttribute(JtRef<JtAttribute>(new JtXform(translationMatrix(5, 0, 0))));
    // The far instance is appended first, so hits in the order of the graph would come out the
    // wrong way round; only sorting by distance puts the near one first.
    root->appendChild(far);
    root->appendChild(near);
    ASSERT_TRUE(near->appendChild(cube));
    ASSERT_TRUE(far->appendChild(cube));

    JtRef<JtRayPickQuery> query(new JtRayPickQuery);
    query->setRay({-10, 0.5, 0.5}, {1, 0, 0});
    ASSERT_TRUE(query->pick(root.get()));
    const auto hits = query->hits();
    ASSERT_EQ(hits.size(), 2u);
    // The cube's faces towards the ray are at x = -1 and x = 4, which from x = -10 gives 9 and 14.
    EXPECT_NEAR(hits[0].distance, 9, pickTolerance);
    EXPECT_NEAR(hits[1].distance, 14, pickTolerance);
    EXPECT_EQ(hits[0].node.get(), cube.get());
    EXPECT_EQ(hits[1].node.get(), cube.get());
    EXPECT_EQ(hits[0].path.node(1), near.get());
    EXPECT_EQ(hits[1].path.node(1), far.get());
    // The node is the same in both hits, so the key has to carry which of the cube's parents was
    // taken.
    EXPECT_NE(hits[0].pathKey, hits[1].pathKey);
    for (const auto& hit : hits) {
        JtPath fromKey;
        ASSERT_TRUE(fromKey.setPath(hit.node.get(), hit.pathKey));
        EXPECT_TRUE(fromKey.compare(hit.path));
    }
}

TEST(JtRayPickQuery, NoRayNoSceneAndNoGeometryGiveNoHits) {
    PickScene scene;
    JtRef<JtRayPickQuery> query(new JtRayPickQuery);
    // A pick that hits comes first, so that there is something for the failing pick to clear.
    query->setRay({10.3, 0.2, 10}, {0, 0, -1});
    ASSERT_TRUE(query->pick(scene.root.get()));
    ASSERT_EQ(query->hits().size(), 1u);

    query->setRay({10.3, 0.2, 10}, {0, 0, 0});
    EXPECT_FALSE(query->pick(scene.root.get()));
    EXPECT_TRUE(query->hits().empty()) << "the last pick's hits are gone";
    query->setRay({10, 0, 10}, {0, std::numeric_limits<double>::quiet_NaN(), -1});
    EXPECT_FALSE(query->pick(scene.root.get()));
    // Two equal points leave a direction of no length, which is refused like the zero direction
    // above.
    query->setRayThrough({1, 2, 3}, {1, 2, 3});
    EXPECT_FALSE(query->pick(scene.root.get()));

    // A valid ray is set again, so the null root alone makes the next pick fail. An empty group,
    // by contrast, is a scene that can be picked and simply gives no hits.
    query->setRay({0, 0, 10}, {0, 0, -1});
    EXPECT_FALSE(query->pick(nullptr));
    JtRef<JtGroup> empty(new JtGroup);
    EXPECT_TRUE(query->pick(empty.get()));
    EXPECT_TRUE(query->hits().empty());

    // Shapes without anything to meet, right in the ray's way.
    JtRef<JtGroup> hollow(new JtGroup);
    hollow->appendChild(JtRef<JtNode>(new JtTriStripSet));
    hollow->appendChild(JtRef<JtNode>(new JtAggPrimSet));
    hollow->appendChild(JtRef<JtNode>(new JtPolygonSet));
    hollow->appendChild(JtRef<JtNode>(new JtLineStripSet));
    JtRef<JtTriStripSet> flattened = stripCube();
    // A scale of 0 has no inverse and squeezes both cubes into the origin, which lies right on the
    // ray.
    JtRef<JtGroup> flat = placed(scaling(0));
    flat->appendChild(flattened);
    JtRef<JtAggPrimSet> flattenedSolid = solidCube();
    flat->appendChild(flattenedSolid);
    hollow->appendChild(flat);
    // A tolerance of 0.5 makes it as easy as possible to be hit, and still neither the empty sets
    // nor the squeezed cubes may count as points or lines. The ray is the one set before the null
    // pick.
    query->setTolerance(0.5);
    EXPECT_TRUE(query->pick(hollow.get()));
    EXPECT_TRUE(query->hits().empty());
}

TEST(JtRayPickQuery, APathLongerThanAKeyTellsIsHitWithoutAKey) {
    JtRef<JtGroup> root(new JtGroup);
    JtGroup* bottom = root.get();
    // Makes maxLength + 39 groups. With the root and the cube the path is maxLength + 41 nodes
    // long, well past what a key can hold.
    for (int level = 1; level < JtPathKey::maxLength + 40; ++level) {
        JtRef<JtGroup> below = placed(translationMatrix(0.01, 0, 0));
        bottom->appendChild(below);
        // The local reference ends with each round, so this plain pointer stays good only because
        // the group was appended to its parent first.
        bottom = below.get();
    }
    JtRef<JtTriStripSet> cube = stripCube();
    bottom->appendChild(cube);

    JtRef<JtRayPickQuery> query(new JtRayPickQuery);
    // For a maxLength of 255 there are 294 groups, each shifting by 0.01, so the cube's centre
    // lies at x = 2.94 and the ray comes down 0.3 beside it.
    query->setRay({2.94 + 0.3, 0.2, 10}, {0, 0, -1});
    ASSERT_TRUE(query->pick(root.get()));
    ASSERT_EQ(query->hits().size(), 1u);
    const auto& hit = query->hits()[0];
    EXPECT_EQ(hit.path.length(), JtPathKey::maxLength + 41);
    EXPECT_EQ(hit.path.last(), cube.get());
    EXPECT_EQ(hit.pathKey, JtPathKey::none);
    expectPoint(hit.point, {3.24, 0.2, 1}, "deep cube");
    JtPath fromKey;
    // Without a key the node alone does not lead back, so the path stored in the hit is the only
    // record of the way down.
    EXPECT_FALSE(fromKey.setPath(cube.get(), hit.pathKey));
}

TEST(JtRayPickQuery, LinesAndPointsAreHitWithinTheTolerance) {
    JtRef<JtGroup> root(new JtGroup);
    JtRef<JtLineStripSet> lines(new JtLineStripSet);
    // One strip with two legs, along x and then along y. The last ray of the test meets the second
    // leg, which must still be reported as primitive 0.
    const std::vector<JtPrimitiveList::Triple> polyline{{0, 5, 0}, {10, 5, 0}, {10, 9, 0}};
    ASSERT_TRUE(lines->addPrimitive({polyline, {}, {}, {}}));
    JtRef<JtPointSet> points(new JtPointSet);
    // The second point lies far from the rays used here and must neither be hit nor keep the first
    // from being found.
    const std::vector<JtPrimitiveList::Triple> dots{{5, 5, 3}, {50, 50, 50}};
    ASSERT_TRUE(points->addPrimitive({dots, {}, {}, {}}));
    // A line strip kept in a topology mesh, lifted to z = -2.
    JtRef<JtTriStripSet> meshLines(new JtTriStripSet);
    // The node is a triangle strip set, but its mesh now holds lines, so it has to be met within
    // the tolerance and not by crossing triangles.
    meshLines->setMesh(JtRef<JtTopoMesh>(new JtLineStripTopoMesh));
    addStrip(meshLines->mesh(), {{0, 5.02f, 0}, {10, 5.02f, 0}});
    JtRef<JtGroup> lowered = placed(translationMatrix(0, 0, -2));
    lowered->appendChild(meshLines);
    root->appendChild(lines);
    root->appendChild(points);
    root->appendChild(lowered);

    JtRef<JtRayPickQuery> query(new JtRayPickQuery);
    query->setRay({5, 5.05, 10}, {0, 0, -1});
    ASSERT_TRUE(query->pick(root.get()));
    EXPECT_TRUE(query->hits().empty()) << "no tolerance";

    // The ray at y = 5.05 is 0.05 from the point and the first line and 0.03 from the mesh line,
    // so 0.1 takes in all three. Their heights 3, 0 and -2 give the distances 7, 10 and 12.
    query->setTolerance(0.1);
    ASSERT_TRUE(query->pick(root.get()));
    auto hits = query->hits();
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].node.get(), points.get());
    EXPECT_NEAR(hits[0].distance, 7, pickTolerance);
    expectPoint(hits[0].point, {5, 5, 3}, "point");
    EXPECT_EQ(hits[1].node.get(), lines.get());
    EXPECT_NEAR(hits[1].distance, 10, pickTolerance);
    expectPoint(hits[1].point, {5, 5, 0}, "line");
    EXPECT_EQ(hits[2].node.get(), meshLines.get());
    EXPECT_NEAR(hits[2].distance, 12, pickTolerance);
    expectPoint(hits[2].point, {5, 5.02, -2}, "mesh line");
    EXPECT_EQ(hits[2].path.length(), 3);

    // Spreading by 0.004 a unit: 0.028 at the point, 0.04 at the line, 0.048 at the mesh line.
    query->setTolerance(0, 0.004);
    // The gaps are 0.05, 0.05 and 0.03, so only the mesh line, farthest along the ray, lies within
    // its allowance.
    ASSERT_TRUE(query->pick(root.get()));
    hits = query->hits();
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].node.get(), meshLines.get());
    // The setting stays with a new ray.
    query->setRay({10.03, 7, 10}, {0, 0, -1});
    // At x = 10.03 the leg along y is 0.03 away, within the 0.04 allowed at distance 10, while the
    // mesh line is almost 2 away.
    ASSERT_TRUE(query->pick(root.get()));
    ASSERT_EQ(query->hits().size(), 1u);
    EXPECT_EQ(query->hits()[0].node.get(), lines.get());
    EXPECT_EQ(query->hits()[0].primitive, 0);
}

TEST(JtRayPickQuery, PolygonsAndRoundSolidsAreHitWhereTheRayCrossesThem) {
    JtRef<JtGroup> root(new JtGroup);
    JtRef<JtPolygonSet> polygons(new JtPolygonSet);
    const std::vector<JtPrimitiveList::Triple> l{{0, 0, 1}, {2, 0, 1}, {2, 1, 1},
                                                 {1, 1, 1}, {1, 2, 1}, {0, 2, 1}};
    ASSERT_TRUE(polygons->addPrimitive({l, {}, {}, {}}));
    JtRef<JtAggPrimSet> solids(new JtAggPrimSet);
    // The order of adding gives the numbers reported in the hits: the sphere is primitive 0 and
    // the cylinder 1.
    ASSERT_TRUE(solids->addSphere({1.5, 1.5, 0}, 0.4, 0));
    ASSERT_TRUE(solids->addCylinder({0.5, 0.5, -3}, {0.5, 0.5, -1}, 0.25, 0));
    // Stretched to twice its height, the sphere's top lies at 0.8 and the cylinder's at -2.
    JtRef<JtGroup> stretched(new JtGroup);
    Matrix tall;
    tall(2, 2) = 2;
    stretched->appendAttribute(JtRef<JtAttribute>(new JtXform(tall)));
    stretched->appendChild(solids);
    root->appendChild(polygons);
    root->appendChild(stretched);

    JtRef<JtRayPickQuery> query(new JtRayPickQuery);
    query->setRay({1.5, 1.5, 10}, {0, 0, -1});
    ASSERT_TRUE(query->pick(root.get()));
    ASSERT_EQ(query->hits().size(), 1u) << "the polygon's notch lets the ray through";
    EXPECT_EQ(query->hits()[0].node.get(), solids.get());
    EXPECT_EQ(query->hits()[0].primitive, 0);
    // In the sphere's own space the ray starts at z = 5 with the direction (0, 0, -0.5), and (5 -
    // 0.4) / 0.5 = 9.2 is also the distance in the scene. That holds only while the carried
    // direction is not brought back to unit length.
    EXPECT_NEAR(query->hits()[0].distance, 9.2, pickTolerance);
    query->setRay({0.5, 0.5, 10}, {0, 0, -1});
    ASSERT_TRUE(query->pick(root.get()));
    // This ray goes through the polygon's solid part at z = 1 and then meets the cylinder's cap at
    // -2, so one pick returns a flat and a round shape in order.
    ASSERT_EQ(query->hits().size(), 2u);
    EXPECT_EQ(query->hits()[0].node.get(), polygons.get());
    expectPoint(query->hits()[0].point, {0.5, 0.5, 1}, "polygon");
    EXPECT_EQ(query->hits()[1].node.get(), solids.get());
    EXPECT_EQ(query->hits()[1].primitive, 1);
    expectPoint(query->hits()[1].point, {0.5, 0.5, -2}, "cylinder");
}

TEST(JtRayPickQuery, ALargeSceneIsPickedInFull) {
    // 10,000 strip cubes of side 2 on a grid of step 4, each under a transform of its own, and
    // the same number of instances of one shared cube, a row higher up.
    constexpr int side = 100;
    JtRef<JtGroup> root(new JtGroup);
    JtRef<JtGroup> own(new JtGroup);
    JtRef<JtGroup> instances(new JtGroup);
    root->appendChild(own);
    root->appendChild(instances);
    JtRef<JtTriStripSet> shared = stripCube();
    // Cubes of their own are looked up by the shape, instances by the instance node, since the
    // shared cube is one node for all 10,000 places.
    std::map<const JtNode*, int> placeOf;
    for (int row = 0; row < side; ++row)
        for (int column = 0; column < side; ++column) {
            JtRef<JtGroup> placement = placed(translationMatrix(4 * column, 4 * row, 0));
            JtRef<JtTriStripSet> cube = stripCube();
            placement->appendChild(cube);
            own->appendChild(placement);
            placeOf[cube.get()] = row * side + column;

            JtRef<JtInstance> instance(new JtInstance);
            instance->appendAttribute(
                JtRef<JtAttribute>(new JtXform(translationMatrix(4 * column, 4 * row, 10))));
            // The shared cube ends up with 10,000 parents, so telling them apart in a key takes 14
            // bits: 13 would reach only 8192.
            instance->appendChild(shared);
            instances->appendChild(instance);
            placeOf[instance.get()] = row * side + column;
        }

    JtRef<JtRayPickQuery> query(new JtRayPickQuery);
    // Straight down onto row 37, column 62: its instance above the cube of its own.
    query->setRay({4 * 62 + 0.5, 4 * 37 - 0.3, 100}, {0, 0, -1});
    ASSERT_TRUE(query->pick(root.get()));
    auto hits = query->hits();
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].node.get(), shared.get());
    // The path runs root, instances, instance, cube, so node 2 is the one that tells the place.
    EXPECT_EQ(placeOf.at(hits[0].path.node(2)), 37 * side + 62);
    // The instance's top is at z = 11 and the other cube's at z = 1, which from z = 100 gives 89
    // and 99.
    EXPECT_NEAR(hits[0].distance, 89, pickTolerance);
    EXPECT_EQ(placeOf.at(hits[1].node.get()), 37 * side + 62);
    EXPECT_NEAR(hits[1].distance, 99, pickTolerance);

    // Along row 5 of the instances: all of its 100, in the order of their columns.
    query->setRay({-10, 4 * 5 + 0.25, 10.25}, {1, 0, 0});
    // At z = 10.25 the ray is inside the instances, which reach from 9 to 11, and above the other
    // cubes, which end at 1.
    ASSERT_TRUE(query->pick(root.get()));
    hits = query->hits();
    ASSERT_EQ(hits.size(), static_cast<std::size_t>(side));
    for (int column = 0; column < side; ++column) {
        const auto& hit = hits[column];
        EXPECT_EQ(placeOf.at(hit.path.node(2)), 5 * side + column) << column;
        // The first face is at x = -1, 9 from the start, and each further column lies 4 on: column
        // 99 is met at 405.
        EXPECT_NEAR(hit.distance, 9 + 4 * column, pickTolerance) << column;
        JtPath fromKey;
        ASSERT_TRUE(fromKey.setPath(hit.node.get(), hit.pathKey)) << column;
        EXPECT_TRUE(fromKey.compare(hit.path)) << column;
    }
}

} // namespace
