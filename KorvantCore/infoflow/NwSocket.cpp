/*
 * Lets a model object talk over TCP or UDP, as a client or as a server with several sessions, and
 * hands what arrives to a callback method. Switching on opens the client or server socket and
 * registers it with SocketWindow, whose notices come in at onSocketEvent; received data then goes
 * whole as bytes or through the connection's cutter as text, and ends as a queued method call.
 * Sessions live in three parallel vectors, and the slot of a session is the index the callback
 * receives. Settings carry marks that tell own values from those taken over from the origin.
 */
#include "KorvantCore/infoflow/NwSocket.h"

#include "KorvantCore/broker/ControlMethod.h"
#include "KorvantCore/comm/SocketWindow.h"
#include "KorvantCore/frames/DrawRecord.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/List_1D.h"
#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/objects/ObjectDialogWindows.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/util/Console.h"
#include "platform/sockets/SocketAddress.h"
#include "platform/sockets/SocketCall.h"

#include <netdb.h>

XQHRuntimeClass NwSocket::myXQHRuntimeClass = {&NwIcon::myXQHRuntimeClass, 0, 0, "NwSocket",
                                               sizeof(NwSocket)};
std::int32_t NwSocket::classNumber = 0;

const ClassFactory::Registration NwSocket::factory = {
    "NwSocket", "NwSocket", [](int mode) -> NwObj* { return new NwSocket(nullptr, mode); }};

namespace {

// Connections the system may keep waiting until acceptSession takes them.
constexpr int listenBacklog = 5;
constexpr char frameStart[] = ">SOM";

} // namespace

NwSocket::NwSocket(NwSocket* templateObject, int mode) : NwIcon(templateObject, mode) {
    if (!templateObject) {
        if (mode != modeCopy) {
            own_ = ownAll;
            selectIconByNameId(iconNameId);
        } else {
            host_.clear();
        }
        return;
    }
    // A copy owns every setting and a duplicate keeps the marks of its template. In other modes
    // the marks stay as initialised, so the unmarked settings go on following the origin.
    if (mode == modeNewClass || mode == modeCopy)
        own_ = ownAll;
    else if (mode == modeDuplicate)
        own_ = templateObject->own_;
    // All values are taken whatever the marks say, so that inherited settings start with the
    // template's values too. Sockets and the on state are not among them: a clone of an open
    // socket opens nothing.
    takeSettingsFrom(*templateObject, ownAll);
}

NwSocket::~NwSocket() {
    // SocketWindow holds a plain pointer to this object for each registered socket, so the sockets
    // must be unregistered before the object goes.
    closeAll();
}

const XQHRuntimeClass* NwSocket::getClass() const {
    return &myXQHRuntimeClass;
}

NwObj* NwSocket::cloneObject(int mode) {
    return new NwSocket(this, mode);
}

std::size_t NwSocket::memUsage() const {
    return NwIcon::memUsage() + host_.size() + clientHost_.size() + 2 + callback_.contentSize();
}

// Null when there is no origin or it is of another class; callers then treat every setting as the
// object's own.
NwSocket* NwSocket::originSocket() const {
    NwObj* from = origin();
    return from && from->isKindOf(Class()) ? static_cast<NwSocket*>(from) : nullptr;
}

// Copies just the settings whose bits are set in the marks; the marks of this object stay
// unchanged.
void NwSocket::takeSettingsFrom(const NwSocket& from, std::uint8_t marks) {
    if (marks & ownHost)
        host_ = from.host_;
    if (marks & ownPort)
        port_ = from.port_;
    if (marks & ownMaxConnections)
        maxConnections_ = from.maxConnections_;
    if (marks & ownCallback)
        callback_ = from.callback_;
    if (marks & ownClientMode)
        clientMode_ = from.clientMode_;
    if (marks & ownTcp)
        tcp_ = from.tcp_;
    if (marks & ownClientHost)
        clientHost_ = from.clientHost_;
    if (marks & ownClientPort)
        clientPort_ = from.clientPort_;
}

