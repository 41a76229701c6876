/*
 * Tests the swept-volume simplifier and the ruled surface builder step by step, without the
 * window-system library. Generators enter the simplifier's user lists, _mergeShapes() fills the
 * merged lists from them, and _simplifyInitialModel() decides which of the two become the active
 * shapes that are rendered. OpenSimplifier makes these protected lists and phases public, so that
 * tests can call one phase and look at what it left. A run without a supplied context ends with
 * "Failed to create RC", and several tests take that error as proof that the phases before it have
 * passed. Refusals are recognised by the exact text of the failed condition, so rewording a check
 * in the simplifier means changing it here too.
 */
#include "Redulite/sweep/SweptVolumeSimplifier.h"

#include "Redulite/sweep/KeyFrameSweepPath.h"
#include "Redulite/sweep/RuledSurfaceBuilder.h"
#include "Redulite/sweep/SweepTriangleMesh.h"
#include "platform/jt/JtGroup.h"
#include "platform/jt/JtLineStripTopoMesh.h"
#include "platform/jt/JtPrimitiveSet.h"
#include "platform/jt/JtXform.h"
#include "tests/Redulite/sweep/KeptErrorsTest.h"
#include "tests/platform/jt/PlainRenderContext.h"
#include "tests/platform/jt/TranslationMatrix.h"

#include <cmath>
#include <functional>
#include <set>
#include <string>

// Named, so that its helpers stay apart from those of the tests compiled with it.
namespace sweptvolume {
namespace {

using Jt::SweptVolumeSimplifier;
using Box = JtBox3<float>;
using Matrix4d = JtSquareMatrix<double, 4>;
using Nodes = SweptVolumeSimplifier::Nodes;
using SweepPaths = SweptVolumeSimplifier::SweepPaths;
using Matrices = SweptVolumeSimplifier::Matrices;

// Opens the generator lists to the tests.
class OpenSimplifier : public SweptVolumeSimplifier {
public:
    using SweptVolumeSimplifier::_chooseRenderTarget;
    using SweptVolumeSimplifier::_createMinimalPolylineSet;
    using SweptVolumeSimplifier::_fChordalTol;
    using SweptVolumeSimplifier::_fGridChordalTol;
    using SweptVolumeSimplifier::_fGridGauge;
    using SweptVolumeSimplifier::_fPathChordalTol;
    using SweptVolumeSimplifier::_mergeShapes;
    using SweptVolumeSimplifier::_setupAndTessSweepPaths;
    using SweptVolumeSimplifier::_simplifyInitialModel;
    using SweptVolumeSimplifier::_transformNormals;
    using SweptVolumeSimplifier::_vGenBBoxes;
    using SweptVolumeSimplifier::_vnGenPolygons;
    using SweptVolumeSimplifier::_vspSweepPath;
    using SweptVolumeSimplifier::_vvActShapeXforms;
    using SweptVolumeSimplifier::_vvMergedShapeXforms;
    using SweptVolumeSimplifier::_vvspActShapes;
    using SweptVolumeSimplifier::_vvspMergedShapes;
    using SweptVolumeSimplifier::_vvspUsrShapes;
    using SweptVolumeSimplifier::_vvUsrShapeXforms;
};

// Relies on a new matrix being the identity: the three diagonal elements are replaced and the last
// one stays 1. With s = 0 the matrix is singular, which the test of normals uses.
Matrix4d scaleMatrix(double s) {
    Matrix4d m;
    for (int i = 0; i < 3; ++i)
        m(i, i) = s;
    return m;
}

// A strip of triangles through the points.
JtRef<JtTriStripSet> stripShape(std::initializer_list<std::array<float, 3>> points) {
    auto shape = makeJtRef<JtTriStripSet>();
    JtTopoMesh& mesh = shape->mesh();
    // Both addVertex() and addPrimitive() ask for this lock, so it is held until the strip is
    // complete.
    const auto writing = mesh.lockWrite();
    std::vector<std::int32_t> strip;
    for (const auto& p : points) {
        JtTopoMesh::Vertex vertex;
        vertex.position = p;
        strip.push_back(mesh.addVertex(writing, vertex));
    }
    // The points are taken in the order given, and n of them make n - 2 triangles: the four of the
    // unit square give 2.
    mesh.addPrimitive(writing, strip);
    return shape;
}

// The unit square at z = 0 as two triangles.
JtRef<JtTriStripSet> unitSquare() {
    return stripShape({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}});
}

JtRef<JtGroup> groupOf(std::initializer_list<JtRef<JtNode>> children,
                       const Matrix4d& placement = Matrix4d()) {
    auto group = makeJtRef<JtGroup>();
    for (const auto& child : children)
        group->appendChild(child);
    // An unplaced group gets no transform attribute at all, not one with an identity matrix.
    if (!placement.isIdentity())
        group->appendAttribute(makeJtRef<JtXform>(placement));
    return group;
}

// A straight path from the generator's own place to the given offset, which sits in row 3 of the
// second frame. The frames hold floats, hence the casts.
JtRef<Jt::KeyFrameSweepPath> movingBy(double x, double y, double z) {
    auto path = makeJtRef<Jt::KeyFrameSweepPath>();
    Jt::KeyFrameSweepPath::Frames frames(2);
    frames[1](3, 0) = static_cast<float>(x);
    frames[1](3, 1) = static_cast<float>(y);
    frames[1](3, 2) = static_cast<float>(z);
    EXPECT_TRUE(path->setKeyFrames(frames));
    return path;
}

// Allows 1e-5 for boxes whose corners went through matrices; boxes that are merely stored are
// compared with EXPECT_EQ instead.
void expectBox(const Box& actual, const Box& expected) {
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(actual.min()[axis], expected.min()[axis], 1e-5) << "axis " << axis;
        EXPECT_NEAR(actual.max()[axis], expected.max()[axis], 1e-5) << "axis " << axis;
    }
}

class SweptVolumeSimplifierTest : public KeptErrorsTest {
protected:
    JtRef<OpenSimplifier> simplifier_ = makeJtRef<OpenSimplifier>();
    // A plain SweepPath does not move its generator, so it serves wherever the motion does not
    // matter.
    JtRef<Jt::SweepPath> fixed_ = makeJtRef<Jt::SweepPath>();
};

// One list for a new simplifier and for a clone, so that both are held to the same defaults. It
// takes the base class because a clone is not an OpenSimplifier.
void expectDefaults(const SweptVolumeSimplifier& s) {
    EXPECT_EQ(s.numGenerators(), 0);
    EXPECT_FLOAT_EQ(s.maxChordalError(), 0.01f);
    EXPECT_EQ(s.gridSize(), (JtFixedVec<int, 3>{128, 128, 128}));
    EXPECT_EQ(s.gridBox(), Box());
    EXPECT_EQ(s.lowGridSize(), (JtFixedVec<int, 3>{0, 0, 0}));
    EXPECT_EQ(s.lowResolutionLevel(), 0);
    EXPECT_EQ(s.magicConstants(), (JtFixedVec<float, 3>{1.0f, 35.0f, 3.0f}));
    EXPECT_EQ(s.rendWidth(), 2048);
    EXPECT_EQ(s.rendHeight(), 2048);
    EXPECT_EQ(s.blkSlices(), 16u);
    EXPECT_EQ(s.blkTilesPerRow(), 4u);
    EXPECT_EQ(s.blkTilesPerColumn(), 4u);
    // With all bits set, no renderer is asked for and the simplifier chooses one itself.
    EXPECT_EQ(s.renderMode(), 0xFFFFFFFFu);
    EXPECT_EQ(s._RC(), nullptr);
    EXPECT_EQ(s.bindMethod(), 3);
    EXPECT_FLOAT_EQ(s.envTol(), 5.0f);
    EXPECT_EQ(s.uWhichPatchPts(), 350u);
    EXPECT_TRUE(s.genEnvelope());
    EXPECT_TRUE(s.mergesShapes());
    EXPECT_TRUE(s.rendersRuledSurfaces());
    EXPECT_TRUE(s.rendersEndPositions());
    EXPECT_TRUE(s.progCBEnabled());
    EXPECT_FALSE(s.isRetainingLargeAllocations());
    EXPECT_FALSE(s.generatesSliceImage());
    EXPECT_FALSE(s.generatesWorkSpaceGridPointSet());
    EXPECT_FALSE(s.generatesClassificationPointSet());
    EXPECT_FALSE(s.generatesPatchedVis());
    EXPECT_FALSE(s.exportsRuledSurface());
    EXPECT_FALSE(s.generatesPickParityPointTag());
    EXPECT_FALSE(s.generatesPolylineSet());
    EXPECT_FALSE(s.runsLowResolution());
    EXPECT_FALSE(s.generatesMultiResWSGPointSet());
}

