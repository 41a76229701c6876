// A socket object: through it a model exchanges data with other programs, as a TCP server that
// accepts sessions, a TCP client, a UDP receiver or a UDP sender. Its sockets are registered with
// the core's socket window; what arrives is cut into messages and handed, call by call, to the
// object's callback method. Every setting is own or follows the object's origin.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/infoflow/SocketMessageCutter.h"
#include "KorvantCore/objects/NwIcon.h"
#include "KorvantCore/registry/ClassFactory.h"
#include "KorvantCore/registry/KeywordTable.h"
#include "KorvantCore/registry/MemberTable.h"
#include "KorvantCore/util/PathVar.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class MethodCore;
struct MemberAccess;
struct addrinfo;

class KORVANT_CORE_API NwSocket : public NwIcon {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }
    static MemberTable members;
    static KeywordTable keywords;
    static std::int32_t classNumber;
    static const ClassFactory::Registration factory;

    // The own marks, one per setting.
    enum Own : std::uint8_t {
        ownHost = 1,
        ownPort = 2,
        ownMaxConnections = 4,
        ownCallback = 8,
        ownClientMode = 16,
        ownTcp = 32,
        ownClientHost = 64,
        ownClientPort = 128,
        ownAll = 255,
    };
    static constexpr std::int32_t onMemberId = 6;
    static constexpr std::int32_t mostConnections = 2000;
    static constexpr std::size_t tcpReceiveSize = 10000;
    static constexpr std::size_t udpReceiveSize = 70000;
    static constexpr std::uint32_t callbackMethodText = 8124;
    static constexpr std::uint32_t menuSwitchOn = 34389;
    static constexpr std::uint32_t menuSwitchOff = 34390;
    static constexpr std::int32_t iconNameId = 482;
    // The mark an icon object shows for its one control while it is set.
    static constexpr std::uint64_t callbackControlInUse = 0x1000;
    // The kind of interface a socket object is to those who ask.
    static constexpr std::int32_t socketInterfaceKind = 4;

    NwSocket(NwSocket* templateObject, int mode);
    // Closes every socket.
    ~NwSocket() override;

    const XQHRuntimeClass* getClass() const override;
    NwObj* cloneObject(int mode) override;
    std::size_t memUsage() const override;

    std::uint8_t ownMarks() const { return own_; }
    bool isOn() const { return on_; }
    bool isClient() const { return clientMode_; }
    bool isTcp() const { return tcp_; }
    const std::string& host() const { return host_; }
    std::uint16_t port() const { return port_; }
    const std::string& clientHost() const { return clientHost_; }
    std::uint16_t clientPort() const { return clientPort_; }
    const PathVar& callback() const { return callback_; }
    std::int32_t maxConnections() const { return maxConnections_; }
    std::int32_t activeConnections() const { return activeConnections_; }
    // The peers of the open sessions, "address:port", in slot order; "" for a free slot.
    const std::vector<std::string>& sessionNames() const { return sessionNames_; }
    bool sessionOpen(std::size_t slot) const;

    // Own from now on. A changed host or port closes the sockets and switches the object off.
    void setHost(const std::string& host);
    void setPort(std::uint16_t port);
    // Own from now on; limited to 0 to 2000, a negative value taken as the most.
    void setMaxConnections(std::int64_t count);
    // Own from now on; closes the sockets of an object that is on.
    void setTcp(bool tcp);
    void setCallback(const TransientObject& value);

    // Switches the object on or off; the observers of "On" hear of a change. No access check:
    // the callers that need one run it first.
    bool setOn(bool on, bool nonBlocking = false);
    // `own` false takes the origin's mode. An object that is on reopens in the new mode.
    bool setClientMode(bool client, bool own);
    bool openServer();
    bool openClient(bool nonBlocking);
    void closeAll();

    // What the dialog gives, in the order it is applied; each setting with whether it is the
    // object's own (an object without origin owns all).
    struct DialogValues {
        bool tcp = true;
        bool tcpOwn = true;
        std::string host;
        bool hostOwn = true;
        std::uint16_t port = 0;
        bool portOwn = true;
        std::int64_t maxConnections = 0;
        bool maxConnectionsOwn = true;
        std::string callback;
        bool callbackOwn = true;
        bool server = true;
        bool serverOwn = true;
        std::string clientHost;
        bool clientHostOwn = true;
        std::uint16_t clientPort = 0;
        bool clientPortOwn = true;
        bool on = false;
    };
    // Inherited settings take the origin's values. A changed protocol switches an object that is
    // on off first, a changed address closes the sockets; last the object is switched as "On"
    // says and the derived objects follow.
    void applyDialog(const DialogValues& values);
    // The dialog's event that lists the sessions anew.
    static constexpr int sessionsChangedEvent = -5;

    // The socket window's handler: a registered socket can be read, accepted on or closed.
    static void onSocketEvent(void* object, int socket);

    // How long a send waits for a peer that takes no more bytes before it fails.
    static inline int sendStallMilliseconds = 30000;
    // The socket that a TCP call with the session index writes to, or invalid.
    int selectSocket(std::int64_t index) const;
    // Sends the bytes, in one frame when asked, with a zero byte added when asked; to the
    // address when given, else on the connected socket. True when every byte went out.
    bool sendData(int socket, std::string_view bytes, bool framed, bool zeroByte,
                  const addrinfo* to = nullptr);

    std::unique_ptr<MemberList> memberTable() override;
    bool accessMember(MemberAccess& request) override;
    // "On" is observable.
    int memberKind(const ZYQ_TableStringEntry* name) override;
    std::int32_t memberId(const ZYQ_TableStringEntry* name) override;
    bool canAddUserAttribute(const ZYQ_TableStringEntry* name) override;

    // "NwSocket {", the icon's part, each own setting, "}". The on state is never saved.
    bool writeTo(ObjFileWriter& writer) override;
    int readFrom(ObjFileReader& reader) override;
    void relocate() override;
    void afterLoad(int phase) override;
    // The derived objects take the settings they do not own, depth first.
    void propagateToDerivatives() override;
    // 34389 switches on, 34390 off; no access check.
    bool handleMenuCommand(std::int32_t command) override;
    // The icon's controls and, while a callback method is set, the control's mark.
    void getControlsState(std::uint64_t (&state)[2]) override;
    std::int32_t interfaceKind() const override { return socketInterfaceKind; }
    // While on, a green lamp in the third place right of the corner, `size` pixels wide.
    void drawStatusLamp(DeviceContext& dc, DeviceContext::Point corner, std::int32_t size) const;
    void drawStatusStripe(const DrawRecord& record, std::int32_t size, std::int32_t inset) override;

