/*
 * Computes the joint angles that bring a robot arm's holding point to a target and schedules the
 * turns on the joints. Robot and station are each a chain of matrices, and positions are read by
 * composing the first entries of a chain. The solvers for three, four and five joints share one
 * sequence of base, elbow and shoulder, in which each angle found is put into the chain before the
 * next is measured. Between the points of a path the turn entries go back to zero, and the angles
 * reached are kept as the start of the next move.
 */
#include "Korvant3D/objects/RobotArmSolver.h"

#include "Korvant3D/animation/SelfAnimations.h"
#include "Korvant3D/model/GraphObject.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double armFullTurn = 2 * std::numbers::pi;
constexpr double armSquaredTolerance = 1e-12;
constexpr double armAngleTolerance = 1e-6;
// The shoulder first pitches back by this much, travels, and settles onto its target.
constexpr double pitchBack = 5 * std::numbers::pi / 180;
// Two settling shares and the travel share make up the whole duration: 2 * 0.09375 + 0.8125 = 1. A
// move of 16 is split into 1.5, 13 and 1.5.
constexpr double settleShare = 0.09375;
constexpr double travelShare = 0.8125;

double armVectorLength(const DCoordinate3d& v) {
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

// Once the base has turned towards the target, the arm bends in the x-z plane, so the elbow's
// triangle is measured without y.
DCoordinate3d inArmPlane(DCoordinate3d v) {
    v.y = 0;
    return v;
}

bool isInstantTurn(double duration) {
    return std::abs(duration) < armAngleTolerance;
}

Matrix4d armTurnMatrix(const DCoordinate3d& axis, double angle) {
    Matrix4d turn;
    rotateMatrix(turn, axis, angle);
    return turn;
}

// Row 3 holds the translation; with it cleared, only the orientation takes part in the wrist and
// hand calculations.
Matrix4d armRotationPart(Matrix4d matrix) {
    matrix(3, 0) = matrix(3, 1) = matrix(3, 2) = 0;
    return matrix;
}

Matrix4d invertedArmMatrix(Matrix4d matrix) {
    (void)matrix.invert();
    return matrix;
}

// Entry 0 is applied first and each later one goes on the left. A count beyond the end of the
// chain takes the whole chain.
Matrix4d composeFirstEntries(const std::vector<Matrix4d>& chain, std::size_t count) {
    Matrix4d product;
    for (std::size_t e = 0; e < count && e < chain.size(); ++e)
        product = chain[e].mult(product);
    return product;
}

// Turn entries of the robot chain by joint: base, shoulder, elbow, five-joint wrist.
enum TurnEntry : std::size_t { baseTurn = 2, shoulderTurn = 4, elbowTurn = 6, wristTurn = 8 };
// In the three-joint chain the shoulder has no turn entry and the elbow's comes earlier.
constexpr std::size_t threeJointElbowTurn = 5;

// Closes the blocks of base, shoulder and elbow only; further joints in the span are left alone.
void endChains(std::span<GraphObject* const> joints) {
    for (std::size_t k = 0; k < 3 && k < joints.size(); ++k)
        closeSelfBlock(*joints[k]);
}

// The steps shared by the solvers: base about the vertical, the elbow's triangle, the shoulder's
// pitch, each appended to its joint. The frames are those of the joint count.
struct SolverFrames {
    int base;
    int shoulder;
    int elbow;
    int point;
    std::size_t elbowTurn;
};

// Needs at least three joints, in the order base, shoulder, elbow. The turn entries measured here
// must be at zero on entry, because the angles found are counted from the arm's rest pose and not
// from its current one.
RobotArmSolution solveBaseElbowShoulder(RobotChains& chains, std::span<GraphObject* const> joints,
                                        double blockedAngle, const RobotArmAngles& angles,
                                        double duration, bool threePhase,
                                        const SolverFrames& frames) {
    RobotArmSolution found;
    const int target = chains.targetFrame();
    const bool instant = isInstantTurn(duration);
    found.base =
        baseJointAngle(chains, frames.base, frames.point, target, angles.base, blockedAngle);
    appendJointTurn(*joints[0], robotVerticalAxis, instant ? found.base : angles.base, found.base,
                    duration);
    chains.setTurn(baseTurn, robotVerticalAxis, found.base);
    // Depends on the base turn just set, which brings the target into the arm's plane.
    found.elbow = elbowJointAngle(chains, frames.shoulder, frames.elbow, frames.point, target,
                                  &found.reachable);
    appendJointTurn(*joints[2], robotPitchAxis, instant ? found.elbow : angles.elbow, found.elbow,
                    duration);
    chains.setTurn(frames.elbowTurn, robotPitchAxis, found.elbow);
    // Comes last because the elbow's bend moves the holding point and with it the direction the
    // shoulder has to correct.
    found.shoulder = pitchJointAngle(chains, frames.shoulder, frames.point, target);
    appendPitchMotion(*joints[1], angles.shoulder, found.shoulder, threePhase, duration);
    return found;
}

void moveOnToPathPoint(RobotChains& chains, std::span<GraphObject* const> joints,
                       RobotArmAngles& angles, const RobotArmSolution& found,
                       std::initializer_list<std::size_t> turns) {
    // A turn by zero is the same about every axis, so the vertical one serves for the pitch
    // entries too. An entry left turned would make the next angles count from this pose.
    for (const std::size_t turn : turns)
        chains.setTurn(turn, robotVerticalAxis, 0);
    // The base angle can lie beyond half a turn after a detour round the blocked angle; wrapped,
    // it suits normaliseTargetAngle, which looks for the blocked angle at two places less than a
    // turn from 0.
    angles = {wrapAngle(found.base), found.shoulder, found.elbow};
    endChains(joints);
}

} // namespace

