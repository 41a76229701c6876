// Sends one short plain-text mail through an SMTP server, without authentication: the classic
// dialogue over one connection, every failure reported as lines on the console.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <string_view>

class KORVANT_CORE_API SmtpMail {
public:
    struct Letter {
        std::string_view server;
        std::string_view receiver; // "address" or "Name <address>"
        std::string_view subject;
        std::string_view body;
    };
    enum class Outcome { accepted, notAccepted, invalidReceiver };

    static constexpr int standardPort = 25;
    static constexpr int standardTimeoutMilliseconds = 30000;

    static Outcome send(const Letter& letter);
    // The server's port; tests point it at a server of their own.
    static void setPort(int port);
    static int port();
    // How long connecting and each reply may take; tests shorten it.
    static void setTimeout(int milliseconds);
};
