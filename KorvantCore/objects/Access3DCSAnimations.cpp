/*
 * Turns requests of the method language for an animation collection into calls of the 3D engine. A
 * request names either a member of the collection, handled by accessOwn, or a member of one of its
 * animations, handled by accessOfAnimation. Both look the name up in a table of their own, have
 * the arguments checked against the row found and then choose by the row's id. Each engine call is
 * told through type(), or through the choice of function in schedule, whether the camera or the
 * object itself is meant. The playing forms share one order of steps: reset, schedule, play.
 */
#include "KorvantCore/objects/Access3DCSAnimations.h"

#include "KorvantCore/api/Vantrix3dAPI.h"
#include "KorvantCore/graphics/DCoordinate3d.h"
#include "KorvantCore/registry/MemberDescriptor.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/MemberRow.h"
#include "KorvantCore/registry/MemberRows.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/util/MsgArg.h"

#include <cmath>

// The first entry links this record to the one of the base class, so the records form the same
// chain as the classes; a class derived from this one has to name this record in turn.
XQHRuntimeClass Access3DCSAnimations::myXQHRuntimeClass = {
    &Access3DAnimationsBase::myXQHRuntimeClass, 0, 0, "Access3DCSAnimations",
    sizeof(Access3DCSAnimations)};

namespace Access3DCSAnimationsMember {
// The ids join the rows below to the code that acts on them. Rows with the same id are spellings
// of one member, so an English, a German and an outdated name all reach the same case. The name
// "play" stands in both tables, as 202 for the collection and as 222 for one animation, and the
// table searched decides which is meant.
enum Id : std::int32_t {
    playAnimations = 202,
    pauseAnimations = 203,
    resetAnimations = 204,
    deleteNextAnimationBlock = 205,
    deleteAllAnimationBlocks = 206,
    estimatedBlockAnimationTime = 207,
    estimatedTotalAnimationTime = 208,
    scheduleRotation = 209,
    scheduleTranslation = 210,
    playRotation = 211,
    playTranslation = 212,
    getAnimation = 214,
    scheduleAnimation = 221,
    playAnimation = 222,
};
using namespace MemberRows;

// clang-format off
constinit const MemberRow rows[] = {
    member(playAnimations, "play", english, dtVoid).method().in(category3D),
    member(playAnimations, "abspielen", german, dtVoid).method().in(category3D),
    member(playAnimations, "playAnimation", outdated, dtVoid).method().in(category3D).help("play"),
    member(playAnimations, "spieleAnimationAb", outdated, dtVoid).method().in(category3D).help("abspielen"),
    member(pauseAnimations, "Pause", english, dtVoid).method().in(category3D),
    member(pauseAnimations, "pausieren", german, dtVoid).method().in(category3D),
    member(pauseAnimations, "pauseAnimation", outdated, dtVoid).method().in(category3D).help("Pause"),
    member(pauseAnimations, "pausiereAnimation", outdated, dtVoid).method().in(category3D).help("pausieren"),
    member(resetAnimations, "reset", english, dtVoid).method().in(category3D),
    member(resetAnimations, "zurücksetzen", german, dtVoid).method().in(category3D),
    member(resetAnimations, "resetAnimation", outdated, dtVoid).method().in(category3D).help("reset"),
    member(resetAnimations, "setzeAnimationZurück", outdated, dtVoid).method().in(category3D).help("zurücksetzen"),
    member(deleteNextAnimationBlock, "deleteNextAnimationBlock", english, dtVoid).method().in(category3D),
    member(deleteNextAnimationBlock, "löscheNächstenAnimationsblock", german, dtVoid).method().in(category3D),
    member(deleteAllAnimationBlocks, "deleteAllAnimationBlocks", english, dtVoid).method().in(category3D),
    member(deleteAllAnimationBlocks, "löscheAlleAnimationsblöcke", german, dtVoid).method().in(category3D),
    member(estimatedBlockAnimationTime, "EstimatedBlockAnimationTime", english, dtTime).expert().in(category3D),
    member(estimatedBlockAnimationTime, "VoraussichtlicheBlockanimationszeit", german, dtTime).expert().in(category3D),
    member(estimatedTotalAnimationTime, "EstimatedTotalAnimationTime", english, dtTime).expert().in(category3D),
    member(estimatedTotalAnimationTime, "VoraussichtlicheGesamtanimationszeit", german, dtTime).expert().in(category3D),
    member(scheduleRotation, "scheduleRotation", english, dtVoid).method().expert().in(category3D).args({dtReal, dtReal, dtReal}, 3).help("StartRotationAngle:real, TargetRotationAngle:real, AngleVelocity:real"),
    member(scheduleRotation, "planeDrehungEin", german, dtVoid).method().expert().in(category3D).args({dtReal, dtReal, dtReal}, 3).help("StartRotationAngle:real, TargetRotationAngle:real, AngleVelocity:real"),
    member(scheduleRotation, "planeDrehungsEin", outdated, dtVoid).method().expert().in(category3D).args({dtReal, dtReal, dtReal}, 3).help("planeDrehungEin"),
    member(scheduleTranslation, "scheduleTranslation", english, dtVoid).method().expert().in(category3D).args({dtArray, dtArray, dtSpeed}, 3).help("StartTranslation:length[3], TargetTranslation:length[3], Velocity:speed"),
    member(scheduleTranslation, "planeVerschiebungEin", german, dtVoid).method().expert().in(category3D).args({dtArray, dtArray, dtSpeed}, 3).help("StartTranslation:length[3], TargetTranslation:length[3], Velocity:speed"),
    member(playRotation, "playRotation", english, dtTime).method().expert().in(category3D).args({dtReal, dtReal, dtReal}, 3).help("StartRotationAngle:real, TargetRotationAngle:real, AngleVelocity:real"),
    member(playRotation, "spieleDrehungAb", german, dtTime).method().expert().in(category3D).args({dtReal, dtReal, dtReal}, 3).help("StartRotationAngle:real, TargetRotationAngle:real, AngleVelocity:real"),
    member(playTranslation, "playTranslation", english, dtTime).method().expert().in(category3D).args({dtArray, dtArray, dtSpeed}, 3).help("StartTranslation:length[3], TargetTranslation:length[3], Velocity:speed"),
    member(playTranslation, "spieleVerschiebungAb", german, dtTime).method().expert().in(category3D).args({dtArray, dtArray, dtSpeed}, 3).help("StartTranslation:length[3], TargetTranslation:length[3], Velocity:speed"),
    member(getAnimation, "getAnimation", english, dtAny).in(category3D).args({dtAny}, 1).help("Name/Index:string/integer"),
    member(getAnimation, "holeAnimation", german, dtAny).in(category3D).args({dtAny}, 1).help("Name/Index:string/integer"),
    endOfRows(Access3DCSAnimations::members),
};

// Searched apart from the collection's rows, since "play" occurs in both: here it gives back a
// time, there it gives nothing. The count of -1 stands for at most one argument, which may be left
// out, so the code behind these rows has to cope with a call that has none.
constinit const MemberRow animationRows[] = {
    member(scheduleAnimation, "schedule", english, dtVoid).method().in(category3D).args({dtBoolean}, -1).help("[Backwards:boolean]"),
    member(scheduleAnimation, "einplanen", german, dtVoid).method().in(category3D).args({dtBoolean}, -1).help("[Backwards:boolean]"),
    member(playAnimation, "play", english, dtTime).method().in(category3D).args({dtBoolean}, -1).help("[Backwards:boolean]"),
    member(playAnimation, "abspielen", german, dtTime).method().in(category3D).args({dtBoolean}, -1).help("[Backwards:boolean]"),
    endOfRows(Access3DCSAnimations::animationMembers),
};
// clang-format on

} // namespace Access3DCSAnimationsMember

