/*
 * Carries out two assignments: assignPath stores a value into a member's method path, and
 * assignNamed builds a request for a member given by name, passes it to the object and reads any
 * refusal back from the result.
 */
#include "KorvantCore/script/MemberAccess.h"

#include "KorvantCore/objects/TolvaneObject.h"
#include "KorvantCore/registry/ZYQ_TableString.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/util/PathVar.h"

void MemberAccess::assignPath(MemberAccess& request, PathVar*& pathHolder, bool& ownsPath) {
    const TransientObject& value = *request.assigned;
    // Void and the empty text both clear the member: an owned path is destroyed, a shared one
    // merely let go.
    bool clears = value.getKind() == TransientObject::kindVoid ||
                  (value.getKind() == TransientObject::kindString && !*value.getString());
    if (clears) {
        if (ownsPath)
            PathVar::destroy(pathHolder);
        pathHolder = nullptr;
        ownsPath = false;
        return;
    }
    // The value is converted into a local first, so a refused one never reaches the member's path.
    PathVar stored;
    bool accepted = value.storeInPathVar(stored);
    // A member that shares its path takes its own before anything is stored, or refused.
    if (!ownsPath && (pathHolder || accepted)) {
        // A refused value creates no path where there was none.
        pathHolder = pathHolder ? PathVar::createCopy(*pathHolder) : PathVar::create();
        ownsPath = true;
    }
    if (!accepted) {
        request.result->setIncompatibleAssignError();
        return;
    }
    *pathHolder = stored;
}

const char* MemberAccess::assignNamed(TolvaneObject& object, const char* name,
                                      const TransientObject& value, TransientObject& result) {
    const ZYQ_TableString member(name);
    MemberAccess request;
    request.mode = assignment;
    request.result = &result;
    request.assigned = &value;
    request.name = member.getEntry();
    object.accessMember(request);
    const char* refusal = result.getErrorText();
    return refusal && *refusal ? refusal : nullptr;
}
