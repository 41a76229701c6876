// A collection of named animations of a model object's 3D counterpart, as the method language
// reaches it through "_3D" (camera, own or moving-unit animations): it counts and creates them,
// and for a name that is one of its animations it gives a reference to that animation, whose
// members come back to the collection with the animation's name. The animations live in the
// 3D engine; the collection keeps no state of them.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/objects/TolvaneObjectAccess.h"
#include "KorvantCore/registry/MemberTable.h"

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>

class GraphObject;
class NwObj;
class TransientObject;
class Vantrix3dAPI;

class KORVANT_CORE_API Access3DAnimationsBase : public TolvaneObjectAccess {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }
    // The collection's own members, and those of one of its animations.
    static MemberTable members;
    static MemberTable animationMembers;

    static constexpr std::uint32_t viewerNotActiveMessage = 8882;
    static constexpr std::uint32_t no3DObjectMessage = 9448;
    static constexpr std::uint32_t indexOutOfRangeMessage = 8478;
    static constexpr std::uint32_t argumentOutOfRangeMessage = 8635;
    static constexpr std::uint32_t arraySizeMessage = 9446;
    static constexpr std::uint32_t indexNotIntegerMessage = 9450;
    static constexpr std::uint32_t unknownIdentifierMessage = 9174;

    const XQHRuntimeClass* getClass() const override;
    bool accessMember(MemberAccess& request) override;
    int memberKind(const ZYQ_TableStringEntry* name) override;
    std::unique_ptr<MemberList> memberTable() override;
    // The object's path, "._3D." and the member that handed out the collection.
    std::optional<std::string> getPath() const override;

    // A member of the collection's animation of the name (the request names the member).
    bool accessAnimation(const std::string& name, MemberAccess& request);
    // The members of one animation of the collection: their kind, their list.
    virtual int animationMemberKind(const ZYQ_TableStringEntry* name) const;
    virtual std::unique_ptr<MemberList> animationMemberTable() const;

protected:
    // `type` is the engine's animation type, `member` the name that handed the collection out.
    Access3DAnimationsBase(NwObj* target, int type, const char* member);

    // The derived collection's steps after the common one, for a member of the collection and
    // for a member of one of its animations; false: not handled.
    virtual bool accessOwn(MemberAccess& request, GraphObject& object, Vantrix3dAPI& engine);
    virtual bool accessOfAnimation(const std::string& name, MemberAccess& request,
                                   GraphObject& object, Vantrix3dAPI& engine);
    // The kind in the tables in their order, then the target's; memberNone once it is gone.
    int memberKindIn(const ZYQ_TableStringEntry* name,
                     std::initializer_list<const MemberTable*> tables);

    int type() const { return type_; }
    NwObj* modelObject() const;
    // A reference to the animation of the name into the result.
    void referTo(const char* name, TransientObject& result);
    // "getAnimation" with a name or a 1-based index: a reference, or the refusal (8478, 9450).
    void referByNameOrIndex(const TransientObject& argument, GraphObject& object,
                            Vantrix3dAPI& engine, TransientObject& result);
    // An integer, or a real within the 32-bit range, cut to an integer; none for anything else.
    static std::optional<std::int32_t> indexOf(const TransientObject& value);
    // The simulation time of the target's event controller, else the computer's clock.
    double currentTime() const;

private:
    // The target's 3D object; null with the refusal (8046, 8882, 9448) in the result.
    GraphObject* graphObjectFor(MemberAccess& request, Vantrix3dAPI*& engine) const;

    int type_;
    const char* member_;
};