// Initialised as a constant, so the table is ready before any dynamic initialiser of the program
// runs. The end row of the array names this same table, so a row array and its table have to be
// changed together.
constinit MemberTable Access3DCSAnimations::members("Access3DCSAnimations",
                                                    Access3DCSAnimationsMember::rows);
constinit MemberTable
    Access3DCSAnimations::animationMembers("Access3DCSAnimations.animation",
                                           Access3DCSAnimationsMember::animationRows);

namespace {

using namespace Access3DCSAnimationsMember;
using T = TransientObject;

// The argument may be left out, and then the animation runs forwards. The array and the count are
// tested before the first element is read, because a call without arguments may come with no array
// at all.
bool backwardsIn(const MemberAccess& request) {
    return request.arguments && request.argumentCount > 0 && request.arguments[0]->getBoolean();
}

} // namespace

const XQHRuntimeClass* Access3DCSAnimations::getClass() const {
    return &myXQHRuntimeClass;
}

// The engine has one function for camera animations and one for the object's own, and a type other
// than cameraAnimations goes to the second. The duration comes from the engine: "schedule" drops
// it, "play" gives it to the caller.
double Access3DCSAnimations::schedule(const std::string& name, bool backwards, GraphObject& object,
                                      Vantrix3dAPI& engine) {
    return type() == Vantrix3dAPI::cameraAnimations
               ? engine.scheduleCameraAnimation(&object, name.c_str(), backwards)
               : engine.scheduleSelfAnimation(&object, name.c_str(), backwards);
}