TEST_F(SweptVolumeSimplifierTest, ANewSimplifierHasTheDefaultSettingsAndNoGenerators) {
    expectDefaults(*simplifier_);
    JtSweepPerfCounters counters;
    // Set to something other than zero first, so that the zero below shows that the caller's
    // counters are overwritten.
    counters.gridPopulations = 7;
    EXPECT_TRUE(simplifier_->getPerfCounters(counters));
    EXPECT_EQ(counters.gridPopulations, 0u);
}

// Each switch changes its own setting and no other.
struct SwitchCase {
    // Shown in the failure message, both for the switch that was changed and for the one that was
    // disturbed.
    const char* name;
    std::function<void(SweptVolumeSimplifier&, bool)> set;
    std::function<bool(const SweptVolumeSimplifier&)> get;
};

// The patched crossings entry passes 350, the default of its second setting, so that nothing but
// the switch changes. Merging, ruled surfaces and end positions have no entry, and the test checks
// them by hand.
const SwitchCase switchCases[] = {
    {"envelopes", [](auto& s, bool on) { s._setGenEnvelope(on); },
     [](const auto& s) { return s.genEnvelope(); }},
    {"large buffers", [](auto& s, bool on) { EXPECT_TRUE(s.setRetainLargeAllocations(on)); },
     [](const auto& s) { return s.isRetainingLargeAllocations(); }},
    {"progress", [](auto& s, bool on) { s._setEnableProgCB(on); },
     [](const auto& s) { return s.progCBEnabled(); }},
    {"slice images", [](auto& s, bool on) { s._setGenerateSliceImage(on); },
     [](const auto& s) { return s.generatesSliceImage(); }},
    {"grid points", [](auto& s, bool on) { s._setGenerateWorkSpaceGridPointSet(on); },
     [](const auto& s) { return s.generatesWorkSpaceGridPointSet(); }},
    {"classification", [](auto& s, bool on) { s._setGenerateClassificationPointSet(on); },
     [](const auto& s) { return s.generatesClassificationPointSet(); }},
    {"patched crossings", [](auto& s, bool on) { s._setGeneratePatchedVis(on, 350); },
     [](const auto& s) { return s.generatesPatchedVis(); }},
    {"export ruled", [](auto& s, bool on) { s._setExportRuledSurface(on); },
     [](const auto& s) { return s.exportsRuledSurface(); }},
    {"pick parity", [](auto& s, bool on) { s._setGeneratePickParityPointTag(on); },
     [](const auto& s) { return s.generatesPickParityPointTag(); }},
    {"polylines", [](auto& s, bool on) { s._setGeneratePolylineSet(on); },
     [](const auto& s) { return s.generatesPolylineSet(); }},
    {"coarse grid", [](auto& s, bool on) { s._setRunLowResolution(on); },
     [](const auto& s) { return s.runsLowResolution(); }},
    {"coarse points", [](auto& s, bool on) { s._setGenerateMultiResWSGPointSet(on); },
     [](const auto& s) { return s.generatesMultiResWSGPointSet(); }},
};

TEST_F(SweptVolumeSimplifierTest, EachSwitchTurnsOnlyItsOwnSettingOverAndBack) {
    for (const SwitchCase& changed : switchCases) {
        SCOPED_TRACE(changed.name);
        auto s = makeJtRef<SweptVolumeSimplifier>();
        // The defaults differ: envelopes start on and slice images off. Each switch is therefore
        // turned to the opposite of its own start value.
        const bool initial = changed.get(*s);
        changed.set(*s, !initial);
        for (const SwitchCase& other : switchCases) {
            auto fresh = makeJtRef<SweptVolumeSimplifier>();
            // The entries are told apart by their address in the table, so both loops have to go
            // by reference; a copy would not compare equal to itself.
            EXPECT_EQ(other.get(*s), &other == &changed ? !initial : other.get(*fresh))
                << other.name;
        }
        EXPECT_TRUE(s->mergesShapes());
        EXPECT_TRUE(s->rendersRuledSurfaces());
        EXPECT_TRUE(s->rendersEndPositions());
        changed.set(*s, initial);
        EXPECT_EQ(changed.get(*s), initial);
    }
}

TEST_F(SweptVolumeSimplifierTest, SettingsKeepWhatTheyAreGiven) {
    auto& s = *simplifier_;
    // Three different numbers, so that mixed-up axes would be noticed.
    EXPECT_TRUE(s._setGridSize(10, 20, 30));
    EXPECT_EQ(s.gridSize(), (JtFixedVec<int, 3>{10, 20, 30}));
    const Box box({-1, -2, -3}, {4, 5, 6});
    EXPECT_TRUE(s._setGridBbox(box));
    EXPECT_EQ(s.gridBox(), box);
    EXPECT_TRUE(s._setLowGridSize(JtFixedVec<int, 3>{3, 4, 5}));
    EXPECT_EQ(s.lowGridSize(), (JtFixedVec<int, 3>{3, 4, 5}));
    EXPECT_TRUE(s.setLowResolutionLevel(2));
    EXPECT_EQ(s.lowResolutionLevel(), 2);
    EXPECT_TRUE(s._setMagicConstants(2, 40, 4));
    EXPECT_EQ(s.magicConstants(), (JtFixedVec<float, 3>{2, 40, 4}));
    EXPECT_TRUE(s._setRendSize(512, 256));
    EXPECT_EQ(s.rendWidth(), 512);
    EXPECT_EQ(s.rendHeight(), 256);
    // Each block size is kept in a byte.
    s._setblkSize(8, 2, 258);
    EXPECT_EQ(s.blkSlices(), 8u);
    EXPECT_EQ(s.blkTilesPerRow(), 2u);
    // 258 is 256 + 2, and a byte keeps the 2.
    EXPECT_EQ(s.blkTilesPerColumn(), 2u);
    s._setRenderMode(3);
    EXPECT_EQ(s.renderMode(), 3u);
    s._setBindMethod(1);
    EXPECT_EQ(s.bindMethod(), 1);
    s._setEnvTol(2.5f);
    EXPECT_FLOAT_EQ(s.envTol(), 2.5f);
    // The second argument is a setting of its own, read back through uWhichPatchPts().
    s._setGeneratePatchedVis(true, 12);
    EXPECT_EQ(s.uWhichPatchPts(), 12u);
}

TEST_F(SweptVolumeSimplifierTest, AGivenRenderContextIsHeldUntilTheSimplifierGoes) {
    const auto context = makeJtRef<PlainRenderContext>();
    // The toolkit's setter stores nothing.
    EXPECT_TRUE(simplifier_->setRC(context.get()));
    EXPECT_EQ(simplifier_->_RC(), nullptr);
    simplifier_->_setRC(context.get());
    EXPECT_EQ(simplifier_->_RC(), context.get());
    // One reference is the local variable's, the other the simplifier's.
    EXPECT_EQ(context->useCount(), 2);
    simplifier_ = nullptr;
    EXPECT_EQ(context->useCount(), 1);
}

TEST_F(SweptVolumeSimplifierTest, AChordalErrorOfZeroIsRefusedAndAnyOtherKept) {
    // The sign carries a meaning: a positive value is a share of the swept box's longest side, a
    // negative one a length. Zero is neither.
    EXPECT_FALSE(simplifier_->setMaxChordalError(0.0f));
    expectError("fTol != 0.0f", 1);
    // The refused value leaves the setting as it was.
    EXPECT_FLOAT_EQ(simplifier_->maxChordalError(), 0.01f);
    // Negative: an absolute length.
    EXPECT_TRUE(simplifier_->setMaxChordalError(-0.5f));
    EXPECT_FLOAT_EQ(simplifier_->maxChordalError(), -0.5f);
}

