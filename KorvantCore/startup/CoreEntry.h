// The core's entry and exit, called by the host that links it: attach prepares what every later
// part relies on before the first facade call, detach gives the console streams back.
//
// With shell services (a main program) attach routes std::cout, std::cerr, std::wcout and
// std::wcerr into the console writer as debug output, chooses the English texts and reads the
// preferences; the main program then starts the core through VantrixAPI::Start. Without
// (another host) the core starts at once with the process's arguments.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

class IFrameWindowViewers;

class KORVANT_CORE_API CoreEntry {
public:
    static void attach(IFrameWindowViewers* services, int argc, const char* const* argv);
    static void detach();
    static bool attached();
};
