// The members that the method language reaches on a socket object, and its keyword block.
#include "KorvantCore/infoflow/NwSocketMembers.h"

#include "KorvantCore/lists/List.h"
#include "KorvantCore/registry/DataType.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/MemberRows.h"
#include "KorvantCore/registry/ZYQ_TableStringEntry.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/util/CommonMessages.h"
#include "KorvantCore/util/MsgArg.h"
#include "platform/sockets/SocketAddress.h"
#include "platform/sockets/SocketCall.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace NwSocketMember {
using namespace MemberRows;

// clang-format off
constinit const MemberRow rows[] = {
    member(host, "Host", both, dtString).writable(),
    member(port, "Port", both, dtInteger).writable(),
    member(clientHost, "ClientHost", both, dtString).writable(),
    member(clientPort, "ClientPort", both, dtInteger).writable(),
    member(serverSocket, "ServerSocket", both, dtBoolean).writable(),
    member(on, "On", english, dtBoolean).observable().writable(),
    member(on, "Ein", german, dtBoolean).observable().writable(),
    member(tcp, "TCP", both, dtBoolean).writable(),
    member(maxConnections, "MaxConnections", english, dtInteger).writable(),
    member(maxConnections, "MaxVerbindungen", german, dtInteger).writable(),
    member(callbackMethod, "CallbackMethod", english, dtMethod).writable(),
    member(callbackMethod, "CallbackMethode", german, dtMethod).writable(),
    member(getActiveConnections, "getActiveConnections", english, dtInteger).method(),
    member(getActiveConnections, "holeAktiveVerbindungen", german, dtInteger).method(),
    member(broadcast, "broadcast", both, dtBoolean).method().args({dtString}, 1).help("Message:string"),
    member(write, "write", english, dtBoolean).method().args({dtAny, dtAny}, -2, 1).help("[Socket:any,] Message:string"),
    member(write, "schreiben", german, dtBoolean).method().args({dtAny, dtAny}, -2, 1).help("[Kanal:any,] Nachricht:string"),
    member(writeNullByte, "writeNullByte", english, dtBoolean).method().args({dtAny, dtAny}, -2, 1).help("[Socket:any,] Message:string"),
    member(writeNullByte, "schreibeNullByte", german, dtBoolean).method().args({dtAny, dtAny}, -2, 1).help("[Kanal:any,] Nachricht:string"),
    member(writeString, "writeString", both, dtBoolean).method().args({dtAny, dtAny}, -2, 1).help("[Socket:any,] Message:string"),
    member(writeByte, "writeByte", english, dtBoolean).method().args({dtAny, dtAny}, -2, 1).help("[Socket:integer,] ByteCode:integer"),
    member(writeByte, "schreibeByte", german, dtBoolean).method().args({dtAny, dtAny}, -2, 1).help("[Kanal:integer,] Bytecode:integer"),
    member(writeArray, "writeArray", both, dtBoolean).method().args({dtAny, dtAny, dtAny}, -3, 1),
    member(setSendBufferSize, "setSendBufferSize", both, dtBoolean).method().args({dtInteger, dtInteger}, 2).help("Socket:integer, Buffersize:integer"),
    member(setReceiveBufferSize, "setReceiveBufferSize", both, dtBoolean).method().args({dtInteger, dtInteger}, 2).help("Socket:integer, Buffersize:integer"),
    member(getSendBufferSize, "getSendBufferSize", both, dtInteger).method().args({dtInteger}, 1).help("Socket:integer"),
    member(getReceiveBufferSize, "getReceiveBufferSize", both, dtInteger).method().args({dtInteger}, 1).help("Socket:integer"),
    member(connectFrom, "connectFrom", unlisted, dtBoolean).method().args({dtString, dtInteger}, -2, 1),
    member(connectNonBlocking, "connectNonBlocking", unlisted, dtBoolean).method(),
    member(setTCPNoDelay, "setTCPNoDelay", unlisted, dtVoid).method().args({dtInteger, dtBoolean}, 2),
    member(active, "Active", outdated, dtBoolean).writable().help("ServerSocket"),
    member(active, "Aktiv", outdated, dtBoolean).writable().help("ServerSocket"),
    endOfRows(NwSocket::members),
};
// clang-format on

