#include "Korvant3D/objects/RobotMotion.h"

#include "Korvant3D/animation/SelfAnimations.h"
#include "Korvant3D/objects/Robot.h"
#include "Korvant3D/objects/RobotArmSolver.h"
#include "Korvant3D/scene/KvObject.h"
#include "Korvant3D/scene/NodeTransforms.h"

#include <algorithm>
#include <numbers>

namespace {

constexpr double fullTurnOfJoint = 2 * std::numbers::pi;

// Queued turns, or a turn the node still shows after its queue has run out.
bool isTurned(GraphObject& joint) {
    if (hasSelfAnimations(joint))
        return true;
    KvObject* node = joint.sceneNode();
    return node && !getAnimationTransform(*node).isIdentity();
}

} // namespace

double RobotMotion::currentAngle(GraphObject& joint, double time, const DCoordinate3d& axis) {
    DCoordinate3d turnAxis = axis;
    double angle = 0;
    selfRotationAt(joint, time, turnAxis, angle);
    const double along = turnAxis.x * axis.x + turnAxis.y * axis.y + turnAxis.z * axis.z;
    return along < 0 ? -angle : angle;
}

void RobotMotion::clearJoints() {
    robot_.movingJoints().clear();
}

void RobotMotion::linkJoint(StationaryObject& joint) {
    robot_.movingJoints().push_back(std::make_unique<Robot::JointLink>(&joint));
}

void RobotMotion::dropDeadLinks() {
    auto& links = robot_.movingJoints();
    const auto dead =
        std::find_if(links.begin(), links.end(), [](const auto& link) { return !link->object(); });
    links.erase(dead, links.end());
}

void RobotMotion::replaceTurn(GraphObject& joint, const DCoordinate3d& axis, double from, double to,
                              double duration) {
    clearSelfAnimations(joint);
    appendJointTurn(joint, axis, from, to, duration);
    playSelfAnimations(joint);
}

void RobotMotion::turnBackToZero(GraphObject& joint, double time, double duration) {
    if (!isTurned(joint))
        return;
    DCoordinate3d axis = robotVerticalAxis;
    double angle = 0;
    selfRotationAt(joint, time, axis, angle);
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
    for (int level = arm.depth; level < arm.depth + arm.jointCount - 1; ++level) {
        StationaryObject* part = arm.parts[std::size_t(level)];
        turnBackToZero(*part, time, duration);
        linkJoint(*part);
    }
}

void RobotMotion::park(double parkAngle, double blockedAngle, double time, double duration) {
    dropDeadLinks();
    auto& links = robot_.movingJoints();
    if (links.empty())
        return;
    StationaryObject& first = *links.front()->object();
    double from = currentAngle(first, time, robotVerticalAxis);
    double to = parkAngle;
    if (parkAngle - from > std::numbers::pi)
        to = parkAngle - fullTurnOfJoint;
    else if (parkAngle - from < -std::numbers::pi)
        to = parkAngle + fullTurnOfJoint;
    if (to > std::numbers::pi) {
        from -= fullTurnOfJoint;
        to -= fullTurnOfJoint;
    }
    normaliseTargetAngle(to, blockedAngle, from);
    replaceTurn(first, robotVerticalAxis, from, to, duration);
    for (std::size_t k = 1; k < links.size(); ++k)
        turnBackToZero(*links[k]->object(), time, duration);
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
