// Runs of the visibility simplifier on an off-screen context from the window-system library's
// factory.
#include "Fenstrel/factory/JtRenderContextFactory.h"
#include "Redulite/visibility/JtVisibilitySimplifier.h"
#include "Redulite/visibility/RoZediVODLib.h"
#include "platform/jt/JtErrorState.h"
#include "platform/jt/JtGroup.h"
#include "platform/jt/JtLightSet.h"
#include "platform/jt/JtLineStripTopoMesh.h"
#include "platform/jt/JtMaterial.h"
#include "platform/jt/JtPerspectivePinholeCamera.h"
#include "platform/jt/JtPrimitiveSet.h"
#include "platform/jt/JtRenderEnums.h"
#include "platform/jt/JtSimpLib.h"
#include "platform/jt/JtXform.h"
#include "tests/platform/jt/BoxShape.h"
#include "tests/platform/jt/TranslationMatrix.h"

#include <gtest/gtest.h>

namespace {

using Point = JtFixedVec<float, 3>;

// Places a camera at the given point, looking at the origin with y up. The up vector must not lie
// along the view direction, so a point on the y axis would not do; the tests use the x axis, the z
// axis and one point near the z axis. The aspect of 1 fits the square 64 by 64 context.
JtRef<JtPerspectivePinholeCamera> cameraAt(const Point& from) {
    auto camera = makeJtRef<JtPerspectivePinholeCamera>();
    auto viewpoint = makeJtRef<JtViewpoint>();
    viewpoint->setLookFrom(from);
    viewpoint->setLookAt({0, 0, 0});
    viewpoint->setUpVec({0, 1, 0});
    viewpoint->setUpVecLock(true);
    camera->setViewpoint(viewpoint);
    camera->setPerspective(0, 28, 1);
    return camera;
}

// A wide thin wall in front of (towards +z) a small box, both seen whole by a seed camera from
// the side.
class JtVisibilitySimplifierRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Paired with the fini in TearDown. The member objects, the simplifier among them, already
        // exist here, because googletest constructs the fixture before it calls SetUp.
        RoZediVODLib::init();
        context_ = g_pInstanceJtRenderContextFactory->createOffScreenRC(
            64, 64, JT_BUFFER_CONFIG_SINGLE | JT_BUFFER_CONFIG_MONO,
            JT_BUFFER_COLOR | JT_BUFFER_DEPTH, nullptr, false);
        // A fatal failure here makes googletest skip the test body but still call TearDown, so the
        // init above is balanced in that case too.
        ASSERT_TRUE(context_);
        scene_->appendChild(wall_);
        scene_->appendChild(box_);
        ASSERT_TRUE(simplifier_->setRenderContext(context_.get()));
        // The camera's own reference is a temporary that ends with this statement. The raw pointer
        // is enough because the simplifier takes a reference of its own; the culling cameras of
        // the tests are handed over in the same way.
        ASSERT_TRUE(simplifier_->setSeedCamera(cameraAt({30, 0, 0}).get()));
    }
    void TearDown() override {
        // The simplifier and the context are let go before the library is shut down. The scene and
        // its shapes stay until the fixture itself is destroyed, which is after fini.
        simplifier_ = nullptr;
        context_ = nullptr;
        RoZediVODLib::fini();
    }

    // The shapes of the result, each once.
    static std::vector<JtRef<JtShape>> shapesOf(JtNode& root) {
        std::vector<JtRef<JtShape>> shapes;
        std::vector<JtPath> paths;
        // The paths are filled along with the shapes but dropped, since the tests look only at the
        // shapes and their parents.
        JtSimplifier::findShapes(root, shapes, paths);
        return shapes;
    }

    JtRef<JtRenderContext> context_;
    JtRef<JtGroup> scene_ = makeJtRef<JtGroup>();
    // The wall spans z from 0.8 to 1 and the box below z from -1.5 to -0.5. Checks on the bounds
    // of a result use this gap to tell which of the two was kept.
    JtRef<JtTriStripSet> wall_ = boxShape({-3, -3, 0.8f}, {3, 3, 1});
    JtRef<JtTriStripSet> box_ = boxShape({-0.5f, -0.5f, -1.5f}, {0.5f, 0.5f, -0.5f});
    JtRef<JtVisibilitySimplifier> simplifier_ = makeJtRef<JtVisibilitySimplifier>();
};