// Members of the bases that a socket does not offer.
constinit const char* const hiddenNames[] = {
    "CloseCtrl",        "SchliessenSt",     "AvailableCtrl",   "VerfügbarSt",
    "NotAvailableCtrl", "NichtVerfügbarSt", "FailCtrl",        "StörenSt",
    "PauseCtrl",        "PausierenSt",      "ConnectCtrl",     "VerbindenSt",
    "initStat",         "statistics",       "statistik",       "getHTMLCode",
    "holeHTMLCode",     "setAniPoint",      "setzeAniPunkt",   "delAniPoint",
    "löscheAniPunkt",   "delAniPoints",     "löscheAniPunkte", "linkAniPoint",
    "verbindeAniPunkt", "unlinkAniPoint",   "löseAniPunkt",    "deleteMovables",
    "vernichteBEs",     "createAttr",       "erzeugeAttr",     "deleteAttr",
    "vernichteAttr",    "numAttr",          "anzahlAttr",      "getAttrName",
    "holeAttrName",     "getAttrType",      "holeAttrTyp",     "setAttrType",
    "setzeAttrTyp",     "getAttrValue",     "holeAttrWert",    "setAttrValue",
    "setzeAttrWert",    "getAttrNo",        "holeAttrNr",      nullptr};
} // namespace NwSocketMember

namespace NwSocketKeyword {
enum Id : std::int32_t {
    host = 1,
    port,
    active,
    on,
    maxConnections,
    callbackMethod,
    tcp,
    clientHost,
    clientPort,
};

constinit const KeywordRow rows[] = {
    {host, "host"},
    {port, "port"},
    {active, "active"},
    {on, "on"},
    {maxConnections, "maxConnections"},
    {callbackMethod, "callbackMethod"},
    {tcp, "TCP"},
    {clientHost, "clientHost"},
    {clientPort, "clientPort"},
    {0, nullptr},
};
} // namespace NwSocketKeyword

constinit MemberTable NwSocket::members("NwSocket", NwSocketMember::rows,
                                        NwSocketMember::hiddenNames);
constinit KeywordTable NwSocket::keywords("NwSocket", NwSocketKeyword::rows);

namespace {

constexpr std::uint32_t socketWrongCountMessage = 8040;
constexpr std::uint32_t socketWrongTypeMessage = 8044;
constexpr std::uint32_t socketSystemErrorMessage = 8450;
constexpr std::uint32_t socketEitherTypeMessage = 8174;
constexpr std::uint32_t arrayTypeMismatchMessage = 9447;

const char* memberNameOf(const MemberAccess& request) {
    return request.name ? request.name->getText() : "";
}

void refuseArgumentType(MemberAccess& request, std::int32_t argument, const char* expected) {
    request.result->setErrorIdArgs3(socketWrongTypeMessage,
                                    MsgArg::fromString(memberNameOf(request)),
                                    MsgArg::fromInt(argument), MsgArg::fromString(expected));
}

// A number within the 32-bit range, cut to an integer.
bool socketIndexOf(const TransientObject& value, std::int64_t& index) {
    if (value.getKind() == TransientObject::kindInteger) {
        index = value.getInteger();
        return true;
    }
    if (value.getKind() != TransientObject::kindReal)
        return false;
    const double number = value.getNumber();
    // Asked this way round, not-a-number lies outside the range too.
    if (!(number >= std::numeric_limits<std::int32_t>::min() &&
          number <= std::numeric_limits<std::int32_t>::max()))
        return false;
    index = static_cast<std::int64_t>(number);
    return true;
}

// A port takes 16 bits: a wider number would reach another port than the one asked for.
std::optional<std::uint16_t> portOf(std::int64_t number) {
    if (number < 0 || number > std::numeric_limits<std::uint16_t>::max())
        return std::nullopt;
    return static_cast<std::uint16_t>(number);
}

} // namespace

std::unique_ptr<MemberList> NwSocket::memberTable() {
    return members.collectVisibleMembers(NwIcon::memberTable());
}

int NwSocket::memberKind(const ZYQ_TableStringEntry* name) {
    return members.memberKindOr(name, [&] { return NwIcon::memberKind(name); });
}

