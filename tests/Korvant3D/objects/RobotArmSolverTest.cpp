// Robot arms solved for targets: the angles found, put into the arm's chain, carry the holding
// frame onto the target; targets out of reach stretch the arm and leave the wrist alone.
#include "Korvant3D/objects/RobotArmSolver.h"

#include "Korvant3D/animation/AnimationContexts.h"
#include "Korvant3D/animation/SelfAnimations.h"
#include "Korvant3D/model/StationaryObject.h"
#include "tests/Korvant3D/scene/MatrixExpectations.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

// Checks the arm solver by forward calculation: the solver's angles are put back as turns between
// the fixed offsets of the arm, and the frame that results is compared with the target. Matrices
// act on row vectors, so compose lists a chain from the robot outwards and the last entry acts on
// a point first. The fixture supplies five plain objects as joints, of which a test hands the
// solver the first three, four or five. The solver also queues turns on those objects, and
// endAngle reads them back to compare with the returned angles. The angle helpers are tested
// without the fixture, as they need no joints.
Matrix4d moved(double x, double y, double z) {
    return makeTranslation({x, y, z});
}
Matrix4d turned(const DCoordinate3d& axis, double angle) {
    Matrix4d m;
    rotateMatrix(m, axis, angle);
    return m;
}
// Takes a copy because invert works in place. A matrix without an inverse fails the test but does
// not stop it.
Matrix4d inverse(Matrix4d m) {
    EXPECT_TRUE(m.invert());
    return m;
}
// Points of the last entry's frame into the first's: entry last × … × entry first.
Matrix4d compose(std::initializer_list<Matrix4d> entries) {
    // Relies on a new matrix being the identity. For {A, B} the product becomes B.mult(A), so B
    // acts on a point first and A after it.
    Matrix4d product;
    for (const Matrix4d& entry : entries)
        product = entry.mult(product);
    return product;
}
// With row vectors the translation stands in row 3, which is where the point (0, 0, 0) is carried.
DCoordinate3d origin(const Matrix4d& m) {
    return {m(3, 0), m(3, 1), m(3, 2)};
}

// An arm standing at the robot's origin: base 0.5 high, shoulder 0.3 above it, upper arm 1 m
// and forearm 0.8 m along x.
const Matrix4d robotFrame = moved(0.2, -0.1, 0);
const Matrix4d base = moved(0, 0, 0.5);
// Together with the base this puts the shoulder 0.8 above the robot's origin, the point from which
// reach is measured.
const Matrix4d shoulder = moved(0, 0, 0.3);
const Matrix4d elbow = moved(1, 0, 0);
const Matrix4d wrist = moved(0.8, 0, 0);
// Turned first and moved afterwards. Its origin is about 1.27 m from the shoulder at (0.2, -0.1,
// 0.8), well within the stretched length of 1.8 m.
const Matrix4d station = compose({moved(0.9, 0.7, 0.1), turned({0, 0, 1}, 0.4)});

class RobotArmSolverTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The loop variable is a reference to the pointer, so that the array itself is filled. The
        // joints are not nested: the solver gets the geometry from the chains and uses the objects
        // for the queued turns.
        for (GraphObject*& joint : joints)
            joint = GraphObject::create<StationaryObject>(nullptr, nullptr, 4);
    }
    void TearDown() override {
        for (GraphObject* joint : joints) {
            // The queue is looked up through the object, so it has to be cleared while the object
            // still exists.
            clearSelfAnimations(*joint);
            joint->deleteObject();
        }
    }
    // The end angle of the joint's last queued turn.
    double endAngle(int joint) const {
        const SelfAnimationQueue* queue = AnimationContexts::of(*joints[std::size_t(joint)])
                                              .findSelfQueue(*joints[std::size_t(joint)]);
        // An ASSERT cannot be used in a function that returns a value, so a missing queue is
        // recorded as a failure and 0 is returned below.
        EXPECT_NE(queue, nullptr);
        if (!queue || queue->empty())
            return 0;
        const SelfAnimationEntry& last = queue->entry(queue->size() - 1);
        // An entry stores its start and its change, not its end.
        return last.startAngle + last.angleChange;
    }

    std::array<GraphObject*, 5> joints{};
};