// Runs in the default triangle mode. From (0, 0, 10) the line to the box corner (0.5, 0.5, -0.5)
// crosses z = 1 at 0.5 * 9 / 10.5, about 0.43, well inside the wall's 3. The second camera is only
// slightly to the side, so its lines to the box meet the wall as well.
TEST_F(JtVisibilitySimplifierRunTest, ABoxThatEveryCameraSeesOnlyBehindTheWallIsLeftOut) {
    simplifier_->addCullingCamera(cameraAt({0, 0, 10}).get());
    simplifier_->addCullingCamera(cameraAt({2, 1, 10}).get());
    JtRef<JtNode> result;
    ASSERT_TRUE(simplifier_->apply(*scene_, result));
    ASSERT_TRUE(result && result->isA(JtGroup::classType()));
    auto& output = static_cast<JtGroup&>(*result);
    ASSERT_EQ(output.numChildren(), 1);
    ASSERT_TRUE(output.child(0)->isA(JtTriStripSet::classType()));
    const auto& kept = static_cast<JtTriStripSet&>(*output.child(0));
    EXPECT_NE(&kept, wall_.get());
    // The faces the cameras saw of the wall, where the wall is.
    EXPECT_GT(kept.mesh().numPrimitives(), 0);
    // The wall has 6 primitives of 2 triangles each, so 12 would be the whole wall. Fewer must be
    // left, as no camera sees its back.
    EXPECT_LT(kept.mesh().numPrimitives(), wall_->mesh().numPrimitives() * 2);
    // The wall starts at z = 0.8, with a little room for rounding. One triangle of the box would
    // pull the minimum down to -0.5 or lower.
    EXPECT_GE(kept.mesh().bounds().min[2], 0.79);
    // The input is as it was.
    EXPECT_EQ(scene_->numChildren(), 2);
    // Still only the input scene holds the box, so the run has not hung it into another group.
    EXPECT_EQ(box_->numParents(), 1);
}

// The hits of all cameras count together: the box is hidden from +z but open to the camera at -z,
// and one view is enough to keep it.
TEST_F(JtVisibilitySimplifierRunTest, ABoxThatOneOfTwoCamerasSeesStays) {
    simplifier_->setCullMode(JtVisibilitySimplifier::JT_VISCULL_SHAPE);
    simplifier_->addCullingCamera(cameraAt({0, 0, 10}).get());
    simplifier_->addCullingCamera(cameraAt({0, 0, -10}).get());
    JtRef<JtNode> result;
    ASSERT_TRUE(simplifier_->apply(*scene_, result));
    const std::vector<JtRef<JtShape>> shapes = shapesOf(*result);
    ASSERT_EQ(shapes.size(), 2u);
    // Whole shapes in shape mode, in the places of the input's.
    for (int i = 0; i < 2; ++i) {
        // Compares child by child, so the result must keep the order of the input and not just the
        // same set of shapes.
        const auto& input = static_cast<JtTriStripSet&>(*scene_->child(i));
        const auto& kept = static_cast<JtTriStripSet&>(*static_cast<JtGroup&>(*result).child(i));
        EXPECT_EQ(kept.mesh().numPrimitives(), input.mesh().numPrimitives());
        EXPECT_EQ(kept.mesh().bounds().min, input.mesh().bounds().min);
    }
}

TEST_F(JtVisibilitySimplifierRunTest, AShapeModeRunLeavesOutTheHiddenBoxToo) {
    simplifier_->setCullMode(JtVisibilitySimplifier::JT_VISCULL_SHAPE);
    simplifier_->addCullingCamera(cameraAt({0, 0, 10}).get());
    JtRef<JtNode> result;
    ASSERT_TRUE(simplifier_->apply(*scene_, result));
    const std::vector<JtRef<JtShape>> shapes = shapesOf(*result);
    ASSERT_EQ(shapes.size(), 1u);
    // All 6 primitives of the wall stay, its unseen back included, because shape mode decides for
    // the shape as a whole. Triangle mode on the same scene keeps only a part.
    EXPECT_EQ(static_cast<JtTriStripSet&>(*shapes[0]).mesh().numPrimitives(), 6);
    EXPECT_GE(static_cast<JtTriStripSet&>(*shapes[0]).mesh().bounds().min[2], 0.79);
}

