/*
 * Answers script reads, writes and method calls on where and how a 3D object is placed, and on the
 * unit animation, extrusion and viewing settings that go with it. The members are split over
 * several tables, and the object's core class and 3D kind decide which of them apply. A name is
 * first turned into a row by find, which also drops members that do not suit the target; the row's
 * id then goes to perform, which acts through the engine. Listing uses the same choice of tables,
 * so a change to that choice affects both lookup and listing. Curve precision is the exception,
 * being a setting of the whole model and not of one object.
 */
#include "KorvantCore/objects/Access3DPlacement.h"

#include "KorvantCore/api/Object3dSync.h"
#include "KorvantCore/api/Vantrix3dAPI.h"
#include "KorvantCore/api/VantrixAPI3D.h"
#include "KorvantCore/carriers/ArrayCarrier.h"
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/graphics/NwPolyNode.h"
#include "KorvantCore/graphics/PolyCurve.h"
#include "KorvantCore/objects/Access3D.h"
#include "KorvantCore/objects/Access3DMUAnimations.h"
#include "KorvantCore/objects/Access3DValues.h"
#include "KorvantCore/objects/GraphObjectRecord.h"
#include "KorvantCore/objects/NwIcon.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/MemberRow.h"
#include "KorvantCore/registry/MemberRows.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/Preferences.h"
#include "KorvantCore/transport/NwFootPath.h"
#include "KorvantCore/transport/NwWorker.h"
#include "KorvantCore/transport/NwWorkerPool.h"
#include "KorvantCore/transport/NwWorkplace.h"
#include "KorvantCore/transport/Vehicle.h"
#include "KorvantCore/util/MsgArg.h"

#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <vector>