void NwSocket::passOnToDerivatives() {
    forEachDerivativeOf<NwSocket>([this](NwSocket& socket) {
        // The complement of the derivative's own marks selects what it inherits. The cast cuts the
        // result back to eight bits, as ~ works on an int.
        socket.takeSettingsFrom(*this, static_cast<std::uint8_t>(~socket.own_));
        // The derivative passes on its own values, so a setting it owns shields everything derived
        // from it from the value further up.
        socket.passOnToDerivatives();
    });
}

void NwSocket::propagateToDerivatives() {
    NwIcon::propagateToDerivatives();
    passOnToDerivatives();
}

bool NwSocket::sessionOpen(std::size_t slot) const {
    return slot < sessionSockets_.size() && sessionSockets_[slot] != SocketCall::invalid;
}

void NwSocket::notifyOnObservers() {
    // The class number fills the upper bits and the member the lower 16: class 3 and member 5
    // would give 196613.
    notifyObservers((classNumber << 16) + onMemberId);
    invalidateStatusStripe();
}

void NwSocket::setHost(const std::string& host) {
    // The mark is set even when the value stays the same, since setting a value by hand ends the
    // inheritance.
    own_ |= ownHost;
    if (host == host_)
        return;
    host_ = host;
    // Sockets opened for the old address must not live on. setOn(false) also tells the observers,
    // but returns at once when the object is off already, so that case closes directly.
    if (on_)
        setOn(false);
    else
        closeAll();
}

void NwSocket::setPort(std::uint16_t port) {
    own_ |= ownPort;
    if (port == port_)
        return;
    port_ = port;
    if (on_)
        setOn(false);
    else
        closeAll();
}

void NwSocket::setMaxConnections(std::int64_t count) {
    own_ |= ownMaxConnections;
    // A negative count means the maximum, so -1 gives mostConnections. Sessions already open are
    // not closed by a lower limit; it is checked when the next one is accepted.
    maxConnections_ =
        count < 0 || count > mostConnections ? mostConnections : static_cast<std::int32_t>(count);
}

void NwSocket::setTcp(bool tcp) {
    own_ |= ownTcp;
    // Switched off before the protocol changes, as the open sockets belong to the old one.
    if (on_)
        setOn(false);
    tcp_ = tcp;
}

void NwSocket::setCallback(const TransientObject& value) {
    own_ |= ownCallback;
    callback_.assignValue(value);
}

// Reads the last socket error itself, so call it straight after the failed call, before a close or
// another socket call can replace the code.
void NwSocket::logSocketError(const char* operation) const {
    const int code = SocketCall::lastError();
    const std::string line = std::string(operation) +
                             " - WSAGetLastError = " + SocketCall::errorText(code) + " (" +
                             std::to_string(code) + ")";
    consoleWriteLine(line.c_str(), consoleMessage);
}

// Non-blocking comes first, so that a read or accept made from a notice cannot hold the thread. On
// failure the socket stays open and the caller has to close it.
bool NwSocket::registerSocket(int socket) {
    return SocketCall::setNonBlocking(socket) &&
           SocketWindow::instance().registerSocket(socket, &NwSocket::onSocketEvent, this);
}

void NwSocket::closeSocket(int& socket) {
    if (socket == SocketCall::invalid)
        return;
    // Unregistered before it is closed, because the system may give the same number to the next
    // socket opened. Setting the variable to invalid makes a second call do nothing.
    SocketWindow::instance().unregisterSocket(socket);
    SocketCall::close(socket);
    socket = SocketCall::invalid;
}

// Ends all connections and clears the on state without telling the observers; setOn does that. The
// session slots stay in their vectors as free ones, to be filled again by acceptSession.
void NwSocket::closeAll() {
    closeSocket(clientSocket_);
    for (int& session : sessionSockets_)
        closeSocket(session);
    closeSocket(serverSocket_);
    on_ = false;
    activeConnections_ = 0;
    refreshSessionList();
}

