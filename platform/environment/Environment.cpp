#include "platform/environment/Environment.h"

#include <cstdlib>

std::optional<std::string> Environment::value(const char* name) {
    const char* text = std::getenv(name);
    if (!text || !*text)
        return std::nullopt;
    return std::string(text);
}