namespace Access3DPlacementMember {
using namespace MemberRows;

// clang-format off
constinit const MemberRow scaleRows[] = {
    member(scale, "Scale", english, dtAny).writable().expert().in(category3D),
    member(scale, "Skalierung", german, dtAny).writable().expert().in(category3D),
    member(mirror, "Mirror", english, dtAny).writable().expert().in(category3D),
    member(mirror, "Spiegelung", german, dtAny).writable().expert().in(category3D),
    member(rotation, "Rotation", english, dtAny).writable().expert().in(category3D),
    member(rotation, "Drehung", german, dtAny).writable().expert().in(category3D),
    member(rotation, "RelRotation", outdated, dtAny).writable().expert().in(category3D).help("Rotation"),
    member(rotation, "RelDrehung", outdated, dtAny).writable().expert().in(category3D).help("Drehung"),
    member(boundingBoxMin, "BoundingBoxMin", english, dtArray).expert().in(category3D),
    member(boundingBoxMin, "BegrenzungsquaderMin", german, dtArray).expert().in(category3D),
    member(boundingBoxMax, "BoundingBoxMax", english, dtArray).expert().in(category3D),
    member(boundingBoxMax, "BegrenzungsquaderMax", german, dtArray).expert().in(category3D),
    member(boundingBoxCenter, "BoundingBoxCenter", english, dtArray).expert().in(category3D),
    member(boundingBoxCenter, "Begrenzungsquadermitte", german, dtArray).expert().in(category3D),
    member(boundingBoxSize, "BoundingBoxSize", english, dtArray).expert().in(category3D),
    member(boundingBoxSize, "Begrenzungsquadergröße", german, dtArray).expert().in(category3D),
    endOfRows(Access3DPlacement::scaleMembers),
};

// These rows are apart from the scale rows because a unit instance is offered its scale but not
// its transformation.
constinit const MemberRow transformationRows[] = {
    member(transformationMatrix, "TransformationMatrix", english, dtArray).writable().expert().in(category3D),
    member(transformationMatrix, "Transformationsmatrix", german, dtArray).writable().expert().in(category3D),
    endOfRows(Access3DPlacement::transformationMembers),
};

constinit const MemberRow positionRows[] = {
    member(position, "Position", both, dtArray).writable().expert().in(category3D),
    member(getPositionOfObject, "getPositionOfObject", english, dtArray).method().expert().in(category3D).args({dtAny}, 1).help("(Object:any) -> length[3]"),
    member(getPositionOfObject, "holePositionVonObjekt", german, dtArray).method().expert().in(category3D).args({dtAny}, 1).help("(Objekt:any) -> length[3]"),
    endOfRows(Access3DPlacement::positionMembers),
};

// Position has an id of its own here and is not writable, so the same name reads a unit instance's
// place through another engine call than the writable Position above.
constinit const MemberRow unitPositionRows[] = {
    member(getPositionOfObject, "getPositionOfObject", english, dtArray).method().expert().in(category3D).args({dtAny}, 1).help("(Object:any) -> length[3]"),
    member(getPositionOfObject, "holePositionVonObjekt", german, dtArray).method().expert().in(category3D).args({dtAny}, 1).help("(Objekt:any) -> length[3]"),
    member(unitPosition, "Position", both, dtArray).expert().in(category3D),
    endOfRows(Access3DPlacement::unitPositionMembers),
};

// The outdated methods keep their own ids, and the help text of most of them names the property
// that replaces them. Their work is the same coupling that a write to the property does.
constinit const MemberRow connectionRows[] = {
    member(positionsConnected, "PositionsConnected", english, dtBoolean).writable().expert().in(category3D),
    member(positionsConnected, "PositionenVerbunden", german, dtBoolean).writable().expert().in(category3D),
    member(acceptScale, "acceptScale", outdated, dtVoid).method().expert().in(category3D),
    member(acceptScale, "übernehmeSkalierung", outdated, dtVoid).method().expert().in(category3D),
    member(connectPositionsAndRotations, "connectPositionsAndRotations", outdated, dtVoid).method().expert().in(category3D).help("PositionsConnected/RotationsConnected"),
    member(connectPositionsAndRotations, "verbindePositionenUndDrehungen", outdated, dtVoid).method().expert().in(category3D).help("PositionenVerbunden/DrehungenVerbunden"),
    member(disconnectPositionsAndRotations, "disconnectPositionsAndRotations", outdated, dtVoid).method().expert().in(category3D).help("PositionsConnected/RotationsConnected"),
    member(disconnectPositionsAndRotations, "trennePositionsUndDrehungsverbindung", outdated, dtVoid).method().expert().in(category3D).help("PositionenVerbunden/DrehungenVerbunden"),
    member(connectPositions, "connectPositions", outdated, dtVoid).method().expert().in(category3D).help("PositionsConnected"),
    member(connectPositions, "verbindePositionen", outdated, dtVoid).method().expert().in(category3D).help("PositionenVerbunden"),
    member(disconnectPositions, "disconnectPositions", outdated, dtVoid).method().expert().in(category3D).help("PositionsConnected"),
    member(disconnectPositions, "trennePositionsverbindung", outdated, dtVoid).method().expert().in(category3D).help("PositionenVerbunden"),
    endOfRows(Access3DPlacement::connectionMembers),
};

// The indexes of getAnimationPoint count from one, and perform checks them against the grid of the
// object's carrier.
constinit const MemberRow animationAreaRows[] = {
    member(animationAreaEnabled, "MUAnimationAreaEnabled", english, dtBoolean).writable().in(category3D),
    member(animationAreaEnabled, "BEAnimationsflächeAktiv", german, dtBoolean).writable().in(category3D),
    member(animationAreaCenter, "MUAnimationAreaCenter", english, dtArray).writable().in(category3D),
    member(animationAreaCenter, "BEAnimationsflächenzentrum", german, dtArray).writable().in(category3D),
    member(animationAreaSize, "MUAnimationAreaSize", english, dtArray).writable().in(category3D),
    member(animationAreaSize, "BEAnimationsflächengröße", german, dtArray).writable().in(category3D),
    member(animationAreaOrientation, "MUAnimationAreaOrientation", english, dtString).writable().expert().in(category3D),
    member(animationAreaOrientation, "BEAnimationsflächenausrichtung", german, dtString).writable().expert().in(category3D),
    member(animationAreaUnitRotation, "MUAnimationAreaMURotation", english, dtAny).writable().expert().in(category3D),
    member(animationAreaUnitRotation, "BEAnimationsflächenBEDrehung", german, dtAny).writable().expert().in(category3D),
    member(getAnimationPoint, "getAnimationPoint", english, dtArray).expert().in(category3D).args({dtInteger, dtInteger}, 2).help("(x:integer, y:integer) -> length[3]"),
    member(getAnimationPoint, "holeAnimationspunkt", german, dtArray).expert().in(category3D).args({dtInteger, dtInteger}, 2).help("(x:integer, y:integer) -> length[3]"),
    member(convertAnimationAreaToPaths, "convertMUAnimationAreaToPaths", english, dtVoid).method().expert().in(category3D),
    member(convertAnimationAreaToPaths, "wandleBEAnimationsflächeInPfadeUm", german, dtVoid).method().expert().in(category3D),
    member(createAnimationAreaFromPaths, "createMUAnimationAreaFromPaths", english, dtBoolean).method().expert().in(category3D),
    member(createAnimationAreaFromPaths, "erzeugeBEAnimationsflächeAusPfaden", german, dtBoolean).method().expert().in(category3D),
    endOfRows(Access3DPlacement::animationAreaMembers),
};

constinit const MemberRow unitAnimationRows[] = {
    member(muAnimations, "MUAnimations", english, dtObject).expert().in(category3D),
    member(muAnimations, "BEAnimationen", german, dtObject).expert().in(category3D),
    member(muSideToAttach, "MUSideToAttach", english, dtString).writable().expert().in(category3D),
    member(muSideToAttach, "AnzuhängendeBESeite", german, dtString).writable().expert().in(category3D),
    member(animationObject, "AnimationObject", english, dtString).writable().expert().in(category3D),
    member(animationObject, "Animationsobjekt", german, dtString).writable().expert().in(category3D),
    endOfRows(Access3DPlacement::unitAnimationMembers),
};

// The outdated rows are still found, yet perform gives them no effect: ExtPolycurve reads as an
// empty array, and the methods about lengths merely return.
constinit const MemberRow extrusionRows[] = {
    member(baseHeight, "BaseHeight", english, dtLength).writable().expert().in(category3D),
    member(baseHeight, "Basishöhe", german, dtLength).writable().expert().in(category3D),
    member(width, "Width", english, dtLength).writable().expert().in(category3D),
    member(width, "Breite", german, dtLength).writable().expert().in(category3D),
    member(extPolycurve, "ExtPolycurve", outdated, dtArray).expert().in(category3D).help("getExtSegments/setExtSegments"),
    member(extPolycurve, "ExtPolykurve", outdated, dtArray).expert().in(category3D).help("holeExtSegmente/setzeExtSegmente"),
    member(extPolycurve, "ExtSpline", outdated, dtArray).expert().in(category3D).help("getExtSegments/setExtSegments"),
    member(animationOffset, "AnimationOffset", english, dtArray).writable().expert().in(category3D),
    member(animationOffset, "Animationsversatz", german, dtArray).writable().expert().in(category3D),
    member(aniGravityMode, "AniGravityMode", english, dtBoolean).writable().expert().in(category3D),
    member(aniGravityMode, "AniGravitationsModus", german, dtBoolean).writable().expert().in(category3D),
    member(showSensors, "ShowSensors", english, dtBoolean).writable().expert().in(category3D),
    member(showSensors, "ZeigeSensoren", german, dtBoolean).writable().expert().in(category3D),
    member(connectLengths, "connectLengths", outdated, dtVoid).method().expert().in(category3D),
    member(connectLengths, "verbindeLängen", outdated, dtVoid).method().expert().in(category3D),
    member(disconnectLengths, "disconnectLengths", outdated, dtVoid).method().expert().in(category3D),
    member(disconnectLengths, "trenneLängenverbindung", outdated, dtVoid).method().expert().in(category3D),
    endOfRows(Access3DPlacement::extrusionMembers),
};

constinit const MemberRow carryingGraphicsRows[] = {
    member(graphicsWhenCarrying, "GraphicsWhenCarrying", english, dtArray).writable().expert().in(category3D),
    member(graphicsWhenCarrying, "GrafikenBeimTragen", german, dtArray).writable().expert().in(category3D),
    member(graphicsWhenEmpty, "GraphicsWhenEmpty", english, dtArray).writable().expert().in(category3D),
    member(graphicsWhenEmpty, "GrafikenWennLeer", german, dtArray).writable().expert().in(category3D),
    endOfRows(Access3DPlacement::carryingGraphicsMembers),
};

// Only the root object is offered these rows. CurvePrecision is nevertheless a value of the whole
// model.
constinit const MemberRow viewpointRows[] = {
    member(curvePrecision, "CurvePrecision", english, dtLength).writable().expert().in(category3D),
    member(curvePrecision, "Kurvengenauigkeit", german, dtLength).writable().expert().in(category3D),
    member(lastViewpoint, "LastViewpoint", english, dtTable).expert().in(category3D),
    member(lastViewpoint, "LetzteAnsicht", german, dtTable).expert().in(category3D),
    endOfRows(Access3DPlacement::viewpointMembers),
};
// clang-format on

} // namespace Access3DPlacementMember