void NwSocket::refreshSessionList() {
    ObjectDialogWindows* windows = ObjectDialogWindows::installed();
    if (windows && windows->hasDialog(*this))
        windows->dialogEvent(*this, sessionsChangedEvent);
}

void NwSocket::applyDialog(const DialogValues& values) {
    // Null means there is nothing to inherit from. The lambda below sets or clears the mark and
    // answers whether the dialog's value counts; it answers false only with an origin, so the
    // accesses through this pointer that follow are valid.
    const NwSocket* from = originSocket();
    // Without an origin every field is the object's own.
    auto own = [&](bool fieldOwn, Own mark) {
        own_ = static_cast<std::uint8_t>(!from || fieldOwn ? own_ | mark : own_ & ~mark);
        return !from || fieldOwn;
    };
    const bool tcp = own(values.tcpOwn, ownTcp) ? values.tcp : from->tcp_;
    if (tcp != tcp_ && on_)
        setOn(false);
    tcp_ = tcp;
    const std::string host = own(values.hostOwn, ownHost) ? values.host : from->host_;
    const std::uint16_t port = own(values.portOwn, ownPort) ? values.port : from->port_;
    // Compared before the members are overwritten; the client address is added further down.
    bool addressChanged = host != host_ || port != port_;
    host_ = host;
    port_ = port;
    if (own(values.maxConnectionsOwn, ownMaxConnections)) {
        const std::int64_t count = values.maxConnections;
        maxConnections_ = count < 0 || count > mostConnections ? mostConnections
                                                               : static_cast<std::int32_t>(count);
    } else {
        maxConnections_ = from->maxConnections_;
    }
    if (own(values.callbackOwn, ownCallback))
        callback_.assignText(values.callback.c_str());
    else
        callback_ = from->callback_;
    // The mode is set before the client fields, since they are read from the dialog in client mode
    // only. In server mode their values and marks stay as they were.
    setClientMode(!values.server, !from || values.serverOwn);
    if (clientMode_) {
        const std::string clientHost =
            own(values.clientHostOwn, ownClientHost) ? values.clientHost : from->clientHost_;
        const std::uint16_t clientPort =
            own(values.clientPortOwn, ownClientPort) ? values.clientPort : from->clientPort_;
        addressChanged = addressChanged || clientHost != clientHost_ || clientPort != clientPort_;
        clientHost_ = clientHost;
        clientPort_ = clientPort;
    }
    // closeAll also clears the on state, and setOn depends on that: if the port goes from 30000 to
    // 30001 while the object is on, setOn(true) would otherwise find nothing to change and the old
    // port would stay open.
    if (addressChanged)
        closeAll();
    setOn(values.on);
    propagateToDerivatives();
}

bool NwSocket::openServer() {
    if (serverSocket_ != SocketCall::invalid)
        return true;
    // This clears on_ as well, even when called from setOn, which sets it again from the result.
    closeAll();
    SocketAddress local;
    SocketAddress::Hints hints;
    hints.tcp = tcp_;
    hints.passive = true;
    // An empty host goes in as null, which for getaddrinfo together with the passive hint means
    // all local addresses.
    if (!local.resolve(host_.empty() ? nullptr : host_.c_str(), port_, hints)) {
        logSocketError("getaddrinfo");
        return false;
    }
    const addrinfo& address = *local.first();
    serverSocket_ = SocketCall::open(address);
    if (serverSocket_ == SocketCall::invalid) {
        logSocketError("socket");
        return false;
    }
    // Listening applies to TCP only; a UDP socket receives as soon as it is bound.
    const char* failed = nullptr;
    if (!SocketCall::bind(serverSocket_, address))
        failed = "bind";
    else if (tcp_ && !SocketCall::listen(serverSocket_, listenBacklog))
        failed = "listen";
    // Logged before the close below, which could change the last error.
    if (failed)
        logSocketError(failed);
    // Closed directly and not through closeSocket, as the socket is not registered at this point.
    if (failed || !registerSocket(serverSocket_)) {
        SocketCall::close(serverSocket_);
        serverSocket_ = SocketCall::invalid;
        return false;
    }
    return true;
}

