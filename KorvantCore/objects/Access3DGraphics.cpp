/*
 * Carries out the members that read or change the 3D graphics of an object: its graphic groups,
 * the primitives created in them and the graphics reached by a path. Control enters at perform,
 * which handles the members of the whole object itself and passes the others by ranges of ids to
 * groupMember, primitive or pathMember. These check the group first, then the path or the
 * arguments, and call the engine last. Results and refusals both go into the result of the
 * request, so a helper that returns false or nothing tells its caller simply to stop.
 */
#include "KorvantCore/objects/Access3DGraphics.h"

#include "KorvantBase/TextConversion.h"
#include "KorvantCore/api/Vantrix3dAPI.h"
#include "KorvantCore/methods/BuiltinArgument.h"
#include "KorvantCore/objects/Access3DGraphicsMembers.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/registry/MemberDescriptor.h"
#include "KorvantCore/registry/MemberRow.h"
#include "KorvantCore/registry/MemberRows.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/util/MsgArg.h"

#include <cmath>
#include <string_view>

namespace Access3DOptimisation {
// These ids have a namespace of their own because pruneTinyGraphics is also the name of an id in
// Access3DGraphicsMember, which means the member perform handles. The method optimize therefore
// writes the ids with their namespace.
enum Id : std::int32_t {
    flattenStructure = 226,
    pruneTinyGraphics = 227,
    visibilityFilter = 228,
    createConvexHull = 229,
    reduceGroupLevels = 230,
};
using namespace MemberRows;

// Looked up by name only, never answered as members of an object. The engine has no convex hull:
// it says so when named.
// clang-format off
constinit const MemberRow rows[] = {
    member(flattenStructure, "flattenStructure", english, dtVoid).method(),
    member(flattenStructure, "verflacheStruktur", german, dtVoid).method(),
    member(pruneTinyGraphics, "pruneTinyGraphics", english, dtVoid).method().args({dtLength}, 1),
    member(pruneTinyGraphics, "bereinigeKleinstgrafiken", german, dtVoid).method().args({dtLength}, 1),
    member(visibilityFilter, "VisibilityFilter", english, dtVoid).method().args({dtInteger, dtInteger, dtBoolean}, 3),
    member(visibilityFilter, "Sichtbarkeitsfilter", german, dtVoid).method().args({dtInteger, dtInteger, dtBoolean}, 3),
    member(createConvexHull, "createConvexHull", english, dtVoid).method().args({dtInteger}, 1).notInThisVersion(),
    member(createConvexHull, "erstelleKonvexeHülle", german, dtVoid).method().args({dtInteger}, 1).notInThisVersion(),
    member(reduceGroupLevels, "reduceGroupLevels", english, dtVoid).method(),
    member(reduceGroupLevels, "reduziereGruppenebenen", german, dtVoid).method(),
    endOfRows(Access3DGraphics::optimisations),
};
// clang-format on
} // namespace Access3DOptimisation

// The method optimize walks this table row by row up to the end row, so the end row must stay last
// in the array.
constinit MemberTable Access3DGraphics::optimisations("Access3DOptimisations",
                                                      Access3DOptimisation::rows);

namespace {

using namespace Access3DGraphicsMember;
using T = TransientObject;

// Faces without colours of their own are grey.
constexpr std::uint32_t defaultFaceColour = 8421504;
// Used by picture when the call ends before the argument for the thickness.
constexpr double defaultPlateThickness = 0.001;

// The pointers lead into the strings of the vector given, so that vector has to stay unchanged
// until the result has been set. An empty vector gives an array with no elements.
void readNames(const std::vector<std::string>& names, T& result) {
    std::vector<const char*> texts;
    for (const std::string& name : names)
        texts.push_back(name.c_str());
    result.setStringArray(texts.data(), static_cast<std::int32_t>(texts.size()));
}

// A negative count in a row marks arguments that may be left out, and its magnitude is the largest
// number allowed: -3 and 3 both give 3.
std::int32_t maximumCount(const MemberRow& row) {
    return row.argumentCount < 0 ? -row.argumentCount : row.argumentCount;
}

// Members whose path may lead to the group itself.
bool mayBeEmpty(std::int32_t id) {
    return id == countGraphics || id == groupGraphics || id == optimizeGraphic ||
           id == optimizeByStructureFlattening || id == optimizeByPruningTinyGraphics ||
           id == optimizeByVisibilityFilter;
}

// Members that change the scene, refused in generated groups.
bool changes(std::int32_t id) {
    // The answer reaches groupUsable through resolvedPath. For an id that is not listed, such as
    // those of the two material members, the group is not asked whether it was generated.
    switch (id) {
    case setGraphicName:
    case deleteGraphic:
    case groupGraphics:
    case ungroupGraphic:
    case setGraphicTransformation:
    case addGraphicTransformation:
    case setGraphicPosition:
    case setGraphicRotation:
    case setGraphicScale:
    case setGraphicTransformationMatrix:
    case optimizeGraphic:
    case optimizeByStructureFlattening:
    case optimizeByPruningTinyGraphics:
    case optimizeByVisibilityFilter:
        return true;
    default:
        return false;
    }
}

} // namespace

