// The camera animations of a frame or the own animations of an object, as a collection the
// method language plays: its animations are scheduled into the 3D engine's queue of the object,
// played, paused and reset, and rotations and translations are scheduled or played directly.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/objects/Access3DAnimationsBase.h"

class KORVANT_CORE_API Access3DCSAnimations : public Access3DAnimationsBase {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }
    // The playing members of the collection, and those of one of its animations.
    static MemberTable members;
    static MemberTable animationMembers;

    static constexpr std::uint32_t nothingScheduledMessage = 8652;
    static constexpr std::uint32_t nothingPlayingMessage = 8653;

    const XQHRuntimeClass* getClass() const override;
    int memberKind(const ZYQ_TableStringEntry* name) override;
    std::unique_ptr<MemberList> memberTable() override;
    int animationMemberKind(const ZYQ_TableStringEntry* name) const override;
    std::unique_ptr<MemberList> animationMemberTable() const override;

protected:
    using Access3DAnimationsBase::Access3DAnimationsBase;

    bool accessOwn(MemberAccess& request, GraphObject& object, Vantrix3dAPI& engine) override;
    bool accessOfAnimation(const std::string& name, MemberAccess& request, GraphObject& object,
                           Vantrix3dAPI& engine) override;

private:
    // The animation queued whole, backwards when asked; its duration.
    double schedule(const std::string& name, bool backwards, GraphObject& object,
                    Vantrix3dAPI& engine);
    // scheduleRotation, scheduleTranslation and their playing forms.
    void scheduleMotion(std::int32_t id, MemberAccess& request, GraphObject& object,
                        Vantrix3dAPI& engine);
};