private:
    NwSocket* originSocket() const;
    void takeSettingsFrom(const NwSocket& from, std::uint8_t marks);
    void passOnToDerivatives();
    void notifyOnObservers();
    // An open dialog lists the open sessions anew.
    void refreshSessionList();
    void logSocketError(const char* operation) const;
    int connectTcp(bool nonBlocking);
    bool registerSocket(int socket);
    void closeSocket(int& socket);
    void acceptSession();
    void receiveDatagram();
    // False when the connection ended or failed; `data` then holds nothing.
    bool receiveFrom(int socket, std::string& data);
    void dropSession(int socket);
    // The first argument of a call: the session's index, or a datagram's sender and port.
    struct Sender {
        std::int32_t index;
        const char* host;
        int port;
    };
    // The callback method, compiled; null, reported when the path names none, without one.
    MethodCore* callbackMethod();
    // Binary mode: a second parameter declared as a list takes the bytes.
    static bool takesBytes(const MethodCore& method);
    // One call of the method with the data, queued.
    void deliver(MethodCore& method, const Sender& sender, std::string_view data);
    // `received` ends with the zero byte placed after it: one call with the bytes, or one for
    // each message the connection's cutter cuts from the text.
    void deliverTextOrBytes(std::int32_t index, SocketMessageCutter& cutter,
                            std::string_view received);

    bool accessSocketMember(std::int32_t id, MemberAccess& request);
    bool writeMember(std::int32_t id, MemberAccess& request);
    bool writeArrayMember(MemberAccess& request);
    // The bytes of the last argument, an array or a list; false with the error in the result.
    static bool bytesOfArrayArgument(MemberAccess& request, std::string& bytes);
    bool broadcast(std::string_view text);
    bool socketOption(std::int32_t id, MemberAccess& request);
    // The result goes into the request.
    void connectFrom(MemberAccess& request);
    // UDP: one datagram to the host and port through a socket of its own, or `through` when
    // valid. The request's result tells whether it was sent, or why a resolution or socket
    // failed.
    void sendDatagram(MemberAccess& request, const char* host, std::int32_t port,
                      std::string_view bytes, bool zeroByte, int through);
    bool readOwnKeyword(ObjFileReader& reader, const char* keyword);

    std::string host_ = "127.0.0.1";
    std::string clientHost_;
    PathVar callback_;
    std::vector<int> sessionSockets_;
    std::vector<std::string> sessionNames_;
    // Each connection puts its own frames together: one that closes in the middle of a frame,
    // or sends between another's parts, must not mix its bytes into another's message.
    std::vector<SocketMessageCutter> sessionCutters_;
    SocketMessageCutter clientCutter_;
    // Kept from notice to notice, so that receiving allocates only once.
    std::string received_;
    std::int32_t maxConnections_ = 5;
    std::int32_t activeConnections_ = 0;
    int clientSocket_ = -1;
    int serverSocket_ = -1;
    std::uint16_t port_ = 30000;
    std::uint16_t clientPort_ = 0;
    std::uint8_t own_ = 0;
    bool on_ = false;
    bool clientMode_ = false;
    bool tcp_ = true;
};
