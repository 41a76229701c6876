// Starts another program with its arguments as a list, looked up on the search path like a
// shell would but without one, so that no argument is ever interpreted; waits for its end.
#pragma once

#include "platform/PlatformExport.h"

#include <string>
#include <vector>

class KORVANT_PLATFORM_API ProcessLauncher {
public:
    static constexpr int cannotStart = -1;

    // The program's exit code; cannotStart when it cannot be started or ends by a signal.
    static int run(const std::vector<std::string>& arguments);
};