TEST_F(SweptVolumeSimplifierTest, ACloneHasDefaultSettingsAndNoGenerators) {
    // The settings changed here all differ from the defaults, so a clone that copied one of them
    // would fail expectDefaults().
    simplifier_->setMaxChordalError(0.2f);
    simplifier_->_setGridSize(8, 8, 8);
    simplifier_->_setGenEnvelope(false);
    simplifier_->_setExportRuledSurface(true);
    // The square's only other reference is a temporary that ends with this statement; the
    // generator lists keep the shape alive.
    ASSERT_TRUE(simplifier_->addGenerator(unitSquare().get(), fixed_.get(), Matrix4d()));
    const JtRef<JtBase> clone = simplifier_->_virtualClone();
    ASSERT_TRUE(clone);
    // The original is an OpenSimplifier, yet the clone is of the library's own class. The cast on
    // the next line depends on this check.
    EXPECT_EQ(clone->type(), SweptVolumeSimplifier::classType());
    expectDefaults(static_cast<const SweptVolumeSimplifier&>(*clone));
    EXPECT_EQ(simplifier_->numGenerators(), 1);
}

TEST_F(SweptVolumeSimplifierTest, ANodeGeneratorTakesItsShapesWhereTheNodeAndTheMatrixPlaceThem) {
    auto square = unitSquare();
    const auto points = makeJtRef<JtPointSet>();
    auto node = groupOf({square, points}, translationMatrix(0, 0, 5));
    const Matrix4d matrix = scaleMatrix(2);
    ASSERT_TRUE(simplifier_->addGenerator(node.get(), fixed_.get(), matrix));

    auto& s = *simplifier_;
    EXPECT_EQ(s.numGenerators(), 1);
    // Points have nothing to sweep.
    ASSERT_EQ(s._vvspUsrShapes.size(), 1u);
    ASSERT_EQ(s._vvspUsrShapes[0].size(), 1u);
    EXPECT_EQ(s._vvspUsrShapes[0][0].get(), square.get());
    ASSERT_EQ(s._vvUsrShapeXforms[0].size(), 1u);
    // With row vectors the node's placement stands on the left and acts first, then the
    // generator's matrix.
    EXPECT_EQ(s._vvUsrShapeXforms[0][0], translationMatrix(0, 0, 5).mult(matrix));
    EXPECT_EQ(s._vnGenPolygons[0], 2u);
    // The square at z = 0 is moved to 5 and then doubled to 10; in the other order it would end up
    // at 5. Its sides grow from 1 to 2.
    expectBox(s._vGenBBoxes[0], Box({0, 0, 10}, {2, 2, 10}));
    EXPECT_EQ(s._vspSweepPath[0].get(), fixed_.get());
}

TEST_F(SweptVolumeSimplifierTest, ASceneGeneratorPlacesItsShapesByEveryTransformAlongThePath) {
    auto square = unitSquare();
    auto line = stripShape({{0, 0, 0}, {0, 0, 1}, {1, 0, 1}});
    auto part = groupOf({square, line}, translationMatrix(1, 0, 0));
    auto root = groupOf({part}, translationMatrix(0, 3, 0));
    JtPath path;
    // The path has to run from parent to child, since each node on it adds its transform to the
    // placement.
    ASSERT_TRUE(path.append(root));
    ASSERT_TRUE(path.append(part));
    ASSERT_TRUE(simplifier_->addGenerators({path}, {fixed_}));

    auto& s = *simplifier_;
    ASSERT_EQ(s._vvspUsrShapes[0].size(), 2u);
    // The parent's 3 along y and the part's 1 along x. Both shapes hang below the same node and so
    // share one matrix.
    const Matrix4d world = translationMatrix(1, 3, 0);
    for (const auto& xform : s._vvUsrShapeXforms[0])
        EXPECT_EQ(xform, world);
    // Two triangles from the square's four points and one from the strip of three.
    EXPECT_EQ(s._vnGenPolygons[0], 3u);
    expectBox(s._vGenBBoxes[0], Box({1, 3, 0}, {2, 4, 1}));
}

TEST_F(SweptVolumeSimplifierTest, NodesOfOneGeneratorShareItsPathAndMergeTheirBoxes) {
    auto left = unitSquare();
    auto right = unitSquare();
    // One matrix per node here, whereas the second generator below passes a single matrix for all
    // of its nodes.
    const Matrices matrices{translationMatrix(-2, 0, 0), translationMatrix(3, 0, 0)};
    ASSERT_TRUE(simplifier_->addGenerator(Nodes{left, right}, fixed_.get(), matrices));
    ASSERT_TRUE(simplifier_->addGenerator(Nodes{left}, fixed_.get(), scaleMatrix(3)));

    auto& s = *simplifier_;
    EXPECT_EQ(s.numGenerators(), 2);
    ASSERT_EQ(s._vvspUsrShapes[0].size(), 2u);
    EXPECT_EQ(s._vvUsrShapeXforms[0][1], matrices[1]);
    EXPECT_EQ(s._vnGenPolygons[0], 4u);
    // The squares lie at x = -2..-1 and 3..4. The generator has one box around both, gap included.
    expectBox(s._vGenBBoxes[0], Box({-2, 0, 0}, {4, 1, 0}));
    expectBox(s._vGenBBoxes[1], Box({0, 0, 0}, {3, 3, 0}));

    // A generator without nodes has nothing to sweep.
    ASSERT_TRUE(simplifier_->addGenerator(Nodes{}, fixed_.get(), Matrix4d()));
    // The empty generator still takes a place in the lists, which all share one index; without it
    // the generators after it would be paired with the wrong path or box.
    EXPECT_EQ(s.numGenerators(), 3);
    EXPECT_TRUE(s._vvspUsrShapes[2].empty());
    EXPECT_FALSE(s._vGenBBoxes[2].isValid());

    // All the parallel lists have to be emptied together, or the next generator would not land at
    // the same index in each.
    EXPECT_TRUE(simplifier_->clearGenerators());
    EXPECT_EQ(s.numGenerators(), 0);
    EXPECT_TRUE(s._vvspUsrShapes.empty());
    EXPECT_TRUE(s._vGenBBoxes.empty());
    EXPECT_TRUE(s._vspSweepPath.empty());
}

