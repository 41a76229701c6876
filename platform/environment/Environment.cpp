#include "platform/environment/Environment.h"

#include <cstdlib>
#include <cstring>

std::optional<std::string> Environment::value(const char* name) {
    const char* text = std::getenv(name);
    if (!text || !*text)
        return std::nullopt;
    return std::string(text);
}

bool Environment::set(const char* name, const char* value) {
    if (!name || !*name || std::strchr(name, '='))
        return false;
    return setenv(name, value ? value : "", 1) == 0;
}
