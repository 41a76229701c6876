/*
 * Answers script requests on the unit animation paths of one object, both for the collection and
 * for a single path in it. One member table serves the collection and another serves a path; each
 * access looks the requested name up in its table, has the arguments checked against the row found
 * and then acts through the engine. Scripts count the points of the animation area from one,
 * whereas the engine and the "#x#y" path names count from zero, so the shift by one is made here.
 * Values and errors both go into the request's result.
 */
#include "KorvantCore/objects/Access3DMUAnimations.h"

#include "KorvantCore/api/Vantrix3dAPI.h"
#include "KorvantCore/graphics/DCoordinate3d.h"
#include "KorvantCore/registry/MemberDescriptor.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/MemberRow.h"
#include "KorvantCore/registry/MemberRows.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/util/MsgArg.h"

#include <optional>
#include <string>

XQHRuntimeClass Access3DMUAnimations::myXQHRuntimeClass = {
    &Access3DAnimationsBase::myXQHRuntimeClass, 0, 0, "Access3DMUAnimations",
    sizeof(Access3DMUAnimations)};

namespace Access3DMUAnimationsMember {
// The English and German rows of a member share one id, so the code below decides by id and does
// not depend on the language a script uses.
enum Id : std::int32_t {
    getAnimation = 214,
    createAnimationPoint = 215,
    isPoint = 219,
    isGenerated = 220,
    isRedirected = 223,
    redirectTo = 224,
    cancelRedirection = 225,
};
using namespace MemberRows;

// clang-format off
constinit const MemberRow rows[] = {
    member(getAnimation, "getAnimation", english, dtAny).in(category3D).args({dtAny, dtInteger}, -2, 1).help("Name/Index/IndexX:string/integer [, IndexY:integer]"),
    member(getAnimation, "holeAnimation", german, dtAny).in(category3D).args({dtAny, dtInteger}, -2, 1).help("Name/Index/IndexX:string/integer [, IndexY:integer]"),
    member(createAnimationPoint, "createAnimationPoint", english, dtBoolean).method().in(category3D).args({dtInteger, dtInteger, dtArray}, 3).help("IndexX:integer, IndexY:integer, Position:length[3]"),
    member(createAnimationPoint, "erzeugeAnimationspunkt", german, dtBoolean).method().in(category3D).args({dtInteger, dtInteger, dtArray}, 3).help("IndexX:integer, IndexY:integer, Position:length[3]"),
    endOfRows(Access3DMUAnimations::members),
};

constinit const MemberRow animationRows[] = {
    member(isPoint, "isPoint", english, dtBoolean).expert().in(category3D),
    member(isPoint, "istPunkt", german, dtBoolean).expert().in(category3D),
    member(isGenerated, "isGenerated", english, dtBoolean).expert().in(category3D),
    member(isGenerated, "istGeneriert", german, dtBoolean).expert().in(category3D),
    member(isRedirected, "isRedirected", english, dtBoolean).expert().in(category3D),
    member(isRedirected, "istUmgeleitet", german, dtBoolean).expert().in(category3D),
    member(redirectTo, "redirectTo", english, dtBoolean).method().expert().in(category3D).args({dtString}, 1).help("TargetPathName:string"),
    member(redirectTo, "leiteUmZu", german, dtBoolean).method().expert().in(category3D).args({dtString}, 1).help("TargetPathName:string"),
    member(cancelRedirection, "cancelRedirection", english, dtVoid).method().expert().in(category3D),
    member(cancelRedirection, "hebeUmleitungAuf", german, dtVoid).method().expert().in(category3D),
    endOfRows(Access3DMUAnimations::animationMembers),
};
// clang-format on

} // namespace Access3DMUAnimationsMember

// Rows and table refer to each other: the last row of the array names the table, and the table
// takes the array. Both are constant-initialised, so no start-up order between source files can
// expose a half-built table.
constinit MemberTable Access3DMUAnimations::members("Access3DMUAnimations",
                                                    Access3DMUAnimationsMember::rows);
constinit MemberTable
    Access3DMUAnimations::animationMembers("Access3DMUAnimations.animation",
                                           Access3DMUAnimationsMember::animationRows);

namespace {

using namespace Access3DMUAnimationsMember;
using T = TransientObject;

} // namespace

Access3DMUAnimations::Access3DMUAnimations(NwObj* target)
    : Access3DAnimationsBase(target, Vantrix3dAPI::muAnimations, "MUAnimations") {}

// Every call allocates a new object, so the caller must pass it on to a value, as
// Access3DPlacement does with its result.
Access3DMUAnimations* Access3DMUAnimations::of(NwObj* target) {
    return new Access3DMUAnimations(target);
}

const XQHRuntimeClass* Access3DMUAnimations::getClass() const {
    return &myXQHRuntimeClass;
}