// A plain range test: the ids of this class have to lie between firstId and lastId, and no id of
// another class may fall between them.
bool Access3DGraphics::holds(std::int32_t id) {
    return id >= firstId && id <= lastId;
}

// The comparisons rely on the order of the engine's enumeration: the kinds from otherType to
// robotType are admitted, folderType excepted. A connector qualifies only if the object is a
// class.
bool Access3DGraphics::offeredFor(VantrixAPI3D::GraphObjectType kind, const NwObj& object) {
    if (kind < VantrixAPI3D::otherType || kind > VantrixAPI3D::robotType ||
        kind == VantrixAPI3D::folderType)
        return false;
    return kind != VantrixAPI3D::connectorType || object.isClass();
}

// The request and the engine are kept by reference and the result is taken out of the request
// here, so the request must already have a result and has to outlive this object.
Access3DGraphics::Access3DGraphics(MemberAccess& request, GraphObject& object, Vantrix3dAPI& engine)
    : request_(request), result_(*request.result), object_(&object), engine_(engine) {}

// Without an argument array the count is 0 whatever the request says, so a caller that tests this
// count need not test the array too.
std::int32_t Access3DGraphics::argumentCount() const {
    return request_.arguments ? request_.argumentCount : 0;
}

// Numbers start at 1, the same as in the refusals: argument(1) is the array's element 0. The
// number is not checked here, so code that reads an optional argument has to compare
// argumentCount() first.
const TransientObject& Access3DGraphics::argument(std::int32_t number) const {
    return *request_.arguments[number - 1];
}

// A null string is turned into an empty one, which lets callers look at the first character
// without a test for null.
const char* Access3DGraphics::text(std::int32_t number) const {
    const char* value = argument(number).getString();
    return value ? value : "";
}

double Access3DGraphics::number(std::int32_t number) const {
    return argument(number).numericValue();
}

// The group is the last argument a row allows, so it counts as given only when the call uses the
// full number. With a row of at most 3 arguments, a call with 3 takes text(3) as the group, and
// one with 2 gives null, meaning that no group was named.
const char* Access3DGraphics::optionalGroup(const MemberRow& row) const {
    const std::int32_t count = argumentCount();
    return count > 0 && count == maximumCount(row) ? text(count) : nullptr;
}

void Access3DGraphics::refuseArgument(std::int32_t number) {
    result_.setErrorIdArg(argumentOutOfRangeMessage, MsgArg::fromInt(number));
}

// A null group, for a call that named none, goes to the engine as it is and appears as empty text
// in a message. The question whether the group was generated is asked only for changes, so
// generated groups can still be read.
bool Access3DGraphics::groupUsable(const char* group, bool changes) {
    if (!engine_.existsGraphicGroup(object_, group)) {
        result_.setErrorIdString(noSuchGroupMessage, group ? group : "");
        return false;
    }
    if (changes && engine_.isGraphicGroupGenerated(object_, group)) {
        result_.setErrorIdString(groupNotModifiableMessage, group ? group : "");
        return false;
    }
    return true;
}