TEST(RobotAngles, TargetsTurnTheShortWayUnlessThatPassesTheBlockedAngle) {
    const double degree = pi / 180;
    struct Case {
        double current, blocked, target, expected;
    };
    // Without a blocked angle, 170 to -170 is a turn of +20 and ends at 190. With 180 blocked, the
    // same target is reached by -340 and stays -170. From -30 to 60 the short way of +90 would
    // pass 5, so the turn is -270 and ends at -300.
    for (const Case& c :
         {Case{170, -1, -170, 190}, Case{170, 180, -170, -170}, Case{10, -1, 350, -10},
          Case{10, 0, 350, 350}, Case{-10, 0, 20, -340}, Case{-30, 5, 60, -300}}) {
        // A copy that can be written: the call replaces the target by the same direction counted
        // in other full turns.
        double target = c.target * degree;
        // -1 means that no angle is blocked. It is passed as it is and not converted from degrees.
        normaliseTargetAngle(c.current * degree, c.blocked < 0 ? -1 : c.blocked * degree, target);
        EXPECT_NEAR(target / degree, c.expected, 1e-9) << c.current << " to " << c.target;
    }
}

TEST(RobotAngles, TheTriangleAngleIsPiWhenStretchedAndTakesTheForearmsSide) {
    const DCoordinate3d u{1, 0, 0};
    // The first two vectors are the sides and the third joins their ends. With lengths 1, 1 and 2
    // the triangle is flat and the angle between the sides is pi.
    EXPECT_NEAR(triangleJointAngle(u, {1, 0, 0}, {2, 0, 0}), pi, 1e-12);
    // A distance of 3 is more than the sides' 1 + 1. The angle still has to be that of the
    // stretched arm, here negative because of the forearm's side.
    EXPECT_NEAR(triangleJointAngle(u, {-1, 0, 0}, {3, 0, 0}), -pi, 1e-12);
    EXPECT_NEAR(triangleJointAngle(u, {0, 0, 1}, {1, 0, 1}), pi / 2, 1e-12);
    // Sides or distances of length 0 must give exactly 0 and not a NaN from a division.
    EXPECT_EQ(triangleJointAngle(u, {1, 0, 0}, {0, 0, 0}), 0);
    EXPECT_EQ(triangleJointAngle({0, 0, 0}, {1, 0, 0}, {1, 0, 0}), 0);
}

TEST(RobotAngles, APathPointFrameStandsAtThePointTurnedByItsDirection) {
    const Matrix4d frame = pathPointFrame({3, 4, 2});
    expectNear(origin(frame), {3, 4, 2}, 1e-12);
    // The horizontal distance is 5, so the direction is (3/5, 4/5). The frame's x axis points to
    // (-0.6, 0.8), and the height 2 has no part in the turn.
    expectNear(transformed(frame, {1, 0, 0}), {3 - 0.6, 4 + 0.8, 2}, 1e-12);
    // A point on the vertical axis has no horizontal direction, so its frame is a plain move that
    // the opposite move cancels.
    EXPECT_TRUE(pathPointFrame({0, 0, 5}).mult(moved(0, 0, -5)).isIdentity());
}