std::int32_t NwSocket::memberId(const ZYQ_TableStringEntry* name) {
    return members.memberIdOr(name, classNumber, [&] { return NwIcon::memberId(name); });
}

bool NwSocket::canAddUserAttribute(const ZYQ_TableStringEntry* name) {
    return members.allowsUserAttribute(name, [&] { return NwIcon::canAddUserAttribute(name); });
}

bool NwSocket::accessMember(MemberAccess& request) {
    return members.accessMember(
        request, [&](std::int32_t id) { return accessSocketMember(id, request); },
        [&] { return NwIcon::accessMember(request); });
}

bool NwSocket::accessSocketMember(std::int32_t id, MemberAccess& request) {
    TransientObject& result = *request.result;
    const bool assign = request.mode == MemberAccess::assignment;
    const TransientObject* value = request.assigned;
    auto mark = [&](std::uint8_t bit) { request.ownership = (own_ & bit) ? 1 : 0; };
    switch (id) {
    case NwSocketMember::host:
    case NwSocketMember::clientHost: {
        std::string& text = id == NwSocketMember::host ? host_ : clientHost_;
        if (assign) {
            const char* given = value->getString();
            if (id == NwSocketMember::host) {
                setHost(given ? given : "");
            } else {
                clientHost_ = given ? given : "";
                own_ |= ownClientHost;
            }
        } else {
            result.setString(text.c_str());
            mark(id == NwSocketMember::host ? ownHost : ownClientHost);
        }
        return true;
    }
    case NwSocketMember::port:
        if (!assign) {
            result.setInteger(port_);
            mark(ownPort);
        } else if (const std::optional<std::uint16_t> given = portOf(value->getInteger())) {
            setPort(*given);
        } else {
            result.setErrorId(CommonMessages::outOfRange);
        }
        return true;
    case NwSocketMember::clientPort:
        if (!assign) {
            result.setInteger(clientPort_);
            mark(ownClientPort);
        } else if (const std::optional<std::uint16_t> given = portOf(value->getInteger())) {
            clientPort_ = *given;
            own_ |= ownClientPort;
        } else {
            result.setErrorId(CommonMessages::outOfRange);
        }
        return true;
    case NwSocketMember::serverSocket:
    case NwSocketMember::active: {
        if (!assign) {
            result.setBoolean(id == NwSocketMember::serverSocket ? !clientMode_ : clientMode_);
            mark(ownClientMode);
            return true;
        }
        const bool client =
            id == NwSocketMember::serverSocket ? !value->getBoolean() : value->getBoolean();
        if ((id == NwSocketMember::serverSocket || client) &&
            Interpreter::refuseComputerAccess(request))
            return true;
        setClientMode(client, true);
        return true;
    }
    case NwSocketMember::on:
        if (!assign) {
            result.setBoolean(on_);
        } else if (!value->getBoolean() || !Interpreter::refuseComputerAccess(request)) {
            setOn(value->getBoolean());
        }
        return true;
    case NwSocketMember::tcp:
        if (assign) {
            setTcp(value->getBoolean());
        } else {
            result.setBoolean(tcp_);
            mark(ownTcp);
        }
        return true;
    case NwSocketMember::maxConnections:
        if (assign) {
            setMaxConnections(value->getInteger());
        } else {
            result.setInteger(maxConnections_);
            mark(ownMaxConnections);
        }
        return true;
    case NwSocketMember::callbackMethod:
        if (assign) {
            setCallback(*value);
        } else {
            NwObj* reached = callback_.resolveObject(getFrameOrFolder());
            if (reached)
                result.setObject(reached);
            else
                result.setVoid();
            mark(ownCallback);
        }
        return true;
    case NwSocketMember::getActiveConnections:
        result.setInteger(activeConnections_);
        return true;
    case NwSocketMember::broadcast: {
        const char* text = request.arguments[0]->getString();
        result.setBoolean(this->broadcast(text ? text : ""));
        return true;
    }
    case NwSocketMember::write:
    case NwSocketMember::writeNullByte:
    case NwSocketMember::writeString:
    case NwSocketMember::writeByte:
        return writeMember(id, request);
    case NwSocketMember::writeArray:
        return writeArrayMember(request);
    case NwSocketMember::setSendBufferSize:
    case NwSocketMember::setReceiveBufferSize:
    case NwSocketMember::getSendBufferSize:
    case NwSocketMember::getReceiveBufferSize:
    case NwSocketMember::setTCPNoDelay:
        return socketOption(id, request);
    case NwSocketMember::connectFrom:
        connectFrom(request);
        return true;
    case NwSocketMember::connectNonBlocking:
        if (!Interpreter::refuseComputerAccess(request))
            result.setBoolean(setOn(true, true));
        return true;
    default:
        return false;
    }
}