// The row's arguments must have been checked beforehand, because most cases read them by number
// without looking at the count. The assigned value is touched only when the request is an
// assignment.
void Access3DGraphics::perform(const MemberRow& row) {
    const std::int32_t id = row.id;
    const bool write = request_.mode == MemberAccess::assignment;
    const T* value = request_.assigned;
    GraphObject* o = object_;
    switch (id) {
    case showContent:
        if (write)
            engine_.showContent(o, value->getBoolean());
        else {
            result_.setBoolean(engine_.doesShowContent(o));
            // An ownership of 1 marks a setting of the object itself and 0 an inherited one, as
            // the group lists below show, which derive it from the negated inheritance.
            request_.ownership = engine_.isContentShowingOwned(o) ? 1 : 0;
        }
        return;
    case representation:
        if (write) {
            std::vector<bool> flags;
            if (value->getKind() != T::kindArray || !value->getBoolVector(flags)) {
                result_.setErrorId(arrayTypeMessage);
                return;
            }
            // Of the flags written, the second alone has an effect: {true, true} shows the
            // content, while {true, false} and the short {true} both hide it. Reading gives true
            // as the first flag in any case.
            engine_.showContent(o, flags.size() > 1 && flags[1]);
        } else {
            const bool flags[2] = {true, engine_.doesShowContent(o)};
            result_.setScalarArray(T::kindBoolean, sizeof(bool), flags, 2);
            request_.ownership = engine_.isObjectInternalityOwned(o) ? 1 : 0;
        }
        return;
    case graphicGroupNames: {
        std::vector<const char16_t*> names;
        // The list is held by a reference for as long as the pointers into its strings are needed,
        // that is until the result has been set.
        const std::vector<std::u16string>& groups = engine_.getGraphicGroupNames(o);
        for (const std::u16string& name : groups)
            names.push_back(name.c_str());
        result_.setStringArrayW(names.data(), static_cast<std::int32_t>(names.size()));
        return;
    }
    // The three group lists share one reading and one writing helper, which get the engine's
    // function as a member pointer. Internal and locked groups take their ownership from the
    // inheritance of the graphic settings, visible groups from that of the visibilities.
    case internalGraphicGroups:
        if (write)
            writeGroupList(&Vantrix3dAPI::setInternalGraphicGroups);
        else
            readGroupList(&Vantrix3dAPI::getInternalGraphicGroups,
                          !engine_.getGraphicSettingsInheritance(o));
        return;
    case lockedGraphicGroups:
        if (write)
            writeGroupList(&Vantrix3dAPI::setLockedGraphicGroups);
        else
            readGroupList(&Vantrix3dAPI::getLockedGraphicGroups,
                          !engine_.getGraphicSettingsInheritance(o));
        return;
    case visibleGraphicGroups:
        if (write)
            writeGroupList(&Vantrix3dAPI::setVisibleGraphicGroups);
        else
            readGroupList(&Vantrix3dAPI::getVisibleGraphicGroups,
                          !engine_.getVisibleGraphicsInheritance(o));
        return;
    case inheritGraphics:
        if (write)
            engine_.setGraphicSettingsInheritance(o, value->getBoolean());
        else
            result_.setBoolean(engine_.getGraphicSettingsInheritance(o));
        return;
    case inheritGraphicVisibilities:
        if (write)
            engine_.setVisibleGraphicsInheritance(o, value->getBoolean());
        else
            result_.setBoolean(engine_.getVisibleGraphicsInheritance(o));
        return;
    case addGraphicGroup:
        addGroup();
        return;
    case renameGraphicGroup:
        renameGroup();
        return;
    case deletePlainGraphics:
        engine_.deletePlainGraphics(o);
        return;
    case flattenGraph:
        engine_.flattenGraph(o);
        return;
    case pruneTinyGraphics:
        engine_.pruneTinyGraphics(o, number(1));
        return;
    case exchangeGraphic: {
        std::string message;
        const bool done =
            engine_.exchangeGraphics(o, BaseDLL::toUnicodeString(text(1)).c_str(),
                                     argumentCount() > 1 && argument(2).getBoolean(), message);
        // The engine explains a failure in the message. If there is a text it becomes the error
        // and the Boolean is dropped; the Boolean is the result only when the message is empty.
        if (message.empty())
            result_.setBoolean(done);
        else
            result_.setError(message.c_str());
        return;
    }
    case extractMUAnimation:
        // The engine makes no animation paths of graphics.
        MemberDescriptor::setNotInThisVersion(result_, row.name);
        return;
    default:
        break;
    }
    // The split relies on the order of the ids: a new id inside one of the two ranges goes to that
    // helper, which does nothing for ids it does not know. What is left goes to pathMember, which
    // reads argument 1 as a path, so a member without a path needs a case of its own above.
    if (id >= deleteGraphicGroup && id <= isGraphicGroupLocked)
        groupMember(id);
    else if (id >= createCuboid && id <= createIndexedLineSet)
        primitive(id, row);
    else
        pathMember(id, row);
}

void Access3DGraphics::readGroupList(void (Vantrix3dAPI::*get)(GraphObject*,
                                                               std::vector<std::string>&),
                                     bool owned) {
    std::vector<std::string> names;
    (engine_.*get)(object_, names);
    readNames(names, result_);
    request_.ownership = owned ? 1 : 0;
}

void Access3DGraphics::writeGroupList(void (Vantrix3dAPI::*set)(GraphObject*,
                                                                const std::vector<std::string>&)) {
    std::vector<const char*> texts;
    // The whole value has to be readable as strings before the engine is called, so a refused
    // assignment leaves the list of groups as it was. The texts are then copied into strings for
    // the engine.
    if (!request_.assigned->getStringVector(texts)) {
        result_.setErrorId(arrayTypeMessage);
        return;
    }
    (engine_.*set)(object_, std::vector<std::string>(texts.begin(), texts.end()));
}

// A name must not be empty or begin with a dot: "a.b" is accepted, ".a" is not. The first
// character is read directly, which is possible because text() never gives null.
bool Access3DGraphics::acceptedGroupName(const char* name) {
    if (*name && *name != '.')
        return true;
    result_.setErrorIdString(illegalIdentifierMessage, name);
    return false;
}

// The form of the name is checked before the engine is asked whether the group exists. Nothing is
// created if either test fails.
void Access3DGraphics::addGroup() {
    const char* name = text(1);
    if (!acceptedGroupName(name))
        return;
    if (engine_.existsGraphicGroup(object_, name)) {
        result_.setErrorId(groupExistsMessage);
        return;
    }
    // The fourth argument may be left out, and the group is then not locked.
    const bool locked = argumentCount() > 3 && argument(4).getBoolean();
    engine_.createGraphicGroup(object_, name, argument(2).getBoolean(), argument(3).getBoolean(),
                               locked);
}

