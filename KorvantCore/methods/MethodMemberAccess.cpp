#include "KorvantCore/methods/MethodMemberAccess.h"

#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/events/EventRecord.h"
#include "KorvantCore/events/EventType.h"
#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/methods/MethodMembers.h"
#include "KorvantCore/methods/MethodTextFile.h"
#include "KorvantCore/methods/OldSyntaxConverter.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/registry/ZYQ_TableStringEntry.h"
#include "KorvantCore/script/CallFrame.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/script/TypeSpec.h"
#include "KorvantCore/util/CommonMessages.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantCore/util/ResMessage.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using T = TransientObject;
using Arguments = std::vector<T*>;

// Whether the value binds to the by-value parameter: the binding makes a value of its own.
bool bindsToParameter(const T& value, const TypeSpec& parameter) {
    T* bound = T::bindArgument(const_cast<T*>(&value), parameter.asDeclaration());
    if (bound == &value)
        return true;
    T::recycle(bound);
    return bound != nullptr;
}

void setArgumentIncompatible(T& result, std::uint32_t position, const TypeSpec& parameter,
                             const T& value) {
    std::string expected = parameter.typeText();
    ResMessage message = ResMessage::loadUtf8With3(
        MethodMemberAccess::incompatibleArgumentMessage, MsgArg::fromUnsigned(position),
        MsgArg::fromString(expected.c_str()), MsgArg::fromString(value.typeName()));
    result.setErrorMessage(message);
}

void recycleAll(Arguments& values) {
    for (T* value : values)
        T::recycle(value);
    values.clear();
}

// The arguments of a scheduled call, checked against the parameters and kept as detached copies:
// missing ones take their defaults when the call runs. False with the error in the result.
bool scheduledArguments(const MethodCore& core, MemberAccess& request, std::int32_t first,
                        Arguments& kept) {
    const TypeSpecTable& parameters = core.parameters();
    const std::uint32_t count = static_cast<std::uint32_t>(request.argumentCount - first);
    if (count > parameters.count() || count < parameters.requiredCount()) {
        request.result->setParamCountError(request.name->getText(),
                                           static_cast<std::int32_t>(count),
                                           static_cast<std::int32_t>(parameters.count()));
        return false;
    }
    for (std::uint32_t i = 0; i < parameters.count(); ++i)
        if (parameters[i].byReference) {
            request.result->setErrorId(MethodMemberAccess::byReferenceScheduledMessage);
            return false;
        }
    for (std::uint32_t i = 0; i < count; ++i) {
        const T& value = *request.arguments[first + static_cast<std::int32_t>(i)];
        if (!bindsToParameter(value, parameters[i])) {
            recycleAll(kept);
            setArgumentIncompatible(*request.result, i + 1, parameters[i], value);
            return false;
        }
        T* copy = T::allocate();
        copy->assignDetached(value);
        kept.push_back(copy);
    }
    return true;
}

EventCtl* controllerOfMethod(const MethodCore& core) {
    return EventCtl::controllerOf(core.owner());
}

// The object of the running method; none while a formula or nothing runs.
NwObj* runningMethodObject() {
    CallFrame* frame = Interpreter::currentFrame();
    return frame && frame->kind() != CallFrame::kindFormula ? &frame->method().owner() : nullptr;
}