bool NwSocket::writeMember(std::int32_t id, MemberAccess& request) {
    TransientObject& result = *request.result;
    const std::int32_t count = request.argumentCount;
    std::int64_t index = 0;
    if (count == 2 && !socketIndexOf(*request.arguments[0], index)) {
        refuseArgumentType(request, 1, "integer");
        return true;
    }
    const TransientObject& last = *request.arguments[count - 1];
    std::string bytes;
    bool zeroByte = id == NwSocketMember::writeNullByte;
    if (id == NwSocketMember::writeByte) {
        const auto byte = static_cast<char>(last.getInteger() & 0xFF);
        if (byte == '\0')
            zeroByte = true;
        else
            bytes.assign(1, byte);
    } else if (last.getKind() != TransientObject::kindString) {
        refuseArgumentType(request, count, "string");
        return true;
    } else {
        bytes = last.getString() ? last.getString() : "";
    }
    if (!tcp_) {
        if (!Interpreter::refuseComputerAccess(request))
            sendDatagram(request, host_.empty() ? nullptr : host_.c_str(), port_, bytes, zeroByte,
                         SocketCall::invalid);
        return true;
    }
    if (count == 1 && clientSocket_ == SocketCall::invalid) {
        result.setErrorIdArgs3(socketWrongCountMessage, MsgArg::fromString(memberNameOf(request)),
                               MsgArg::fromInt(1), MsgArg::fromInt(2));
        return true;
    }
    const int socket = selectSocket(index);
    result.setBoolean(socket != SocketCall::invalid &&
                      sendData(socket, bytes, id == NwSocketMember::writeString, zeroByte));
    return true;
}

void NwSocket::sendDatagram(MemberAccess& request, const char* host, std::int32_t port,
                            std::string_view bytes, bool zeroByte, int through) {
    SocketAddress destination;
    SocketAddress::Hints hints;
    hints.tcp = false;
    auto fail = [&](const std::string& text) {
        request.result->setErrorIdArgs2(socketSystemErrorMessage,
                                        MsgArg::fromString(memberNameOf(request)),
                                        MsgArg::fromString(text.c_str()));
    };
    if (!destination.resolve(host, port, hints)) {
        fail(SocketAddress::errorText(destination.error()));
        return;
    }
    const addrinfo& to = *destination.first();
    const bool ownSocket = through == SocketCall::invalid;
    const int socket = ownSocket ? SocketCall::open(to) : through;
    if (socket == SocketCall::invalid) {
        fail(SocketCall::errorText(SocketCall::lastError()));
        return;
    }
    const bool sent = sendData(socket, bytes, false, zeroByte, &to);
    if (ownSocket)
        SocketCall::close(socket);
    request.result->setBoolean(sent);
}

