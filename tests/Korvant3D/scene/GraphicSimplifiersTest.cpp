// The simplifiers of graphics: tiny parts go at the size their ancestors show them, group levels
// and structure are taken out without touching the engine's groups, alike shapes are merged, and
// a simplified graphic takes the place of the graphic in its object.
#include "Korvant3D/scene/GraphicGroups.h"
#include "Korvant3D/scene/GraphicSimplification.h"
#include "Korvant3D/scene/KvGraphic.h"
#include "Korvant3D/scene/KvGroupSimplifier.h"
#include "Korvant3D/scene/KvStructureSimplifier.h"
#include "Korvant3D/scene/KvTinyGraphicsSimplifier.h"
#include "Korvant3D/scene/NodeMaterials.h"
#include "Korvant3D/scene/NodeNames.h"
#include "Korvant3D/scene/NodePropertyKeys.h"
#include "Korvant3D/scene/NodeTransforms.h"
#include "Korvant3D/scene/SceneNodeFunctions.h"
#include "Korvant3D/scene/VectorOperations.h"
#include "platform/jt/JtGroup.h"
#include "platform/jt/JtInstance.h"
#include "platform/jt/JtRangeLOD.h"
#include "tests/Korvant3D/model/StationGraphicsTest.h"
#include "tests/Korvant3D/scene/NamedGroup.h"
#include "tests/platform/jt/BoxShape.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The cast is unchecked: the node must be a JtGroup, and the caller's reference must outlive the
// result. Simplifying can turn a group into a lone shape, so this suits only results that are
// known to remain groups.
JtGroup& groupOf(const JtRef<JtNode>& node) {
    return static_cast<JtGroup&>(*node);
}

// Runs the simplifier on a copy and leaves the given node unchanged. The result can be of another
// type than the input, and the tests assert that it is not null before they use it.
JtRef<JtNode> simplified(JtSimplifier& simplifier, const JtNode& node) {
    return runSimplifierDetached(node, simplifier);
}

class GraphicSimplifiers : public StationGraphicsTest {
protected:
    // The property keys are set up before the base class builds the station, so they are ready
    // when its nodes come into being.
    void SetUp() override {
        initPropertyKeys();
        StationGraphicsTest::SetUp();
    }
    // Looks the group up afresh on each call, so a test can compare it with an older pointer and
    // notice if the group was replaced.
    KvGraphic& defaultGroup() const { return *getDefaultGraphicGroup(*station->sceneNode()); }
};

TEST_F(GraphicSimplifiers, TinyPartsGoAtTheSizeTheirAncestorsShowThem) {
    const JtRef<JtGroup> root = namedGroup("root");
    root->appendChild(boxShape({0, 0, 0}, {1, 1, 1}));
    root->appendChild(boxShape({0, 0, 0}, {0.001f, 0.001f, 0.001f}));
    // A metre box shown at a millimetre.
    const JtRef<JtGroup> scaled = namedGroup("scaled");
    scaled->appendChild(boxShape({0, 0, 0}, {1, 1, 1}));
    // The box keeps its edge of 1 in its own coordinates, but 1 * 0.001 = 0.001 is below the limit
    // of 0.002. Measuring without the scale above it would keep the box.
    scaleNode(*scaled, {0.001, 0.001, 0.001});
    root->appendChild(scaled);
    // Large in one direction only.
    root->appendChild(boxShape({0, 0, 0}, {0.001f, 0.001f, 5}));

    // Of the four children, the box of edge 1 and the long one stay; the box of edge 0.001 and the
    // scaled group go. The long box thus moves up to index 1, where its height of 5 identifies it.
    KvTinyGraphicsSimplifier tiny(0.002);
    const JtRef<JtNode> result = simplified(tiny, *root);
    ASSERT_TRUE(result);
    EXPECT_NE(result.get(), root.get()) << "a copy";
    EXPECT_EQ(root->numChildren(), 4) << "the graphic itself stays as it was";
    ASSERT_EQ(groupOf(result).numChildren(), 2);
    EXPECT_EQ(groupOf(result).child(1)->bBox().max[2], 5.0);

    // The root of the run is never measured.
    const JtRef<JtGroup> small = namedGroup("small");
    small->appendChild(boxShape({0, 0, 0}, {0.5f, 0.5f, 0.5f}));
    // The box of edge 0.5 is under the limit of 1 and goes. The root stays, empty but still named,
    // though it is no larger.
    KvTinyGraphicsSimplifier large(1.0);
    const JtRef<JtNode> kept = simplified(large, *small);
    ASSERT_TRUE(kept);
    EXPECT_EQ(groupOf(kept).numChildren(), 0);
    EXPECT_EQ(getJtNodeNameUtf8(*kept), "small");
}

