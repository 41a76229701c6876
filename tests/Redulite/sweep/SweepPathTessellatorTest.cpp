/*
 * Checks how a motion is cut into parameters so that the corners of a box stay near the chords
 * between them. tessellate() gives the tessellator its path and box, then the tolerance, and then
 * runs it. The tests of the objective functions call setSamplePts() instead, which fixes the start
 * of a segment, and evaluate the functions at single parameters. Key-frame paths supply the
 * straight moves and turns, and FoldingPath a reversal away from any key moment.
 */
#include "Redulite/sweep/SweepPathTessellator.h"

#include "Redulite/sweep/KeyFrameSweepPath.h"
#include "tests/Redulite/sweep/KeptErrorsTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

using Jt::KeyFrameSweepPath;
using Jt::SweepPathTessellator;
using Matrix4d = JtSquareMatrix<double, 4>;
using Box = JtBox3<float>;
using Params = JtVecBase<float>;

class SweepPathTessellatorTest : public KeptErrorsTest {};

KeyFrameSweepPath::Frame turned(double degrees, float tx = 0, float ty = 0) {
    const float c = static_cast<float>(std::cos(degrees * std::numbers::pi / 180));
    const float s = static_cast<float>(std::sin(degrees * std::numbers::pi / 180));
    return KeyFrameSweepPath::Frame({c, s, 0, 0, -s, c, 0, 0, 0, 0, 1, 0, tx, ty, 0, 1});
}

JtRef<KeyFrameSweepPath> pathThrough(std::initializer_list<KeyFrameSweepPath::Frame> frames) {
    JtRef<KeyFrameSweepPath> path = makeJtRef<KeyFrameSweepPath>();
    EXPECT_TRUE(path->setKeyFrames(KeyFrameSweepPath::Frames(frames)));
    return path;
}

// Moves along x at a steady speed and turns back at the fold, between key frames.
class FoldingPath : public Jt::SweepPath {
public:
    explicit FoldingPath(double fold) : fold_(fold) {}
    // Two points announce key moments at 0 and 1 only, so the tessellator has to find the fold by
    // itself.
    unsigned numPoints() const override { return 2; }
    bool evaluate(double t, Matrix4d& m) const override {
        m = Matrix4d();
        // With a fold at 0.3 the motion climbs to x = 3 and then runs back, past its start, to x =
        // -4 at the end.
        m(3, 0) = 10 * (t < fold_ ? t : 2 * fold_ - t);
        return true;
    }

private:
    // Private, so that a test cannot put a path on the stack, outside the JtRef that shares its
    // ownership.
    ~FoldingPath() override = default;
    double fold_;
};

const Box unitBox({0, 0, 0}, {1, 1, 1});

Params tessellate(const Jt::SweepPath& path, const Box& box, double tolerance) {
    SweepPathTessellator tessellator;
    tessellator.setPath(&path, box);
    tessellator.setTolerance(tolerance);
    // Starts with a value that no parameter can have, so an old entry left in the list would show
    // in the comparison.
    Params params{-1.0f};
    EXPECT_TRUE(tessellator.tessellate(10.0, params));
    return params;
}

TEST_F(SweepPathTessellatorTest, StraightMotionsKeepOnlyTheKeyFrames) {
    const struct {
        const char* name;
        JtRef<const Jt::SweepPath> path;
        Params expected;
    } cases[] = {
        {"no motion", makeJtRef<Jt::SweepPath>(), {0.0f}},
        {"one frame", pathThrough({turned(30, 1, 2)}), {0.0f}},
        {"two frames", pathThrough({turned(0), turned(0, 5, 0)}), {0.0f, 1.0f}},
        {"three frames",
         pathThrough({turned(0), turned(0, 2, 0), turned(0, 4, 1)}),
         {0.0f, 0.5f, 1.0f}},
    };
    // A path of one frame has no step to span and gives the single parameter 0, with no 1 at the
    // end. The bend in the last path lies at a key frame and needs no further cut.
    for (const auto& c : cases)
        EXPECT_EQ(tessellate(*c.path, unitBox, 0.01), c.expected) << c.name;
}

