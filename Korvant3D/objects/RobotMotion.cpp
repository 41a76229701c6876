/*
 * Moves a robot's arm by writing timed turns into the joints' own animation queues, and pauses,
 * resumes or parks what was set moving. A motion reads the joints' present angles first, then
 * clears their queues, appends new turns and starts them; clearing first would lose the start
 * angles. Pick, carry and turn motions record the joints they move, base first, in the robot's
 * list of links, and park, pause and resume work from that list alone. For arms of three to five
 * joints the rest placements are laid out as two chains, which the arm solvers turn into joint
 * angles, either once or point by point along a stored path.
 */
#include "Korvant3D/objects/RobotMotion.h"

#include "Korvant3D/animation/AnimationData.h"
#include "Korvant3D/animation/SelfAnimations.h"
#include "Korvant3D/animation/UnitPlacement.h"
#include "Korvant3D/model/AttrIndexedAnimations.h"
#include "Korvant3D/model/AttrObjectNamePairIndexedAnimations.h"
#include "Korvant3D/model/MovableObject.h"
#include "Korvant3D/model/NwObjFolder3D.h"
#include "Korvant3D/objects/Robot.h"
#include "Korvant3D/objects/RobotArmSolver.h"
#include "Korvant3D/scene/KvObject.h"
#include "Korvant3D/scene/NodeTransforms.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

constexpr double fullTurnOfJoint = 2 * std::numbers::pi;

// Queued turns, or a turn the node still shows after its queue has run out.
bool isTurned(GraphObject& joint) {
    // A queue counts as a turn even if the joint stands at zero now, since it may still move the
    // joint later.
    if (hasSelfAnimations(joint))
        return true;
    KvObject* node = joint.sceneNode();
    return node && !getAnimationTransform(*node).isIdentity();
}

// The object's placement with the turn its animations give it.
Matrix4d currentPlacement(GraphObject& object) {
    // With row vectors the left factor acts first: the object turns about its own origin and is
    // then put at its rest place.
    const Matrix4d local = object.getRestTransform();
    KvObject* node = object.sceneNode();
    return node ? getAnimationTransform(*node).mult(local) : local;
}

// The object and its parents up to the first folder or the top.
std::vector<GraphObject*> containersBelowFolder(GraphObject& object) {
    // Neither the folder nor an object without a parent is added, so the last element is the
    // object directly below them. An object that is itself a folder or has no parent gives an
    // empty line.
    std::vector<GraphObject*> line;
    for (GraphObject* o = &object; o && o->parent() && !o->isKindOf(NwObjFolder3D::myClass);
         o = o->parent())
        line.push_back(o);
    return line;
}

// The holding place of the index, else the one named "Default".
AnimationData* holdingPlace(GraphObject& holder, int placeIndex) {
    auto* paths =
        dynamic_cast<AttrIndexedAnimations*>(holder.attribute(GraphObject::muAniPathsAttribute));
    if (!paths)
        return nullptr;
    const auto& list = paths->value();
    // A negative index, such as -1, and one past the end both lead to the default place.
    if (placeIndex >= 0 && std::size_t(placeIndex) < list.size())
        return paths->getAnimationData(list[std::size_t(placeIndex)].name);
    return paths->getAnimationData("Default");
}

// Serves as the limit for durations, for path lengths and for the wrist angle: anything smaller
// counts as zero.
constexpr double shortestMotion = 1e-6;

Matrix4d turnAbout(const DCoordinate3d& axis, double angle) {
    Matrix4d turn;
    rotateMatrix(turn, axis, angle);
    return turn;
}

Matrix4d invertedFrame(Matrix4d matrix) {
    (void)matrix.invert();
    return matrix;
}

// entry last × … × entry first.
Matrix4d composedChain(const std::vector<Matrix4d>& entries) {
    // Starts as the identity, which is also the answer for an empty list. The first entry is the
    // outermost frame, so the result carries points of the innermost frame outwards.
    Matrix4d product;
    for (const Matrix4d& entry : entries)
        product = entry.mult(product);
    return product;
}

// Row 3 holds the translation under the row vector convention, which is where the point (0, 0, 0)
// lands.
DCoordinate3d frameOrigin(const Matrix4d& matrix) {
    return {matrix(3, 0), matrix(3, 1), matrix(3, 2)};
}

