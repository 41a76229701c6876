/*
 * Answers member requests on the animations of one type that belong to a model object's 3D
 * counterpart, for the collection as a whole and for a single animation by name. Each request
 * first resolves the engine and the 3D object, then finds the member's row, checks the arguments
 * and calls the engine with the collection's type. A name that is no member but an existing
 * animation yields an Access3DAnimation, whose requests come back through accessAnimation. Names
 * known to neither go to accessOwn or accessOfAnimation, which decline here.
 */
#include "KorvantCore/objects/Access3DAnimationsBase.h"

#include "KorvantCore/api/Vantrix3dAPI.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/objects/Access3DAnimation.h"
#include "KorvantCore/objects/GraphObjectRecord.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/registry/MemberDescriptor.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/MemberRow.h"
#include "KorvantCore/registry/MemberRows.h"
#include "KorvantCore/registry/ZYQ_TableStringEntry.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/util/CommonMessages.h"
#include "KorvantCore/util/MsgArg.h"

#include <chrono>
#include <limits>

XQHRuntimeClass Access3DAnimationsBase::myXQHRuntimeClass = {
    &TolvaneObjectAccess::myXQHRuntimeClass, 0, 0, "Access3DAnimationsBase",
    sizeof(Access3DAnimationsBase)};

namespace Access3DAnimationsMember {
// The three create ids and the three is ids must each stay consecutive and in the order line,
// curve, spline, because the distance from the first is used as the engine's data type:
// createAnimationSpline gives 199 - 197 = 2, and isSpline gives 218 - 216 = 2.
enum Id : std::int32_t {
    animationName = 2,
    deleteAnimation = 17,
    count = 196,
    createAnimationLine = 197,
    createAnimationCurve = 198,
    createAnimationSpline = 199,
    getTable = 200,
    setTable = 201,
    isLine = 216,
    isCurve = 217,
    isSpline = 218,
};
using namespace MemberRows;

// clang-format off
constinit const MemberRow rows[] = {
    member(count, "Count", english, dtInteger).in(category3D),
    member(count, "Anzahl", german, dtInteger).in(category3D),
    member(createAnimationLine, "createAnimationLine", english, dtBoolean).method().in(category3D).args({dtString}, 1).help("Name:string"),
    member(createAnimationLine, "erzeugeAnimationslinie", german, dtBoolean).method().in(category3D).args({dtString}, 1).help("Name:string"),
    member(createAnimationCurve, "createAnimationCurve", english, dtBoolean).method().expert().in(category3D).args({dtString}, 1).help("Name:string"),
    member(createAnimationCurve, "erzeugeAnimationskurve", german, dtBoolean).method().expert().in(category3D).args({dtString}, 1).help("Name:string"),
    member(createAnimationSpline, "createAnimationSpline", english, dtBoolean).method().expert().in(category3D).args({dtString}, 1).help("Name:string"),
    member(createAnimationSpline, "erzeugeAnimationsspline", german, dtBoolean).method().expert().in(category3D).args({dtString}, 1).help("Name:string"),
    member(getTable, "getTable", english, dtVoid).in(category3D).args({dtTable}, 1).help("Target:table"),
    member(getTable, "holeTabelle", german, dtVoid).in(category3D).args({dtTable}, 1).help("Ziel:table"),
    member(setTable, "setTable", english, dtVoid).method().in(category3D).args({dtTable}, 1).help("Source:table"),
    member(setTable, "setzeTabelle", german, dtVoid).method().in(category3D).args({dtTable}, 1).help("Quelle:table"),
    endOfRows(Access3DAnimationsBase::members),
};

// Rows for one animation. getTable and setTable share their ids with the collection's rows but are
// handled in accessAnimation, where they concern a single name. Name is the only row marked
// writable, so it is the only case there that looks at the request mode.
constinit const MemberRow animationRows[] = {
    member(animationName, "Name", both, dtString).writable().in(category3D),
    member(deleteAnimation, "delete", english, dtBoolean).method().in(category3D),
    member(deleteAnimation, "löschen", german, dtBoolean).method().in(category3D),
    member(getTable, "getTable", english, dtVoid).in(category3D).args({dtTable}, 1).help("Target:table"),
    member(getTable, "holeTabelle", german, dtVoid).in(category3D).args({dtTable}, 1).help("Ziel:table"),
    member(setTable, "setTable", english, dtVoid).method().in(category3D).args({dtTable}, 1).help("Source:table"),
    member(setTable, "setzeTabelle", german, dtVoid).method().in(category3D).args({dtTable}, 1).help("Quelle:table"),
    member(isLine, "isLine", english, dtBoolean).expert().in(category3D),
    member(isLine, "istLinie", german, dtBoolean).expert().in(category3D),
    member(isCurve, "isCurve", english, dtBoolean).expert().in(category3D),
    member(isCurve, "istKurve", german, dtBoolean).expert().in(category3D),
    member(isSpline, "isSpline", english, dtBoolean).expert().in(category3D),
    member(isSpline, "istSpline", german, dtBoolean).expert().in(category3D),
    endOfRows(Access3DAnimationsBase::animationMembers),
};
// clang-format on

} // namespace Access3DAnimationsMember

