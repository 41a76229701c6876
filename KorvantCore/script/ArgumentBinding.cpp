#include "KorvantCore/script/ArgumentBinding.h"

#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/script/CallFrame.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/script/TypeSpec.h"
#include "KorvantCore/util/ResMessage.h"

#include <cmath>
#include <limits>
#include <string>

namespace {

constexpr std::uint32_t wrongCallCount = 8040;
constexpr std::uint32_t wrongCallCountWithDefaults = 8042;
constexpr std::uint32_t notByReference = 8133;
constexpr std::uint32_t tooGreatForInteger = 8135;
constexpr std::uint32_t byReferenceTypesDiffer = 8312;
constexpr std::uint32_t wrongCountWithDefaults = 8451;
constexpr std::uint32_t wrongCount = 9206;
constexpr std::uint32_t wrongCountListed = 9209;
constexpr std::uint32_t incompatibleArgument = 9211;

using T = TransientObject;

const TypeSpecTable& parametersOf(CallFrame& frame) {
    return frame.method().parameters();
}

bool isNumeric(std::uint8_t kind) {
    return kind <= T::kindMagnitude;
}

bool isLoopOrSlot(const T& value) {
    return value.storage() == T::storageVariable || value.storage() == T::storageLoop;
}

// The frame's own value in a by-reference slot reads as a temporary: releasing the frame frees
// it, while the caller's variables there (slot or loop values) stay.
T* ownFreshValue(const TypeSpec& parameter) {
    T* value = T::newForType(parameter.asDeclaration());
    if (parameter.byReference)
        value->setStorage(T::storageTemporary);
    return value;
}

// The common step: the argument itself, unchanged or converted in place.
bool take(T& argument, const TypeSpec& parameter) {
    const T& declaration = parameter.asDeclaration();
    if (!parameter.byReference && argument.getKind() == parameter.kind) {
        if (parameter.kind <= T::kindBoolean) {
            argument.setStorage(T::storageVariable);
            return true;
        }
        return argument.adoptAsLocal(declaration);
    }
    return argument.convertToLocal(declaration);
}

void stopWithCount(CallFrame& frame, std::uint32_t passed) {
    const TypeSpecTable& parameters = parametersOf(frame);
    std::uint32_t required = parameters.requiredCount();
    bool defaults = required < parameters.count();
    frame.fail(ResMessage::loadUtf8With2(
                   defaults ? wrongCountWithDefaults : wrongCount, MsgArg::fromUnsigned(passed),
                   MsgArg::fromUnsigned(defaults ? required : parameters.count()))
                   .formatUtf8());
}

// Parameters from the slot count on: defaults when the next has one, else fresh values and
// the frame stops.
void completeParameters(CallFrame& frame, std::uint32_t passed) {
    const TypeSpecTable& parameters = parametersOf(frame);
    std::uint32_t next = frame.values().count() - 1;
    if (next >= parameters.count())
        return;
    if (parameters[next].defaultMark != 0) {
        for (; next < parameters.count(); ++next)
            frame.pushParameter(T::newLocalFromDecl(parameters[next].asDeclaration()),
                                parameters[next].byReference);
        return;
    }
    for (; next < parameters.count(); ++next)
        frame.pushParameter(ownFreshValue(parameters[next]), parameters[next].byReference);
    stopWithCount(frame, passed);
}

void reportNoParameters(CallFrame& frame, T* const* arguments, std::uint32_t count) {
    std::string types;
    for (std::uint32_t i = 0; i < count; ++i) {
        if (i > 0)
            types += ", ";
        types += arguments[i]->typeName();
    }
    frame.fail(ResMessage::loadUtf8With3(wrongCountListed, MsgArg::fromUnsigned(count),
                                         MsgArg::fromString(types.c_str()),
                                         MsgArg::fromUnsigned(parametersOf(frame).count()))
                   .formatUtf8());
}

// A refused by-value argument: a real too large for an integer is clamped, anything else is
// reset to the parameter's type; the argument stays in its slot.
void failValueArgument(CallFrame& frame, T& argument, const TypeSpec& parameter,
                       std::uint32_t position) {
    if (parameter.kind == T::kindInteger && isNumeric(argument.getKind())) {
        double value = argument.numericValue();
        argument.releaseValue();
        argument.setInteger(value > 0 ? std::numeric_limits<std::int32_t>::max()
                                      : std::numeric_limits<std::int32_t>::min());
        argument.setStorage(T::storageVariable);
        frame.fail(ResMessage::loadUtf8With1(tooGreatForInteger, MsgArg::fromUnsigned(position))
                       .formatUtf8());
        return;
    }
    std::string expected = parameter.typeText();
    frame.fail(ResMessage::loadUtf8With3(incompatibleArgument, MsgArg::fromUnsigned(position),
                                         MsgArg::fromString(expected.c_str()),
                                         MsgArg::fromString(argument.typeName()))
                   .formatUtf8());
    argument.resetFromDecl(parameter.asDeclaration());
}

// A refused by-reference argument: the slot's value, and the stop when `report` is set.
T* refuseReference(CallFrame& frame, T* argument, const TypeSpec& parameter, std::uint32_t position,
                   bool report) {
    if (isLoopOrSlot(*argument)) {
        if (report)
            frame.fail(
                ResMessage::loadUtf8With1(byReferenceTypesDiffer, MsgArg::fromUnsigned(position))
                    .formatUtf8());
        return ownFreshValue(parameter);
    }
    if (report)
        frame.fail(
            ResMessage::loadUtf8With1(notByReference, MsgArg::fromUnsigned(position)).formatUtf8());
    if (argument->storage() == T::storageConstant)
        return ownFreshValue(parameter);
    bool fits = argument->getKind() == parameter.kind ||
                (parameter.kind == T::kindObject && argument->getKind() == T::kindPathVar);
    if (!fits)
        argument->resetFromDecl(parameter.asDeclaration());
    argument->setStorage(T::storageTemporary);
    return argument;
}

// After the first refused argument: every argument goes to its slot, the first refused one is
// reported, the others are made to fit.
void reportBindingFailure(CallFrame& frame, T* const* arguments, std::uint32_t count) {
    const TypeSpecTable& parameters = parametersOf(frame);
    frame.cutToResult();
    bool reported = false;
    for (std::uint32_t i = 0; i < count && i < parameters.count(); ++i) {
        T* argument = arguments[i];
        const TypeSpec& parameter = parameters[i];
        std::uint32_t position = i + 1;
        if (take(*argument, parameter)) {
            frame.pushParameter(argument, parameter.byReference);
        } else if (parameter.byReference) {
            frame.pushParameter(refuseReference(frame, argument, parameter, position, !reported),
                                true);
            reported = true;
        } else {
            if (!reported)
                failValueArgument(frame, *argument, parameter, position);
            else
                argument->resetFromDecl(parameter.asDeclaration());
            reported = true;
            frame.pushParameter(argument, false);
        }
    }
    if (count > parameters.count()) {
        if (!reported)
            reportNoParameters(frame, arguments, count);
        for (std::uint32_t i = parameters.count(); i < count; ++i)
            T::recycle(arguments[i]);
        return;
    }
    if (!reported) {
        completeParameters(frame, count);
        return;
    }
    for (std::uint32_t next = frame.values().count() - 1; next < parameters.count(); ++next)
        frame.pushParameter(ArgumentBinding::parameterDefault(parameters[next]),
                            parameters[next].byReference);
}

// The calling frame stops with the reason; the callee's parameters bound so far are freed.
void refuse(CallFrame& caller, CallFrame& callee, const std::string& reason) {
    callee.releaseParameters();
    caller.fail(reason.c_str());
}

void refuseMissing(CallFrame& caller, CallFrame& callee, std::uint32_t passed) {
    const TypeSpecTable& parameters = parametersOf(callee);
    std::uint32_t expected = parameters.count();
    bool defaults = false;
    for (std::uint32_t i = passed; i < parameters.count(); ++i)
        if (parameters[i].defaultMark != 0) {
            expected = i;
            defaults = true;
            break;
        }
    const char* name = callee.method().owner().getName();
    refuse(caller, callee,
           ResMessage::loadUtf8With3(defaults ? wrongCallCountWithDefaults : wrongCallCount,
                                     MsgArg::fromString(name ? name : ""),
                                     MsgArg::fromUnsigned(passed), MsgArg::fromUnsigned(expected))
               .formatUtf8());
}

std::string refusalOf(const T& argument, const TypeSpec& parameter, std::uint32_t position) {
    if (parameter.byReference)
        return ResMessage::loadUtf8With1(isLoopOrSlot(argument) ? byReferenceTypesDiffer
                                                                : notByReference,
                                         MsgArg::fromUnsigned(position))
            .formatUtf8();
    if (parameter.kind == T::kindInteger && isNumeric(argument.getKind()))
        return ResMessage::loadUtf8With1(tooGreatForInteger, MsgArg::fromUnsigned(position))
            .formatUtf8();
    std::string expected = parameter.typeText();
    return ResMessage::loadUtf8With3(incompatibleArgument, MsgArg::fromUnsigned(position),
                                     MsgArg::fromString(expected.c_str()),
                                     MsgArg::fromString(argument.typeName()))
        .formatUtf8();
}

// The value of the callee's next parameter slot: a by-value argument is bound into the callee's
// own record of the slot, anything else as TransientObject::bindArgument does. Null when the
// argument cannot be bound.
T* bindParameter(CallFrame& callee, T* argument, const TypeSpec& parameter) {
    T* record =
        parameter.byReference || parameter.kind == T::kindAny ? nullptr : callee.nextOwnRecord();
    if (!record)
        return T::bindArgument(argument, parameter.asDeclaration());
    return record->bindValue(*argument, parameter.asDeclaration()) ? record : nullptr;
}

// The default of the callee's next parameter slot, in its own record when it has one.
T* defaultParameter(CallFrame& callee, const TypeSpec& parameter) {
    T* record = callee.nextOwnRecord();
    if (!record)
        return T::newLocalFromDecl(parameter.asDeclaration());
    record->initLocalFromDecl(parameter.asDeclaration());
    return record;
}

} // namespace