// Returns a connected socket, or in non-blocking mode one whose connection may still be under way;
// on failure it closes what it opened, logs the step and returns invalid. The caller owns the
// socket and registers it.
int NwSocket::connectTcp(bool nonBlocking) {
    SocketAddress remote;
    SocketAddress::Hints hints;
    hints.canonicalName = true;
    if (!remote.resolve(host_.empty() ? nullptr : host_.c_str(), port_, hints)) {
        logSocketError("getaddrinfo");
        return SocketCall::invalid;
    }
    const addrinfo& address = *remote.first();
    const int socket = SocketCall::open(address);
    if (socket == SocketCall::invalid) {
        logSocketError("socket");
        return SocketCall::invalid;
    }
    const char* failed = nullptr;
    // Without a client host the system chooses the local address and port, and the client port is
    // not used.
    if (!clientHost_.empty()) {
        SocketAddress local;
        SocketAddress::Hints localHints;
        // The local address must be of the same family as the remote one, or the socket could not
        // be bound to it.
        localHints.family = address.ai_family;
        if (!local.resolve(clientHost_.c_str(), clientPort_, localHints))
            failed = "getaddrinfo";
        else if (!SocketCall::bind(socket, *local.first()))
            failed = "bind";
    }
    // Must come before connect, which would otherwise wait for the peer. In the blocking case the
    // socket becomes non-blocking later, in registerSocket.
    if (!failed && nonBlocking && !SocketCall::setNonBlocking(socket))
        failed = "connect";
    if (!failed && !SocketCall::connect(socket, address, nonBlocking))
        failed = "connect";
    if (failed) {
        logSocketError(failed);
        SocketCall::close(socket);
        return SocketCall::invalid;
    }
    return socket;
}

bool NwSocket::openClient(bool nonBlocking) {
    if (clientSocket_ != SocketCall::invalid)
        return true;
    closeAll();
    // Client mode exists for TCP only; with UDP switching on fails and the object stays off.
    if (!tcp_)
        return false;
    clientSocket_ = connectTcp(nonBlocking);
    if (clientSocket_ == SocketCall::invalid)
        return false;
    // Drops what an earlier connection left behind, so that the start of an old message is not
    // joined to new data.
    clientCutter_.reset();
    if (!registerSocket(clientSocket_)) {
        SocketCall::close(clientSocket_);
        clientSocket_ = SocketCall::invalid;
        return false;
    }
    refreshSessionList();
    return true;
}

bool NwSocket::setOn(bool on, bool nonBlocking) {
    if (on == on_)
        return true;
    on_ = on;
    bool result = true;
    if (on) {
        result = clientMode_ ? openClient(nonBlocking) : openServer();
        // Needed after success too: the open methods go through closeAll, which has cleared on_.
        // After a failure the object is off again and the observers are still told.
        on_ = result;
    } else {
        closeAll();
    }
    notifyOnObservers();
    return result;
}

bool NwSocket::setClientMode(bool client, bool own) {
    if (!own) {
        // An inherited mode ignores the value passed in and takes the origin's; without an origin
        // the mode becomes own.
        if (NwSocket* from = originSocket())
            client = from->clientMode_;
        else
            own = true;
    }
    own_ = static_cast<std::uint8_t>(own ? own_ | ownClientMode : own_ & ~ownClientMode);
    if (client == clientMode_)
        return true;
    // Remembered here because closeAll clears it; an object that was on is opened again in the new
    // mode.
    const bool wasOn = on_;
    closeAll();
    clientMode_ = client;
    if (!wasOn)
        return true;
    on_ = client ? openClient(false) : openServer();
    return on_;
}

