// A reference to one named animation of a 3D animation collection, as "getAnimation" and an
// animation's name give it: every request on it goes to the collection with the animation's
// name as the member and the requested member following it. It holds the collection while it
// lives; whether the animation still exists is asked at each request.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/objects/TolvaneObjectAccess.h"

#include <optional>
#include <string>

class Access3DAnimationsBase;
class NwObj;

class KORVANT_CORE_API Access3DAnimation : public TolvaneObjectAccess {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }

    // Not yet counted by any value.
    static Access3DAnimation* of(Access3DAnimationsBase& collection, NwObj* target,
                                 std::string name);
    ~Access3DAnimation() override;

    const XQHRuntimeClass* getClass() const override;
    bool accessMember(MemberAccess& request) override;
    int memberKind(const ZYQ_TableStringEntry* name) override;
    std::unique_ptr<MemberList> memberTable() override;
    // The collection's path and the animation's name.
    std::optional<std::string> getPath() const override;

    const std::string& name() const { return name_; }

private:
    Access3DAnimation(Access3DAnimationsBase& collection, NwObj* target, std::string name);

    Access3DAnimationsBase* collection_;
    std::string name_;
};