// The old group is checked first, for existence and for being modifiable, and then the new name,
// for its form and for being free. The first failure decides the message. Renaming a group to the
// name it already has is refused, since that name is taken.
void Access3DGraphics::renameGroup() {
    const char* oldName = text(1);
    const char* newName = text(2);
    if (!groupUsable(oldName, false))
        return;
    if (!engine_.isGraphicGroupModifiable(object_, oldName)) {
        result_.setErrorIdString(groupNotModifiableMessage, oldName);
        return;
    }
    if (!acceptedGroupName(newName))
        return;
    if (engine_.existsGraphicGroup(object_, newName)) {
        result_.setErrorId(groupExistsMessage);
        return;
    }
    engine_.renameGraphicGroup(object_, oldName, newName);
}

// The group only has to exist here. Deleting asks the engine separately whether the group may be
// modified, whereas visibility, the internal state and the lock can be set for generated groups
// too.
void Access3DGraphics::groupMember(std::int32_t id) {
    const char* name = text(1);
    if (!groupUsable(name, false))
        return;
    GraphObject* o = object_;
    switch (id) {
    case deleteGraphicGroup:
        if (!engine_.isGraphicGroupModifiable(o, name))
            result_.setErrorIdString(groupNotModifiableMessage, name);
        else
            engine_.deleteGraphicGroup(o, name);
        return;
    case showGraphicGroup:
    case hideGraphicGroup:
        // Paired members share a case, and the comparison gives the flag: true for
        // showGraphicGroup and false for hideGraphicGroup. The internal state and the lock below
        // work in the same way.
        engine_.setGraphicGroupVisible(o, name, id == showGraphicGroup);
        return;
    case isGraphicGroupVisible:
        result_.setBoolean(engine_.isGraphicGroupVisible(o, name));
        return;
    case setGraphicGroupInternal:
    case setGraphicGroupExternal:
        engine_.setGraphicGroupInternal(o, name, id == setGraphicGroupInternal);
        return;
    case isGraphicGroupInternal:
        result_.setBoolean(engine_.isGraphicGroupInternal(o, name));
        return;
    case isGraphicGroupGenerated:
        result_.setBoolean(engine_.isGraphicGroupGenerated(o, name));
        return;
    case lockGraphicGroup:
    case unlockGraphicGroup:
        engine_.setGraphicGroupLocked(o, name, id == lockGraphicGroup);
        return;
    case isGraphicGroupLocked:
        result_.setBoolean(engine_.isGraphicGroupLocked(o, name));
        return;
    default:
        return;
    }
}

std::optional<DCoordinate3d> Access3DGraphics::basePoint() {
    double values[3];
    if (!argument(1).getPoint(values, 3, result_))
        return std::nullopt;
    return DCoordinate3d{values[0], values[1], values[2]};
}

// With {2, 0} the 0 goes on to the engine unchanged, while {0, 0} is refused under the number of
// the argument it came from.
std::optional<std::array<double, 2>> Access3DGraphics::plateSize(std::int32_t number) {
    std::array<double, 2> size{};
    if (!argument(number).getPoint(size.data(), 2, result_))
        return std::nullopt;
    // Only a size without any positive measure is refused: the other follows from the picture.
    if (size[0] <= 0 && size[1] <= 0) {
        refuseArgument(number);
        return std::nullopt;
    }
    return size;
}

// The group is checked as for a change, so a generated group takes no new primitives. Base point
// and measures follow, and the engine is called only after they have passed, so a refused call
// creates nothing. The result is the integer that the engine returns for the new graphic.
void Access3DGraphics::primitive(std::int32_t id, const MemberRow& row) {
    const char* group = optionalGroup(row);
    if (!groupUsable(group, true))
        return;
    const std::optional<DCoordinate3d> base = basePoint();
    if (!base)
        return;
    GraphObject* o = object_;
    switch (id) {
    case createCuboid:
    case createBox: {
        double size[3];
        if (!argument(2).getPoint(size, 3, result_))
            return;
        // The condition is negated as a whole, so that a measure that is NaN is refused like one
        // that is zero or negative.
        if (!(size[0] > 0 && size[1] > 0 && size[2] > 0)) {
            refuseArgument(2);
            return;
        }
        const DCoordinate3d measures{size[0], size[1], size[2]};
        result_.setInteger(id == createCuboid ? engine_.createPGCuboid(o, group, *base, measures)
                                              : engine_.createPGBox(o, group, *base, measures));
        return;
    }
    case createCone:
    case createCylinder: {
        const double radius = number(2);
        const double height = number(3);
        if (!(radius > 0)) {
            refuseArgument(2);
            return;
        }
        if (!(height > 0)) {
            refuseArgument(3);
            return;
        }
        // A cone stands on its base, its tip up.
        const double top = id == createCone ? 0 : radius;
        // Both shapes are frustums with the radius at the bottom: a cone of radius 2 has the ends
        // 0 and 2, a cylinder of that radius 2 and 2. The -1 for the wall is the same value that
        // createConeFrustum passes if no wall is given.
        result_.setInteger(engine_.createPGFrustum(o, group, *base, top, radius, height, -1));
        return;
    }
    case createConeFrustum: {
        const double bottom = number(2);
        const double top = number(3);
        const double height = number(4);
        if (!(bottom >= 0)) {
            refuseArgument(2);
            return;
        }
        // One end may have the radius 0, which makes a cone, but not both. That case is reported
        // for argument 3, because the bottom was already accepted on its own.
        if (!(top >= 0) || (top == 0 && bottom == 0)) {
            refuseArgument(3);
            return;
        }
        if (!(height > 0)) {
            refuseArgument(4);
            return;
        }
        const double wall = argumentCount() >= 5 ? number(5) : -1;
        // The engine expects the top radius before the bottom one, whereas the method language
        // gives the bottom first.
        result_.setInteger(engine_.createPGFrustum(o, group, *base, top, bottom, height, wall));
        return;
    }
    case createSphere:
        if (!(number(2) > 0)) {
            refuseArgument(2);
            return;
        }
        result_.setInteger(engine_.createPGSphere(o, group, *base, number(2)));
        return;
    case createText: {
        const double width = number(3);
        if (!*text(2)) {
            refuseArgument(2);
            return;
        }
        // A width of exactly -1 is let through to the engine beside the positive ones; 0 and other
        // negative widths are refused.
        if (!(width > 0 || width == -1)) {
            refuseArgument(3);
            return;
        }
        result_.setInteger(engine_.createPGText(o, group, *base, text(2), width));
        return;
    }
    case createPicture:
    case createTiledPlate:
        picture(id, group, *base);
        return;
    case importGraphics: {
        if (!*text(2)) {
            refuseArgument(2);
            return;
        }
        const std::u16string path = BaseDLL::toUnicodeString(text(2));
        result_.setInteger(engine_.importGraphic(
            o, group, *base, path.c_str(), argument(3).getBoolean(), argument(4).getBoolean()));
        return;
    }
    case createIndexedFaceSet:
    case createIndexedLineSet:
        indexedSet(id, group, *base);
        return;
    default:
        return;
    }
}