TEST_F(SweepPathTessellatorTest, AReversalBetweenKeyFramesBecomesAParameter) {
    const JtRef<FoldingPath> path = makeJtRef<FoldingPath>(0.3);
    const Params params = tessellate(*path, unitBox, 0.01);
    ASSERT_EQ(params.size(), 3u);
    EXPECT_EQ(params.front(), 0.0f);
    // The motion is straight on both sides of the fold, so this one parameter is all that is
    // added. The allowance of 3e-7 is about ten steps of a float at this size.
    EXPECT_NEAR(params[1], 0.3, 0.3 * 1e-6);
    EXPECT_EQ(params.back(), 1.0f);
}

// Every corner of the box, placed anywhere between two neighbouring parameters, stays near
// the chord of its motion between them.
double largestChordDeviation(const Jt::SweepPath& path, const Box& box, const Params& params) {
    const auto place = [&path](const std::array<double, 3>& c, double t) {
        Matrix4d m;
        EXPECT_TRUE(path.evaluate(t, m));
        std::array<double, 3> p{};
        for (int j = 0; j < 3; ++j)
            p[j] = c[0] * m(0, j) + c[1] * m(1, j) + c[2] * m(2, j) + m(3, j);
        return p;
    };
    double largest = 0;
    for (std::size_t k = 0; k + 1 < params.size(); ++k)
        for (int i = 0; i < 8; ++i) {
            // The bits of i choose the side on each axis: i = 5 takes the maximum in x and z and
            // the minimum in y.
            const std::array<double, 3> c{(i & 1 ? box.max() : box.min())[0],
                                          (i & 2 ? box.max() : box.min())[1],
                                          (i & 4 ? box.max() : box.min())[2]};
            const auto a = place(c, params[k]), b = place(c, params[k + 1]);
            // The nine moments lie strictly inside the segment, since at its ends the corner is on
            // the chord by construction.
            for (int step = 1; step < 10; ++step) {
                const double t = params[k] + (params[k + 1] - params[k]) * step / 10.0;
                const auto p = place(c, t);
                double line[3], offset[3], squared = 0, along = 0;
                for (int j = 0; j < 3; ++j) {
                    line[j] = b[j] - a[j];
                    offset[j] = p[j] - a[j];
                    squared += line[j] * line[j];
                    along += offset[j] * line[j];
                }
                double distance = 0;
                for (int j = 0; j < 3; ++j) {
                    // Takes away the part of the offset that runs along the chord and keeps the
                    // rest. For a chord (2, 0, 0) and an offset (1, 1, 0) that leaves (0, 1, 0), a
                    // distance of 1. A corner that ends where it began has no chord direction, and
                    // its distance from that point counts instead of a division by zero.
                    const double d = offset[j] - (squared > 0 ? line[j] * along / squared : 0);
                    distance += d * d;
                }
                largest = std::max(largest, std::sqrt(distance));
            }
        }
    return largest;
}

TEST_F(SweepPathTessellatorTest, ATurnIsCutIntoChordsWithinTheTolerance) {
    const JtRef<KeyFrameSweepPath> path = pathThrough({turned(0, 3, 0), turned(90, 3, 0)});
    std::size_t coarser = 0;
    for (const double tolerance : {0.2, 0.05}) {
        const Params params = tessellate(*path, unitBox, tolerance);
        // The corner (1, 1) turns at a radius of 1.414, and a single chord over the quarter turn
        // would miss its arc by 0.41, more than either tolerance. Two equal chords miss it by
        // 0.11, which is enough for 0.2 but not for 0.05; three miss it by 0.048.
        ASSERT_GE(params.size(), 3u) << tolerance;
        EXPECT_EQ(params.front(), 0.0f);
        EXPECT_EQ(params.back(), 1.0f);
        EXPECT_TRUE(std::is_sorted(params.begin(), params.end())) << tolerance;
        // Together with the sorting this makes the parameters strictly increasing, so no segment
        // is empty.
        EXPECT_EQ(std::adjacent_find(params.begin(), params.end()), params.end()) << tolerance;
        EXPECT_LE(largestChordDeviation(*path, unitBox, params), tolerance * 1.25) << tolerance;
        // Relies on the order of the tolerances above, from the wide one to the narrow one.
        EXPECT_GT(params.size(), coarser) << tolerance;
        coarser = params.size();
    }
}