bool NwSocket::writeArrayMember(MemberAccess& request) {
    TransientObject& result = *request.result;
    const std::int32_t count = request.argumentCount;
    std::int64_t first = 0;
    if (count >= 2 && !socketIndexOf(*request.arguments[0], first)) {
        refuseArgumentType(request, 1, "integer");
        return true;
    }
    if (count == 3 && request.arguments[1]->getKind() != TransientObject::kindString) {
        refuseArgumentType(request, 2, "string");
        return true;
    }
    std::string bytes;
    if (!bytesOfArrayArgument(request, bytes))
        return true;
    if (tcp_) {
        if (count == 1 && clientSocket_ == SocketCall::invalid) {
            result.setErrorIdArgs3(socketWrongCountMessage,
                                   MsgArg::fromString(memberNameOf(request)), MsgArg::fromInt(1),
                                   MsgArg::fromInt(2));
            return true;
        }
        const int socket = selectSocket(first);
        result.setBoolean(socket != SocketCall::invalid && sendData(socket, bytes, false, false));
        return true;
    }
    // Every datagram reaches the computer, through the object's socket or one of its own.
    if (Interpreter::refuseComputerAccess(request))
        return true;
    std::uint16_t toPort = port_;
    if (count >= 2) {
        const std::optional<std::uint16_t> given = portOf(first);
        if (!given) {
            result.setErrorId(CommonMessages::outOfRange);
            return true;
        }
        toPort = *given;
    }
    const char* toHost = count == 3 ? request.arguments[1]->getString() : host_.c_str();
    if (count >= 2 && serverSocket_ == SocketCall::invalid) {
        result.setBoolean(false);
        return true;
    }
    sendDatagram(request, toHost && *toHost ? toHost : nullptr, toPort, bytes, false,
                 count >= 2 ? serverSocket_ : SocketCall::invalid);
    return true;
}

bool NwSocket::bytesOfArrayArgument(MemberAccess& request, std::string& bytes) {
    const std::int32_t count = request.argumentCount;
    const TransientObject& data = *request.arguments[count - 1];
    // Each value gives its low eight bits.
    if (data.getKind() == TransientObject::kindArray) {
        std::vector<std::int32_t> values;
        if (!data.getIntVector(values)) {
            request.result->setErrorId(arrayTypeMismatchMessage);
            return false;
        }
        for (const std::int32_t value : values)
            bytes.push_back(static_cast<char>(value & 0xFF));
        return true;
    }
    const List* list = data.getList();
    if (!list) {
        request.result->setErrorIdArgs4(
            socketEitherTypeMessage, MsgArg::fromString(memberNameOf(request)),
            MsgArg::fromInt(count), MsgArg::fromString("list"), MsgArg::fromString("array"));
        return false;
    }
    TransientObject cell;
    for (std::int32_t row = 1; row <= list->lastUsedRow(); ++row) {
        list->getCell(1, row, cell);
        std::int64_t value = 0;
        if (!socketIndexOf(cell, value))
            value = 0;
        bytes.push_back(static_cast<char>(value & 0xFF));
    }
    return true;
}

bool NwSocket::socketOption(std::int32_t id, MemberAccess& request) {
    TransientObject& result = *request.result;
    const int socket = selectSocket(request.arguments[0]->getInteger());
    const bool setter =
        id == NwSocketMember::setSendBufferSize || id == NwSocketMember::setReceiveBufferSize;
    const int option =
        id == NwSocketMember::setSendBufferSize || id == NwSocketMember::getSendBufferSize
            ? SocketCall::sendBuffer
            : SocketCall::receiveBuffer;
    int value = 0;
    bool done = socket != SocketCall::invalid;
    if (done && id == NwSocketMember::setTCPNoDelay)
        done = SocketCall::setIntOption(socket, SocketCall::tcpLevel, SocketCall::tcpNoDelay,
                                        request.arguments[1]->getBoolean() ? 1 : 0);
    else if (done && setter)
        done = SocketCall::setIntOption(socket, SocketCall::socketLevel, option,
                                        request.arguments[1]->getInteger());
    else if (done)
        done = SocketCall::getIntOption(socket, SocketCall::socketLevel, option, value);
    if (!done)
        logSocketError(memberNameOf(request));
    if (id == NwSocketMember::setTCPNoDelay)
        result.setVoid();
    else if (setter)
        result.setBoolean(done);
    else
        result.setInteger(done ? value : -1);
    return true;
}

void NwSocket::connectFrom(MemberAccess& request) {
    if (on_ || !tcp_) {
        request.result->setBoolean(false);
        return;
    }
    // The check comes first: a refused one changes nothing.
    if (Interpreter::refuseComputerAccess(request))
        return;
    const std::optional<std::uint16_t> localPort =
        request.argumentCount > 1 ? portOf(request.arguments[1]->getInteger()) : std::uint16_t{0};
    if (!localPort) {
        request.result->setErrorId(CommonMessages::outOfRange);
        return;
    }
    clientMode_ = true;
    const char* local = request.arguments[0]->getString();
    clientHost_ = local ? local : "";
    clientPort_ = *localPort;
    own_ |= ownClientHost | ownClientPort;
    const bool connected = openClient(false);
    request.result->setBoolean(connected);
    if (!connected)
        return;
    on_ = true;
    notifyOnObservers();
}