// Both members read the file name, orientation, plate size and a flag from arguments 2 to 5. A
// tiled plate has the size of its tiles as argument 6, which moves the thickness from place 6 to
// place 7.
void Access3DGraphics::picture(std::int32_t id, const char* group, const DCoordinate3d& base) {
    if (!*text(2)) {
        refuseArgument(2);
        return;
    }
    const std::int32_t orientation = BuiltinArgument::integer(argument(3));
    if (orientation < 1 || orientation > 3) {
        refuseArgument(3);
        return;
    }
    const std::optional<std::array<double, 2>> size = plateSize(4);
    if (!size)
        return;
    // Without a tile size of its own, one tile is as large as the whole plate, so the picture
    // appears once.
    std::optional<std::array<double, 2>> tiles = size;
    std::int32_t thicknessArgument = 6;
    if (id == createTiledPlate) {
        tiles = plateSize(6);
        if (!tiles)
            return;
        thicknessArgument = 7;
    }
    const double thickness =
        argumentCount() >= thicknessArgument ? number(thicknessArgument) : defaultPlateThickness;
    const std::u16string path = BaseDLL::toUnicodeString(text(2));
    result_.setInteger(engine_.createPGTexturedPlate(object_, group, base, path.c_str(),
                                                     orientation, *size, thickness,
                                                     argument(5).getBoolean(), *tiles));
}

void Access3DGraphics::indexedSet(std::int32_t id, const char* group, const DCoordinate3d& base) {
    std::vector<double> reals;
    std::int32_t rows = 0;
    if (!argument(2).getRealMatrix(reals, rows)) {
        result_.setErrorId(arrayTypeMessage);
        return;
    }
    // The reals are taken as coordinates lying three by three: 6 reals make two nodes, the first
    // from elements 0 to 2 and the second from 3 to 5. The loop below relies on the division by 3
    // leaving no remainder.
    if (rows != 3 || reals.size() % 3 != 0) {
        result_.setErrorId(arraySizeMessage);
        return;
    }
    std::vector<DCoordinate3d> nodes;
    for (std::size_t i = 0; i + 2 < reals.size(); i += 3)
        nodes.push_back({reals[i], reals[i + 1], reals[i + 2]});
    std::vector<T*> runs;
    if (!argument(3).getValueVector(runs)) {
        result_.setErrorId(arrayTypeMessage);
        return;
    }
    std::vector<std::vector<std::int32_t>> indexes;
    // Each run is an array of node numbers for one face or line. A single run that is missing or
    // does not hold integers refuses the whole call, before anything has been created.
    for (const T* run : runs) {
        std::vector<std::int32_t> places;
        if (!run || !run->getIntVector(places)) {
            result_.setErrorId(arrayTypeMessage);
            return;
        }
        // The method language counts nodes from 1.
        for (std::int32_t& place : places)
            --place;
        // By now a run {1, 2, 3} has become {0, 1, 2}, the positions in the vector of nodes.
        indexes.push_back(std::move(places));
    }
    const bool coloured = argumentCount() >= 4;
    if (id == createIndexedLineSet) {
        const auto colour = static_cast<std::uint32_t>(
            coloured ? BuiltinArgument::integer(argument(4)) : defaultFaceColour);
        result_.setInteger(
            engine_.createIndexedLineSet(object_, group, base, nodes, indexes, colour));
        return;
    }
    // Argument 1 is bound here merely because a reference needs an object when no colours were
    // given. The condition below tests for colours first, so its kind is not looked at in that
    // case.
    const T& colours = coloured ? argument(4) : argument(1);
    // A single number, or none, gives one colour for all faces; an array leads to the engine's
    // other function, which takes a list of colours.
    if (!coloured || T::isPlainNumberKind(colours.getKind())) {
        const auto colour = static_cast<std::uint32_t>(coloured ? BuiltinArgument::integer(colours)
                                                                : defaultFaceColour);
        result_.setInteger(
            engine_.createIndexedFaceSet(object_, group, base, nodes, indexes, colour));
        return;
    }
    std::vector<std::int32_t> perFace;
    // Colours of any other kind make nothing, and are no error.
    if (colours.getKind() != T::kindArray || !colours.getIntVector(perFace))
        return;
    result_.setInteger(
        engine_.createIndexedFaceSet(object_, group, base, nodes, indexes,
                                     std::vector<std::uint32_t>(perFace.begin(), perFace.end())));
}

