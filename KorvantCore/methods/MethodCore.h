// The executable core of a method object: what a path resolved to a method yields and what a
// call frame runs. It knows the method's declared parameters and its result type (the codes of
// DataType.h), which decide the arguments that callers pass.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>
#include <vector>

class Method;

class KORVANT_CORE_API MethodCore {
public:
    explicit MethodCore(Method& owner) : owner_(&owner) {}
    MethodCore(Method& owner, const MethodCore& other);
    MethodCore(const MethodCore&) = delete;
    MethodCore& operator=(const MethodCore&) = delete;

    Method& owner() const { return *owner_; }

    std::int32_t parameterCount() const { return static_cast<std::int32_t>(parameters_.size()); }
    // The type of a parameter from 0 to parameterCount() - 1.
    std::uint8_t parameterType(std::int32_t index) const { return parameters_.at(index); }
    std::uint8_t resultType() const { return resultType_; }
    // The declaration, as the compiler reads it from the method's text.
    void setSignature(std::vector<std::uint8_t> parameterTypes, std::uint8_t resultType);

    // Delayed calls of this method whose call stamp is not above the cancel stamp are stale: the
    // event step drops them. Cancelling takes the controller's current call counter.
    std::uint64_t cancelStamp() const { return cancelStamp_; }
    void cancelPendingCalls(std::uint64_t callCounter) { cancelStamp_ = callCounter; }

private:
    Method* owner_;
    std::vector<std::uint8_t> parameters_;
    std::uint8_t resultType_ = 0;
    std::uint64_t cancelStamp_ = 0;
};
