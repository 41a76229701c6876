// What every service record carries: the service's name, interned, so that records compare names
// by identity and a copy takes a reference instead of copying the text.
#pragma once

#include "KorvantCore/registry/ZYQ_TableString.h"

#include <string>
#include <string_view>

class ResService {
public:
    ResService() = default;
    explicit ResService(std::string_view text) : name(std::string(text).c_str()) {}
    explicit ResService(const ZYQ_TableString& interned) : name(interned) {}

    const char* text() const { return name.getText(); }

    ZYQ_TableString name;
};