// Squared, so the wrist code's limit of 1e-12 stands for an axis length of 1e-6.
double squaredAxisLength(const DCoordinate3d& v) {
    return v.x * v.x + v.y * v.y + v.z * v.z;
}

// The park angle, or a full turn off it when that is less than half a turn from the angle.
double parkAngleFrom(double from, double parkAngle) {
    // One full turn at most is added or taken away. From 3 to a park angle of -3 the difference is
    // -6, so the answer is -3 + 6.283 = 3.283 and the joint travels 0.283 instead of almost a
    // whole turn.
    if (parkAngle - from > std::numbers::pi)
        return parkAngle - 2 * std::numbers::pi;
    if (parkAngle - from < -std::numbers::pi)
        return parkAngle + 2 * std::numbers::pi;
    return parkAngle;
}

double pointDistance(const DCoordinate3d& a, const DCoordinate3d& b) {
    return std::sqrt(squaredAxisLength({a.x - b.x, a.y - b.y, a.z - b.z}));
}

} // namespace

// The animation may report its turn about the opposite axis, so the sign is settled by the dot
// product: 0.5 about (0, 0, 1) is answered as -0.5 when asked about (0, 0, -1).
double RobotMotion::currentAngle(GraphObject& joint, double time, const DCoordinate3d& axis) {
    DCoordinate3d turnAxis = axis;
    double angle = 0;
    selfRotationAt(joint, time, turnAxis, angle);
    const double along = turnAxis.x * axis.x + turnAxis.y * axis.y + turnAxis.z * axis.z;
    return along < 0 ? -angle : angle;
}

// Forgets the links only; the joints' queues are left as they are.
void RobotMotion::clearJoints() {
    robot_.movingJoints().clear();
}

// The position in the list carries meaning: park takes the first link as the base and the next two
// as shoulder and elbow, so callers link from the base outwards.
void RobotMotion::linkJoint(StationaryObject& joint) {
    robot_.movingJoints().push_back(std::make_unique<Robot::JointLink>(&joint));
}

void RobotMotion::dropDeadLinks() {
    auto& links = robot_.movingJoints();
    // Everything from the first dead link on is cut, not just the dead ones: with the second of
    // three joints gone, only the base stays. The list thus remains an unbroken run from the base,
    // and each index keeps denoting the same joint.
    const auto dead =
        std::find_if(links.begin(), links.end(), [](const auto& link) { return !link->object(); });
    links.erase(dead, links.end());
}

// The angle `from` must have been read before the call, since the queue it comes from is emptied
// here.
void RobotMotion::replaceTurn(GraphObject& joint, const DCoordinate3d& axis, double from, double to,
                              double duration) {
    clearSelfAnimations(joint);
    appendJointTurn(joint, axis, from, to, duration);
    playSelfAnimations(joint);
}

// A joint that shows no turn gets no animation at all. The axis is taken from the turn itself, so
// this also serves a wrist turned about an arbitrary axis.
void RobotMotion::turnBackToZero(GraphObject& joint, double time, double duration) {
    if (!isTurned(joint))
        return;
    DCoordinate3d axis = robotVerticalAxis;
    double angle = 0;
    selfRotationAt(joint, time, axis, angle);
    // Wrapping makes the joint return the short way: an angle of 5 becomes about -1.283 and runs
    // up to 0 from there.
    replaceTurn(joint, axis, wrapAngle(angle), 0, duration);
}

void RobotMotion::turnToAngle(double angle, double blockedAngle, double time, double duration) {
    const Robot::ArmStructure arm = robot_.analyseArm(robot_.resolveAnimationObject());
    clearJoints();
    StationaryObject* baseJoint = arm.depth == 0 ? &robot_ : arm.parts[0];
    const double current = currentAngle(*baseJoint, time, robotVerticalAxis);
    double target = angle;
    normaliseTargetAngle(current, blockedAngle, target);
    replaceTurn(*baseJoint, robotVerticalAxis, current, target, duration);
    linkJoint(*baseJoint);
    // With a depth of 1 and three joints, parts[0] has taken the angle above, and parts[1] and
    // parts[2] are folded back here. They are linked after the base, in the order park relies on.
    for (int level = arm.depth; level < arm.depth + arm.jointCount - 1; ++level) {
        StationaryObject* part = arm.parts[std::size_t(level)];
        turnBackToZero(*part, time, duration);
        linkJoint(*part);
    }
}

