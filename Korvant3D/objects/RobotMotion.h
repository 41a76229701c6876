// The motions the core's robot commands: turning the arm's base to an angle, parking, pausing
// and resuming. Each motion replaces the joints' queued turns (cleared, appended, started at the
// context's current time) and the robot's list of moving joints; current angles are read at the
// motion's time, so a later command carries on from where a running one has come.
#pragma once

#include "Korvant3D/Korvant3DExport.h"
#include "Korvant3D/scene/VectorOperations.h"
#include "KorvantCore/graphics/DCoordinate3d.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class AnimationData;
struct ArmPath;
class RobotChains;
struct RobotWristTurn;
class GraphObject;
class Robot;
class StationaryObject;

class KORVANT_3D_API RobotMotion {
public:
    explicit RobotMotion(Robot& robot) : robot_(robot) {}

    // The arm brings its holding place (the holding object's MU path of the index, else
    // "Default") onto the station's place that the place type and identifier select: onto the
    // unit where it is now when picking up (no position), onto the place at the
    // position (a fraction of its length) when carrying. False, nothing changed, when a place is
    // missing.
    // With a duration, the holding point first passes the points of the arm's path from the
    // station the robot is at (its 3D object; null for none) to this one.
    bool animatePickOrCarry(GraphObject* currentStation, GraphObject& station, GraphObject* unit,
                            int placeIndex, int placeType, std::uint64_t placeId,
                            std::optional<double> placePosition, double blockedAngle,
                            double startTime, double duration);

    // The joint that turns the holding object about the vertical goes to the angle (normalised
    // against the blocked angle, none when negative); the joints below it go back to 0.
    void turnToAngle(double angle, double blockedAngle, double time, double duration);
    // The first moving joint turns to the park angle (taking at most half a turn, and the way
    // that avoids the blocked angle), the others back to 0. An arm of three to five joints at a
    // station (its 3D object) with an arm path from there to the default orientation first
    // leads the holding point along the path, the arm coming to rest at its end.
    void park(GraphObject* currentStation, double parkAngle, double blockedAngle, double time,
              double duration);
    // The moving joints' turns hold at the time, or go on from the current time.
    void pauseMotion(double time);
    void resumeMotion();

    // The angle a joint is turned by about the axis at the time (its queued turn, else the turn
    // it shows).
    static double currentAngle(GraphObject& joint, double time, const DCoordinate3d& axis);

private:
    // The robot's and the station's frames in the frame of their nearest common container
    // below the first folder; both the identity when they have none.
    void buildRobotStationChains(GraphObject& station, bool pickup, Matrix4d& robotFrame,
                                 Matrix4d& stationFrame) const;
    // Where the unit sits in stopAt's frame: on the place at the position, else where the
    // unit is now; through the holding object and its parents without core object.
    static Matrix4d placementFrame(GraphObject& stopAt, GraphObject& holdingObject,
                                   AnimationData& place, std::optional<double> position,
                                   GraphObject* unit);
    void clearJoints();
    void linkJoint(StationaryObject& joint);
    // The links from the first whose object is gone on are released.
    void dropDeadLinks();
    // A joint that is turned goes back to 0 the short way over the duration.
    static void turnBackToZero(GraphObject& joint, double time, double duration);
    // The arm's path from the station the robot is at (none: its default orientation) to the
    // station served, or the one the other way round (then `reversed`); null for none with
    // points.
    const ArmPath* findArmPath(GraphObject* from, GraphObject* to, bool& reversed) const;
    // Solves the arm for each point of the path in turn, each taking the share of the duration
    // that its distance from the one before has of the whole way from start to end; answers
    // the duration left for the last stretch (all of it when the way has no length).
    static double followArmPath(const ArmPath& path, bool reversed, const DCoordinate3d& start,
                                const DCoordinate3d& end, const Matrix4d& robotFrame,
                                RobotChains& chains, double duration,
                                const std::function<void(double)>& solvePoint);
    // False, nothing changed, without such a path or when the path has no length.
    bool parkAlongArmPath(GraphObject& currentStation, double parkAngle, double blockedAngle,
                          double time, double duration);
    // The four-joint wrist: from its current turn on by the product of the recorded changes,
    // or back to 0 when the last change is unknown (out of reach).
    static void appendWristTurns(GraphObject& wrist, const RobotWristTurn& current,
                                 const std::vector<RobotWristTurn>& records, double duration);
    static void replaceTurn(GraphObject& joint, const DCoordinate3d& axis, double from, double to,
                            double duration);

    Robot& robot_;
};