// False says that the name has no row here, which lets a derived class answer the request or
// report the name as unknown. Arguments that fail their check give true instead, so that the
// derived class does not put its unknown-member error over that outcome.
bool Access3DCSAnimations::accessOfAnimation(const std::string& name, MemberAccess& request,
                                             GraphObject& object, Vantrix3dAPI& engine) {
    const MemberRow* row = animationMembers.find(request.name);
    if (!row)
        return false;
    if (!MemberDescriptor::checkArguments(*row, request))
        return true;
    if (row->id == scheduleAnimation) {
        schedule(name, backwardsIn(request), object, engine);
        return true;
    }
    // The reset has to come before the scheduling, or it would also hit the animation that was
    // just queued. The duration goes into the result before playing starts, and playAnimations has
    // no say in it.
    engine.resetAnimations(&object, type());
    request.result->setTime(schedule(name, backwardsIn(request), object, engine));
    engine.playAnimations(&object, type());
    return true;
}

// One body serves four members: the id chooses between rotation and translation, and between
// queueing alone and playing at once with the time as result. Three arguments are read without a
// look at their count, so it may be called only after checkArguments has passed, as accessOwn
// does.
void Access3DCSAnimations::scheduleMotion(std::int32_t id, MemberAccess& request,
                                          GraphObject& object, Vantrix3dAPI& engine) {
    T& result = *request.result;
    const double velocity = request.arguments[2]->numericValue();
    // The negated comparison refuses NaN along with zero and negative values, which matters
    // because the velocity is a divisor further down. The message counts arguments from 1, so
    // index 2 is reported as 3. As the test stands before the reset, a refused velocity leaves the
    // engine's animations as they were.
    if (!(velocity > 0)) {
        result.setErrorIdArg(argumentOutOfRangeMessage, MsgArg::fromInt(3));
        return;
    }
    const bool playing = id == playRotation || id == playTranslation;
    double distance = 0;
    if (playing)
        engine.resetAnimations(&object, type());
    if (id == scheduleRotation || id == playRotation) {
        const double start = request.arguments[0]->numericValue();
        const double target = request.arguments[1]->numericValue();
        // The direction of the turn does not count for the time: from 90 to 30 is a distance of
        // 60, which at a velocity of 20 gives a time of 3.
        distance = std::abs(target - start);
        engine.scheduleRotation(&object, type(), start, target, velocity);
    } else {
        double from[3];
        double to[3];
        // The result is handed to getPoint, so no message of its own is set here when a point
        // can't be read. The second point is not read once the first has failed.
        if (!request.arguments[0]->getPoint(from, 3, result) ||
            !request.arguments[1]->getPoint(to, 3, result))
            return;
        // The length of the straight line between the two points: from (0, 0, 0) to (3, 4, 0) it
        // is 5, and a velocity of 2 then gives a time of 2.5.
        distance = std::hypot(to[0] - from[0], to[1] - from[1], to[2] - from[2]);
        engine.scheduleTranslation(&object, type(), {from[0], from[1], from[2]},
                                   {to[0], to[1], to[2]}, velocity);
    }
    if (!playing)
        return;
    engine.playAnimations(&object, type());
    // The time is worked out from the arguments and not asked of the engine. If start and target
    // are the same the distance is 0, and so is the time.
    result.setTime(distance / velocity);
}