bool NwSocket::handleMenuCommand(std::int32_t command) {
    if (command == static_cast<std::int32_t>(menuSwitchOn) ||
        command == static_cast<std::int32_t>(menuSwitchOff)) {
        setOn(command == static_cast<std::int32_t>(menuSwitchOn));
        return true;
    }
    return NwIcon::handleMenuCommand(command);
}

void NwSocket::getControlsState(std::uint64_t (&state)[2]) {
    NwIcon::getControlsState(state);
    // A callback that links to an object no longer there does not count as in use.
    const bool lost = callback_.kind() == PathVar::kindLink && !callback_.linkedObject();
    if (!callback_.isVoid() && !lost)
        state[0] |= callbackControlInUse;
}

void NwSocket::drawStatusStripe(const DrawRecord& record, std::int32_t size, std::int32_t) {
    const std::optional<Rect> area = getIconRect(true);
    if (record.dc && area)
        drawStatusLamp(*record.dc, {area->left, area->top}, size);
}

void NwSocket::drawStatusLamp(DeviceContext& dc, DeviceContext::Point corner,
                              std::int32_t size) const {
    if (size <= 0 || !on_)
        return;
    constexpr DeviceContext::Color onColour = 245 << 8;
    dc.setPen(DeviceContext::solid, 0, 0x000000);
    dc.setBrush(onColour);
    // The lamp takes the third place of the stripe: with size 4 and a corner at x 10 it spans 18
    // to 22.
    dc.ellipse(corner.x + 2 * size, corner.y, corner.x + 3 * size, corner.y + size);
}

// Sending

bool NwSocket::sendData(int socket, std::string_view bytes, bool framed, bool zeroByte,
                        const addrinfo* to) {
    // A frame is the start mark, the data length in hexadecimal, "<", the data and a zero byte:
    // "hello" becomes ">SOM5<hello" plus the zero, 12 bytes. The length counts the data alone, so
    // 26 bytes give "1A". Data beyond longestFrame is cut off, and framing takes precedence over
    // zeroByte.
    std::string buffer;
    if (framed) {
        const std::string_view data = bytes.substr(0, SocketMessageCutter::longestFrame);
        char header[16];
        const int size = std::snprintf(header, sizeof header, "%s%X<", frameStart,
                                       static_cast<unsigned>(data.size()));
        buffer.reserve(static_cast<std::size_t>(size) + data.size() + 1);
        buffer.append(header, static_cast<std::size_t>(size)).append(data).push_back('\0');
    } else if (zeroByte) {
        buffer.reserve(bytes.size() + 1);
        buffer.append(bytes).push_back('\0');
    }
    // Plain bytes are sent from the caller's memory without a copy.
    const std::string_view out = framed || zeroByte ? std::string_view(buffer) : bytes;
    std::size_t sent = 0;
    // A send may take only part of the data, so the loop goes on from the first byte not yet sent.
    // Empty unframed data sends nothing and counts as success.
    while (sent < out.size()) {
        const long count =
            to ? SocketCall::sendTo(socket, out.data() + sent, out.size() - sent, *to)
               : SocketCall::send(socket, out.data() + sent, out.size() - sent);
        if (count >= 0) {
            sent += static_cast<std::size_t>(count);
        } else if (!SocketCall::wouldBlock(SocketCall::lastError()) ||
                   !SocketCall::waitWritable(socket, sendStallMilliseconds)) {
            // A peer that reads nothing for so long must not hold the thread for ever.
            logSocketError("send");
            return false;
        }
    }
    return true;
}

// In client mode the index is ignored. On a server it is a session slot counted from 0; a free
// slot or one out of range gives invalid.
int NwSocket::selectSocket(std::int64_t index) const {
    if (clientSocket_ != SocketCall::invalid)
        return clientSocket_;
    if (serverSocket_ != SocketCall::invalid && index >= 0 &&
        static_cast<std::uint64_t>(index) < sessionSockets_.size())
        return sessionSockets_[static_cast<std::size_t>(index)];
    return SocketCall::invalid;
}

