// The geometry of robot arms: joint angles found analytically on two chains of transforms that
// meet in a common frame (the robot's, from the robot frame down its arm parts to the holding
// frame; the station's, down to the frame the arm must reach), and appended as timed joint turns
// to the joints' own animations. Points are row vectors; the first k entries of a chain,
// composed as entry k-1 × … × entry 0, carry points of the frame reached after entry k into the
// common frame. Frame -k is reached after k entries of the robot chain, +k after k of the
// station chain, 0 is the common frame. Angles in radians; the base and hand turn about
// (0, 0, -1), shoulder, elbow and the five-joint wrist about (0, 1, 0).
#pragma once

#include "Korvant3D/Korvant3DExport.h"
#include "Korvant3D/scene/VectorOperations.h"

#include <span>
#include <vector>

class GraphObject;

inline constexpr DCoordinate3d robotVerticalAxis{0, 0, -1};
inline constexpr DCoordinate3d robotPitchAxis{0, 1, 0};

// The remainder by 2 pi, brought into [-pi, pi].
KORVANT_3D_API double wrapAngle(double angle);
// The angle of the vector (a, b); pi for a null vector.
KORVANT_3D_API double directionAngle(double a, double b);
// The target taken the shorter way from the current angle, unless that passes the blocked angle
// (none when negative): then the other way round.
KORVANT_3D_API void normaliseTargetAngle(double current, double blockedAngle, double& target);
// The angle between the arm vectors u and f that puts their far end at the distance of w: 0
// when folded or degenerate, pi when stretched; negated when f points to negative x.
KORVANT_3D_API double triangleJointAngle(const DCoordinate3d& u, const DCoordinate3d& f,
                                         const DCoordinate3d& w);

class KORVANT_3D_API RobotChains {
public:
    std::vector<Matrix4d> robot;
    std::vector<Matrix4d> station;

    int holdingFrame() const { return -static_cast<int>(robot.size()); }
    int targetFrame() const { return static_cast<int>(station.size()); }
    // The frame's entries composed: points of the frame into the common frame.
    Matrix4d frameMatrix(int frame) const;
    // The origin of frame j in frame i.
    DCoordinate3d chainPointPosition(int i, int j) const;
    // Entry `index` of the robot chain becomes the turn about the axis (the identity for 0).
    void setTurn(std::size_t index, const DCoordinate3d& axis, double angle);
};

// The absolute angle that turns the holding frame's origin towards the target's about the
// vertical axis of frame i (its own turn still the identity), normalised against the current.
KORVANT_3D_API double baseJointAngle(const RobotChains& chains, int i, int holding, int target,
                                     double current, double blockedAngle);
// The elbow's turn between the shoulder frame s and the elbow frame e that brings the holding
// point to the target's distance in the arm's plane; `reachable` (when asked) tells whether
// the target lies within the stretched arm.
KORVANT_3D_API double elbowJointAngle(const RobotChains& chains, int s, int e, int holding,
                                      int target, bool* reachable);
// The pitch about frame i's y axis that turns the holding point towards the target.
KORVANT_3D_API double pitchJointAngle(const RobotChains& chains, int i, int holding, int target);

// A turn of the joint appended to its animations; an instant one (duration within 1e-6 of 0)
// starts at its end angle.
KORVANT_3D_API void appendJointTurn(GraphObject& joint, const DCoordinate3d& axis, double from,
                                    double to, double duration);
// About the pitch axis; three-phase: 5 degrees back, the travel, and onto the target, in 3/32,
// 26/32 and 3/32 of the duration, each but the last ending a chain.
KORVANT_3D_API void appendPitchMotion(GraphObject& joint, double from, double to, bool threePhase,
                                      double duration);

// The current angles of an arm while it is solved: base, shoulder, elbow, and for five joints
// the wrist; updated by the solvers on the way to a path point (final false).
struct RobotArmAngles {
    double base = 0;
    double shoulder = 0;
    double elbow = 0;
};
struct RobotWristTurn {
    DCoordinate3d axis{0, 0, -1};
    double angle = 0;
};
// The angles a solver found (before any wrapping of the stored ones).
struct RobotArmSolution {
    double base = 0;
    double shoulder = 0;
    double elbow = 0;
    bool reachable = true;
};

// joints: the arm parts of levels 1 to n. Each appends the base, elbow and shoulder turns over
// the duration; for a path point (final false) they end a chain on each of the three joints
// and the angles move on. The four-joint solver answers the wrist's change from the stored
// wrist turn to the one that reaches the target's frame (a null axis when out of reach; the
// stored turn follows on a path point); the five-joint one the wrist and hand angles (0, 0 when
// out of reach). Wrist and hand turns are not appended.
KORVANT_3D_API RobotArmSolution solveThreeJointArm(RobotChains& chains,
                                                   std::span<GraphObject* const> joints,
                                                   double blockedAngle, RobotArmAngles& angles,
                                                   double duration, bool threePhase, bool final);
KORVANT_3D_API RobotArmSolution solveFourJointArm(RobotChains& chains,
                                                  std::span<GraphObject* const> joints,
                                                  double blockedAngle, RobotArmAngles& angles,
                                                  RobotWristTurn& wristAxis, double duration,
                                                  RobotWristTurn& wristRotation, bool threePhase,
                                                  bool final);
struct RobotWristAndHand {
    double wrist = 0;
    double hand = 0;
};
KORVANT_3D_API RobotArmSolution solveFiveJointArm(RobotChains& chains,
                                                  std::span<GraphObject* const> joints,
                                                  double blockedAngle, RobotArmAngles& angles,
                                                  double duration, RobotWristAndHand& wristAndHand,
                                                  bool threePhase, bool final);

// The target frame of an arm path point: at the point, turned about the vertical by the point's
// direction seen from the robot's vertical axis (not turned on the axis itself).
KORVANT_3D_API Matrix4d pathPointFrame(const DCoordinate3d& point);