TEST_F(RobotArmSolverTest, TheBaseAloneTurnsTheHoldingPointTowardsTheTarget) {
    // One joint: the holding point turns with part 1 about the vertical.
    RobotChains chains;
    chains.robot = {robotFrame, base, wrist};
    chains.station = {station, Matrix4d()};
    const double angle = baseJointAngle(chains, -2, -3, 2, 0, -1);
    // The turn goes between the base and the wrist offset, so it swings the wrist offset about the
    // base's axis.
    const DCoordinate3d held =
        origin(compose({robotFrame, base, turned(robotVerticalAxis, angle), wrist}));
    const DCoordinate3d axis = origin(compose({robotFrame, base}));
    const DCoordinate3d target = origin(station);
    // A turn about the vertical changes neither the height nor the distance from the axis, so only
    // the horizontal directions can agree. The target's is (0.7, 0.8) as seen from the axis at
    // (0.2, -0.1).
    EXPECT_NEAR(directionAngle(held.x - axis.x, held.y - axis.y),
                directionAngle(target.x - axis.x, target.y - axis.y), 1e-9);
    // A holding point on the joint's axis gives angle 0.
    chains.robot = {robotFrame, base, Matrix4d()};
    EXPECT_EQ(baseJointAngle(chains, -2, -3, 2, 0, -1), 0);
}

TEST_F(RobotArmSolverTest, ThreeJointsBringTheHoldingPointOntoTheTarget) {
    RobotChains chains;
    // The identity entries keep places for turns: entry 2 for the base and entry 5 for the elbow.
    // The shoulder's turn has no entry of its own in the three-joint chain, unlike in the longer
    // ones.
    chains.robot = {robotFrame, base, Matrix4d(), shoulder, elbow, Matrix4d(), wrist};
    chains.station = {station, moved(0.1, 0.05, 0)};
    RobotArmAngles angles;
    const RobotArmSolution found =
        solveThreeJointArm(chains, std::span(joints).first(3), -1, angles, 2, false, true);
    EXPECT_TRUE(found.reachable);
    const Matrix4d held = compose({robotFrame, base, turned(robotVerticalAxis, found.base),
                                   shoulder, turned(robotPitchAxis, found.shoulder), elbow,
                                   turned(robotPitchAxis, found.elbow), wrist});
    // Only the points are compared. Three joints place the holding point but leave no freedom to
    // choose how its frame is turned.
    expectNear(origin(held), origin(compose({station, moved(0.1, 0.05, 0)})), 1e-9);
    // The turns queued end at the angles found.
    EXPECT_NEAR(endAngle(0), found.base, 1e-12);
    // Ties the two results together: the animation must stop at the same pose as the one checked
    // above.
    EXPECT_NEAR(endAngle(1), found.shoulder, 1e-12);
    EXPECT_NEAR(endAngle(2), found.elbow, 1e-12);
}

TEST_F(RobotArmSolverTest, AThreePhaseShoulderPitchesBackTravelsAndSettles) {
    appendPitchMotion(*joints[1], 0.2, 1.0, true, 32);
    const SelfAnimationQueue* queue = AnimationContexts::of(*joints[1]).findSelfQueue(*joints[1]);
    ASSERT_NE(queue, nullptr);
    ASSERT_EQ(queue->size(), 3);
    // The swing back is 5 degrees, about 0.0873 rad, so the shoulder goes 0.2, 0.1127, 0.9127,
    // 1.0.
    const double back = 5 * pi / 180;
    struct Step {
        double from, to, duration;
        bool ends;
    };
    // The durations 3 + 26 + 3 fill the 32 asked for, and the middle step makes the whole change
    // of 0.8. Only the last step leaves its block open.
    const Step steps[] = {{0.2, 0.2 - back, 3, true},
                          {0.2 - back, 1.0 - back, 26, true},
                          {1.0 - back, 1.0, 3, false}};
    for (int i = 0; i < 3; ++i) {
        const SelfAnimationEntry& e = queue->entry(i);
        EXPECT_NEAR(e.startAngle, steps[i].from, 1e-12) << i;
        EXPECT_NEAR(e.startAngle + e.angleChange, steps[i].to, 1e-12) << i;
        EXPECT_NEAR(e.duration(), steps[i].duration, 1e-12) << i;
        EXPECT_EQ(e.endOfBlock, steps[i].ends) << i;
    }
}

