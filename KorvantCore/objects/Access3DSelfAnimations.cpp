#include "KorvantCore/objects/Access3DSelfAnimations.h"

#include "KorvantCore/api/Vantrix3dAPI.h"
#include "KorvantCore/registry/MemberDescriptor.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/MemberRow.h"
#include "KorvantCore/registry/MemberRows.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"

XQHRuntimeClass Access3DSelfAnimations::myXQHRuntimeClass = {
    &Access3DCSAnimations::myXQHRuntimeClass, 0, 0, "Access3DSelfAnimations",
    sizeof(Access3DSelfAnimations)};

namespace Access3DSelfAnimationsMember {
enum Id : std::int32_t {
    startNextAnimationBlock = 213,
};
using namespace MemberRows;

// clang-format off
constinit const MemberRow rows[] = {
    member(startNextAnimationBlock, "startNextAnimationBlock", english, dtVoid).method().in(category3D),
    member(startNextAnimationBlock, "starteNächstenAnimationsblock", german, dtVoid).method().in(category3D),
    endOfRows(Access3DSelfAnimations::members),
};
// clang-format on

} // namespace Access3DSelfAnimationsMember

constinit MemberTable Access3DSelfAnimations::members("Access3DSelfAnimations",
                                                      Access3DSelfAnimationsMember::rows);

Access3DSelfAnimations::Access3DSelfAnimations(NwObj* target)
    : Access3DCSAnimations(target, Vantrix3dAPI::selfAnimations, "SelfAnimations") {}

Access3DSelfAnimations* Access3DSelfAnimations::of(NwObj* target) {
    return new Access3DSelfAnimations(target);
}

const XQHRuntimeClass* Access3DSelfAnimations::getClass() const {
    return &myXQHRuntimeClass;
}

bool Access3DSelfAnimations::accessOwn(MemberAccess& request, GraphObject& object,
                                       Vantrix3dAPI& engine) {
    if (Access3DCSAnimations::accessOwn(request, object, engine))
        return true;
    const MemberRow* row = members.find(request.name);
    if (!row) {
        request.result->setUnknownMemberError(request);
        return true;
    }
    if (MemberDescriptor::checkArguments(*row, request) &&
        !engine.startNextSelfAnimationBlock(&object))
        request.result->setErrorId(emptyBlockMessage);
    return true;
}

bool Access3DSelfAnimations::accessOfAnimation(const std::string& name, MemberAccess& request,
                                               GraphObject& object, Vantrix3dAPI& engine) {
    if (!Access3DCSAnimations::accessOfAnimation(name, request, object, engine))
        request.result->setUnknownMemberError(request);
    return true;
}

int Access3DSelfAnimations::memberKind(const ZYQ_TableStringEntry* name) {
    return memberKindIn(
        name, {&Access3DCSAnimations::members, &Access3DAnimationsBase::members, &members});
}

std::unique_ptr<MemberList> Access3DSelfAnimations::memberTable() {
    std::unique_ptr<MemberList> list = Access3DCSAnimations::memberTable();
    std::unique_ptr<MemberList> own = members.collectVisibleMembers();
    list->mergeAndFree(own);
    return list;
}
