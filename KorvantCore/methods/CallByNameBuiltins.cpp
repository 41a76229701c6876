#include "KorvantCore/methods/CallByNameBuiltins.h"

#include "KorvantCore/attributes/FreeAttr.h"
#include "KorvantCore/attributes/FreeAttrList.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/methods/AnonymousMethod.h"
#include "KorvantCore/methods/Method.h"
#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/methods/RelativePath.h"
#include "KorvantCore/methods/ScratchCore.h"
#include "KorvantCore/methods/TraceRouteMethods.h"
#include "KorvantCore/objects/NwIcon.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/registry/DataType.h"
#include "KorvantCore/registry/ZYQ_TableString.h"
#include "KorvantCore/script/CallFrame.h"
#include "KorvantCore/script/CompileEntry.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/script/RuntimeErrorReport.h"
#include "KorvantCore/util/MsgArg.h"
#include "KorvantCore/util/NameCompare.h"
#include "KorvantCore/util/PathVar.h"

#include <string>
#include <vector>

namespace {
namespace callsByName {

using T = TransientObject;

constexpr std::uint32_t notAFrameMessage = 8069;
constexpr std::uint32_t notAPathMessage = 8086;
constexpr std::uint32_t notAMethodPathMessage = 8521;
constexpr std::uint32_t arrayTypeMessage = 9447;

const char* callName() {
    return Interpreter::currentFunctionName();
}

// Names resolve relative to the running frame's location, the root folder without one.
NwObj* location() {
    CallFrame* frame = Interpreter::currentFrame();
    return frame && frame->location() ? frame->location() : NwObjFolder::rootFolder();
}

// The method object whose code the running frame runs; none for a formula or a text.
NwObj* callingMethod() {
    CallFrame* frame = Interpreter::currentFrame();
    if (!frame || frame->kind() != CallFrame::kindMethod)
        return nullptr;
    NwObj* owner = &frame->method().owner();
    return owner->isKindOf(Method::Class()) ? owner : nullptr;
}

PathVar pathOf(const char* text) {
    PathVar path;
    path.assignText(text);
    return path;
}

// The object an object value holds or a path value names from the location.
NwObj* objectOf(const T& value) {
    if (value.getKind() == T::kindPathVar)
        return value.getPathVar() ? value.getPathVar()->resolveObject(location()) : nullptr;
    return value.getKind() == T::kindObject ? value.getObjectIfObject() : nullptr;
}

bool isContainer(const NwObj* object) {
    return object->isKindOf(Network::Class()) || object->isKindOf(NwObjFolder::Class());
}

// The calls callEvery queues, in the order they run.
struct EveryCall {
    const ZYQ_TableString& name;
    std::vector<MethodCore*> cores;

    // The method of the last user-defined attribute of the name, when it holds one.
    void attributeOf(const NwObj& object) {
        if (!object.isKindOf(NwIcon::Class()))
            return;
        const FreeAttrList& attributes = static_cast<const NwIcon&>(object).userAttributes();
        for (std::int32_t i = attributes.count(); i-- > 0;) {
            const FreeAttr& attribute = attributes.at(i);
            if (attribute.name().getEntry() != name.getEntry())
                continue;
            if (attribute.type() == FreeAttr::typeMethod && attribute.method())
                cores.push_back(attribute.method());
            return;
        }
    }