// The table and its rows refer to each other, as the closing row names the table. constinit has
// the table set up before any run-time initialisation, so the order of static objects in other
// units does not matter.
constinit MemberTable Access3DAnimationsBase::members("Access3DAnimationsBase",
                                                      Access3DAnimationsMember::rows);
constinit MemberTable
    Access3DAnimationsBase::animationMembers("Access3DAnimationsBase.animation",
                                             Access3DAnimationsMember::animationRows);

namespace {

using namespace Access3DAnimationsMember;
using T = TransientObject;

// The table the first argument stands for (made for a table variable without one), with a
// format of its own, which the animations then set; null for none.
Table* ownFormatTable(MemberAccess& request) {
    // The argument is taken without a count check: both callers first run checkArguments on a row
    // declared with one table argument.
    Table* table = request.arguments[0]->getTableForAccess(request, 0);
    // On null the callers skip the engine call and still report the request as handled.
    if (table)
        table->makeOwn(List::formatPart);
    return table;
}

} // namespace

Access3DAnimationsBase::Access3DAnimationsBase(NwObj* target, int type, const char* member)
    : TolvaneObjectAccess(target), type_(type), member_(member) {}

const XQHRuntimeClass* Access3DAnimationsBase::getClass() const {
    return &myXQHRuntimeClass;
}

NwObj* Access3DAnimationsBase::modelObject() const {
    // Only model objects are given a 3D face.
    return static_cast<NwObj*>(target());
}

// Gives the 3D object, or null with the error already in the result, so callers just return true.
// A non-null return also means that engine is set; on null, engine may be either. A deleted target
// is reported ahead of a missing engine, and the 3D object is looked up last, once both are known
// to exist.
GraphObject* Access3DAnimationsBase::graphObjectFor(MemberAccess& request,
                                                    Vantrix3dAPI*& engine) const {
    T& result = *request.result;
    engine = Vantrix3dAPI::installed();
    if (!target()) {
        result.setErrorId(deletedMessage);
        return nullptr;
    }
    if (!engine) {
        result.setErrorId(viewerNotActiveMessage);
        return nullptr;
    }
    GraphObject* object = GraphObjectRecord::find(modelObject());
    if (!object)
        result.setErrorId(no3DObjectMessage);
    return object;
}

// True means the request was answered, be it with a value or an error; false means that the name
// is unknown here.
bool Access3DAnimationsBase::accessMember(MemberAccess& request) {
    Vantrix3dAPI* engine = nullptr;
    GraphObject* object = graphObjectFor(request, engine);
    if (!object)
        return true;
    T& result = *request.result;
    // Members are tried before animations, so an animation called "Count" is hidden behind the
    // member when addressed this way.
    if (const MemberRow* row = members.find(request.name)) {
        if (!MemberDescriptor::checkArguments(*row, request))
            return true;
        switch (row->id) {
        case count:
            result.setInteger(engine->countAnimations(object, type_));
            return true;
        case createAnimationLine:
        case createAnimationCurve:
        case createAnimationSpline: {
            const char* name = request.arguments[0]->getString();
            result.setBoolean(
                engine->createAnimation(object, type_, row->id - createAnimationLine, name));
            return true;
        }
        case getTable:
            if (Table* table = ownFormatTable(request))
                engine->readAnimations(object, type_, table);
            return true;
        case setTable:
            // The table is the source here, so its format is left as it is, unlike in getTable.
            // The engine is handed the result to fill in.
            if (Table* table = request.arguments[0]->getTableForAccess(request, 0))
                engine->writeAnimations(object, type_, table, &result);
            return true;
        default:
            break;
        }
    } else if (const char* name = request.name->getText();
               engine->hasAnimation(object, type_, name)) {
        referTo(name, result);
        return true;
    }
    // Reached by names that are neither a member nor an existing animation.
    return accessOwn(request, *object, *engine);
}

// The name is not checked for existence up front; it goes to the engine with each call that needs
// it.
bool Access3DAnimationsBase::accessAnimation(const std::string& name, MemberAccess& request) {
    Vantrix3dAPI* engine = nullptr;
    GraphObject* object = graphObjectFor(request, engine);
    if (!object)
        return true;
    const MemberRow* row = animationMembers.find(request.name);
    // Names outside the table are passed on before any argument check, so accessOfAnimation has to
    // check its own.
    if (!row)
        return accessOfAnimation(name, request, *object, *engine);
    if (!MemberDescriptor::checkArguments(*row, request))
        return true;
    T& result = *request.result;
    switch (row->id) {
    case animationName:
        // Reading the name does not ask the engine, so it still answers after the animation has
        // been deleted.
        if (request.mode != MemberAccess::assignment)
            result.setString(name.c_str());
        else if (const char* newName = request.assigned->getString();
                 !newName || !engine->renameAnimation(object, type_, name.c_str(), newName))
            // Taken, missing, or made by the object itself.
            result.setErrorId(CommonMessages::outOfRange);
        return true;
    case deleteAnimation:
        result.setBoolean(engine->deleteAnimation(object, type_, name.c_str()));
        return true;
    case getTable:
        if (Table* table = ownFormatTable(request))
            engine->readAnimation(object, type_, name.c_str(), table);
        return true;
    case setTable:
        if (Table* table = request.arguments[0]->getTableForAccess(request, 0))
            engine->writeAnimation(object, type_, name.c_str(), table, &result);
        return true;
    case isLine:
    case isCurve:
    case isSpline:
        // For data type 1 only isCurve is true, since 217 - 216 = 1; a value outside 0 to 2 makes
        // all three false.
        result.setBoolean(engine->getAnimationDataType(object, type_, name.c_str()) ==
                          row->id - isLine);
        return true;
    default:
        return false;
    }
}