void RobotMotion::park(GraphObject* currentStation, double parkAngle, double blockedAngle,
                       double time, double duration) {
    // Must come first: the code below uses the linked objects without a null check.
    dropDeadLinks();
    auto& links = robot_.movingJoints();
    if (links.empty())
        return;
    // The count is tested before the call because the path variant reads the first three links
    // unchecked. If it answers false it has changed no queue, so the plain way below can still
    // read the present angles.
    if (currentStation && links.size() >= 3 && links.size() <= 5 && duration >= shortestMotion &&
        parkAlongArmPath(*currentStation, parkAngle, blockedAngle, time, duration)) {
        // The path moves base, shoulder and elbow; a wrist and a hand simply turn back over the
        // whole duration.
        for (std::size_t k = 3; k < links.size(); ++k)
            turnBackToZero(*links[k]->object(), time, duration);
        return;
    }
    StationaryObject& first = *links.front()->object();
    double from = currentAngle(first, time, robotVerticalAxis);
    double to = parkAngleFrom(from, parkAngle);
    // Start and end shift together, so the travel stays the same: from 3 to 3.283 becomes from
    // -3.283 to -3.
    if (to > std::numbers::pi) {
        from -= fullTurnOfJoint;
        to -= fullTurnOfJoint;
    }
    // The arguments are swapped on purpose: the park angle is the fixed side, and the start is
    // moved by full turns until the way between them avoids the blocked angle. The joint looks the
    // same at the moved start, so nothing jumps.
    normaliseTargetAngle(to, blockedAngle, from);
    replaceTurn(first, robotVerticalAxis, from, to, duration);
    for (std::size_t k = 1; k < links.size(); ++k)
        turnBackToZero(*links[k]->object(), time, duration);
}

bool RobotMotion::parkAlongArmPath(GraphObject& currentStation, double parkAngle,
                                   double blockedAngle, double time, double duration) {
    bool reversed = false;
    // A null destination asks for a path whose other end has no name.
    const ArmPath* path = findArmPath(&currentStation, nullptr, reversed);
    if (!path)
        return false;
    auto& links = robot_.movingJoints();
    std::array<GraphObject*, 3> joints{links[0]->object(), links[1]->object(), links[2]->object()};
    RobotArmAngles angles{currentAngle(*joints[0], time, robotVerticalAxis),
                          currentAngle(*joints[1], time, robotPitchAxis),
                          currentAngle(*joints[2], time, robotPitchAxis)};
    // The holding frame below the elbow, where the arm holds at rest.
    Matrix4d holding;
    // Climbs from the holding object to just below the elbow. The elbow's own placement is left
    // out because it is a separate entry in the chain; a holder that is the elbow itself leaves
    // the identity.
    for (GraphObject* o = robot_.resolveAnimationObject(); o && o != joints[2]; o = o->parent())
        holding = holding.mult(o->getRestTransform());
    const Matrix4d rest1 = joints[0]->getRestTransform();
    const Matrix4d rest2 = joints[1]->getRestTransform();
    const Matrix4d rest3 = joints[2]->getRestTransform();
    // Where the holding point lies for the given angles, in the frame that the base joint's rest
    // transform leads into. Called with the present angles it gives the start of the path, with
    // zeros its end.
    const auto heldAt = [&](double base, double shoulder, double elbow) {
        return frameOrigin(composedChain({rest1, turnAbout(robotVerticalAxis, base), rest2,
                                          turnAbout(robotPitchAxis, shoulder), rest3,
                                          turnAbout(robotPitchAxis, elbow), holding}));
    };
    RobotChains chains;
    // The same seven entries that animatePickOrCarry builds for three joints, as both go to
    // solveThreeJointArm. The first is the identity because path points and positions are already
    // in the robot's frame here.
    chains.robot = {Matrix4d(), rest1, Matrix4d(), rest2, rest3, Matrix4d(), holding};
    // Two entries have to exist, since followArmPath saves, replaces and restores both.
    chains.station = {Matrix4d(), Matrix4d()};
    bool cleared = false;
    const double left = followArmPath(
        *path, reversed, heldAt(angles.base, angles.shoulder, angles.elbow), heldAt(0, 0, 0),
        Matrix4d(), chains, duration, [&](double segment) {
            // Clearing waits for the first solved point, so that a path giving none leaves the
            // queues intact for park's plain way. The angles were read earlier and move on from
            // point to point.
            if (!cleared) {
                for (GraphObject* joint : joints)
                    clearSelfAnimations(*joint);
                cleared = true;
            }
            solveThreeJointArm(chains, joints, blockedAngle, angles, segment, false, false);
        });
    // No point was solved, which happens when start, points and end all coincide.
    if (!cleared)
        return false;
    const bool instant = std::abs(left) < shortestMotion;
    double reached = angles.base;
    // Brings the base angle reached on the path to the equivalent one nearest to 0, or the one on
    // the other side if the blocked angle lies between. With none blocked, 6 becomes about -0.283.
    normaliseTargetAngle(0, blockedAngle, reached);
    const double to = parkAngleFrom(reached, parkAngle);
    appendJointTurn(*joints[0], robotVerticalAxis, instant ? to : reached, to, left);
    // The three-phase pitch is used only if the path points took no time, so that the last leg has
    // the whole duration.
    appendPitchMotion(*joints[1], wrapAngle(angles.shoulder), 0,
                      std::abs(left - duration) < shortestMotion, left);
    appendJointTurn(*joints[2], robotPitchAxis, instant ? 0 : wrapAngle(angles.elbow), 0, left);
    // Played only now, when each queue holds the path legs and the last leg together.
    for (GraphObject* joint : joints)
        playSelfAnimations(*joint);
    return true;
}

