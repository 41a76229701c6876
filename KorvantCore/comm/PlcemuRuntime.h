// The PLC emulator's run-time library, loaded from the core library's folder when the first
// coupling connects and freed when the last one disconnects, with its root interface and the
// texts of its result codes. User-interface thread only, except the connection-lost notice.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/comm/PlcemuApi.h"

#include <cstdint>
#include <string>

class KORVANT_CORE_API PlcemuRuntime {
public:
    static constexpr std::size_t maxPath = 259;

    // Loads the library from the folder and initialises the root interface; 0 or a code.
    static std::int32_t load(const std::string& folder);
    // The core library's own folder.
    static std::string coreFolder();
    static bool isLoaded() { return root() != nullptr; }
    static PlcemuRuntimeManager* root();
    // Releases an interface through the library.
    static void destroy(PlcemuInterface* anInterface);
    // Shuts the root interface down, releases it and frees the library.
    static void unload();

    static std::string errorText(std::int32_t code);
    // Registered with the root interface and every remote manager; may come on a thread of
    // the library, so the message box is shown on the user-interface thread.
    static void connectionLost();
    static constexpr const char* lostText = "Connection to ‘Plcemu Advanced’ has been lost.";
};