// The keyword block

bool NwSocket::writeTo(ObjFileWriter& writer) {
    writer.beginBlock("NwSocket");
    if (!NwIcon::writeTo(writer))
        return false;
    if (own_ & ownTcp) {
        writer.writeKeyword("TCP");
        writer.writeBool(tcp_);
    }
    if (own_ & ownHost) {
        writer.writeKeyword("host");
        writer.writeString(host_.c_str());
    }
    if (own_ & ownPort) {
        writer.writeKeyword("port");
        writer.writeSpacedInt(port_);
    }
    if (own_ & ownMaxConnections) {
        writer.writeKeyword("maxConnections");
        writer.writeSpacedInt(maxConnections_);
    }
    if (own_ & ownCallback) {
        writer.writeKeyword("callbackMethod");
        PathVar::writeTo(&callback_, writer);
    }
    if (own_ & ownClientMode) {
        writer.writeKeyword("active");
        writer.writeSpacedInt(clientMode_ ? 1 : 0);
    }
    if (own_ & ownClientHost) {
        writer.writeKeyword("clientHost");
        writer.writeString(clientHost_.c_str());
    }
    if (own_ & ownClientPort) {
        writer.writeKeyword("clientPort");
        writer.writeSpacedInt(clientPort_);
    }
    writer.endBlock();
    return true;
}

int NwSocket::readFrom(ObjFileReader& reader) {
    while (const char* keyword = reader.nextBlockKeyword())
        if (!readOwnKeyword(reader, keyword))
            NwIcon::readFrom(reader);
    return 0;
}

bool NwSocket::readOwnKeyword(ObjFileReader& reader, const char* keyword) {
    const std::int32_t id = keywords.find(keyword);
    // An old file's on state is never restored.
    if (id == 0 || id == NwSocketKeyword::on)
        return false;
    reader.consumeKeyword();
    auto text = [&] {
        const char* read = reader.readString();
        return std::string(read ? read : "");
    };
    // A damaged file's port beyond 16 bits is noted; the socket keeps the port it has.
    auto readPort = [&](std::uint16_t& port, std::uint8_t ownMark) {
        if (const std::optional<std::uint16_t> read = portOf(reader.readInt())) {
            port = *read;
            own_ |= ownMark;
        } else {
            ObjFileReader::reportReadError(keyword);
        }
    };
    switch (id) {
    case NwSocketKeyword::host:
        host_ = text();
        own_ |= ownHost;
        break;
    case NwSocketKeyword::port:
        readPort(port_, ownPort);
        break;
    case NwSocketKeyword::active:
        clientMode_ = (reader.readInt() & 1) != 0;
        own_ |= ownClientMode;
        break;
    case NwSocketKeyword::maxConnections: {
        const int count = reader.readInt();
        maxConnections_ = count < 0 || count > mostConnections ? mostConnections : count;
        own_ |= ownMaxConnections;
        break;
    }
    case NwSocketKeyword::callbackMethod:
        callback_.readFrom(reader);
        own_ |= ownCallback;
        break;
    case NwSocketKeyword::tcp:
        tcp_ = reader.readBool();
        own_ |= ownTcp;
        break;
    case NwSocketKeyword::clientHost:
        clientHost_ = text();
        own_ |= ownClientHost;
        break;
    case NwSocketKeyword::clientPort:
        readPort(clientPort_, ownClientPort);
        break;
    }
    return true;
}

void NwSocket::relocate() {
    NwIcon::relocate();
    callback_.relocate();
}

void NwSocket::afterLoad(int phase) {
    NwIcon::afterLoad(phase);
    if (phase != 0)
        return;
    if (NwSocket* from = originSocket())
        takeSettingsFrom(*from, static_cast<std::uint8_t>(~own_));
    else
        own_ |= ownTcp;
}