void RobotMotion::pauseMotion(double time) {
    dropDeadLinks();
    for (const auto& link : robot_.movingJoints())
        pauseSelfAnimations(*link->object(), time);
}

void RobotMotion::resumeMotion() {
    dropDeadLinks();
    for (const auto& link : robot_.movingJoints())
        playSelfAnimations(*link->object());
}

// Multiplies onto the two frames, so callers pass identities. Both end in the nearest common
// container: for robot, cell, hall and station, hall the shared hall is dropped, leaving robot ×
// cell and the station alone.
void RobotMotion::buildRobotStationChains(GraphObject& station, bool pickup, Matrix4d& robotFrame,
                                          Matrix4d& stationFrame) const {
    std::vector<GraphObject*> robotLine = containersBelowFolder(robot_);
    std::vector<GraphObject*> stationLine = containersBelowFolder(station);
    // Without a shared topmost object there is no common frame, and both matrices stay as they
    // came.
    if (robotLine.empty() || stationLine.empty() || robotLine.back() != stationLine.back())
        return;
    while (!robotLine.empty() && !stationLine.empty() && robotLine.back() == stationLine.back()) {
        robotLine.pop_back();
        stationLine.pop_back();
    }
    // Rest placements only: when the robot itself is the turning base, its present turn must not
    // be in the chain, as baseJointAngle looks for the absolute angle.
    for (GraphObject* o : robotLine)
        robotFrame = robotFrame.mult(o->getRestTransform());
    // For a pickup, only movable objects count with their present animation and the others stand
    // at rest; otherwise each object counts as it stands now.
    for (GraphObject* o : stationLine)
        stationFrame = stationFrame.mult(!pickup || o->isKindOf(MovableObject::myClass)
                                             ? currentPlacement(*o)
                                             : o->getRestTransform());
}

// The frame of a place or unit, carried up to stopAt but without stopAt's own placement, which the
// callers' chains hold separately.
Matrix4d RobotMotion::placementFrame(GraphObject& stopAt, GraphObject& holdingObject,
                                     AnimationData& place, std::optional<double> position,
                                     GraphObject* unit) {
    Matrix4d frame;
    // A given position wins over the unit. With neither, the start of the place is used, yet the
    // holders above it still count with their present animation.
    if (position || !unit)
        place.placeAtFraction(frame, position.value_or(0), AnimationScaling{});
    else
        frame = currentPlacement(*unit);
    for (GraphObject* o = &holdingObject; o && o != &stopAt && !o->coreObject(); o = o->parent())
        frame = frame.mult(position ? o->getRestTransform() : currentPlacement(*o));
    return frame;
}

