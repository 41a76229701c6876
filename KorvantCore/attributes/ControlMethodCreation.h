// A control method made from a path field as a user-defined method attribute of the object:
// named as typed or after the control's default name, numbered until the object takes the
// name, and refused with a message when no number frees it or the name is no identifier.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <string>

class NwIcon;

class KORVANT_CORE_API ControlMethodCreation {
public:
    static constexpr std::size_t longestName = 252;
    static constexpr int lastNumber = 100;

    // The name the typed text asks for: without a leading "self." in any case; for an empty
    // text the default name without its first dot; cut to the longest name.
    static std::string requestedName(const std::string& typed, const std::string& defaultName);
    // Makes the method attribute and answers its name; empty after the message when refused.
    static std::string create(NwIcon& object, const std::string& typed,
                              const std::string& defaultName);
};