bool NwSocket::broadcast(std::string_view text) {
    if (serverSocket_ == SocketCall::invalid)
        return false;
    bool all = true;
    for (int session : sessionSockets_)
        if (session != SocketCall::invalid)
            all = sendData(session, text, false, false) && all;
    // sendData stands before "&& all" above, so a failed session does not keep the text from the
    // later ones: if the second of three fails, the third is still served and the result is false.
    // Without sessions it is true.
    return all;
}

// Receiving

void NwSocket::onSocketEvent(void* object, int socket) {
    // The pointer given to SocketWindow at registration.
    auto& self = *static_cast<NwSocket*>(object);
    if (socket == self.serverSocket_) {
        if (!SocketCall::readable(socket))
            return;
        if (self.tcp_)
            self.acceptSession();
        else
            self.receiveDatagram();
        return;
    }
    std::int32_t index = -1;
    SocketMessageCutter* cutter = nullptr;
    if (socket == self.clientSocket_) {
        index = 0;
        cutter = &self.clientCutter_;
    } else {
        for (std::size_t slot = 0; slot < self.sessionSockets_.size(); ++slot)
            if (self.sessionSockets_[slot] == socket) {
                index = static_cast<std::int32_t>(slot);
                cutter = &self.sessionCutters_[slot];
                break;
            }
    }
    // The socket belongs to no connection held here, for example because it was closed before its
    // notice was handled.
    if (!cutter)
        return;
    if (!self.receiveFrom(socket, self.received_))
        return;
    self.deliverTextOrBytes(index, *cutter, self.received_);
}

void NwSocket::acceptSession() {
    std::string peer;
    int peerPort = 0;
    const int session = SocketCall::accept(serverSocket_, peer, peerPort);
    if (session == SocketCall::invalid)
        return;
    // The connection is accepted even when the limit is reached and then closed, as it would
    // otherwise stay in the queue. With a limit of 2 and two sessions open, the third peer is cut
    // off at once.
    if (activeConnections_ >= maxConnections_ || !registerSocket(session)) {
        SocketCall::close(session);
        return;
    }
    // The lowest free slot is used again, so the indexes of the other sessions never move: with 0
    // and 2 open, a new session gets 1. All three vectors must grow together.
    std::size_t slot = 0;
    while (slot < sessionSockets_.size() && sessionSockets_[slot] != SocketCall::invalid)
        ++slot;
    std::string name = peer + ":" + std::to_string(peerPort);
    if (slot == sessionSockets_.size()) {
        sessionSockets_.push_back(session);
        sessionNames_.push_back(std::move(name));
        sessionCutters_.emplace_back();
    } else {
        sessionSockets_[slot] = session;
        sessionNames_[slot] = std::move(name);
        // The slot's former session may have left an unfinished message.
        sessionCutters_[slot].reset();
    }
    ++activeConnections_;
    refreshSessionList();
}

// On success the data ends with an added zero byte that is part of its size: 5 bytes received give
// a size of 6. False means there is nothing to deliver, and the connection may be gone.
bool NwSocket::receiveFrom(int socket, std::string& data) {
    data.resize(tcpReceiveSize + 1);
    const long count = SocketCall::receive(socket, data.data(), tcpReceiveSize);
    if (count > 0) {
        data.resize(static_cast<std::size_t>(count) + 1);
        data[static_cast<std::size_t>(count)] = '\0';
        return true;
    }
    // Kept before logging, since later calls could change it. A count of 0 means the peer has
    // closed the connection; that and every error except "would block" drop it.
    const int code = SocketCall::lastError();
    data.clear();
    if (count < 0) {
        logSocketError("Socket Callback");
        if (SocketCall::wouldBlock(code))
            return false;
    }
    dropSession(socket);
    return false;
}

void NwSocket::dropSession(int socket) {
    // Losing its one connection switches a client off. A server stays on and merely frees the
    // session's slot.
    if (socket == clientSocket_) {
        closeSocket(clientSocket_);
        on_ = false;
        notifyOnObservers();
        return;
    }
    SocketWindow::instance().unregisterSocket(socket);
    SocketCall::close(socket);
    for (int& session : sessionSockets_)
        if (session == socket)
            session = SocketCall::invalid;
    --activeConnections_;
    refreshSessionList();
}