bool RobotMotion::animatePickOrCarry(GraphObject* currentStation, GraphObject& station,
                                     GraphObject* unit, int placeIndex, int placeType,
                                     std::uint64_t placeId, std::optional<double> placePosition,
                                     double blockedAngle, double startTime, double duration) {
    GraphObject* holder = robot_.resolveAnimationObject();
    AnimationData* holdPlace = holdingPlace(*holder, placeIndex);
    if (!holdPlace)
        return false;
    const Robot::ArmStructure arm = robot_.analyseArm(holder);
    GraphObject* stationHolder = station.resolveAnimationObject();
    MatTokenTransformation selector;
    selector.selectorKind = static_cast<std::uint8_t>(placeType);
    selector.selector = placeId;
    AnimationData* stationPlace = selectUnitAnimation(stationHolder, selector);
    if (!stationPlace)
        return false;
    // The checks above come before this, so a missing place returns false with the old links still
    // usable.
    clearJoints();
    RobotChains chains;
    Matrix4d robotFrame;
    Matrix4d stationFrame;
    // No place position means a pickup; a given one means the unit is being set down.
    buildRobotStationChains(station, !placePosition, robotFrame, stationFrame);
    const Matrix4d target =
        placementFrame(station, *stationHolder, *stationPlace, placePosition, unit);
    const int n = arm.jointCount;
    GraphObject& lastJoint = n > 0 ? *arm.parts[std::size_t(n - 1)] : robot_;
    // The fixed position 0.0 makes this the start of the holding place with its holders at rest,
    // whatever the unit shows now.
    const Matrix4d holding = placementFrame(lastJoint, *holder, *holdPlace, 0.0, unit);
    std::array<GraphObject*, Robot::maxArmLevels> joints{};
    for (int k = 0; k < n; ++k)
        joints[std::size_t(k)] = arm.parts[std::size_t(k)];
    const auto rest = [&](int level) {
        return arm.parts[std::size_t(level - 1)]->getRestTransform();
    };
    chains.station = {stationFrame, target};
    if (n == 0 || n == 1) {
        StationaryObject& turning = n == 0 ? robot_ : *arm.parts[0];
        chains.robot = n == 0 ? std::vector<Matrix4d>{robotFrame, holding}
                              : std::vector<Matrix4d>{robotFrame, rest(1), holding};
        linkJoint(turning);
        const double current = currentAngle(turning, startTime, robotVerticalAxis);
        // The turning frame comes just before the holding frame: without joints these are -1 and
        // -2, with one joint -2 and -3. The target is frame 2, after both station entries.
        const double angle = baseJointAngle(chains, -1 - n, -2 - n, 2, current, blockedAngle);
        replaceTurn(turning, robotVerticalAxis, current, angle, duration);
        return true;
    }
    // Two joints have no solver. The links are already cleared here, but no queue has been
    // touched.
    if (n < 3)
        return false;
    for (int k = 0; k < n; ++k)
        linkJoint(*arm.parts[std::size_t(k)]);
    RobotArmAngles angles{currentAngle(*joints[0], startTime, robotVerticalAxis),
                          currentAngle(*joints[1], startTime, robotPitchAxis),
                          currentAngle(*joints[2], startTime, robotPitchAxis)};
    RobotWristTurn wrist;
    if (n == 4)
        selfRotationAt(*joints[3], startTime, wrist.axis, wrist.angle);
    // The solver moves `wrist` on at each path point, while the wrist's turns are appended at the
    // end and need the angle it started from.
    const RobotWristTurn wristAtStart = wrist;
    const double wristNow = n == 5 ? currentAngle(*joints[3], startTime, robotPitchAxis) : 0;
    const double handNow = n == 5 ? currentAngle(*joints[4], startTime, robotVerticalAxis) : 0;
    for (int k = 0; k < n; ++k)
        clearSelfAnimations(*joints[std::size_t(k)]);
    const std::span<GraphObject* const> moving(joints.data(), std::size_t(n));
    // Leads from the target back to the last joint: if holding × joint frame is to equal the
    // target, the joint frame is the inverse holding × target.
    const Matrix4d inverseHolding = invertedFrame(holding);
    // The holding frame with the current angles, in the robot's frame: where a path starts.
    std::vector<Matrix4d> atStart;
    if (n == 3) {
        // The identities at 2 and 5 hold the places after the base's and the elbow's rest
        // transforms. The robot frame is absent from atStart, because path points are measured in
        // the robot's own frame.
        chains.robot = {robotFrame, rest(1), Matrix4d(), rest(2), rest(3), Matrix4d(), holding};
        atStart = {rest(1), turnAbout(robotVerticalAxis, angles.base),
                   rest(2), turnAbout(robotPitchAxis, angles.shoulder),
                   rest(3), turnAbout(robotPitchAxis, angles.elbow),
                   holding};
    } else if (n == 4) {
        // Identities follow the first three rest transforms, but not the fourth: the wrist's turn
        // is found by matching whole frames against the extended station chain.
        chains.robot = {robotFrame, rest(1),    Matrix4d(), rest(2), Matrix4d(),
                        rest(3),    Matrix4d(), rest(4),    holding};
        chains.station.push_back(inverseHolding);
        atStart = {rest(1), turnAbout(robotVerticalAxis, angles.base),
                   rest(2), turnAbout(robotPitchAxis, angles.shoulder),
                   rest(3), turnAbout(robotPitchAxis, angles.elbow),
                   rest(4), turnAbout(wrist.axis, wrist.angle),
                   holding};
    } else {
        chains.robot = {robotFrame, rest(1), Matrix4d(), rest(2), Matrix4d(), rest(3),
                        Matrix4d(), rest(4), Matrix4d(), rest(5), holding};
        chains.station.push_back(inverseHolding);
        // For five joints the way back goes one step further, over the hand's rest placement to
        // the wrist.
        chains.station.push_back(invertedFrame(rest(5)));
        atStart = {rest(1), turnAbout(robotVerticalAxis, angles.base),
                   rest(2), turnAbout(robotPitchAxis, angles.shoulder),
                   rest(3), turnAbout(robotPitchAxis, angles.elbow),
                   rest(4), turnAbout(robotPitchAxis, wristNow),
                   rest(5), turnAbout(robotVerticalAxis, handNow),
                   holding};
    }
    std::vector<RobotWristTurn> wristRecords;
    RobotWristAndHand wristAndHand;
    // One call per path point and one for the final target. For four joints each call adds one
    // wrist record, while for five the wrist and hand result is overwritten, so the final target's
    // values remain.
    const auto solve = [&](double segment, bool threePhase, bool final) {
        if (n == 3) {
            solveThreeJointArm(chains, moving, blockedAngle, angles, segment, threePhase, final);
        } else if (n == 4) {
            RobotWristTurn change;
            solveFourJointArm(chains, moving, blockedAngle, angles, wrist, segment, change,
                              threePhase, final);
            wristRecords.push_back(change);
        } else {
            solveFiveJointArm(chains, moving, blockedAngle, angles, segment, wristAndHand,
                              threePhase, final);
        }
    };
    double remaining = duration;
    bool reversed = false;
    // An instant motion skips the path and goes straight to the target.
    if (const ArmPath* path = duration >= shortestMotion
                                  ? findArmPath(currentStation, &station, reversed)
                                  : nullptr) {
        const DCoordinate3d start = frameOrigin(composedChain(atStart));
        // The target goes out to the common frame and from there into the robot's, to be measured
        // with the path points.
        const DCoordinate3d end =
            frameOrigin(target.mult(stationFrame).mult(invertedFrame(robotFrame)));
        remaining = followArmPath(*path, reversed, start, end, robotFrame, chains, duration,
                                  [&](double segment) { solve(segment, false, false); });
    }
    // Three phases only if no time went to a path: with 1.5 of 2 seconds spent on points, the
    // remaining 0.5 is a plain move.
    solve(remaining, std::abs(remaining - duration) < shortestMotion && duration >= shortestMotion,
          true);
    if (n == 4)
        appendWristTurns(*joints[3], wristAtStart, wristRecords, duration);
    if (n == 5) {
        // Wrist and hand make one turn each over the full duration, path included, instead of
        // stopping at the points.
        appendJointTurn(*joints[3], robotPitchAxis, wristNow, wristAndHand.wrist, duration);
        appendJointTurn(*joints[4], robotVerticalAxis, handNow, wristAndHand.hand, duration);
    }
    for (GraphObject* joint : moving)
        playSelfAnimations(*joint);
    return true;
}

