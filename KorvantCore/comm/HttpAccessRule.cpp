#include "KorvantCore/comm/HttpAccessRule.h"

#include "KorvantBase/TextConversion.h"
#include "KorvantCore/startup/ProductRegistry.h"
#include "platform/registry/RegistryValue.h"

#include <variant>

std::optional<std::string> HttpAccessRule::read() {
    const std::optional<RegistryValue> value = readProductRegistryValue(valueName);
    if (!value || !std::holds_alternative<std::u16string>(*value))
        return std::nullopt;
    return BaseDLL::toUtf8String(std::get<std::u16string>(*value));
}

bool HttpAccessRule::admits(std::string_view rule, std::string_view peer, std::string_view local) {
    if (peer == local)
        return true;
    if (rule.empty())
        return false;
    return rule == "*" || peer.starts_with(rule);
}
