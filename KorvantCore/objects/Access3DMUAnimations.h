// The paths along which moving units are animated on an object, as "_3D.MUAnimations" gives
// them: besides the collection's members, the points of the object's unit animation area (the
// one-point paths named "#x#y") are made and found by their indexes, and one path can be
// redirected to another.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/objects/Access3DAnimationsBase.h"

class KORVANT_CORE_API Access3DMUAnimations : public Access3DAnimationsBase {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }
    // The point members of the collection, and the members of one of its paths.
    static MemberTable members;
    static MemberTable animationMembers;

    static constexpr std::uint32_t notRedirectedMessage = 8655;

    // Not yet counted by any value.
    static Access3DMUAnimations* of(NwObj* target);

    const XQHRuntimeClass* getClass() const override;
    int memberKind(const ZYQ_TableStringEntry* name) override;
    std::unique_ptr<MemberList> memberTable() override;
    int animationMemberKind(const ZYQ_TableStringEntry* name) const override;
    std::unique_ptr<MemberList> animationMemberTable() const override;

protected:
    bool accessOwn(MemberAccess& request, GraphObject& object, Vantrix3dAPI& engine) override;
    bool accessOfAnimation(const std::string& name, MemberAccess& request, GraphObject& object,
                           Vantrix3dAPI& engine) override;

private:
    explicit Access3DMUAnimations(NwObj* target);

    void createPoint(MemberAccess& request, GraphObject& object, Vantrix3dAPI& engine);
    void referToPoint(MemberAccess& request, GraphObject& object, Vantrix3dAPI& engine);
};
