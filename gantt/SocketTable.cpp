#include "gantt/SocketTable.h"

#include "platform/sockets/SocketCall.h"

namespace gantt {

int SocketTable::registerSocket(int socket, SocketEventHandler& owner) {
    active_ = true;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].owner)
            continue;
        entries_[i] = Entry{socket, &owner, false};
        return static_cast<int>(i) + 1;
    }
    return 0;
}

void SocketTable::unregisterSocket(int socket) {
    for (Entry& entry : entries_)
        if (entry.owner && entry.socket == socket)
            entry = Entry{};
}

int SocketTable::registeredCount() const {
    int count = 0;
    for (const Entry& entry : entries_)
        count += entry.owner != nullptr;
    return count;
}

std::vector<int> SocketTable::sockets() const {
    std::vector<int> registered;
    for (const Entry& entry : entries_)
        if (entry.owner)
            registered.push_back(entry.socket);
    return registered;
}

void SocketTable::pollSockets() {
    if (!active_)
        return;
    bool any = false;
    for (Entry& entry : entries_) {
        entry.ready = entry.owner && SocketCall::readable(entry.socket);
        any = any || entry.ready;
    }
    if (!any)
        return;
    // A handler may unregister its own socket or register a new one; the flags taken above
    // decide who is called in this pass.
    for (Entry& entry : entries_)
        if (entry.ready && entry.owner) {
            entry.ready = false;
            entry.owner->handleSocketEvent(entry.socket);
        }
}

} // namespace gantt
