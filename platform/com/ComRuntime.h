// The component object model of Windows as a COM client needs it: a class name (a class
// identifier in registry form or a ProgID) turned into a class, the controls registered on the
// computer, and the registration entries of a control's library. This system has no COM
// runtime and no class registry: no name names a class, so no object is ever made and no
// interface ever answers; no control is registered. The text that says so goes to the user.
#pragma once

#include "platform/PlatformExport.h"

#include <string>
#include <string_view>
#include <vector>

class KORVANT_PLATFORM_API ComRuntime {
public:
    static constexpr const char* unavailableText = "COM is not available on this system.";
    // The entries of a control's library that register and unregister its classes.
    static constexpr const char* registerEntry = "DllRegisterServer";
    static constexpr const char* unregisterEntry = "DllUnregisterServer";

    struct RegisteredControl {
        std::string progId;
        std::string name;
        std::string server;
    };

    // Whether the name names a class that objects can be made of: never here.
    static bool namesClass(std::string_view className);
    // The controls registered as classes on this computer: none here.
    static std::vector<RegisteredControl> registeredControls();
    // Loads the library at the absolute path, calls its entry of that name and unloads it;
    // false when the library or the entry is missing or the entry reports a failure.
    static bool callRegistrationEntry(const std::string& libraryPath, const char* entry);
};
