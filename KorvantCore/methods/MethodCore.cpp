#include "KorvantCore/methods/MethodCore.h"

#include <utility>

MethodCore::MethodCore(Method& owner, const MethodCore& other)
    : owner_(&owner), parameters_(other.parameters_), resultType_(other.resultType_) {}

void MethodCore::setSignature(std::vector<std::uint8_t> parameterTypes, std::uint8_t resultType) {
    parameters_ = std::move(parameterTypes);
    resultType_ = resultType;
}
