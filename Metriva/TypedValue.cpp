/*
 * Converts typed values to and from Jansson values, compares the two forms and adds up the size of
 * an environment map.
 */
#include "TypedValue.h"

#include "MetrivaLog.h"

#include <cfloat>
#include <cmath>
#include <jansson.h>

namespace Metriva {

// The caller owns the new reference. Null comes back when Jansson refuses the value, such as text
// that is not UTF-8 or a number that is not finite.
json_t* TypedValue::toJson() const {
    json_t* json =
        type == text ? json_stringn(textValue.data(), textValue.size()) : json_real(numberValue);
    if (json == nullptr)
        logWarn("Cannot convert value to json");
    return json;
}

TypedValue TypedValue::fromJson(const json_t* json) {
    if (json_is_string(json))
        return ofText(std::string(json_string_value(json), json_string_length(json)));
    if (json_is_number(json))
        return ofNumber(json_number_value(json));
    // Null, booleans, arrays and objects become type none.
    return {};
}

bool TypedValue::equalsJson(const json_t* json) const {
    if (json == nullptr)
        return false;
    if (type == text)
        return json_is_string(json) &&
               std::string(json_string_value(json), json_string_length(json)) == textValue;
    if (!json_is_real(json))
        return false;
    const double other = json_real_value(json);
    const double difference = std::fabs(numberValue - other);
    // Also settles two zeros, which would otherwise divide by zero below.
    if (difference < FLT_MIN)
        return true;
    const double larger = std::fabs(numberValue) > std::fabs(other) ? numberValue : other;
    // Example: 100000 and 100000.5 differ by about 5e-6 of the larger and match.
    return std::fabs(difference / larger) <= 1e-5;
}

std::int32_t sessionEnvironmentSize(const TypedValueMap* environment) {
    if (environment == nullptr || environment->empty())
        return 0;
    // Example: the single entry "a" = 5 gives 8 + 1 + 3 + 7 = 19.
    std::int32_t size = 8;
    for (const auto& [key, value] : *environment) {
        const auto keyLength = static_cast<std::int32_t>(key.size());
        if (value.type == TypedValue::text)
            size += keyLength + static_cast<std::int32_t>(value.textValue.size()) + 11;
        else if (value.type == TypedValue::number)
            size += keyLength + (value.numberValue >= 1000 ? 10 : 3) + 7;
    }
    if (environment->size() >= 2)
        size += static_cast<std::int32_t>(environment->size()) - 1;
    return size;
}

} // namespace Metriva