// One box hangs under two groups that move it to x = -1.5 and x = 1.5. The result must keep that
// sharing: one new shape with two parents, instead of one copy for each place.
TEST_F(JtVisibilitySimplifierRunTest, AShapeUnderTwoPlacedGroupsIsRebuiltOnceForBoth) {
    auto shared = boxShape({-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f});
    auto scene = makeJtRef<JtGroup>();
    for (double x : {-1.5, 1.5}) {
        auto placed = makeJtRef<JtGroup>();
        placed->appendAttribute(makeJtRef<JtXform>(translationMatrix(x, 0, 0)));
        placed->appendChild(shared);
        scene->appendChild(placed);
    }
    simplifier_->addCullingCamera(cameraAt({0, 0, 10}).get());
    JtRef<JtNode> result;
    ASSERT_TRUE(simplifier_->apply(*scene, result));
    const std::vector<JtRef<JtShape>> shapes = shapesOf(*result);
    ASSERT_EQ(shapes.size(), 1u);
    EXPECT_NE(shapes[0].get(), shared.get());
    ASSERT_EQ(shapes[0]->numParents(), 2);
    // Two different parents show that each placed group has its own counterpart in the result, and
    // that the shape was not added twice to one group.
    EXPECT_NE(shapes[0]->parent(0), shapes[0]->parent(1));
    // Both places showed the front face.
    EXPECT_GE(static_cast<JtTriStripSet&>(*shapes[0]).mesh().numPrimitives(), 2);
}

// With reuse on, the run draws the input shapes themselves, so their own attributes could spoil
// the identifier colours and a leftover property would stay on the caller's scene. The shared box
// stands at z from 2 to 3, before the wall, and is seen in both places; the small box stays
// hidden. That leaves two distinct shapes, the wall and the shared box.
TEST_F(JtVisibilitySimplifierRunTest, ShapeReuseDrawsTheInputShapesAndLeavesThemAsTheyWere) {
    // A paint and a light of its own that the identifier colour must win over.
    auto blue = makeJtRef<JtMaterial>();
    blue->setDiffuseColor({0, 0, 1, 1});
    blue->setOverrideVertexColors(true);
    wall_->appendAttribute(blue);
    auto lights = makeJtRef<JtLightSet>();
    lights->addLight(makeJtRef<JtInfiniteLight>());
    wall_->appendAttribute(lights);
    auto shared = boxShape({-0.5f, -0.5f, 2}, {0.5f, 0.5f, 3});
    for (double x : {-1.5, 1.5}) {
        auto placed = makeJtRef<JtGroup>();
        placed->appendAttribute(makeJtRef<JtXform>(translationMatrix(x, 0, 0)));
        placed->appendChild(shared);
        scene_->appendChild(placed);
    }
    simplifier_->setCullMode(JtVisibilitySimplifier::JT_VISCULL_SHAPE);
    simplifier_->setOrigTSShapeReuse(true);
    simplifier_->addCullingCamera(cameraAt({0, 0, 10}).get());
    JtRef<JtNode> result;
    ASSERT_TRUE(simplifier_->apply(*scene_, result));
    const std::vector<JtRef<JtShape>> shapes = shapesOf(*result);
    ASSERT_EQ(shapes.size(), 2u);
    EXPECT_EQ(static_cast<JtTriStripSet&>(*shapes[0]).mesh().bounds().min,
              wall_->mesh().bounds().min);
    EXPECT_EQ(shapes[1]->numParents(), 2);
    // The input shapes are where they were, with no mark of the run.
    for (const JtTriStripSet* input : {wall_.get(), box_.get(), shared.get()}) {
        EXPECT_EQ(input->numProps(), 0);
        // The shared box has its two placed groups as parents, the other two shapes just the
        // scene. A higher number would mean that the run left an input shape in a group of its
        // own.
        EXPECT_EQ(input->numParents(), input == shared.get() ? 2 : 1);
    }
}

