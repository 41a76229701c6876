// What executes one command text that a client sent; the command language installs it on the
// command server. Replies go to the client's socket (CommandTransport::sendText).
#pragma once

#include <string_view>

namespace gantt {

class RemoteCommands {
public:
    virtual void executeRemoteCommand(int clientSocket, std::string_view command) = 0;

protected:
    ~RemoteCommands() = default;
};

} // namespace gantt