TEST_F(RobotArmSolverTest, FourJointsReachTheTargetsFrameWithTheWrist) {
    const Matrix4d holding = moved(0.15, 0, -0.05);
    // The turn is about a slanted axis, so the pitch joints and the base cannot produce it and the
    // wrist has to supply a general turn.
    const Matrix4d target = compose({moved(0.1, 0.05, 0.3), turned({1, 2, 3}, 0.7)});
    RobotChains chains;
    chains.robot = {robotFrame, base,       Matrix4d(), shoulder, Matrix4d(),
                    elbow,      Matrix4d(), wrist,      holding};
    // Ending with the inverse of the holding offset makes this chain the frame the wrist must
    // take: once the holding offset is added to it, the target's frame results.
    chains.station = {station, target, inverse(holding)};
    RobotArmAngles angles;
    RobotWristTurn stored;
    RobotWristTurn change;
    const RobotArmSolution found = solveFourJointArm(chains, std::span(joints).first(4), -1, angles,
                                                     stored, 2, change, false, true);
    ASSERT_TRUE(found.reachable);
    // The wrist's turn enters as the change alone, between the wrist offset and the holding
    // offset.
    const Matrix4d held =
        compose({robotFrame, base, turned(robotVerticalAxis, found.base), shoulder,
                 turned(robotPitchAxis, found.shoulder), elbow, turned(robotPitchAxis, found.elbow),
                 wrist, turned(change.axis, change.angle), holding});
    // Whole frames are compared here, position and direction, unlike in the three-joint test.
    expectNear(held, compose({station, target}), 1e-9);
}

TEST_F(RobotArmSolverTest, FiveJointsReachALevelTargetWithWristAndHand) {
    // The tool hangs below the hand; the place is level, turned about the vertical.
    const Matrix4d hand = moved(0, 0, -0.1);
    const Matrix4d holding = moved(0, 0, -0.2);
    // Level means that the wrist has to take back the pitch of shoulder and elbow. What remains is
    // a turn about the vertical, which the hand completes.
    const Matrix4d target = compose({moved(0.1, 0.05, 0), turned({0, 0, 1}, 0.9)});
    RobotChains chains;
    chains.robot = {robotFrame, base,  Matrix4d(), shoulder, Matrix4d(), elbow,
                    Matrix4d(), wrist, Matrix4d(), hand,     holding};
    // Both offsets lie along the vertical, so the hand's turn between them does not shift the
    // wrist's point, which lies 0.2 + 0.1 = 0.3 above the place.
    chains.station = {station, target, inverse(holding), inverse(hand)};
    RobotArmAngles angles;
    RobotWristAndHand wristAndHand;
    const RobotArmSolution found = solveFiveJointArm(chains, std::span(joints).first(5), -1, angles,
                                                     2, wristAndHand, false, true);
    ASSERT_TRUE(found.reachable);
    const Matrix4d held =
        compose({robotFrame, base, turned(robotVerticalAxis, found.base), shoulder,
                 turned(robotPitchAxis, found.shoulder), elbow, turned(robotPitchAxis, found.elbow),
                 wrist, turned(robotPitchAxis, wristAndHand.wrist), hand,
                 turned(robotVerticalAxis, wristAndHand.hand), holding});
    expectNear(held, compose({station, target}), 1e-9);
}