void NwSocket::receiveDatagram() {
    received_.resize(udpReceiveSize + 1);
    std::string from;
    int fromPort = 0;
    const long count =
        SocketCall::receiveFrom(serverSocket_, received_.data(), udpReceiveSize, from, fromPort);
    if (count < 0) {
        logSocketError("recvfrom");
        return;
    }
    // Cut to the exact length, without the added zero that receiveFrom keeps. An empty datagram is
    // delivered too, as empty data.
    received_.resize(static_cast<std::size_t>(count));
    if (MethodCore* method = callbackMethod()) {
        const std::string_view data(received_);
        // Frames are not looked for; a datagram's text ends at its first zero byte.
        deliver(*method, Sender{0, from.c_str(), fromPort},
                takesBytes(*method) ? data : data.substr(0, data.find('\0')));
    }
}

MethodCore* NwSocket::callbackMethod() {
    // Resolved anew for each delivery, so a changed callback applies from the next data on.
    MethodCore* method = ControlMethod::resolve(callback_, callbackMethodText, *this);
    if (method)
        method->ensureCompiled();
    return method;
}

bool NwSocket::takesBytes(const MethodCore& method) {
    if (method.parameterCount() < 2)
        return false;
    // Parameters count from 0, so this is the second one, which receives the data. A list type
    // there asks for bytes instead of text.
    const std::uint8_t kind = method.parameterKind(1);
    return kind == TransientObject::kindList || kind == TransientObject::kindListVar ||
           kind == TransientObject::kindDetachedListVar;
}

void NwSocket::deliverTextOrBytes(std::int32_t index, SocketMessageCutter& cutter,
                                  std::string_view received) {
    MethodCore* method = callbackMethod();
    if (!method)
        return;
    const Sender sender{index, nullptr, 0};
    if (takesBytes(*method)) {
        // Removes the zero that receiveFrom added. Bytes bypass the cutter, so frame headers reach
        // the method as they came.
        deliver(*method, sender, received.substr(0, received.size() - 1));
        return;
    }
    cutter.cut(received, [&](std::string_view message) { deliver(*method, sender, message); });
}

void NwSocket::deliver(MethodCore& method, const Sender& sender, std::string_view data) {
    Interpreter::Arguments arguments;
    TransientObject* head = TransientObject::allocate();
    // Datagrams are identified by the sender's host, TCP data by the connection's index.
    if (sender.host)
        head->setString(sender.host);
    else
        head->setInteger(sender.index);
    arguments.push_back(head);
    TransientObject* value = TransientObject::allocate();
    if (takesBytes(method)) {
        auto* list = new List_1D(nullptr, List::copyMode, ldtList);
        list->setDataType(ldtInteger);
        // List rows count from 1, so byte 0 goes to row 1. The cast to unsigned char keeps values
        // between 0 and 255; a byte 0xFF would otherwise become -1 where char is signed.
        for (std::size_t i = 0; i < data.size(); ++i)
            list->setCellInteger(static_cast<std::int32_t>(i) + 1, 1,
                                 static_cast<unsigned char>(data[i]));
        value->setOwnedObject(TransientObject::kindList, list, true);
    } else {
        // The length is passed along because the view need not end with a zero.
        value->setStringN(data.data(), data.size());
    }
    arguments.push_back(value);
    // The port exists for datagrams only and is added just when the method declares exactly three
    // parameters.
    if (sender.host && method.parameterCount() == 3) {
        TransientObject* port = TransientObject::allocate();
        port->setInteger(sender.port);
        arguments.push_back(port);
    }
    // At the bottom of the level, behind every call waiting there: the calls of one notice
    // run in the order of the data.
    Interpreter::queueCallWithArgsFirst(method, this, nullptr, std::move(arguments));
}