void ArgumentBinding::bindArguments(CallFrame& frame, T* const* arguments, std::uint32_t count) {
    const TypeSpecTable& parameters = parametersOf(frame);
    frame.setParamCount(parameters.count());
    frame.values().reserve(parameters.count());
    if (parameters.count() == 0 && count > 0) {
        reportNoParameters(frame, arguments, count);
        for (std::uint32_t i = 0; i < count; ++i)
            T::recycle(arguments[i]);
        return;
    }
    for (std::uint32_t i = 0; i < count; ++i) {
        if (i >= parameters.count() || !take(*arguments[i], parameters[i])) {
            reportBindingFailure(frame, arguments, count);
            return;
        }
        frame.pushParameter(arguments[i], parameters[i].byReference);
    }
    if (count < parameters.count())
        completeParameters(frame, count);
}

void ArgumentBinding::bindDefaults(CallFrame& frame) {
    frame.setParamCount(parametersOf(frame).count());
    frame.values().reserve(frame.paramCount());
    completeParameters(frame, 0);
}

bool ArgumentBinding::bindCall(CallFrame& caller, CallFrame& callee, T* const* arguments,
                               std::uint32_t count) {
    const TypeSpecTable& parameters = parametersOf(callee);
    callee.setParamCount(parameters.count());
    callee.values().reserve(parameters.count());
    if (count > parameters.count()) {
        refuseMissing(caller, callee, count);
        return false;
    }
    for (std::uint32_t i = 0; i < count; ++i) {
        T* bound = bindParameter(callee, arguments[i], parameters[i]);
        if (!bound) {
            refuse(caller, callee, refusalOf(*arguments[i], parameters[i], i + 1));
            return false;
        }
        callee.pushParameter(bound, parameters[i].byReference);
    }
    for (std::uint32_t next = count; next < parameters.count(); ++next) {
        if (parameters[next].defaultMark == 0) {
            refuseMissing(caller, callee, count);
            return false;
        }
        callee.pushParameter(defaultParameter(callee, parameters[next]),
                             parameters[next].byReference);
    }
    return true;
}

TransientObject* ArgumentBinding::parameterDefault(const TypeSpec& parameter) {
    return parameter.defaultMark != 0 ? T::newLocalFromDecl(parameter.asDeclaration())
                                      : ownFreshValue(parameter);
}
