// The debug outputs of the workspace grid: its crossings, coarse blocks and classification as
// coloured points and lines under the result group.
#include "Redulite/sweep/KeyFrameSweepPath.h"
#include "Redulite/sweep/SweptVolumeSimplifier.h"
#include "platform/jt/JtGroup.h"
#include "platform/jt/JtPrimitiveSet.h"
#include "platform/jt/JtXform.h"
#include "tests/Redulite/sweep/KeptErrorsTest.h"
#include "tests/platform/jt/BoxShape.h"

namespace {

using Jt::SweptVolumeSimplifier;
using Triple = JtPrimitiveList::Triple;
using Box = JtBox3<float>;

class DebugSimplifier : public SweptVolumeSimplifier {
public:
    using SweptVolumeSimplifier::_allocateWSG;
    using SweptVolumeSimplifier::_generateClassificationPointSet;
    using SweptVolumeSimplifier::_generateMultiResWSGPointSet;
    using SweptVolumeSimplifier::_generatePickParityPointTag;
    using SweptVolumeSimplifier::_generateWorkSpaceGridPointSet;
    using SweptVolumeSimplifier::_pNode;
    using SweptVolumeSimplifier::_vGrid;
    using SweptVolumeSimplifier::_viGridSize;

    JtGridPoint& at(int x, int y, int z) {
        return _vGrid[x + std::size_t(_viGridSize[0]) * (y + std::size_t(_viGridSize[1]) * z)];
    }
};

// The colour of each point of the set, by position.
std::vector<std::pair<Triple, Triple>> pointsOf(const JtNode& node) {
    const auto& set = static_cast<const JtPrimitiveSet&>(node);
    std::vector<std::pair<Triple, Triple>> points;
    for (int p = 0; p < set.primitives().size(); ++p) {
        const auto data = set.primitives().data(p);
        for (std::size_t v = 0; v < data.vertices.size(); ++v)
            points.emplace_back(data.vertices[v], data.colors[v]);
    }
    return points;
}

class SweptVolumeSimplifierDebugTest : public KeptErrorsTest {
protected:
    void SetUp() override {
        KeptErrorsTest::SetUp();
        ASSERT_TRUE(s_->_setGridSize(3, 3, 3));
        ASSERT_TRUE(s_->_setGridBbox(Box({0, 0, 0}, {2, 2, 2})));
        ASSERT_TRUE(s_->_allocateWSG());
        s_->_pNode = makeJtRef<JtGroup>();
    }
    JtGroup& node() { return static_cast<JtGroup&>(*s_->_pNode); }
    JtRef<DebugSimplifier> s_ = makeJtRef<DebugSimplifier>();
};

TEST_F(SweptVolumeSimplifierDebugTest, NothingIsAddedWhileTheSettingsAreOff) {
    EXPECT_TRUE(s_->_generateWorkSpaceGridPointSet());
    EXPECT_TRUE(s_->_generateClassificationPointSet());
    EXPECT_TRUE(s_->_generateMultiResWSGPointSet());
    EXPECT_EQ(node().numChildren(), 0);
}

TEST_F(SweptVolumeSimplifierDebugTest, CrossingsShowUnmirroredOnesFirstThenSurfacePoints) {
    s_->_setGenerateWorkSpaceGridPointSet(true);
    // On the surface along x, and a crossing towards +y that nobody mirrored: black wins.
    JtGridPoint& p = s_->at(1, 1, 1);
    p.e[0] = p.e[1] = 0;
    p.e[2] = 127;
    // On the surface along z only, its neighbours mirroring nothing it has.
    JtGridPoint& q = s_->at(0, 0, 0);
    q.e[4] = 0;
    s_->at(0, 0, 1).e[5] = 0;
    q.e[5] = 0;
    ASSERT_TRUE(s_->_generateWorkSpaceGridPointSet());
    ASSERT_EQ(node().numChildren(), 2);
    const auto points = pointsOf(*node().child(0));
    const auto colourAt = [&](const Triple& at) {
        for (const auto& [position, colour] : points)
            if (position == at)
                return colour;
        return Triple{-1, -1, -1};
    };
    EXPECT_EQ(colourAt({1, 1, 1}), (Triple{0, 0, 0}));
    EXPECT_EQ(colourAt({0, 0, 0}), (Triple{1, 0, 0}));
    // The crossing half a step towards +y shows green where it lies.
    EXPECT_EQ(colourAt({1, 1 + 127 / 254.0f, 1}), (Triple{0, 1, 0}));
    // Both sets are placed from grid to model coordinates.
    EXPECT_TRUE(node().child(0)->numAttributes() > 0 &&
                node().child(0)->attribute(0)->isA(JtXform::classType()));
    // Every crossing a line and one more, short, for each at distance 0, then the axis triad.
    const auto& lines = static_cast<const JtPrimitiveSet&>(*node().child(1));
    EXPECT_EQ(lines.primitives().size(), (3 + 2) + (2 + 2) + (1 + 1) + 3);
}

TEST_F(SweptVolumeSimplifierDebugTest, ClassificationShowsSurfaceAndInsidePoints) {
    s_->_setGenerateClassificationPointSet(true);
    for (JtGridPoint& p : s_->_vGrid)
        p.set(JtGridPoint::bExterior, true);
    s_->at(1, 1, 1).set(JtGridPoint::bExterior, false);
    s_->at(2, 1, 1).set(JtGridPoint::bExterior, false);
    s_->at(2, 1, 1).set(JtGridPoint::bExtBndry, true);
    ASSERT_TRUE(s_->_generateClassificationPointSet());
    ASSERT_EQ(node().numChildren(), 1);
    const auto points = pointsOf(*node().child(0));
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[0], (std::pair<Triple, Triple>{{1, 1, 1}, {1, 0, 0}}));
    EXPECT_EQ(points[1], (std::pair<Triple, Triple>{{2, 1, 1}, {1, 1, 0}}));
}