// The box is as hidden as in the first test, but its diffuse alpha of 0.5 makes it transparent,
// and such a shape is kept without regard to its hits.
TEST_F(JtVisibilitySimplifierRunTest, AHiddenTransparentBoxStaysWhole) {
    auto glass = makeJtRef<JtMaterial>();
    glass->setDiffuseColor({0, 1, 0, 0.5f});
    box_->appendAttribute(glass);
    simplifier_->addCullingCamera(cameraAt({0, 0, 10}).get());
    JtRef<JtNode> result;
    ASSERT_TRUE(simplifier_->apply(*scene_, result));
    const auto& output = static_cast<JtGroup&>(*result);
    ASSERT_EQ(output.numChildren(), 2);
    const auto& kept = static_cast<JtTriStripSet&>(*output.child(1));
    // Compares addresses: the kept shape shares the mesh object of the input, so nothing was
    // rebuilt. The next check makes sure that the link back to the original is taken off even from
    // a shape that was not culled.
    EXPECT_EQ(&kept.mesh(), &box_->mesh());
    EXPECT_EQ(kept.propValue(Jt::jtPropOrig().get()), nullptr);
}

// The sphere around (0, 0, -1) with radius 0.25 lies inside the small box and behind the wall, so
// no camera can see it. It is still kept, as a copy with its primitive intact, while the box
// around it is left out. That is why the set is child 1 and not child 2.
TEST_F(JtVisibilitySimplifierRunTest, AHiddenAggregateSetStaysWhole) {
    auto solids = makeJtRef<JtAggPrimSet>();
    ASSERT_TRUE(solids->addSphere({0, 0, -1}, 0.25, 0x00FF0000u));
    scene_->appendChild(solids);
    simplifier_->addCullingCamera(cameraAt({0, 0, 10}).get());
    JtRef<JtNode> result;
    ASSERT_TRUE(simplifier_->apply(*scene_, result));
    const auto& output = static_cast<JtGroup&>(*result);
    ASSERT_EQ(output.numChildren(), 2);
    ASSERT_TRUE(output.child(1)->isA(JtAggPrimSet::classType()));
    const auto& kept = static_cast<JtAggPrimSet&>(*output.child(1));
    EXPECT_NE(&kept, solids.get());
    ASSERT_EQ(kept.numPrimitives(), 1);
    EXPECT_EQ(kept.primitive(0).radius, 0.25);
}

TEST_F(JtVisibilitySimplifierRunTest, AThresholdAboveEveryCountLeavesOutEveryShapeButNoGroup) {
    auto inner = makeJtRef<JtGroup>();
    scene_->appendChild(inner);
    inner->appendChild(boxShape({2, 2, 2}, {2.5f, 2.5f, 2.5f}));
    // One camera draws 64 * 64 = 4096 pixels, so no count can go above this threshold. A shape has
    // to have more hits than the threshold to stay; with the default of 0 a single pixel is
    // enough.
    simplifier_->setThreshold(64 * 64);
    simplifier_->addCullingCamera(cameraAt({0, 0, 10}).get());
    JtRef<JtNode> result;
    ASSERT_TRUE(simplifier_->apply(*scene_, result));
    EXPECT_TRUE(shapesOf(*result).empty());
    const auto& output = static_cast<JtGroup&>(*result);
    // The wall and the box are gone, so the inner group moves up to index 0. It stays although its
    // only shape was removed.
    ASSERT_EQ(output.numChildren(), 1);
    EXPECT_TRUE(output.child(0)->isA(JtGroup::classType()));
}

// Answers false for the wall and true for another shape that carries the property naming its
// original. The shape handed in is compared through that property and not by its own address. A
// shape without the property gets false too, so the box can stay in the result only if it is
// marked when the callback runs.
bool skipTheWall(JtSimplifier&, const JtShape& shape, void* wall) {
    return shape.propValue(Jt::jtPropOrig().get()) &&
           static_cast<JtBasePtrPropAtom*>(shape.propValue(Jt::jtPropOrig().get()))->value() !=
               wall;
}