TEST_F(SweepPathTessellatorTest, TheObjectivesRefuseParametersOutsideTheSegment) {
    const JtRef<KeyFrameSweepPath> path = pathThrough({turned(0), turned(0, 5, 0)});
    SweepPathTessellator tessellator;
    tessellator.setPath(path.get(), unitBox);
    tessellator.setTolerance(0.5);
    ASSERT_TRUE(tessellator.setSamplePts(0.4));
    // The segment runs from 0.4 to 1, so these lie just outside its two ends. The huge value keeps
    // a search for a minimum from settling there.
    for (const double t : {0.39, 1.01}) {
        EXPECT_EQ(SweepPathTessellator::s_SVSGenPathEval(t, &tessellator), 1e30) << t;
        EXPECT_EQ(SweepPathTessellator::s_SVSGenPathCuspEval(t, &tessellator), 1e30) << t;
    }
    // A straight motion deviates nowhere from its chord and never turns.
    EXPECT_DOUBLE_EQ(SweepPathTessellator::s_SVSGenPathEval(0.8, &tessellator), 0.5);
    EXPECT_EQ(SweepPathTessellator::s_SVSGenPathCuspEval(0.8, &tessellator), 1);
    // From 0.4 to 0.8 the path covers 0.4 of its 5 units.
    EXPECT_NEAR(tessellator.displacement(0.8), 2.0, 1e-5);
    EXPECT_EQ(tessellator.displacement(1.5), 0);
}

TEST_F(SweepPathTessellatorTest, TheCuspTestSeesAReversal) {
    const JtRef<FoldingPath> path = makeJtRef<FoldingPath>(0.5);
    SweepPathTessellator tessellator;
    tessellator.setPath(path.get(), unitBox);
    ASSERT_TRUE(tessellator.setSamplePts(0.2));
    // At 0.45 and at 0.55 the box is at the same place, x = 4.5, and so equally far from its start
    // at x = 2. Only the direction of travel tells the two apart, so a test by distance would not
    // see the fold.
    EXPECT_EQ(SweepPathTessellator::s_SVSGenPathCuspEval(0.45, &tessellator), 1);
    EXPECT_EQ(SweepPathTessellator::s_SVSGenPathCuspEval(0.55, &tessellator), 0);
}

TEST_F(SweepPathTessellatorTest, BadInputIsRefused) {
    const JtRef<KeyFrameSweepPath> path = pathThrough({turned(0), turned(0, 5, 0)});
    SweepPathTessellator tessellator;
    Params params{0.0f, 0.5f};

    tessellator.setPath(path.get(), Box());
    tessellator.setTolerance(0.1);
    // The setters report nothing here; an invalid box is refused at its first use, by
    // setSamplePts() as well as by tessellate().
    EXPECT_FALSE(tessellator.setSamplePts(0));
    expectError("_bbox.isValid()", 5);
    EXPECT_FALSE(tessellator.tessellate(1, params));
    expectError("_bbox.isValid()", 5);

    tessellator.setPath(path.get(), unitBox);
    // A NaN is refused with the others because the condition asks for a tolerance above 0, which
    // no NaN satisfies.
    for (const double tolerance : {0.0, -1.0, std::nan("")}) {
        tessellator.setTolerance(tolerance);
        EXPECT_FALSE(tessellator.tessellate(1, params)) << tolerance;
        expectError("_fPathChordalTol > 0", 5);
    }
    // A refused tessellation leaves the list as it was.
    EXPECT_EQ(params, (Params{0.0f, 0.5f}));
}

} // namespace