// Folds into [-π, π]: 450 degrees becomes 90, and 270 becomes -90. Both ends are kept as they are.
double wrapAngle(double angle) {
    double r = std::fmod(angle, armFullTurn);
    if (r > std::numbers::pi)
        r -= armFullTurn;
    else if (r < -std::numbers::pi)
        r += armFullTurn;
    return r;
}

// The angle from the first axis, signed by b: (0, 1) gives π/2 and (0, -1) gives -π/2. A vector
// too short to have a direction gives π. The clamp keeps rounding from pushing the quotient
// outside the range of acos.
double directionAngle(double a, double b) {
    const double squared = a * a + b * b;
    if (squared < armSquaredTolerance)
        return std::numbers::pi;
    const double angle = std::acos(std::clamp(a / std::sqrt(squared), -1.0, 1.0));
    return b < 0 ? -angle : angle;
}

// Takes the short way to the target, unless that way crosses the blocked angle, and then the long
// way round. From 0 to 270 degrees the short way ends at -90; with 315 blocked, which is -45, the
// target becomes 270 again. A negative blocked angle means there is none.
void normaliseTargetAngle(double current, double blockedAngle, double& target) {
    target = current + wrapAngle(target - current);
    if (blockedAngle < 0)
        return;
    const double w = wrapAngle(blockedAngle);
    const auto near = [](double a, double b) { return std::abs(a - b) < armAngleTolerance; };
    // A move that hardly turns, or that starts or ends at the blocked angle, keeps the short way.
    if (near(current, target) || near(current, w) || near(target, w))
        return;
    // The same direction one turn further. It is needed when the way passes half a turn: from 170
    // to 190 degrees with 185 blocked, w is -175 and only w2, 185, lies between, so the target
    // becomes -170.
    const double w2 = w < 0 ? w + armFullTurn : w - armFullTurn;
    if (near(current, w2) || near(target, w2))
        return;
    const auto between = [](double low, double x, double high) { return low < x && x < high; };
    if (between(current, w, target) || between(current, w2, target))
        target -= armFullTurn;
    else if (between(target, w, current) || between(target, w2, current))
        target += armFullTurn;
}

// The angle between the sides u and f of a triangle whose third side is as long as w, by the law
// of cosines: lengths 3, 4 and 5 give π/2. A third side too short to close the triangle gives 0,
// fully folded, and one too long gives π, fully stretched. The sign follows the side on which f
// lies.
double triangleJointAngle(const DCoordinate3d& u, const DCoordinate3d& f, const DCoordinate3d& w) {
    const double lu = armVectorLength(u);
    const double lf = armVectorLength(f);
    const double lw = armVectorLength(w);
    double angle = 0;
    if (lu * lu < armSquaredTolerance || lf * lf < armSquaredTolerance || lw <= std::abs(lu - lf))
        angle = 0;
    else if (lw >= lu + lf)
        angle = std::numbers::pi;
    else
        angle = std::acos(std::clamp((lu * lu + lf * lf - lw * lw) * 0.5 / (lu * lf), -1.0, 1.0));
    return f.x < 0 ? -angle : angle;
}

Matrix4d RobotChains::frameMatrix(int frame) const {
    return frame < 0 ? composeFirstEntries(robot, std::size_t(-frame))
                     : composeFirstEntries(station, std::size_t(frame));
}

