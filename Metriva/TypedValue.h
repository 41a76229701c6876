#pragma once

#include <cstdint>
#include <map>
#include <string>

typedef struct json_t json_t;

namespace Metriva {

// One entry of product information, session environment or server settings.
struct TypedValue {
    enum Type : std::int32_t { none = 0, text = 1, number = 2 };
    Type type = none;
    std::string textValue;
    double numberValue = 0;

    static TypedValue ofText(std::string value) { return {text, std::move(value), 0}; }
    static TypedValue ofNumber(double value) { return {number, std::string(), value}; }

    // A new JSON value: a string for text, a real otherwise.
    json_t* toJson() const;
    static TypedValue fromJson(const json_t* json);
    // Types must correspond (a JSON integer never matches); numbers match within 1e-5 relative.
    bool equalsJson(const json_t* json) const;
};

using TypedValueMap = std::map<std::string, TypedValue>;

// The bytes a named event grows by when it carries this session environment.
std::int32_t sessionEnvironmentSize(const TypedValueMap* environment);

} // namespace Metriva
