// The handlers that turn names, special names and argument lists into values: names looked up
// in the method's location or the top folder, members of objects, and calls of methods.
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/lists/List.h"
#include "KorvantCore/lists/ListVar.h"
#include "KorvantCore/lists/List_1D.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/methods/Method.h"
#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/registry/MemberRow.h"
#include "KorvantCore/registry/MethodLanguageStatics.h"
#include "KorvantCore/registry/ZYQ_TableStringEntry.h"
#include "KorvantCore/script/CallArguments.h"
#include "KorvantCore/script/CallFrame.h"
#include "KorvantCore/script/CallFramePlainEntry.h"
#include "KorvantCore/script/CallFrameReturn.h"
#include "KorvantCore/script/CallSiteCache.h"
#include "KorvantCore/script/ExtentCallSiteCache.h"
#include "KorvantCore/script/FusedInstructions.h"
#include "KorvantCore/script/InlinePtrVector.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/MemberCallSiteCache.h"
#include "KorvantCore/script/MemberPath.h"
#include "KorvantCore/script/OpcodeTable.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantCore/util/ResMessage.h"

#include <cctype>

namespace {

using T = TransientObject;
using Cell = ByteCode::Cell;

constexpr std::int32_t modeAssign = 1;
constexpr std::uint32_t notAssignable = 8049;
constexpr std::uint32_t notAMethod = 8082;
constexpr std::uint32_t cannotAccept = 8087;
constexpr std::uint32_t createNeedsListOrObject = 8067;
constexpr std::uint32_t unknownIdentifier = 9174;
constexpr std::uint32_t refNotFound = 8860;

const ZYQ_TableStringEntry* nameOf(Cell cell) {
    return ByteCode::pointerOf<const ZYQ_TableStringEntry>(cell);
}

// The argument-list marker behind a name's operands makes the name a callee: it is consumed.
bool takeCallForm(CallFrame& frame) {
    if (static_cast<Opcode>(static_cast<std::uint8_t>(*frame.pc())) != Opcode::ArgumentListMarker)
        return false;
    frame.setPc(frame.pc() + 2);
    return true;
}

T* pushNew(CallFrame& frame) {
    T* value = T::allocate();
    frame.pushTemporary(value);
    return value;
}

void raiseUnknown(CallFrame& frame, const ZYQ_TableStringEntry* name) {
    frame.fail(ResMessage::loadUtf8With1(unknownIdentifier,
                                         MsgArg::fromString(name ? name->getText() : ""))
                   .formatUtf8());
}

void raiseCannotAccept(CallFrame& frame, const T& value, const ZYQ_TableStringEntry* name) {
    frame.fail(ResMessage::loadUtf8With2(cannotAccept, MsgArg::fromString(value.typeName()),
                                         MsgArg::fromString(name->getText()))
                   .formatUtf8());
}

bool isMethodObject(const TolvaneObject* object) {
    return object && object->isKindOf(Method::Class());
}

// A request's error value stops the frame with its text.
bool raiseResultError(CallFrame& frame, const T& result) {
    if (result.getKind() != T::kindError)
        return false;
    frame.fail(result.getErrorText());
    return true;
}

// A method that a member answered, on top of the stack, is taken off and called in its place
// with the call's arguments: the callee, null for any other result or a call that did not start.
CallFrame* callAnsweredMethod(CallFrame& frame, const T& result, TransientObject* const* arguments,
                              std::int32_t count) {
    if (result.getKind() != T::kindMethod || !result.getCore())
        return nullptr;
    frame.values().pop();
    return Interpreter::enterCall(frame, *result.getCore(), arguments,
                                  static_cast<std::uint32_t>(count));
}

// Asks the object (or a method's core) for its member, with the rest of a member path that the
// member answers itself; the result is pushed, a method it answers is called.
template <class Base>
void readMember(CallFrame& frame, Base& base, std::int32_t mode, const ZYQ_TableStringEntry* name,
                TransientObject* const* arguments, std::int32_t count, const char* rest = nullptr) {
    T* result = pushNew(frame);
    MemberAccess request;
    request.mode = mode;
    request.result = result;
    request.name = name;
    request.rest = rest;
    request.arguments = arguments;
    request.argumentCount = count;
    if (!base.accessMember(request)) {
        raiseUnknown(frame, name);
        return;
    }
    if (raiseResultError(frame, *result))
        return;
    CallFrame* callee = callAnsweredMethod(frame, *result, arguments, request.argumentCount);
    if (callee && request.callObjectsGiven)
        callee->setLinks(request.callSelf, request.callTrigger);
}

// The members of an array value, read as those of an object are.
struct ArrayMembers {
    CallFrame& frame;
    T& array;
    bool accessMember(MemberAccess& request) { return frame.accessArrayMember(array, request); }
};

CallSiteCache::Found childOf(NwObj* base, const ZYQ_TableStringEntry* name) {
    NwObj* child = base ? base->findChild(name) : nullptr;
    return {child, isMethodObject(child) ? &static_cast<Method*>(child)->core() : nullptr};
}

// A name looked up in the base object: a method is called (or pushed as the callee of an
// argument list, with its core), another child is pushed, anything else is a member of the base.
void resolveChild(CallFrame& frame, NwObj* base, CallSiteCache::Found found, std::int32_t mode,
                  const ZYQ_TableStringEntry* name) {
    bool callForm = takeCallForm(frame);
    if (NwObj* child = found.child) {
        if (found.method) {
            if (mode == modeAssign) {
                frame.raiseError(notAssignable);
                return;
            }
            if (!callForm) {
                Interpreter::enterCall(frame, *found.method);
                return;
            }
            T* callee = frame.takeCalleeRecord();
            callee->setMethodCallee(child, found.method);
            frame.values().push(callee);
            return;
        }
        pushNew(frame)->setObject(child);
        return;
    }
    if (!base) {
        raiseUnknown(frame, name);
        return;
    }
    if (mode == modeAssign || callForm) {
        pushNew(frame)->setNameAccess(base, name);
        return;
    }
    // The names behind that the member answers itself (".t.rollDice", "Failures.F1.Active") go
    // with its request: the member's value does not know them.
    const MemberPath path = MemberPath::takeAhead(frame, *base, name);
    if (path.empty()) {
        readMember(frame, *base, mode, name, nullptr, 0);
        return;
    }
    if (path.assigns() || takeCallForm(frame)) {
        pushNew(frame)->setNameAccess(base, name, path.first(), path.count());
        return;
    }
    readMember(frame, *base, mode, name, nullptr, 0, MemberPath::Text(path).get());
}

void resolveName(CallFrame& frame, NwObj* base, std::int32_t mode,
                 const ZYQ_TableStringEntry* name) {
    resolveChild(frame, base, childOf(base, name), mode, name);
}

// A name of the method's code in a folder or frame: the instruction remembers what it found.
void resolveNameAtSite(CallFrame& frame, NwObj* base) {
    const Cell* site = frame.pc();
    std::int32_t mode = ByteCode::lowOf(frame.nextCell());
    const ZYQ_TableStringEntry* name = nameOf(frame.nextCell());
    resolveChild(frame, base,
                 base ? CallSiteCache::find(site, *base, name)
                      : CallSiteCache::Found{nullptr, nullptr},
                 mode, name);
}

void nameInLocation(CallFrame& frame) {
    resolveNameAtSite(frame, frame.location());
}

// Fused: a method named in the location called with one argument, a local or (with the
// constant) a local plus a constant, starts at once: no callee value, no argument on the stack.
// Anything else (no method of that name, an operand that is not a plain number) runs the name
// instruction as compiled.
template <bool plusConstant> [[gnu::noinline]] void callWithLocalFully(CallFrame& frame) {
    constexpr int operandCells = FusedInstructions::callOperandCells(plusConstant);
    Cell* pc = frame.pc();
    NwObj* base = frame.location();
    T* local = frame.slot(ByteCode::lowOf(pc[5]));
    CallAnswer& answer = ByteCode::callAnswerOf(pc[-1]);
    MethodCore* core = base && (!plusConstant || T::isPlainNumberKind(local->getKind()))
                           ? CallSiteCache::find(answer, *base, nameOf(pc[1])).method
                           : nullptr;
    if (!core) {
        OpcodeTable::runAsCompiled(frame);
        return;
    }
    frame.setPc(pc + operandCells);
    // Fused instructions run only while the debugger's switches are off.
    if constexpr (plusConstant)
        CallFrame::callWithSum(answer, frame, *core, *local, ByteCode::lowOf(pc[7]));
    else
        CallFrame::callWithArgument(answer, frame, *core, *local);
}

// callWithLocalFully where the site's own answer (its address in the fused cell, before the
// operands) holds and the call goes its straight way: no function is called on it, so the
// handler saves no registers. The callee's leading instruction, when it has a step (`return
// x + 1`, `if n < 2 then`), runs at once, as the dispatch loop would run it next, which saves
// a dispatch a call: a tail call written here, since behind an inlined function's return the
// compiler makes none, so that the steps nest no deeper. While the debugger's variants hold
// them, fused instructions have no step and the dispatch loop runs them as compiled.
template <bool plusConstant> DispatchStep callWithLocal(CallFrame& frame, Cell* pc) {
    constexpr int operandCells = FusedInstructions::callOperandCells(plusConstant);
    const T* local = frame.slot(ByteCode::lowOf(pc[5]));
    const CallAnswer& answer = ByteCode::callAnswerOf(pc[-1]);
    if (MethodCore* core = CallSiteCache::rememberedMethod(answer, frame.location())) {
        // Where the caller goes on once the call returns.
        frame.setPc(pc + operandCells);
        if (CallFrame* callee =
                plusConstant ? CallFrame::callStraightWithSum(answer, frame, *core, *local, pc[7])
                             : CallFrame::callStraightWithArgument(answer, frame, *core, *local)) {
            Cell* entry = callee->pc();
            if (OpcodeTable::Step step =
                    OpcodeTable::interpreterSteps()[static_cast<std::uint8_t>(*entry)])
                return step(*callee, entry + 1);
            return {callee, entry};
        }
    }
    frame.setPc(pc);
    callWithLocalFully<plusConstant>(frame);
    return DispatchStep::ofRunning();
}

void nameInTopFolder(CallFrame& frame) {
    resolveNameAtSite(frame, NwObjFolder::rootFolder());
}

// The element that "X", "Y" or "Z" names in a one-dimensional array of integers, reals or
// lengths with room for that coordinate (X and Y in 2 or 3 elements, Z in 3); -1 for none.
std::int32_t coordinatePosition(const T& array, const ZYQ_TableStringEntry* name) {
    std::uint8_t kind = array.elementKind();
    const char* text = name->getText();
    if (array.secondSize() > 0 || !text[0] || text[1] ||
        (kind != T::kindInteger && kind != T::kindReal && kind != T::kindLength))
        return -1;
    std::int32_t position = std::toupper(static_cast<unsigned char>(text[0])) - 'X';
    std::int32_t size = array.firstSize();
    bool fits = position >= 0 && position < 3 && (size == 3 || (size == 2 && position < 2));
    return fits ? position : -1;
}

// The list whose members a call on the value reaches first: a list's, a list variable's (its own
// members aside, which MemberCallSiteCache leaves to the request); null for other values.
List* listOf(const T& base) {
    switch (base.getKind()) {
    case T::kindList:
        return static_cast<List*>(base.getPointer());
    case T::kindListVar:
    case T::kindDetachedListVar:
        return static_cast<ListVar*>(base.getPointer())->list();
    default:
        return nullptr;
    }
}

// The object whose member a value in call form names, as memberOf finds it for a name access:
// a list, an access object, or a list variable (without a list only for its own members); null
// for any other value, which memberOf answers otherwise.
TolvaneObject* memberCallBase(const T& base, const ZYQ_TableStringEntry* name) {
    switch (base.getKind()) {
    case T::kindListVar:
    case T::kindDetachedListVar:
        if (!base.getPointer() || (!static_cast<const ListVar*>(base.getPointer())->list() &&
                                   ListVar::members.memberKind(name) == memberNone))
            return nullptr;
        [[fallthrough]];
    case T::kindList:
    case T::kindAccess:
        return static_cast<TolvaneObject*>(base.getPointer());
    default:
        return nullptr;
    }
}

// A table's XDim or YDim read from a list value, which a loop asks at every pass, answered by
// the table at once as its members answer it, and pushed as the frame pushes an answer; the site
// remembers what the name reads on the list's class. False, nothing done, for any other list or
// name and the call form. No member of a list variable bears these names, so a variable's own
// members take none of them first.
bool readTableExtent(CallFrame& frame, const Cell* site, const T& base,
                     const ZYQ_TableStringEntry* name) {
    std::int32_t count = 0;
    if (static_cast<Opcode>(static_cast<std::uint8_t>(*frame.pc())) == Opcode::ArgumentListMarker ||
        !ExtentCallSiteCache::countOf(site, base, name, count))
        return false;
    // The frame's own operand record, as pushAnswer would take for a number, without its call.
    if (T* record = frame.pushOwnOperandRecord()) {
        record->setInteger(count);
        return true;
    }
    T answer;
    answer.setInteger(count);
    frame.pushAnswer(answer);
    return true;
}

// Fused: a table's XDim or YDim read from a local, a loop's bound, pushed at once as the member
// instruction reads it; anything else runs the local's push as compiled.
void localExtentRead(CallFrame& frame) {
    Cell* pc = frame.pc();
    frame.setPc(pc + FusedInstructions::extentOperandCells);
    if (!readTableExtent(frame, pc, *frame.slot(ByteCode::lowOf(pc[0])), nameOf(pc[3]))) {
        frame.setPc(pc);
        OpcodeTable::runAsCompiled(frame);
    }
}

void memberOf(CallFrame& frame) {
    const Cell* site = frame.pc();
    std::int32_t mode = ByteCode::lowOf(frame.nextCell());
    const ZYQ_TableStringEntry* name = nameOf(frame.nextCell());
    const T& base = *frame.values().pop();
    switch (base.getKind()) {
    case T::kindObject:
    case T::kindPathVar:
        if (NwObj* object = base.getKind() == T::kindObject
                                ? base.getObjectIfObject()
                                : base.getPathVar()->resolveObject(frame.location())) {
            resolveName(frame, object, mode, name);
            return;
        }
        break;
    case T::kindListVar:
    case T::kindDetachedListVar:
    case T::kindList:
        if (mode != modeAssign && readTableExtent(frame, site, base, name))
            return;
        [[fallthrough]];
    case T::kindAccess:
        if (TolvaneObject* object = memberCallBase(base, name)) {
            if (mode == modeAssign || takeCallForm(frame))
                pushNew(frame)->setNameAccess(object, name);
            else
                readMember(frame, *object, mode, name, nullptr, 0);
            return;
        }
        break;
    case T::kindMethod:
        if (MethodCore* core = base.getCore()) {
            if (mode == modeAssign || takeCallForm(frame))
                pushNew(frame)->setMethod(core, name);
            else
                readMember(frame, *core, mode, name, nullptr, 0);
            return;
        }
        break;
    case T::kindArray:
        if (mode != modeAssign) {
            T& array = const_cast<T&>(base);
            if (takeCallForm(frame)) {
                pushNew(frame)->setArrayMemberCall(&array, name);
                return;
            }
            ArrayMembers members{frame, array};
            readMember(frame, members, mode, name, nullptr, 0);
            return;
        }
        if (std::int32_t position = coordinatePosition(base, name); position >= 0)
            pushNew(frame)->setElementAccess(const_cast<T*>(&base), modeAssign,
                                             static_cast<std::uint64_t>(position));
        else
            frame.raiseError(notAssignable);
        return;
    default:
        break;
    }
    raiseCannotAccept(frame, base, name);
}

// The object a value stands for: an access object's, a path's from the location, an object.
TolvaneObject* objectOf(const T& value, NwObj* location) {
    if (value.getKind() == T::kindAccess)
        return static_cast<TolvaneObject*>(value.getPointer());
    if (value.getKind() == T::kindPathVar)
        return value.getPathVar() ? value.getPathVar()->resolveObject(location) : nullptr;
    return value.getObjectIfObject();
}

// "&name": the child of the location, the top folder or a popped object, as an object
// reference; without such a child, the object's member of that name.
void refOperator(CallFrame& frame) {
    std::int32_t selector = ByteCode::lowOf(frame.nextCell());
    const ZYQ_TableStringEntry* name = nameOf(frame.nextCell());
    TolvaneObject* base = nullptr;
    if (selector == static_cast<std::int32_t>(Opcode::NameInLocation)) {
        base = frame.location();
    } else if (selector == static_cast<std::int32_t>(Opcode::NameInTopFolder)) {
        base = NwObjFolder::rootFolder();
    } else {
        const T& value = *frame.values().pop();
        base = objectOf(value, frame.location());
        if (!base) {
            raiseCannotAccept(frame, value, name);
            return;
        }
    }
    if (NwObj* child = base ? base->findChild(name) : nullptr) {
        pushNew(frame)->setObject(child);
        return;
    }
    T* result = pushNew(frame);
    MemberAccess request;
    request.result = result;
    request.name = name;
    if (!base || !base->accessMember(request) || result->getKind() == T::kindError)
        frame.fail(ResMessage::loadUtf8With1(refNotFound, MsgArg::fromString(name->getText()))
                       .formatUtf8());
}

// A member of the base's list called with one argument as the list answers it without a
// request, the member found once for the site: true with the answer.
bool callListMember(const Cell* site, const T& base, const ZYQ_TableStringEntry* name, T& argument,
                    T& answer) {
    List* list = listOf(base);
    const MemberTable* members = list ? list->oneArgumentMembers() : nullptr;
    if (!members)
        return false;
    std::int32_t id = MemberCallSiteCache::memberId(site, *members, name, argument);
    return id != 0 && list->performWithArgument(id, argument, answer);
}

// The answer of a member called with one argument without a request, pushed as readMember
// pushes the result of one: an error stops the frame and a method is called with the argument.
void pushAnswer(CallFrame& frame, T& answer, T* argument) {
    T* value = frame.pushAnswer(answer);
    if (!raiseResultError(frame, *value))
        callAnsweredMethod(frame, *value, &argument, 1);
}

// A void answer that the statement drops at once is not pushed: the drop and the plain statement
// end behind it are run here, which saves their dispatches. False for any other answer.
bool dropVoidAnswer(CallFrame& frame, const T& answer) {
    Cell* pc = frame.pc();
    if (answer.getKind() != T::kindVoid ||
        static_cast<std::uint8_t>(*pc) != static_cast<std::uint8_t>(Opcode::Drop))
        return false;
    frame.jumpPastStatementEnd(pc + 1);
    return true;
}

// The random-access list a value in call form stands for, whose members a call reaches first:
// only a random-access list, a class of its own without subclasses, finds its members among the
// random-access ones. Null for any other value.
List_1D* randomAccessListOf(const T& base) {
    List* list = nullptr;
    if (base.getKind() == T::kindList)
        list = static_cast<List*>(base.getPointer());
    else if ((base.getKind() == T::kindListVar || base.getKind() == T::kindDetachedListVar) &&
             base.getPointer())
        list = static_cast<const ListVar*>(base.getPointer())->list();
    return list && list->oneArgumentMembers() == &List_1D::randomMembers
               ? static_cast<List_1D*>(list)
               : nullptr;
}

// The common calls of loops, "read" and "append" of a random-access list of integers with an
// integer local, answered by the list without an answer of the general form and pushed as that
// answer would be (an integer is neither an error nor a method), past the fused sequence. False,
// nothing done, for any other call.
bool callIntegerEntryMember(CallFrame& frame, Cell* pc, const T& base, const T& argument) {
    List_1D* entries = argument.getKind() == T::kindInteger && ByteCode::lowOf(pc[2]) != modeAssign
                           ? randomAccessListOf(base)
                           : nullptr;
    if (!entries)
        return false;
    T answer;
    switch (MemberCallSiteCache::memberId(pc, List_1D::randomMembers, nameOf(pc[3]), argument)) {
    case List_1D::readId: {
        std::int32_t entry = 0;
        if (!entries->readIntegerAtOnce(argument.getInteger(), entry))
            return false;
        frame.setPc(pc + FusedInstructions::memberCallOperandCells);
        if (frame.addIntegerToTop(entry))
            return true;
        answer.setInteger(entry);
        frame.pushAnswer(answer);
        return true;
    }
    case List_1D::appendId:
        if (!entries->appendIntegerAtOnce(argument.getInteger()))
            return false;
        frame.setPc(pc + FusedInstructions::memberCallOperandCells);
        if (!dropVoidAnswer(frame, answer))
            frame.pushAnswer(answer);
        return true;
    default:
        return false;
    }
}

// The fused member call below beyond its common calls, out of line so that those stay short.
[[gnu::noinline]] void callMemberWithLocal(CallFrame& frame) {
    Cell* pc = frame.pc();
    const ZYQ_TableStringEntry* name = nameOf(pc[3]);
    const T& base = *frame.slot(ByteCode::lowOf(pc[0]));
    TolvaneObject* object =
        ByteCode::lowOf(pc[2]) != modeAssign ? memberCallBase(base, name) : nullptr;
    if (!object) {
        OpcodeTable::runAsCompiled(frame);
        return;
    }
    T* argument = frame.slot(ByteCode::lowOf(pc[7]));
    frame.setPc(pc + FusedInstructions::memberCallOperandCells);
    T answer;
    if (callListMember(pc, base, name, *argument, answer)) {
        if (!dropVoidAnswer(frame, answer) && !frame.addAnswerToTop(answer))
            pushAnswer(frame, answer, argument);
        return;
    }
    readMember(frame, *object, 0, name, &argument, 1);
}

// Fused: a member of a local called with one local argument asks the member's object at once,
// without a callee value or the argument on the stack, as the call would with that argument;
// a list answers its own members without a request. Any other base, or an assignment's name,
// runs the local's push as compiled.
void memberCallWithLocal(CallFrame& frame) {
    Cell* pc = frame.pc();
    if (!callIntegerEntryMember(frame, pc, *frame.slot(ByteCode::lowOf(pc[0])),
                                *frame.slot(ByteCode::lowOf(pc[7]))))
        callMemberWithLocal(frame);
}

void argumentListMarker(CallFrame& frame) {
    frame.raiseError(notAMethod);
}

void callWithArguments(CallFrame& frame) {
    auto count = static_cast<std::uint32_t>(ByteCode::lowOf(frame.nextCell()));
    ValueStack& values = frame.values();
    if (const T* callee = values.fromTop(count); MethodCore* core = callee->calleeCore()) {
        // The binding reads the arguments where they lie; nothing is pushed before it has.
        values.cutTo(values.count() - count - 1);
        frame.giveBackCallee(callee);
        Interpreter::enterCall(frame, *core, &values[values.count() + 1], count);
        return;
    }
    InlinePtrVector& arguments = CallArguments::pop(frame, count);
    const T& callee = *frame.values().pop();
    switch (callee.getKind()) {
    case T::kindObject:
        if (NwObj* object = callee.getObjectIfObject(); isMethodObject(object)) {
            Interpreter::enterCall(frame, static_cast<Method*>(object)->core(), arguments.items(),
                                   count);
            return;
        }
        break;
    case T::kindNameAccess:
        readMember(frame, *static_cast<TolvaneObject*>(callee.getPointer()), 0, callee.accessName(),
                   arguments.items(), static_cast<std::int32_t>(count),
                   MemberPath::Text(MemberPath::of(callee)).get());
        return;
    case T::kindMethod:
        if (MethodCore* core = callee.getCore(); core && callee.accessName()) {
            readMember(frame, *core, 0, callee.accessName(), arguments.items(),
                       static_cast<std::int32_t>(count));
            return;
        }
        break;
    case T::kindElementAccess:
        if (const ZYQ_TableStringEntry* name = callee.arrayMemberName()) {
            ArrayMembers members{frame, *callee.accessedArray()};
            readMember(frame, members, 0, name, arguments.items(),
                       static_cast<std::int32_t>(count));
            return;
        }
        break;
    default:
        break;
    }
    frame.raiseError(notAMethod);
}

// obj x1 ... xn -> r: the object's member "create" with the arguments.
void callCreate(CallFrame& frame) {
    auto count = static_cast<std::uint32_t>(ByteCode::lowOf(frame.nextCell()));
    InlinePtrVector& arguments = CallArguments::pop(frame, count);
    const T& base = *frame.values().pop();
    const ZYQ_TableStringEntry* create = MethodLanguageStatics::createName.getEntry();
    if ((base.getKind() == T::kindListVar || base.getKind() == T::kindDetachedListVar) &&
        base.getPointer()) {
        // A declared list variable gets a new list of its type.
        T* result = pushNew(frame);
        static_cast<ListVar*>(base.getPointer())
            ->create(arguments.items(), static_cast<std::int32_t>(count), *result,
                     &frame.method().owner());
        raiseResultError(frame, *result);
        return;
    }
    TolvaneObject* object = objectOf(base, frame.location());
    if (!object) {
        frame.raiseError(createNeedsListOrObject);
        return;
    }
    readMember(frame, *object, 0, create, arguments.items(), static_cast<std::int32_t>(count));
}

void pushObject(CallFrame& frame, TolvaneObject* object) {
    if (object)
        pushNew(frame)->setObjectOrAccess(object);
    else
        frame.values().push(&MethodLanguageStatics::voidValue);
}

void pushTopFolder(CallFrame& frame) {
    pushObject(frame, NwObjFolder::rootFolder());
}

void pushCurrent(CallFrame& frame) {
    pushObject(frame, frame.location());
}

void pushSelf(CallFrame& frame) {
    pushObject(frame, &frame.method().owner());
}

void pushCaller(CallFrame& frame) {
    pushObject(frame, frame.self());
}

void pushAt(CallFrame& frame) {
    pushObject(frame, frame.trigger());
}

void pushLocationOwner(CallFrame& frame) {
    pushObject(frame, frame.location() ? frame.location()->getLocation() : nullptr);
}

// "root": the frame the controller serving "current" lies in; without a controller the
// outermost frame above "current".
void pushRoot(CallFrame& frame) {
    NwObj* location = frame.location();
    if (!location) {
        pushObject(frame, nullptr);
        return;
    }
    EventCtl* controller = EventCtl::controllerOf(*location);
    pushObject(frame, controller ? controller->getLocation() : location->topFrame());
}

bool isFolder(const NwObj* object) {
    return object->isKindOf(NwObjFolder::Class());
}

// "rootfolder": outwards from the method's object (the "?" object of a formula) to the folder it
// lies in, then along the folders to the first one marked as the root of a model or library;
// void when the object lies in no folder or the folders end before such a one.
void pushRootFolder(CallFrame& frame) {
    TolvaneObject* start = frame.kind() == CallFrame::kindFormula
                               ? frame.self()
                               : static_cast<TolvaneObject*>(&frame.method().owner());
    NwObj* object =
        start && start->isKindOf(NwObj::Class()) ? static_cast<NwObj*>(start)->location() : nullptr;
    while (object && !isFolder(object))
        object = object->location();
    for (; object && isFolder(object); object = object->location())
        if (static_cast<NwObjFolder*>(object)->hasFolderFlag(NwObjFolder::folderRoot)) {
            pushObject(frame, object);
            return;
        }
    pushObject(frame, nullptr);
}

// "self" of a method whose "self" denotes the method: a reference to the running core.
void pushSelfMethod(CallFrame& frame) {
    pushNew(frame)->setMethod(&frame.method(), nullptr);
}

// "~" after a value: what contains it. Objects give their location, paths the location of
// their object, method values their method's object.
void ownerOf(CallFrame& frame) {
    const T& value = *frame.values().top();
    NwObj* owner = nullptr;
    if (value.getKind() == T::kindMethod && value.getCore()) {
        owner = &value.getCore()->owner();
    } else {
        NwObj* object = value.getKind() == T::kindPathVar && value.getPathVar()
                            ? value.getPathVar()->resolveObject(frame.location())
                            : value.getObjectIfObject();
        owner = object ? object->location() : nullptr;
    }
    if (!owner) {
        raiseCannotAccept(frame, value, MethodLanguageStatics::upName.getEntry());
        return;
    }
    frame.values().pop();
    pushObject(frame, owner);
}

// A popped value: a method object is called unless it is a callee, other objects are pushed,
// anything else as it is.
void evaluateObject(CallFrame& frame) {
    frame.nextCell(); // the mode: reading and calling are alike here
    bool callForm = takeCallForm(frame);
    T* value = frame.values().top();
    NwObj* object = value->getKind() == T::kindPathVar
                        ? value->getPathVar()->resolveObject(frame.location())
                        : value->getObjectIfObject();
    if (isMethodObject(object) && !callForm) {
        frame.values().pop();
        Interpreter::enterCall(frame, static_cast<Method*>(object)->core());
        return;
    }
    if (value->getKind() == T::kindPathVar) {
        frame.values().pop();
        pushObject(frame, object);
    }
}

} // namespace

