// The ids of the socket object's members, shared by its member table and its logic.
#pragma once

#include "KorvantCore/infoflow/NwSocket.h"

#include <cstdint>

namespace NwSocketMember {
enum Id : std::int32_t {
    host = 1,
    port = 2,
    clientHost = 3,
    clientPort = 4,
    serverSocket = 5,
    on = NwSocket::onMemberId,
    tcp = 7,
    maxConnections = 8,
    callbackMethod = 9,
    getActiveConnections = 10,
    broadcast = 11,
    write = 12,
    writeNullByte = 13,
    writeString = 14,
    writeByte = 15,
    writeArray = 16,
    setSendBufferSize = 17,
    setReceiveBufferSize = 18,
    getSendBufferSize = 19,
    getReceiveBufferSize = 20,
    connectFrom = 21,
    connectNonBlocking = 22,
    setTCPNoDelay = 23,
    active = 24,
};
} // namespace NwSocketMember