DCoordinate3d RobotChains::chainPointPosition(int i, int j) const {
    if (i == j)
        return {};
    // The position of frame j as seen from frame i. Turns before i act on both and cancel out,
    // while a turn between them moves the result.
    const Matrix4d relative = frameMatrix(j).mult(invertedArmMatrix(frameMatrix(i)));
    return {relative(3, 0), relative(3, 1), relative(3, 2)};
}

// An index beyond the chain is ignored, so a shorter robot chain is left unchanged.
void RobotChains::setTurn(std::size_t index, const DCoordinate3d& axis, double angle) {
    if (index < robot.size())
        robot[index] = armTurnMatrix(axis, angle);
}

double baseJointAngle(const RobotChains& chains, int i, int holding, int target, double current,
                      double blockedAngle) {
    const DCoordinate3d p = chains.chainPointPosition(i, holding);
    const DCoordinate3d q = chains.chainPointPosition(i, target);
    double angle = 0;
    if (p.x * p.x + p.z * p.z >= armSquaredTolerance &&
        q.x * q.x + q.z * q.z >= armSquaredTolerance)
        angle = wrapAngle(directionAngle(p.x, p.y) - directionAngle(q.x, q.y));
    // Can move the angle by a whole turn so that the joint goes round the blocked direction; the
    // result may then lie outside [-π, π].
    normaliseTargetAngle(current, blockedAngle, angle);
    return angle;
}

// The turn is the bend at present less the bend that the target distance needs: from stretched, π,
// to a right angle it is π/2 when the forearm points to positive x. A target beyond the summed
// lengths is not reachable; the arm is then stretched towards it.
double elbowJointAngle(const RobotChains& chains, int s, int e, int holding, int target,
                       bool* reachable) {
    const DCoordinate3d u = inArmPlane(chains.chainPointPosition(s, e));
    const DCoordinate3d f = inArmPlane(chains.chainPointPosition(e, holding));
    const DCoordinate3d now = inArmPlane(chains.chainPointPosition(s, holding));
    const DCoordinate3d goal = inArmPlane(chains.chainPointPosition(s, target));
    if (reachable)
        *reachable =
            armVectorLength(goal) - (armVectorLength(f) + armVectorLength(u)) < armAngleTolerance;
    return wrapAngle(triangleJointAngle(u, f, now) - triangleJointAngle(u, f, goal));
}

double pitchJointAngle(const RobotChains& chains, int i, int holding, int target) {
    const DCoordinate3d p = chains.chainPointPosition(i, holding);
    const DCoordinate3d q = chains.chainPointPosition(i, target);
    return wrapAngle(directionAngle(p.x, p.z) - directionAngle(q.x, q.z));
}

void appendJointTurn(GraphObject& joint, const DCoordinate3d& axis, double from, double to,
                     double duration) {
    scheduleSelfAxisRotation(joint, axis, isInstantTurn(duration) ? to : from, to, duration);
}

// With three phases a move from 0 to 60 degrees runs 0 to -5, -5 to 55 and 55 to 60. The block of
// the last phase is left open here; endChains closes it when another path point follows.
void appendPitchMotion(GraphObject& joint, double from, double to, bool threePhase,
                       double duration) {
    if (!threePhase) {
        appendJointTurn(joint, robotPitchAxis, from, to, duration);
        return;
    }
    appendJointTurn(joint, robotPitchAxis, from, from - pitchBack, duration * settleShare);
    closeSelfBlock(joint);
    appendJointTurn(joint, robotPitchAxis, from - pitchBack, to - pitchBack,
                    duration * travelShare);
    closeSelfBlock(joint);
    appendJointTurn(joint, robotPitchAxis, to - pitchBack, to, duration * settleShare);
}

// There is no wrist to orient, so reachable is only handed back. The shoulder has no entry in this
// chain, hence only the base and elbow turns are reset.
RobotArmSolution solveThreeJointArm(RobotChains& chains, std::span<GraphObject* const> joints,
                                    double blockedAngle, RobotArmAngles& angles, double duration,
                                    bool threePhase, bool final) {
    const RobotArmSolution found =
        solveBaseElbowShoulder(chains, joints, blockedAngle, angles, duration, threePhase,
                               {-3, -4, -6, -7, threeJointElbowTurn});
    if (!final)
        moveOnToPathPoint(chains, joints, angles, found, {baseTurn, threeJointElbowTurn});
    return found;
}