// Each table is named by the last row of its own array, so a row array and its table have to be
// changed as a pair. Constant initialisation makes them usable before any dynamic initialiser
// runs.
constinit MemberTable Access3DPlacement::scaleMembers("Access3DScale",
                                                      Access3DPlacementMember::scaleRows);
constinit MemberTable
    Access3DPlacement::transformationMembers("Access3DTransformation",
                                             Access3DPlacementMember::transformationRows);
constinit MemberTable Access3DPlacement::positionMembers("Access3DPosition",
                                                         Access3DPlacementMember::positionRows);
constinit MemberTable
    Access3DPlacement::unitPositionMembers("Access3DUnitPosition",
                                           Access3DPlacementMember::unitPositionRows);
constinit MemberTable Access3DPlacement::connectionMembers("Access3DConnection",
                                                           Access3DPlacementMember::connectionRows);
constinit MemberTable
    Access3DPlacement::animationAreaMembers("Access3DAnimationArea",
                                            Access3DPlacementMember::animationAreaRows);
constinit MemberTable
    Access3DPlacement::unitAnimationMembers("Access3DUnitAnimation",
                                            Access3DPlacementMember::unitAnimationRows);
constinit MemberTable Access3DPlacement::extrusionMembers("Access3DExtrusion",
                                                          Access3DPlacementMember::extrusionRows);
constinit MemberTable
    Access3DPlacement::carryingGraphicsMembers("Access3DCarryingGraphics",
                                               Access3DPlacementMember::carryingGraphicsRows);
constinit MemberTable Access3DPlacement::viewpointMembers("Access3DViewpoint",
                                                          Access3DPlacementMember::viewpointRows);

