/*
 * Lets a group be used like an object by turning a member request on it into a request on the
 * coupling, with the group's name put in front. It keeps only the link to the coupling and the
 * group's name, so the coupling is looked up on each use.
 */
#include "KorvantCore/comm/PlcemuGroupAccess.h"

#include "KorvantCore/comm/NwPlcemu.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/util/ResMessage.h"

XQHRuntimeClass PlcemuGroupAccess::myXQHRuntimeClass = {
    &TolvaneObjectAccess::myXQHRuntimeClass, 0, 0, "PlcemuGroupAccess", sizeof(PlcemuGroupAccess)};

PlcemuGroupAccess::PlcemuGroupAccess(NwPlcemu& coupling, const ZYQ_TableString& group)
    : TolvaneObjectAccess(&coupling), group_(group) {}

const XQHRuntimeClass* PlcemuGroupAccess::getClass() const {
    return &myXQHRuntimeClass;
}

bool PlcemuGroupAccess::accessMember(MemberAccess& request) {
    auto* coupling = static_cast<NwPlcemu*>(target());
    if (!coupling) {
        request.result->setError(deletedMessage, loadResourceStringUtf8(deletedMessage));
        return true;
    }
    // Moves the path down one level: for group G, the name A with the rest B becomes the name G
    // with the rest "A.B". The string must outlive the forwarded call, which holds a pointer to
    // its text.
    const std::string rest = request.rest
                                 ? std::string(request.name->getText()) + "." + request.rest
                                 : std::string(request.name->getText());
    MemberAccess forwarded = request;
    forwarded.name = group_.getEntry();
    forwarded.rest = rest.c_str();
    if (!coupling->accessGroupItem(forwarded))
        request.result->setUnknownMemberError(request);
    // The request was copied, so the ownership set by the call has to be carried back; the result
    // needs no such step, as both share its pointer.
    request.ownership = forwarded.ownership;
    return true;
}

// Calls the TolvaneObject version by name, passing over any override in TolvaneObjectAccess.
int PlcemuGroupAccess::memberKind(const ZYQ_TableStringEntry* name) {
    return TolvaneObject::memberKind(name);
}

std::unique_ptr<MemberList> PlcemuGroupAccess::memberTable() {
    return TolvaneObject::memberTable();
}

std::optional<std::string> PlcemuGroupAccess::getPath() const {
    const TolvaneObject* coupling = target();
    if (!coupling)
        return std::string(deletedPath);
    return coupling->getPath().value_or("") + "." + group_.getText();
}