TEST_F(SweptVolumeSimplifierTest, BadGeneratorListsAreRefusedAndAddNothing) {
    auto node = unitSquare();
    JtPath path;
    path.append(node);
    struct Case {
        // The text of the condition that must fail, as it appears in the kept report.
        const char* condition;
        std::function<bool(SweptVolumeSimplifier&)> add;
    };
    const JtRef<Jt::SweepPath> path2 = makeJtRef<Jt::SweepPath>();
    const Case cases[] = {
        {"vPaths.length() == apvSweepPath.length()",
         [&](auto& s) {
             // Three paths against two sweep paths.
             return s.addGenerators({path, path, path}, {fixed_, path2});
         }},
        {"vPaths[k].length() > 0 && apvSweepPath[k]",
         [&](auto& s) {
             // The first entry is good and the second is bad. The list has to be checked as a
             // whole before anything is stored, or the first generator would be left behind.
             return s.addGenerators({path, JtPath()}, {fixed_, fixed_});
         }},
        {"vPaths[k].length() > 0 && apvSweepPath[k]",
         [&](auto& s) { return s.addGenerators({path}, {nullptr}); }},
        {"apvNode.length() == apvSweepPath.length()",
         [&](auto& s) {
             return s.addGenerators(Nodes{node, node}, {fixed_}, Matrices(2));
         }},
        {"apvMat.length() >= apvNode.length()",
         [&](auto& s) {
             // One matrix for two nodes. The condition asks for at least as many matrices as
             // nodes, so a longer list would do.
             return s.addGenerators(Nodes{node, node}, {fixed_, fixed_}, Matrices(1));
         }},
        {"apvNode[k] && apvSweepPath[k]",
         [&](auto& s) {
             // Again a good entry before the bad one, to show that nothing is added halfway.
             return s.addGenerators(Nodes{node, nullptr}, {fixed_, fixed_}, Matrices(2));
         }},
        {"pNode && pSweepPath",
         [&](auto& s) { return s.addGenerator(node.get(), nullptr, Matrix4d()); }},
        {"pNode && pSweepPath",
         [&](auto& s) { return s.addGenerator(nullptr, fixed_.get(), Matrix4d()); }},
        {"pSweepPath", [&](auto& s) { return s.addGenerator(Nodes{node}, nullptr, Matrix4d()); }},
        {"apvMat.length() >= apvNode.length()",
         [&](auto& s) {
             return s.addGenerator(Nodes{node, node}, fixed_.get(), Matrices(1));
         }},
        {"apvNode[k]",
         [&](auto& s) { return s.addGenerator(Nodes{nullptr}, fixed_.get(), Matrix4d()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.condition);
        auto s = makeJtRef<OpenSimplifier>();
        // One good generator comes first, so that a count of 1 afterwards shows both that nothing
        // was added and that nothing was lost.
        ASSERT_TRUE(s->addGenerator(node.get(), fixed_.get(), Matrix4d()));
        EXPECT_FALSE(c.add(*s));
        expectError(c.condition, 1);
        EXPECT_EQ(s->numGenerators(), 1);
        // Each list is checked by itself, since a partial addition could leave them at different
        // lengths while the count still looks right.
        EXPECT_EQ(s->_vvspUsrShapes.size(), 1u);
        EXPECT_EQ(s->_vGenBBoxes.size(), 1u);
        EXPECT_EQ(s->_vspSweepPath.size(), 1u);
    }
}

TEST_F(SweptVolumeSimplifierTest, ASetGeneratorReplacesAllGenerators) {
    ASSERT_TRUE(simplifier_->addGenerator(unitSquare().get(), fixed_.get(), Matrix4d()));
    ASSERT_TRUE(simplifier_->addGenerator(unitSquare().get(), fixed_.get(), Matrix4d()));
    const auto square = unitSquare();
    // On purpose not the box that the matrix would give, which is 2 wide: the box and the polygon
    // count are taken as handed in, not worked out from the shapes.
    const Box box({0, 0, 0}, {1, 1, 0});
    const auto moving = movingBy(1, 0, 0);
    ASSERT_TRUE(
        simplifier_->_setGenerator({square}, Matrices{scaleMatrix(2)}, box, 2, moving.get()));
    auto& s = *simplifier_;
    EXPECT_EQ(s.numGenerators(), 1);
    ASSERT_EQ(s._vvspUsrShapes.size(), 1u);
    EXPECT_EQ(s._vvspUsrShapes[0][0].get(), square.get());
    EXPECT_EQ(s._vvUsrShapeXforms[0][0], scaleMatrix(2));
    EXPECT_EQ(s._vGenBBoxes[0], box);
    EXPECT_EQ(s._vnGenPolygons[0], 2u);
    EXPECT_EQ(s._vspSweepPath[0].get(), moving.get());

    EXPECT_FALSE(s._setGenerator({square}, Matrices{}, box, 2, moving.get()));
    expectError("vspShapes.length() == vXforms.length()", 1);
    EXPECT_FALSE(s._setGenerator({square}, Matrices{Matrix4d()}, box, 2, nullptr));
    expectError("pSweepPath", 1);
    // Both refused calls have left the generator of the last good call in place.
    EXPECT_EQ(s._vspSweepPath[0].get(), moving.get());
}

TEST_F(SweptVolumeSimplifierTest, TheSweptBoxIsTheUnionOfWhatEachGeneratorSweeps) {
    Box box;
    // Filled in beforehand, so that the comparison with an empty box below shows that a failure
    // resets it.
    box = Box({0, 0, 0}, {1, 1, 1});
    EXPECT_FALSE(simplifier_->getSweptBBox(box));
    expectError("pBBox", 5);
    EXPECT_EQ(box, Box());

    // Four points are enough here, as their bounding box is the unit cube.
    auto cube = stripShape({{0, 0, 0}, {1, 0, 0}, {0, 1, 1}, {1, 1, 1}});
    const auto moving = movingBy(1, 0, 0);
    ASSERT_TRUE(simplifier_->addGenerator(cube.get(), moving.get(), Matrix4d()));
    ASSERT_TRUE(simplifier_->getSweptBBox(box));
    // The cube covers x = 0..1 at the start and 1..2 at the end.
    expectBox(box, Box({0, 0, 0}, {2, 1, 1}));

    // A second generator, standing, and one without geometry.
    ASSERT_TRUE(simplifier_->addGenerator(cube.get(), fixed_.get(), translationMatrix(0, 0, -4)));
    // The path moves, but without shapes there is no box to move, so this generator must not add
    // anything to the union, not even the origin.
    ASSERT_TRUE(simplifier_->addGenerator(Nodes{}, moving.get(), Matrix4d()));
    ASSERT_TRUE(simplifier_->getSweptBBox(box));
    // The standing cube reaches down to z = -4, and the moving one still sets the upper end at 1.
    expectBox(box, Box({0, 0, -4}, {2, 1, 1}));
}

TEST_F(SweptVolumeSimplifierTest, TheGridTransformScalesGridStepsToTheGridBox) {
    auto node = makeJtRef<JtGroup>();
    // Four units along each axis, so that the three scales below differ through the grid size
    // alone.
    simplifier_->_setGridBbox(Box({1, 2, 3}, {5, 6, 7}));
    simplifier_->_setGridSize(5, 3, 9);
    ASSERT_TRUE(simplifier_->_applyGCStoMCSXform(node.get()));
    ASSERT_EQ(node->numAttributes(), 1);
    ASSERT_TRUE(node->attribute(0)->isA(JtXform::classType()));
    // The scale is the box's side over the number of steps, one less than the points: 4 / 4 = 1, 4
    // / 2 = 2 and 4 / 8 = 0.5. The last row is the box's lower corner, so grid point (0, 0, 0)
    // lands on (1, 2, 3) and (4, 2, 8) on (5, 6, 7).
    const Matrix4d expected({1, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0.5, 0, 1, 2, 3, 1});
    EXPECT_EQ(static_cast<const JtXform*>(node->attribute(0))->matrix(), expected);

    EXPECT_FALSE(simplifier_->_applyGCStoMCSXform(nullptr));
    expectError("pNode", 1);
    // A single point along y has no step, and the scale would divide by zero.
    simplifier_->_setGridSize(5, 1, 9);
    EXPECT_FALSE(simplifier_->_applyGCStoMCSXform(node.get()));
    expectError("_viGridSize > 1", 5);
    simplifier_->_setGridSize(5, 3, 9);
    simplifier_->_setGridBbox(Box());
    EXPECT_FALSE(simplifier_->_applyGCStoMCSXform(node.get()));
    expectError("_xGridBbox.isValid()", 5);
    // Still the one transform of the first call: the refused calls append nothing.
    EXPECT_EQ(node->numAttributes(), 1);
}

TEST_F(SweptVolumeSimplifierTest, GeneratorsOutsideTheListHaveNoPathParameters) {
    ASSERT_TRUE(simplifier_->addGenerator(unitSquare().get(), fixed_.get(), Matrix4d()));
    // The two indices just outside the valid range 0..0 both give 0, so a caller can tell them
    // from a standing generator, which has 1.
    EXPECT_EQ(simplifier_->_numTessPoints(-1), 0);
    EXPECT_EQ(simplifier_->_numTessPoints(simplifier_->numGenerators()), 0);
}

using Normals = SweptVolumeSimplifier::Normals;
using Matrix4f = JtSquareMatrix<float, 4>;

Matrix4f toFloat(const Matrix4d& m) {
    Matrix4f f;
    // The sixteen elements are copied in storage order; both matrices have the same layout, so
    // rows and columns need no care.
    for (std::size_t i = 0; i < 16; ++i)
        f[i] = static_cast<float>(m[i]);
    return f;
}

// Row vectors: turns about z by a quarter, then scales x, y and z.
Matrix4d quarterTurnScaled(double sx, double sy, double sz) {
    // The first row sends x to (0, sy, 0) and the second sends y to (-sx, 0, 0). The translation
    // (1, 2, 3) is there because normals must not be affected by it.
    Matrix4d m(Matrix4d::Elements{0, sy, 0, 0, -sx, 0, 0, 0, 0, 0, sz, 0, 1, 2, 3, 1});
    return m;
}

TEST_F(SweptVolumeSimplifierTest, NormalsFollowTheMatrixAndStayOfUnitLength) {
    const float r = 1 / std::sqrt(2.0f);
    // Two axes and a diagonal. The axes alone would not tell the right rule for normals from a
    // plain multiplication under the squeeze, since both leave them in place.
    const Normals in{{1, 0, 0}, {0, 0, 1}, {r, r, 0}};
    // Normals go by the inverse transpose. Under the squeeze that is a factor of 2 along x, so (r,
    // r, 0) becomes (2r, r, 0), which has unit length as (2, 1, 0) / sqrt(5). Multiplying by the
    // matrix itself would tilt it towards y instead.
    const struct {
        const char* name;
        Matrix4d matrix;
        Normals expected;
    } cases[] = {
        {"identity", Matrix4d(), in},
        {"quarter turn", quarterTurnScaled(1, 1, 1), {{0, 1, 0}, {0, 0, 1}, {-r, r, 0}}},
        {"turn scaled by 2", quarterTurnScaled(2, 2, 2), {{0, 1, 0}, {0, 0, 1}, {-r, r, 0}}},
        // Squeezing x to a half tilts the diagonal's normal towards x.
        {"x squeezed",
         scaleMatrix(1).mult(
             Matrix4d(Matrix4d::Elements{0.5, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1})),
         {{1, 0, 0}, {0, 0, 1}, {2 / std::sqrt(5.0f), 1 / std::sqrt(5.0f), 0}}},
    };
    for (const auto& c : cases) {
        Normals out;
        ASSERT_TRUE(OpenSimplifier::_transformNormals(out, in, toFloat(c.matrix))) << c.name;
        ASSERT_EQ(out.size(), c.expected.size()) << c.name;
        for (std::size_t i = 0; i < out.size(); ++i)
            for (int j = 0; j < 3; ++j)
                EXPECT_NEAR(out[i][j], c.expected[i][j], 1e-5) << c.name << " normal " << i;
    }
}

TEST_F(SweptVolumeSimplifierTest, ASingularMatrixMovesNoNormals) {
    // Filled in beforehand, to show that the output stays untouched when the matrix has no
    // inverse.
    Normals out{{1, 2, 3}};
    EXPECT_FALSE(
        OpenSimplifier::_transformNormals(out, Normals{{0, 0, 1}}, toFloat(scaleMatrix(0))));
    expectError("!bSingular", 5);
    EXPECT_EQ(out, (Normals{{1, 2, 3}}));
}

// The positions of every strip of the mesh, in strip order.
std::vector<std::array<float, 3>> stripPositions(const JtTopoMesh& mesh) {
    // A vertex that several strips use is listed once for each use, so the list shows shape and
    // order but not how vertices are shared.
    std::vector<std::array<float, 3>> positions;
    for (int s = 0; s < mesh.numPrimitives(); ++s)
        for (const std::int32_t index : mesh.primitive(s))
            positions.push_back(mesh.vertex(index).position);
    return positions;
}

TEST_F(SweptVolumeSimplifierTest, SmallStripShapesMergeIntoOnePlacedStripSet) {
    const auto lines = makeJtRef<JtLineStripSet>();
    const std::array<float, 3> ends[] = {{0, 0, 0}, {1, 0, 0}};
    ASSERT_TRUE(lines->addPrimitive({ends, {}, {}, {}}));
    // Four user shapes in this order: a square, a square raised by 4, a triangle and the line
    // strips. The generator's matrix then doubles everything.
    auto node = groupOf({unitSquare(), groupOf({unitSquare()}, translationMatrix(0, 0, 4)),
                         stripShape({{0, 0, 0}, {2, 0, 0}, {0, 2, 0}}), lines});
    ASSERT_TRUE(simplifier_->addGenerator(node.get(), fixed_.get(), scaleMatrix(2)));
    auto& s = *simplifier_;
    ASSERT_EQ(s._vvspUsrShapes[0].size(), 4u);
    ASSERT_TRUE(s._mergeShapes(0));

    // The line strips keep their own matrix; the three strip shapes are one, already placed.
    ASSERT_EQ(s._vvspMergedShapes[0].size(), 2u);
    ASSERT_EQ(s._vvMergedShapeXforms[0].size(), 2u);
    const auto& mergedShape = s._vvspMergedShapes[0][1];
    EXPECT_EQ(s._vvspMergedShapes[0][0].get(), lines.get());
    // The line strips were the last user shape, at index 3, and come first here: what cannot be
    // merged is taken over before the merged shape is added.
    EXPECT_EQ(s._vvMergedShapeXforms[0][0], s._vvUsrShapeXforms[0][3]);
    ASSERT_TRUE(mergedShape->isA(JtTriStripSet::classType()));
    // The matrices are already applied to the merged positions. Any other matrix here would place
    // them twice.
    EXPECT_TRUE(s._vvMergedShapeXforms[0][1].isIdentity());
    const JtTopoMesh& mesh = static_cast<const JtTriStripSet&>(*mergedShape).mesh();
    // Triangles from the three strips: 2 + 2 + 1.
    EXPECT_EQ(mergedShape->numPolygons(), 5u);
    // The order of the user shapes is kept. The second square's height of 4 doubles to 8, and the
    // triangle's sides of 2 to 4.
    const std::vector<std::array<float, 3>> expected{{0, 0, 0}, {2, 0, 0}, {0, 2, 0}, {2, 2, 0},
                                                     {0, 0, 8}, {2, 0, 8}, {0, 2, 8}, {2, 2, 8},
                                                     {0, 0, 0}, {4, 0, 0}, {0, 4, 0}};
    EXPECT_EQ(stripPositions(mesh), expected);
}

TEST_F(SweptVolumeSimplifierTest, OneShapeOrNothingToMergeLeavesTheUserShapesToRender) {
    auto& s = *simplifier_;
    ASSERT_TRUE(s.addGenerator(unitSquare().get(), fixed_.get(), Matrix4d()));
    ASSERT_TRUE(s._mergeShapes(0));
    // With a single shape there is nothing to gain. The call succeeds and leaves the merged list
    // empty, which means that the user's shapes are rendered.
    EXPECT_TRUE(s._vvspMergedShapes[0].empty());

    // Polygon sets are rendered as they are.
    const std::array<float, 3> corners[] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    const auto polygons = makeJtRef<JtPolygonSet>(), others = makeJtRef<JtPolygonSet>();
    ASSERT_TRUE(polygons->addPrimitive({corners, {}, {}, {}}));
    ASSERT_TRUE(others->addPrimitive({corners, {}, {}, {}}));
    auto node = groupOf({polygons, others});
    ASSERT_TRUE(s.addGenerator(node.get(), fixed_.get(), Matrix4d()));
    ASSERT_TRUE(s._mergeShapes(1));
    // Both sets are listed, each still a shape of its own.
    EXPECT_EQ(s._vvspMergedShapes[1].size(), 2u);

    // Two generators are listed, so 2 is the first index past the end.
    EXPECT_FALSE(s._mergeShapes(2));
    expectError("iGen >= 0 && iGen < _nGen", 1);
}

// A mesh of shared vertices and strips of their indices.
template <class Mesh>
JtRef<Mesh> meshOf(std::initializer_list<std::array<float, 3>> positions,
                   std::initializer_list<std::vector<std::int32_t>> strips) {
    auto mesh = makeJtRef<Mesh>();
    const auto writing = mesh->lockWrite();
    for (const auto& p : positions) {
        JtTopoMesh::Vertex vertex;
        vertex.position = p;
        // The strips name vertices by their place in the list of positions, so the helper counts
        // on addVertex() numbering them from 0 in call order.
        mesh->addVertex(writing, vertex);
    }
    for (const auto& strip : strips)
        EXPECT_TRUE(mesh->addPrimitive(writing, strip));
    return mesh;
}

// The unit cube, each face one strip of two triangles facing out.
JtRef<JtTopoMesh> unitCube() {
    // Vertex number x + 2y + 4z, so (1, 0, 1) is 5. The first strip starts 0, 2, 1, whose normal
    // is (0, 0, -1), out of the bottom face; the order within each strip decides the facing, and
    // the tests for creases depend on it.
    return meshOf<JtTopoMesh>(
        {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}, {0, 0, 1}, {1, 0, 1}, {0, 1, 1}, {1, 1, 1}},
        {{0, 2, 1, 3}, {4, 5, 6, 7}, {0, 1, 4, 5}, {2, 6, 3, 7}, {0, 4, 2, 6}, {1, 3, 5, 7}});
}

// The undirected edges of the half-edges, as vertex pairs (smaller first).
std::set<std::pair<std::uint32_t, std::uint32_t>>
edgePairs(const Jt::SweepTriangleMesh& mesh, const SweptVolumeSimplifier::Edges& edges) {
    std::set<std::pair<std::uint32_t, std::uint32_t>> pairs;
    for (const std::uint32_t h : edges) {
        // A half-edge runs from its own vertex to the vertex of the next half-edge in the same
        // triangle.
        const std::uint32_t a = mesh.vertex(h), b = mesh.vertex(Jt::SweepTriangleMesh::next(h));
        // Sorting the two ends makes both half-edges of one edge the same pair, so the set holds
        // it once.
        pairs.insert({std::min(a, b), std::max(a, b)});
    }
    return pairs;
}

// The cube's 12 triangles have 18 edges. Six of them are face diagonals, flat and therefore
// dropped, which leaves twelve.
TEST_F(SweptVolumeSimplifierTest, OnlyBoundaryEdgesAndConvexCreasesAreSwept) {
    // In both folds the first triangle's normal is +z. With the far vertex raised to z = 1, the
    // second normal is along (-1, 0, 1) and leans towards the first triangle, a valley. With the
    // vertex lowered to -1 it is along (1, 0, 1) and leans away, a ridge, so edge 1-2 is kept as
    // well.
    const struct {
        const char* name;
        JtRef<JtTopoMesh> mesh;
        std::set<std::pair<std::uint32_t, std::uint32_t>> kept;
    } cases[] = {
        {"cube: its twelve edges, no face diagonal",
         unitCube(),
         {{0, 1},
          {0, 2},
          {1, 3},
          {2, 3},
          {4, 5},
          {4, 6},
          {5, 7},
          {6, 7},
          {0, 4},
          {1, 5},
          {2, 6},
          {3, 7}}},
        {"flat square: the boundary",
         meshOf<JtTopoMesh>({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}}, {{0, 1, 2, 3}}),
         {{0, 1}, {0, 2}, {1, 3}, {2, 3}}},
        // Two triangles facing +z folded up along x = 1: the fold is a valley.
        {"valley: the boundary only",
         meshOf<JtTopoMesh>({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {2, 0, 1}}, {{0, 1, 2}, {1, 3, 2}}),
         {{0, 1}, {0, 2}, {1, 3}, {2, 3}}},
        {"ridge: the boundary and the fold",
         meshOf<JtTopoMesh>({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {2, 0, -1}}, {{0, 1, 2}, {1, 3, 2}}),
         {{0, 1}, {0, 2}, {1, 3}, {2, 3}, {1, 2}}},
    };
    for (const auto& c : cases) {
        Jt::SweepTriangleMesh mesh;
        ASSERT_TRUE(mesh.assign(*c.mesh)) << c.name;
        // Starts with a stray entry, so that a call that appended instead of replacing the list
        // would be found out.
        SweptVolumeSimplifier::Edges edges{99};
        Normals normals;
        ASSERT_TRUE(OpenSimplifier::_createMinimalPolylineSet(&mesh, edges, normals)) << c.name;
        EXPECT_EQ(edgePairs(mesh, edges), c.kept) << c.name;
        // The set of pairs hides duplicates. Comparing the sizes shows that each edge is listed
        // through one of its half-edges and not both.
        EXPECT_EQ(edges.size(), c.kept.size()) << c.name;
        ASSERT_EQ(normals.size(), mesh.numTriangles()) << c.name;
        for (const auto& n : normals)
            EXPECT_NEAR(n[0] * n[0] + n[1] * n[1] + n[2] * n[2], 1.0, 1e-6) << c.name;
    }
}