    // Everything below a container before its own objects.
    void visit(const NwObj& container) {
        auto each = [&](auto visitChild) {
            if (container.isKindOf(Network::Class())) {
                const auto& frame = static_cast<const Network&>(container);
                for (std::int32_t i = 0; i < frame.childCount(); ++i)
                    visitChild(*frame.childAt(i));
            } else {
                const auto& folder = static_cast<const NwObjFolder&>(container);
                for (std::int32_t i = 0; i < folder.childCount(); ++i)
                    visitChild(*folder.childAt(i));
            }
        };
        each([&](NwObj& child) {
            if (isContainer(&child))
                visit(child);
        });
        each([&](NwObj& child) {
            if (!child.isKindOf(NwIcon::Class()))
                return;
            if (child.isKindOf(Method::Class()) &&
                compareNamesNoCase(child.getName(), name.getText()) == 0)
                cores.push_back(&static_cast<Method&>(child).core());
            attributeOf(child);
        });
    }
};

void callCallEvery(T& result, BuiltinArguments a) {
    result.setVoid();
    NwObj* container = objectOf(a[0]);
    if (!container || !isContainer(container)) {
        result.setErrorId(notAFrameMessage);
        return;
    }
    if (a[1].getKind() != T::kindString) {
        result.setArgTypeError(callName(), 2, "string");
        return;
    }
    ZYQ_TableString name(a[1].getString());
    EveryCall calls{name, {}};
    calls.visit(*container);
    calls.attributeOf(*container);
    NwObj* self = callingMethod();
    // Queued below the running chain, the last first, so that they run in their order once it
    // has ended.
    Interpreter::Arguments arguments;
    for (std::size_t i = calls.cores.size(); i-- > 0;) {
        arguments.clear();
        for (std::int32_t j = 2; j < a.count; ++j)
            arguments.push_back(a[j].clone());
        Interpreter::queueCallWithArgsAfterChain(*calls.cores[i], self, nullptr, arguments);
    }
}

// Compiles the text in the scratch core, quietly, and runs it at once with the arguments after
// it; a text that does not compile, or fails while it runs, gives void and reports nothing.
void runSilently(T& result, BuiltinArguments a, bool oldSyntax) {
    result.setVoid();
    if (a[0].getKind() != T::kindString) {
        result.setArgTypeError(callName(), 1, "string");
        return;
    }
    CallFrame* caller = Interpreter::currentFrame();
    ScratchCore& scratch = AnonymousMethod::scratchCore();
    scratch.core().setOldSyntax(oldSyntax);
    MethodCore& core = scratch.push(a[0].getString());
    scratch.core().setOldSyntax(false);
    if (!core.hasSyntaxError() && Interpreter::liveChains() < Interpreter::callChainLimit()) {
        Interpreter::Arguments arguments;
        for (std::int32_t j = 1; j < a.count; ++j)
            arguments.push_back(a[j].clone());
        CallFrame* frame = Interpreter::pushSynchronousCall(
            core, callingMethod(), caller ? caller->trigger() : nullptr, std::move(arguments));
        frame->setLocation(location());
        T* value = nullptr;
        {
            RuntimeErrorReport::Silence silence;
            value = Interpreter::runUntilReturn(frame);
        }
        if (value) {
            result.moveFrom(*value);
            T::recycle(value);
        } else if (Interpreter::lastSynchronousError().empty()) {
            // It returned nothing: the empty value of its result type. A failure stays void.
            if (T* fresh = core.newResultValue(); fresh->getKind() != T::kindVoid) {
                result.moveFrom(*fresh);
                T::recycle(fresh);
            }
        }
    }
    scratch.pop();
}

void callExecuteSilent(T& result, BuiltinArguments a) {
    const NwObj* method = callingMethod();
    runSilently(result, a, method && static_cast<const Method*>(method)->core().isOldSyntax());
}

void callExecuteSilentOld(T& result, BuiltinArguments a) {
    if (!callingMethod()) {
        result.setVoid();
        return;
    }
    runSilently(result, a, true);
}

// A method value for a core an attribute holds, else the method object.
void methodResult(T& result, MethodCore& core) {
    if (core.heldByAttribute())
        result.setMethod(&core, nullptr);
    else
        result.setObject(&core.owner());
}

void callStrToMethod(T& result, BuiltinArguments a) {
    const T& target = a[0];
    NwObj* context = location();
    TolvaneObject* self = callingMethod();
    if (a.count > 1) {
        NwObj* given = a[1].getKind() == T::kindObject ? a[1].getObjectIfObject() : nullptr;
        if (!given) {
            result.setArgTypeError(callName(), 2, "object");
            return;
        }
        context = RelativePath::container(given);
        self = given;
    }
    switch (target.getKind()) {
    case T::kindString:
        if (MethodCore* core = pathOf(target.getString()).resolveMethod(context, self))
            methodResult(result, *core);
        else
            result.setErrorIdString(notAPathMessage, target.getString());
        return;
    case T::kindObject:
        result.setObject(target.getObjectIfObject());
        return;
    case T::kindMethod:
        result.assign(target);
        return;
    case T::kindVoid:
        result.setErrorIdString(notAPathMessage, "VOID");
        return;
    default:
        result.setArgTypeError(callName(), 1, "path");
        return;
    }
}

void callStrToObj(T& result, BuiltinArguments a) {
    const char* text = a[0].getString();
    if (compareNamesNoCase(text, "void") == 0) {
        result.setVoid();
        return;
    }
    NwObj* object = *text ? pathOf(text).resolveObject(location()) : nullptr;
    if (!object) {
        result.setErrorIdString(notAPathMessage, text);
        return;
    }
    result.setObject(object);
}

void callObjToStr(T& result, BuiltinArguments a) {
    NwObj* object = objectOf(a[0]);
    result.setString(object ? object->getPath().value_or("").c_str() : "VOID");
}

void callExistsObject(T& result, BuiltinArguments a) {
    const char* text = a[0].getString();
    result.setBoolean(*text && pathOf(text).resolveObject(location()));
}

void callExistsMethod(T& result, BuiltinArguments a) {
    const char* text = a[0].getString();
    result.setBoolean(*text && pathOf(text).resolveMethod(location(), callingMethod()));
}

void callMakePathRelative(T& result, BuiltinArguments a) {
    NwObj* reference = location();
    if (a.count > 1) {
        reference = objectOf(a[1]);
        if (!reference) {
            result.setArgTypeError(callName(), 2, "object");
            return;
        }
    }
    const T& target = a[0];
    const NwObj* named = nullptr;
    std::string text;
    switch (target.getKind()) {
    case T::kindString:
        text = target.getString();
        if (!text.starts_with(".")) {
            NwObj* from = RelativePath::container(reference);
            PathVar path = pathOf(text.c_str());
            named = path.resolveObject(from);
            if (!named)
                if (MethodCore* core = path.resolveMethod(from, reference))
                    named = &core->owner();
            text = named ? named->getPath().value_or("") : "";
        } else {
            named = pathOf(text.c_str()).resolveObject(reference);
        }
        break;
    case T::kindObject:
    case T::kindPathVar:
        named = objectOf(target);
        text = named ? named->getPath().value_or("") : "";
        break;
    case T::kindMethod:
        named = &target.getCore()->owner();
        text = named->getPath().value_or("");
        break;
    case T::kindVoid:
        break;
    default:
        result.setCurrentEitherTypeError(dtString, dtObject);
        return;
    }
    result.setString(text.empty() ? "" : RelativePath::of(reference, named, text).c_str());
}

void callCheckID(T& result, BuiltinArguments a) {
    result.setBoolean(checkIdentifierName(a[0].getString()) == 0);
}

// The methods listed as paths linking them.
void listedMethods(T& result) {
    std::vector<Method*> methods = TraceRouteMethods::methods();
    result.setArray(T::kindPathVar, static_cast<std::int32_t>(methods.size()), 0, true);
    auto* paths = static_cast<PathVar*>(result.elementBlock());
    for (std::size_t i = 0; i < methods.size(); ++i)
        paths[i].assignObject(methods[i]);
}

// Any argument empties the list first: a refused one leaves it empty, or holding the methods
// appended before the refused element.
void callSetTraceRouteMethod(T& result, BuiltinArguments a) {
    listedMethods(result);
    if (a.count == 0)
        return;
    Method* previousLast = TraceRouteMethods::last();
    TraceRouteMethods::clear();
    const T& given = a[0];
    switch (given.getKind()) {
    case T::kindArray: {
        std::vector<NwObj*> objects;
        if (!given.getObjectVector(objects, location())) {
            result.setErrorId(arrayTypeMessage);
            return;
        }
        for (NwObj* object : objects) {
            if (object && object->isKindOf(Method::Class())) {
                TraceRouteMethods::append(*static_cast<Method*>(object));
            } else if (result.getKind() != T::kindError) {
                result.setErrorIdArgs2(notAMethodPathMessage, MsgArg::fromString(callName()),
                                       MsgArg::fromString(object ? object->getName() : "VOID"));
            }
        }
        return;
    }
    case T::kindObject:
    case T::kindVoid: {
        NwObj* object = given.getObjectIfObject();
        if (object && !object->isKindOf(Method::Class())) {
            result.setArgTypeError(callName(), 1, "method");
            return;
        }
        result.setObject(previousLast);
        if (object)
            TraceRouteMethods::append(*static_cast<Method*>(object));
        return;
    }
    default:
        result.setArgTypeError(callName(), 1, "array");
        return;
    }
}

void callCurrentEventCtl(T& result, BuiltinArguments) {
    result.setObject(EventCtl::active());
}

using namespace BuiltinRows;

constexpr std::uint8_t callEveryKinds[] = {kObject, kString, kAny, endOfKinds};
constexpr std::uint8_t executeKinds[] = {kString, kAny, endOfKinds};
constexpr std::uint8_t pathAndObjectKinds[] = {kAny, kObject, endOfKinds};
constexpr std::uint8_t traceKinds[] = {kAny, endOfKinds};

// clang-format off
constinit const BuiltinRow<0> noArgumentRows[] = {
    builtin(callCurrentEventCtl, "currentEventCtl", english, kObject, foldReadsState).describe("The event controller that runs now, void when none runs."),
    builtin(callCurrentEventCtl, "aktEreignisVerw", german, kObject, foldReadsState),
};
constinit const BuiltinRow<1> oneArgumentRows[] = {
    builtin(callObjToStr, "obj_to_str", both, kString, {kObject}, foldReadsState).describe("The path of an object, \"VOID\" for none."),
    builtin(callStrToObj, "str_to_obj", both, kObject, {kString}, foldReadsState).describe("The object a path names; \"void\" gives void."),
    builtin(callExistsObject, "existsObject", english, kBoolean, {kString}, foldReadsState).describe("Whether a path names an object."),
    builtin(callExistsObject, "existiertObjekt", german, kBoolean, {kString}, foldReadsState),
    builtin(callExistsMethod, "existsMethod", both, kBoolean, {kString}, foldReadsState).describe("Whether a path names a method."),
    builtin(callCheckID, "checkID", both, kBoolean, {kString}, foldConstant).describe("Whether a text may name an object or attribute."),
};
constinit const BuiltinVarRow variadicRows[] = {
    builtinVar(callStrToMethod, "str_to_method", both, kAny, 1, 2, pathAndObjectKinds, foldReadsState).describe("The method a path names, relative to an object when one is given."),
    builtinVar(callCallEvery, "callEvery", english, kVoid, 2, noLimit, callEveryKinds).describe("Queues a call of every method of the name in the frame and below it, with the further arguments."),
    builtinVar(callCallEvery, "aktiviereAlle", german, kVoid, 2, noLimit, callEveryKinds),
    builtinVar(callExecuteSilent, "executeSilent", both, kAny, 1, noLimit, executeKinds).describe("Compiles a text as method code and runs it at once; void when it does not compile."),
    builtinVar(callExecuteSilentOld, "executeSilentOld", outdated, kAny, 1, noLimit, executeKinds).describe("As executeSilent, in the old syntax."),
    builtinVar(callMakePathRelative, "makePathRelative", english, kString, 1, 2, pathAndObjectKinds, foldReadsState).describe("The path of an object or text relative to an object."),
    builtinVar(callMakePathRelative, "machePfadRelativ", german, kString, 1, 2, pathAndObjectKinds, foldReadsState),
    builtinVar(callSetTraceRouteMethod, "setMUTraceRouteMethod", both, kAny, 0, 1, traceKinds).describe("Reads or replaces the methods that trace the routes of moving units."),
};
// clang-format on

} // namespace callsByName
} // namespace

constinit const std::span<const BuiltinRow<0>> CallByNameBuiltins::rows0{
    callsByName::noArgumentRows};
constinit const std::span<const BuiltinRow<1>> CallByNameBuiltins::rows1{
    callsByName::oneArgumentRows};
constinit const std::span<const BuiltinVarRow> CallByNameBuiltins::rowsVar{
    callsByName::variadicRows};
