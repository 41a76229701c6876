// The TCP connection of a Gantt link to its viewer: the viewer started on this computer at a
// free port of the loopback address, or one on another computer at its fixed port. Messages
// go both ways as texts that end with a zero byte; what arrives is cut at those bytes, and a
// message whose end has not come yet waits for the rest.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class KORVANT_CORE_API GanttViewerConnection {
public:
    using Handler = void (*)(void* object, int socket);

    static constexpr int firstLocalPort = 30101;
    static constexpr int lastLocalPort = 31000;
    static constexpr int remotePort = 30100;
    static constexpr int connectAttempts = 17;
    // Starts of the viewer when each finds its port taken by another program's viewer.
    static constexpr int viewerStarts = 5;
    static constexpr std::size_t receiveSize = 19000;
    // A longer message closes the connection.
    static constexpr std::size_t maxMessageSize = 1 << 20;
    static constexpr const char* localHost = "127.0.0.1";

    // How a start failed, for the link's message.
    enum class Failure { none, noFreePort, notStarted, notConnected };

    GanttViewerConnection() = default;
    ~GanttViewerConnection();
    GanttViewerConnection(const GanttViewerConnection&) = delete;
    GanttViewerConnection& operator=(const GanttViewerConnection&) = delete;

    // The first port of the local range that can be bound and listened on; none when all are
    // taken.
    static std::optional<int> findFreePort();
    // The viewer's arguments after its program: the port, "-r", the language digit of the
    // user-interface language and the code page.
    static std::vector<std::string> viewerArguments(int port, int uiLanguage, int codePage);
    // "1" German, "3" Japanese, "4" Chinese, "5" Russian, "9" Hungarian, else "2".
    static const char* languageDigit(int uiLanguage);

    // Starts the program with the arguments for a free port and connects to it, waiting a
    // second before each attempt. A viewer that cannot listen ends; when another program took
    // the port meanwhile, the viewer is started again at the next free port.
    Failure openLocal(const std::filesystem::path& program, int uiLanguage, int codePage);
    // Connects once to the host at the remote port.
    Failure openRemote(const std::string& host);
    bool isOpen() const { return socket_ >= 0; }
    int socket() const { return socket_; }
    // The handler hears of every read and close notice of the socket.
    bool watch(Handler handler, void* object);
    void close();

    // The text and its zero byte; retries while the socket cannot take more for a while. False
    // when it did not all go out: the connection is closed or broken.
    bool send(std::string_view text);
    // Reads what is there and appends the whole messages; false when the connection was
    // closed or failed, a started message then dropped. A message that grows beyond the
    // largest size closes it.
    bool receive(std::vector<std::string>& messages);
    // Sends the text and waits up to the time for a message that begins with the answer,
    // letting the window messages run meanwhile; other messages are dropped. None when none
    // came.
    std::optional<std::string> ask(std::string_view text, std::string_view answer,
                                   int milliseconds);
    // While a reply is awaited, notices of the socket leave its data to the wait.
    bool awaitingReply() const { return awaiting_; }

    // How long a send waits for a viewer that takes nothing before it gives up.
    static inline int sendStallMilliseconds = 10000;

private:
    enum class Start { connected, portTaken, notStarted, notConnected };

    bool connectTo(const char* host, int port);
    Start startViewer(const std::filesystem::path& program, int port, int uiLanguage, int codePage);

    std::string partial_;
    std::string buffer_;
    int socket_ = -1;
    bool awaiting_ = false;
};