namespace {

using namespace Access3DPlacementMember;
using namespace Access3DValues;
using T = TransientObject;
using Kind = VantrixAPI3D::GraphObjectType;

// The planes the units are spread over, by the facade's plane plus one.
constexpr EnumEntry areaOrientations[] = {
    {"floor", "Boden", 3},         // keyword 545
    {"frontWall", "Stirnwand", 2}, // keyword 546
    {"sideWall", "Seitenwand", 1}, // keyword 547
};

// The sides of a unit that attach to the object, by the codes of the unit's attachment points.
// Along a path a unit has neither front nor back to attach by.
constexpr EnumEntry pathSides[] = {
    {"bottom", "unten", 11},              // keyword 50
    {"bookingPoint", "Buchungspunkt", 1}, // keyword 197
    {"top", "oben", 6},                   // keyword 48
    {"left", "links", 4},                 // keyword 52
    {"right", "rechts", 3},               // keyword 54
    {"bottomLeft", "untenLinks", 9},      // keyword 551
    {"bottomRight", "untenRechts", 8},    // keyword 550
};
// Holds the entries of pathSides with the same codes, and adds back, front, center, bottomBack and
// bottomFront. Each code from 1 to 12 stands here once, so a code leads to one name.
constexpr EnumEntry sides[] = {
    {"bottom", "unten", 11},              // keyword 50
    {"bookingPoint", "Buchungspunkt", 1}, // keyword 197
    {"top", "oben", 6},                   // keyword 48
    {"back", "hinten", 2},                // keyword 46
    {"front", "vorne", 5},                // keyword 47
    {"left", "links", 4},                 // keyword 52
    {"right", "rechts", 3},               // keyword 54
    {"center", "Mitte", 12},              // keyword 552
    {"bottomBack", "untenHinten", 7},     // keyword 548
    {"bottomFront", "untenVorne", 10},    // keyword 549
    {"bottomLeft", "untenLinks", 9},      // keyword 551
    {"bottomRight", "untenRechts", 8},    // keyword 550
};

// Reading and writing MUSideToAttach both take their list from here, so an object accepts exactly
// the names it can answer with.
std::span<const EnumEntry> sidesOf(const NwObj& object) {
    if (object.isKindOf(NwPolyNode::Class()))
        return pathSides;
    return sides;
}

// The tables of the object's own placement, by the kind of its 3D object.
struct Tables {
    // Seven is the most that tablesOf can add: unit animation, animation area, the four tables of
    // a placed object and extrusion. The add method does not check the bound, so a further table
    // on that path needs a larger array.
    std::array<const MemberTable*, 7> tables{};
    std::size_t count = 0;
    void add(const MemberTable& table) { tables[count++] = &table; }
};

// The first two tables depend on the core object, the rest on the kind of its 3D object. The order
// counts, because rowIn takes the first table that knows a name.
Tables tablesOf(const Access3DPlacement::Target& target) {
    Tables found;
    if (Access3DPlacement::carriesUnits(target.model))
        found.add(Access3DPlacement::unitAnimationMembers);
    if (Access3DPlacement::offersArrayCarrier(target.model))
        found.add(Access3DPlacement::animationAreaMembers);
    // The four tables that go together for an object with a place of its own which can also be
    // coupled to the core object.
    const auto placed = [&found] {
        found.add(Access3DPlacement::scaleMembers);
        found.add(Access3DPlacement::transformationMembers);
        found.add(Access3DPlacement::positionMembers);
        found.add(Access3DPlacement::connectionMembers);
    };
    // A kind may get only part of the placement tables. Units, for one, never get the connection
    // table, as their position and rotation are not offered for coupling.
    switch (target.engine.getGraphObjectType(&target.object)) {
    case VantrixAPI3D::movableObjectType:
    case VantrixAPI3D::workerType:
        // Scale is offered to unit classes and instances alike; leftOut may still drop it when
        // automatic scaling is active.
        found.add(Access3DPlacement::scaleMembers);
        // Only a unit's class is placed; an instance stands where the run shows it.
        if (target.model.isClass()) {
            found.add(Access3DPlacement::transformationMembers);
            found.add(Access3DPlacement::positionMembers);
        } else
            found.add(Access3DPlacement::unitPositionMembers);
        // The kind is asked for once more because movable objects and workers share this branch,
        // and only workers have graphics that change with carrying.
        if (target.engine.getGraphObjectType(&target.object) == VantrixAPI3D::workerType)
            found.add(Access3DPlacement::carryingGraphicsMembers);
        break;
    case VantrixAPI3D::connectorType:
        // A connector instance follows its ends.
        if (target.model.isClass())
            placed();
        break;
    // A folder can be moved, but it is offered neither scale nor transformation nor coupling.
    case VantrixAPI3D::folderType:
        found.add(Access3DPlacement::positionMembers);
        break;
    case VantrixAPI3D::rootObjectType:
        found.add(Access3DPlacement::viewpointMembers);
        break;
    case VantrixAPI3D::otherType:
    case VantrixAPI3D::extrusionObjectType:
    case VantrixAPI3D::crossingObjectType:
        // This branch can fill the array in Tables to its last place, when the object also carries
        // units and offers an array carrier.
        placed();
        found.add(Access3DPlacement::extrusionMembers);
        break;
    case VantrixAPI3D::interfaceType:
    case VantrixAPI3D::stationaryObjectType:
    case VantrixAPI3D::networkType:
    case VantrixAPI3D::storeType:
    case VantrixAPI3D::robotType:
        placed();
        break;
    // Other kinds keep only what the two tests at the top have added, which may be nothing.
    default:
        break;
    }
    return found;
}

// Rows the target does not have although its tables hold them.
bool leftOut(std::int32_t id, const Access3DPlacement::Target& target) {
    // Decides for single members what the choice of tables is too coarse for. Both find and
    // appendListed ask here, so a member dropped for a target can neither be used nor seen in its
    // list.
    switch (id) {
    case scale:
        // The unit's measurements give its size.
        return target.engine.isAutoScalingActive(&target.object);
    // Objects on which a worker can be do not offer a side to attach by, and neither does a mere
    // graphic.
    case muSideToAttach:
        return target.onGraphic || Access3DPlacement::canHaveWorker(target.model);
    case animationObject:
        return target.onGraphic;
    case showSensors:
        // A crossing's sensors are those of the tracks it joins.
        return target.onGraphic ||
               target.engine.getGraphObjectType(&target.object) == VantrixAPI3D::crossingObjectType;
    default:
        return false;
    }
}

// The first hit wins. Position stands in two tables under different ids, but tablesOf never adds
// both of them for one target, so the hit is unambiguous.
const MemberRow* rowIn(const Tables& tables, const ZYQ_TableStringEntry* name) {
    for (std::size_t i = 0; i < tables.count; ++i)
        if (const MemberRow* row = tables.tables[i]->find(name))
            return row;
    return nullptr;
}

// The 3D object a value stands for: a model object's, or an access object's.
GraphObject* graphObjectOf(const T& value) {
    // An access object is tried before a model object. The class is compared exactly, which is
    // what allows the cast below; any other target falls through to the model.
    TolvaneObject* object = value.getTargetInContext();
    if (object && object->getClass() == Access3D::Class())
        return static_cast<Access3D*>(object)->graphObject();
    NwObj* model = value.getObjectInContext();
    // The answer can be null, so the caller has to test it before giving it to the engine.
    return model ? GraphObjectRecord::find(model) : nullptr;
}

// The message carries the name as the script wrote it, so a German script sees its German member
// name.
void setInvalidArgument(MemberAccess& request, std::int32_t argument) {
    request.result->setErrorIdArgs2(invalidArgumentValueMessage,
                                    MsgArg::fromString(request.name->getText()),
                                    MsgArg::fromInt(argument));
}

// The core object's curve goes to its extrusion first, so that a coupled position finds it.
void sendCurve(NwObj& object) {
    if (!object.isKindOf(NwPolyNode::Class()))
        return;
    // A node without a curve has nothing to send, and that is no error.
    if (const PolyCurve* curve = static_cast<NwPolyNode&>(object).curve())
        curve->notify3DEngine();
}

// Sends the core object's present position and curve to the 3D side. Callers run this before they
// switch the connection on, so the coupling starts from current data.
void couplePositions(const Access3DPlacement::Target& target) {
    Object3dSync::submitPosition(target.model);
    sendCurve(target.model);
}

void coupleRotations(const Access3DPlacement::Target& target) {
    // Only an icon has an orientation to send. For other objects the rotation is coupled without
    // sending anything beforehand.
    if (target.model.isKindOf(NwIcon::Class()))
        Object3dSync::submitOrientation(static_cast<NwIcon&>(target.model));
}

// A read of a three-component setting that the facade answers into a point.
template <class Get> void readPoint3(Get get, std::uint8_t kind, T& result) {
    // Starting from zeros gives a defined answer even if the getter leaves the point untouched.
    // The kind decides whether the components are given as plain numbers or as lengths.
    DCoordinate3d point{};
    get(point);
    readPoint(point, kind, result);
}

void readNames(const std::vector<std::string>& names, T& result) {
    // These pointers lead into the strings of names, so names must stay alive and unchanged until
    // the result has been set.
    std::vector<const char*> texts;
    texts.reserve(names.size());
    for (const std::string& name : names)
        texts.push_back(name.c_str());
    result.setStringArray(texts.data(), static_cast<std::int32_t>(texts.size()));
}

// The texts of a one-dimensional array; any other value is the empty list.
std::vector<std::string> writtenNames(const T& value) {
    std::vector<std::string> names;
    std::vector<const char*> texts;
    // The tests run from left to right, so the texts are fetched only from an array with at most
    // one column. If any test fails the list stays empty, and a caller that writes it clears the
    // setting.
    if (value.getKind() == T::kindArray && value.secondSize() <= 1 && value.getStringVector(texts))
        names.assign(texts.begin(), texts.end());
    return names;
}

} // namespace