TEST_F(JtVisibilitySimplifierRunTest, AShapeTheCallbackSkipsAndLinesTheViewCannotDrawAreHandled) {
    const std::array<float, 3> ends[] = {{-2, 2, 2}, {2, 2, 2}};
    auto line = makeJtRef<JtLineStripSet>();
    ASSERT_TRUE(line->addPrimitive({ends, {}, {}, {}}));
    scene_->appendChild(line);
    simplifier_->setShapeCB(skipTheWall, wall_.get());
    simplifier_->addCullingCamera(cameraAt({0, 0, 10}).get());
    JtRef<JtNode> result;
    ASSERT_TRUE(simplifier_->apply(*scene_, result));
    // The wall is gone with its callback's no; the box then shows and stays; the line is kept
    // whole.
    const auto& output = static_cast<JtGroup&>(*result);
    ASSERT_EQ(output.numChildren(), 2);
    // A maximum z of -0.5 is the front face of the box; the wall would give 1. The refused wall
    // therefore does not hide what is behind it either.
    EXPECT_NEAR(static_cast<JtTriStripSet&>(*output.child(0)).mesh().bounds().max[2], -0.5, 1e-6);
    ASSERT_TRUE(output.child(1)->isA(JtLineStripSet::classType()));
    EXPECT_EQ(static_cast<JtLineStripSet&>(*output.child(1)).primitives(), line->primitives());
}

// Line strips of a line mesh, one per pair of ends.
JtRef<JtTriStripSet> lineShape(std::initializer_list<std::array<Point, 2>> lines) {
    auto shape = makeJtRef<JtTriStripSet>();
    // What makes this a line shape is the class of its mesh, not that of the shape. The mesh is
    // set first because the reference taken next must be to this new one.
    shape->setMesh(makeJtRef<JtLineStripTopoMesh>());
    JtTopoMesh& mesh = shape->mesh();
    // The lock is passed to each addVertex and addPrimitive call, so it has to live through the
    // whole loop.
    const auto writing = mesh.lockWrite();
    for (const std::array<Point, 2>& ends : lines) {
        std::array<std::int32_t, 2> strip{};
        for (std::size_t i = 0; i < 2; ++i) {
            JtTopoMesh::Vertex vertex;
            vertex.position = {ends[i][0], ends[i][1], ends[i][2]};
            // The strip is made of the indices that addVertex returns, so both ends must be added
            // before the primitive.
            strip[i] = mesh.addVertex(writing, vertex);
        }
        mesh.addPrimitive(writing, strip);
    }
    return shape;
}

TEST_F(JtVisibilitySimplifierRunTest, ALineMeshKeepsTheLinesACameraSeesAsLines) {
    for (const auto mode : {JtVisibilitySimplifier::JT_VISCULL_TRIANGLE,
                            JtVisibilitySimplifier::JT_VISCULL_PRIMITIVE}) {
        SCOPED_TRACE(mode);
        // One line before the wall, one behind it.
        auto lines = lineShape(
            {{Point{-2, 0.5f, 2}, Point{2, 0.5f, 2}}, {Point{-2, 0.5f, -1}, Point{2, 0.5f, -1}}});
        // A fresh scene without the small box, made for each mode, so that the result has the wall
        // as child 0 and the lines as child 1.
        auto scene = makeJtRef<JtGroup>();
        scene->appendChild(wall_);
        scene->appendChild(lines);
        simplifier_->setCullMode(mode);
        // The simplifier is the same for both modes. Without this the second round would still
        // have the camera of the first.
        simplifier_->removeAllCullingCameras();
        simplifier_->addCullingCamera(cameraAt({0, 0, 10}).get());
        JtRef<JtNode> result;
        ASSERT_TRUE(simplifier_->apply(*scene, result));
        const auto& output = static_cast<JtGroup&>(*result);
        ASSERT_EQ(output.numChildren(), 2);
        const JtTopoMesh& kept = static_cast<JtTriStripSet&>(*output.child(1)).mesh();
        EXPECT_TRUE(kept.isA(JtLineStripTopoMesh::classType()));
        ASSERT_EQ(kept.numPrimitives(), 1);
        EXPECT_EQ(kept.primitive(0).size(), 2u);
        // The line before the wall lies at z = 2. Had the one behind been kept instead, the
        // minimum would be -1.
        EXPECT_EQ(kept.bounds().min[2], 2);
    }
}