bool Access3DAnimationsBase::accessOwn(MemberAccess&, GraphObject&, Vantrix3dAPI&) {
    return false;
}

bool Access3DAnimationsBase::accessOfAnimation(const std::string&, MemberAccess&, GraphObject&,
                                               Vantrix3dAPI&) {
    return false;
}

// The name is copied into the new reference, so the pointer has to last only for this call.
void Access3DAnimationsBase::referTo(const char* name, T& result) {
    result.setAccessObject(Access3DAnimation::of(*this, modelObject(), name));
}

// Integers pass unchanged; other plain numbers lose their fraction towards zero, so 2.9 becomes 2
// and -0.5 becomes 0. Anything else gives no index.
std::optional<std::int32_t> Access3DAnimationsBase::indexOf(const T& value) {
    if (value.getKind() == T::kindInteger)
        return value.getInteger();
    if (!T::isPlainNumberKind(value.getKind()))
        return std::nullopt;
    const double number = value.numericValue();
    // Tested before the cast, which is undefined for values that do not fit. The negated form also
    // turns away NaN, for which both comparisons are false.
    if (!(number >= std::numeric_limits<std::int32_t>::min() &&
          number <= std::numeric_limits<std::int32_t>::max()))
        return std::nullopt;
    return static_cast<std::int32_t>(number);
}

void Access3DAnimationsBase::referByNameOrIndex(const T& argument, GraphObject& object,
                                                Vantrix3dAPI& engine, T& result) {
    // A string is always taken as a name, so "3" looks for an animation called 3 and not for the
    // third one.
    if (argument.getKind() == T::kindString) {
        const char* name = argument.getString();
        if (engine.hasAnimation(&object, type_, name))
            referTo(name, result);
        else
            result.setErrorId(indexOutOfRangeMessage);
        return;
    }
    const std::optional<std::int32_t> index = indexOf(argument);
    if (!index) {
        result.setErrorId(indexNotIntegerMessage);
        return;
    }
    // Callers count from 1, the engine from 0: with three animations, index 3 asks for position 2,
    // while 0 and 4 never reach the engine.
    const char* name = *index >= 1 && *index <= engine.countAnimations(&object, type_)
                           ? engine.getAnimationName(&object, type_, *index - 1)
                           : nullptr;
    if (name)
        referTo(name, result);
    else
        result.setErrorId(indexOutOfRangeMessage);
}

// Seconds from the object's event controller if it has one, else from the steady clock. That clock
// has no fixed starting point, so its values serve for differences, not as a time of day.
double Access3DAnimationsBase::currentTime() const {
    const NwObj* object = modelObject();
    if (const EventCtl* controller = object ? EventCtl::controllerOf(*object) : nullptr)
        return controller->absoluteTime();
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The tables are asked in the order given and the first that knows the name decides. A name in
// none of them gets the kind it has on the model object itself.
int Access3DAnimationsBase::memberKindIn(const ZYQ_TableStringEntry* name,
                                         std::initializer_list<const MemberTable*> tables) {
    TolvaneObject* object = target();
    if (!object)
        return memberNone;
    for (const MemberTable* table : tables)
        if (std::uint8_t kind = table->memberKind(name); kind != memberNone)
            return kind;
    return object->memberKind(name);
}

int Access3DAnimationsBase::memberKind(const ZYQ_TableStringEntry* name) {
    return memberKindIn(name, {&members});
}

std::unique_ptr<MemberList> Access3DAnimationsBase::memberTable() {
    // Lists the table's members only; animation names, though accessMember accepts them, do not
    // appear.
    return members.collectVisibleMembers();
}

// Has no fallback to the model object, unlike memberKindIn; Access3DAnimation tests the target
// before calling.
int Access3DAnimationsBase::animationMemberKind(const ZYQ_TableStringEntry* name) const {
    return animationMembers.memberKind(name);
}

std::unique_ptr<MemberList> Access3DAnimationsBase::animationMemberTable() const {
    return animationMembers.collectVisibleMembers();
}

std::optional<std::string> Access3DAnimationsBase::getPath() const {
    TolvaneObject* object = target();
    if (!object)
        return std::string(deletedPath);
    // An object path "A.B" and member "M" give "A.B._3D.M", to which Access3DAnimation adds a dot
    // and its name.
    return object->getPath().value_or("") + "._3D." + member_;
}
