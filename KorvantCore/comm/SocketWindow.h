// The core's socket window: the sockets of model objects registered with their handler, which
// runs on the user interface's thread whenever a registered socket can be read, has a
// connection to accept or was closed. The handler finds out from the socket which it was.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <memory>
#include <unordered_map>

class SocketNotifier;

class KORVANT_CORE_API SocketWindow {
public:
    using Handler = void (*)(void* object, int socket);

    static SocketWindow& instance();

    // False, nothing registered, when the socket is invalid or no event loop can tell.
    bool registerSocket(int socket, Handler handler, void* object);
    void unregisterSocket(int socket);
    bool isRegistered(int socket) const;
    // Runs the registered handler of the socket; nothing for an unknown one.
    void dispatch(int socket);

private:
    struct Entry {
        Handler handler;
        void* object;
        std::unique_ptr<SocketNotifier> notifier;
    };

    SocketWindow() = default;

    std::unordered_map<int, Entry> entries_;
};
