// The 3D view as a whole, as the model palette's member "_3D" gives it to the method language:
// the windows, the grid of new windows, the model's curve precision, and helpers that turn
// rotations and make 2D profiles for extrusions.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/objects/Access3D.h"

class KORVANT_CORE_API Access3DViewer : public Access3D {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }
    static MemberTable members;

    // An access value for the palette, not yet counted by any value.
    static Access3DViewer* of(NwObj* palette);

    const XQHRuntimeClass* getClass() const override;
    bool accessMember(MemberAccess& request) override;
    int memberKind(const ZYQ_TableStringEntry* name) override;
    std::unique_ptr<MemberList> memberTable() override;

private:
    explicit Access3DViewer(NwObj* palette);

    void perform(std::int32_t id, MemberAccess& request, Vantrix3dAPI& engine);
};
