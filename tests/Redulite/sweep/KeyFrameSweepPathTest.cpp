/*
 * Tests a motion through rigid key frames: its evaluation at a moment, the box it sweeps, the
 * input it refuses and the bytes of its file. pathThrough() rounds double matrices to float frames
 * and sets them, at() evaluates the path, and expectNear() compares element by element. A refused
 * call is followed by expectError(), which takes the error that the fixture kept. The tests of
 * broken files and of both byte orders get their bytes from fileBytes(), so the reader is checked
 * against a layout spelled out here and not just against the writer.
 */
#include "Redulite/sweep/KeyFrameSweepPath.h"

#include "platform/jt/JtBaseDataStream.h"
#include "platform/jt/JtErrorState.h"
#include "tests/Redulite/sweep/KeptErrorsTest.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <numbers>
#include <string>

namespace {

using Jt::KeyFrameSweepPath;
using Frame = KeyFrameSweepPath::Frame;
using Frames = KeyFrameSweepPath::Frames;
using Matrix4d = JtSquareMatrix<double, 4>;
using Box = JtBox3<float>;

class KeyFrameSweepPathTest : public KeptErrorsTest {};

// Row vectors: p times the matrix turns p by the angle about z, then moves it.
Matrix4d turnAboutZ(double degrees, double tx = 0, double ty = 0, double tz = 0) {
    const double a = degrees * std::numbers::pi / 180;
    return Matrix4d({std::cos(a), std::sin(a), 0, 0, -std::sin(a), std::cos(a), 0, 0, 0, 0, 1, 0,
                     tx, ty, tz, 1});
}

// An angle of 0 has an exact sine and cosine, so the upper three rows are exactly those of the
// identity and only row 3 differs.
Matrix4d translation(double x, double y, double z) {
    return turnAboutZ(0, x, y, z);
}

// Key frames are stored as floats, so a test that wants to know what a path really holds has to
// round its double matrix in the same way first.
Frame toFloat(const Matrix4d& m) {
    Frame f;
    for (std::size_t i = 0; i < 16; ++i)
        f[i] = static_cast<float>(m[i]);
    return f;
}

Matrix4d toDouble(const Frame& f) {
    Matrix4d m;
    for (std::size_t i = 0; i < 16; ++i)
        m[i] = f[i];
    return m;
}

// The check is an EXPECT because an ASSERT may only stand in a function that returns void. A
// refused list therefore fails the test, but the test goes on with the path it gets back.
JtRef<KeyFrameSweepPath> pathThrough(std::initializer_list<Matrix4d> frames) {
    JtRef<KeyFrameSweepPath> path = makeJtRef<KeyFrameSweepPath>();
    Frames keys;
    for (const Matrix4d& m : frames)
        keys.push_back(toFloat(m));
    EXPECT_TRUE(path->setKeyFrames(keys));
    return path;
}

void expectNear(const Matrix4d& actual, const Matrix4d& expected, double tolerance) {
    for (std::size_t i = 0; i < 16; ++i)
        EXPECT_NEAR(actual[i], expected[i], tolerance) << "element " << i;
}

Matrix4d at(const KeyFrameSweepPath& path, double t) {
    // Starts from all zeros, because a default matrix is the identity and would hide an evaluation
    // that reports success without writing anything.
    Matrix4d m(Matrix4d::Elements{});
    EXPECT_TRUE(path.evaluate(t, m)) << "t = " << t;
    return m;
}

TEST_F(KeyFrameSweepPathTest, APathWithoutFramesStaysAtTheIdentityAndKeepsTheBox) {
    const JtRef<KeyFrameSweepPath> path = makeJtRef<KeyFrameSweepPath>();
    EXPECT_EQ(path->numPoints(), 0u);
    for (const double t : {0.0, 0.3, 1.0})
        EXPECT_EQ(at(*path, t), Matrix4d());
    const Box box({0, 1, 2}, {3, 4, 5});
    Box out;
    ASSERT_TRUE(path->getExtents(box, out));
    EXPECT_EQ(out, box);
}

TEST_F(KeyFrameSweepPathTest, OneFrameHoldsForEveryMoment) {
    const Matrix4d frame = turnAboutZ(30, 1, 2, 3);
    const JtRef<KeyFrameSweepPath> path = pathThrough({frame});
    for (const double t : {0.0, 0.5, 1.0})
        expectNear(at(*path, t), frame, 1e-6);
}

// The screw motion between two frames, at a fraction u of the step, against the motion that
// the step makes: a pure translation moves linearly, a turn about an axis turns by u of the
// angle, a screw turns and advances along its axis alike.
struct ScrewCase {
    const char* name;
    Matrix4d from, to;
    double u;
    Matrix4d expected;
};

TEST_F(KeyFrameSweepPathTest, EachStepIsTheUniformScrewMotionBetweenItsFrames) {
    // The turn about the axis through (1, 0, 0) parallel to z.
    const auto aboutOffAxis = [](double degrees) {
        // With row vectors the leftmost matrix acts first: the axis is moved to the origin, the
        // turn is made there, and the axis is moved back. The point (1, 0, 0) goes to the origin,
        // stays there and returns to its place.
        return translation(-1, 0, 0).mult(turnAboutZ(degrees)).mult(translation(1, 0, 0));
    };
    // The step stands to the right of the frame it starts from. In the last case the step is 60
    // degrees and 3 along z, so its half is 30 degrees and 1.5 along z, applied after the move by
    // 3 that both frames share.
    const ScrewCase cases[] = {
        {"translation", translation(0, 0, 0), translation(2, -4, 6), 0.25,
         translation(0.5, -1, 1.5)},
        {"turn", Matrix4d(), turnAboutZ(90), 0.5, turnAboutZ(45)},
        {"screw", Matrix4d(), turnAboutZ(90, 0, 0, 4), 0.5, turnAboutZ(45, 0, 0, 2)},
        {"turn about a far axis", aboutOffAxis(0), aboutOffAxis(120), 0.25, aboutOffAxis(30)},
        {"screw from a moved frame", translation(3, 0, 0),
         translation(3, 0, 0).mult(turnAboutZ(60, 0, 0, 3)), 0.5,
         translation(3, 0, 0).mult(turnAboutZ(30, 0, 0, 1.5))},
    };
    for (const ScrewCase& c : cases) {
        SCOPED_TRACE(c.name);
        const JtRef<KeyFrameSweepPath> path = pathThrough({c.from, c.to});
        expectNear(at(*path, c.u), c.expected, 1e-5);
        // The ends are compared with the frames as rounded to float, which takes the rounding out
        // of the comparison and allows a tighter tolerance than in between.
        expectNear(at(*path, 0), toDouble(toFloat(c.from)), 1e-6);
        expectNear(at(*path, 1), toDouble(toFloat(c.to)), 1e-6);
    }
}

TEST_F(KeyFrameSweepPathTest, TheKeyFramesComeBackAtTheirEvenlySpreadMoments) {
    const Matrix4d frames[] = {turnAboutZ(0, 1, 0, 0), turnAboutZ(70, 5, 2, 0),
                               turnAboutZ(-20, 0, 9, 1), turnAboutZ(100, -3, 0, 4)};
    const JtRef<KeyFrameSweepPath> path = pathThrough({frames[0], frames[1], frames[2], frames[3]});
    ASSERT_EQ(path->numPoints(), 4u);
    for (int i = 0; i < 4; ++i) {
        // Four frames make three steps, so frame i belongs to the moment i / 3. In floating point
        // 1 / 3 and 2 / 3 are not exact and may fall just to either side of the key, and both
        // sides must give the same frame within the tolerance.
        expectNear(at(*path, i / 3.0), toDouble(toFloat(frames[i])), 1e-5);
        Frame frame;
        ASSERT_TRUE(path->_getFrame(i, frame));
        EXPECT_EQ(frame, toFloat(frames[i]));
    }
    Frame frame;
    // The valid indices are 0 to 3, so these are the nearest invalid ones at both ends.
    for (const int outside : {-1, 4}) {
        EXPECT_FALSE(path->_getFrame(outside, frame)) << outside;
        expectError("i >= 0 && i < numPoints()", 1);
    }
}

TEST_F(KeyFrameSweepPathTest, MomentsOutsideTheMotionAreRefused) {
    const JtRef<KeyFrameSweepPath> path = pathThrough({Matrix4d(), translation(1, 0, 0)});
    // Every comparison with a NaN is false, so a condition that demands fT >= 0.0 refuses it as
    // well; one that looked for fT < 0.0 or fT > 1.0 would let it pass.
    for (const double t : {-0.0001, 1.0001, std::numeric_limits<double>::quiet_NaN()}) {
        Matrix4d m = turnAboutZ(10);
        EXPECT_FALSE(path->evaluate(t, m)) << t;
        expectError("fT >= 0.0 && fT <= 1.0", 1);
        EXPECT_EQ(m, turnAboutZ(10)) << "the matrix stays untouched";
    }
}

// A frame to set and the text that its error must contain. expectError() searches the message for
// the text, so a case may name just a part of a longer condition, as the projective column does
// with the first of four clauses.
struct FrameCase {
    const char* name;
    Frame frame;
    const char* fault; // null when accepted
};

// A default frame is the identity, so with the diagonal changed each of the first three rows has
// exactly this length and the rows stay perpendicular.
Frame withRowLength(float length) {
    Frame f;
    for (int r = 0; r < 3; ++r)
        f(r, r) = length;
    return f;
}

TEST_F(KeyFrameSweepPathTest, OnlyRigidFramesAreTaken) {
    // The row (0, 0, -1) still has length 1, so a check of the lengths cannot find the reflection;
    // the sign of the determinant, here -1, gives it away.
    Frame mirrored;
    mirrored(2, 2) = -1;
    Frame notAffine;
    notAffine(3, 3) = 2;
    Frame projective;
    projective(1, 3) = 0.5f;
    // One NaN makes the length of its whole row a NaN, which is why this case is expected to fail
    // at the check for scaling.
    Frame notANumber;
    notANumber(0, 1) = std::numeric_limits<float>::quiet_NaN();
    // Row 3 holds the translation. The three rows above stay those of the identity, so the checks
    // for scaling and mirroring have nothing to object to and the translation needs a check of its
    // own.
    Frame farAway;
    farAway(3, 0) = std::numeric_limits<float>::infinity();
    // The first two cases enclose the tolerance on the length of a row: an excess of 4e-7, a few
    // rounding steps of a float, is accepted, and one of 1e-5 is not.
    const FrameCase cases[] = {
        {"rows of length 1.0000004", withRowLength(1.0000004f), nullptr},
        {"rows of length 1.00001", withRowLength(1.00001f), "!vMat[i].isScaled()"},
        {"a reflection", mirrored, "!vMat[i].isMirrored()"},
        {"a last element of 2", notAffine,
         "vMat[i][0][3] == 0.0f && vMat[i][1][3] == 0.0f && vMat[i][2][3] == 0.0f && "
         "vMat[i][3][3] == 1.0f"},
        {"a projective column", projective, "vMat[i][0][3] == 0.0f"},
        {"a value that is not a number", notANumber, "!vMat[i].isScaled()"},
        {"an infinite translation", farAway, "Jt::Math::isFinite(vMat[i][3])"},
    };
    for (const FrameCase& c : cases) {
        SCOPED_TRACE(c.name);
        const JtRef<KeyFrameSweepPath> path = pathThrough({translation(1, 2, 3)});
        Frames frames;
        frames.push_back(toFloat(Matrix4d()));
        // The frame under test comes second, behind a good one. The check therefore has to reach
        // past the start of the list, and a path that took frames over one by one would be caught
        // with the identity in place of its old frame.
        frames.push_back(c.frame);
        EXPECT_EQ(path->setKeyFrames(frames), c.fault == nullptr);
        if (c.fault) {
            expectError(c.fault, 1);
            ASSERT_EQ(path->numPoints(), 1u) << "the frames before stay";
            expectNear(at(*path, 0.5), translation(1, 2, 3), 1e-6);
        } else {
            EXPECT_EQ(path->numPoints(), 2u);
        }
    }
}

// Rows of unit length, no mirroring, but singular: no rigid motion leads there.
Frame singularFrame() {
    Frame flat;
    // Row 1 becomes (1, 0, 0), the same as row 0, so the determinant is 0 although both rows have
    // length 1.
    flat(1, 0) = 1;
    flat(1, 1) = 0;
    return flat;
}

TEST_F(KeyFrameSweepPathTest, AStepThatHasNoLogarithmIsRefusedAsInvalid) {
    const Matrix4d kept[] = {turnAboutZ(0, 1, 0, 0), turnAboutZ(70, 5, 2, 0),
                             turnAboutZ(-20, 0, 9, 1)};
    const JtRef<KeyFrameSweepPath> path = pathThrough({kept[0], kept[1], kept[2]});
    Frames frames;
    // Both frames pass the checks made on single frames; the fault lies in the step between them.
    // The refusal thus comes later than in the tests of single frames, and the old path must
    // survive that too.
    frames.push_back(Frame());
    frames.push_back(singularFrame());
    EXPECT_FALSE(path->setKeyFrames(frames));
    expectError("Invalid matrix", 1);
    // The refused list leaves the frames and their steps as they were.
    ASSERT_EQ(path->numPoints(), 3u);
    for (int i = 0; i < 3; ++i)
        expectNear(at(*path, i / 2.0), toDouble(toFloat(kept[i])), 1e-5);
    // Halfway along a step the motion is still rigid: the steps' logarithms are the old ones.
    const Matrix4d halfway = at(*path, 0.25);
    for (int row = 0; row < 3; ++row)
        EXPECT_NEAR(std::hypot(halfway(row, 0), halfway(row, 1), halfway(row, 2)), 1, 1e-6);
}

// The box that the box sweeps must hold every position of the box along the path, within the
// chordal tolerance of its size, and be no larger than those positions need.
void expectBoundsSweptBox(const KeyFrameSweepPath& path, const Box& box, const Box& out) {
    // The first part grows with the size of the swept box, and the constant keeps some room for
    // rounding when that box is small. A diagonal of 10 allows 1.1e-4.
    const double tolerance = 1e-5 * out.diagonal() + 1e-5;
    Box sampled;
    // The number of steps is even, so a path of three frames is sampled at its middle key, 3500 /
    // 7000 = 0.5, as well as at both ends.
    for (int step = 0; step <= 7000; ++step) {
        const Matrix4d m = at(path, step / 7000.0);
        for (int c = 0; c < 8; ++c) {
            const auto p = box.corner(c);
            // The last component of 1 brings in row 3 of the matrix, the translation.
            const auto q = m.multVecLeft({p[0], p[1], p[2], 1});
            sampled.extend({float(q[0]), float(q[1]), float(q[2])});
            for (int axis = 0; axis < 3; ++axis) {
                // An ASSERT leaves this function at the first corner outside the box; otherwise
                // one wrong box could report thousands of failures, as there are 7001 moments with
                // eight corners each.
                ASSERT_GE(q[axis], out.min()[axis] - tolerance) << "t " << step / 7000.0;
                ASSERT_LE(q[axis], out.max()[axis] + tolerance) << "t " << step / 7000.0;
            }
        }
    }
    for (int axis = 0; axis < 3; ++axis) {
        // The other direction: a box that is far too large would pass the checks above. The
        // allowance is wider here, as the samples can miss the exact extreme and the box may
        // exceed the motion by its own tolerance.
        EXPECT_NEAR(out.min()[axis], sampled.min()[axis], 1e-3 * out.diagonal()) << axis;
        EXPECT_NEAR(out.max()[axis], sampled.max()[axis], 1e-3 * out.diagonal()) << axis;
    }
}

TEST_F(KeyFrameSweepPathTest, TheSweptBoxOfATranslationReachesFromStartToEnd) {
    const JtRef<KeyFrameSweepPath> path = pathThrough({Matrix4d(), translation(1, 0, 0)});
    const Box box({0, 0, 0}, {1, 1, 1});
    Box out;
    ASSERT_TRUE(path->getExtents(box, out));
    EXPECT_NEAR(out.min()[0], 0, 1e-5);
    // The box spans 0 to 1 in x and moves by 1, so its far side ends at 2.
    EXPECT_NEAR(out.max()[0], 2, 1e-5);
    EXPECT_NEAR(out.max()[1], 1, 1e-5);
    expectBoundsSweptBox(*path, box, out);
}

TEST_F(KeyFrameSweepPathTest, TheSweptBoxOfAHalfTurnHoldsTheArcNotOnlyItsEnds) {
    // Half a turn in two steps about the axis through (10, 0, 0) parallel to z.
    const auto about = [](double degrees) {
        return translation(-10, 0, 0).mult(turnAboutZ(degrees)).mult(translation(10, 0, 0));
    };
    const JtRef<KeyFrameSweepPath> path = pathThrough({about(0), about(90), about(180)});
    const Box box({0, 0, 0}, {1, 1, 1});
    Box out;
    ASSERT_TRUE(path->getExtents(box, out));
    // The corner (0, 1) is the farthest from the axis: sqrt(101) away.
    EXPECT_NEAR(out.min()[1], -std::sqrt(101.0), 1e-3);
    expectBoundsSweptBox(*path, box, out);
}

TEST_F(KeyFrameSweepPathTest, ASweptBoxNeedsAValidBoxOfFiniteSize) {
    const JtRef<KeyFrameSweepPath> path = pathThrough({Matrix4d(), translation(1, 0, 0)});
    Box out;
    EXPECT_FALSE(path->getExtents(Box(), out));
    expectError("iBBox.isValid()", 1);
    // Both corners are finite, but the distance between them is twice the largest float and
    // overflows to infinity. The box passes as valid, and the refusal has to come from the
    // tolerance derived from its size.
    const float huge = std::numeric_limits<float>::max();
    EXPECT_FALSE(path->getExtents(Box({-huge, 0, 0}, {huge, 1, 1}), out));
    expectError("Jt::Math::isFinite(fTol)", 5);
}

// The bytes of a path's file: the byte order, the count and the frames, in that order.
std::string fileBytes(JtByteOrder order, std::int32_t count, const Frames& frames) {
    // A file of n frames takes 5 + 64 * n bytes: one for the order, four for the count and 16
    // floats of four bytes for each frame.
    std::string bytes(1, static_cast<char>(order));
    // Appends four bytes in the wanted order by shifting, so the result does not depend on the
    // machine that runs the test. A count of 2 becomes 02 00 00 00 in little endian and 00 00 00
    // 02 in big endian.
    const auto put = [&](std::uint32_t bits) {
        for (int i = 0; i < 4; ++i)
            bytes += static_cast<char>(bits >> (order == JT_LITTLE_ENDIAN ? 8 * i : 8 * (3 - i)));
    };
    put(static_cast<std::uint32_t>(count));
    for (const Frame& frame : frames)
        for (const float value : frame.elements()) {
            std::uint32_t bits;
            // Copies the bit pattern of the float; a cast would convert its value to an integer.
            std::memcpy(&bits, &value, 4);
            put(bits);
        }
    return bytes;
}

TEST_F(KeyFrameSweepPathTest, AFileReadBackWritesTheSameBytes) {
    TempFolder folder;
    const JtRef<KeyFrameSweepPath> path =
        pathThrough({turnAboutZ(10, 1, 2, 3), turnAboutZ(80, -1, 0, 2), translation(0, 0, 5)});
    const std::string first = (folder / "first.kfp").string();
    const std::string second = (folder / "second.kfp").string();
    ASSERT_TRUE(path->_serialize(first.c_str()));
    const JtRef<KeyFrameSweepPath> read = makeJtRef<KeyFrameSweepPath>();
    ASSERT_TRUE(read->_deserialize(first.c_str()));
    ASSERT_TRUE(read->_serialize(second.c_str()));
    const std::string written = TempFolder::read(first);
    EXPECT_EQ(TempFolder::read(second), written);
    ASSERT_EQ(read->numPoints(), 3u);
    Frames frames;
    for (int i = 0; i < 3; ++i) {
        Frame frame;
        ASSERT_TRUE(path->_getFrame(i, frame));
        frames.push_back(frame);
    }
    // Two equal files could share the same mistake, so the first is also compared with the layout
    // built here, in the byte order of the running machine.
    EXPECT_EQ(written, fileBytes(JtBaseDataStream::s_systemByteOrder, 3, frames));
    // The file holds the floats bit for bit, so both paths start from the same frames and may
    // differ by next to nothing between the keys too.
    for (const double t : {0.0, 0.37, 0.5, 1.0})
        expectNear(at(*read, t), at(*path, t), 1e-12);
}

TEST_F(KeyFrameSweepPathTest, AFileOfEitherByteOrderReads) {
    TempFolder folder;
    Frames frames;
    frames.push_back(toFloat(turnAboutZ(90, 1, 2, 3)));
    frames.push_back(toFloat(translation(-4, 5, 6)));
    for (const JtByteOrder order : {JT_LITTLE_ENDIAN, JT_BIG_ENDIAN}) {
        const std::string file = (folder / ("order" + std::to_string(order))).string();
        TempFolder::write(file, fileBytes(order, 2, frames));
        const JtRef<KeyFrameSweepPath> path = makeJtRef<KeyFrameSweepPath>();
        ASSERT_TRUE(path->_deserialize(file.c_str())) << int(order);
        ASSERT_EQ(path->numPoints(), 2u);
        for (int i = 0; i < 2; ++i) {
            Frame frame;
            ASSERT_TRUE(path->_getFrame(i, frame));
            EXPECT_EQ(frame, frames[i]);
        }
    }
    const std::string empty = (folder / "empty").string();
    TempFolder::write(empty, fileBytes(JT_BIG_ENDIAN, 0, {}));
    // The path holds a frame beforehand, so reading a count of 0 must be a success that empties
    // it, not a read that changes nothing.
    const JtRef<KeyFrameSweepPath> path = pathThrough({translation(1, 0, 0)});
    ASSERT_TRUE(path->_deserialize(empty.c_str()));
    EXPECT_EQ(path->numPoints(), 0u);
}

// The bytes of a file, a part of the message that its refusal must give, and the exact code of the
// error.
struct BrokenFile {
    const char* name;
    std::string bytes;
    const char* condition;
    int code;
};

TEST_F(KeyFrameSweepPathTest, ABrokenFileIsRefusedWithItsReasonAndThePathKept) {
    Frames one;
    one.push_back(toFloat(translation(1, 0, 0)));
    Frames scaled;
    scaled.push_back(withRowLength(2));
    Frames singularStep;
    singularStep.push_back(Frame());
    singularStep.push_back(singularFrame());
    const std::string order(1, static_cast<char>(JT_LITTLE_ENDIAN));
    // The cuts fall inside a field: 3 bytes are the order and half of the count, and 40 bytes are
    // the 5 before the frames, eight floats and three bytes of the ninth. The unknown order
    // replaces just the first byte of an otherwise good file. The largest count promises about 137
    // GB of frames with one present, and must end as a file that is too short, not as a failed
    // allocation.
    const BrokenFile cases[] = {
        {"no bytes", "", "ends too early", 5},
        {"only the byte order", order, "ends too early", 5},
        {"an unknown byte order", "\x07" + fileBytes(JT_LITTLE_ENDIAN, 0, {}).substr(1),
         "order == JT_LITTLE_ENDIAN || order == JT_BIG_ENDIAN", 1},
        {"a cut count", fileBytes(JT_LITTLE_ENDIAN, 1, {}).substr(0, 3), "ends too early", 5},
        {"fewer frames than counted", fileBytes(JT_LITTLE_ENDIAN, 2, one), "ends too early", 5},
        {"a cut frame", fileBytes(JT_LITTLE_ENDIAN, 1, one).substr(0, 40), "ends too early", 5},
        {"a negative count", fileBytes(JT_LITTLE_ENDIAN, -1, one), "n >= 0", 5},
        {"the largest count", fileBytes(JT_BIG_ENDIAN, 0x7fffffff, one), "ends too early", 5},
        {"a scaled frame", fileBytes(JT_LITTLE_ENDIAN, 1, scaled), "!vMat[i].isScaled()", 1},
        {"a step without a rigid motion", fileBytes(JT_LITTLE_ENDIAN, 2, singularStep),
         "Invalid matrix", 1},
    };
    TempFolder folder;
    for (const BrokenFile& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = (folder / "broken").string();
        TempFolder::write(file, c.bytes);
        // A new path for each case, so that what one refusal leaves behind cannot decide the next.
        const JtRef<KeyFrameSweepPath> path = pathThrough({translation(0, 0, 1)});
        EXPECT_FALSE(path->_deserialize(file.c_str()));
        expectError(c.condition, c.code);
        ASSERT_EQ(path->numPoints(), 1u);
        expectNear(at(*path, 0.5), translation(0, 0, 1), 1e-6);
    }
    const JtRef<KeyFrameSweepPath> path = makeJtRef<KeyFrameSweepPath>();
    EXPECT_FALSE(path->_deserialize((folder / "missing").string().c_str()));
    expectError("cannot open", 5);
    EXPECT_FALSE(path->_serialize((folder / "no folder" / "file").string().c_str()));
    expectError("cannot open", 5);
}

TEST_F(KeyFrameSweepPathTest, TheFixedPathIsTheIdentityAndKeepsTheBox) {
    const JtRef<Jt::SweepPath> path = makeJtRef<Jt::SweepPath>();
    EXPECT_EQ(path->numPoints(), 1u);
    // Starts from a turn, because the expected identity is also what a default matrix holds.
    Matrix4d m = turnAboutZ(5);
    ASSERT_TRUE(path->evaluate(0.7, m));
    EXPECT_EQ(m, Matrix4d());
    Jt::SweepPath::Vec3d v{1, 2, 3};
    ASSERT_TRUE(path->evaluate(0.7, v, v, v, v, v));
    EXPECT_EQ(v, (Jt::SweepPath::Vec3d{0, 0, 0}));
    const Box box({1, 1, 1}, {2, 2, 2});
    Box out;
    ASSERT_TRUE(path->getExtents(box, out));
    EXPECT_EQ(out, box);
}

} // namespace
