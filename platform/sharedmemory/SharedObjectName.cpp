#include "platform/sharedmemory/SharedObjectName.h"

#include <string_view>

namespace {

std::string objectName(std::string_view name, std::string_view suffix) {
    for (std::string_view prefix : {"Global\\", "Local\\"})
        if (name.starts_with(prefix)) {
            name.remove_prefix(prefix.size());
            break;
        }
    if (name.empty())
        return {};
    std::string text = "/";
    for (char c : name)
        text += c == '/' || c == '\\' ? '_' : c;
    text += suffix;
    return text;
}

} // namespace

std::string SharedObjectName::ofBlock(const std::string& name) {
    return objectName(name, "");
}

std::string SharedObjectName::ofMutex(const std::string& name) {
    return objectName(name, ".mutex");
}