// Argument 1 is a path of either indexes or names. Integers are tried first, and an array that can
// be read as integers is not tried as names. The path returned is free of errors, and it is empty
// only if the caller allows that.
std::optional<GraphicPath> Access3DGraphics::resolvedPath(const MemberRow& row, bool changes,
                                                          bool mayBeEmpty) {
    const char* group = optionalGroup(row);
    if (!groupUsable(group, changes))
        return std::nullopt;
    const T& given = argument(1);
    std::vector<std::int32_t> indexes;
    std::vector<const char*> names;
    std::optional<GraphicPath> path;
    if (given.getIntVector(indexes))
        path = engine_.getGraphicPath(object_, std::vector<int>(indexes.begin(), indexes.end()),
                                      group);
    else if (given.getStringVector(names))
        path = engine_.getGraphicPath(object_, std::vector<std::string>(names.begin(), names.end()),
                                      group);
    else {
        result_.setErrorId(arrayTypeMessage);
        return std::nullopt;
    }
    // A failed path carries its error code as the first index, so the error has to be recognised
    // before the indexes are used as a path or tested for being empty.
    if (path->isError()) {
        const std::int32_t code = path->indexes.front();
        result_.setErrorId(code == GraphicPath::indexTooSmall ? indexTooSmallMessage
                           : code == GraphicPath::notFound    ? noGraphicMessage
                                                              : unknownErrorMessage);
        return std::nullopt;
    }
    // An empty path means the group itself: countGraphics accepts it, whereas deleteGraphic gets
    // the refusal.
    if (path->indexes.empty() && !mayBeEmpty) {
        result_.setErrorId(emptyPathMessage);
        return std::nullopt;
    }
    return path;
}

// A single number scales evenly, so 2 becomes {2, 2, 2}; an array gives the three factors one by
// one. Any other kind is answered with a message naming both kinds that are possible.
std::optional<DCoordinate3d> Access3DGraphics::scale(std::int32_t number) {
    const T& given = argument(number);
    DCoordinate3d factors{};
    if (T::isPlainNumberKind(given.getKind())) {
        const double s = given.numericValue();
        factors = {s, s, s};
    } else if (given.getKind() == T::kindArray) {
        double values[3];
        if (!given.getPoint(values, 3, result_))
            return std::nullopt;
        factors = {values[0], values[1], values[2]};
    } else {
        result_.setErrorIdArgs4(
            incompatibleTypesMessage, MsgArg::fromString(request_.name->getText()),
            MsgArg::fromInt(number), MsgArg::fromString("array"), MsgArg::fromString("real"));
        return std::nullopt;
    }
    // The magnitude is compared, so a factor of -1 is allowed, while 0 and anything closer to it
    // than the limit are not. The negated form makes NaN count as too small as well.
    const auto tooSmall = [](double c) { return !(std::abs(c) >= 1e-18); };
    if (tooSmall(factors.x) || tooSmall(factors.y) || tooSmall(factors.z)) {
        refuseArgument(number);
        return std::nullopt;
    }
    return factors;
}