const ArmPath* RobotMotion::findArmPath(GraphObject* from, GraphObject* to, bool& reversed) const {
    GraphObject* container = robot_.parent();
    if (!container || !container->coreObject())
        return nullptr;
    // A name denotes the object it leads to from the robot's container; none or empty denotes
    // no object.
    const auto denotes = [container](const std::optional<std::string>& name,
                                     const GraphObject* object) {
        // An absent object matches only a missing or empty name, and such a name matches nothing
        // else.
        if (!name || name->empty())
            return object == nullptr;
        return object && container->findByPath(name->c_str()) == object;
    };
    // The paths are searched forwards in full before any is tried backwards, so a forward match
    // wins even if a reverse one stands earlier in the list. `reversed` is written only on a
    // match.
    for (const bool backwards : {false, true})
        for (const ArmPath& path : robot_.armAnimations().value())
            if (!path.points.empty() && denotes(path.fromName, backwards ? to : from) &&
                denotes(path.toName, backwards ? from : to)) {
                reversed = backwards;
                return &path;
            }
    return nullptr;
}

// Spreads the duration over the legs by their length and answers the time left for the last leg,
// which the caller must append. Legs of 1, 2 and 1 with a duration of 8 give a factor of 2: the
// points get 2 and 4, and 2 is returned.
double RobotMotion::followArmPath(const ArmPath& path, bool reversed, const DCoordinate3d& start,
                                  const DCoordinate3d& end, const Matrix4d& robotFrame,
                                  RobotChains& chains, double duration,
                                  const std::function<void(double)>& solvePoint) {
    std::vector<double> totals;
    double total = 0;
    DCoordinate3d previous = start;
    path.forEachPoint(reversed, [&](const DCoordinate3d& point) {
        total += pointDistance(previous, point);
        totals.push_back(total);
        previous = point;
    });
    const double lastPointTotal = total;
    total += pointDistance(previous, end);
    // Avoids dividing by zero. No point is solved, the chains stay untouched and the caller keeps
    // the whole duration.
    if (total < shortestMotion)
        return duration;
    const double factor = duration / total;
    const Matrix4d stationFrame = chains.station[0];
    const Matrix4d target = chains.station[1];
    // Path points lie in the robot's frame, so its frame stands in for the station's. Entries
    // after the second stay in place and apply to the points as well.
    chains.station[0] = robotFrame;
    std::size_t index = 0;
    double before = 0;
    path.forEachPoint(reversed, [&](const DCoordinate3d& point) {
        chains.station[1] = pathPointFrame(point);
        // Both passes visit the points in the same direction, so `index` finds the running length
        // of the same point.
        solvePoint((totals[index] - before) * factor);
        before = totals[index++];
    });
    // Restored so that the caller's final solve sees the real target again.
    chains.station[0] = stationFrame;
    chains.station[1] = target;
    return (total - lastPointTotal) * factor;
}