TEST_F(SweptVolumeSimplifierDebugTest, CoarseBlocksShowTheirCentresApart) {
    s_->_setGenerateMultiResWSGPointSet(true);
    s_->at(1, 1, 1).e[7] = JtGridPoint::coarseCentre;
    s_->at(0, 1, 1).e[7] = JtGridPoint::coarseBlock;
    s_->at(2, 2, 2).e[7] = JtGridPoint::sliceInserted;
    ASSERT_TRUE(s_->_generateMultiResWSGPointSet());
    const auto points = pointsOf(*node().child(0));
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[0].second, (Triple{1, 1, 0}));
    EXPECT_EQ(points[1].second, (Triple{1, 0, 0}));
}

TEST_F(SweptVolumeSimplifierDebugTest, PickParityTagsThePointsInsideTheGenerators) {
    ASSERT_TRUE(s_->_setGridSize(5, 5, 5));
    ASSERT_TRUE(s_->_setGridBbox(Box({0, 0, 0}, {4, 4, 4})));
    ASSERT_TRUE(s_->_allocateWSG());
    auto box = boxShape({0.5f, 0.5f, 0.5f}, {2.5f, 2.5f, 2.5f});
    auto still = makeJtRef<Jt::KeyFrameSweepPath>();
    ASSERT_TRUE(s_->addGenerator(box.get(), still.get(), SweptVolumeSimplifier::Matrix4d()));
    // Off: nothing is tagged.
    ASSERT_TRUE(s_->_generatePickParityPointTag());
    EXPECT_EQ(s_->at(1, 1, 1).e[7], 0);
    s_->_setGeneratePickParityPointTag(true);
    s_->at(2, 2, 2).e[7] = JtGridPoint::sliceInserted;
    ASSERT_TRUE(s_->_generatePickParityPointTag());
    EXPECT_EQ(s_->at(1, 1, 1).e[7], 1);
    EXPECT_EQ(s_->at(2, 1, 2).e[7], 1);
    // Beyond the box nothing lies ahead towards +x; a row that misses the box is tagged whole.
    EXPECT_EQ(s_->at(3, 1, 1).e[7], 3);
    EXPECT_EQ(s_->at(1, 3, 1).e[7], 3);
    // What the slices touched is left alone.
    EXPECT_EQ(s_->at(2, 2, 2).e[7], JtGridPoint::sliceInserted);
}

TEST_F(SweptVolumeSimplifierDebugTest, WithoutAResultGroupTheSetsAreRefused) {
    s_->_setGenerateClassificationPointSet(true);
    s_->_pNode = nullptr;
    EXPECT_FALSE(s_->_generateClassificationPointSet());
    expectError("_pNode", 5);
}

} // namespace
