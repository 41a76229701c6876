/*
 * Passes member requests on one named animation to the collection it came from, along with the
 * name kept here. Nothing about the animation itself is stored, so the collection's pointer must
 * stay valid for this object's whole life.
 */
#include "KorvantCore/objects/Access3DAnimation.h"

#include "KorvantCore/objects/Access3DAnimationsBase.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/MemberRow.h"

#include <utility>

XQHRuntimeClass Access3DAnimation::myXQHRuntimeClass = {
    &TolvaneObjectAccess::myXQHRuntimeClass, 0, 0, "Access3DAnimation", sizeof(Access3DAnimation)};

Access3DAnimation::Access3DAnimation(Access3DAnimationsBase& collection, NwObj* target,
                                     std::string name)
    : TolvaneObjectAccess(target), collection_(&collection), name_(std::move(name)) {
    // Matched by the one drop in the destructor; without it a collection made for a single
    // expression could go while this reference is still held.
    collection_->addReference();
}

Access3DAnimation* Access3DAnimation::of(Access3DAnimationsBase& collection, NwObj* target,
                                         std::string name) {
    return new Access3DAnimation(collection, target, std::move(name));
}

Access3DAnimation::~Access3DAnimation() {
    collection_->dropReference();
}

const XQHRuntimeClass* Access3DAnimation::getClass() const {
    return &myXQHRuntimeClass;
}

bool Access3DAnimation::accessMember(MemberAccess& request) {
    return collection_->accessAnimation(name_, request);
}

int Access3DAnimation::memberKind(const ZYQ_TableStringEntry* name) {
    // With the target gone the collection is not asked; accessMember needs no such test because
    // the collection answers that case with an error.
    return target() ? collection_->animationMemberKind(name) : memberNone;
}

std::unique_ptr<MemberList> Access3DAnimation::memberTable() {
    return target() ? collection_->animationMemberTable() : std::make_unique<MemberList>();
}

std::optional<std::string> Access3DAnimation::getPath() const {
    if (!target())
        return std::string(deletedPath);
    return collection_->getPath().value_or("") + "." + name_;
}