// Moves the first identifier of a run.
class OffsetSimplifier : public JtVisibilitySimplifier {
public:
    // The offset is a static of the base class, so setting it through this class also changes the
    // fixture's plain simplifier.
    static int offset() { return g_atomColorOffset; }
    static void setOffset(int offset) { g_atomColorOffset = offset; }
};

// A start at 0xFFFFFF - 2 leaves room for three identifiers at most, 0xFFFFFD to 0xFFFFFF, while
// the scene needs 24. The run must then fail with the named condition instead of letting
// identifiers wrap round.
TEST_F(JtVisibilitySimplifierRunTest, ARunWithMoreIdentifiersThanAColourHoldsFails) {
    const int offset = OffsetSimplifier::offset();
    // The 24 triangles of the wall and the box from the last identifier but two.
    OffsetSimplifier::setOffset(0xFFFFFF - 2);
    simplifier_->addCullingCamera(cameraAt({0, 0, 10}).get());
    JtErrorState::setKeepErrors(true);
    JtRef<JtNode> result;
    const bool applied = simplifier_->apply(*scene_, result);
    const std::optional<Jt::StdException> error = JtErrorState::takeLastError();
    JtErrorState::setKeepErrors(false);
    // Put back before the checks, because a failed ASSERT returns at once and would leave the
    // moved offset to later runs.
    OffsetSimplifier::setOffset(offset);
    EXPECT_FALSE(applied);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->condition(), "iColor <= 0xFFFFFF");
}

// Counts its calls through the user pointer and asks for a stop by the flag; the return value
// stays true.
bool stopAfterTheFirst(float, void* calls, bool& keepGoing) {
    ++*static_cast<int*>(calls);
    keepGoing = false;
    return true;
}

// Two cameras are set but the callback stops the run at its first call. An incomplete count must
// not cull, so apply still succeeds and gives both shapes, even though the first camera alone
// would have hidden the box.
TEST_F(JtVisibilitySimplifierRunTest, StoppedPassesGiveTheWholeCopyAndTheBackgroundBack) {
    int calls = 0;
    simplifier_->setJtVisSimpProgressCB(stopAfterTheFirst, &calls);
    simplifier_->addCullingCamera(cameraAt({0, 0, 10}).get());
    simplifier_->addCullingCamera(cameraAt({0, 0, -10}).get());
    context_->setBackgroundColor({0.25f, 0.5f, 0.75f, 1});
    context_->setBackgroundRampEnable(true);
    JtRef<JtNode> result;
    ASSERT_TRUE(simplifier_->apply(*scene_, result));
    EXPECT_EQ(calls, 1);
    const std::vector<JtRef<JtShape>> shapes = shapesOf(*result);
    ASSERT_EQ(shapes.size(), 2u);
    // Nothing in the copy points back at the input.
    for (const JtRef<JtShape>& shape : shapes)
        EXPECT_EQ(shape->numProps(), 0);
    EXPECT_EQ(context_->backgroundColor(), (JtRenderContext::Color{0.25f, 0.5f, 0.75f, 1}));
    EXPECT_TRUE(context_->getBackgroundRampEnable());
}

// The seed camera from SetUp does not count as a culling camera, so the run is refused with code
// 5.
TEST_F(JtVisibilitySimplifierRunTest, ARunWithoutCullingCamerasFails) {
    JtErrorState::setKeepErrors(true);
    JtRef<JtNode> result;
    EXPECT_FALSE(simplifier_->apply(*scene_, result));
    const std::optional<Jt::StdException> error = JtErrorState::takeLastError();
    JtErrorState::setKeepErrors(false);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code(), 5);
}

} // namespace