// A footpath counts as carrying units without having a carrier; any other object needs one.
bool Access3DPlacement::carriesUnits(const NwObj& object) {
    return object.getClass() == NwFootPath::Class() || MatCarrier::carrierOf(&object) != nullptr;
}

bool Access3DPlacement::offersArrayCarrier(const NwObj& object) {
    // A vehicle qualifies whatever carrier it has.
    if (object.getClass() == Vehicle::Class())
        return true;
    // The carrier can be null, hence the test before its class is read. Workers are ruled out even
    // if they have an array carrier, and the comparison is exact, so a class derived from
    // ArrayCarrier does not qualify.
    const MatCarrier* carrier = MatCarrier::carrierOf(&object);
    return object.getClass() != NwWorker::Class() && carrier &&
           carrier->getClass() == ArrayCarrier::Class();
}

bool Access3DPlacement::canHaveWorker(const NwObj& object) {
    // Exact classes are compared, so a class derived from one of these three does not count.
    const XQHRuntimeClass* type = object.getClass();
    return type == NwFootPath::Class() || type == NwWorkerPool::Class() ||
           type == NwWorkplace::Class();
}

// Null means either that no table of this target knows the name or that the member is left out for
// it; the caller cannot tell the two apart.
const MemberRow* Access3DPlacement::find(const ZYQ_TableStringEntry* name, const Target& target) {
    const MemberRow* row = rowIn(tablesOf(target), name);
    return row && !leftOut(row->id, target) ? row : nullptr;
}

// Judges by the name alone, without a target. A name can therefore have a kind here although find
// gives null for a particular object.
std::uint8_t Access3DPlacement::memberKind(const ZYQ_TableStringEntry* name) {
    for (const MemberTable* table :
         {&scaleMembers, &transformationMembers, &positionMembers, &unitPositionMembers,
          &connectionMembers, &animationAreaMembers, &unitAnimationMembers, &extrusionMembers,
          &carryingGraphicsMembers, &viewpointMembers})
        if (std::uint8_t kind = table->memberKind(name); kind != memberNone)
            return kind;
    return memberNone;
}

void Access3DPlacement::appendListed(MemberList& list, const Target& target) {
    const Tables tables = tablesOf(target);
    for (std::size_t i = 0; i < tables.count; ++i) {
        // This list lives for one turn of the loop only. The rows it points to are static, so
        // appending their pointers to the longer-lived list is allowed.
        std::unique_ptr<MemberList> rows = tables.tables[i]->collectVisibleMembers();
        for (const MemberRow* row : rows->rows())
            // A footpath's units attach as its workers walk, never by a side of their own.
            if (!leftOut(row->id, target) &&
                !(row->id == muSideToAttach && target.model.getClass() == NwFootPath::Class()))
                list.append(row);
    }
}