TEST_F(GraphicSimplifiers, GroupLevelsGoButSharedChildrenAndEngineGroupsStay) {
    // graphic group > A (moved by 1 along x) > B > box, and an empty group.
    const JtRef<JtGroup> a = namedGroup("A");
    setNodeTransform(*a, makeTranslation({1, 0, 0}));
    const auto b = makeJtRef<JtGroup>();
    const JtRef<JtTriStripSet> box = boxShape({0, 0, 0}, {1, 1, 1});
    b->appendChild(box);
    a->appendChild(b);
    defaultGroup().appendChild(a);
    defaultGroup().appendChild(makeJtRef<JtGroup>());

    // Kept from before the run, to tell a group simplified in place from a new one put in its
    // stead.
    KvGraphic* group = &defaultGroup();
    KvGroupSimplifier levels;
    applySimplifierInPlace(*group, levels);
    EXPECT_EQ(&defaultGroup(), group) << "the graphic group keeps its identity";
    ASSERT_EQ(defaultGroup().numChildren(), 1) << "the empty group went";
    JtNode& left = *defaultGroup().child(0);
    EXPECT_TRUE(left.isA(JtTriStripSet::classType()));
    EXPECT_EQ(getJtNodeNameUtf8(left), "A") << "the box took the name of the level above";
    // The box began at x = 0 and A moved it by 1. With A gone, the box has to carry that shift
    // itself or it would jump back.
    EXPECT_EQ(left.bBox().min[0], 1.0) << "and its placement";
    EXPECT_NE(&left, box.get()) << "the scene holds the simplified copy";

    // A level whose only child another level shares stays under this simplifier.
    const JtRef<JtGroup> sharing = namedGroup("sharing");
    const JtRef<JtGroup> shared = namedGroup("shared");
    shared->appendChild(boxShape({0, 0, 0}, {1, 1, 1}));
    shared->appendChild(boxShape({2, 0, 0}, {3, 1, 1}));
    // Both wrappers hold the same group, which gives it two parents. It has two boxes, so it
    // cannot shrink to a single shape either.
    for (const char* name : {"wrapper", "other"}) {
        const JtRef<JtGroup> wrapper = namedGroup(name);
        wrapper->appendChild(shared);
        sharing->appendChild(wrapper);
    }
    const JtRef<JtNode> result = simplified(levels, *sharing);
    ASSERT_TRUE(result);
    ASSERT_EQ(numChildrenOf(*result), 2);
    for (int i = 0; i < 2; ++i) {
        const JtGroup& wrapper = static_cast<const JtGroup&>(*groupOf(result).child(i));
        ASSERT_EQ(wrapper.numChildren(), 1) << i;
        // Two parents in the result mean that the copy repeats the sharing of the original instead
        // of splitting it into two groups.
        EXPECT_EQ(wrapper.child(0)->numParents(), 2) << "still shared";
    }

    // The structure flattening takes private copies instead, and all boxes end in one shape.
    KvStructureSimplifier flatten;
    const JtRef<JtNode> flat = simplified(flatten, *sharing);
    ASSERT_TRUE(flat);
    ASSERT_TRUE(flat->isA(JtTriStripSet::classType()));
    // A box has 6 primitives, and 2 wrappers * 2 boxes * 6 = 24. The boxes of both wrappers lie in
    // the same place, yet none is dropped as a duplicate.
    EXPECT_EQ(static_cast<const JtTriStripSet&>(*flat).mesh().numPrimitives(), 24);
    EXPECT_EQ(getJtNodeNameUtf8(*flat), "sharing");
}

