/*
 * Passes calls from methods on to the installed 3D engine, after turning the arguments into names,
 * points and 3D objects. The functions set a void result first and overwrite it with an error only
 * when an argument or object is refused, so a missing engine ends quietly with void. Video
 * recording differs, as it asks for access to the computer before anything else. The engine is
 * looked up afresh in each call that needs it and is not kept between calls.
 */
#include "KorvantCore/methods/View3DBuiltins.h"

#include "KorvantBase/TextConversion.h"
#include "KorvantCore/api/Vantrix3dAPI.h"
#include "KorvantCore/objects/Access3D.h"
#include "KorvantCore/objects/GraphObjectRecord.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/script/Interpreter.h"

#include <cstdint>
#include <string>

namespace {
namespace view3d {

using T = TransientObject;

// "The object was already deleted!", "This object does not have a 3D object."
constexpr std::uint32_t deletedMessage = 8046;
constexpr std::uint32_t no3DObjectMessage = 9448;

void callActivateCameraMark(T& result, BuiltinArguments a) {
    result.setVoid();
    if (Vantrix3dAPI* engine = Vantrix3dAPI::installed())
        engine->selectCameraMark(a[0].getString());
}

void callAnimateCamera(T& result, BuiltinArguments a) {
    result.setVoid();
    if (Vantrix3dAPI* engine = Vantrix3dAPI::installed())
        engine->animateCamera(a[0].getString(), a[1].numericValue());
}

// A void object takes the camera off whatever it rides with.
void callAttachCamera(T& result, BuiltinArguments a) {
    result.setVoid();
    Vantrix3dAPI* engine = Vantrix3dAPI::installed();
    if (!engine)
        return;
    // Stays null for a void argument, and null is what selects detaching below.
    NwObj* object = nullptr;
    a[0].getObjectOrNull(object);
    if (!object) {
        engine->detachCameraInActiveView();
        return;
    }
    // An object without a 3D object is refused without calling the engine, so the camera stays
    // attached to whatever it rode with before.
    if (GraphObject* graphObject = GraphObjectRecord::find(object))
        engine->attachCameraInActiveView(graphObject);
    else
        result.setErrorId(no3DObjectMessage);
}

// Only these kinds are asked for a target; any other, such as a number or a void, ends in the type
// error of viewTarget.
bool isTargetKind(std::uint8_t kind) {
    return kind == T::kindObject || kind == T::kindAccess || kind == T::kindList ||
           kind == T::kindListVar;
}

// The 3D object the fourth argument names; null with the refusal in the result.
GraphObject* viewTarget(const T& argument, Vantrix3dAPI& engine, T& result) {
    TolvaneObject* target =
        isTargetKind(argument.getKind()) ? argument.getTargetInContext() : nullptr;
    // An access to a 3D object is handled apart from a plain object because it can outlive its
    // target and can point at a part inside the object's 3D tree.
    if (target && target->isKindOf(Access3D::Class())) {
        const auto& access = static_cast<const Access3D&>(*target);
        // Tested before the 3D object is looked up, so that a deleted object is reported as
        // deleted and not as lacking a 3D object.
        if (!access.target()) {
            result.setErrorId(deletedMessage);
            return nullptr;
        }
        // An empty index path means the object's own 3D object; otherwise the engine walks down
        // from it to the descendant. A null from either step gives the same message.
        GraphObject* object = access.graphObject();
        if (object && !access.indexPath().empty())
            object = engine.getIndexed3DDescendant(object, access.indexPath());
        if (!object)
            result.setErrorId(no3DObjectMessage);
        return object;
    }
    if (target && target->isKindOf(NwObj::Class())) {
        GraphObject* object = GraphObjectRecord::find(static_cast<NwObj*>(target));
        if (!object)
            result.setErrorId(no3DObjectMessage);
        return object;
    }
    // Argument numbers in messages count from 1, so a[3] is reported as 4.
    result.setArgTypeError(Interpreter::currentFunctionName(), 4, "object");
    return nullptr;
}

// Arguments are checked from left to right, and the engine is called only once all have passed, so
// a refused call leaves the view as it was.
void callConfigureView(T& result, BuiltinArguments a) {
    result.setVoid();
    Vantrix3dAPI* engine = Vantrix3dAPI::installed();
    if (!engine)
        return;
    double eye[3];
    if (!a[0].getPoint(eye, 3, result))
        return;
    // The row declares its arguments as kAny, so the two angles are checked here. Index 1 is
    // reported as argument 2 and index 2 as argument 3.
    for (std::int32_t i = 1; i < 3; ++i)
        if (!T::isNumberKind(a[i].getKind())) {
            result.setArgTypeError(Interpreter::currentFunctionName(), i + 1, "real");
            return;
        }
    GraphObject* target = nullptr;
    // With three arguments the target stays null and the view is set without an object. A fourth
    // argument that is given has to name a 3D object: a void there is an error, not the same as
    // leaving it out.
    if (a.count > 3 && !(target = viewTarget(a[3], *engine, result)))
        return;
    engine->configureView({eye[0], eye[1], eye[2]}, a[1].numericValue(), a[2].numericValue(),
                          target);
}

// The file is checked like any other access to the computer, with or without an engine.
void callRecordVideo(T& result, BuiltinArguments a) {
    if (Interpreter::refuseComputerAccessForBuiltin(result))
        return;
    // Set after the access check, so that it doesn't overwrite what a refusal left in the result.
    result.setVoid();
    // The converted file name is a temporary that lives until the call returns; the pointer handed
    // over is valid no longer than that.
    if (Vantrix3dAPI* engine = Vantrix3dAPI::installed())
        engine->recordVideo(BaseDLL::toUnicodeString(a[0].getString()).c_str());
}

void callPauseVideo(T& result, BuiltinArguments) {
    result.setVoid();
    if (Vantrix3dAPI* engine = Vantrix3dAPI::installed())
        engine->pauseVideo();
}

void callFinishVideo(T& result, BuiltinArguments) {
    result.setVoid();
    if (Vantrix3dAPI* engine = Vantrix3dAPI::installed())
        engine->finishVideo();
}

// The views draw on their own now; the call stays for older methods.
void callBlock3DUpdate(T& result, BuiltinArguments) {
    // The argument is ignored, and the void result lets methods that still call this run on.
    result.setVoid();
}

using namespace BuiltinRows;

// clang-format off
constinit const BuiltinRow<0> noArgumentRows[] = {
    builtin(callPauseVideo, "F3DPauseVideo", both, kVoid).describe("Pauses the video recording of the 3D view."),
    builtin(callFinishVideo, "F3DFinishVideo", both, kVoid).describe("Finishes the video recording of the 3D view and closes its file."),
};
constinit const BuiltinRow<1> oneArgumentRows[] = {
    builtin(callActivateCameraMark, "F3DActivateCameraMark", both, kVoid, {kString}).describe("The active 3D view takes the camera mark of the name."),
    builtin(callAttachCamera, "F3DAttachCamera", unlisted, kVoid, {kObject}).describe("The active 3D view's camera rides with the object's 3D object; void detaches it."),
    builtin(callRecordVideo, "F3DRecordVideo", both, kVoid, {kString}).describe("Records the 3D view as a video into the file, or resumes the recording."),
    builtin(callBlock3DUpdate, "F3DBlock3DUpdate", outdated, kVoid, {kBoolean}).describe("Does nothing; the 3D views draw on their own."),
};
constinit const BuiltinRow<2> twoArgumentRows[] = {
    builtin(callAnimateCamera, "F3DanimateCamera", unlisted, kVoid, {kString, kReal}).describe("The frame the active 3D view shows flies its camera along its camera animation of the name from the time on."),
};
// One entry for each of the up to four arguments, closed by endOfKinds. The kinds are left open
// because callConfigureView does its own checks.
constexpr std::uint8_t configureKinds[] = {kAny, kAny, kAny, kAny, endOfKinds};
// The 3 and 4 are the least and greatest argument counts, which is why callConfigureView tests the
// count before it reads a[3]. Both names lead to the same function, so a change to it applies to
// both.
constinit const BuiltinVarRow varArgumentRows[] = {
    builtinVar(callConfigureView, "F3DconfigureView", english, kVoid, 3, 4, configureKinds).describe("The active 3D view's camera at the point, turned by the two angles in degrees, showing the object when one is given."),
    builtinVar(callConfigureView, "F3DkonfiguriereAnsicht", german, kVoid, 3, 4, configureKinds),
};
// clang-format on

} // namespace view3d
} // namespace

constinit const std::span<const BuiltinRow<0>> View3DBuiltins::rows0{view3d::noArgumentRows};
constinit const std::span<const BuiltinRow<1>> View3DBuiltins::rows1{view3d::oneArgumentRows};
constinit const std::span<const BuiltinRow<2>> View3DBuiltins::rows2{view3d::twoArgumentRows};
constinit const std::span<const BuiltinVarRow> View3DBuiltins::rowsVar{view3d::varArgumentRows};
