// The own animations of an object, as "_3D.SelfAnimations" gives them: played in blocks, each
// block's animations together and the blocks one after the other.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/objects/Access3DCSAnimations.h"

class KORVANT_CORE_API Access3DSelfAnimations : public Access3DCSAnimations {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }
    static MemberTable members;

    static constexpr std::uint32_t emptyBlockMessage = 8654;

    // Not yet counted by any value.
    static Access3DSelfAnimations* of(NwObj* target);

    const XQHRuntimeClass* getClass() const override;
    int memberKind(const ZYQ_TableStringEntry* name) override;
    std::unique_ptr<MemberList> memberTable() override;

protected:
    bool accessOwn(MemberAccess& request, GraphObject& object, Vantrix3dAPI& engine) override;
    bool accessOfAnimation(const std::string& name, MemberAccess& request, GraphObject& object,
                           Vantrix3dAPI& engine) override;

private:
    explicit Access3DSelfAnimations(NwObj* target);
};