TEST_F(SweptVolumeSimplifierTest, TheCubesFacesAllFaceOut) {
    Jt::SweepTriangleMesh mesh;
    ASSERT_TRUE(mesh.assign(*unitCube()));
    ASSERT_EQ(mesh.numTriangles(), 12u);
    SweptVolumeSimplifier::Edges edges;
    Normals normals;
    ASSERT_TRUE(OpenSimplifier::_createMinimalPolylineSet(&mesh, edges, normals));
    for (std::uint32_t t = 0; t < 12; ++t) {
        double centre[3] = {0, 0, 0};
        for (int k = 0; k < 3; ++k)
            for (int j = 0; j < 3; ++j)
                centre[j] += mesh.position(mesh.vertex(3 * t + k))[j] / 3.0;
        // The vector from the cube's centre to the triangle's centre, times the normal: positive
        // when the normal points away from the middle.
        const double outward = (centre[0] - 0.5) * normals[t][0] +
                               (centre[1] - 0.5) * normals[t][1] +
                               (centre[2] - 0.5) * normals[t][2];
        EXPECT_GT(outward, 0) << "triangle " << t;
        // Half-edges 3t to 3t + 2 belong to triangle t. On a closed surface each has a partner in
        // the neighbouring triangle, so none is a boundary.
        for (std::uint32_t k = 0; k < 3; ++k)
            EXPECT_NE(mesh.partner(3 * t + k), Jt::SweepTriangleMesh::noPartner);
    }
}