// Returns true once the request is answered, and an error counts as an answer. False is left for a
// row whose id has no case in the switch, so a new row in animationRows needs a case here too.
bool Access3DMUAnimations::accessOfAnimation(const std::string& name, MemberAccess& request,
                                             GraphObject& object, Vantrix3dAPI& engine) {
    T& result = *request.result;
    const MemberRow* row = animationMembers.find(request.name);
    if (!row) {
        result.setUnknownMemberError(request);
        return true;
    }
    if (!MemberDescriptor::checkArguments(*row, request))
        return true;
    // This points into the caller's string and is used only within this call.
    const char* path = name.c_str();
    switch (row->id) {
    case isPoint:
        result.setBoolean(engine.isMUAnimationPoint(&object, path));
        return true;
    case isGenerated:
        result.setBoolean(engine.isMUAnimationGenerated(&object, path));
        return true;
    case isRedirected:
        result.setBoolean(engine.isMUAnimationRedirected(&object, path));
        return true;
    // A redirection the engine turns down gives the script false and no error, unlike
    // cancelRedirection below.
    case redirectTo:
        result.setBoolean(
            engine.redirectMUAnimation(&object, path, request.arguments[0]->getString()));
        return true;
    // The member is declared without a return value, so failure can show only as an error. A
    // refusal by the engine gives the same message as a path that was not redirected.
    case cancelRedirection:
        // Only a redirected path is freed of its redirection.
        if (!engine.isMUAnimationRedirected(&object, path) ||
            !engine.cancelMUAnimationRedirection(&object, path))
            result.setErrorId(notRedirectedMessage);
        return true;
    default:
        return false;
    }
}

// The arguments are examined from left to right and the first bad one ends the call, so the point
// is created only when all three are usable.
void Access3DMUAnimations::createPoint(MemberAccess& request, GraphObject& object,
                                       Vantrix3dAPI& engine) {
    T& result = *request.result;
    for (std::int32_t i = 0; i < 2; ++i) {
        const std::optional<std::int32_t> index = indexOf(*request.arguments[i]);
        // A value that yields no index and an index below one get the same error. With the indexes
        // 4 and 0 the loop passes the first and reports argument 2.
        if (!index || *index < 1) {
            result.setErrorIdArg(argumentOutOfRangeMessage, MsgArg::fromInt(i + 1));
            return;
        }
    }
    double position[3];
    // The result is handed along, so reporting an unusable position is left to getPoint.
    if (!request.arguments[2]->getPoint(position, 3, result))
        return;
    // The loop has shown that both optionals hold a value of at least one, so they are
    // dereferenced without another test. The indexes 1 and 3 reach the engine as 0 and 2.
    result.setBoolean(engine.createMUAnimationPoint(&object, *indexOf(*request.arguments[0]) - 1,
                                                    *indexOf(*request.arguments[1]) - 1,
                                                    {position[0], position[1], position[2]}));
}

// Serves the form of getAnimation with two indexes by building the path name and referring to it:
// 3 and 1 become "#2#0".
void Access3DMUAnimations::referToPoint(MemberAccess& request, GraphObject& object,
                                        Vantrix3dAPI& engine) {
    T& result = *request.result;
    const std::optional<std::int32_t> x = indexOf(*request.arguments[0]);
    const std::optional<std::int32_t> y = indexOf(*request.arguments[1]);
    if (!x || !y) {
        result.setErrorId(indexNotIntegerMessage);
        return;
    }
    // The subtraction is made in 64 bits because the smallest 32-bit index would overflow when
    // lowered by one.
    const std::string name =
        "#" + std::to_string(std::int64_t{*x} - 1) + "#" + std::to_string(std::int64_t{*y} - 1);
    // No range is tested beforehand. An index that is too small or too large simply gives a name
    // for which the engine has no animation.
    if (engine.hasAnimation(&object, type(), name.c_str()))
        referTo(name.c_str(), result);
    else
        result.setErrorId(indexOutOfRangeMessage);
}

bool Access3DMUAnimations::accessOwn(MemberAccess& request, GraphObject& object,
                                     Vantrix3dAPI& engine) {
    const MemberRow* row = members.find(request.name);
    if (!row) {
        // A path's name is taken by the collection's own step already.
        request.result->setUnknownMemberError(request);
        return true;
    }
    // This check has to come first, because the code below reads the arguments without testing
    // that they are there.
    if (!MemberDescriptor::checkArguments(*row, request))
        return true;
    // The table has just two ids, so whatever is not createAnimationPoint is getAnimation. Two
    // arguments mean a point by its indexes, otherwise the first argument is a path's name or
    // index.
    if (row->id == createAnimationPoint)
        createPoint(request, object, engine);
    else if (request.argumentCount == 2)
        referToPoint(request, object, engine);
    else
        referByNameOrIndex(*request.arguments[0], object, engine, *request.result);
    return true;
}

int Access3DMUAnimations::memberKind(const ZYQ_TableStringEntry* name) {
    return memberKindIn(name, {&members, &Access3DAnimationsBase::members});
}

// The list of this class's own members is handed to the base table's collector, which gives back
// the list for both.
std::unique_ptr<MemberList> Access3DMUAnimations::memberTable() {
    return Access3DAnimationsBase::members.collectVisibleMembers(members.collectVisibleMembers());
}

// The base class is asked first, and the table of this class counts only for names the base does
// not know.
int Access3DMUAnimations::animationMemberKind(const ZYQ_TableStringEntry* name) const {
    const int kind = Access3DAnimationsBase::animationMemberKind(name);
    return kind != memberNone ? kind : animationMembers.memberKind(name);
}

std::unique_ptr<MemberList> Access3DMUAnimations::animationMemberTable() const {
    return Access3DAnimationsBase::animationMembers.collectVisibleMembers(
        animationMembers.collectVisibleMembers());
}
