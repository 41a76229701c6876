// The variables of the process's environment, through which a user or a test points the program
// at other folders, languages and names before it starts.
#pragma once

#include "platform/PlatformExport.h"

#include <optional>
#include <string>
#include <string_view>

class KORVANT_PLATFORM_API Environment {
public:
    // The variable's value; none when it is not set or set to the empty text.
    static std::optional<std::string> value(const char* name);
    // Sets the variable for this process and the programs it starts; false when the name is
    // empty or holds '='.
    static bool set(const char* name, const char* value);
    // The text with "$NAME" and "${NAME}" replaced by the variables' values, as a shell would;
    // a variable that is not set, and a "$" that starts no name, stay as written.
    static std::string expand(std::string_view text);
};