TEST_F(GraphicSimplifiers, FlatteningMergesAlikeShapesAndKeepsTheFinestLevel) {
    const JtRef<JtGroup> root = namedGroup("root");
    const JtRef<JtTriStripSet> left = boxShape({0, 0, 0}, {1, 1, 1});
    const JtRef<JtTriStripSet> right = boxShape({0, 0, 0}, {1, 1, 1});
    // Moves the box from 0..1 to 5..6 along x, so the merged shape must reach from 0 to 6.
    setNodeTransform(*right, makeTranslation({5, 0, 0}));
    const JtRef<JtTriStripSet> red = boxShape({0, 0, 0}, {1, 1, 1});
    setNodeColor(*red, 0x0000FF);
    const JtRef<JtGroup> nested = namedGroup("nested");
    nested->appendChild(left);
    nested->appendChild(red);
    root->appendChild(nested);
    root->appendChild(right);
    const auto lod = makeJtRef<JtRangeLOD>();
    // The first level ends at z = 10 + 1 = 11 and the second at 10 + 2 = 12, so the height tells
    // which one was kept. The first child of the LOD node is the finest.
    for (float size : {1.0f, 2.0f}) {
        const JtRef<JtTriStripSet> level = boxShape({0, 0, 10}, {size, size, 10 + size});
        setNodeColor(*level, 0x00FF00);
        lod->appendChild(level);
    }
    root->appendChild(lod);

    KvStructureSimplifier flatten;
    const JtRef<JtNode> result = simplified(flatten, *root);
    ASSERT_TRUE(result);
    JtGroup& flat = groupOf(result);
    // The nested group gave its shapes to the root; the plain boxes merged into one.
    ASSERT_EQ(flat.numChildren(), 3);
    int merged = 0;
    int redShapes = 0;
    int finest = 0;
    // Shapes of another material (the red box, the green levels) stay apart.
    for (int i = 0; i < flat.numChildren(); ++i) {
        ASSERT_TRUE(flat.child(i)->isA(JtTriStripSet::classType())) << i;
        const auto& shape = static_cast<const JtTriStripSet&>(*flat.child(i));
        // Two merged boxes have 2 * 6 = 12 primitives. The red box and the kept level have 6 each
        // and are told apart by height: the red one ends at z = 1.
        if (shape.mesh().numPrimitives() == 12) {
            ++merged;
            EXPECT_EQ(shape.bBox().min[0], 0.0);
            EXPECT_EQ(shape.bBox().max[0], 6.0) << "the vertices carry the placements";
            // The shift is now part of the vertices. A transform left on the shape would apply it
            // a second time.
            EXPECT_TRUE(getNodeTransform(const_cast<JtTriStripSet&>(shape)).isIdentity());
        } else if (shape.bBox().max[2] == 1.0) {
            ++redShapes;
        } else {
            ++finest;
            EXPECT_EQ(shape.bBox().max[2], 11.0) << "the finest level";
        }
    }
    EXPECT_EQ(merged, 1);
    EXPECT_EQ(redShapes, 1);
    EXPECT_EQ(finest, 1);
    EXPECT_EQ(nested->numChildren(), 2) << "the graphic itself stays as it was";
}

TEST_F(GraphicSimplifiers, AGraphicAtAPathGivesItsPlaceToTheSimplifiedOne) {
    const JtRef<JtGroup> first = namedGroup("first");
    first->appendChild(boxShape({0, 0, 0}, {1, 1, 1}));
    const JtRef<JtGroup> level = namedGroup("level");
    level->appendChild(boxShape({0, 0, 0}, {2, 2, 2}));
    defaultGroup().appendChild(first);
    defaultGroup().appendChild(level);
    // The node itself will be replaced, so its index is what identifies the place afterwards.
    const int at = defaultGroup().findChild(level.get());
    KvPath path = pathTo({&defaultGroup(), level.get()});
    KvGroupSimplifier levels;
    simplifyGraphicAtPath(path, levels);
    // pathTo puts one node in front of those listed, so two listed nodes make a length of 3 and an
    // empty list a length of 1.
    ASSERT_EQ(path.length(), 3);
    EXPECT_EQ(path.last(), defaultGroup().child(at)) << "the path ends where the graphic was";
    EXPECT_TRUE(path.last()->isA(JtTriStripSet::classType()));
    EXPECT_EQ(getJtNodeNameUtf8(*path.last()), "level");
    EXPECT_EQ(defaultGroup().child(at - 1), first.get()) << "the other graphic stays";

    // A shape alone is replaced only by a single node: pruning it leaves it.
    KvPath shapePath = pathTo({&defaultGroup(), path.last()});
    JtNode* shape = shapePath.last();
    // The limit of 100 is far above the shape's edge of 2, so only its standing as the graphic to
    // be simplified keeps it in place.
    KvTinyGraphicsSimplifier tiny(100);
    simplifyGraphicAtPath(shapePath, tiny);
    EXPECT_EQ(defaultGroup().child(at), shape);
    KvPath tooShort = pathTo({});
    simplifyGraphicAtPath(tooShort, tiny);
    EXPECT_EQ(tooShort.length(), 1);
    // A graphic that left its group meanwhile.
    const JtRef<JtGroup> gone = namedGroup("gone");
    gone->appendChild(boxShape({0, 0, 0}, {1, 1, 1}));
    defaultGroup().appendChild(gone);
    KvPath stale = pathTo({&defaultGroup(), gone.get()});
    // The local reference keeps the node alive, so the path still ends at a valid node that is no
    // longer a child of the group.
    defaultGroup().removeChild(gone.get());
    simplifyGraphicAtPath(stale, levels);
    EXPECT_EQ(stale.length(), 3);
    EXPECT_EQ(stale.last(), gone.get());
    // A run would have folded this level into its box. The child still being there shows that the
    // graphic was left untouched.
    EXPECT_EQ(gone->numChildren(), 1);
}

} // namespace