void RobotMotion::appendWristTurns(GraphObject& wrist, const RobotWristTurn& current,
                                   const std::vector<RobotWristTurn>& records, double duration) {
    // A null axis in the last record means the final target is out of reach; the wrist then turns
    // back to 0, whatever the earlier points gave.
    if (records.empty() || squaredAxisLength(records.back().axis) < 1e-12) {
        appendJointTurn(wrist, current.axis, current.angle, 0, duration);
        return;
    }
    // A turn from the present angle to itself keeps the starting pose in the queue, while the
    // change appended below begins at 0.
    if (std::abs(current.angle) >= shortestMotion)
        appendJointTurn(wrist, current.axis, current.angle, current.angle, duration);
    // Each record is the change from one point's wrist turn to the next: their product carries
    // the current turn into the final one.
    Matrix4d product;
    // A point out of reach left a null axis, which describes no turn, so it is passed over; the
    // next record starts from the last turn reached.
    for (const RobotWristTurn& record : records)
        if (squaredAxisLength(record.axis) >= 1e-12)
            product = product.mult(turnAbout(record.axis, record.angle));
    RobotWristTurn change;
    // A product without a usable axis becomes a zero turn about a valid one, so the queue still
    // gets an entry of the full duration.
    if (!getMatrixAxisAngle(product, change.axis, change.angle) || change.angle == 0)
        change = {robotVerticalAxis, 0};
    appendJointTurn(wrist, change.axis, 0, change.angle, duration);
}
