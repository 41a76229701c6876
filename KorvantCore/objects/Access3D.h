// The 3D face of a model object, as the member "_3D" gives it to the method language: its
// members read and set the settings of the object's counterpart in the 3D engine. Which members
// it has depends on the kind of that 3D object. Without the engine, or without a counterpart,
// only "Exists" answers (false); every other read or call is refused with the reason, and an
// assignment without the engine is taken without effect.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/objects/TolvaneObjectAccess.h"
#include "KorvantCore/registry/MemberTable.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class GraphObject;
class NwObj;
class TransientObject;
class Vantrix3dAPI;

class KORVANT_CORE_API Access3D : public TolvaneObjectAccess {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }
    static MemberTable members;

    static constexpr std::uint32_t viewerNotActiveMessage = 8882;
    static constexpr std::uint32_t no3DObjectMessage = 9448;
    static constexpr std::uint32_t materialNotActiveMessage = 8002;

    // An access value for the object, not yet counted by any value.
    static Access3D* of(NwObj* target);
    // One member of the object's 3D face written from outside the method language, through a
    // face that lives for the call alone; `result` is an error value when the write is refused.
    static void assignMember(NwObj& target, const char* name, const TransientObject& value,
                             TransientObject& result);
    // Name labels are shown by every model object but folders, data, comments and buttons.
    static bool canHaveCaptions(const NwObj& object);

    const XQHRuntimeClass* getClass() const override;
    bool accessMember(MemberAccess& request) override;
    int memberKind(const ZYQ_TableStringEntry* name) override;
    std::unique_ptr<MemberList> memberTable() override;
    // The object's path and "._3D", then the getObject call of each child on the way;
    // "<DELETED>" once the object is gone.
    std::optional<std::string> getPath() const override;

    // The target's 3D object, null without one (or without a target).
    GraphObject* graphObject() const;
    // The free 3D child below that object the access addresses, level by level; empty for the
    // object itself.
    const std::vector<int>& indexPath() const { return indexPath_; }

protected:
    // An index path addresses one of the free 3D children below the object, level by level.
    explicit Access3D(NwObj* target, std::vector<int> indexPath = {});

private:
    // The target as the model object it is; null once it is gone.
    NwObj* modelObject() const;
    // Whether the group of member rows holding the id is offered for the 3D object.
    bool offers(std::int32_t id, GraphObject& object, Vantrix3dAPI& engine) const;
    void perform(std::int32_t id, MemberAccess& request, GraphObject& object, Vantrix3dAPI& engine);
    // getObject and existsObject: the child the argument names or counts (from 1).
    void child(std::int32_t id, MemberAccess& request, GraphObject& object, Vantrix3dAPI& engine);

    std::vector<int> indexPath_;
};