TEST_F(SweptVolumeSimplifierTest, EveryLineSegmentIsSweptAndBadMeshesAreRefused) {
    auto lines = meshOf<JtLineStripTopoMesh>({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 1, 0}},
                                             {{0, 1, 2}, {2, 3}});
    SweptVolumeSimplifier::Edges edges;
    // Line strips have no faces; the entry put in here has to be gone afterwards.
    Normals normals{{0, 0, 1}};
    ASSERT_TRUE(OpenSimplifier::_createMinimalPolylineSet(lines.get(), edges, normals));
    // Edges are numbered by their start in the strips' joined index list 0, 1, 2 | 2, 3. Places 2
    // and 4 are the ends of their strips and start no segment, which leaves 0, 1 and 3.
    EXPECT_EQ(edges, (SweptVolumeSimplifier::Edges{0, 1, 3}));
    EXPECT_TRUE(normals.empty());

    // The cast picks the overload, as a bare nullptr would fit both.
    EXPECT_FALSE(OpenSimplifier::_createMinimalPolylineSet(
        static_cast<const JtLineStripTopoMesh*>(nullptr), edges, normals));
    expectError("pLSMesh", 1);
    EXPECT_FALSE(OpenSimplifier::_createMinimalPolylineSet(
        static_cast<Jt::SweepTriangleMesh*>(nullptr), edges, normals));
    expectError("pPolyMesh", 1);
    Jt::SweepTriangleMesh mesh;
    // Line strips are no triangles, and the mesh refuses them before any half-edge is made.
    EXPECT_FALSE(mesh.assign(*lines));
    expectError("3 == pPolyMesh->uniformPrimSize()", 1);
}

using Jt::RuledSurfaceBuilder;

// The ruled shapes of the cube moved by the path, sampled at the parameters.
std::vector<JtRef<JtTriStripSet>> ruledCube(const Jt::SweepPath& path,
                                            const JtVecBase<float>& params,
                                            RuledSurfaceBuilder::Counts& counts) {
    // Goes through the steps in the order a run needs them: half-edges from the strips, then the
    // edges worth sweeping and the normals, then the builder. The cube stands at its own place, as
    // the matrix is the identity.
    Jt::SweepTriangleMesh mesh;
    EXPECT_TRUE(mesh.assign(*unitCube()));
    SweptVolumeSimplifier::Edges edges;
    Normals normals;
    EXPECT_TRUE(OpenSimplifier::_createMinimalPolylineSet(&mesh, edges, normals));
    RuledSurfaceBuilder builder;
    builder.setTriangles(mesh, edges, normals);
    std::vector<JtRef<JtTriStripSet>> shapes;
    EXPECT_TRUE(builder.build(path, params, Matrix4d(), shapes, counts));
    return shapes;
}

// How many strips of three, and of more, the mesh has.
std::pair<int, int> facesAndStrips(const JtTopoMesh& mesh) {
    std::pair<int, int> counts{0, 0};
    // A strip of three is a copied face and a longer one is an edge's ruled strip; one segment of
    // a path already makes four points.
    for (int s = 0; s < mesh.numPrimitives(); ++s)
        (mesh.primitive(s).size() == 3 ? counts.first : counts.second) += 1;
    return counts;
}

