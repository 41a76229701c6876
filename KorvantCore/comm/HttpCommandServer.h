// The HTTP command server: one listening socket for the whole run, on the user interface's
// thread. Each connection carries one GET request, which is read once, answered by
// HttpCommands and closed. A peer that sends nothing is closed after a while, and a reply whose
// peer stops reading is given up, so that no client holds the user interface for long.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstddef>
#include <cstdint>

class KORVANT_CORE_API HttpCommandServer {
public:
    static constexpr std::uint16_t firstPort = 30001;
    static constexpr std::uint16_t lastPort = 30100;
    static constexpr int backlog = 5;
    // A connection without a request is closed after this time.
    static constexpr int idleLimitMilliseconds = 10000;
    // Connections waiting for their request beyond this many are closed at once, so that peers
    // that send nothing cannot use up the program's files.
    static constexpr std::size_t heldConnectionLimit = 32;
    // Without a descriptor for a new connection the server stops listening for this time, since
    // the waiting connection keeps telling and would be tried again at once, without end.
    static constexpr int acceptPauseMilliseconds = 200;
    // A reply stops when its peer takes no byte for this time.
    static constexpr int stallLimitMilliseconds = 5000;

    // For the option "WebServer": port 0 tries the ports 30001 to 30100, any other that port
    // alone. The port in use, or 0 after the console says why none opened.
    static std::uint16_t startWebServer(std::uint32_t port);
    // Listens on the first port of the range that opens; the range 0 to 0 takes the one the
    // system hands out. Nothing when the server runs already.
    static std::uint16_t start(std::uint16_t first, std::uint16_t last);
    // The port in use; 0 while the server does not run.
    static std::uint16_t port();
    // Closes the listening socket and every open connection.
    static void stop();
};