void installNameHandlers(OpcodeTable& table) {
    table.set(Opcode::NameInLocation, &nameInLocation);
    table.set(Opcode::NameInTopFolder, &nameInTopFolder);
    table.set(Opcode::MemberOf, &memberOf);
    table.set(Opcode::RefOperator, &refOperator);
    table.set(Opcode::ArgumentListMarker, &argumentListMarker);
    table.set(Opcode::CallWithArguments, &callWithArguments);
    table.set(Opcode::CallCreate, &callCreate);
    table.set(Opcode::PushTopFolder, &pushTopFolder);
    table.set(Opcode::PushAt, &pushAt);
    table.set(Opcode::PushCurrent, &pushCurrent);
    table.set(Opcode::PushSelf, &pushSelf);
    table.set(Opcode::PushQuery, &pushCaller);
    table.set(Opcode::PushLocationOwner, &pushLocationOwner);
    table.set(Opcode::PushRoot, &pushRoot);
    table.set(Opcode::PushRootFolder, &pushRootFolder);
    table.set(Opcode::PushSelfMethod, &pushSelfMethod);
    table.set(Opcode::OwnerOf, &ownerOf);
    table.set(Opcode::EvaluateObject, &evaluateObject);
    table.setFusedStep<&callWithLocal<false>>(FusedInstructions::callWithLocal);
    table.setFusedStep<&callWithLocal<true>>(FusedInstructions::callWithLocalConstantSum);
    table.setFused(FusedInstructions::memberCallWithLocal, &memberCallWithLocal);
    table.setFused(FusedInstructions::localExtentRead, &localExtentRead);
}