// "methcall": an event of type 12 due after the delay or at the date, carrying the arguments
// and the controller's next call stamp, so that deleteMethCall can void it.
void scheduleCall(MethodCore& core, MemberAccess& request) {
    T& result = *request.result;
    EventCtl* controller = controllerOfMethod(core);
    if (!controller) {
        result.setErrorId(CommonMessages::noController);
        return;
    }
    const T& when = *request.arguments[0];
    double delay = when.numericValue();
    if (T::isDateKind(when.getKind()))
        delay -= controller->startDate() + controller->absoluteTime();
    if (!(delay >= 0)) {
        result.setErrorId(CommonMessages::negativeTimeValue);
        return;
    }
    Arguments kept;
    if (!scheduledArguments(core, request, 1, kept))
        return;
    // A method held by an attribute is named by a reference after the arguments.
    if (core.heldByAttribute()) {
        T* reference = T::allocate();
        reference->setMethod(&core, nullptr);
        kept.push_back(reference);
    }
    EventRecord* record =
        (new EventRecord)->init(delay, eventMethodCall, core.owner(), runningMethodObject());
    record->callStamp = controller->nextCallStamp();
    record->parameter.pointer = nullptr;
    record->setMethodArguments(kept.empty() ? nullptr : new Arguments(std::move(kept)));
    controller->insertEvent(record);
    result.setVoid();
}

// "checkArguments": as many arguments as parameters, each binding to its parameter.
void checkCallArguments(const MethodCore& core, MemberAccess& request) {
    const TypeSpecTable& parameters = core.parameters();
    bool fits = static_cast<std::uint32_t>(request.argumentCount) == parameters.count();
    for (std::uint32_t i = 0; fits && i < parameters.count(); ++i)
        fits = bindsToParameter(*request.arguments[i], parameters[i]);
    request.result->setBoolean(fits);
}

// "@" and "?" given as objects, paths from the running method's location, or void.
bool callObjectArgument(const T& value, TolvaneObject*& object) {
    NwObj* found = nullptr;
    if (value.getKind() == T::kindPathVar) {
        CallFrame* frame = Interpreter::currentFrame();
        found = value.getPathVar()->resolveObject(frame ? frame->location() : nullptr);
    } else if (!value.getObjectOrNull(found)) {
        return false;
    }
    object = found;
    return true;
}

// Two arguments beyond the parameters are "@" and "?" of the call: they are taken off the
// count. False, with the error in the result, when one of them is no object.
bool takeCallObjects(const MethodCore& core, MemberAccess& request, TolvaneObject*& trigger,
                     TolvaneObject*& self) {
    std::int32_t count = request.argumentCount;
    if (static_cast<std::uint32_t>(count) != core.parameters().count() + 2)
        return true;
    for (std::int32_t position : {count - 1, count}) {
        TolvaneObject*& object = position == count - 1 ? trigger : self;
        if (!callObjectArgument(*request.arguments[position - 1], object)) {
            ResMessage message = ResMessage::loadUtf8With1(
                MethodMemberAccess::objectsExpectedMessage, MsgArg::fromInt(position));
            request.result->setErrorMessage(message);
            return false;
        }
    }
    request.argumentCount -= 2;
    request.callObjectsGiven = true;
    return true;
}

// "execute": the interpreter calls the method answered, nested in the running frame, with the
// member's arguments and, when given, "@" and "?".
void answerNestedCall(MethodCore& core, MemberAccess& request) {
    if (!Interpreter::currentFrame()) {
        request.result->setErrorId(MethodMemberAccess::noRunningMethodMessage);
        return;
    }
    if (!takeCallObjects(core, request, request.callTrigger, request.callSelf))
        return;
    request.result->setMethod(&core, nullptr);
}

// "newCallChain": the method runs in a chain of its own, queued on the running chain's level;
// "?" is the running method's object and "@" its "@" unless both are given.
void queueNewCallChain(MethodCore& core, MemberAccess& request) {
    CallFrame* frame = Interpreter::currentFrame();
    TolvaneObject* self = frame ? &frame->method().owner() : &core.owner();
    TolvaneObject* trigger = frame ? frame->trigger() : nullptr;
    if (!takeCallObjects(core, request, trigger, self))
        return;
    std::int32_t count = request.argumentCount;
    Arguments copies;
    for (std::int32_t i = 0; i < count; ++i) {
        T* copy = T::allocate();
        copy->assignDetached(*request.arguments[i]);
        copies.push_back(copy);
    }
    Interpreter::queueCallWithArgs(core, self, trigger, std::move(copies));
    request.result->setVoid();
}

