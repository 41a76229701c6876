/*
 * Completes the camera collection: it fixes the animation type and member name for the base
 * classes and ends the search for a member. A name that the base class leaves unhandled becomes
 * the unknown-member error here, for the collection as well as for one of its animations.
 */
#include "KorvantCore/objects/Access3DCameraAnimations.h"

#include "KorvantCore/api/Vantrix3dAPI.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"

XQHRuntimeClass Access3DCameraAnimations::myXQHRuntimeClass = {
    &Access3DCSAnimations::myXQHRuntimeClass, 0, 0, "Access3DCameraAnimations",
    sizeof(Access3DCameraAnimations)};

Access3DCameraAnimations::Access3DCameraAnimations(NwObj* target)
    : Access3DCSAnimations(target, Vantrix3dAPI::cameraAnimations, "CameraAnimations") {}

Access3DCameraAnimations* Access3DCameraAnimations::of(NwObj* target) {
    return new Access3DCameraAnimations(target);
}

const XQHRuntimeClass* Access3DCameraAnimations::getClass() const {
    return &myXQHRuntimeClass;
}

// True in both cases, because the error in the result is already the answer to the request and no
// further step should look for the name.
bool Access3DCameraAnimations::accessOwn(MemberAccess& request, GraphObject& object,
                                         Vantrix3dAPI& engine) {
    if (!Access3DCSAnimations::accessOwn(request, object, engine))
        request.result->setUnknownMemberError(request);
    return true;
}

bool Access3DCameraAnimations::accessOfAnimation(const std::string& name, MemberAccess& request,
                                                 GraphObject& object, Vantrix3dAPI& engine) {
    if (!Access3DCSAnimations::accessOfAnimation(name, request, object, engine))
        request.result->setUnknownMemberError(request);
    return true;
}
