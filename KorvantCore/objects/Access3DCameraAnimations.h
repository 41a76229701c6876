// The camera animations of a frame's 3D view, as "_3D.CameraAnimations" gives them.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/objects/Access3DCSAnimations.h"

class KORVANT_CORE_API Access3DCameraAnimations : public Access3DCSAnimations {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }

    // Not yet counted by any value.
    static Access3DCameraAnimations* of(NwObj* target);

    const XQHRuntimeClass* getClass() const override;

protected:
    // Anything else is unknown.
    bool accessOwn(MemberAccess& request, GraphObject& object, Vantrix3dAPI& engine) override;
    bool accessOfAnimation(const std::string& name, MemberAccess& request, GraphObject& object,
                           Vantrix3dAPI& engine) override;

private:
    explicit Access3DCameraAnimations(NwObj* target);
};