// The path is resolved once for all members, and the id decides how strictly: whether the group
// may be a generated one and whether the path may be empty. After that the cases can rely on a
// valid path and call the engine directly or through a helper.
void Access3DGraphics::pathMember(std::int32_t id, const MemberRow& row) {
    const std::optional<GraphicPath> path = resolvedPath(row, changes(id), mayBeEmpty(id));
    if (!path)
        return;
    GraphObject* o = object_;
    switch (id) {
    case getGraphicIndex:
        result_.setInteger(engine_.getGraphicIndex(o, *path));
        return;
    case getGraphicName:
        result_.setString(engine_.getGraphicName(o, *path));
        return;
    case setGraphicName:
        engine_.setGraphicName(o, *path, text(2));
        return;
    case deleteGraphic:
        engine_.deleteGraphic(o, *path);
        return;
    case countGraphics:
        result_.setInteger(engine_.countGraphics(o, *path));
        return;
    case groupGraphics:
        groupChildren(*path);
        return;
    case ungroupGraphic:
        engine_.ungroupGraphic(o, *path);
        return;
    case setGraphicMaterial: {
        const double transparency = number(6);
        const double shininess = number(7);
        // Both values are fractions, with 0 and 1 themselves allowed and NaN refused. They are
        // checked before the four colours are read.
        if (!(transparency >= 0 && transparency <= 1)) {
            refuseArgument(6);
            return;
        }
        if (!(shininess >= 0 && shininess <= 1)) {
            refuseArgument(7);
            return;
        }
        const auto colour = [this](std::int32_t n) {
            return static_cast<std::uint32_t>(BuiltinArgument::integer(argument(n)));
        };
        engine_.setGraphicMaterial(o, *path, colour(2), colour(3), colour(4), colour(5),
                                   transparency, shininess);
        return;
    }
    case removeGraphicMaterial:
        engine_.removeGraphicMaterial(o, *path);
        return;
    case setGraphicTransformation:
    case addGraphicTransformation:
    case setGraphicRotation:
        transformation(id, *path);
        return;
    case setGraphicPosition: {
        double values[3];
        if (argument(2).getPoint(values, 3, result_))
            engine_.setGraphicPosition(o, *path, {values[0], values[1], values[2]});
        return;
    }
    case getGraphicPosition: {
        DCoordinate3d position{};
        engine_.getGraphicPosition(o, *path, position);
        const double values[3] = {position.x, position.y, position.z};
        // The position is given back as lengths. The scale further down uses the same call with
        // plain reals, since its factors have no unit.
        result_.setPoint(values, 3, T::kindLength);
        return;
    }
    case getGraphicRotation: {
        double angle = 0;
        DCoordinate3d axis{};
        engine_.getGraphicRotation(o, *path, angle, axis);
        // The result is one array of four reals, the angle first and then the axis, and not the
        // two separate arguments that setGraphicRotation takes.
        const double values[4] = {angle, axis.x, axis.y, axis.z};
        result_.setScalarArray(T::kindReal, sizeof(double), values, 4);
        return;
    }
    case setGraphicScale:
        if (const std::optional<DCoordinate3d> factors = scale(2))
            engine_.setGraphicScale(o, *path, *factors);
        return;
    case getGraphicScale: {
        DCoordinate3d factors{};
        engine_.getGraphicScale(o, *path, factors);
        const double values[3] = {factors.x, factors.y, factors.z};
        result_.setPoint(values, 3, T::kindReal);
        return;
    }
    case setGraphicTransformationMatrix:
        transformationMatrix(*path);
        return;
    case optimizeGraphic:
        optimize(*path);
        return;
    case optimizeByStructureFlattening:
        // True reduces the levels of groups, false flattens the structure. The method optimize
        // reaches the same two engine functions by their names.
        if (argument(2).getBoolean())
            engine_.optimizeGraphic_reduceGroupLevels(o, *path);
        else
            engine_.optimizeGraphic_flattenStructure(o, *path);
        return;
    case optimizeByPruningTinyGraphics:
        engine_.optimizeGraphic_pruneTinyGraphics(o, *path, number(2));
        return;
    case optimizeByVisibilityFilter:
        visibilityFilter(*path);
        return;
    default:
        return;
    }
}

// A rotation alone takes angle, axis and perhaps a centre from argument 2 on; the full
// transformation takes position, angle, axis, centre and scale as arguments 2 to 6. All of them
// are read before the engine is called, so a refusal leaves the graphic where it was.
void Access3DGraphics::transformation(std::int32_t id, const GraphicPath& path) {
    const auto point = [this](std::int32_t n) -> std::optional<DCoordinate3d> {
        double values[3];
        if (!argument(n).getPoint(values, 3, result_))
            return std::nullopt;
        return DCoordinate3d{values[0], values[1], values[2]};
    };
    if (id == setGraphicRotation) {
        const double angle = number(2);
        // The limits themselves are allowed: 360 passes and 361 is refused, as is NaN because of
        // the negated condition.
        if (!(angle >= -360 && angle <= 360)) {
            refuseArgument(2);
            return;
        }
        const std::optional<DCoordinate3d> axis = point(3);
        if (!axis)
            return;
        std::optional<DCoordinate3d> centre = DCoordinate3d{0, 0, 0};
        // The centre stays at the origin if argument 4 is left out. Otherwise the assignment
        // inside the condition replaces it, and an unreadable point ends the call.
        if (argumentCount() >= 4 && !(centre = point(4)))
            return;
        engine_.setGraphicRotation(object_, path, angle, *axis, *centre);
        return;
    }
    const std::optional<DCoordinate3d> position = point(2);
    if (!position)
        return;
    const double angle = number(3);
    if (!(angle >= -360 && angle <= 360)) {
        refuseArgument(3);
        return;
    }
    const std::optional<DCoordinate3d> axis = point(4);
    if (!axis)
        return;
    const std::optional<DCoordinate3d> centre = point(5);
    if (!centre)
        return;
    const std::optional<DCoordinate3d> factors = scale(6);
    if (!factors)
        return;
    if (id == setGraphicTransformation)
        engine_.setGraphicTransformation(object_, path, *position, angle, *axis, *centre, *factors);
    else
        engine_.addGraphicTransformation(object_, path, *position, angle, *axis, *centre, *factors);
}