// Carries out a member by its id and returns false only for an id it does not handle; an error in
// the result still counts as done. It does not ask again whether the member suits the target, so
// callers go through find first. Most cases follow one pattern: a write converts the value and
// calls the engine only if that succeeds, and a read sets the value and then whether the setting
// is owned.
bool Access3DPlacement::perform(std::int32_t id, MemberAccess& request, const Target& target) {
    T& result = *request.result;
    const bool write = request.mode == MemberAccess::assignment;
    // This is meant for writes only, and no case below looks at it before write has been tested.
    const T* value = request.assigned;
    GraphObject* o = &target.object;
    Vantrix3dAPI& engine = target.engine;
    switch (id) {
    case scale:
        if (write) {
            // An empty optional means the value was not accepted, and the old scale stays. The
            // result goes along so that writtenScale can report why.
            if (auto written = writtenScale(*value, result, ScaleFloor::value))
                engine.setScale(o, *written);
        } else {
            // Scale factors are plain numbers, so they are read as reals and not as lengths.
            readPoint3([&](DCoordinate3d& p) { engine.getScale(o, p); }, T::kindReal, result);
            setOwned(request, engine.isScaleOwned(o));
        }
        return true;
    case mirror:
        if (write) {
            // The engine takes the axes as bits 1, 2 and 4. An array of true, false, true becomes
            // 5, while a single true becomes 1 and so mirrors along the first axis only. Kind,
            // element type and length are tested in this order, each with its own message.
            std::vector<bool> flags;
            if (value->getKind() == T::kindBoolean)
                engine.setMirroring(o, value->getBoolean() ? 1 : 0);
            else if (value->getKind() != T::kindArray)
                result.setErrorId(incompatibleAssignmentMessage);
            else if (!value->getBoolVector(flags))
                result.setErrorId(arrayTypeMessage);
            else if (flags.size() != 3)
                result.setErrorId(arraySizeMessage);
            else
                engine.setMirroring(o,
                                    (flags[0] ? 1 : 0) | (flags[1] ? 2 : 0) | (flags[2] ? 4 : 0));
        } else {
            // The answer is always three booleans, even if a single one was written: flags of 5
            // read as true, false, true.
            const int flags = engine.getMirroring(o);
            const bool axes[3] = {(flags & 1) != 0, (flags & 2) != 0, (flags & 4) != 0};
            result.setScalarArray(T::kindBoolean, sizeof(bool), axes, 3);
            setOwned(request, engine.isMirroringOwned(o));
        }
        return true;
    case rotation:
        if (write) {
            // A centre behind the four values is no longer taken.
            WrittenRotation turn = writtenRotation(*value, result, 7);
            // A refused value leaves the rotation as it was. It has to be tested before the angle
            // or the rotation is used.
            if (turn.refused)
                return true;
            // An angle alone goes to a different overload of the engine than a complete rotation.
            if (turn.angleOnly)
                engine.setRotation(o, turn.angle, false);
            else
                engine.setRotation(o, turn.rotation, false);
        } else {
            // The vector has its four places before the engine is called, so it holds four zeros
            // should the engine write nothing.
            std::vector<double> turn(4, 0.0);
            engine.getRotation(o, turn);
            readRotation(turn, result);
            setOwned(request, engine.isRotationOwned(o));
        }
        return true;
    case boundingBoxMin:
    case boundingBoxMax:
    case boundingBoxCenter:
    case boundingBoxSize: {
        // None of the four rows is writable. An assignment that still arrives here counts as done
        // and changes nothing.
        if (write)
            return true;
        DCoordinate3d low{};
        DCoordinate3d high{};
        // One call gives both corners, from which all four members are derived, so they cannot
        // contradict each other.
        engine.getBoundingBox(o, low, high);
        // For the centre and the size this first choice is only a placeholder that is replaced
        // below.
        DCoordinate3d answer = id == boundingBoxMin ? low : high;
        // The centre is half the extent added to the low corner. A box from 2 to 6 along an axis
        // gives (6 - 2) / 2 + 2 = 4, and its size there is 4.
        if (id == boundingBoxCenter)
            answer = {(high.x - low.x) / 2 + low.x, (high.y - low.y) / 2 + low.y,
                      (high.z - low.z) / 2 + low.z};
        else if (id == boundingBoxSize)
            answer = {high.x - low.x, high.y - low.y, high.z - low.z};
        readPoint(answer, T::kindLength, result);
        return true;
    }
    case transformationMatrix:
        if (write) {
            std::vector<double> matrix;
            // Sixteen numbers are needed, either in one dimension or with a first size of 4. An
            // array of sizes 2 and 8 also has sixteen values, but its first size of 2 rules it
            // out. The length is compared only after getRealVector has filled the vector.
            const bool shaped = value->getKind() == T::kindArray &&
                                (value->secondSize() <= 1 || value->firstSize() == 4) &&
                                value->getRealVector(matrix) && matrix.size() == 16;
            // A matrix the engine turns down gives the same error as one of the wrong shape.
            if (!shaped || !engine.setObjectTransformation(o, matrix))
                setInvalidArgument(request, 2);
        } else {
            std::vector<double> matrix;
            engine.getObjectTransformation(o, matrix);
            result.setRealMatrix(matrix.data(), static_cast<std::int32_t>(matrix.size()),
                                 matrix.size() % 4 == 0 ? 4 : 0);
        }
        return true;
    case position:
        if (write) {
            // Only an accepted point moves the object; otherwise the position stays as it was.
            if (auto at = writtenPoint(*value, result))
                engine.setCoord(o, *at, false, true);
        } else {
            readPoint3([&](DCoordinate3d& p) { engine.getCoord(o, p); }, T::kindLength, result);
            setOwned(request, engine.isPositionOwned(o));
        }
        return true;
    // Here a write is answered with an error, unlike a write to the bounding box, which is passed
    // over in silence.
    case unitPosition:
        if (write)
            result.setErrorId(notAssignableMessage);
        else
            readPoint3([&](DCoordinate3d& p) { engine.getMUInstanceCoord(o, p); }, T::kindLength,
                       result);
        return true;
    case getPositionOfObject: {
        // The argument may be a model object or the 3D access object of one. Without a 3D object
        // behind it there is nothing to measure, and argument 1 is reported.
        GraphObject* other = graphObjectOf(*request.arguments[0]);
        if (!other) {
            setInvalidArgument(request, 1);
            return true;
        }
        readPoint3(
            [&](DCoordinate3d& p) { engine.getObjectPositionRelativeToAnotherObject(other, o, p); },
            T::kindLength, result);
        return true;
    }
    case positionsConnected:
    case rotationsConnected: {
        // Both properties share this code, and the flag picks the half that is meant. The other
        // half always gets 0 in the call below: writing true to PositionsConnected gives 1 and 0,
        // writing false to RotationsConnected gives 0 and -1.
        const bool positions = id == positionsConnected;
        if (write) {
            // A graphic is not coupled to core data, so a write is passed over, and the read below
            // answers false.
            if (target.onGraphic)
                return true;
            const bool on = value->getBoolean();
            // The current data has to be sent before the connection is switched on. Disconnecting
            // sends nothing.
            if (on)
                positions ? couplePositions(target) : coupleRotations(target);
            engine.configureObjectDataConnection(o, positions ? (on ? 1 : -1) : 0,
                                                 positions ? 0 : (on ? 1 : -1));
        } else if (target.onGraphic)
            result.setBoolean(false);
        else {
            result.setBoolean(positions ? engine.arePositionsConnected(o)
                                        : engine.areRotationsConnected(o));
            setOwned(request, positions ? engine.isPositionOwned(o) : engine.isRotationOwned(o));
        }
        return true;
    }
    // The outdated method is accepted and does nothing, so a script that calls it goes on without
    // an error.
    case acceptScale:
        return true;
    case connectPositionsAndRotations:
    case disconnectPositionsAndRotations:
    case connectPositions:
    case disconnectPositions:
    case connectRotations:
    case disconnectRotations: {
        // As with the properties, coupling means nothing for a graphic, and the call ends without
        // an error.
        if (target.onGraphic)
            return true;
        // Three flags reduce the six methods to one path. For disconnectRotations, on and
        // positions are false and rotations is true, so the engine gets 0 and -1;
        // connectPositionsAndRotations makes all three true and gives 1 and 1.
        const bool on =
            id == connectPositionsAndRotations || id == connectPositions || id == connectRotations;
        const bool positions = id != connectRotations && id != disconnectRotations;
        // A method that does not concern positions must concern rotations, which covers the two
        // methods for rotations alone.
        const bool rotations = id == connectPositionsAndRotations ||
                               id == disconnectPositionsAndRotations || !positions;
        // The data goes out before the connection is configured, in the same order as for a write
        // to the property.
        if (on && positions)
            couplePositions(target);
        if (on && rotations)
            coupleRotations(target);
        const int change = on ? 1 : -1;
        engine.configureObjectDataConnection(o, positions ? change : 0, rotations ? change : 0);
        return true;
    }
    case animationAreaEnabled:
        if (write)
            engine.setAnimationAreaEnabled(o, value->getBoolean());
        else {
            result.setBoolean(engine.isAnimationAreaEnabled(o));
            // The members of the animation area all report this one ownership; the engine is not
            // asked for each setting apart.
            setOwned(request, engine.isAnimationAreaOwned(o));
        }
        return true;
    case animationAreaCenter:
        if (write) {
            if (auto centre = writtenPoint(*value, result))
                engine.setAnimationAreaRelativeCenter(o, *centre);
        } else {
            // Centre and size are relative values, so they are read as plain numbers and not as
            // lengths.
            readPoint3([&](DCoordinate3d& p) { engine.getAnimationAreaRelativeCenter(o, p); },
                       T::kindReal, result);
            setOwned(request, engine.isAnimationAreaOwned(o));
        }
        return true;
    case animationAreaSize:
        if (write) {
            double size[2];
            // Exactly two components are asked for, and the engine is called only if getPoint
            // delivers them.
            if (value->getPoint(size, 2, result))
                engine.setAnimationAreaRelativeSize(o, {size[0], size[1]});
        } else {
            std::array<double, 2> size{};
            engine.getAnimationAreaRelativeSize(o, size);
            result.setPoint(size.data(), 2, T::kindReal);
            setOwned(request, engine.isAnimationAreaOwned(o));
        }
        return true;
    case animationAreaOrientation:
        if (write) {
            // The list numbers the planes one higher than the engine does. Writing "floor" finds 3
            // and sends 2.
            if (auto plane = writtenEnum(areaOrientations, *value, result))
                engine.setAnimationAreaOrientation(o, *plane - 1);
        } else {
            // The reverse shift: the engine's 2 becomes 3, which reads as "floor". Both shifts
            // have to be changed together.
            readEnum(areaOrientations, engine.getAnimationAreaOrientation(o) + 1, result);
            setOwned(request, engine.isAnimationAreaOwned(o));
        }
        return true;
    case animationAreaUnitRotation:
        if (write) {
            // Handled like the object's own rotation: nothing is sent for a refused value, and a
            // lone angle has its own overload.
            WrittenRotation turn = writtenRotation(*value, result);
            if (turn.refused)
                return true;
            if (turn.angleOnly)
                engine.setAnimationAreaMURotation(o, turn.angle);
            else
                engine.setAnimationAreaMURotation(o, turn.rotation);
        } else {
            std::vector<double> turn(4, 0.0);
            engine.getAnimationAreaMURotation(o, turn);
            readRotation(turn, result);
            setOwned(request, engine.isAnimationAreaOwned(o));
        }
        return true;
    case getAnimationPoint: {
        // Without an array carrier both sizes stay 0, and the limit below is raised to 1, so only
        // the point 1, 1 can be asked for.
        int columns = 0;
        int rows = 0;
        const MatCarrier* carrier = MatCarrier::carrierOf(&target.model);
        if (carrier && carrier->isKindOf(ArrayCarrier::Class())) {
            columns = static_cast<int>(static_cast<const ArrayCarrier*>(carrier)->xDim());
            rows = static_cast<int>(static_cast<const ArrayCarrier*>(carrier)->yDim());
        }
        // Both indexes are taken as signed numbers, so that zero and negative values can be
        // refused before the conversion to unsigned further down.
        const std::int32_t x = toInt32(*request.arguments[0]);
        const std::int32_t y = toInt32(*request.arguments[1]);
        // Beyond the grid there is no cell to stand in.
        if (x < 1 || x > std::max(columns, 1) || y < 1 || y > std::max(rows, 1)) {
            // The first index is blamed before the second. On a grid of 3 by 2 the point 3, 2
            // passes, 4, 5 reports argument 1, and 3, 3 reports argument 2.
            result.setErrorIdArg(argumentOutOfRangeMessage,
                                 MsgArg::fromInt(x < 1 || x > std::max(columns, 1) ? 1 : 2));
            return true;
        }
        DCoordinate3d point{};
        // The indexes go to the engine counted from one, unlike those for creating an animation
        // point, which are lowered by one. An index in range can still fail, and this is then
        // reported as an inactive area.
        if (!engine.getAnimationPointOnArea(o, static_cast<unsigned>(x), static_cast<unsigned>(y),
                                            point))
            result.setErrorId(animationAreaNotActiveMessage);
        else
            readPoint(point, T::kindLength, result);
        return true;
    }
    case convertAnimationAreaToPaths:
        engine.convertAnimationAreaToPaths(o);
        return true;
    case createAnimationAreaFromPaths:
        // The engine's answer becomes the method's boolean, so a failure to build the area shows
        // as false and not as an error.
        result.setBoolean(engine.createAnimationAreaFromPaths(o));
        return true;
    case muAnimations:
        // Each read makes a new access object for the collection and hands it straight to the
        // result.
        result.setAccessObject(Access3DMUAnimations::of(&target.model));
        return true;
    case muSideToAttach:
        if (write) {
            // The list depends on the object: "front" is accepted for most objects but refused for
            // a path, whose list has no such entry.
            if (auto side = writtenEnum(sidesOf(target.model), *value, result))
                engine.setAttachedMUSide(o, *side);
        } else {
            readEnum(sidesOf(target.model), engine.getAttachedMUSide(o), result);
            setOwned(request, engine.isMUSideToAttachOwned(o));
        }
        return true;
    case animationObject:
        // A value without a string is written as the empty text, so the engine does not receive a
        // null pointer.
        if (write)
            engine.setAnimationObject(o, value->getString() ? value->getString() : "");
        else {
            const char* path = engine.getAnimationObject(o);
            // The engine may answer null, which a script sees as an empty text.
            result.setString(path ? path : "");
            setOwned(request, engine.isAnimationObjectOwned(o));
        }
        return true;
    case baseHeight:
    case width: {
        // The two lengths share their code, and this flag chooses the matching engine calls for
        // writing, reading and ownership.
        const bool height = id == baseHeight;
        if (write)
            height ? engine.setBaseHeight(o, value->numericValue(), false)
                   : engine.setWidth(o, value->numericValue(), false);
        else {
            result.setNumber(T::kindLength, height ? engine.getBaseHeight(o) : engine.getWidth(o));
            setOwned(request, height ? engine.isBaseHeightOwned(o) : engine.isWidthOwned(o));
        }
        return true;
    }
    // A read gives an empty array of reals and a write is ignored, so the outdated name still
    // works without touching the curve.
    case extPolycurve:
        if (!write)
            result.setScalarArray(T::kindReal, sizeof(double), nullptr, 0);
        return true;
    case animationOffset:
        if (write) {
            // As with the other points, the offset changes only if the written value could be
            // converted.
            if (auto offset = writtenPoint(*value, result))
                engine.setAnimationOffset(o, *offset);
        } else {
            readPoint3([&](DCoordinate3d& p) { engine.getAnimationOffset(o, p); }, T::kindLength,
                       result);
            setOwned(request, engine.isAnimationOffsetOwned(o));
        }
        return true;
    case aniGravityMode:
        if (write)
            engine.setGravityMode(o, value->getBoolean());
        else {
            result.setBoolean(engine.getGravityMode(o));
            setOwned(request, engine.isGravityModeOwned(o));
        }
        return true;
    case showSensors:
        if (write)
            engine.setShowSensors(o, value->getBoolean());
        else {
            result.setBoolean(engine.doesShowSensors(o));
            setOwned(request, engine.isSensorVisibilityOwned(o));
        }
        return true;
    // Accepted without effect, like acceptScale.
    case connectLengths:
    case disconnectLengths:
        return true;
    case graphicsWhenCarrying:
    case graphicsWhenEmpty: {
        const bool carrying = id == graphicsWhenCarrying;
        if (write) {
            // Writing anything but a list of texts gives an empty list, which is still sent and so
            // replaces the graphics set before.
            const std::vector<std::string> names = writtenNames(*value);
            carrying ? engine.setGraphicsWhenCarrying(o, names)
                     : engine.setGraphicsWhenEmpty(o, names);
        } else {
            std::vector<std::string> names;
            // The engine fills the vector, and readNames needs it to stay alive while the result
            // is being set, hence the local variable.
            carrying ? engine.getGraphicsWhenCarrying(o, names)
                     : engine.getGraphicsWhenEmpty(o, names);
            readNames(names, result);
            setOwned(request, carrying ? engine.areGraphicsWhenCarryingOwned(o)
                                       : engine.areGraphicsWhenEmptyOwned(o));
        }
        return true;
    }
    case curvePrecision:
        // The target is not passed on, because this setting does not belong to an object.
        accessCurvePrecision(request);
        return true;
    case lastViewpoint:
        // The engine fills the result itself, so there is no value to convert here.
        engine.getLastViewpoints(&result);
        return true;
    // Reached only by an id without a case above. A row added to one of the tables therefore needs
    // a case here as well.
    default:
        return false;
    }
}

// Reads or changes the precision in the model's 3D settings, so a write affects every curve that
// uses it and not just one object.
void Access3DPlacement::accessCurvePrecision(MemberAccess& request) {
    T& result = *request.result;
    // Whatever is not an assignment is treated as a read.
    if (request.mode != MemberAccess::assignment) {
        result.setNumber(T::kindLength, VantrixAPI3D::getModelSettings3D().curvePrecision);
        return;
    }
    // The curves are cut into pieces of this length: none would never end.
    const double precision = request.assigned->numericValue();
    // Written as a negated comparison so that it also catches a value that is not a number: every
    // comparison with such a value is false, and a test for zero or less would let it through.
    if (!(precision > 0)) {
        result.setErrorId(nonPositiveMessage);
        return;
    }
    // The setting is changed before the preferences are saved, because savePreferences is given no
    // value and has to find the new one in place.
    VantrixAPI3D::getModelSettings3D().curvePrecision = precision;
    Preferences::savePreferences();
}
