// The placement members of "_3D": where the 3D object stands, how it is scaled, mirrored and
// turned, whether its position and rotation follow the core object, and the settings of the
// units it carries (the side they attach to, the object whose MU paths they follow, the area
// they are spread over), a worker's graphics when carrying, and the model's curve precision.
// Which of these tables an object offers depends on the kind of its 3D object and on what the
// core object is; the lookup and the member list follow the same choice.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/registry/MemberTable.h"

#include <cstdint>

class GraphObject;
class MemberList;
class NwObj;
class Vantrix3dAPI;
class ZYQ_TableStringEntry;
struct MemberAccess;

namespace Access3DPlacementMember {
enum Id : std::int32_t {
    scale = 83,
    mirror = 84,
    rotation = 85,
    boundingBoxMin = 86,
    boundingBoxMax = 87,
    boundingBoxCenter = 88,
    boundingBoxSize = 89,
    transformationMatrix = 90,
    position = 91,
    getPositionOfObject = 92,
    unitPosition = 93,
    positionsConnected = 94,
    acceptScale = 95,
    connectPositionsAndRotations = 97,
    disconnectPositionsAndRotations = 98,
    connectPositions = 99,
    disconnectPositions = 100,
    animationAreaEnabled = 101,
    animationAreaCenter = 102,
    animationAreaSize = 103,
    animationAreaOrientation = 104,
    animationAreaUnitRotation = 105,
    getAnimationPoint = 106,
    convertAnimationAreaToPaths = 107,
    createAnimationAreaFromPaths = 108,
    muAnimations = 109,
    muSideToAttach = 110,
    animationObject = 111,
    // Rows of the station table, performed here.
    rotationsConnected = 125,
    connectRotations = 128,
    disconnectRotations = 129,
    baseHeight = 143,
    width = 144,
    extPolycurve = 147,
    animationOffset = 148,
    aniGravityMode = 149,
    showSensors = 150,
    connectLengths = 153,
    disconnectLengths = 154,
    graphicsWhenCarrying = 183,
    graphicsWhenEmpty = 184,
    curvePrecision = 185,
    lastViewpoint = 186,
};
} // namespace Access3DPlacementMember

class KORVANT_CORE_API Access3DPlacement {
public:
    static MemberTable scaleMembers;
    static MemberTable transformationMembers;
    static MemberTable positionMembers;
    // A unit's position is where it is shown, which only its class may set.
    static MemberTable unitPositionMembers;
    static MemberTable connectionMembers;
    static MemberTable animationAreaMembers;
    static MemberTable unitAnimationMembers;
    static MemberTable extrusionMembers;
    static MemberTable carryingGraphicsMembers;
    static MemberTable viewpointMembers;

    // What one request works on. `onGraphic`: the access addresses one of the object's
    // graphics rather than the object itself.
    struct Target {
        NwObj& model;
        GraphObject& object;
        Vantrix3dAPI& engine;
        bool onGraphic = false;
    };

    // Units stand on a footpath and on a node with a material carrier.
    static bool carriesUnits(const NwObj& object);
    // A vehicle, and an object other than a worker whose carrier is exactly a grid.
    static bool offersArrayCarrier(const NwObj& object);
    // Workers stand on footpaths, worker pools and workplaces.
    static bool canHaveWorker(const NwObj& object);

    // The row of the name in the tables the target offers, in their order; null for none.
    static const MemberRow* find(const ZYQ_TableStringEntry* name, const Target& target);
    // Performs a row that find answered, its arguments checked; false when the member is not
    // one of the target's after all.
    static bool perform(std::int32_t id, MemberAccess& request, const Target& target);
    // The kind of the name in any of the tables, else memberNone.
    static std::uint8_t memberKind(const ZYQ_TableStringEntry* name);
    // The model's curve precision, which the root and the viewer answer: a length in metres,
    // saved with the preferences when it is set.
    static void accessCurvePrecision(MemberAccess& request);
    // Appends the rows that the target's member list shows.
    static void appendListed(MemberList& list, const Target& target);
};