void Access3DGraphics::transformationMatrix(const GraphicPath& path) {
    const T& given = argument(2);
    std::vector<double> reals;
    std::int32_t rows = 0;
    // A second size of 0 or less marks an array of one dimension, which needs 16 elements.
    // Otherwise the first size must be 4, and the later test for 16 reals settles the second: 4 by
    // 3 gives 12 and is refused.
    const bool flat = given.getKind() == T::kindArray && given.secondSize() <= 0;
    const bool shaped =
        flat ? given.firstSize() == 16 : given.getKind() == T::kindArray && given.firstSize() == 4;
    // The engine's call is the last operand, so it runs only with 16 reals in hand. If it refuses
    // the matrix, the same message is given as for a wrong shape.
    if (!shaped || !given.getRealMatrix(reals, rows) || reals.size() != 16 ||
        !engine_.setGraphicTransformation(object_, path, reals))
        result_.setErrorIdArgs2(invalidValueMessage, MsgArg::fromString(request_.name->getText()),
                                MsgArg::fromInt(2));
}

// The children are given by places or by names, tried in that order as in resolvedPath. The places
// go to the engine as they are, unlike the node numbers in indexedSet, which are lowered by 1.
void Access3DGraphics::groupChildren(const GraphicPath& path) {
    const T& children = argument(2);
    std::vector<std::int32_t> places;
    std::vector<const char*> names;
    if (children.getIntVector(places))
        result_.setInteger(
            engine_.groupGraphics(object_, path, std::vector<int>(places.begin(), places.end())));
    else if (children.getStringVector(names))
        result_.setInteger(engine_.groupGraphics(
            object_, path, std::vector<std::string>(names.begin(), names.end())));
    else
        result_.setErrorId(arrayTypeMessage);
}

// Cull granularities and reduction levels both run from 0 to 3; a granularity out of that range
// would name no cull mode of the filter, so it is refused as the level is.
void Access3DGraphics::visibilityFilter(const GraphicPath& path) {
    const auto inRange = [](std::int32_t value) { return value >= 0 && value <= 3; };
    const std::int32_t cull = BuiltinArgument::integer(argument(2));
    const std::int32_t level = BuiltinArgument::integer(argument(3));
    if (!inRange(cull)) {
        refuseArgument(2);
        return;
    }
    if (!inRange(level)) {
        refuseArgument(3);
        return;
    }
    // The last flag is derived from the granularity: 3 sets it, 0 to 2 do not. When the filter is
    // named through optimize, the flag is a parameter of its own.
    engine_.optimizeGraphic_VisibilityFilter(object_, path, cull, level, cull == 3);
}

// Argument 2 names the operation and argument 3 holds its parameters as an array. The parameters
// are checked as if the operation had been called as a method, by means of a request built for
// this purpose.
void Access3DGraphics::optimize(const GraphicPath& path) {
    const char* operation = text(2);
    // The names are compared exactly, and English and German rows are both found. The walk relies
    // on the end row to stop.
    const MemberRow* row = optimisations.getRows();
    while (!row->isEnd() && std::string_view(row->name) != operation)
        ++row;
    if (row->isEnd()) {
        // The message shows the place of the unknown name in the call: for the operation "foo" it
        // is the member's name followed by (..., foo, ...).
        const std::string shown =
            std::string(request_.name->getText()) + "(..., " + operation + ", ...)";
        result_.setErrorIdString(unknownIdentifierMessage, shown.c_str());
        return;
    }
    // The parameters are the elements of the third argument, as values of their own.
    std::vector<T*> parameters;
    // Without an array as third argument the list stays empty, which suits the operations that
    // take no parameters, such as flattenStructure.
    if (argumentCount() >= 3 && argument(3).getKind() == T::kindArray)
        argument(3).getValueRecords(parameters);
    MemberAccess check;
    // The check writes into the result of the real request and uses the name of the member called,
    // so a refusal reaches the caller as if it came from that member.
    check.result = &result_;
    check.arguments = parameters.data();
    check.argumentCount = static_cast<std::int32_t>(parameters.size());
    check.name = request_.name;
    // The parameters may be indexed in the branches only because the check has passed for the
    // number of arguments in the row.
    if (MemberDescriptor::checkArguments(*row, check)) {
        if (row->id == Access3DOptimisation::flattenStructure)
            engine_.optimizeGraphic_flattenStructure(object_, path);
        else if (row->id == Access3DOptimisation::pruneTinyGraphics)
            engine_.optimizeGraphic_pruneTinyGraphics(object_, path, parameters[0]->numericValue());
        else if (row->id == Access3DOptimisation::visibilityFilter)
            engine_.optimizeGraphic_VisibilityFilter(
                object_, path, BuiltinArgument::integer(*parameters[0]),
                BuiltinArgument::integer(*parameters[1]), parameters[2]->getBoolean());
        else if (row->id == Access3DOptimisation::reduceGroupLevels)
            engine_.optimizeGraphic_reduceGroupLevels(object_, path);
    }
    // The parameters are values made for this call and have to be given back whether the check
    // passed or not, so no path may return between getValueRecords and this loop.
    for (T* parameter : parameters)
        T::recycle(parameter);
}
