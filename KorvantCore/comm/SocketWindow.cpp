/*
 * Keeps a notifier, handler and object per socket; when the notifier fires, dispatch looks the
 * socket up and calls its handler.
 */
#include "KorvantCore/comm/SocketWindow.h"

#include "platform/sockets/SocketNotifier.h"

SocketWindow& SocketWindow::instance() {
    static SocketWindow window;
    return window;
}

bool SocketWindow::registerSocket(int socket, Handler handler, void* object) {
    if (socket < 0 || !handler)
        return false;
    auto notifier = std::make_unique<SocketNotifier>();
    // The callback holds only the number, so an event after unregisterSocket finds no entry. An
    // entry is stored once watch succeeds and replaces an earlier one for the same socket.
    if (!notifier->watch(socket, [this, socket] { dispatch(socket); }))
        return false;
    entries_[socket] = Entry{handler, object, std::move(notifier)};
    return true;
}

void SocketWindow::unregisterSocket(int socket) {
    entries_.erase(socket);
}

bool SocketWindow::isRegistered(int socket) const {
    return entries_.count(socket) != 0;
}

void SocketWindow::dispatch(int socket) {
    const auto found = entries_.find(socket);
    if (found == entries_.end())
        return;
    // Copied: the handler may unregister the socket and so release the entry.
    const Handler handler = found->second.handler;
    void* object = found->second.object;
    handler(object, socket);
}