TEST_F(SweptVolumeSimplifierTest, ACubeMovedAlongAnAxisSweepsItsEdgesAndCopiesItsSideFaces) {
    // Five samples make four segments.
    const JtVecBase<float> params{0, 0.25f, 0.5f, 0.75f, 1};
    RuledSurfaceBuilder::Counts counts;
    const auto shapes = ruledCube(*movingBy(3, 0, 0), params, counts);
    ASSERT_EQ(shapes.size(), 1u);
    const JtTopoMesh& mesh = shapes[0]->mesh();
    // Twelve edges, each one strip over the four segments; the eight triangles of the four
    // faces along the motion at samples 1 to 4; the two end faces never.
    EXPECT_EQ(facesAndStrips(mesh), (std::pair<int, int>{32, 12}));
    // Each edge makes two triangles per segment, 12 x 4 x 2 = 96. The four side faces have 8
    // triangles, copied at four samples, which adds 32.
    EXPECT_EQ(counts.ruledTriangles, 12u * 8 + 32);
    EXPECT_EQ(counts.skippedTriangles, 0u);
    for (int s = 0; s < mesh.numPrimitives(); ++s)
        if (mesh.primitive(s).size() == 3) {
            const auto& a = mesh.vertex(mesh.primitive(s)[0]).position;
            const auto& b = mesh.vertex(mesh.primitive(s)[1]).position;
            const auto& c = mesh.vertex(mesh.primitive(s)[2]).position;
            // The end faces are square to the motion, so all three corners of one of their
            // triangles have the same x.
            EXPECT_FALSE(a[0] == b[0] && b[0] == c[0]) << "an end face was copied";
        }
}

TEST_F(SweptVolumeSimplifierTest, EdgesBetweenFacesTurnedAlikeToTheMotionAreNotSwept) {
    // Along the diagonal, the three edges between leading faces and the three between trailing
    // faces lie inside the swept surface.
    const JtVecBase<float> params{0, 0.25f, 0.5f, 0.75f, 1};
    RuledSurfaceBuilder::Counts counts;
    const auto shapes = ruledCube(*movingBy(2, 2, 2), params, counts);
    ASSERT_EQ(shapes.size(), 1u);
    // Of the twelve edges, three lie between leading faces and three between trailing ones. The
    // other six form the outline seen along the diagonal.
    EXPECT_EQ(facesAndStrips(shapes[0]->mesh()).second, 6);
    // Six edges left out over four segments, two triangles each: 48.
    EXPECT_EQ(counts.skippedTriangles, 6u * 4 * 2);
}

TEST_F(SweptVolumeSimplifierTest, LineStripsSweepEveryWindowAndLongPathsComeInChunks) {
    auto lines = meshOf<JtLineStripTopoMesh>({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}, {{0, 1, 2}});
    SweptVolumeSimplifier::Edges edges;
    Normals normals;
    ASSERT_TRUE(OpenSimplifier::_createMinimalPolylineSet(lines.get(), edges, normals));
    RuledSurfaceBuilder builder;
    ASSERT_TRUE(builder.setLineStrips(*lines, edges));
    // Twelve segments: windows of five, five and two.
    JtVecBase<float> params;
    // Thirteen samples for twelve segments, both ends included.
    for (int k = 0; k <= 12; ++k)
        params.push_back(k / 12.0f);
    std::vector<JtRef<JtTriStripSet>> shapes;
    RuledSurfaceBuilder::Counts counts;
    ASSERT_TRUE(builder.build(*movingBy(0, 0, 1), params, Matrix4d(), shapes, counts));
    ASSERT_EQ(shapes.size(), 1u);
    // Two line segments with three windows each make six strips, and without faces there is
    // nothing to copy.
    EXPECT_EQ(facesAndStrips(shapes[0]->mesh()), (std::pair<int, int>{0, 6}));
    // Cutting the path into windows neither loses nor repeats a segment: 2 edges x 12 segments x 2
    // triangles.
    EXPECT_EQ(counts.ruledTriangles, 2u * 12 * 2);

    // A path of a single sample makes nothing.
    shapes.clear();
    // A path without a segment is no error. The call succeeds and adds no shape.
    ASSERT_TRUE(builder.build(*movingBy(0, 0, 1), JtVecBase<float>{0}, Matrix4d(), shapes, counts));
    EXPECT_TRUE(shapes.empty());

    // The expected chunk sizes agree with 16777216 / (3 x vertices), rounded down but at least 1:
    // 8 vertices give 699050, 10000000 give 0.56 and so 1. The values 2796202 and 2796203 lie on
    // either side of the step from 2 to 1.
    const struct {
        std::uint32_t vertices, samples, chunk, chunks;
    } cases[] = {
        {8, 5, 699050, 1},  {10000000, 5, 1, 4}, {2796203, 7, 1, 6},
        {2796202, 7, 2, 3}, {2796202, 1, 2, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RuledSurfaceBuilder::chunkSamples(c.vertices, 3), c.chunk) << c.vertices;
        // Chunks are counted over segments, one fewer than the samples: 7 samples have 6 segments,
        // which make 3 chunks of 2. A single sample has none and needs no chunk.
        EXPECT_EQ(RuledSurfaceBuilder::numChunks(c.samples, c.chunk), c.chunks) << c.vertices;
    }
}

TEST_F(SweptVolumeSimplifierTest, TheTilingIsTheMostTilesOfTheGridThatFitTheGivenContext) {
    // A grid of 128 points along its longest axis, tiles of 4 x 4 to start with.
    const struct {
        std::uint32_t width, height;
        // The number of tiles is the largest count, up to the starting 4, whose 128-point tiles
        // fit both ways: 3 x 128 = 384 fits into 400 and 4 x 128 = 512 does not. The slices follow
        // as its square. When one tile is all that fits, mode 2 with a bank of 16 takes over.
        unsigned tiles, mode, slices;
    } cases[] = {
        {400, 400, 3, 0, 9},
        {512, 600, 4, 0, 16},
        // Wide but low: the tiles must fit in height too.
        {600, 300, 2, 0, 4},
        {200, 200, 1, 2, 16},
    };
    for (const auto& c : cases) {
        // A new simplifier each time, because the choice is written back into the settings and
        // would be the starting point of the next case.
        auto s = makeJtRef<OpenSimplifier>();
        const auto context = makeJtRef<PlainRenderContext>();
        ASSERT_TRUE(context->setSize(c.width, c.height));
        s->_setRC(context.get());
        // The longest axis counts, wherever it is, as the slices are taken along all three.
        s->_setGridSize(128, 64, 100);
        ASSERT_TRUE(s->_chooseRenderTarget()) << c.width << " x " << c.height;
        EXPECT_EQ(s->blkTilesPerRow(), c.tiles) << c.width << " x " << c.height;
        EXPECT_EQ(s->blkTilesPerColumn(), c.tiles) << c.width << " x " << c.height;
        EXPECT_EQ(s->renderMode(), c.mode) << c.width << " x " << c.height;
        EXPECT_EQ(s->blkSlices(), c.slices) << c.width << " x " << c.height;
        // The size comes from the context and replaces the default of 2048.
        EXPECT_EQ(s->rendWidth(), static_cast<int>(c.width));
        EXPECT_EQ(s->rendHeight(), static_cast<int>(c.height));
    }
}

TEST_F(SweptVolumeSimplifierTest, ARenderTargetThatCannotHoldTheGridIsRefused) {
    // The grid keeps its default of 128 points. A target of 100 cannot hold even one tile. With
    // mode 0 asked for, the tiles are not reduced to fit: 4 x 128 = 512 exceeds 400, and 2 x 2
    // tiles do fit but do not match 16 slices.
    const struct {
        std::uint32_t size;
        unsigned mode, slices, tiles;
        const char* error;
    } cases[] = {
        {100, 0xFFFFFFFFu, 16, 4, "fMax <= _w && fMax <= _h"},
        {400, 0, 16, 4, "fMax*_cxBlk <= _w && fMax*_cyBlk <= _h"},
        {400, 0, 16, 2, "_cxBlk*_cyBlk == _cBlk"},
    };
    for (const auto& c : cases) {
        auto s = makeJtRef<OpenSimplifier>();
        const auto context = makeJtRef<PlainRenderContext>();
        ASSERT_TRUE(context->setSize(c.size, c.size));
        s->_setRC(context.get());
        s->_setRenderMode(c.mode);
        s->_setblkSize(c.slices, c.tiles, c.tiles);
        EXPECT_FALSE(s->_chooseRenderTarget()) << c.error;
        expectError(c.error, 5);
    }
    // Banks of slices need no tiles to match them.
    auto s = makeJtRef<OpenSimplifier>();
    const auto context = makeJtRef<PlainRenderContext>();
    ASSERT_TRUE(context->setSize(400, 400));
    s->_setRC(context.get());
    s->_setRenderMode(2);
    s->_setblkSize(16, 2, 2);
    // The same 16 slices with 2 x 2 tiles that mode 0 has just refused.
    EXPECT_TRUE(s->_chooseRenderTarget());

    // Without the window-system library no context of its own can be made.
    EXPECT_FALSE(simplifier_->_chooseRenderTarget());
    expectError("Failed to create RC", 38);
    // A batch of no slab, or of more than a bank holds, is refused rather than run.
    for (const unsigned slices : {0u, 17u}) {
        // The cases take one value below the range and one above it, each on a new simplifier.
        auto s = makeJtRef<OpenSimplifier>();
        const auto context = makeJtRef<PlainRenderContext>();
        ASSERT_TRUE(context->setSize(400, 400));
        s->_setRC(context.get());
        s->_setRenderMode(2);
        s->_setblkSize(slices, 1, 1);
        EXPECT_FALSE(s->_chooseRenderTarget()) << slices;
        expectError("_cBlk >= 1 && _cBlk <= 16", 5);
    }
    // Tiles none wide make batches of no slab, whichever mode is asked for.
    for (const unsigned mode : {0xFFFFFFFFu, 0u}) {
        auto s = makeJtRef<OpenSimplifier>();
        const auto context = makeJtRef<PlainRenderContext>();
        ASSERT_TRUE(context->setSize(400, 400));
        s->_setRC(context.get());
        s->_setRenderMode(mode);
        // No tiles along one side is enough. The automatic choice must refuse it too, instead of
        // counting down from 3 x 0.
        s->_setblkSize(0, 3, 0);
        EXPECT_FALSE(s->_chooseRenderTarget()) << mode;
        expectError("_cxBlk >= 1 && _cyBlk >= 1", 5);
    }
    // No renderer has a number above 6.
    for (const unsigned mode : {7u, 12u}) {
        simplifier_->_setRenderMode(mode);
        // There is still no context here, yet the error names the mode: the mode is checked before
        // a context is made.
        EXPECT_FALSE(simplifier_->_chooseRenderTarget());
        expectError("render mode unavailable", 5);
    }
}

