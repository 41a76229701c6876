// The graphics members of "_3D": which graphic groups an object's 3D counterpart has and how
// they show, the solids, pictures, texts and imports a method puts into them, and the single
// graphics inside them that a graphic path addresses (names or 1-based places, level by level).
// Every refusal is the request's error value, and nothing changes when a check fails.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/api/GraphicPath.h"
#include "KorvantCore/api/VantrixAPI3D.h"
#include "KorvantCore/graphics/DCoordinate3d.h"
#include "KorvantCore/registry/MemberTable.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class GraphObject;
class NwObj;
class TransientObject;
class Vantrix3dAPI;
struct MemberAccess;
struct MemberRow;

class KORVANT_CORE_API Access3DGraphics {
public:
    // The operations the outdated optimizeGraphic names by its second argument, with their
    // parameters; no object answers them as members, so the table is not registered.
    static MemberTable optimisations;

    static bool holds(std::int32_t id);
    // Every kind of 3D object but folders has graphics; a connector only as a class.
    static bool offeredFor(VantrixAPI3D::GraphObjectType kind, const NwObj& object);

    Access3DGraphics(MemberAccess& request, GraphObject& object, Vantrix3dAPI& engine);
    // The member of the row, its arguments checked against it already.
    void perform(const MemberRow& row);

private:
    static constexpr std::uint32_t illegalIdentifierMessage = 8333;
    static constexpr std::uint32_t groupExistsMessage = 8695;
    static constexpr std::uint32_t noSuchGroupMessage = 8696;
    static constexpr std::uint32_t groupNotModifiableMessage = 8698;
    static constexpr std::uint32_t argumentOutOfRangeMessage = 8635;
    static constexpr std::uint32_t arraySizeMessage = 9446;
    static constexpr std::uint32_t arrayTypeMessage = 9447;
    static constexpr std::uint32_t emptyPathMessage = 9742;
    static constexpr std::uint32_t indexTooSmallMessage = 9743;
    static constexpr std::uint32_t noGraphicMessage = 9744;
    static constexpr std::uint32_t unknownErrorMessage = 8868;
    static constexpr std::uint32_t invalidValueMessage = 8523;
    static constexpr std::uint32_t incompatibleTypesMessage = 8174;
    static constexpr std::uint32_t unknownIdentifierMessage = 9174;

    const TransientObject& argument(std::int32_t number) const;
    std::int32_t argumentCount() const;
    // The graphic group named by the last argument when every optional argument is given.
    const char* optionalGroup(const MemberRow& row) const;
    const char* text(std::int32_t number) const;
    double number(std::int32_t number) const;
    void refuseArgument(std::int32_t number);
    // Whether the group exists (else 8696) and, for a change, may be changed (else 8698).
    bool groupUsable(const char* group, bool changes);

    void readGroupList(void (Vantrix3dAPI::*get)(GraphObject*, std::vector<std::string>&),
                       bool owned);
    void writeGroupList(void (Vantrix3dAPI::*set)(GraphObject*, const std::vector<std::string>&));
    // A group's name must be given and must not start with a point (else 8333).
    bool acceptedGroupName(const char* name);
    void addGroup();
    void renameGroup();
    void groupMember(std::int32_t id);

    void primitive(std::int32_t id, const MemberRow& row);
    std::optional<DCoordinate3d> basePoint();
    std::optional<std::array<double, 2>> plateSize(std::int32_t number);
    void picture(std::int32_t id, const char* group, const DCoordinate3d& base);
    void indexedSet(std::int32_t id, const char* group, const DCoordinate3d& base);

    // The graphic path of the first argument resolved in the group; none with the refusal set.
    std::optional<GraphicPath> resolvedPath(const MemberRow& row, bool changes, bool mayBeEmpty);
    void pathMember(std::int32_t id, const MemberRow& row);
    std::optional<DCoordinate3d> scale(std::int32_t number);
    void transformation(std::int32_t id, const GraphicPath& path);
    void transformationMatrix(const GraphicPath& path);
    void groupChildren(const GraphicPath& path);
    void visibilityFilter(const GraphicPath& path);
    void optimize(const GraphicPath& path);

    MemberAccess& request_;
    TransientObject& result_;
    GraphObject* object_;
    Vantrix3dAPI& engine_;
};