TEST_F(RobotArmSolverTest, ATargetOutOfReachStretchesTheArmAndLeavesTheWristAlone) {
    // More than 4.7 m from the shoulder, against the 1.8 m of the stretched arm.
    const Matrix4d far = moved(5, 0, 0);
    {
        RobotChains chains;
        chains.robot = {robotFrame, base,       Matrix4d(), shoulder,        Matrix4d(),
                        elbow,      Matrix4d(), wrist,      moved(0.1, 0, 0)};
        chains.station = {far, Matrix4d(), inverse(moved(0.1, 0, 0))};
        RobotArmAngles angles;
        // Starts with a turn other than 0, to show that a failed solution keeps it.
        RobotWristTurn stored{{0, 1, 0}, 0.3};
        RobotWristTurn change;
        const RobotArmSolution found = solveFourJointArm(chains, std::span(joints).first(4), -1,
                                                         angles, stored, 1, change, false, true);
        EXPECT_FALSE(found.reachable);
        // A squared length of 0 means that the change has no axis and so turns nothing.
        EXPECT_EQ(change.axis.x * change.axis.x + change.axis.y * change.axis.y +
                      change.axis.z * change.axis.z,
                  0);
        EXPECT_EQ(stored.angle, 0.3);
        // Stretched: the forearm continues the upper arm, pointing at the target.
        const DCoordinate3d held =
            origin(compose({robotFrame, base, turned(robotVerticalAxis, found.base), shoulder,
                            turned(robotPitchAxis, found.shoulder), elbow,
                            turned(robotPitchAxis, found.elbow), wrist}));
        const DCoordinate3d shoulderPoint = origin(compose({robotFrame, base, shoulder}));
        // Upper arm and forearm add up to 1 + 0.8 = 1.8 only when they lie in one line. A bent
        // elbow would give less.
        EXPECT_NEAR(std::hypot(held.x - shoulderPoint.x, held.y - shoulderPoint.y,
                               held.z - shoulderPoint.z),
                    1.8, 1e-9);
    }
    {
        RobotChains chains;
        chains.robot = {robotFrame, base,  Matrix4d(), shoulder,          Matrix4d(),       elbow,
                        Matrix4d(), wrist, Matrix4d(), moved(0, 0, -0.1), moved(0, 0, -0.1)};
        // The inverses of the holding and hand offsets, written out as moves upwards.
        chains.station = {far, Matrix4d(), moved(0, 0, 0.1), moved(0, 0, 0.1)};
        RobotArmAngles angles;
        // Both start at 0.5, so the zeros below show that the call sets them. The wrist turn of
        // the four-joint arm is kept instead.
        RobotWristAndHand wristAndHand{0.5, 0.5};
        const RobotArmSolution found = solveFiveJointArm(chains, std::span(joints).first(5), -1,
                                                         angles, 1, wristAndHand, false, true);
        EXPECT_FALSE(found.reachable);
        EXPECT_EQ(wristAndHand.wrist, 0);
        EXPECT_EQ(wristAndHand.hand, 0);
    }
}

TEST_F(RobotArmSolverTest, APathPointMovesTheAnglesOnAndEndsEachJointsChain) {
    RobotChains chains;
    chains.robot = {robotFrame, base, Matrix4d(), shoulder, elbow, Matrix4d(), wrist};
    // Path points are given in the robot's own frame, so this chain starts with the same robot
    // frame as the arm's.
    chains.station = {robotFrame, pathPointFrame({1.2, 0.4, 1.0})};
    RobotArmAngles angles;
    // The last argument is false here, where the calls for a final target pass true.
    const RobotArmSolution found =
        solveThreeJointArm(chains, std::span(joints).first(3), -1, angles, 1, false, false);
    // The base is carried on wrapped to one turn, while shoulder and elbow are carried on exactly
    // as found.
    EXPECT_NEAR(angles.base, wrapAngle(found.base), 1e-12);
    EXPECT_EQ(angles.shoulder, found.shoulder);
    EXPECT_EQ(angles.elbow, found.elbow);
    // The turns are the identity again for the next point.
    EXPECT_TRUE(chains.robot[2].isIdentity());
    EXPECT_TRUE(chains.robot[5].isIdentity());
    for (int k = 0; k < 3; ++k) {
        const SelfAnimationQueue* queue =
            AnimationContexts::of(*joints[std::size_t(k)]).findSelfQueue(*joints[std::size_t(k)]);
        ASSERT_NE(queue, nullptr);
        // A closed block at the end keeps this point's turn apart from whatever is queued for the
        // next one.
        EXPECT_TRUE(queue->entry(queue->size() - 1).endOfBlock) << k;
    }
}

} // namespace