// Changes of the program text: refused for an encrypted method and where the computer-access
// check refuses code that is not restricted on its own.
bool mayChangeSource(const MethodCore& core, MemberAccess& request) {
    if (core.isEncrypted()) {
        request.result->setErrorId(MethodMemberAccess::encryptedMessage);
        return false;
    }
    return core.computerAccessRestriction().kind != MethodCore::AccessRestriction::Kind::none ||
           !Interpreter::refuseComputerAccess(request);
}

void loadSource(MethodCore& core, MemberAccess& request) {
    if (!mayChangeSource(core, request))
        return;
    const char* name = request.arguments[0]->getString();
    std::ifstream file(std::filesystem::path(std::u8string(reinterpret_cast<const char8_t*>(name))),
                       std::ios::binary);
    std::string text;
    if (file)
        text.assign(std::istreambuf_iterator<char>(file), {});
    if (!file && !file.eof()) {
        request.result->setErrorId(MethodMemberAccess::cannotReadMessage);
        return;
    }
    if (std::optional<std::int32_t> line = MethodTextFile::nullCharacterLine(text)) {
        request.result->setError(MethodTextFile::refusal(name, *line).formatUtf8());
        return;
    }
    core.setSource(text.c_str());
    request.result->setBoolean(true);
}

bool decryptSource(MethodCore& core, const char* password) {
    if (core.decrypt(password))
        return true;
    // Guessing passwords is slowed down.
    if (core.isEncrypted())
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
    return false;
}

// Only a change of syntax counts. The text an inheriting core reads in the other syntax becomes
// its own; a text for the default syntax is converted.
void switchSyntax(MethodCore& core, bool newSyntax) {
    if (newSyntax != core.isOldSyntax())
        return;
    if (newSyntax) {
        if (!core.ownsSource())
            core.makeOwnSource();
        convertCoreToDefaultSyntax(core);
        return;
    }
    core.setOldSyntax(true);
    core.setSource(core.source());
}

} // namespace

void MethodMemberAccess::perform(MethodCore& core, std::int32_t id, MemberAccess& request) {
    T& result = *request.result;
    const bool write = request.mode == MemberAccess::assignment;
    switch (id) {
    case MethodMember::methcall:
        scheduleCall(core, request);
        return;
    case MethodMember::execute:
        answerNestedCall(core, request);
        return;
    case MethodMember::newCallChain:
        queueNewCallChain(core, request);
        return;
    case MethodMember::location: {
        NwObj* owner = &core.owner();
        result.setObjectOrAccess(core.heldByAttribute() ? owner : owner->getLocation());
        return;
    }
    case MethodMember::deleteMethCall:
        if (EventCtl* controller = controllerOfMethod(core))
            core.cancelPendingCalls(controller->callCounter());
        result.setVoid();
        return;
    case MethodMember::checkArguments:
        checkCallArguments(core, request);
        return;
    case MethodMember::program:
        if (write) {
            if (mayChangeSource(core, request))
                core.setSource(request.assigned->getString());
            return;
        }
        result.setString(core.source() ? core.source() : "");
        request.ownership = core.ownsSource() ? 1 : 0;
        return;
    case MethodMember::inheritsProgram:
        result.setBoolean(!core.ownsSource());
        return;
    case MethodMember::usingNewSyntax:
        if (write) {
            if (core.isEncrypted())
                result.setErrorId(MethodMemberAccess::encryptedMessage);
            else
                switchSyntax(core, request.assigned->getBoolean());
            return;
        }
        result.setBoolean(!core.isOldSyntax());
        request.ownership = core.ownsSource() ? 1 : 0;
        return;
    case MethodMember::encrypt:
        result.setBoolean(core.encrypt(request.arguments[0]->getString()));
        return;
    case MethodMember::decrypt:
        result.setBoolean(decryptSource(core, request.arguments[0]->getString()));
        return;
    case MethodMember::load:
        loadSource(core, request);
        return;
    default:
        return;
    }
}
