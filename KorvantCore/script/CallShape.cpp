#include "KorvantCore/script/CallShape.h"

#include "KorvantCore/script/TypeSpec.h"

#include <cstring>

namespace {

using T = TransientObject;

bool isPlainParameter(const TypeSpec& parameter) {
    return !parameter.byReference && T::isPlainNumberKind(parameter.kind);
}

// Kinds whose declared initial value is a copy of the declaration's payload, owning nothing.
bool isPlainLocal(const TypeSpec& local) {
    return local.kind <= T::kindDateTime || local.kind == T::kindBoolean;
}

// A fresh result of these kinds owns nothing and depends on nothing but the kind.
bool isPlainResult(const TypeSpec* result) {
    return !result || result->kind == T::kindNone || result->kind <= T::kindMagnitude ||
           result->kind == T::kindBoolean;
}

bool declaresResult(const TypeSpec* result) {
    return result && result->kind != T::kindNone;
}

// Whether a slot holds what a call of the declaration starts it from.
bool startsAs(const T& slot, const TypeSpec& declaration) {
    T first;
    first.initLocalFromDecl(declaration.asDeclaration());
    return std::memcmp(static_cast<const void*>(&first), &slot, sizeof(T)) == 0;
}

} // namespace

// Starts above zero, so that a site that never found a shape fit holds none.
std::uint64_t CallShape::fitStamp_ = 1;

CallShape::CallShape(std::uint32_t parameterCount, std::uint32_t localCount)
    : parameterCount_(parameterCount), localCount_(localCount),
      slotCount_(1 + parameterCount + localCount), slots_(new T[slotCount_]) {}

CallShape::CallShape(const CallShape& other) : CallShape(other.parameterCount_, other.localCount_) {
    requiredCount_ = other.requiredCount_;
    acceptedCounts_ = other.acceptedCounts_;
    hasResult_ = other.hasResult_;
    layout_ = other.layout_;
    std::memcpy(static_cast<void*>(slots_.get()), other.slots_.get(), slotCount() * sizeof(T));
}

CallShape::~CallShape() = default;

std::unique_ptr<CallShape> CallShape::of(const TypeSpecTable& parameters,
                                         const TypeSpecTable& locals, const TypeSpec* result) {
    if (!isPlainResult(result))
        return nullptr;
    for (std::uint32_t i = 0; i < parameters.count(); ++i)
        if (!isPlainParameter(parameters[i]))
            return nullptr;
    for (std::uint32_t i = 0; i < locals.count(); ++i)
        if (!isPlainLocal(locals[i]))
            return nullptr;
    std::unique_ptr<CallShape> shape(new CallShape(parameters.count(), locals.count()));
    T* slot = shape->slots_.get();
    if (declaresResult(result)) {
        shape->hasResult_ = true;
        slot->resetFromDecl(result->asDeclaration());
    }
    shape->requiredCount_ = parameters.requiredCount();
    for (std::uint32_t count = shape->requiredCount_;
         count <= shape->parameterCount_ && count < acceptedCountBits; ++count)
        shape->acceptedCounts_ |= std::uint64_t{1} << count;
    for (std::uint32_t i = 0; i < parameters.count(); ++i)
        (++slot)->initLocalFromDecl(parameters[i].asDeclaration());
    for (std::uint32_t i = 0; i < locals.count(); ++i)
        (++slot)->initLocalFromDecl(locals[i].asDeclaration());
    shape->layout_ = shape->parameterCount_ | std::uint64_t{shape->localCount_} << 32 |
                     std::uint64_t{shape->hasResult_} << 63;
    return shape;
}

bool CallShape::fitsWhole(const TypeSpecTable& parameters, const TypeSpecTable& locals,
                          const TypeSpec* result) const {
    if (parameters.count() != parameterCount_ || locals.count() != localCount_ ||
        parameters.requiredCount() != requiredCount_ || !isPlainResult(result) ||
        declaresResult(result) != hasResult_ || (hasResult_ && result->kind != slots_[0].getKind()))
        return false;
    const T* slot = slots_.get();
    for (std::uint32_t i = 0; i < parameters.count(); ++i)
        if (!isPlainParameter(parameters[i]) || !startsAs(*++slot, parameters[i]))
            return false;
    for (std::uint32_t i = 0; i < locals.count(); ++i)
        if (!isPlainLocal(locals[i]) || !startsAs(*++slot, locals[i]))
            return false;
    fittedStamp_ = fitStamp_;
    fittedParameters_ = &parameters;
    fittedLocals_ = &locals;
    fittedResult_ = result;
    return true;
}
