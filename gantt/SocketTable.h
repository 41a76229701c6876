// The sockets the viewer watches, polled from the main frame's timer on the user-interface
// thread: 20 slots, numbered from 1; the listener takes the first, so at most 19 clients are
// connected at once.
#pragma once

#include <array>
#include <vector>

namespace gantt {

// What a readable socket of the table is handed to.
class SocketEventHandler {
public:
    virtual void handleSocketEvent(int socket) = 0;

protected:
    ~SocketEventHandler() = default;
};

class SocketTable {
public:
    static constexpr int slots = 20;

    // The slot number 1 .. 20, or 0 when the table is full.
    int registerSocket(int socket, SocketEventHandler& owner);
    // Clears every entry that holds the socket.
    void unregisterSocket(int socket);
    // One pass: every readable socket's owner is called, in slot order, without waiting for
    // any socket.
    void pollSockets();

    bool active() const { return active_; }
    int registeredCount() const;
    // The registered sockets in slot order.
    std::vector<int> sockets() const;

private:
    struct Entry {
        int socket = -1;
        SocketEventHandler* owner = nullptr; // null: the entry is free
        bool ready = false;
    };

    bool active_ = false;
    std::array<Entry, slots> entries_{};
};

} // namespace gantt
