// Tells on the user interface's thread, while its event loop runs, that a socket can be read,
// has a connection to accept or was closed. Off while no application exists.
#pragma once

#include "platform/PlatformExport.h"

#include <functional>

class QSocketNotifier;

class KORVANT_PLATFORM_API SocketNotifier {
public:
    SocketNotifier() = default;
    ~SocketNotifier();
    SocketNotifier(const SocketNotifier&) = delete;
    SocketNotifier& operator=(const SocketNotifier&) = delete;

    // False when no application exists whose loop could tell.
    bool watch(int socket, std::function<void()> ready);

private:
    QSocketNotifier* notifier_ = nullptr;
};