// Joins a wrist about a free axis to the shared steps. The wrist's turn is returned in
// wristRotation and not scheduled here; wristAxis carries the orientation reached from one path
// point to the next.
RobotArmSolution solveFourJointArm(RobotChains& chains, std::span<GraphObject* const> joints,
                                   double blockedAngle, RobotArmAngles& angles,
                                   RobotWristTurn& wristAxis, double duration,
                                   RobotWristTurn& wristRotation, bool threePhase, bool final) {
    const RobotArmSolution found = solveBaseElbowShoulder(
        chains, joints, blockedAngle, angles, duration, threePhase, {-3, -5, -7, -8, elbowTurn});
    if (found.reachable) {
        // The shared steps leave the shoulder out of the chain, but the wrist's frame depends on
        // all three turns, so it is added before the first 8 entries are composed.
        chains.setTurn(shoulderTurn, robotPitchAxis, found.shoulder);
        const Matrix4d wrist = composeFirstEntries(chains.robot, 8);
        const Matrix4d target = composeFirstEntries(chains.station, chains.station.size());
        // The wrist's own turn that carries its frame at rest onto the target's.
        const Matrix4d reaching = armRotationPart(target.mult(invertedArmMatrix(wrist)));
        // Takes the turn the wrist already has out of the one it needs, so that wristRotation
        // holds only the remainder from the current pose.
        const Matrix4d change =
            invertedArmMatrix(armTurnMatrix(wristAxis.axis, wristAxis.angle)).mult(reaching);
        wristRotation = {};
        getMatrixAxisAngle(change, wristRotation.axis, wristRotation.angle);
        if (!final) {
            wristAxis = {};
            getMatrixAxisAngle(reaching, wristAxis.axis, wristAxis.angle);
        }
    } else {
        // Out of reach the wrist keeps its orientation: no turn is asked for, and wristAxis stays
        // as it was.
        wristRotation = {{0, 0, 0}, 0};
    }
    if (!final)
        moveOnToPathPoint(chains, joints, angles, found, {baseTurn, shoulderTurn, elbowTurn});
    return found;
}

// Schedules base, shoulder and elbow only; the wrist's pitch and the hand's turn are returned in
// wristAndHand, both at their defaults when the target is out of reach.
RobotArmSolution solveFiveJointArm(RobotChains& chains, std::span<GraphObject* const> joints,
                                   double blockedAngle, RobotArmAngles& angles, double duration,
                                   RobotWristAndHand& wristAndHand, bool threePhase, bool final) {
    const RobotArmSolution found = solveBaseElbowShoulder(
        chains, joints, blockedAngle, angles, duration, threePhase, {-3, -5, -7, -9, elbowTurn});
    wristAndHand = {};
    if (found.reachable) {
        chains.setTurn(shoulderTurn, robotPitchAxis, found.shoulder);
        wristAndHand.wrist = pitchJointAngle(chains, -9, -11, 2);
        // The hand's turn is measured with the wrist already pitched, so this entry must be set
        // before the 10 entries are composed.
        chains.setTurn(wristTurn, robotPitchAxis, wristAndHand.wrist);
        const Matrix4d hand = composeFirstEntries(chains.robot, 10);
        const Matrix4d place = composeFirstEntries(chains.station, 2);
        const Matrix4d m = armRotationPart(invertedArmMatrix(hand).mult(place));
        // These two entries act as sine and cosine of the angle, so dividing by their length and
        // taking the sign from s gives the full circle: m(1, 0) = -1 and m(1, 1) = 0 give π/2, and
        // the hand turns by -π/2.
        const double s = -m(1, 0);
        const double c = m(1, 1);
        const double r2 = c * c + s * s;
        double angle = r2 < armSquaredTolerance ? std::numbers::pi : std::acos(c / std::sqrt(r2));
        if (s < 0)
            angle = -angle;
        wristAndHand.hand = -angle;
    }
    if (!final)
        moveOnToPathPoint(chains, joints, angles, found,
                          {baseTurn, shoulderTurn, elbowTurn, wristTurn});
    return found;
}

// The point (3, 4, z) has k = 0.2 and gives the rows (-0.6, 0.8) and (-0.8, -0.6): unit length and
// perpendicular, so the frame only turns about z and is never scaled.
Matrix4d pathPointFrame(const DCoordinate3d& point) {
    Matrix4d frame;
    const double r2 = point.x * point.x + point.y * point.y;
    // A point on the z axis has no direction to turn by; the frame then keeps its initial
    // orientation, and the division by zero is avoided.
    if (r2 >= armSquaredTolerance) {
        const double k = 1 / std::sqrt(r2);
        frame(0, 0) = -k * point.x;
        frame(0, 1) = k * point.y;
        frame(1, 0) = -k * point.y;
        frame(1, 1) = -k * point.x;
    }
    frame(3, 0) = point.x;
    frame(3, 1) = point.y;
    frame(3, 2) = point.z;
    return frame;
}