// False means that the name was not handled and leaves the request to the derived class, while a
// refusal of arguments or by the engine counts as handled. The row is found by any of its
// spellings, so the switch deals with ids alone.
bool Access3DCSAnimations::accessOwn(MemberAccess& request, GraphObject& object,
                                     Vantrix3dAPI& engine) {
    const MemberRow* row = members.find(request.name);
    if (!row)
        return false;
    if (!MemberDescriptor::checkArguments(*row, request))
        return true;
    T& result = *request.result;
    GraphObject* o = &object;
    switch (row->id) {
    case playAnimations:
        // A false from the engine becomes the message that nothing is scheduled. The two deleting
        // members report the same, whereas a reset has nothing to refuse and leaves the result
        // untouched.
        if (!engine.playAnimations(o, type()))
            result.setErrorId(nothingScheduledMessage);
        return true;
    case pauseAnimations:
        // Pausing is the one call here that needs the present moment, and currentTime() gives it
        // in the time of the target's event controller where there is one. Its refusal has a
        // message of its own, as nothing playing is different from nothing scheduled.
        if (!engine.pauseAnimations(o, type(), currentTime()))
            result.setErrorId(nothingPlayingMessage);
        return true;
    case resetAnimations:
        engine.resetAnimations(o, type());
        return true;
    case deleteNextAnimationBlock:
        if (!engine.deleteNextAnimationBlock(o, type()))
            result.setErrorId(nothingScheduledMessage);
        return true;
    case deleteAllAnimationBlocks:
        if (!engine.deleteAllAnimationBlocks(o, type()))
            result.setErrorId(nothingScheduledMessage);
        return true;
    // Both times come from one engine call; its last argument is true for the total over all
    // blocks and false for the single block.
    case estimatedBlockAnimationTime:
    case estimatedTotalAnimationTime:
        result.setTime(engine.calculateEstimatedAnimationTime(
            o, type(), row->id == estimatedTotalAnimationTime));
        return true;
    case scheduleRotation:
    case scheduleTranslation:
    case playRotation:
    case playTranslation:
        scheduleMotion(row->id, request, object, engine);
        return true;
    case getAnimation:
        // The row demands exactly one argument, so the first element may be read without a test
        // once checkArguments has passed.
        referByNameOrIndex(*request.arguments[0], object, engine, result);
        return true;
    // The rows of this table all have a case above. An id added to the rows without a case would
    // end here and be treated as an unknown member.
    default:
        return false;
    }
}

// The collection's own rows are asked before those of the base class, so a name found in both
// takes its kind from here.
int Access3DCSAnimations::memberKind(const ZYQ_TableStringEntry* name) {
    return memberKindIn(name, {&members, &Access3DAnimationsBase::members});
}

std::unique_ptr<MemberList> Access3DCSAnimations::memberTable() {
    // Behind the collection's own rows.
    return Access3DAnimationsBase::members.collectVisibleMembers(members.collectVisibleMembers());
}

// The order is the reverse of memberKind: the base class answers first, and the rows of this class
// are asked only when it knows no such name.
int Access3DCSAnimations::animationMemberKind(const ZYQ_TableStringEntry* name) const {
    const int kind = Access3DAnimationsBase::animationMemberKind(name);
    return kind != memberNone ? kind : animationMembers.memberKind(name);
}

std::unique_ptr<MemberList> Access3DCSAnimations::animationMemberTable() const {
    return Access3DAnimationsBase::animationMembers.collectVisibleMembers(
        animationMembers.collectVisibleMembers());
}