TEST_F(SweptVolumeSimplifierTest, ARunNeedsGeneratorsAndARenderContext) {
    auto root = makeJtRef<JtGroup>();
    JtRef<JtNode> result = makeJtRef<JtGroup>();
    EXPECT_FALSE(simplifier_->apply(*root, result));
    expectError("_nGen > 0", 5);
    // The result was set before the call, and a failed run clears it.
    EXPECT_FALSE(result);

    ASSERT_TRUE(simplifier_->addGenerator(unitSquare().get(), movingBy(1, 0, 0).get(), Matrix4d()));
    result = root;
    // Without the window-system library the set-up finds no context to render the slices with.
    EXPECT_FALSE(simplifier_->apply(*root, result));
    expectError("Failed to create RC", 38);
    EXPECT_FALSE(result);
    // The phases before it have run: the generator has its path parameters.
    EXPECT_EQ(simplifier_->_numTessPoints(0), 2);
    JtSweepPerfCounters counters;
    ASSERT_TRUE(simplifier_->getPerfCounters(counters));
    // The counters of a failed run can be read too, and they show how far it came.
    EXPECT_EQ(counters.tessellationPositions, 2u);
}

TEST_F(SweptVolumeSimplifierTest, TheToleranceIsSplitBetweenGridAndPaths) {
    // A unit square moved by 1 along x sweeps a box of 2 x 1 x 0.
    const struct {
        float chordalError;
        bool moving;
        float tolerance;
        float pathShare;
        int points;
    } cases[] = {
        {0.01f, true, 0.02f, 0.25f, 2},
        {-2.0f, true, 2.0f, 0.25f, 2},
        {-2.0f, false, 2.0f, 0.0f, 1},
        {0.5f, false, 0.5f, 0.0f, 1},
    };
    for (const auto& c : cases) {
        auto s = makeJtRef<OpenSimplifier>();
        ASSERT_TRUE(s->setMaxChordalError(c.chordalError));
        // So coarse a tolerance would call for an envelope of the square.
        s->_setGenEnvelope(false);
        // The conditional needs both branches to have one type, hence the reference to the base
        // class.
        const JtRef<Jt::SweepPath> path =
            c.moving ? JtRef<Jt::SweepPath>(movingBy(1, 0, 0)) : fixed_;
        ASSERT_TRUE(s->addGenerator(unitSquare().get(), path.get(), Matrix4d()));
        // Has to come first, as in a run: it measures the swept box that the tolerance is a share
        // of, and fills the active shapes.
        ASSERT_TRUE(s->_simplifyInitialModel()) << c.chordalError;
        // The set-up stops only at the render context, which needs the window-system library.
        EXPECT_FALSE(s->_setupAndTessSweepPaths()) << c.chordalError;
        expectError("Failed to create RC", 38);
        EXPECT_FLOAT_EQ(s->_fChordalTol, c.tolerance) << c.chordalError;
        EXPECT_FLOAT_EQ(s->_fPathChordalTol, c.tolerance * c.pathShare) << c.chordalError;
        EXPECT_FLOAT_EQ(s->_fGridChordalTol, c.tolerance * (1 - c.pathShare)) << c.chordalError;
        // For the first case the grid gets 0.02 x 0.75 = 0.015, and the gauge is 0.015 / 0.4227,
        // about 0.035.
        EXPECT_FLOAT_EQ(s->_fGridGauge, s->_fGridChordalTol / 0.4227f) << c.chordalError;
        EXPECT_EQ(s->_numTessPoints(0), c.points) << c.chordalError;
    }
}

TEST_F(SweptVolumeSimplifierTest, MovingGeneratorsRenderTheirMergedShapesAndStillOnesTheirOwn) {
    auto& s = *simplifier_;
    // Two squares at different heights, so that there is something to merge. Both generators use
    // the same node and differ in their path alone.
    auto pair = groupOf({unitSquare(), groupOf({unitSquare()}, translationMatrix(0, 0, 2))});
    ASSERT_TRUE(s.addGenerator(pair.get(), movingBy(0, 3, 0).get(), Matrix4d()));
    ASSERT_TRUE(s.addGenerator(pair.get(), fixed_.get(), Matrix4d()));
    ASSERT_TRUE(s._simplifyInitialModel());
    ASSERT_EQ(s._vvspActShapes.size(), 2u);
    ASSERT_EQ(s._vvspActShapes[0].size(), 1u);
    // Two triangles from each square, in one shape whose positions are already placed.
    EXPECT_EQ(s._vvspActShapes[0][0]->numPolygons(), 4u);
    EXPECT_TRUE(s._vvActShapeXforms[0][0].isIdentity());
    // The lists hold references, so equality means the very same shapes and not copies of them.
    EXPECT_EQ(s._vvspActShapes[1], s._vvspUsrShapes[1]);
    EXPECT_EQ(s._vvActShapeXforms[1], s._vvUsrShapeXforms[1]);
    JtSweepPerfCounters counters;
    ASSERT_TRUE(s.getPerfCounters(counters));
    // The standing generator does not count as merged.
    EXPECT_EQ(counters.generatorsMerged, 1u);
}

TEST_F(SweptVolumeSimplifierTest, TheFirstPhasesRefuseWhatTheyCannotSweep) {
    // Points only: no swept box to measure the tolerance by.
    ASSERT_TRUE(simplifier_->addGenerator(makeJtRef<JtPointSet>().get(), movingBy(1, 0, 0).get(),
                                          Matrix4d()));
    // The points are dropped when the generator is added, so it has no shapes and the union of the
    // boxes stays empty.
    EXPECT_FALSE(simplifier_->_simplifyInitialModel());
    expectError("_xRawBbox.isValid()", 5);

    // Six triangles are far above the target count of a coarse tolerance: the generator would
    // need an envelope.
    auto s = makeJtRef<OpenSimplifier>();
    // The phase runs twice here, outside a run that would reset the progress phases.
    s->_setEnableProgCB(false);
    ASSERT_TRUE(s->setMaxChordalError(0.5f));
    // Eight points in one strip make the six triangles.
    auto detailed = stripShape(
        {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {1, 1, 0}, {2, 0, 0}, {2, 1, 0}, {3, 0, 0}, {3, 1, 0}});
    ASSERT_TRUE(s->addGenerator(detailed.get(), movingBy(0, 0, 1).get(), Matrix4d()));
    // Its nested run finds no render context without the window-system library.
    EXPECT_FALSE(s->_simplifyInitialModel());
    expectError("Failed to create RC", 38);
    // With envelopes switched off the same generator passes as it is, which shows that the failure
    // came from the nested run and not from the shape.
    s->_setGenEnvelope(false);
    EXPECT_TRUE(s->_simplifyInitialModel());
}

} // namespace
} // namespace sweptvolume
